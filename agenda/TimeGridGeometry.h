#pragma once
// Where everything of the time-grid view lies, without a widget: the calendars of the
// page as rows, time running to the right over the shown days (each day only its work
// time, in steps of 15 minutes), a day header and a time header above, the calendar
// captions at the left. Time scrolls horizontally by ScrollX when the steps do not fit.

#include "agenda/DayViewGeometry.h"
#include "data/NaiveTime.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace kestova::agenda {

struct TimeGridMetrics {
    int resourceColumnWidth = 120;
    int dayHeaderHeight = 22;
    int timeHeaderHeight = 20;
    int minStepWidth = 24;
    int minRowHeight = 36;
    int laneGap = 2; // free room below the entries of a row
};

class TimeGridGeometry {
public:
    static constexpr int StepMinutes = 15;

    // `days` in ascending order (days from 1970-01-01).
    TimeGridGeometry(QSize viewSize, std::vector<std::int32_t> days, int calendarCount,
                     MinuteRange shown, const TimeGridMetrics& metrics = {});

    const TimeGridMetrics& Metrics() const { return metrics_; }
    const std::vector<std::int32_t>& Days() const { return days_; }
    int CalendarCount() const { return calendarCount_; }
    MinuteRange Shown() const { return shown_; }
    int StepsPerDay() const;
    int StepCount() const { return StepsPerDay() * static_cast<int>(days_.size()); }

    // ---- horizontal scrolling of the time
    int ContentWidth() const; // of all steps
    int MaxScrollX() const;
    int ScrollX() const { return scrollX_; }
    void SetScrollX(int x);

    // ---- areas
    int HeaderHeight() const { return metrics_.dayHeaderHeight + metrics_.timeHeaderHeight; }
    QRect CornerRect() const;
    QRect ContentRect() const;
    QRect ResourceHeaderRect(int calendar) const;
    QRect RowRect(int calendar) const; // the visible content of one calendar
    QRect DayHeaderRect(int day) const;
    QRect StepHeaderRect(int day, int step) const;
    QRect CellRect(int calendar, int day, int step) const;

    // ---- time and place
    int RowHeight() const;
    // The x of a time; times outside the shown hours or days lie at the nearest shown edge.
    int XOfTime(data::NaiveMs time) const;
    // The step under x (snapped to its start), nullopt left of the steps or past them.
    std::optional<data::NaiveMs> TimeAtX(int x) const;
    std::optional<int> DayAtX(int x) const;
    // Whether the time lies in the shown hours of a shown day.
    bool ShowsTime(data::NaiveMs time) const;
    std::optional<int> CalendarAtY(int y) const;
    QRect EntryRect(int calendar, data::NaiveMs from, data::NaiveMs to, OverlapSlot slot) const;

private:
    std::int64_t shownMsPerDay() const;
    int xOfShownMs(std::int64_t shownMs) const; // ms counted over the shown hours only
    int viewContentWidth() const;

    QSize size_;
    std::vector<std::int32_t> days_;
    int calendarCount_;
    MinuteRange shown_;
    TimeGridMetrics metrics_;
    int scrollX_ = 0;
};

} // namespace kestova::agenda
