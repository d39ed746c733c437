#pragma once
// Books appointments the way a reception would: inside the working-time models, never
// more at once on a calendar than its model allows, one appointment a day per patient.

#include "schema/demo/ClinicSetup.h"
#include "schema/demo/DemoPatients.h"
#include "schema/demo/DemoRandom.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <array>
#include <map>
#include <set>
#include <utility>

namespace kestova::demo {

// SC_EVENTSTATE
namespace EventState {
constexpr int Internal = 0;
constexpr int Blocking = 2;
constexpr int Patient = 3;
} // namespace EventState

// SC_STATUSID
namespace Status {
constexpr int None = 0;
constexpr int Waiting = 1;
constexpr int InTreatment = 2;
constexpr int Finished = 3;
constexpr int Cancelled = 4;
} // namespace Status

struct Booking {
    int calendarId;
    int from; // minutes after midnight
    int to;
};

struct Appointment {
    int eventId = 0;
    QDate day;
    QList<Booking> bookings;
    int treatmentId = 0;
    int patientId = 0;
    QString title;
    QString subject;
    QString note;
    quint32 rgb = 0;
    int state = EventState::Patient;
    int status = Status::None;
    int enteredBy = 0;        // PERSONAL_ID
    bool fixedStatus = false; // a conflict left for the conflict report must not be cancelled
    int arrival = -1;         // minutes after midnight the patient entered the waiting room

    bool forPatient() const { return patientId != 0; }
    int start() const;
    int finish() const;
};

class WorkTime {
public:
    WorkTime(const QList<WorkWindow>& windows, const QSet<QDate>& holidays)
        : windows_(windows), holidays_(holidays) {}

    bool isWorkingDay(const QDate& day) const;
    // The window that takes the type on that calendar for the whole span; nullptr if none.
    const WorkWindow* windowFor(int calendarId, const QDate& day, int type, int from, int to) const;

private:
    QList<DayKind> dayKinds(const QDate& day) const;

    QList<WorkWindow> windows_;
    QSet<QDate> holidays_;
};

// How many appointments each calendar has at once, in 5-minute steps.
class Occupancy {
public:
    int peak(const QDate& day, int calendarId, int from, int to) const;
    void add(const QDate& day, int calendarId, int from, int to);

private:
    static constexpr int Step = 5;
    using Day = std::array<quint8, 24 * 60 / Step>;
    std::map<std::pair<qint64, int>, Day> days_;
};

class AppointmentPlanner {
public:
    AppointmentPlanner(const Clinic& clinic, const QList<Patient>& patients,
                       const WorkTime& workTime, DemoRandom& random);

    void setAbsent(int calendarId, const QDate& day);
    // Takes the appointment as it is, checked against nothing.
    void place(const Appointment& appointment);
    // Books up to `count` random treatments for random patients on that day.
    void fillDay(const QDate& day, int count);
    // Everything booked, in the order of the day and time, numbered from 1.
    QList<Appointment> appointments() const;

    Appointment patientAppointment(const QDate& day, int start, const Treatment& treatment,
                                   const QList<TreatmentPart>& parts, const Patient& patient);
    const Patient& patient(int personId) const { return patients_[personId - 1]; }
    int pickPatient(const QDate& day, Audience audience);

private:
    bool bookRandom(const QDate& day);
    const Treatment& pickTreatment();
    QList<TreatmentPart> assignCalendars(const Treatment& treatment);
    QList<int> possibleStarts(const QDate& day, const Treatment& treatment,
                              const QList<TreatmentPart>& parts) const;
    bool fits(const QDate& day, int type, const TreatmentPart& part, int start) const;

    const Clinic& clinic_;
    const QList<Patient>& patients_;
    const WorkTime& workTime_;
    DemoRandom& random_;
    Occupancy occupancy_;
    std::set<std::pair<qint64, int>> absences_;    // day, calendar
    std::set<std::pair<qint64, int>> patientDays_; // day, patient
    QList<Appointment> booked_;
};

} // namespace kestova::demo
