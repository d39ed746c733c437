#pragma once
// What the scheduler control and its window say to each other: what lies under a point,
// the time selection, and the hooks through which the window decides how cells look and
// whether an entry may be moved.

#include "data/NaiveTime.h"
#include "data/SchedulerStore.h"

#include <QColor>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace kestova::agenda {

enum class ViewKind { Day, TimeGrid };

// The buttons of the calendar navigator.
enum class NavigatorAction { First, PreviousPage, NextPage, Last, Fewer, More };

enum class HitArea { None, Entry, Cell, CalendarHeader, DayHeader, TimeRuler, Navigator };

struct HitInfo {
    HitArea area = HitArea::None;
    std::int32_t calendarId = 0; // 0: no calendar there
    int calendarPosition = -1;   // among the shown calendars, -1 for none
    // The time under the point, snapped to the start of its row or step; a header gives
    // the start of its day.
    std::optional<data::NaiveMs> time;
    std::int32_t entryId = 0; // 0: no entry there

    // Over a calendar's time cells (an empty cell or an entry), not a header.
    bool IsOverCalendarTime() const {
        return calendarId != 0 && (area == HitArea::Cell || area == HitArea::Entry);
    }
};

// A range of time on one calendar, start before finish.
struct TimeSelection {
    std::int32_t calendarId = 0;
    data::NaiveMs start = 0;
    data::NaiveMs finish = 0;

    bool IsEmpty() const { return finish <= start; }
    bool Meets(std::int32_t calendar, data::NaiveMs from, data::NaiveMs to) const {
        return calendar == calendarId && from < finish && to > start;
    }
    friend bool operator==(const TimeSelection&, const TimeSelection&) = default;
};

struct SchedulerHooks {
    // Whether the calendar works at the time; asked per cell. Without it the store's work
    // days and hours decide.
    std::function<bool(std::int32_t calendarId, data::NaiveMs time)> IsWorkTime;
    // The background of a content cell; nullopt leaves the control's own colour.
    std::function<std::optional<QColor>(std::int32_t calendarId, data::NaiveMs time,
                                        int calendarPosition)>
        ContentStyle;
    // Draws a calendar header of the day view; false leaves it to the control.
    std::function<bool(QPainter& painter, const QRect& rect, const data::StoreCalendar& calendar)>
        DrawResourceHeader;

    // Before an entry is dragged: false refuses the drag.
    std::function<bool(const data::StoreEntry& entry, data::NaiveMs timeUnderPointer)> BeforeDrag;
    // While dragging over the control: false refuses a drop there.
    std::function<bool(const HitInfo& target)> DragOver;
    // The entry was dropped on the control; the control itself changes nothing.
    std::function<void(const data::StoreEntry& entry, const HitInfo& target)> AfterDrag;
};

} // namespace kestova::agenda
