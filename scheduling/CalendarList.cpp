#include "scheduling/CalendarList.h"

#include "data/QX_FBQuery.h"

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

} // namespace kestova::scheduling
