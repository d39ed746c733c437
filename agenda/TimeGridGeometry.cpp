/*
 * Lays out a time grid as rectangles: a column of calendar headers on the left and one row per
 * calendar under a two-part header of days and 15-minute steps. Time runs left to right across the
 * days in order. Each day covers the shown minutes, widened to whole steps, and a time's x is
 * proportional to its offset in the shown milliseconds. The content is at least as wide as the
 * steps times the minimum step width, and it scrolls horizontally by scrollX_. DayAtX, TimeAtX and
 * CalendarAtY invert that mapping for hit tests. The days must be ascending, because lookups
 * search them with lower_bound and binary_search.
 */
#include "agenda/TimeGridGeometry.h"

#include <algorithm>

namespace kestova::agenda {

using data::MsPerMinute;
using data::NaiveMs;

namespace {

// Integer share of a total, with a 64-bit product so large totals do not overflow; for example
// total 30, index 1, count 4 gives 7. A count of zero gives 0.
int share(int total, int index, int count) {
    return count > 0 ? static_cast<int>(static_cast<std::int64_t>(total) * index / count) : 0;
}

// Widened to whole steps, so every step is a full quarter of an hour.
MinuteRange wholeSteps(MinuteRange shown) {
    const int step = TimeGridGeometry::StepMinutes;
    // Start rounds down and end rounds up; for example minutes 490 to 1070 (8:10 to 17:50) become
    // 480 to 1080.
    return {shown.first / step * step, (shown.last + step - 1) / step * step};
}

} // namespace

// A range whose end is not after its start becomes a default-constructed MinuteRange, and a
// negative calendar count becomes zero.
TimeGridGeometry::TimeGridGeometry(QSize viewSize, std::vector<std::int32_t> days,
                                   int calendarCount, MinuteRange shown,
                                   const TimeGridMetrics& metrics)
    : size_(viewSize), days_(std::move(days)), calendarCount_(std::max(0, calendarCount)),
      shown_(wholeSteps(shown.last > shown.first ? shown : MinuteRange{})), metrics_(metrics) {}

int TimeGridGeometry::StepsPerDay() const {
    return (shown_.last - shown_.first) / StepMinutes;
}

int TimeGridGeometry::viewContentWidth() const {
    return std::max(0, size_.width() - metrics_.resourceColumnWidth);
}

int TimeGridGeometry::ContentWidth() const {
    // For example, with 600 visible pixels, 80 steps and a minimum step width of 10, the content
    // is 800 wide and MaxScrollX is 200.
    return std::max(viewContentWidth(), StepCount() * metrics_.minStepWidth);
}

int TimeGridGeometry::MaxScrollX() const {
    return ContentWidth() - viewContentWidth();
}

void TimeGridGeometry::SetScrollX(int x) {
    // MaxScrollX is never negative, because ContentWidth is at least the visible width.
    scrollX_ = std::clamp(x, 0, MaxScrollX());
}

QRect TimeGridGeometry::CornerRect() const {
    return {0, 0, metrics_.resourceColumnWidth, HeaderHeight()};
}

QRect TimeGridGeometry::ContentRect() const {
    return {metrics_.resourceColumnWidth, HeaderHeight(), viewContentWidth(),
            std::max(0, size_.height() - HeaderHeight())};
}

int TimeGridGeometry::RowHeight() const {
    // Rows share the height below the header evenly but never drop below minRowHeight. For
    // example, 400 pixels and 3 calendars give 133 each; with a larger minimum, the rows reach
    // past the view.
    const int available = std::max(0, size_.height() - HeaderHeight());
    return calendarCount_ > 0 ? std::max(metrics_.minRowHeight, available / calendarCount_)
                              : metrics_.minRowHeight;
}

QRect TimeGridGeometry::ResourceHeaderRect(int calendar) const {
    return {0, HeaderHeight() + calendar * RowHeight(), metrics_.resourceColumnWidth, RowHeight()};
}

QRect TimeGridGeometry::RowRect(int calendar) const {
    const QRect content = ContentRect();
    return {content.left(), HeaderHeight() + calendar * RowHeight(), content.width(), RowHeight()};
}

std::int64_t TimeGridGeometry::shownMsPerDay() const {
    return (shown_.last - shown_.first) * MsPerMinute;
}

// Maps an offset into all shown days, in milliseconds, proportionally onto the content width, then
// shifts it by the calendar column and the scroll. Without days or shown minutes, every x is the
// content's left edge.
int TimeGridGeometry::xOfShownMs(std::int64_t shownMs) const {
    const std::int64_t total = shownMsPerDay() * static_cast<std::int64_t>(days_.size());
    const std::int64_t offset = total > 0 ? shownMs * ContentWidth() / total : 0;
    return metrics_.resourceColumnWidth - scrollX_ + static_cast<int>(offset);
}

QRect TimeGridGeometry::DayHeaderRect(int day) const {
    const int left = xOfShownMs(day * shownMsPerDay());
    const int right = xOfShownMs((day + 1) * shownMsPerDay());
    // The right edge is inclusive, so it ends one pixel before the next day starts and
    // neighbouring days do not overlap.
    return QRect(QPoint(left, 0), QPoint(right - 1, metrics_.dayHeaderHeight - 1));
}

QRect TimeGridGeometry::StepHeaderRect(int day, int step) const {
    const std::int64_t stepMs = StepMinutes * MsPerMinute;
    const std::int64_t at = day * shownMsPerDay() + step * stepMs;
    return QRect(QPoint(xOfShownMs(at), metrics_.dayHeaderHeight),
                 QPoint(xOfShownMs(at + stepMs) - 1, HeaderHeight() - 1));
}

// The step's columns combined with the calendar's row.
QRect TimeGridGeometry::CellRect(int calendar, int day, int step) const {
    const QRect header = StepHeaderRect(day, step);
    const QRect row = RowRect(calendar);
    return QRect(QPoint(header.left(), row.top()), QPoint(header.right(), row.bottom()));
}

int TimeGridGeometry::XOfTime(NaiveMs time) const {
    const std::int32_t day = data::dayOf(time);
    const auto found = std::lower_bound(days_.begin(), days_.end(), day);
    const std::int64_t index = found - days_.begin();
    // lower_bound gives the next shown day, or one past the last, so a missing day maps to the
    // start of that slot.
    if (found == days_.end() || *found != day) {
        return xOfShownMs(index * shownMsPerDay()); // a day not shown: where the next begins
    }
    // Times outside the shown minutes are clamped to the day's first or last shown edge.
    const std::int64_t intoDay = data::msOfDay(time) - shown_.first * MsPerMinute;
    return xOfShownMs(index * shownMsPerDay() +
                      std::clamp<std::int64_t>(intoDay, 0, shownMsPerDay()));
}

bool TimeGridGeometry::ShowsTime(NaiveMs time) const {
    // Shown only on a listed day, at a minute in the half-open range [first, last).
    const int minute = data::msOfDay(time) / static_cast<int>(MsPerMinute);
    return std::binary_search(days_.begin(), days_.end(), data::dayOf(time)) &&
           minute >= shown_.first && minute < shown_.last;
}

std::optional<int> TimeGridGeometry::DayAtX(int x) const {
    const std::int64_t width = ContentWidth();
    const std::int64_t fromLeft = x - metrics_.resourceColumnWidth + scrollX_;
    if (x < metrics_.resourceColumnWidth || fromLeft >= width || days_.empty()) {
        return std::nullopt;
    }
    // The day index is proportional to the x; for example with a width of 800 and 2 days, an
    // offset of 500 gives day 1.
    return static_cast<int>(fromLeft * static_cast<std::int64_t>(days_.size()) / width);
}

std::optional<NaiveMs> TimeGridGeometry::TimeAtX(int x) const {
    const std::optional<int> day = DayAtX(x);
    if (!day || StepsPerDay() == 0) {
        return std::nullopt;
    }
    // The first step whose right edge reaches x wins, and the time snaps to that step's start.
    for (int step = 0; step < StepsPerDay(); ++step) {
        if (x <= StepHeaderRect(*day, step).right()) {
            return data::startOfDay(days_[static_cast<std::size_t>(*day)]) +
                   (shown_.first + step * StepMinutes) * MsPerMinute;
        }
    }
    // Rounding can leave x past the last step's right edge within the day; such an x counts as the
    // last step.
    return data::startOfDay(days_[static_cast<std::size_t>(*day)]) +
           (shown_.last - StepMinutes) * MsPerMinute;
}

std::optional<int> TimeGridGeometry::CalendarAtY(int y) const {
    const int fromTop = y - HeaderHeight();
    if (fromTop < 0 || calendarCount_ == 0) {
        return std::nullopt;
    }
    const int calendar = fromTop / RowHeight();
    // A y below the last calendar's row gives nullopt.
    return calendar < calendarCount_ ? std::optional<int>(calendar) : std::nullopt;
}

QRect TimeGridGeometry::EntryRect(int calendar, NaiveMs from, NaiveMs to, OverlapSlot slot) const {
    const QRect row = RowRect(calendar);
    // At least one pixel is kept for lanes, after the lane gap and a one-pixel top margin. Lanes
    // split it by share, so for example 30 pixels and 3 lanes give 10 each.
    const int usable = std::max(1, row.height() - metrics_.laneGap - 1);
    const int count = std::max(1, slot.columnCount);
    const int left = XOfTime(from);
    // An entry is at least 3 pixels wide, so short entries stay visible.
    const int right = std::max(XOfTime(to), left + 3);
    const int top = row.top() + 1 + share(usable, slot.column, count);
    const int bottom = row.top() + 1 + share(usable, slot.column + 1, count);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace kestova::agenda
