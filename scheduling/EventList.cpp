/*
 * Reads the appointment list of a period and the lookups that go with it, one statement each, into
 * plain structures. ReadEventList picks one of two statements depending on whether a calendar is
 * given, binds the period's bounds as midnight timestamps and maps each result row through rowOf.
 * ReadEventListCalendars fills the calendar choice, and the two title readers give id-to-title
 * maps for treatments and statuses. Each function opens its own query on the connection and reads
 * it to the end before returning.
 */
#include "scheduling/EventList.h"

#include "data/QX_FBQuery.h"

namespace kestova::scheduling {

namespace {

// One row per appointment. Its start is selected as SC_DATE, SC_EVENTSTART and STARTTIME, so rowOf
// finds eventStart and start equal in this list. An appointment without a patient gets NULL person
// columns through the left joins, and the CASE returns NULL status for every appointment whose
// SC_PATIENTEVENT is not 1.
const char* const AllCalendarsSql =
    "SELECT s.SC_EVENTID, s.SC_EVENTSTART AS SC_DATE, s.SC_EVENTSTART, s.SC_EVENTSTART AS "
    "STARTTIME, s.SC_EVENTFINISH AS FINISHTIME, s.SC_EVENTSUBJECT, CASE WHEN s.SC_PATIENTEVENT = 1 "
    "THEN s.SC_STATUSID ELSE NULL END AS SC_STATUSID, coalesce(s.SC_PATIENTEVENT, 0) AS "
    "SC_PATIENTEVENT, p.PERSON_ID, p.NACHNAME || ' ' || p.VORNAME || '; ID: ' || p.PATIENT_ID AS "
    "Patient, CASE WHEN upper(p.GESCHLECHT) = 'M' THEN (select NAME from zo$standard_texte where "
    "KEYFIELD = 29) ELSE (select NAME from zo$standard_texte where KEYFIELD = 30) END AS "
    "GESCHLECHT, p.GEBURTSDATUM, coalesce(ph.PH_TREATMENTID, 0) AS TreatmentID, "
    "s.SC_RESOURCESNAMES FROM schedulerevent s LEFT JOIN PATIENT_HAS_EVENT ph ON ph.PH_EVENTID = "
    "s.SC_EVENTID LEFT JOIN PERSON p ON p.PERSON_ID = ph.PH_PATIENTID WHERE s.SC_EVENTSTART >= "
    ":EVTSTART AND s.SC_EVENTFINISH <= :EVTFINISH ORDER BY s.SC_EVENTSTART";

// One row per calendar row of the chosen calendar, so an appointment booked twice on it appears
// twice. STARTTIME and FINISHTIME are the calendar row's BEGINN and ENDE, while SC_EVENTSTART
// stays the appointment's own. Only BEGINN is bounded by the period, and both bounds are
// inclusive.
const char* const OneCalendarSql =
    "SELECT s.SC_EVENTID, s.SC_EVENTSTART, s.SC_EVENTFINISH, "
    "LINKED_TO_RESOURCE.LINKED_TO_RESOURCE_ID, LINKED_TO_RESOURCE.BEGINN AS SC_DATE, "
    "LINKED_TO_RESOURCE.BEGINN AS STARTTIME, LINKED_TO_RESOURCE.ENDE AS FINISHTIME, "
    "LINKED_TO_RESOURCE.LT_RESOURCEID, s.SC_EVENTSUBJECT, coalesce(s.SC_PATIENTEVENT, 0) AS "
    "SC_PATIENTEVENT, CASE WHEN s.SC_PATIENTEVENT = 1 THEN s.SC_STATUSID ELSE NULL END AS "
    "SC_STATUSID, s.SC_EVENTNOTE, s.SC_RESOURCESNAMES, ph.PH_PATIENTID, "
    "coalesce(ph.PH_TREATMENTID, 0) AS TreatmentID, p.PERSON_ID, p.GESCHLECHT, p.GEBURTSDATUM, "
    "p.NACHNAME || ' ' || p.VORNAME || '; ID: ' || p.PATIENT_ID AS Patient FROM SCHEDULEREVENT "
    "s JOIN LINKED_TO_RESOURCE ON LINKED_TO_RESOURCE.LT_EVENTID = s.SC_EVENTID LEFT JOIN "
    "PATIENT_HAS_EVENT ph ON ph.PH_EVENTID = s.SC_EVENTID LEFT JOIN PERSON p ON p.PERSON_ID = "
    "ph.PH_PATIENTID WHERE LINKED_TO_RESOURCE.LT_RESOURCEID = :RESID AND "
    "LINKED_TO_RESOURCE.BEGINN >= :EVTSTART AND LINKED_TO_RESOURCE.BEGINN <= :EVTFINISH ORDER "
    "BY LINKED_TO_RESOURCE.BEGINN";

// The first row is built from rdb$database with id 0, the caller's text cast to VARCHAR(100) and
// group 0. The calendars follow by group type descending, then by name regardless of case. A
// calendar without a group reports GROUPID 1.
const char* const CalendarsSql =
    "select 0 AS SR_RESOURCEID, CAST(:ALLTEXT AS VARCHAR(100)) AS SR_RESOURCENAME, 0 AS GROUPID "
    "from rdb$database "
    "UNION ALL SELECT * FROM (SELECT s.SR_RESOURCEID AS SR_RESOURCEID, s.SR_RESOURCENAME AS "
    "SR_RESOURCENAME, coalesce(s.SR_GROUPID, 1) AS GROUPID FROM SCHEDULER_RESOURCES_VIEW s LEFT "
    "JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, "
    "UPPER(s.SR_RESOURCENAME) )";

// Treatments are few; joining them with every appointment link only to look up a title
// would read the whole link table.
const char* const TreatmentTitlesSql =
    "SELECT TR_TREATMENTID, TR_TREATMENTTITLE FROM SC_TREATMENTS";
const char* const StatusTitlesSql = "SELECT ST_STATUSID, ST_STATUSTITLE FROM ZO$TP_STATUS";

QVariant field(const data::TQXFBQuery& query, const char* name) {
    return query.FieldByName(QString::fromLatin1(name));
}

data::NaiveMs timeOf(const data::TQXFBQuery& query, const char* name) {
    return data::toNaiveMs(field(query, name).toDateTime());
}

// Maps the current result row of either statement, so it may only read columns both of them
// select, apart from the one that is guarded by oneCalendar.
EventListRow rowOf(const data::TQXFBQuery& query, bool oneCalendar) {
    EventListRow row;
    row.eventId = field(query, "SC_EVENTID").toInt();
    row.eventStart = timeOf(query, "SC_EVENTSTART");
    row.start = timeOf(query, "STARTTIME");
    row.finish = timeOf(query, "FINISHTIME");
    // LT_RESOURCEID exists only in the one-calendar statement, so the all-calendars list leaves
    // resourceId at 0.
    row.resourceId = oneCalendar ? field(query, "LT_RESOURCEID").toInt() : 0;
    row.subject = field(query, "SC_EVENTSUBJECT").toString();
    row.patientEvent = field(query, "SC_PATIENTEVENT").toInt() != 0;
    const QVariant status = field(query, "SC_STATUSID");
    // A NULL status leaves statusId empty, and the statement's CASE gives NULL for every
    // non-patient appointment.
    if (!status.isNull()) {
        row.statusId = status.toInt();
    }
    // Without a linked person, the NULL PERSON_ID reads as 0 through QVariant::toInt.
    row.personId = field(query, "PERSON_ID").toInt();
    row.patient = field(query, "PATIENT").toString();
    row.sex = field(query, "GESCHLECHT").toString();
    row.birthDate = field(query, "GEBURTSDATUM").toDate();
    row.treatmentId = field(query, "TREATMENTID").toInt();
    row.resourceNames = field(query, "SC_RESOURCESNAMES").toString();
    return row;
}

} // namespace

std::vector<EventListCalendar> ReadEventListCalendars(data::TQXFBConnect& connection,
                                                      const QString& allCalendarsText) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(CalendarsSql);
    query.setParam(QStringLiteral("ALLTEXT"), allCalendarsText);
    query.ExecQuery();
    std::vector<EventListCalendar> calendars;
    // Keeps the statement's order: the entry for all calendars comes first, then the sorted
    // calendars.
    for (; !query.Eof(); query.Next()) {
        calendars.push_back(
            {field(query, "SR_RESOURCEID").toInt(), field(query, "SR_RESOURCENAME").toString()});
    }
    return calendars;
}

