#pragma once
// Statements for the appointments and everything that hangs on them: calendar rows,
// patient links, the waiting room, open requests and day notes.

#include "schema/demo/ClinicAgenda.h"
#include "schema/demo/SqlScript.h"

namespace kestova::demo {

void writeAppointments(SqlScript& script, const QList<Appointment>& appointments);
void writeWaitingRoom(SqlScript& script, const QList<Appointment>& appointments,
                      const QDate& today);
void writeRequests(SqlScript& script, const QList<AppointmentRequest>& requests);
void writeDayNotes(SqlScript& script, const QList<DayNote>& notes);

} // namespace kestova::demo
