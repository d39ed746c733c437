/*
 * Paints one day-view frame through a short-lived DayPaint that holds the painter, the scene, its
 * geometry and the clip rectangle. Run fills the clip with the empty-area colour and then paints
 * content, headers, ruler and separators, in that order, so later layers lie over earlier ones.
 * Content painting works on the clip cut to the content area. It stores the first and last visible
 * rows in firstRow_/lastRow_, which cell and row-line painting read, then draws entries placed by
 * one EntryPlacer, the now line and the drop target. Day and calendar counts are the smaller of
 * the geometry's and the scene's, so neither vector is indexed past its end.
 */
#include "agenda/DayViewPainter.h"

#include "agenda/EntryPlacer.h"
#include "agenda/SchedulerColors.h"
#include "agenda/detail/PaintHelpers.h"
#include "ui/VEL_Styles.h"

#include <QPainter>
#include <algorithm>

namespace kestova::agenda {

using data::MsPerMinute;
using data::NaiveMs;

namespace {

// Translucent black lines, darker where an hour ends than at other row ends.
const QColor HourLine(0, 0, 0, 60);
const QColor RowLine(0, 0, 0, 22);
// Upper bound for the pixel size of the ruler's hour digits.
constexpr int MaxHourPixels = 16;

class DayPaint {
public:
    DayPaint(QPainter& painter, const DayViewScene& scene, const QRect& clip)
        : p_(painter), s_(scene), g_(scene.geometry), clip_(clip) {}

    void Run() {
        p_.fillRect(clip_, SchedulerColors::EmptyArea); // what no row or header covers
        paintContent();
        paintHeaders();
        paintRuler();
        paintSeparators();
    }

private:
    int dayCount() const { return std::min(g_.DayCount(), static_cast<int>(s_.days.size())); }
    int calendarCount() const {
        return std::min(g_.CalendarCount(), static_cast<int>(s_.calendars.size()));
    }
    // A row's start as a point in time: the day's midnight plus the row's start minute.
    NaiveMs rowStart(std::int32_t day, int row) const {
        return data::startOfDay(day) + g_.RowStartMinute(row) * MsPerMinute;
    }
    // binary_search relies on selectedEntries being sorted, as DayViewScene requires.
    bool isSelected(const data::StoreEntry& entry) const {
        return std::binary_search(s_.selectedEntries.begin(), s_.selectedEntries.end(),
                                  entry.entryId);
    }
    // Visits columns day by day, calendar by calendar, skipping any whose content rect misses
    // area.
    template <typename Visit> void forEachVisibleColumn(const QRect& area, Visit&& visit) const {
        for (int day = 0; day < dayCount(); ++day) {
            for (int calendar = 0; calendar < calendarCount(); ++calendar) {
                const DayColumn column{day, calendar};
                if (g_.ColumnRect(column).intersects(area)) {
                    visit(column);
                }
            }
        }
    }

    void paintContent() {
        const QRect area = clip_ & g_.ContentRect();
        if (area.isEmpty()) {
            return;
        }
        p_.save();
        p_.setClipRect(area);
        // RowAtY clamps, so both are valid row indices even when the clip reaches past the rows.
        firstRow_ = g_.RowAtY(area.top());
        lastRow_ = g_.RowAtY(area.bottom());
        forEachVisibleColumn(area, [&](DayColumn column) { paintCells(column); });
        paintRowLines(area);
        p_.setFont(detail::EntryFont());
        // One placer serves every column, reusing its buffers between columns.
        EntryPlacer placer(s_.store);
        // Entries come after the cells and row lines of every column, so the lines run beneath
        // entries.
        forEachVisibleColumn(area, [&](DayColumn column) { paintEntries(placer, column, area); });
        paintNowLine(area);
        paintDropTarget();
        p_.restore();
    }

