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

// The calendars just read, in the order and with the visibility the shown ones have:
// calendars still there keep their place and visibility and take the new caption,
// colour and group; new calendars follow, visible, in the order they were read; those
// gone are dropped.
std::vector<data::StoreCalendar> MergeCalendars(const std::vector<data::StoreCalendar>& shown,
                                                const std::vector<data::StoreCalendar>& read);

} // namespace kestova::scheduling
