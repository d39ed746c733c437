/*
 * Reads and writes the WAITINGLIST table of appointment requests and turns requests into scheduler
 * drafts. Reads run on the connection's read transaction, and their rows are mapped to
 * AppointmentRequest by requestOf. Inserts, updates and deletes go through write, which commits
 * each statement on its own on write_Transaction or rolls it back. The take-over path runs in
 * order: RequestFromAppointment builds a request, ChooseTakeOverSlot looks for a free start, and
 * TakeOverDraft builds the draft for the editor. The file ends with the SQL of the patient search.
 */
#include "scheduling/AppointmentRequests.h"

#include "data/SqlRunner.h"
#include "data/TextCodec.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace kestova::scheduling {

using data::SqlParams;
using data::SqlResult;
using data::SqlRunner;
using data::TQXFBConnect;

// The person's telephone comes with the request: reading the whole PERSON table for two
// columns of the list would cost the clinic's million persons at every opening.
const char* const RequestSelectSql =
    "SELECT WA.WA_WAITINGID, WA.WA_PATIENTID, p.PATIENT_ID, p.NAME, p.TEL_PRIVAT, "
    "WA.WA_WAITINGDATE, WA.WA_TIME, WA.WA_DURATION, WA.WA_RESOURCEID, WA.WA_RESOURCEID2, "
    "WA.WA_RESOURCEID3, WA.WA_WAITINGTITLE, WA.WA_WAITINGNOTE, WA.WA_TREATMENTID, "
    "coalesce(WA.WA_LINKEDEVENT, -1) as WA_LINKEDEVENT FROM WAITINGLIST WA, PERSON p WHERE "
    "WA.WA_PATIENTID = p.PERSON_ID ORDER BY wa.wa_waitingdate";
// Every column is written, including the id, which the caller takes from NewRequestId beforehand.
const char* const RequestInsertSql =
    "INSERT INTO WAITINGLIST( WA_WAITINGID, WA_PATIENTID, WA_WAITINGDATE, WA_TIME, "
    "WA_DURATION, WA_RESOURCEID, WA_RESOURCEID2, WA_RESOURCEID3, WA_WAITINGTITLE, "
    "WA_WAITINGNOTE, WA_TREATMENTID, WA_LINKEDEVENT ) VALUES( :WA_WAITINGID, :WA_PATIENTID, "
    ":WA_WAITINGDATE, :WA_TIME, :WA_DURATION, :WA_RESOURCEID, :WA_RESOURCEID2, "
    ":WA_RESOURCEID3, :WA_WAITINGTITLE, :WA_WAITINGNOTE, :WA_TREATMENTID, :WA_LINKEDEVENT )";
// The row is found by OLD_WA_WAITINGID. requestParams sets it to the same id as WA_WAITINGID, so
// an update never changes a request's id.
const char* const RequestUpdateSql =
    "UPDATE WAITINGLIST SET WA_PATIENTID = :WA_PATIENTID, WA_WAITINGDATE = :WA_WAITINGDATE, "
    "WA_TIME = :WA_TIME, WA_DURATION = :WA_DURATION, WA_RESOURCEID = :WA_RESOURCEID, "
    "WA_RESOURCEID2 = :WA_RESOURCEID2, WA_RESOURCEID3 = :WA_RESOURCEID3, WA_WAITINGTITLE = "
    ":WA_WAITINGTITLE, WA_WAITINGNOTE = :WA_WAITINGNOTE, WA_TREATMENTID = :WA_TREATMENTID, "
    "WA_LINKEDEVENT = :WA_LINKEDEVENT WHERE WA_WAITINGID = :OLD_WA_WAITINGID";
const char* const RequestDeleteSql =
    "DELETE FROM WAITINGLIST WHERE WA_WAITINGID = :OLD_WA_WAITINGID";
// This query has the same columns as RequestSelectSql, so requestOf maps its one row the same way.
const char* const RequestRefreshSql =
    "SELECT WA.WA_WAITINGID, WA.WA_PATIENTID, p.PATIENT_ID, p.NAME, p.TEL_PRIVAT, "
    "WA.WA_WAITINGDATE, WA.WA_TIME, WA.WA_DURATION, WA.WA_RESOURCEID, WA.WA_RESOURCEID2, "
    "WA.WA_RESOURCEID3, WA.WA_WAITINGTITLE, WA.WA_WAITINGNOTE, WA.WA_TREATMENTID, "
    "coalesce(WA.WA_LINKEDEVENT, -1) as WA_LINKEDEVENT FROM WAITINGLIST WA, PERSON p WHERE "
    "WA.WA_PATIENTID = p.PERSON_ID and WA.WA_WAITINGID = :OLD_WA_WAITINGID";
