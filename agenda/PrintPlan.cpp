/*
 * Plans the pages of a print-out as plain lists of day numbers and calendar ids. SplitCalendars
 * pages the shown calendars. WeekDays, SplitWeek and ChunkDays choose groups of days. CombinePages
 * crosses the day groups with the calendar pages to give one PrintPage per pair.
 */
#include "agenda/PrintPlan.h"

#include "data/NaiveTime.h"

#include <algorithm>

namespace kestova::agenda {

std::vector<CalendarPage> SplitCalendars(const std::vector<std::int32_t>& shownIds, int perPage) {
    // A count below 1 becomes 1, so the loop always advances.
    perPage = std::max(1, perPage);
    std::vector<CalendarPage> pages;
    for (std::size_t first = 0; first < shownIds.size();
         first += static_cast<std::size_t>(perPage)) {
        CalendarPage page;
        const std::size_t last =
            std::min(shownIds.size(), first + static_cast<std::size_t>(perPage));
        for (std::size_t i = first; i < last; ++i) {
            page.ids.push_back(shownIds[i]);
            // Positions are indices into `shownIds`: with 3 per page, the second page holds
            // positions 3, 4 and 5.
            page.positions.push_back(static_cast<int>(i));
        }
        pages.push_back(std::move(page));
    }
    if (pages.empty()) {
        pages.emplace_back();
    }
    return pages;
}

std::vector<std::int32_t> WeekDays(std::int32_t day, Qt::DayOfWeek firstDayOfWeek, bool weekends) {
    const int weekday = data::dateOfDay(day).dayOfWeek();
    // The number of days back to the first day of the week. Example with Qt's numbering (Monday 1,
    // Sunday 7): a Wednesday (3) with Monday first gives (3-1+7)%7 = 2; with Sunday first it gives
    // (3-7+7)%7 = 3.
    const int back = (weekday - static_cast<int>(firstDayOfWeek) + 7) % 7;
    std::vector<std::int32_t> days;
    for (std::int32_t d = day - back; d < day - back + 7; ++d) {
        const int dayOfWeek = data::dateOfDay(d).dayOfWeek();
        if (weekends || (dayOfWeek != Qt::Saturday && dayOfWeek != Qt::Sunday)) {
            days.push_back(d);
        }
    }
    return days;
}

std::vector<std::vector<std::int32_t>> SplitWeek(const std::vector<std::int32_t>& days,
                                                 WeeklyLayout layout) {
    // Fewer than two days, including none, give a single group holding them as they are.
    if (layout == WeeklyLayout::OnePage || days.size() < 2) {
        return {days};
    }
    // The first half takes the odd day: 5 days split as 3 and 2, and 7 as 4 and 3.
    const auto middle = days.begin() + static_cast<std::ptrdiff_t>((days.size() + 1) / 2);
    return {{days.begin(), middle}, {middle, days.end()}};
}

std::vector<std::vector<std::int32_t>> ChunkDays(const std::vector<std::int32_t>& days,
                                                 int perGroup) {
    perGroup = std::max(1, perGroup);
    std::vector<std::vector<std::int32_t>> groups;
    // Empty `days` give no groups at all, and CombinePages then gives no pages.
    for (std::size_t first = 0; first < days.size(); first += static_cast<std::size_t>(perGroup)) {
        const std::size_t last = std::min(days.size(), first + static_cast<std::size_t>(perGroup));
        groups.emplace_back(days.begin() + static_cast<std::ptrdiff_t>(first),
                            days.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return groups;
}

std::vector<PrintPage> CombinePages(const std::vector<std::vector<std::int32_t>>& dayGroups,
                                    const std::vector<CalendarPage>& calendarPages) {
    std::vector<PrintPage> pages;
    for (const std::vector<std::int32_t>& days : dayGroups) {
        for (const CalendarPage& calendars : calendarPages) {
            // Day groups vary slowest: 2 day groups and 3 calendar pages give 6 pages, the first
            // three all sharing the first day group.
            pages.push_back({days, calendars.ids, calendars.positions});
        }
    }
    return pages;
}

} // namespace kestova::agenda
