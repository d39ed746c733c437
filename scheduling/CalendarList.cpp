/*
 * Reads the calendar list with one statement and lays the user's order and visibility over it.
 * ReadCalendars turns each row into a StoreCalendar, and MergeCalendars takes its order from the
 * shown list and its content from the fresh one.
 */
#include "scheduling/CalendarList.h"

#include "data/QX_FBQuery.h"

#include <unordered_map>
#include <unordered_set>

namespace kestova::scheduling {

const char* const CalendarListSql =
    "SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP, color, GR_TYPE FROM "
    "SCHEDULER_RESOURCES_VIEW Left Join ZO$SC_GROUP on GR_GROUPID = SR_GROUPID ORDER BY "
    "GR_TYPE DESC, SR_GROUPID, SR_RESOURCEID";

std::vector<data::StoreCalendar> ReadCalendars(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(CalendarListSql);
    query.ExecQuery();
    std::vector<data::StoreCalendar> calendars;
    for (; !query.Eof(); query.Next()) {
        data::StoreCalendar calendar;
        calendar.id = query.FieldByName(QStringLiteral("SR_RESOURCEID")).toInt();
        calendar.caption = query.FieldByName(QStringLiteral("SR_RESOURCENAME")).toString();
        calendar.color = query.FieldByName(QStringLiteral("COLOR")).toInt();
        calendar.groupType = query.FieldByName(QStringLiteral("GR_TYPE")).toInt();
        calendars.push_back(calendar);
    }
    return calendars;
}

std::vector<data::StoreCalendar> MergeCalendars(const std::vector<data::StoreCalendar>& shown,
                                                const std::vector<data::StoreCalendar>& read) {
    // Pointers into `read`, which lives through the whole merge; a duplicated id keeps its first
    // row.
    std::unordered_map<std::int32_t, const data::StoreCalendar*> readById;
    for (const data::StoreCalendar& calendar : read) {
        readById.emplace(calendar.id, &calendar);
    }
    std::vector<data::StoreCalendar> merged;
    merged.reserve(read.size());
    std::unordered_set<std::int32_t> placed;
    for (const data::StoreCalendar& old : shown) {
        if (const auto found = readById.find(old.id); found != readById.end()) {
            // The fresh row supplies caption, colour and group, and only visibility comes from the
            // shown one.
            data::StoreCalendar calendar = *found->second;
            calendar.visible = old.visible;
            merged.push_back(calendar);
            placed.insert(old.id);
        }
    }
    // The second pass adds the calendars not in the shown list, in read order. For example, shown
    // 3, 1 and read 1, 2, 3 give 3, 1, 2.
    for (const data::StoreCalendar& calendar : read) {
        if (!placed.contains(calendar.id)) {
            merged.push_back(calendar);
        }
    }
    return merged;
}

} // namespace kestova::scheduling