// Each call advances the generator by one, whether or not the id is later inserted.
const char* const RequestNewIdSql =
    "select gen_id(GEN_WAITINGLIST_ID, 1) as NEW_ID from rdb$database";
// Gives no row when the event does not exist; LinkedEventStart turns that into nullopt.
const char* const LinkedEventStartSql =
    "select SC_EVENTSTART from SCHEDULEREVENT where SC_EVENTID = :EID";

namespace {

// These procedure calls use the ?EID parameter form, while the statements above use :NAME.
const char* const DeleteWaitingroomSql = "EXECUTE PROCEDURE DELETE_WAITINGROOM (?EID)";
const char* const DeleteEventSql = "EXECUTE PROCEDURE DELETE_EVENT (?EID)";
// A request taken over without a free calendar slot starts at 8:00 on its day.
constexpr int TakeOverHourWithoutCalendar = 8;

// The result is filled by SqlRunner and returned by value, positioned on its first row.
SqlResult run(TQXFBConnect& connection, data::TFBTransaction& transaction, const char* sql,
              const SqlParams& params = {}) {
    SqlResult result;
    SqlRunner::run(connection, transaction, QString::fromLatin1(sql), params, result);
    return result;
}

// Each write is committed on its own, as every post of the list is.
void write(TQXFBConnect& connection, const char* sql, const SqlParams& params) {
    data::TFBTransaction& transaction = connection.write_Transaction;
    try {
        run(connection, transaction, sql, params);
        transaction.Commit();
    } catch (...) {
        // A SilentAbort thrown by Rollback replaces the original error. Any other std::exception
        // from Rollback is dropped and the original error is rethrown.
        try {
            transaction.Rollback();
        } catch (const data::SilentAbort&) {
            throw;
        } catch (const std::exception&) {
            // the first error says what went wrong
        }
        throw;
    }
}

SqlParams idParam(const char* name, std::int32_t id) {
    SqlParams params;
    params.set(QString::fromLatin1(name), id);
    return params;
}

// Null gives the fallback. Other values are read as 64-bit integers and narrowed to 32 bits.
std::int32_t intOr(const QVariant& value, std::int32_t fallback) {
    return value.isNull() ? fallback : static_cast<std::int32_t>(value.toLongLong());
}

// Id 0 is stored as NULL, so an unset calendar or treatment leaves the column empty.
QVariant idOrNull(std::int32_t id) {
    return id != 0 ? QVariant(id) : QVariant();
}

QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The fallbacks apply only to NULL columns. WA_LINKEDEVENT already arrives as -1 when NULL because
// of the coalesce in the query.
AppointmentRequest requestOf(const SqlResult& row) {
    const auto field = [&](const char* name) { return row.FieldByName(QLatin1String(name)); };
    AppointmentRequest request;
    request.id = intOr(field("WA_WAITINGID"), 0);
    request.patientId = intOr(field("WA_PATIENTID"), 0);
    request.patientNumber = field("PATIENT_ID").toString();
    request.name = field("NAME").toString();
    request.phone = field("TEL_PRIVAT").toString();
    request.date = field("WA_WAITINGDATE").toDateTime().date();
    request.dayPart = intOr(field("WA_TIME"), 0);
    request.duration = intOr(field("WA_DURATION"), 0);
    request.calendar1 = intOr(field("WA_RESOURCEID"), 0);
    request.calendar2 = intOr(field("WA_RESOURCEID2"), 0);
    request.calendar3 = intOr(field("WA_RESOURCEID3"), 0);
    request.title = field("WA_WAITINGTITLE").toString();
    request.note = field("WA_WAITINGNOTE").toString();
    request.treatmentId = intOr(field("WA_TREATMENTID"), 0);
    request.linkedEvent = intOr(field("WA_LINKEDEVENT"), NoLinkedEvent);
    return request;
}

// Takes the result by value and advances it to its end, so each row is mapped once in query order.
std::vector<AppointmentRequest> requestsOf(SqlResult result) {
    std::vector<AppointmentRequest> requests;
    for (; !result.Eof(); result.Next()) {
        requests.push_back(requestOf(result));
    }
    return requests;
}

// Builds one parameter set used by both insert and update. Labels are attached only when given.
// Patient, day part and duration are always written, even when 0.
SqlParams requestParams(const AppointmentRequest& request, const RequestLabels& labels) {
    SqlParams params;
    if (!labels.title.isEmpty()) {
        params.setLabel(QStringLiteral("WA_WAITINGTITLE"), labels.title);
    }
    if (!labels.note.isEmpty()) {
        params.setLabel(QStringLiteral("WA_WAITINGNOTE"), labels.note);
    }
    const auto set = [&](const char* name, const QVariant& value) {
        params.set(QString::fromLatin1(name), value);
    };
    set("WA_WAITINGID", request.id);
    set("OLD_WA_WAITINGID", request.id);
    set("WA_PATIENTID", request.patientId);
    set("WA_WAITINGDATE", request.date.isValid()
                              ? QVariant(data::fromNaiveMs(data::toNaiveMs(request.date)))
                              : QVariant());
    set("WA_TIME", request.dayPart);
    set("WA_DURATION", request.duration);
    set("WA_RESOURCEID", idOrNull(request.calendar1));
    set("WA_RESOURCEID2", idOrNull(request.calendar2));
    set("WA_RESOURCEID3", idOrNull(request.calendar3));
    set("WA_WAITINGTITLE", textOrNull(request.title));
    set("WA_WAITINGNOTE", textOrNull(request.note));
    set("WA_TREATMENTID", idOrNull(request.treatmentId));
    set("WA_LINKEDEVENT", request.linkedEvent > 0 ? QVariant(request.linkedEvent) : QVariant());
    return params;
}

// {3, 7} gives "3,7". An empty list gives an empty string.
QString idList(const std::vector<std::int32_t>& ids) {
    QStringList numbers;
    for (const std::int32_t id : ids) {
        numbers << QString::number(id);
    }
    return numbers.join(QLatin1Char(','));
}

} // namespace

