#pragma once
// The clinic's weeks around the demo day: appointments, meetings, maintenance, a few
// deliberate conflicts, the day notes and the requests still to be booked.

#include "schema/demo/AppointmentPlanner.h"
#include "schema/demo/ClinicSetup.h"
#include "schema/demo/DemoPatients.h"
#include "schema/demo/DemoRandom.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kestova::demo {

struct DayNote {
    QDate date;
    QString text;
};

struct AppointmentRequest {
    int patientId = 0;
    QDate date;
    int timeOfDay = 0; // KEYVALUE of ZO$TAGESZEIT: 1 morning, 2 afternoon, 0 all day
    int duration = 0;
    QList<int> calendars;
    QString title;
    QString note;
    int treatmentId = 0;
    int linkedEventId = 0;
};

struct Agenda {
    QList<Appointment> appointments;
    QList<DayNote> notes;
    QList<AppointmentRequest> requests;
};

// Appointments from two weeks before `today` to six weeks after; `nowMinute` decides who
// is finished, in treatment or waiting today.
Agenda planAgenda(const Clinic& clinic, const QList<Patient>& patients, const QDate& today,
                  int nowMinute, DemoRandom& random);

} // namespace kestova::demo
