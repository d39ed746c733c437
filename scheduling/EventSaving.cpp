/*
 * Moves appointments between the database and EventDraft. LoadStoredEvent and LoadTreatment read
 * through the connection's read transaction. SaveEventDraft and DeleteStoredEvent write through
 * its write transaction via inWriteTransaction, which commits once or rolls everything back. A
 * save runs in a fixed order: it locks the shared marker row, optionally rechecks bookings through
 * the caller's callbacks, refuses when the stored rows' change numbers differ from those loaded,
 * then writes the appointment row, its patient link, the deletions and the remaining rows, and
 * finally has the database refresh the appointment's summary.
 */
#include "scheduling/EventSaving.h"

#include "data/DbError.h"
#include "data/SqlRunner.h"

#include <QVariant>
#include <algorithm>
#include <chrono>
#include <thread>

namespace kestova::scheduling {

// Thrown when the update finds no appointment row, or when the overtaken check finds the
// appointment deleted.
EventGoneError::EventGoneError(std::int32_t eventId)
    : data::DbError("The appointment " + std::to_string(eventId) + " no longer exists") {}

EventChangedError::EventChangedError(std::int32_t eventId)
    : data::DbError("The appointment " + std::to_string(eventId) +
                    " was changed at another workstation meanwhile") {}

// The error keeps every conflict found, accepted ones included, so the caller can show the whole
// picture.
BookedMeanwhileError::BookedMeanwhileError(std::vector<RowConflict> conflicts)
    : data::DbError("Another workstation booked into the appointment's time meanwhile"),
      conflicts_(std::move(conflicts)) {}

using data::SqlParams;
using data::SqlResult;
using data::SqlRunner;
using data::TFBTransaction;
using data::TQXFBConnect;

namespace {

// ---------------------------------------------------------------- statements

const QString SelectEventSql = QStringLiteral(
    "SELECT SCHEDULEREVENT.*, patient_has_event.ph_patientid, patient_has_event.ph_treatmentid "
    "FROM SCHEDULEREVENT left join patient_has_event on "
    "SCHEDULEREVENT.sc_eventid=patient_has_event.ph_eventid WHERE "
    "SCHEDULEREVENT.SC_EVENTID=:EVENTID");
// Ordered so the rows come back in the order the editor shows them.
const QString SelectRowsSql =
    QStringLiteral("SELECT * FROM linked_to_resource WHERE linked_to_resource.lt_eventid=:EVENTID "
                   "order by BEGINN, LINKED_TO_RESOURCE_ID");
const QString SelectTreatmentSql =
    QStringLiteral("select * from SC_TREATMENTS where TR_TREATMENTID=:TR_TREATMENTID");
// Ordered by BEGINN so a treatment's calendars come in offset order, as TreatmentInfo::calendars
// expects.
const QString SelectTreatmentCalendarsSql =
    QStringLiteral("select * from SC_TREATMENTS_HAS_RESOURCES where "
                   "THR_TREATMENTID=:THR_TREATMENTID order by BEGINN");

// Each call advances the generator by one and returns the new value as the appointment id.
const QString NewEventIdSql =
    QStringLiteral("select gen_id(GEN_SCHEDULEREVENT_ID, 1) as NEW_ID from rdb$database");
const QString InsertEventSql = QStringLiteral(
    "INSERT INTO SCHEDULEREVENT( SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTOPTIONS, "
    "SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTNOTE, SC_STATUSID, SC_USERID, SC_EVENTTYPE, "
    "SC_LABELCOLOR, SC_EVENTSTATE, SC_PATIENTEVENT, SC_TYPE, SC_PARENTID, SC_RECURRENCEINDEX, "
    "SC_RECURRENCEINFO, SC_RESOURCESNAMES ) VALUES( :SC_EVENTID, :SC_EVENTSTART, "
    ":SC_EVENTFINISH, :SC_EVENTOPTIONS, :SC_EVENTSUBJECT, :SC_EVENTTITLE, :SC_EVENTNOTE, "
    ":SC_STATUSID, :SC_USERID, :SC_EVENTTYPE, :SC_LABELCOLOR, :SC_EVENTSTATE, :SC_PATIENTEVENT, "
    ":SC_TYPE, :SC_PARENTID, :SC_RECURRENCEINDEX, :SC_RECURRENCEINFO, :SC_RESOURCESNAMES )");
// The WHERE clause uses OLD_SC_EVENTID so that eventParams can fill both statements.
const QString UpdateEventSql = QStringLiteral(
    "UPDATE SCHEDULEREVENT SET SC_EVENTSTART = :SC_EVENTSTART, SC_EVENTFINISH = "
    ":SC_EVENTFINISH, SC_EVENTOPTIONS = :SC_EVENTOPTIONS, SC_EVENTSUBJECT = :SC_EVENTSUBJECT, "
    "SC_EVENTTITLE = :SC_EVENTTITLE, SC_EVENTNOTE = :SC_EVENTNOTE, SC_STATUSID = :SC_STATUSID, "
    "SC_USERID = :SC_USERID, SC_EVENTTYPE = :SC_EVENTTYPE, SC_LABELCOLOR = :SC_LABELCOLOR, "
    "SC_EVENTSTATE = :SC_EVENTSTATE, SC_PATIENTEVENT = :SC_PATIENTEVENT, SC_TYPE = :SC_TYPE, "
    "SC_PARENTID = :SC_PARENTID, SC_RECURRENCEINDEX = :SC_RECURRENCEINDEX, SC_RECURRENCEINFO = "
    ":SC_RECURRENCEINFO, SC_RESOURCESNAMES = :SC_RESOURCESNAMES WHERE SC_EVENTID = "
    ":OLD_SC_EVENTID");
// MATCHING on PH_EVENTID updates an existing link in place or inserts one, so this statement never
// writes a second link for the same appointment.
const QString WritePatientLinkSql = QStringLiteral(
    "UPDATE OR INSERT INTO PATIENT_HAS_EVENT( PH_EVENTID, PH_PATIENTID, PH_TREATMENTID ) "
    "VALUES( :PH_EVENTID, :PH_PATIENTID, :PH_TREATMENTID ) MATCHING ( PH_EVENTID )");
const QString DeletePatientLinkSql =
    QStringLiteral("delete from PATIENT_HAS_EVENT where PH_EVENTID=:PH_EVENTID");
// A stored row matched by its id is updated in place, including a move to another calendar.
const QString WriteRowSql =
    QStringLiteral("UPDATE OR INSERT INTO linked_to_resource( LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                   "LT_RESOURCEID, BEGINN, ENDE ) VALUES( :LINKED_TO_RESOURCE_ID, :LT_EVENTID, "
                   ":LT_RESOURCEID, :BEGINN, :ENDE ) MATCHING ( LINKED_TO_RESOURCE_ID )");
// The appointment's start, finish and calendar names as its calendar rows give them.
const QString RefreshSummarySql = QStringLiteral("execute procedure SC_REFRESH_EVENT_SUMMARY :EID");
const QString DeleteRowSql = QStringLiteral(
    "DELETE from linked_to_resource WHERE LINKED_TO_RESOURCE_ID=:LINKED_TO_RESOURCE_ID");
// Read before DeleteEventSql, because the cascade removes these rows with the appointment.
const QString SelectDeletedRowsSql = QStringLiteral(
    "select LINKED_TO_RESOURCE.lt_resourceid, LINKED_TO_RESOURCE.beginn, LINKED_TO_RESOURCE.ende "
    "from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE.lt_eventid=:event_ID");
const QString DeleteEventSql =
    QStringLiteral("delete FROM schedulerevent where sc_eventid=:EventID");

// ---------------------------------------------------------------- values read

std::optional<std::int32_t> optionalInt(const QVariant& value) {
    // NULL gives no value; anything else goes through toLongLong and is narrowed to 32 bits.
    if (value.isNull()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value.toLongLong());
}

std::int32_t intOr(const QVariant& value, std::int32_t fallback) {
    return optionalInt(value).value_or(fallback);
}

std::optional<NaiveMs> optionalTime(const QVariant& value) {
    if (value.isNull()) {
        return std::nullopt;
    }
    return data::toNaiveMs(value.toDateTime());
}

// ---------------------------------------------------------------- values written

QVariant nullable(const std::optional<std::int32_t>& value) {
    return value ? QVariant(*value) : QVariant();
}

// 0 stands for none in the draft; the database keeps none as NULL.
QVariant idOrNull(std::int32_t id) {
    return id != 0 ? QVariant(id) : QVariant();
}

QVariant timestamp(const std::optional<NaiveMs>& value) {
    return value ? QVariant(data::fromNaiveMs(*value)) : QVariant();
}

// A text read as NULL goes back as NULL, an emptied one as empty text.
QVariant text(const QString& value) {
    return value.isNull() ? QVariant() : QVariant(value);
}

SqlResult run(TQXFBConnect& connection, TFBTransaction& transaction, const QString& sql,
              const SqlParams& params = {}) {
    SqlResult result;
    // SqlRunner fills the result in place; it is handed back by value for the caller to iterate.
    SqlRunner::run(connection, transaction, sql, params, result);
    return result;
}

SqlParams oneParam(const QString& name, const QVariant& value) {
    SqlParams params;
    params.set(name, value);
    return params;
}

// ---------------------------------------------------------------- reading

// Columns the editor does not change keep their NULLs; those it always writes take the
// column's default when NULL.
EventRecord eventRecordOf(const SqlResult& row) {
    const auto field = [&](const char* name) { return row.FieldByName(QLatin1String(name)); };
    EventRecord record;
    record.eventId = intOr(field("SC_EVENTID"), 0);
    record.eventStart = optionalTime(field("SC_EVENTSTART"));
    record.eventFinish = optionalTime(field("SC_EVENTFINISH"));
    record.options = intOr(field("SC_EVENTOPTIONS"), PlainEventOptions);
    record.subject = field("SC_EVENTSUBJECT").toString();
    record.title = field("SC_EVENTTITLE").toString();
    record.note = field("SC_EVENTNOTE").toString();
    record.statusId = intOr(field("SC_STATUSID"), 0);
    record.userId = optionalInt(field("SC_USERID"));
    record.eventType = intOr(field("SC_EVENTTYPE"), 0);
    record.labelColor = intOr(field("SC_LABELCOLOR"), WhiteLabel);
    // A NULL state reads as 0 here, not as EventRecord's default PatientEventState.
    record.state = intOr(field("SC_EVENTSTATE"), 0);
    record.patientEvent = intOr(field("SC_PATIENTEVENT"), 0) != 0;
    record.type = optionalInt(field("SC_TYPE"));
    record.parentId = optionalInt(field("SC_PARENTID"));
    record.recurrenceIndex = optionalInt(field("SC_RECURRENCEINDEX"));
    record.recurrenceInfo = field("SC_RECURRENCEINFO").toString();
    record.patientId = intOr(field("PH_PATIENTID"), 0);
    record.treatmentId = intOr(field("PH_TREATMENTID"), 0);
    // Example: options 3 sets allDay, options 2 does not.
    record.allDay = (record.options & 1) != 0;
    return record;
}

// A row keeps its stored start; an end that is missing or before the start gives it no
// length, since a row's length is never negative.
EventRow eventRowOf(const SqlResult& row) {
    EventRow eventRow;
    eventRow.linkId = intOr(row.FieldByName(QStringLiteral("LINKED_TO_RESOURCE_ID")), 0);
    eventRow.resourceId = intOr(row.FieldByName(QStringLiteral("LT_RESOURCEID")), 0);
    eventRow.start = optionalTime(row.FieldByName(QStringLiteral("BEGINN"))).value_or(0);
    const auto end = optionalTime(row.FieldByName(QStringLiteral("ENDE")));
    // Example: start 10:00 and end 11:15 give 4,500,000 ms; an end of 09:30 gives 0 rather than a
    // negative length.
    eventRow.length = end ? std::max<NaiveMs>(*end - eventRow.start, 0) : 0;
    // A NULL or missing change number reads as 0.
    eventRow.changeNo = row.FieldByName(QStringLiteral("CHANGE_NO")).toLongLong();
    return eventRow;
}

std::vector<EventRow> readRows(TQXFBConnect& connection, std::int32_t eventId) {
    // Runs on Read_Transaction with its own statement, separately from the appointment query in
    // LoadStoredEvent.
    SqlResult result = run(connection, connection.Read_Transaction, SelectRowsSql,
                           oneParam(QStringLiteral("EVENTID"), eventId));
    std::vector<EventRow> rows;
    for (; !result.Eof(); result.Next()) {
        rows.push_back(eventRowOf(result));
    }
    return rows;
}

TreatmentInfo treatmentOf(const SqlResult& row) {
    const auto field = [&](const char* name) { return row.FieldByName(QLatin1String(name)); };
    TreatmentInfo treatment;
    treatment.id = intOr(field("TR_TREATMENTID"), 0);
    treatment.title = field("TR_TREATMENTTITLE").toString();
    const QTime duration = field("TR_TREATMENTDURATION").toTime();
    // The duration column's time of day becomes milliseconds since midnight. For example, 01:30
    // gives 5,400,000; NULL or an invalid time gives 0.
    treatment.length = duration.isValid() ? duration.msecsSinceStartOfDay() : 0;
    treatment.note = field("TR_TREATMENTNOTE").toString();
    treatment.color = optionalInt(field("TR_TREATMENTCOLOR"));
    treatment.typeId = intOr(field("TERMINGRUPPE_ID"), 0);
    return treatment;
}

// A calendar row without a calendar could not be booked; it is left out.
std::vector<TreatmentCalendar> readTreatmentCalendars(TQXFBConnect& connection,
                                                      std::int32_t treatmentId) {
    SqlResult result = run(connection, connection.Read_Transaction, SelectTreatmentCalendarsSql,
                           oneParam(QStringLiteral("THR_TREATMENTID"), treatmentId));
    std::vector<TreatmentCalendar> calendars;
    for (; !result.Eof(); result.Next()) {
        const auto resourceId = optionalInt(result.FieldByName(QStringLiteral("THR_RESOURCEID")));
        if (!resourceId) {
            continue;
        }
        // BEGINN and DAUER are read as whole minutes of offset and length; NULL gives 0.
        calendars.push_back({*resourceId, intOr(result.FieldByName(QStringLiteral("BEGINN")), 0),
                             intOr(result.FieldByName(QStringLiteral("DAUER")), 0)});
    }
    return calendars;
}

// ---------------------------------------------------------------- writing

// Runs `work` on the write transaction and commits once at its end. On any error
// everything is rolled back and the error travels on; a rollback that fails as well
// does not hide it, unless the connection was lost then (the user has been told).
template <typename Work> auto inWriteTransaction(TQXFBConnect& connection, Work&& work) {
    TFBTransaction& transaction = connection.write_Transaction;
    try {
        // The commit happens only after work returns without throwing; work's result is passed
        // back unchanged.
        auto result = work(transaction);
        transaction.Commit();
        return result;
    } catch (...) {
        try {
            transaction.Rollback();
        } catch (const data::SilentAbort&) {
            throw;
        } catch (const std::exception&) {
            // the first error says what went wrong
        }
        // Still inside the outer handler, this bare throw re-raises the original error, not the
        // rollback's.
        throw;
    }
}

SqlParams eventParams(const EventRecord& record, std::int32_t eventId) {
    SqlParams params;
    // The same id is set under both names: the insert binds SC_EVENTID, and the update's WHERE
    // clause binds OLD_SC_EVENTID.
    params.set(QStringLiteral("SC_EVENTID"), eventId);
    params.set(QStringLiteral("OLD_SC_EVENTID"), eventId);
    params.set(QStringLiteral("SC_EVENTSTART"), timestamp(record.eventStart));
    params.set(QStringLiteral("SC_EVENTFINISH"), timestamp(record.eventFinish));
    params.set(QStringLiteral("SC_EVENTOPTIONS"), record.options);
    params.set(QStringLiteral("SC_EVENTSUBJECT"), text(record.subject));
    params.set(QStringLiteral("SC_EVENTTITLE"), text(record.title));
    params.set(QStringLiteral("SC_EVENTNOTE"), text(record.note));
    params.set(QStringLiteral("SC_STATUSID"), record.statusId);
    params.set(QStringLiteral("SC_USERID"), nullable(record.userId));
    params.set(QStringLiteral("SC_EVENTTYPE"), record.eventType);
    params.set(QStringLiteral("SC_LABELCOLOR"), record.labelColor);
    params.set(QStringLiteral("SC_EVENTSTATE"), record.state);
    params.set(QStringLiteral("SC_PATIENTEVENT"), record.patientEvent ? 1 : 0);
    params.set(QStringLiteral("SC_TYPE"), nullable(record.type));
    params.set(QStringLiteral("SC_PARENTID"), nullable(record.parentId));
    params.set(QStringLiteral("SC_RECURRENCEINDEX"), nullable(record.recurrenceIndex));
    params.set(QStringLiteral("SC_RECURRENCEINFO"), text(record.recurrenceInfo));
    // Always written as NULL; SaveEventDraft refills it through SC_REFRESH_EVENT_SUMMARY before
    // committing.
    params.set(QStringLiteral("SC_RESOURCESNAMES"), QVariant());
    return params;
}

std::int32_t newEventId(TQXFBConnect& connection, TFBTransaction& transaction) {
    const SqlResult result = run(connection, transaction, NewEventIdSql);
    return intOr(result.FieldByName(QStringLiteral("NEW_ID")), 0);
}

// Returns the appointment's id. An appointment another workstation deleted meanwhile
// is not written again under its old id.
std::int32_t writeEventRow(TQXFBConnect& connection, TFBTransaction& transaction,
                           const EventRecord& record) {
    // An id of 0 marks a new appointment, which takes its id from the generator within the same
    // transaction.
    if (record.eventId == 0) {
        const std::int32_t eventId = newEventId(connection, transaction);
        run(connection, transaction, InsertEventSql, eventParams(record, eventId));
        return eventId;
    }
    const SqlResult updated =
        run(connection, transaction, UpdateEventSql, eventParams(record, record.eventId));
    // No row updated means the appointment is gone. Throwing rolls back the whole save, including
    // the booking turn.
    if (updated.RowsAffected() == 0) {
        throw EventGoneError(record.eventId);
    }
    return record.eventId;
}

void writePatientLink(TQXFBConnect& connection, TFBTransaction& transaction, std::int32_t eventId,
                      const EventRecord& record) {
    // An internal appointment keeps no patient link, so any link left from an earlier patient
    // version is deleted.
    if (!record.patientEvent) {
        run(connection, transaction, DeletePatientLinkSql,
            oneParam(QStringLiteral("PH_EVENTID"), eventId));
        return;
    }
    SqlParams params;
    params.set(QStringLiteral("PH_EVENTID"), eventId);
    // A patient or treatment id of 0 is stored as NULL.
    params.set(QStringLiteral("PH_PATIENTID"), idOrNull(record.patientId));
    params.set(QStringLiteral("PH_TREATMENTID"), idOrNull(record.treatmentId));
    run(connection, transaction, WritePatientLinkSql, params);
}

// A row not stored yet goes in without an id: the database gives it one.
void writeRow(TQXFBConnect& connection, TFBTransaction& transaction, std::int32_t eventId,
              const EventRow& row, const StoredTimes& times) {
    SqlParams params;
    // A linkId of 0 binds NULL, so MATCHING finds no row and the statement inserts.
    params.set(QStringLiteral("LINKED_TO_RESOURCE_ID"), idOrNull(row.linkId));
    params.set(QStringLiteral("LT_EVENTID"), eventId);
    params.set(QStringLiteral("LT_RESOURCEID"), row.resourceId);
    params.set(QStringLiteral("BEGINN"), timestamp(times.begin));
    params.set(QStringLiteral("ENDE"), timestamp(times.end));
    run(connection, transaction, WriteRowSql, params);
}

void deleteRow(TQXFBConnect& connection, TFBTransaction& transaction, std::int32_t linkId) {
    run(connection, transaction, DeleteRowSql,
        oneParam(QStringLiteral("LINKED_TO_RESOURCE_ID"), linkId));
}

// ---------------------------------------------------------------- taking turns

// The one row every save locks until its commit. Without waiting, a save that meets
// another's lock tries again shortly: saves hold it for milliseconds.
const QString BookingTurnSql =
    QStringLiteral("update CHANGE_MARKER set CLEARED_UP_TO = CLEARED_UP_TO where ID = 1");
// 200 attempts with 25 ms between them allow 199 pauses, about five seconds of waiting plus the
// attempts themselves, before a lock conflict reaches the caller.
constexpr int BookingTurnAttempts = 200;
constexpr auto BookingTurnPause = std::chrono::milliseconds(25);

void takeBookingTurn(TQXFBConnect& connection, TFBTransaction& transaction) {
    for (int attempt = 1;; ++attempt) {
        try {
            // The update changes nothing but locks the marker row until commit or rollback, so
            // saves from every workstation pass this point one at a time.
            run(connection, transaction, BookingTurnSql, {});
            return;
        } catch (const data::DbError& error) {
            // Any error other than a lock conflict, or the conflict on the last attempt,
            // propagates at once.
            if (!error.isLockConflict() || attempt == BookingTurnAttempts) {
                throw;
            }
        }
        std::this_thread::sleep_for(BookingTurnPause);
    }
}

const QString SelectRowVersionsSql =
    QStringLiteral("select LINKED_TO_RESOURCE_ID, CHANGE_NO from LINKED_TO_RESOURCE "
                   "where LT_EVENTID = :EVENTID order by LINKED_TO_RESOURCE_ID");

const QString EventExistsSql =
    QStringLiteral("select SC_EVENTID from SCHEDULEREVENT where SC_EVENTID = :EVENTID");

void refuseWhenOvertaken(TQXFBConnect& connection, TFBTransaction& transaction,
                         const EventDraft& draft, std::int32_t eventId) {
    // Read in id order so the list can be compared pair by pair with LoadedRowVersions; the vector
    // comparison also fails on a row added or removed elsewhere.
    SqlResult result = run(connection, transaction, SelectRowVersionsSql,
                           oneParam(QStringLiteral("EVENTID"), eventId));
    std::vector<EventDraft::RowVersion> stored;
    for (; !result.Eof(); result.Next()) {
        stored.push_back({intOr(result.FieldByName(QStringLiteral("LINKED_TO_RESOURCE_ID")), 0),
                          result.FieldByName(QStringLiteral("CHANGE_NO")).toLongLong()});
    }
    if (stored == draft.LoadedRowVersions()) {
        return;
    }
    // Differing versions mean either the appointment was deleted or it was changed; this lookup
    // tells the two apart. Example: loaded {(5,12),(7,3)} against stored {(5,12),(7,4)} with the
    // appointment present gives EventChangedError; no rows and no appointment give EventGoneError.
    const SqlResult event =
        run(connection, transaction, EventExistsSql, oneParam(QStringLiteral("EVENTID"), eventId));
    if (event.Eof()) {
        throw EventGoneError(eventId);
    }
    throw EventChangedError(eventId);
}

void recheckBooking(const BookingRecheck& recheck) {
    // catchUp, when set, runs before check, so check sees whatever catchUp brought in.
    if (recheck.catchUp) {
        recheck.catchUp();
    }
    std::vector<RowConflict> found = recheck.check ? recheck.check() : std::vector<RowConflict>{};
    // all_of over an empty list is true, so finding no conflicts passes. Otherwise each conflict
    // must equal an accepted one: with A accepted and A and B found, the save throws with both.
    const bool accepted = std::all_of(found.begin(), found.end(), [&](const RowConflict& c) {
        return std::find(recheck.accepted.begin(), recheck.accepted.end(), c) !=
               recheck.accepted.end();
    });
    if (!accepted) {
        throw BookedMeanwhileError(std::move(found));
    }
}

} // namespace

std::optional<EventDraft> LoadStoredEvent(TQXFBConnect& connection, std::int32_t eventId) {
    const SqlResult event = run(connection, connection.Read_Transaction, SelectEventSql,
                                oneParam(QStringLiteral("EVENTID"), eventId));
    // Returns std::nullopt when the appointment does not exist; its rows are read with a second
    // statement.
    if (event.Eof()) {
        return std::nullopt;
    }
    return EventDraft::Stored(eventRecordOf(event), readRows(connection, eventId));
}

std::optional<TreatmentInfo> LoadTreatment(TQXFBConnect& connection, std::int32_t treatmentId) {
    const SqlResult treatment = run(connection, connection.Read_Transaction, SelectTreatmentSql,
                                    oneParam(QStringLiteral("TR_TREATMENTID"), treatmentId));
    if (treatment.Eof()) {
        return std::nullopt;
    }
    TreatmentInfo info = treatmentOf(treatment);
    // A treatment without calendar links gets an empty list, which ApplyTreatment handles as
    // "without calendars".
    info.calendars = readTreatmentCalendars(connection, treatmentId);
    return info;
}

EventRecord RecordToWrite(const EventRecord& record, const SaveOptions& options) {
    EventRecord written = record;
    // Only an internal appointment can be all-day: a patient appointment is written with
    // PlainEventOptions even if the draft says all-day.
    const bool allDay = !options.patientEvent && record.allDay;
    written.options = allDay ? AllDayEventOptions : PlainEventOptions;
    written.allDay = allDay;
    written.patientEvent = options.patientEvent;
    if (options.patientEvent) {
        // A patient appointment's title is replaced by the composed one, while the subject stays
        // as the user entered it.
        written.title = options.composedTitle;
        written.labelColor = options.treatmentColor.value_or(WhiteLabel);
        written.state = PatientEventState;
    } else {
        // For an internal appointment, the title is copied into the subject, which is why
        // EventSubjectLength bounds the title.
        written.subject = record.title;
        // Example: state 2 gives LockedLabel; any other state gives WhiteLabel.
        written.labelColor = record.state == LockingEventState ? LockedLabel : WhiteLabel;
    }
    return written;
}

std::int32_t SaveEventDraft(TQXFBConnect& connection, const EventDraft& draft,
                            const SaveOptions& options, const BookingRecheck* recheck) {
    // Derived once before the transaction, so every row's stored times and all written columns use
    // the same values.
    const EventRecord record = RecordToWrite(draft.record, options);
    return inWriteTransaction(connection, [&](TFBTransaction& transaction) {
        // The lock is taken first, so the recheck, the overtaken check and every write happen
        // while no other save can book.
        takeBookingTurn(connection, transaction);
        if (recheck) {
            recheckBooking(*recheck);
        }
        // Before the appointment row is written: writing it renumbers its calendar rows.
        if (record.eventId != 0) {
            refuseWhenOvertaken(connection, transaction, draft, record.eventId);
        }
        const std::int32_t eventId = writeEventRow(connection, transaction, record);
        writePatientLink(connection, transaction, eventId, record);
        for (const std::int32_t linkId : draft.RemovedLinkIds()) {
            // Only positive ids are deleted.
            if (linkId > 0) {
                deleteRow(connection, transaction, linkId);
            }
        }
        for (const EventRow& row : draft.rows) {
            // After RecordToWrite, record.allDay is true only for internal appointments, which is
            // exactly what StoredTimesOf's allDayInternal expects.
            writeRow(connection, transaction, eventId, row, StoredTimesOf(row, record.allDay));
        }
        // The appointment row went in without calendar names; the database derives them,
        // with start and finish, from the calendar rows, but only when one of those
        // changed, so a save that changes the appointment alone would leave them empty.
        run(connection, transaction, RefreshSummarySql, oneParam(QStringLiteral("EID"), eventId));
        // For a new appointment this is the id just taken from the generator.
        return eventId;
    });
}

std::vector<FreedTime> DeleteStoredEvent(TQXFBConnect& connection, std::int32_t eventId) {
    return inWriteTransaction(connection, [&](TFBTransaction& transaction) {
        // The freed times are read in the same transaction as the delete, before the cascade
        // removes the rows.
        SqlResult rows = run(connection, transaction, SelectDeletedRowsSql,
                             oneParam(QStringLiteral("event_ID"), eventId));
        std::vector<FreedTime> freed;
        for (; !rows.Eof(); rows.Next()) {
            freed.push_back({intOr(rows.FieldByName(QStringLiteral("LT_RESOURCEID")), 0),
                             optionalTime(rows.FieldByName(QStringLiteral("BEGINN"))).value_or(0)});
        }
        // The calendar rows and the patient link go with the appointment (cascading keys).
        run(connection, transaction, DeleteEventSql, oneParam(QStringLiteral("EventID"), eventId));
        return freed;
    });
}

} // namespace kestova::scheduling