// An invalid date is never shown. With fromDay true, a request dated the day or later counts, and
// otherwise only that exact day counts.
bool RequestShownOn(const AppointmentRequest& request, const QDate& day, bool fromDay) {
    return request.date.isValid() && (fromDay ? request.date >= day : request.date == day);
}

// For calendars {3, 7}, the condition matches any request of the searched day that names 3 or 7 in
// one of its three calendar columns. It also matches a request whose first calendar is NULL.
QString FreedTimeCondition(const std::vector<std::int32_t>& calendarIds) {
    const QString ids = idList(calendarIds);
    return QStringLiteral("(WA.WA_RESOURCEID in (%1) or WA.WA_RESOURCEID is null or "
                          "WA.WA_RESOURCEID2 in (%1) or WA.WA_RESOURCEID3 in (%1)) and "
                          "WA.WA_WAITINGDATE = :SUCHE_DAY")
        .arg(ids);
}

// Removes duplicate calendar ids and keeps the order in which each id first appears.
std::vector<std::int32_t> FreedCalendars(const std::vector<FreedTime>& freed) {
    std::vector<std::int32_t> ids;
    for (const FreedTime& row : freed) {
        if (std::find(ids.begin(), ids.end(), row.resourceId) == ids.end()) {
            ids.push_back(row.resourceId);
        }
    }
    return ids;
}

std::vector<AppointmentRequest> ReadRequests(TQXFBConnect& connection) {
    return requestsOf(run(connection, connection.Read_Transaction, RequestSelectSql));
}

