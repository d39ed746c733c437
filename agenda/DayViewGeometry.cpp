/*
 * Turns the day view's size, day and calendar counts, time scale and shown minutes into pixel
 * rectangles, and turns points back into rows, columns and days. Horizontal edges come from
 * groupLeft/groupRight, which split the width right of the ruler into equal day groups with fixed
 * separators between them. Inside each group, columnLeft/columnRight split the width equally among
 * the calendars. The shared share() rounding keeps neighbouring edges touching. Vertical positions
 * start below the headers and move up by scrollY_, which SetScrollY keeps inside [0, MaxScrollY].
 */
#include "agenda/DayViewGeometry.h"

#include <algorithm>

namespace kestova::agenda {

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr std::int64_t MsPerMinute = 60'000;

// Rounds down to a multiple of step for the non-negative minutes passed here, e.g. 487 (8:07) with
// step 15 gives 480.
int floorTo(int value, int step) {
    return value / step * step;
}
// Rounds up to a multiple of step, e.g. 1040 with step 30 gives 1050.
int ceilTo(int value, int step) {
    return (value + step - 1) / step * step;
}
// The left edge of part `index` of `count` equal parts of `total` pixels.
int share(int total, int index, int count) {
    // Uses 64 bits so total * index cannot overflow int. Each edge is floor(total * index /
    // count), so part i ends exactly where part i+1 begins, e.g. 100 pixels in 3 parts gives edges
    // 0, 33, 66, 100. A count of zero yields 0 instead of dividing by zero.
    return count > 0 ? static_cast<int>(static_cast<std::int64_t>(total) * index / count) : 0;
}

} // namespace

bool DayViewGeometry::IsTimeScale(int minutesPerRow) {
    return std::find(TimeScales.begin(), TimeScales.end(), minutesPerRow) != TimeScales.end();
}

MinuteRange DayViewGeometry::ShownMinutes(bool workTimeOnly, const QTime& workStart,
                                          const QTime& workFinish, int minutesPerRow) {
    // Any unusable input (flag off, an invalid time, a scale not in TimeScales) falls back to the
    // default MinuteRange, the whole day.
    if (!workTimeOnly || !workStart.isValid() || !workFinish.isValid() ||
        !IsTimeScale(minutesPerRow)) {
        return {};
    }
    // Start is widened down to a row boundary, e.g. 8:10 with 30-minute rows gives 480 and 17:20
    // gives last 1050, so the range is [480, 1050).
    const int first = floorTo(workStart.hour() * 60 + workStart.minute(), minutesPerRow);
    const int finishMinute = workFinish.hour() * 60 + workFinish.minute();
    // A finish of 00:00 means the end of the day.
    const int last = std::min(
        MinutesPerDay, ceilTo(finishMinute == 0 ? MinutesPerDay : finishMinute, minutesPerRow));
    // A finish at or before the widened start, e.g. 18:00 to 08:00 (first 1080, last 480), makes
    // no range and so the whole day.
    if (last <= first) {
        return {};
    }
    return {first, last};
}

// Negative counts become zero and an unknown scale becomes 15 minutes. An empty or reversed range
// becomes the whole day, so shown_ always has last > first and RowCount is at least 1.
DayViewGeometry::DayViewGeometry(QSize viewSize, int dayCount, int calendarCount, int minutesPerRow,
                                 MinuteRange shown, const DayViewMetrics& metrics)
    : size_(viewSize), dayCount_(std::max(0, dayCount)), calendarCount_(std::max(0, calendarCount)),
      minutesPerRow_(IsTimeScale(minutesPerRow) ? minutesPerRow : 15), shown_(shown),
      metrics_(metrics) {
    if (shown_.last <= shown_.first) {
        shown_ = {};
    }
}

int DayViewGeometry::RowCount() const {
    // The range is rounded up to whole rows, e.g. [480, 1050) with 60-minute rows is 570 minutes,
    // i.e. 10 rows, the last one partly past the range.
    return ceilTo(shown_.last - shown_.first, minutesPerRow_) / minutesPerRow_;
}

