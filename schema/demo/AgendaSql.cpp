/*
 * Turns planned appointments, open requests and day notes into INSERT statements on a SqlScript.
 * writeAppointments writes one SCHEDULEREVENT row for each appointment, adds a PATIENT_HAS_EVENT
 * row only for patient appointments, writes one LINKED_TO_RESOURCE row per booking, and then sets
 * the event generator to the highest event id written. The waiting room, the requests and the day
 * notes each get their own function, and each function starts its part with a comment line in the
 * script. Event ids must already be set when these run, because the patient links, calendar rows,
 * waiting-room rows and linked requests all refer to them by number.
 */
#include "schema/demo/AgendaSql.h"

#include <algorithm>

namespace kestova::demo {

namespace {

// Options 2 and type 0 are what the scheduler writes for an ordinary single appointment.
void writeEvent(SqlScript& script, const Appointment& appointment) {
    // Start and finish come from Appointment::start and finish: the earliest from and the latest
    // to over all bookings. An event on several calendars therefore spans every one of them.
    script.insert("SCHEDULEREVENT",
                  {{"SC_EVENTID", QString::number(appointment.eventId)},
                   {"SC_EVENTSTART", sqlTimestamp(appointment.day, appointment.start())},
                   {"SC_EVENTFINISH", sqlTimestamp(appointment.day, appointment.finish())},
                   {"SC_EVENTTYPE", "0"},
                   {"SC_EVENTOPTIONS", "2"},
                   {"SC_EVENTSUBJECT", sqlText(appointment.subject)},
                   {"SC_EVENTTITLE", sqlText(appointment.title)},
                   {"SC_EVENTNOTE", sqlText(appointment.note)},
                   {"SC_LABELCOLOR", QString::number(windowsColor(appointment.rgb))},
                   {"SC_EVENTSTATE", QString::number(appointment.state)},
                   {"SC_STATUSID", QString::number(appointment.status)},
                   {"SC_PATIENTEVENT", appointment.forPatient() ? "1" : "0"},
                   {"SC_USERID", sqlIdOrNull(appointment.enteredBy)},
                   {"SC_TYPE", "0"}});
}

// Ties the event to the patient and, through sqlIdOrNull, to the treatment.
void writePatientLink(SqlScript& script, const Appointment& appointment) {
    script.insert("PATIENT_HAS_EVENT", {{"PH_EVENTID", QString::number(appointment.eventId)},
                                        {"PH_PATIENTID", QString::number(appointment.patientId)},
                                        {"PH_TREATMENTID", sqlIdOrNull(appointment.treatmentId)}});
}

// The database keeps the event's start, finish and calendar names in line with these rows.
void writeCalendarRows(SqlScript& script, const Appointment& appointment) {
    // Rows follow the order of the bookings. Each row keeps its booking's own from and to on the
    // appointment's day, so a calendar row may cover only part of the event.
    for (const Booking& booking : appointment.bookings) {
        script.insert("LINKED_TO_RESOURCE",
                      {{"LINKED_TO_RESOURCE_ID", "NULL"},
                       {"LT_EVENTID", QString::number(appointment.eventId)},
                       {"LT_RESOURCEID", QString::number(booking.calendarId)},
                       {"BEGINN", sqlTimestamp(appointment.day, booking.from)},
                       {"ENDE", sqlTimestamp(appointment.day, booking.to)}});
    }
}

// Keeps at most the first 80 characters; shorter text passes unchanged. Waiting-room names,
// treatment titles and request titles go through it.
QString upTo80(const QString& text) {
    return text.left(80);
}

} // namespace

void writeAppointments(SqlScript& script, const QList<Appointment>& appointments) {
    script.comment(QStringLiteral("Appointments with their calendar rows"));
    // Starts at 0, so an empty list sets the generator to 0.
    int lastId = 0;
    for (const Appointment& appointment : appointments) {
        writeEvent(script, appointment);
        if (appointment.forPatient()) {
            writePatientLink(script, appointment);
        }
        writeCalendarRows(script, appointment);
        lastId = std::max(lastId, appointment.eventId);
    }
    // The highest id is used, not the count. With ids 1 to 37 the generator is set to 37.
    script.setGenerator("GEN_SCHEDULEREVENT_ID", lastId);
}

void writeWaitingRoom(SqlScript& script, const QList<Appointment>& appointments,
                      const QDate& today) {
    script.comment(QStringLiteral("Today's waiting room"));
    for (const Appointment& appointment : appointments) {
        // -1 means no arrival was set. Only appointments given an arrival, which
        // seatWaitingPatients does for today's waiting ones, get a waiting-room row.
        if (appointment.arrival < 0) {
            continue;
        }
        // WAI_START is the arrival minute on today's date. WAI_EVENTSTART is the appointment's own
        // start on its own day.
        script.insert("WAITINGROOM",
                      {{"WAI_PATIENTID", QString::number(appointment.patientId)},
                       {"WAI_EVENTID", QString::number(appointment.eventId)},
                       {"WAI_FULLNAME", sqlText(upTo80(appointment.title))},
                       {"WAI_START", sqlTimestamp(today, appointment.arrival)},
                       {"WAI_EVENTSTART", sqlTimestamp(appointment.day, appointment.start())},
                       {"WAI_TREATMENTTITLE", sqlText(upTo80(appointment.subject))}});
    }
}

void writeRequests(SqlScript& script, const QList<AppointmentRequest>& requests) {
    script.comment(QStringLiteral("Appointment requests not yet booked"));
    for (const AppointmentRequest& request : requests) {
        // The id is passed as the raw expression "next value for GEN_WAITINGLIST_ID", so the
        // database generator numbers each request. For calendar positions the request lacks,
        // QList::value returns 0.
        script.insert("WAITINGLIST", {{"WA_WAITINGID", "next value for GEN_WAITINGLIST_ID"},
                                      {"WA_PATIENTID", QString::number(request.patientId)},
                                      {"WA_WAITINGDATE", sqlDate(request.date)},
                                      {"WA_TIME", QString::number(request.timeOfDay)},
                                      {"WA_DURATION", QString::number(request.duration)},
                                      {"WA_RESOURCEID", sqlIdOrNull(request.calendars.value(0))},
                                      {"WA_RESOURCEID2", sqlIdOrNull(request.calendars.value(1))},
                                      {"WA_RESOURCEID3", sqlIdOrNull(request.calendars.value(2))},
                                      {"WA_WAITINGTITLE", sqlText(upTo80(request.title))},
                                      {"WA_WAITINGNOTE", sqlText(request.note)},
                                      {"WA_TREATMENTID", sqlIdOrNull(request.treatmentId)},
                                      {"WA_LINKEDEVENT", sqlIdOrNull(request.linkedEventId)}});
    }
}

void writeDayNotes(SqlScript& script, const QList<DayNote>& notes) {
    script.comment(QStringLiteral("Day notes"));
    for (const DayNote& note : notes) {
        // DA_ID is written as the literal NULL.
        script.insert(
            "DAYINFO",
            {{"DA_ID", "NULL"}, {"DA_DATE", sqlDate(note.date)}, {"DA_TEXT", sqlText(note.text)}});
    }
}

} // namespace kestova::demo
