/*
 * Places the entries of one calendar for the day view or the time grid. collect fills candidates_
 * from the store for a span of time, and each Place method converts the candidates' spans into the
 * units that are drawn. sortAndLayOut orders the candidates and asks LayoutOverlaps for
 * side-by-side slots, and the results are written to placed_. Every buffer is a member reused
 * across calls, so a returned reference holds only until the next Place call.
 */
#include "agenda/EntryPlacer.h"

#include <algorithm>

namespace kestova::agenda {

using data::MsPerMinute;
using data::NaiveMs;
using data::StoreEntry;

void EntryPlacer::collect(std::int32_t calendarId, NaiveMs from, NaiveMs to) {
    candidates_.clear();
    const auto add = [&](const StoreEntry& entry) {
        // Pointers into the store; from and to start as the entry's own times.
        candidates_.push_back({&entry, entry.start, entry.finish});
        return true;
    };
    store_.ForEachEntry(calendarId, from, to, add);
    // Entries without a calendar join the column of every real calendar. When the id asked for is
    // NoCalendarId itself, a second query would add them twice.
    if (calendarId != NoCalendarId) {
        store_.ForEachEntry(NoCalendarId, from, to, add);
    }
}

// Earlier first; of two starting together the longer first, so it takes the left column.
void EntryPlacer::sortAndLayOut() {
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) {
                         // E.g. 9:00-9:30 and 9:00-10:00: the one ending at 10:00 sorts first.
                         // stable_sort keeps store order for equal spans.
                         return a.from != b.from ? a.from < b.from : a.to > b.to;
                     });
    intervals_.clear();
    for (const Candidate& candidate : candidates_) {
        intervals_.push_back({candidate.from, candidate.to});
    }
    // intervals_ is built in sorted order, so slots_[i] belongs to candidates_[i].
    slots_ = LayoutOverlaps(intervals_);
}

const std::vector<PlacedEntry>& EntryPlacer::PlaceDayColumn(const DayViewGeometry& geometry,
                                                            DayColumn column,
                                                            std::int32_t calendarId,
                                                            std::int32_t day) {
    const NaiveMs dayStart = data::startOfDay(day);
    const NaiveMs shownFrom = dayStart + geometry.Shown().first * MsPerMinute;
    const NaiveMs shownTo = dayStart + geometry.Shown().last * MsPerMinute;
    collect(calendarId, shownFrom, shownTo);
    for (Candidate& candidate : candidates_) {
        // Clipped to the shown hours and stretched to MinEntryMs before layout, so overlap is
        // judged on what is drawn: a 2-minute entry at 9:00 with a 6-minute minimum reserves
        // 9:00-9:06.
        candidate.from = std::max(candidate.from, shownFrom);
        candidate.to =
            std::min(std::max(candidate.to, candidate.from + geometry.MinEntryMs()), shownTo);
    }
    sortAndLayOut();
    placed_.clear();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        placed_.push_back(
            {c.entry, geometry.EntryRect(column, c.from - dayStart, c.to - dayStart, slots_[i])});
    }
    return placed_;
}

const std::vector<PlacedEntry>& EntryPlacer::PlaceTimeGridRow(const TimeGridGeometry& geometry,
                                                              int row, std::int32_t calendarId) {
    placed_.clear();
    const std::vector<std::int32_t>& days = geometry.Days();
    if (days.empty()) {
        return placed_;
    }
    const NaiveMs from = data::startOfDay(days.front()) + geometry.Shown().first * MsPerMinute;
    const NaiveMs to = data::startOfDay(days.back()) + geometry.Shown().last * MsPerMinute;
    collect(calendarId, from, to);
    // Laid out in pixels: hidden nights and days take no room, so what meets there touches.
    std::erase_if(candidates_, [&](Candidate& c) {
        // Here from and to hold x pixels, not times. A zero-length entry is given one millisecond
        // so it has a right edge, and every span is at least 3 px wide.
        const int left = geometry.XOfTime(c.entry->start);
        const int right = geometry.XOfTime(std::max(c.entry->finish, c.entry->start + 1));
        c.from = left;
        c.to = std::max(right, left + 3);
        // Entries that collapse to a single x at a time the grid does not show are dropped.
        return right == left && !geometry.ShowsTime(c.entry->start);
    });
    sortAndLayOut();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const StoreEntry& entry = *candidates_[i].entry;
        // The rect comes from the entry's real times; the pixel spans served only to choose slots.
        placed_.push_back({&entry, geometry.EntryRect(row, entry.start, entry.finish, slots_[i])});
    }
    return placed_;
}

} // namespace kestova::agenda
