#pragma once
// Where everything of the day view lies, without a widget: days side by side, in each
// day the calendars of the current page, below the headers the rows of the time scale,
// the time ruler at the left. The control, the painters and printing all ask this class,
// so a point and a time always agree.
//
// Coordinates are those of the painted surface (the control's viewport or a page);
// content rows scroll vertically by ScrollY, the headers and columns do not.

#include "agenda/OverlapLayout.h"

#include <QRect>
#include <QSize>
#include <QTime>
#include <array>
#include <cstdint>
#include <optional>

namespace kestova::agenda {

// The minutes of a day the rows cover, [first, last).
struct MinuteRange {
    int first = 0;
    int last = 24 * 60;
    friend bool operator==(const MinuteRange&, const MinuteRange&) = default;
};

struct DayViewMetrics {
    int rulerWidth = 56;
    int dayHeaderHeight = 22;
    int resourceHeaderHeight = 28;
    int rowHeight = 20;
    int groupSeparator = 4;
    int entryGap = 6; // free room right of the entries, so an empty cell stays clickable
    int minEntryHeight = 8;
};

struct DayColumn {
    int day = 0;      // index among the shown days
    int calendar = 0; // index among the calendars of the page
    friend bool operator==(const DayColumn&, const DayColumn&) = default;
};

class DayViewGeometry {
public:
    static constexpr std::array<int, 7> TimeScales{5, 6, 10, 15, 20, 30, 60};
    static bool IsTimeScale(int minutesPerRow);
    // Work start to work finish widened to whole rows; the whole day when not asked for
    // or when the work hours make no range.
    static MinuteRange ShownMinutes(bool workTimeOnly, const QTime& workStart,
                                    const QTime& workFinish, int minutesPerRow);

    DayViewGeometry(QSize viewSize, int dayCount, int calendarCount, int minutesPerRow,
                    MinuteRange shown, const DayViewMetrics& metrics = {});

    const DayViewMetrics& Metrics() const { return metrics_; }
    QSize ViewSize() const { return size_; }
    int DayCount() const { return dayCount_; }
    int CalendarCount() const { return calendarCount_; }
    int MinutesPerRow() const { return minutesPerRow_; }
    MinuteRange Shown() const { return shown_; }

    // ---- vertical scrolling of the rows
    int RowCount() const;
    int ContentHeight() const { return RowCount() * metrics_.rowHeight; }
    int MaxScrollY() const;
    int ScrollY() const { return scrollY_; }
    void SetScrollY(int y); // clamped to [0, MaxScrollY]

    // ---- areas
    int HeaderHeight() const { return metrics_.dayHeaderHeight + metrics_.resourceHeaderHeight; }
    QRect CornerRect() const;  // above the ruler
    QRect RulerRect() const;   // beside the rows, as tall as the visible content
    QRect ContentRect() const; // the visible rows of every column
    QRect DayHeaderRect(int day) const;
    QRect ResourceHeaderRect(DayColumn column) const;
    QRect ColumnRect(DayColumn column) const; // visible content of one calendar on one day
    QRect SeparatorRect(int dayBefore) const; // between day `dayBefore` and the next
    QRect CellRect(DayColumn column, int row) const;

    // ---- time and place
    int RowStartMinute(int row) const { return shown_.first + row * minutesPerRow_; }
    // The y of a time of the day (milliseconds from midnight, may lie outside the rows).
    int YOfMs(std::int64_t msOfDay) const;
    // The row under y, clamped to the rows.
    int RowAtY(int y) const;
    std::optional<DayColumn> ColumnAt(int x) const;
    std::optional<int> DayAtX(int x) const; // the day under x, not on a separator
    // Where an entry of the column is drawn, given its visible part and its slot.
    QRect EntryRect(DayColumn column, std::int64_t fromMsOfDay, std::int64_t toMsOfDay,
                    OverlapSlot slot) const;
    // The shortest time an entry is drawn for, so a short one stays visible.
    std::int64_t MinEntryMs() const;

private:
    int groupLeft(int day) const;
    int groupRight(int day) const;
    int columnLeft(DayColumn column) const;
    int columnRight(DayColumn column) const;

    QSize size_;
    int dayCount_;
    int calendarCount_;
    int minutesPerRow_;
    MinuteRange shown_;
    DayViewMetrics metrics_;
    int scrollY_ = 0;
};

} // namespace kestova::agenda