std::vector<EventListRow> ReadEventList(data::TQXFBConnect& connection, std::int32_t resourceId,
                                        const QDate& firstDay, const QDate& lastDay) {
    data::TQXFBQuery query(connection);
    // 0 means all calendars, the same id as the first entry ReadEventListCalendars returns.
    const bool oneCalendar = resourceId != 0;
    query.SQL = QString::fromLatin1(oneCalendar ? OneCalendarSql : AllCalendarsSql);
    if (oneCalendar) {
        query.setParam(QStringLiteral("RESID"), resourceId);
    }
    // Example: firstDay 3 March and lastDay 5 March bind 3 March 00:00 and 6 March 00:00. In the
    // all-calendars list, an appointment finishing at 6 March 00:00 is included and one finishing
    // at 00:01 is not. In the one-calendar list, a row beginning at 6 March 00:00 is still
    // included.
    query.setParam(QStringLiteral("EVTSTART"), data::fromNaiveMs(data::toNaiveMs(firstDay)));
    query.setParam(QStringLiteral("EVTFINISH"),
                   data::fromNaiveMs(data::toNaiveMs(lastDay.addDays(1))));
    query.ExecQuery();
    std::vector<EventListRow> rows;
    for (; !query.Eof(); query.Next()) {
        rows.push_back(rowOf(query, oneCalendar));
    }
    return rows;
}

std::map<std::int32_t, QString> ReadTreatmentTitles(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(TreatmentTitlesSql);
    query.ExecQuery();
    std::map<std::int32_t, QString> titles;
    for (; !query.Eof(); query.Next()) {
        // emplace keeps the first title when an id comes back more than once.
        titles.emplace(field(query, "TR_TREATMENTID").toInt(),
                       field(query, "TR_TREATMENTTITLE").toString());
    }
    return titles;
}

std::map<int, QString> ReadStatusTitles(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(StatusTitlesSql);
    query.ExecQuery();
    std::map<int, QString> titles;
    for (; !query.Eof(); query.Next()) {
        titles.emplace(field(query, "ST_STATUSID").toInt(),
                       field(query, "ST_STATUSTITLE").toString());
    }
    return titles;
}

} // namespace kestova::scheduling