    void paintCells(DayColumn column) {
        const QRect columnRect = g_.ColumnRect(column);
        const std::int32_t day = s_.days[static_cast<std::size_t>(column.day)];
        const data::StoreCalendar& calendar =
            *s_.calendars[static_cast<std::size_t>(column.calendar)];
        const int position = s_.calendarPositions[static_cast<std::size_t>(column.calendar)];
        {
            // The block ends the fill object's lifetime before the column border is drawn.
            detail::ColumnFill fill(p_, columnRect.left(), columnRect.right());
            for (int row = firstRow_; row <= lastRow_; ++row) {
                const QRect cell = g_.CellRect(column, row);
                const NaiveMs start = rowStart(day, row);
                // A cell that meets the time selection over its whole row span takes the selection
                // colour instead of its computed cell colour.
                const bool selected = s_.selection.Meets(calendar.id, start,
                                                         start + g_.MinutesPerRow() * MsPerMinute);
                fill.Add(cell.top(), cell.bottom(),
                         selected
                             ? SchedulerColors::Selection
                             : detail::CellColor(s_.hooks, s_.store, calendar.id, start, position));
            }
        }
        p_.setPen(SchedulerColors::DayBorder);
        // The border sits on the column's last pixel, inside ColumnRect.
        p_.drawLine(columnRect.topRight(), columnRect.bottomRight());
    }

    void paintRowLines(const QRect& area) {
        for (int row = firstRow_; row <= lastRow_; ++row) {
            // All columns share row tops, so column {0, 0} gives the y for every column; the line
            // lies on the row's bottom pixel.
            const int y = g_.CellRect({0, 0}, row).bottom();
            // The line under a row is an hour line when the next row starts on the hour, e.g. with
            // 15-minute rows only below the :45 row.
            const bool hourEnds = (g_.RowStartMinute(row + 1)) % 60 == 0;
            p_.setPen(hourEnds ? HourLine : RowLine);
            p_.drawLine(area.left(), y, area.right(), y);
        }
    }

    void paintEntries(EntryPlacer& placer, DayColumn column, const QRect& area) {
        const std::int32_t day = s_.days[static_cast<std::size_t>(column.day)];
        const std::int32_t calendarId = s_.calendars[static_cast<std::size_t>(column.calendar)]->id;
        // The returned vector is the placer's own buffer and is refilled by its next call.
        for (const PlacedEntry& placed : placer.PlaceDayColumn(g_, column, calendarId, day)) {
            // Entries outside the clipped area are skipped, so their texts are never painted.
            if (placed.rect.intersects(area)) {
                detail::PaintEntry(p_, placed.rect, *placed.entry, s_.store,
                                   isSelected(*placed.entry),
                                   detail::EntryDetail::CaptionAndMessage);
            }
        }
    }

    std::optional<int> nowY() const {
        if (!s_.now) {
            return std::nullopt;
        }
        // Whole minute of the day of the current time, compared against the half-open shown range.
        const int minute = data::msOfDay(*s_.now) / static_cast<int>(MsPerMinute);
        // A time outside the shown minutes gets no mark, although YOfMs could still give it a y.
        if (minute < g_.Shown().first || minute >= g_.Shown().last) {
            return std::nullopt;
        }
        return g_.YOfMs(data::msOfDay(*s_.now));
    }

    void paintNowLine(const QRect& area) {
        const std::optional<int> y = nowY();
        // With no current time nowY is empty, so the line is skipped whatever this lookup finds.
        const auto today =
            std::find(s_.days.begin(), s_.days.end(), data::dayOf(s_.now.value_or(0)));
        if (!y || today == s_.days.end() || calendarCount() == 0) {
            return;
        }
        const int day = static_cast<int>(today - s_.days.begin());
        // The line spans all calendar columns of today, from the first column's left edge to the
        // last one's right edge.
        const int left = g_.ColumnRect({day, 0}).left();
        const int right = g_.ColumnRect({day, calendarCount() - 1}).right();
        // Drawn only when its y lies within the clipped rows.
        if (*y >= area.top() && *y <= area.bottom()) {
            p_.setPen(SchedulerColors::NowMarker);
            p_.drawLine(left, *y, right, *y);
        }
    }

