#pragma once
// Where the entries of one day column (day view) or one calendar row (time grid) are
// drawn. Painting, hit testing and printing all place entries here, so what is drawn is
// what a click finds. It asks the store's index for the shown time only.

#include "agenda/DayViewGeometry.h"
#include "agenda/TimeGridGeometry.h"
#include "data/SchedulerStore.h"

#include <QRect>
#include <vector>

namespace kestova::agenda {

// Entries of this calendar id are shown in every calendar.
constexpr std::int32_t NoCalendarId = 0;

struct PlacedEntry {
    const data::StoreEntry* entry = nullptr;
    QRect rect;
};

class EntryPlacer {
public:
    explicit EntryPlacer(const data::TSchedulerStore& store) : store_(store) {}

    // The entries of the calendar on the day, in the shown hours, in drawing order.
    const std::vector<PlacedEntry>& PlaceDayColumn(const DayViewGeometry& geometry,
                                                   DayColumn column, std::int32_t calendarId,
                                                   std::int32_t day);
    // The entries of the calendar over the shown days and hours, in drawing order.
    const std::vector<PlacedEntry>& PlaceTimeGridRow(const TimeGridGeometry& geometry, int row,
                                                     std::int32_t calendarId);

private:
    struct Candidate {
        const data::StoreEntry* entry;
        std::int64_t from, to; // what is drawn: clipped to the shown time, never too short
    };
    void collect(std::int32_t calendarId, data::NaiveMs from, data::NaiveMs to);
    void sortAndLayOut();

    const data::TSchedulerStore& store_;
    std::vector<Candidate> candidates_;
    std::vector<OverlapInterval> intervals_;
    std::vector<OverlapSlot> slots_;
    std::vector<PlacedEntry> placed_;
};

} // namespace kestova::agenda