int DayViewGeometry::MaxScrollY() const {
    // Rows scroll within the height below the headers; when they fit, the maximum is 0.
    return std::max(0, ContentHeight() - std::max(0, size_.height() - HeaderHeight()));
}

void DayViewGeometry::SetScrollY(int y) {
    scrollY_ = std::clamp(y, 0, MaxScrollY());
}

QRect DayViewGeometry::CornerRect() const {
    return {0, 0, metrics_.rulerWidth, HeaderHeight()};
}

QRect DayViewGeometry::RulerRect() const {
    return {0, HeaderHeight(), metrics_.rulerWidth, std::max(0, size_.height() - HeaderHeight())};
}

QRect DayViewGeometry::ContentRect() const {
    return {metrics_.rulerWidth, HeaderHeight(), std::max(0, size_.width() - metrics_.rulerWidth),
            std::max(0, size_.height() - HeaderHeight())};
}

int DayViewGeometry::groupLeft(int day) const {
    // Separators lie only between days, dayCount_ - 1 of them, and their width is taken off before
    // the rest is shared.
    const int separators = metrics_.groupSeparator * std::max(0, dayCount_ - 1);
    const int groupsWidth = std::max(0, size_.width() - metrics_.rulerWidth - separators);
    // Example: width 456, ruler 56, separator 4, two days gives groupsWidth 396, groupLeft(1) = 56
    // + 4 + 198 = 258, and groupLeft(2) = 460, so groupRight(1) is exactly the view width 456.
    return metrics_.rulerWidth + day * metrics_.groupSeparator + share(groupsWidth, day, dayCount_);
}

int DayViewGeometry::groupRight(int day) const {
    // Exclusive right edge: the next group's left minus the separator between them, e.g. 258 - 4 =
    // 254 for day 0 above.
    return groupLeft(day + 1) - metrics_.groupSeparator;
}

int DayViewGeometry::columnLeft(DayColumn column) const {
    const int left = groupLeft(column.day);
    // Calendars split the group equally. columnRight asks for the next calendar index, so share(w,
    // count, count) = w makes the last column end at groupRight.
    return left + share(groupRight(column.day) - left, column.calendar, calendarCount_);
}

int DayViewGeometry::columnRight(DayColumn column) const {
    return columnLeft({column.day, column.calendar + 1});
}

QRect DayViewGeometry::DayHeaderRect(int day) const {
    // A QRect from two points includes both corners, hence the -1 on the exclusive right and
    // bottom edges.
    return QRect(QPoint(groupLeft(day), 0),
                 QPoint(groupRight(day) - 1, metrics_.dayHeaderHeight - 1));
}

QRect DayViewGeometry::ResourceHeaderRect(DayColumn column) const {
    return QRect(QPoint(columnLeft(column), metrics_.dayHeaderHeight),
                 QPoint(columnRight(column) - 1, HeaderHeight() - 1));
}

QRect DayViewGeometry::ColumnRect(DayColumn column) const {
    const QRect content = ContentRect();
    return QRect(QPoint(columnLeft(column), content.top()),
                 QPoint(columnRight(column) - 1, content.bottom()));
}

QRect DayViewGeometry::SeparatorRect(int dayBefore) const {
    // Spans the whole view height, headers included, from the end of one day group to the start of
    // the next.
    return QRect(QPoint(groupRight(dayBefore), 0),
                 QPoint(groupLeft(dayBefore + 1) - 1, size_.height() - 1));
}

QRect DayViewGeometry::CellRect(DayColumn column, int row) const {
    // Row tops move up by the scroll offset, and the rect is not clipped to the content area, so
    // it may lie under the headers.
    const int top = HeaderHeight() + row * metrics_.rowHeight - scrollY_;
    return QRect(QPoint(columnLeft(column), top),
                 QPoint(columnRight(column) - 1, top + metrics_.rowHeight - 1));
}