std::vector<AppointmentRequest>
ReadRequestsForFreedTime(TQXFBConnect& connection, const std::vector<std::int32_t>& calendarIds,
                         const QDate& day) {
    // An empty list returns at once, which also keeps "in ()" out of the SQL.
    if (calendarIds.empty()) {
        return {};
    }
    QString sql = QString::fromLatin1(RequestSelectSql);
    // RequestSelectSql has a single " ORDER BY". The condition is spliced in before it, joined to
    // the existing WHERE with "and".
    sql.replace(QStringLiteral(" ORDER BY"), QStringLiteral(" and ") +
                                                 FreedTimeCondition(calendarIds) +
                                                 QStringLiteral(" ORDER BY"));
    SqlParams params;
    // SUCHE_DAY is midnight of the day, matching the way requestParams stores WA_WAITINGDATE.
    params.set(QStringLiteral("SUCHE_DAY"), data::fromNaiveMs(data::toNaiveMs(day)));
    SqlResult result;
    SqlRunner::run(connection, connection.Read_Transaction, sql, params, result);
    return requestsOf(std::move(result));
}

std::optional<AppointmentRequest> ReadRequest(TQXFBConnect& connection, std::int32_t id) {
    auto found = requestsOf(run(connection, connection.Read_Transaction, RequestRefreshSql,
                                idParam("OLD_WA_WAITINGID", id)));
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

// Returns 0 when the generator gives NULL.
std::int32_t NewRequestId(TQXFBConnect& connection) {
    SqlResult result = run(connection, connection.Read_Transaction, RequestNewIdSql);
    return intOr(result.FieldByName(QStringLiteral("NEW_ID")), 0);
}

void InsertRequest(TQXFBConnect& connection, const AppointmentRequest& request,
                   const RequestLabels& labels) {
    write(connection, RequestInsertSql, requestParams(request, labels));
}

void UpdateRequest(TQXFBConnect& connection, const AppointmentRequest& request,
                   const RequestLabels& labels) {
    write(connection, RequestUpdateSql, requestParams(request, labels));
}

void DeleteRequest(TQXFBConnect& connection, std::int32_t id) {
    write(connection, RequestDeleteSql, idParam("OLD_WA_WAITINGID", id));
}

std::optional<NaiveMs> LinkedEventStart(TQXFBConnect& connection, std::int32_t eventId) {
    SqlResult result =
        run(connection, connection.Read_Transaction, LinkedEventStartSql, idParam("EID", eventId));
    const QVariant start = result.FieldByName(QStringLiteral("SC_EVENTSTART"));
    // No row, or a NULL start, gives nullopt.
    if (result.Eof() || start.isNull()) {
        return std::nullopt;
    }
    return data::toNaiveMs(start.toDateTime());
}

// These are two separate commits, waiting room first. If deleting the event fails, the
// waiting-room delete stays committed.
void DeleteLinkedEvent(TQXFBConnect& connection, std::int32_t eventId) {
    write(connection, DeleteWaitingroomSql, idParam("EID", eventId));
    write(connection, DeleteEventSql, idParam("EID", eventId));
}

AppointmentRequest RequestFromAppointment(const HandOverSource& source) {
    AppointmentRequest request;
    request.date = source.day;
    request.linkedEvent = source.eventId > 0 ? source.eventId : NoLinkedEvent;
    request.patientId = source.patientId;
    // With a treatment text, the title becomes "treatment; title" before being cut to
    // RequestTitleLength.
    const QString title = source.treatmentText.isEmpty()
                              ? source.title
                              : source.treatmentText + QStringLiteral("; ") + source.title;
    request.title = title.left(RequestTitleLength);
    request.note = source.note.left(RequestNoteLength);
    request.dayPart = 0;
    if (source.firstRow) {
        request.calendar1 = source.firstRow->resourceId;
        // Hours and minutes of the row's length; whole days do not count.
        const NaiveMs ofDay = source.firstRow->length % data::MsPerDay;
        // A row one day and 90 minutes long gives 90 minutes.
        request.duration = static_cast<int>(ofDay / data::MsPerMinute);
    }
    return request;
}

std::optional<TakeOverSlot> ChooseTakeOverSlot(const AppointmentRequest& request,
                                               const FirstFreeTimeFn& firstFreeTime) {
    // Calendars are tried in the order 1, 2, 3, and unset ones (0) are skipped. The first calendar
    // that has a free start wins, and if none has one the result is nullopt.
    for (const std::int32_t calendar : {request.calendar1, request.calendar2, request.calendar3}) {
        if (calendar == 0) {
            continue;
        }
        if (const auto start =
                firstFreeTime(calendar, request.dayPart, request.duration, request.date)) {
            return TakeOverSlot{calendar, *start};
        }
    }
    return std::nullopt;
}

NaiveMs StartWithoutCalendar(const AppointmentRequest& request) {
    return data::toNaiveMs(request.date, QTime(TakeOverHourWithoutCalendar, 0));
}

EventDraft TakeOverDraft(const AppointmentRequest& request, const std::optional<TakeOverSlot>& slot,
                         int slotMinutes) {
    const NaiveMs start = slot ? slot->start : StartWithoutCalendar(request);
    EventDraft draft = EventDraft::NewAppointment(start, slot ? slot->calendarId : 0, slotMinutes,
                                                  request.patientId);
    // The rows NewAppointment made are dropped. A draft without a slot therefore has no row, and
    // one with a slot has exactly one row on its calendar.
    draft.rows.clear();
    if (slot) {
        // A request without a duration fills a row of slotMinutes: duration 0 with 15-minute slots
        // gives a 15-minute row.
        const int minutes = request.duration > 0 ? request.duration : slotMinutes;
        draft.rows.push_back({0, slot->calendarId, start, minutes * data::MsPerMinute});
    }
    EventRecord& record = draft.record;
    record.eventStart = start;
    // The finish uses the request's duration as stored, not the slotMinutes fallback used for the
    // row.
    record.eventFinish = start + request.duration * data::MsPerMinute;
    // The editor shows a patient appointment's subject, and saving composes the title
    // from it: the request's subject goes there as well, so it is seen and kept.
    record.title = request.title;
    record.subject = request.title;
    record.note = request.note;
    record.patientEvent = true;
    record.patientId = request.patientId;
    return draft;
}

// ---------------------------------------------------------------- patient search

bool TextCouldBeInBirthDate(const QString& text) {
    // Empty text is refused. "12.03" qualifies, while "12/03" or "Mai" does not.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

RequestPersonSearch RequestPersonSearchSql(const QString& text) {
    // The text is uppercased and wrapped in % so it matches anywhere in the uppercased NAME and
    // PATIENT_ID.
    const std::string pattern =
        (QLatin1Char('%') + text.toUpper() + QLatin1Char('%')).toStdString();
    QString sql = QStringLiteral(
                      "select first %1 p.PERSON_ID, p.PATIENT_ID, p.TITEL, p.NACHNAME, p.VORNAME, "
                      "p.GESCHLECHT, p.GEBURTSDATUM, p.NAME, "
                      "coalesce(p.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || "
                      "', ' || coalesce(p.STRASSE, (select NAME from zo$standard_texte where "
                      "KEYFIELD = 3)) || '; ' || coalesce((select NAME from zo$standard_texte "
                      "where KEYFIELD = 4), '') || '  ' || coalesce(p.TEL_PRIVAT, (select NAME "
                      "from zo$standard_texte where KEYFIELD = 3)) || '; ' || coalesce((select "
                      "NAME from zo$standard_texte where KEYFIELD = 5), '') || '  ' || "
                      "coalesce(p.MOBIL_PRIVAT, (select NAME from zo$standard_texte where "
                      "KEYFIELD = 3)) as PERSON_INFO "
                      "from PERSON p where p.PERSON_ID > 0 and (upper(p.NAME) like ? or "
                      "upper(p.PATIENT_ID) like ?")
                      .arg(FoundPersonLimit + 1);
    RequestPersonSearch search;
    // There is one parameter per "?": two here and a third when the birth-date clause is added.
    search.params = {pattern, pattern};
    // Writing every birth date costs on a large table; a text with other characters
    // cannot be found in one anyway.
    if (TextCouldBeInBirthDate(text)) {
        // extract gives plain numbers, so a birth date is written as day.month.year without
        // leading zeros, for example 5.3.1980.
        sql += QStringLiteral(" or (extract(day from p.GEBURTSDATUM) || '.' || extract(month "
                              "from p.GEBURTSDATUM) || '.' || extract(year from p.GEBURTSDATUM)) "
                              "like ?");
        search.params.push_back(pattern);
    }
    // The closing parenthesis ends the "or" group opened after PERSON_ID > 0, so the birth-date
    // clause stays inside it.
    search.sql = sql + QStringLiteral(") order by p.NAME, p.PERSON_ID");
    return search;
}

} // namespace kestova::scheduling
