#include "scheduling/UserCalendars.h"

#include "data/QX_FBQuery.h"
#include "data/SqlParameters.h"
#include "data/TextCodec.h"

#include <algorithm>
#include <unordered_map>

namespace kestova::scheduling {

using data::DbValue;

namespace {

// The user's calendars in order; calendars without a row of the user come last. The
// position is read too, to tell those apart.
const QString UserOrderSql = QStringLiteral(
    "select scheduler_resources_view.sr_resourceid, coalesce(resource_user.sichtbar,1) as "
    "sichtbar, resource_user.pos from scheduler_resources_view left join resource_user on "
    "scheduler_resources_view.sr_resourceid=resource_user.resource_id and "
    "resource_user.username=:username order by case when resource_user.pos is null then "
    "999+scheduler_resources_view.sr_resourceid else resource_user.pos end");

const char* const SaveRowSql =
    "UPDATE OR INSERT INTO resource_user( USERNAME, RESOURCE_ID, POS, SICHTBAR ) VALUES( "
    ":USERNAME, :RESOURCE_ID, :POS, :SICHTBAR ) MATCHING ( USERNAME, RESOURCE_ID )";

struct UserOrderRow {
    UserCalendarEntry entry;
    bool positioned = false; // the user has a row for the calendar
};

std::vector<UserOrderRow> readUserOrder(data::TQXFBConnect& connection, const QString& userName) {
    data::TQXFBQuery query(connection);
    query.SQL = UserOrderSql;
    query.setParam(QStringLiteral("username"), userName);
    query.ExecQuery();
    std::vector<UserOrderRow> rows;
    for (; !query.Eof(); query.Next()) {
        rows.push_back({{query.FieldByName(QStringLiteral("SR_RESOURCEID")).toInt(),
                         query.FieldByName(QStringLiteral("SICHTBAR")).toInt() == 1},
                        !query.FieldByName(QStringLiteral("POS")).isNull()});
    }
    return rows;
}

// Calendars the user never placed keep the store's order (staff groups first, as the
// calendar list is read) rather than the order of their ids, which mixes staff and
// rooms as they were created. Calendars the store lacks go to the very end.
std::vector<UserCalendarEntry> userOrder(std::vector<UserOrderRow> rows,
                                         const data::TSchedulerStore& store) {
    std::unordered_map<std::int32_t, std::size_t> storeIndex;
    for (const data::StoreCalendar& calendar : store.Calendars()) {
        storeIndex.emplace(calendar.id, storeIndex.size());
    }
    const auto indexOf = [&](const UserOrderRow& row) {
        const auto found = storeIndex.find(row.entry.resourceId);
        return found == storeIndex.end() ? storeIndex.size() : found->second;
    };
    const auto unplaced = std::stable_partition(
        rows.begin(), rows.end(), [](const UserOrderRow& row) { return row.positioned; });
    std::stable_sort(unplaced, rows.end(), [&](const UserOrderRow& a, const UserOrderRow& b) {
        return indexOf(a) < indexOf(b);
    });
    std::vector<UserCalendarEntry> entries;
    for (const UserOrderRow& row : rows) {
        entries.push_back(row.entry);
    }
    return entries;
}

// Position k goes to the k-th entry of the list, whether the store holds its calendar
// or not.
void applyToStore(data::TSchedulerStore& store, const std::vector<UserCalendarEntry>& entries) {
    data::TStoreUpdate update(store);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const UserCalendarEntry& entry = entries[k];
        if (store.FindCalendar(entry.resourceId)) {
            store.MoveCalendar(entry.resourceId, static_cast<int>(k));
            store.SetCalendarVisible(entry.resourceId, entry.visible);
        }
    }
}

// The values of one row, in the order the statement names its parameters.
std::vector<DbValue> rowValues(const std::vector<std::string>& names, const std::string& user,
                               const UserCalendarEntry& entry, std::size_t position) {
    std::vector<DbValue> values;
    for (const std::string& name : names) {
        if (name == "USERNAME") {
            values.emplace_back(user);
        } else if (name == "RESOURCE_ID") {
            values.emplace_back(std::int64_t{entry.resourceId});
        } else if (name == "POS") {
            values.emplace_back(static_cast<std::int64_t>(position));
        } else {
            values.emplace_back(std::int64_t{entry.visible ? 1 : 0});
        }
    }
    return values;
}

// Every row in one transaction of its own: either all of them are stored or, when one
// fails, none (the transaction rolls back as it goes out of scope).
void storeRows(data::TQXFBConnect& connection, const QString& userName,
               const std::vector<UserCalendarEntry>& entries) {
    const std::string user =
        data::TextCodec(connection.CharSet()).encode(userName, QStringLiteral("USERNAME"));
    const data::ParsedSql parsed = data::parseNamedParameters(SaveRowSql);
    data::FbAttachment& attachment = connection.attachment();
    connection.guard([&] {
        data::FbTransaction transaction = attachment.startTransaction();
        data::FbStatement statement(transaction, parsed.sql);
        for (std::size_t position = 0; position < entries.size(); ++position) {
            statement.execute(rowValues(parsed.names, user, entries[position], position));
        }
        transaction.commit();
    });
}

} // namespace

void ApplyUserCalendarOrder(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                            const QString& userName) {
    applyToStore(store, userOrder(readUserOrder(connection, userName), store));
}

void ShowAllCalendars(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                      const QString& userName) {
    std::vector<UserCalendarEntry> entries = CurrentCalendarList(store);
    for (UserCalendarEntry& entry : entries) {
        entry.visible = true;
    }
    SaveUserCalendars(connection, store, userName, entries);
}

void SaveUserCalendars(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                       const QString& userName, const std::vector<UserCalendarEntry>& entries) {
    // The update spans the writing too, so views hold still until the new order is in.
    data::TStoreUpdate update(store);
    storeRows(connection, userName, entries);
    applyToStore(store, entries);
}

std::vector<UserCalendarEntry> CurrentCalendarList(const data::TSchedulerStore& store) {
    std::vector<UserCalendarEntry> entries;
    for (const data::StoreCalendar& calendar : store.Calendars()) {
        entries.push_back({calendar.id, calendar.visible});
    }
    return entries;
}

} // namespace kestova::scheduling