    void paintDropTarget() {
        if (!s_.dropTarget) {
            return;
        }
        const TimeSelection& target = *s_.dropTarget;
        for (int day = 0; day < dayCount(); ++day) {
            const NaiveMs dayStart = data::startOfDay(s_.days[static_cast<std::size_t>(day)]);
            for (int calendar = 0; calendar < calendarCount(); ++calendar) {
                const std::int32_t id = s_.calendars[static_cast<std::size_t>(calendar)]->id;
                // Only columns whose calendar and day the target meets get a frame.
                if (!target.Meets(id, dayStart, dayStart + data::MsPerDay)) {
                    continue;
                }
                const QRect column = g_.ColumnRect({day, calendar});
                // The target is cut to this day and made milliseconds of the day, so a target
                // crossing midnight shows its own part on each day.
                const int top = g_.YOfMs(std::max(target.start, dayStart) - dayStart);
                const int bottom =
                    g_.YOfMs(std::min(target.finish, dayStart + data::MsPerDay) - dayStart);
                p_.setPen(QPen(SchedulerColors::Selection, 2, Qt::DashLine));
                p_.setBrush(Qt::NoBrush);
                // Inset by one pixel and at least 4 pixels tall, so even a zero-length target
                // stays visible.
                p_.drawRect(QRect(QPoint(column.left() + 1, top + 1),
                                  QPoint(column.right() - 1, std::max(top + 4, bottom - 1))));
            }
        }
    }

    void paintHeaders() {
        const QRect header(0, 0, g_.ViewSize().width(), g_.HeaderHeight());
        // The whole header band is tested first, so paints that touch only the rows skip all
        // header work.
        if (!clip_.intersects(header)) {
            return;
        }
        const QRect corner = g_.CornerRect();
        p_.fillRect(corner, SchedulerColors::ResourceHeader);
        detail::PaintHeaderFrame(p_, corner);
        for (int day = 0; day < dayCount(); ++day) {
            const QRect rect = g_.DayHeaderRect(day);
            if (rect.intersects(clip_)) {
                const std::int32_t dayNumber = s_.days[static_cast<std::size_t>(day)];
                detail::PaintDayHeader(p_, rect, data::dateOfDay(dayNumber), dayNumber == s_.today,
                                       s_.store.HolidayName(data::dateOfDay(dayNumber)));
            }
            // Each resource header is tested against the clip inside paintResourceHeader.
            for (int calendar = 0; calendar < calendarCount(); ++calendar) {
                paintResourceHeader({day, calendar});
            }
        }
    }

    void paintResourceHeader(DayColumn column) {
        const QRect rect = g_.ResourceHeaderRect(column);
        if (!rect.intersects(clip_)) {
            return;
        }
        const data::StoreCalendar& calendar =
            *s_.calendars[static_cast<std::size_t>(column.calendar)];
        p_.save();
        p_.setClipRect(rect & clip_);
        p_.setFont(detail::HeaderFont());
        // Only a hook that is set and returns true counts as having drawn the header; otherwise
        // the built-in header is painted.
        const bool drawn =
            s_.hooks.DrawResourceHeader && s_.hooks.DrawResourceHeader(p_, rect, calendar);
        // Restoring right after the hook undoes whatever it changed on the painter before the
        // fallback paints.
        p_.restore();
        if (!drawn) {
            p_.save();
            p_.setClipRect(rect & clip_);
            detail::PaintResourceHeader(p_, rect, calendar);
            p_.restore();
        }
    }

