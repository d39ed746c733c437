#pragma once
// Paints the day view from its geometry: cells, time selection, entries, headers, the
// time ruler. Only what meets the clip rectangle is drawn and only those entries' texts
// are read from the store, so a paint costs what is visible. Screen and print share it.

#include "agenda/DayViewGeometry.h"
#include "agenda/SchedulerTypes.h"
#include "data/SchedulerStore.h"

#include <QRect>
#include <optional>
#include <vector>

class QPainter;

namespace kestova::agenda {

struct DayViewScene {
    const data::TSchedulerStore& store;
    const DayViewGeometry& geometry;
    const SchedulerHooks& hooks;
    std::vector<std::int32_t> days;                    // one per day of the geometry
    std::vector<const data::StoreCalendar*> calendars; // one per calendar of the geometry
    std::vector<int> calendarPositions;                // their positions among shown calendars
    TimeSelection selection;
    std::vector<std::int32_t> selectedEntries; // sorted
    std::int32_t today = 0;
    std::optional<data::NaiveMs> now;        // the current-time mark; none on paper
    std::optional<TimeSelection> dropTarget; // where a dragged entry would land
};

class DayViewPainter {
public:
    static void Paint(QPainter& painter, const DayViewScene& scene, const QRect& clip);
};

} // namespace kestova::agenda
