/*
 * Finds the stored bookings of a period that the working-time check rejects, and reads the report
 * rows for them. BookingsToCheck collects the bookings from the store, each with its treatment's
 * type. TConflictCheck then runs them through TVELArbeitszeit::CheckAppointment in steps and keeps
 * the objections. ReadConflictRows fetches those bookings' rows in bounded id lists and sorts them
 * back into the statement's order. Only ReadTreatmentTypes and ReadConflictRows touch the
 * database.
 */
#include "scheduling/ConflictCheck.h"

#include "data/QX_FBQuery.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <tuple>

namespace kestova::scheduling {

const char* const TreatmentTypesSql = "SELECT TR_TREATMENTID, TERMINGRUPPE_ID FROM SC_TREATMENTS";

const char* const ConflictRowsSql =
    "SELECT SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTSUBJECT, SC_EVENTNOTE, "
    "SC_EVENTTITLE, SCHEDULER_RESOURCES_VIEW.sr_resourcename, SCHEDULER_RESOURCES_VIEW.sr_group, "
    "LINKED_TO_RESOURCE_ID FROM EVENT_VIEW left join SCHEDULER_RESOURCES_VIEW on "
    "EVENT_VIEW.lt_resourceid=SCHEDULER_RESOURCES_VIEW.sr_resourceid where "
    "LINKED_TO_RESOURCE_ID in (:LINKED_TO_RESOURCE_ID) order by SR_GROUP, SR_RESOURCENAME, "
    "SC_EVENTSTART, SC_EVENTID";

TreatmentTypes ReadTreatmentTypes(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(TreatmentTypesSql);
    query.ExecQuery();
    TreatmentTypes types;
    for (; !query.Eof(); query.Next()) {
        types.emplace(query.FieldByName(QStringLiteral("TR_TREATMENTID")).toInt(),
                      query.FieldByName(QStringLiteral("TERMINGRUPPE_ID")).toInt());
    }
    return types;
}

namespace {

int typeOf(const TreatmentTypes& types, std::int32_t treatmentId) {
    const auto found = types.find(treatmentId);
    // A booking with no treatment, or with one missing from the table, gets type 0.
    return found == types.end() ? 0 : found->second;
}

} // namespace

std::vector<ConflictBooking> BookingsToCheck(const data::TSchedulerStore& store,
                                             const std::vector<std::int32_t>& calendarIds,
                                             const QDate& firstDay, const QDate& lastDay,
                                             const TreatmentTypes& types) {
    std::vector<ConflictBooking> bookings;
    const NaiveMs from = data::toNaiveMs(firstDay);
    // The end is exclusive: it is midnight after lastDay.
    const NaiveMs to = data::toNaiveMs(lastDay.addDays(1));
    for (const std::int32_t calendarId : calendarIds) {
        store.ForEachEntry(calendarId, from, to, [&](const data::StoreEntry& e) {
            // Example with firstDay = lastDay = 5 March: a booking ending at 23:59 on 5 March is
            // kept, but one ending at 00:00 on 6 March is not, and neither is one starting on 4
            // March.
            if (e.start >= from && e.finish < to) {
                bookings.push_back(
                    {e.entryId, e.calendarId, typeOf(types, e.treatmentId), e.start, e.finish});
            }
            return true;
        });
    }
    return bookings;
}

TConflictCheck::TConflictCheck(const TVELArbeitszeit& workingTimes,
                               std::vector<ConflictBooking> bookings)
    : workingTimes_(workingTimes), bookings_(std::move(bookings)) {}

bool TConflictCheck::Step(std::size_t count) {
    // The end is clamped to the bookings left, so a count larger than what remains is fine. With
    // 250 bookings, three calls of Step(100) check 100, 100 and 50, and the third call returns
    // true.
    const std::size_t end = std::min(bookings_.size(), next_ + count);
    for (; next_ < end; ++next_) {
        const ConflictBooking& b = bookings_[next_];
        const int result =
            workingTimes_.CheckAppointment(b.resourceId, b.typeId, b.start, b.finish, b.entryId);
        // Every result other than NoConflict is kept with its code, which the report later turns
        // into text.
        if (result != TVELArbeitszeit::NoConflict) {
            findings_.push_back({b.entryId, result});
        }
    }
    return Done();
}

std::vector<QString> IdLists(const std::vector<std::int32_t>& ids, std::size_t perList) {
    std::vector<QString> lists;
    // Example with perList 1000: 2500 ids give lists of 1000, 1000 and 500, and no ids give no
    // lists.
    for (std::size_t first = 0; first < ids.size(); first += perList) {
        QStringList numbers;
        const std::size_t end = std::min(ids.size(), first + perList);
        for (std::size_t i = first; i < end; ++i) {
            numbers << QString::number(ids[i]);
        }
        lists.push_back(numbers.join(','));
    }
    return lists;
}

QString ConflictRowsSqlFor(const QString& idList) {
    // The \b keeps a longer parameter name that begins with this one from being replaced; every
    // occurrence that matches is replaced.
    static const QRegularExpression placeholder(QStringLiteral(":LINKED_TO_RESOURCE_ID\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    return QString::fromLatin1(ConflictRowsSql).replace(placeholder, idList);
}

namespace {

QString text(const data::TQXFBQuery& query, const char* column) {
    return query.FieldByName(QString::fromLatin1(column)).toString();
}

NaiveMs time(const data::TQXFBQuery& query, const char* column) {
    return data::toNaiveMs(query.FieldByName(QString::fromLatin1(column)).toDateTime());
}

ConflictRow rowOf(const data::TQXFBQuery& query) {
    ConflictRow row;
    row.eventId = query.FieldByName(QStringLiteral("SC_EVENTID")).toInt();
    row.entryId = query.FieldByName(QStringLiteral("LINKED_TO_RESOURCE_ID")).toInt();
    row.start = time(query, "SC_EVENTSTART");
    row.finish = time(query, "SC_EVENTFINISH");
    row.subject = text(query, "SC_EVENTSUBJECT");
    row.note = text(query, "SC_EVENTNOTE");
    row.title = text(query, "SC_EVENTTITLE");
    row.resourceName = text(query, "SR_RESOURCENAME");
    row.group = text(query, "SR_GROUP");
    return row;
}

// The order of the statement, kept across the id lists read one after the other.
bool reportOrder(const ConflictRow& a, const ConflictRow& b) {
    // Compares the keys in the sequence of the statement's ORDER BY: SR_GROUP, SR_RESOURCENAME,
    // SC_EVENTSTART, SC_EVENTID.
    return std::forward_as_tuple(a.group, a.resourceName, a.start, a.eventId) <
           std::forward_as_tuple(b.group, b.resourceName, b.start, b.eventId);
}

} // namespace

std::vector<ConflictRow> ReadConflictRows(data::TQXFBConnect& connection,
                                          const std::vector<ConflictFinding>& findings) {
    std::vector<std::int32_t> ids;
    // Maps each entry id to its check result; a repeated entry id keeps its first result.
    std::unordered_map<std::int32_t, int> resultOf;
    for (const ConflictFinding& f : findings) {
        ids.push_back(f.entryId);
        resultOf.emplace(f.entryId, f.result);
    }
    std::vector<ConflictRow> rows;
    // Each list runs as its own statement, with the ids written into its text rather than bound.
    for (const QString& list : IdLists(ids)) {
        data::TQXFBQuery query(connection);
        query.SQL = ConflictRowsSqlFor(list);
        query.ExecQuery();
        for (; !query.Eof(); query.Next()) {
            ConflictRow row = rowOf(query);
            // Every row's entry id was in the list sent, so the map holds a result for it.
            row.result = resultOf[row.entryId];
            rows.push_back(std::move(row));
        }
    }
    // Each id list comes back sorted only within itself, so rows of a later list would otherwise
    // follow all rows of the earlier one. The sort is stable, so rows equal in all four keys keep
    // their read order.
    std::stable_sort(rows.begin(), rows.end(), reportOrder);
    return rows;
}

} // namespace kestova::scheduling