    void paintRuler() {
        const QRect area = clip_ & g_.RulerRect();
        if (area.isEmpty()) {
            return;
        }
        const ui::VEL_Styles::Style* style =
            ui::VEL_Styles::Find(QStringLiteral("schedulerTimeline"));
        const QRect ruler = g_.RulerRect();
        p_.save();
        p_.setClipRect(area);
        p_.fillRect(area, style->Color.value_or(Qt::white));
        // At least 1, so 60-minute rows count as one row per hour; 15-minute rows give 4.
        const int rowsPerHour = std::max(1, 60 / g_.MinutesPerRow());
        QFont hourFont = style->Font();
        // Hour digits may use the hour's rows minus 4 px, capped at MaxHourPixels: four 20 px rows
        // would allow 76 and get 16, one 20 px row gives 16 as well.
        hourFont.setPixelSize(std::min(MaxHourPixels, rowsPerHour * g_.Metrics().rowHeight - 4));
        const QFont minuteFont = style->Font();
        // An hour's label may stand above the clip's first row.
        const int first = std::max(0, g_.RowAtY(area.top()) - rowsPerHour);
        const int last = g_.RowAtY(area.bottom());
        // Hour digits end and minute text begins at five eighths of the ruler width, e.g. 35 px
        // into a 56 px ruler.
        const int middle = ruler.left() + ruler.width() * 5 / 8;
        for (int row = first; row <= last; ++row) {
            const QRect cell(QPoint(ruler.left(), g_.CellRect({0, 0}, row).top()),
                             QPoint(ruler.right() - 4, g_.CellRect({0, 0}, row).bottom()));
            const int minute = g_.RowStartMinute(row);
            p_.setPen(Qt::black);
            // On the hour, the large hour number stands left of the middle with "00" to its right,
            // and a long line marks the hour. Other rows show only their minutes and a shorter
            // line from the middle.
            if (minute % 60 == 0) {
                p_.setFont(hourFont);
                p_.drawText(QRect(QPoint(ruler.left(), cell.top() + 1),
                                  QPoint(middle - 1, cell.top() + 1 + hourFont.pixelSize() + 2)),
                            Qt::AlignRight | Qt::AlignTop, QString::number(minute / 60));
                p_.setFont(minuteFont);
                p_.drawText(QRect(QPoint(middle + 1, cell.top() + 1), cell.bottomRight()),
                            Qt::AlignLeft | Qt::AlignTop, QStringLiteral("00"));
                p_.setPen(HourLine);
                // One pixel above the cell top is the previous row's bottom pixel, where the
                // content's row lines lie.
                p_.drawLine(ruler.left() + 4, cell.top() - 1, ruler.right() - 4, cell.top() - 1);
            } else {
                p_.setFont(minuteFont);
                // Minutes padded to two digits, e.g. 5 becomes 05.
                p_.drawText(QRect(QPoint(middle + 1, cell.top() + 1), cell.bottomRight()),
                            Qt::AlignLeft | Qt::AlignTop,
                            QStringLiteral("%1").arg(minute % 60, 2, 10, QLatin1Char('0')));
                p_.setPen(RowLine);
                p_.drawLine(middle, cell.top() - 1, ruler.right() - 4, cell.top() - 1);
            }
        }
        // The now mark is a 2 px band across the ruler, drawn only when the current time's day is
        // among the shown days.
        if (const std::optional<int> y = nowY();
            y && std::find(s_.days.begin(), s_.days.end(), data::dayOf(*s_.now)) != s_.days.end()) {
            p_.fillRect(QRect(ruler.left(), *y - 1, ruler.width(), 2), SchedulerColors::NowMarker);
        }
        p_.setPen(SchedulerColors::HeaderLine);
        p_.drawLine(ruler.topRight(), ruler.bottomRight());
        p_.restore();
    }

    void paintSeparators() {
        // Separators lie only between neighbouring days, hence day + 1 < dayCount().
        for (int day = 0; day + 1 < dayCount(); ++day) {
            const QRect rect = g_.SeparatorRect(day) & clip_;
            if (!rect.isEmpty()) {
                p_.fillRect(rect, SchedulerColors::GroupSeparator);
            }
        }
    }

    QPainter& p_;
    const DayViewScene& s_;
    const DayViewGeometry& g_;
    QRect clip_;
    // Start with firstRow_ above lastRow_, so row loops run zero times until paintContent sets
    // them.
    int firstRow_ = 0;
    int lastRow_ = -1;
};

} // namespace

void DayViewPainter::Paint(QPainter& painter, const DayViewScene& scene, const QRect& clip) {
    DayPaint(painter, scene, clip).Run();
}

} // namespace kestova::agenda
