#pragma once
// The clinic's calendars as the scheduler lists them: staff groups first, then by group
// and calendar id. The user's own order and visibility are applied on top of it.

#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"

#include <vector>

namespace kestova::scheduling {

extern const char* const CalendarListSql;

// Every calendar, visible, in the list's order.
std::vector<data::StoreCalendar> ReadCalendars(data::TQXFBConnect& connection);

} // namespace kestova::scheduling