int DayViewGeometry::YOfMs(std::int64_t msOfDay) const {
    // Measured from the first shown minute, so earlier times give a y above the rows.
    const std::int64_t fromFirst = msOfDay - shown_.first * MsPerMinute;
    const std::int64_t msPerRow = minutesPerRow_ * MsPerMinute;
    // Rounded to the nearest pixel, so entries on row borders meet the row lines.
    const std::int64_t scaled = fromFirst * metrics_.rowHeight;
    // Integer division truncates toward zero, so half a row is added or subtracted by sign first
    // to round to the nearest pixel. E.g. 15-minute rows of 20 px: 7.5 minutes after first is
    // 450000 * 20 = 9000000, plus 450000, divided by 900000, gives 10 px.
    const std::int64_t pixels =
        (scaled >= 0 ? scaled + msPerRow / 2 : scaled - msPerRow / 2) / msPerRow;
    return HeaderHeight() - scrollY_ + static_cast<int>(pixels);
}

int DayViewGeometry::RowAtY(int y) const {
    const int fromTop = y - HeaderHeight() + scrollY_;
    // A y above the rows gives -1, which the clamp turns into row 0; a y below them maps to the
    // last row.
    const int row = fromTop >= 0 ? fromTop / metrics_.rowHeight : -1;
    return std::clamp(row, 0, std::max(0, RowCount() - 1));
}

std::optional<DayColumn> DayViewGeometry::ColumnAt(int x) const {
    // With no calendars there is no column to hit.
    if (calendarCount_ == 0) {
        return std::nullopt;
    }
    for (int day = 0; day < dayCount_; ++day) {
        // An x on the ruler or a separator lies in no group.
        if (x < groupLeft(day) || x >= groupRight(day)) {
            continue;
        }
        for (int calendar = 0; calendar < calendarCount_; ++calendar) {
            // Columns are tried left to right, so the first whose exclusive right edge lies past x
            // contains it.
            if (x < columnRight({day, calendar})) {
                return DayColumn{day, calendar};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> DayViewGeometry::DayAtX(int x) const {
    for (int day = 0; day < dayCount_; ++day) {
        if (x >= groupLeft(day) && x < groupRight(day)) {
            return day;
        }
    }
    return std::nullopt;
}

QRect DayViewGeometry::EntryRect(DayColumn column, std::int64_t fromMsOfDay, std::int64_t toMsOfDay,
                                 OverlapSlot slot) const {
    // The rect starts one pixel inside the column and ends entryGap short of its right edge.
    // usable stays at least 1, so a narrow column still yields a rect.
    const int left = columnLeft(column) + 1;
    const int usable = std::max(1, columnRight(column) - left - metrics_.entryGap);
    // Overlapping entries split the usable width equally by slot, e.g. usable 90 with 3 columns
    // puts slot 1 at 30 to 59 past left.
    const int count = std::max(1, slot.columnCount);
    const int top = YOfMs(fromMsOfDay);
    // Short entries are stretched to at least minEntryHeight pixels.
    const int bottom = std::max(YOfMs(toMsOfDay), top + metrics_.minEntryHeight);
    return QRect(QPoint(left + share(usable, slot.column, count), top),
                 QPoint(left + share(usable, slot.column + 1, count) - 1, bottom - 1));
}

std::int64_t DayViewGeometry::MinEntryMs() const {
    const std::int64_t msPerRow = minutesPerRow_ * MsPerMinute;
    // The minimum height in pixels converted to milliseconds, rounded up. E.g. 15-minute rows of
    // 20 px with 8 px gives (900000 * 8 + 19) / 20 = 360000 ms, six minutes.
    return (msPerRow * metrics_.minEntryHeight + metrics_.rowHeight - 1) / metrics_.rowHeight;
}

} // namespace kestova::agenda
