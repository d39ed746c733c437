#pragma once
// Paints the time-grid view from its geometry: calendar rows, quarter-hour cells, the
// day and time headers, and the entries with their times, captions and messages. Only
// what meets the clip rectangle is drawn.

#include "agenda/SchedulerTypes.h"
#include "agenda/TimeGridGeometry.h"
#include "data/SchedulerStore.h"

#include <QRect>
#include <optional>
#include <vector>

class QPainter;

namespace kestova::agenda {

struct TimeGridScene {
    const data::TSchedulerStore& store;
    const TimeGridGeometry& geometry;
    const SchedulerHooks& hooks;
    std::vector<const data::StoreCalendar*> calendars; // one per row of the geometry
    std::vector<int> calendarPositions;
    TimeSelection selection;
    std::vector<std::int32_t> selectedEntries; // sorted
    std::int32_t today = 0;
    std::optional<data::NaiveMs> now;
    std::optional<TimeSelection> dropTarget;
};

class TimeGridPainter {
public:
    static void Paint(QPainter& painter, const TimeGridScene& scene, const QRect& clip);
};

} // namespace kestova::agenda
