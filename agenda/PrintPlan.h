#pragma once
// Which days and calendars go on which printed page, without painting: the calendars
// split into pages as on screen, the work week of a day, the weekly style's one or two
// pages, and the days of a timeline page.

#include "agenda/PrintSettings.h"

#include <QDate>
#include <cstdint>
#include <vector>

namespace kestova::agenda {

// One page of a day-view or timeline style.
struct PrintPage {
    std::vector<std::int32_t> days;        // days from 1970-01-01, ascending
    std::vector<std::int32_t> calendarIds; // side by side (day view) or as rows (timeline)
    std::vector<int> calendarPositions;    // their positions among the shown calendars
    friend bool operator==(const PrintPage&, const PrintPage&) = default;
};

struct CalendarPage {
    std::vector<std::int32_t> ids;
    std::vector<int> positions;
};

// The shown calendars, `perPage` at a time; one empty page when there are none, so a
// print-out still shows its days.
std::vector<CalendarPage> SplitCalendars(const std::vector<std::int32_t>& shownIds, int perPage);

// The days of the week that holds `day`, from `firstDayOfWeek` on; Saturday and Sunday
// only with `weekends`.
std::vector<std::int32_t> WeekDays(std::int32_t day, Qt::DayOfWeek firstDayOfWeek, bool weekends);

// The days of each page of the weekly style: all together, or the first half (rounded
// up) and the rest.
std::vector<std::vector<std::int32_t>> SplitWeek(const std::vector<std::int32_t>& days,
                                                 WeeklyLayout layout);

// Consecutive groups of at most `perGroup` days.
std::vector<std::vector<std::int32_t>> ChunkDays(const std::vector<std::int32_t>& days,
                                                 int perGroup);

// Every combination, day groups outside and calendar pages inside.
std::vector<PrintPage> CombinePages(const std::vector<std::vector<std::int32_t>>& dayGroups,
                                    const std::vector<CalendarPage>& calendarPages);

} // namespace kestova::agenda
