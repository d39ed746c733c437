/*
 * Builds the appointment statement for a range, runs it for one patient and maps each row into a
 * PatientAppointment; treatment titles are read separately into a map keyed by the id that
 * appointments carry in treatmentId.
 */
#include "patients/PatientAppointments.h"

#include "data/QX_FBQuery.h"

namespace kestova::patients {

namespace {

// Only the one patient's appointments are read: the patient's links are found through
// their index, where reading every patient's appointments and keeping one patient's
// would grow with the whole appointment table.
const char* const AppointmentsSql =
    "SELECT EV.SC_EVENTID, EV.SC_EVENTSTART, EV.SC_EVENTFINISH, EV.SC_EVENTTYPE, "
    "EV.SC_EVENTOPTIONS, EV.SC_EVENTSUBJECT, EV.SC_EVENTTITLE, EV.SC_LABELCOLOR, "
    "EV.SC_EVENTSTATE, PH.PH_PATIENTID, PH.PH_TREATMENTID, (select first 1 "
    "linked_to_resource.linked_to_resource_id from linked_to_resource where "
    "linked_to_resource.lt_eventid=EV.SC_EVENTID order by linked_to_resource.beginn) as "
    "linked_to_resource_id FROM SCHEDULEREVENT EV JOIN PATIENT_HAS_EVENT PH ON EV.SC_EVENTID = "
    "PH.PH_EVENTID WHERE PH.PH_PATIENTID = :PH_PATIENTID";

// From the beginning of today, not from now: an appointment earlier today, even one
// already over, still belongs to the patient's current visit.
const char* const CurrentAndFutureOnly = " AND EV.SC_EVENTSTART > f_striptime(CURRENT_TIMESTAMP)";

// Appended last, after the optional start filter, so ORDER BY always follows the WHERE conditions.
const char* const InOrder = " ORDER BY EV.SC_EVENTSTART";

QVariant field(const data::TQXFBQuery& query, const char* name) {
    return query.FieldByName(QString::fromLatin1(name));
}

PatientAppointment appointmentOf(const data::TQXFBQuery& query) {
    PatientAppointment appointment;
    appointment.eventId = field(query, "SC_EVENTID").toInt();
    appointment.start = data::toNaiveMs(field(query, "SC_EVENTSTART").toDateTime());
    appointment.finish = data::toNaiveMs(field(query, "SC_EVENTFINISH").toDateTime());
    appointment.subject = field(query, "SC_EVENTSUBJECT").toString();
    appointment.treatmentId = field(query, "PH_TREATMENTID").toInt();
    // A null subselect result, an appointment with no calendar row, becomes 0 through
    // QVariant::toInt(), which linkId reads as none.
    appointment.linkId = field(query, "LINKED_TO_RESOURCE_ID").toInt();
    return appointment;
}

} // namespace

// CurrentAndFuture gives base, start filter, then order; All gives base and order with no date
// limit.
QString PatientAppointmentsSql(AppointmentRange range) {
    QString sql = QLatin1String(AppointmentsSql);
    if (range == AppointmentRange::CurrentAndFuture) {
        sql += QLatin1String(CurrentAndFutureOnly);
    }
    return sql + QLatin1String(InOrder);
}

// The query is bound to the person id and read to Eof, so the vector is in start order and empty
// for a patient without appointments in the range.
std::vector<PatientAppointment> ReadPatientAppointments(data::TQXFBConnect& connection,
                                                        std::int32_t personId,
                                                        AppointmentRange range) {
    data::TQXFBQuery query(connection);
    query.SQL = PatientAppointmentsSql(range);
    query.setParam(QStringLiteral("PH_PATIENTID"), personId);
    query.ExecQuery();
    std::vector<PatientAppointment> appointments;
    for (; !query.Eof(); query.Next()) {
        appointments.push_back(appointmentOf(query));
    }
    return appointments;
}

// Every row of SC_TREATMENTS goes into the map; a repeated id keeps the title of the later row.
std::map<std::int32_t, QString> ReadTreatmentTitles(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral("SELECT TR_TREATMENTID, TR_TREATMENTTITLE FROM SC_TREATMENTS");
    query.ExecQuery();
    std::map<std::int32_t, QString> titles;
    for (; !query.Eof(); query.Next()) {
        titles[field(query, "TR_TREATMENTID").toInt()] =
            field(query, "TR_TREATMENTTITLE").toString();
    }
    return titles;
}

} // namespace kestova::patients
