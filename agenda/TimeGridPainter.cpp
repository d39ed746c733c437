/*
 * Paints the time-grid view for one clip rectangle through a short-lived GridPaint that reads
 * every rectangle from the geometry and every calendar, selection, hook and store value from the
 * scene. The content goes first under its own clip: cell colours, then step lines, then entries,
 * then the now line and drop target. The time headers, calendar captions and corner follow in that
 * order, so later layers cover any spill from earlier ones.
 */
#include "agenda/TimeGridPainter.h"

#include "agenda/EntryPlacer.h"
#include "agenda/SchedulerColors.h"
#include "agenda/detail/PaintHelpers.h"
#include "ui/VEL_Styles.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace kestova::agenda {

using data::MsPerMinute;
using data::NaiveMs;

namespace {

// Translucent, so hour and step lines darken whatever cell colour lies under them instead of
// replacing it.
const QColor HourLine(0, 0, 0, 60);
const QColor StepLine(0, 0, 0, 22);

class GridPaint {
public:
    GridPaint(QPainter& painter, const TimeGridScene& scene, const QRect& clip)
        : p_(painter), s_(scene), g_(scene.geometry), clip_(clip) {}

    void Run() {
        p_.fillRect(clip_, SchedulerColors::EmptyArea); // what no row or header covers
        paintContent();
        paintTimeHeaders();
        paintResourceHeaders();
        // The corner goes last so it sits over both the time headers and the calendar captions
        // where they meet.
        const QRect corner = g_.CornerRect();
        if (corner.intersects(clip_)) {
            p_.fillRect(corner, SchedulerColors::ResourceHeader);
            detail::PaintHeaderFrame(p_, corner);
        }
    }

private:
    int dayCount() const { return static_cast<int>(g_.Days().size()); }
    // Uses the smaller of the geometry's row count and the scene's calendar list, so no loop
    // indexes past either.
    int calendarCount() const {
        return std::min(g_.CalendarCount(), static_cast<int>(s_.calendars.size()));
    }
    // Midnight of the day, plus the first shown minute, plus 15 minutes per step; with shown hours
    // from minute 480, step 3 starts at minute 525, which is 08:45.
    NaiveMs stepStart(int day, int step) const {
        return data::startOfDay(g_.Days()[static_cast<std::size_t>(day)]) +
               (g_.Shown().first + step * TimeGridGeometry::StepMinutes) * MsPerMinute;
    }
    // Binary search, so selectedEntries must stay sorted by entry id.
    bool isSelected(const data::StoreEntry& entry) const {
        return std::binary_search(s_.selectedEntries.begin(), s_.selectedEntries.end(),
                                  entry.entryId);
    }
    // The steps of a day that meet the area, as [first, last].
    std::pair<int, int> visibleSteps(int day, const QRect& area) const {
        // Starts as an empty range (first past the end, last -1), so callers' loops run zero times
        // when no step meets the area. Only x extents are compared, so the same range serves both
        // rows and headers.
        int first = g_.StepsPerDay(), last = -1;
        for (int step = 0; step < g_.StepsPerDay(); ++step) {
            const QRect header = g_.StepHeaderRect(day, step);
            if (header.right() >= area.left() && header.left() <= area.right()) {
                first = std::min(first, step);
                last = step;
            }
        }
        return {first, last};
    }

    void paintContent() {
        const QRect area = clip_ & g_.ContentRect();
        if (area.isEmpty()) {
            return;
        }
        p_.save();
        p_.setClipRect(area);
        p_.fillRect(area, SchedulerColors::EmptyArea);
        for (int row = 0; row < calendarCount(); ++row) {
            if (g_.RowRect(row).intersects(area)) {
                paintRowCells(row, area);
            }
        }
        paintStepLines(area);
        p_.setFont(detail::EntryFont());
        EntryPlacer placer(s_.store);
        for (int row = 0; row < calendarCount(); ++row) {
            if (g_.RowRect(row).intersects(area)) {
                paintEntries(placer, row, area);
            }
        }
        paintNowLine(area);
        paintDropTarget();
        p_.restore();
    }

    void paintRowCells(int row, const QRect& area) {
        const data::StoreCalendar& calendar = *s_.calendars[static_cast<std::size_t>(row)];
        const int position = s_.calendarPositions[static_cast<std::size_t>(row)];
        const NaiveMs stepMs = TimeGridGeometry::StepMinutes * MsPerMinute;
        for (int day = 0; day < dayCount(); ++day) {
            const auto [first, last] = visibleSteps(day, area);
            for (int step = first; step <= last; ++step) {
                const NaiveMs start = stepStart(day, step);
                // A cell takes the selection colour when the selection meets its span [start,
                // start + 15 min); otherwise the hooks and store decide its colour.
                const bool selected = s_.selection.Meets(calendar.id, start, start + stepMs);
                p_.fillRect(
                    g_.CellRect(row, day, step),
                    selected ? SchedulerColors::Selection
                             : detail::CellColor(s_.hooks, s_.store, calendar.id, start, position));
            }
        }
        const QRect rowRect = g_.RowRect(row);
        p_.setPen(SchedulerColors::HeaderLine);
        p_.drawLine(rowRect.bottomLeft(), rowRect.bottomRight());
    }

    void paintStepLines(const QRect& area) {
        for (int day = 0; day < dayCount(); ++day) {
            const auto [first, last] = visibleSteps(day, area);
            for (int step = first; step <= last; ++step) {
                const QRect header = g_.StepHeaderRect(day, step);
                // A step whose end lands on a full hour gets the stronger line; with shown hours
                // from minute 480, step 3 ends at minute 540 and gets an hour line.
                const bool hourEnds = stepMinute(step + 1) % 60 == 0;
                const bool dayEnds = step + 1 == g_.StepsPerDay();
                // The last step of a day gets a 2-pixel band straddling its right edge in place of
                // a line, marking where one day meets the next.
                if (dayEnds) {
                    p_.fillRect(QRect(header.right() - 1, area.top(), 2, area.height()),
                                SchedulerColors::GroupSeparator);
                    continue;
                }
                p_.setPen(hourEnds ? HourLine : StepLine);
                p_.drawLine(header.right(), area.top(), header.right(), area.bottom());
            }
        }
    }

    void paintEntries(EntryPlacer& placer, int row, const QRect& area) {
        const std::int32_t calendarId = s_.calendars[static_cast<std::size_t>(row)]->id;
        // Only entries whose placed rectangle meets the area are painted; placement itself still
        // runs for the whole row.
        for (const PlacedEntry& placed : placer.PlaceTimeGridRow(g_, row, calendarId)) {
            if (placed.rect.intersects(area)) {
                detail::PaintEntry(p_, placed.rect, *placed.entry, s_.store,
                                   isSelected(*placed.entry),
                                   detail::EntryDetail::TimeCaptionAndMessage);
            }
        }
    }

    void paintNowLine(const QRect& area) {
        // XOfTime would clamp a time outside the shown hours or days to an edge, so without the
        // ShowsTime check the line would be drawn at that edge.
        if (!s_.now || !g_.ShowsTime(*s_.now)) {
            return;
        }
        const int x = g_.XOfTime(*s_.now);
        p_.setPen(SchedulerColors::NowMarker);
        p_.drawLine(x, area.top(), x, area.bottom());
    }

    void paintDropTarget() {
        if (!s_.dropTarget) {
            return;
        }
        for (int row = 0; row < calendarCount(); ++row) {
            if (s_.calendars[static_cast<std::size_t>(row)]->id != s_.dropTarget->calendarId) {
                continue;
            }
            const QRect rowRect = g_.RowRect(row);
            const int left = g_.XOfTime(s_.dropTarget->start);
            // At least 4 pixels wide, so a zero-length or reversed target still shows a frame.
            const int right = std::max(left + 4, g_.XOfTime(s_.dropTarget->finish));
            p_.setPen(QPen(SchedulerColors::Selection, 2, Qt::DashLine));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRect(QPoint(left + 1, rowRect.top() + 1),
                              QPoint(right - 1, rowRect.bottom() - 1)));
        }
    }

    void paintTimeHeaders() {
        // The band covers the content columns horizontally and runs from the widget's top down
        // through both header lines.
        const QRect area =
            clip_ & QRect(g_.ContentRect().left(), 0, g_.ContentRect().width(), g_.HeaderHeight());
        if (area.isEmpty()) {
            return;
        }
        p_.save();
        p_.setClipRect(area);
        for (int day = 0; day < dayCount(); ++day) {
            const QRect rect = g_.DayHeaderRect(day);
            if (rect.intersects(area)) {
                const std::int32_t dayNumber = g_.Days()[static_cast<std::size_t>(day)];
                detail::PaintDayHeader(p_, rect, data::dateOfDay(dayNumber), dayNumber == s_.today,
                                       s_.store.HolidayName(data::dateOfDay(dayNumber)));
            }
            paintHourHeaders(day, area);
        }
        p_.restore();
    }

    void paintHourHeaders(int day, const QRect& area) {
        const ui::VEL_Styles::Style* style =
            ui::VEL_Styles::Find(QStringLiteral("schedulerTimeline"));
        p_.setFont(style->Font());
        const int stepsPerHour = 60 / TimeGridGeometry::StepMinutes;
        // Example: if steps 6 to 10 meet the area, painting starts at step 3, so the label of an
        // hour beginning at step 4 is redrawn whole.
        auto [first, last] = visibleSteps(day, area);
        first = std::max(0, first - stepsPerHour + 1); // an hour's label may start left of it
        // All fills and lines are drawn before any text, so a following step's fill cannot paint
        // over the part of an hour label that reaches into it.
        for (int step = first; step <= last; ++step) {
            const QRect rect = g_.StepHeaderRect(day, step);
            p_.fillRect(rect, style->Color.value_or(Qt::white));
            p_.setPen(stepMinute(step) % 60 == 0 ? SchedulerColors::HeaderLine : StepLine);
            p_.drawLine(rect.topLeft(), rect.bottomLeft());
            p_.setPen(SchedulerColors::HeaderLine);
            p_.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
        p_.setPen(Qt::black);
        for (int step = first; step <= last; ++step) {
            if (stepMinute(step) % 60 == 0) {
                const QRect rect = g_.StepHeaderRect(day, step);
                // The label rectangle is widened across the hour's remaining steps, keeping 2
                // pixels of padding at each end, so the time text is not cut at the first step.
                p_.drawText(rect.adjusted(2, 0, rect.width() * (stepsPerHour - 1) - 2, 0),
                            Qt::AlignLeft | Qt::AlignVCenter,
                            detail::ShortTimeText(QTime(stepMinute(step) / 60, 0)));
            }
        }
    }

    int stepMinute(int step) const {
        return g_.Shown().first + step * TimeGridGeometry::StepMinutes;
    }

    void paintResourceHeaders() {
        for (int row = 0; row < calendarCount(); ++row) {
            const QRect rect = g_.ResourceHeaderRect(row);
            if (rect.intersects(clip_)) {
                p_.save();
                p_.setClipRect(rect & clip_);
                detail::PaintResourceHeader(p_, rect, *s_.calendars[static_cast<std::size_t>(row)]);
                p_.restore();
            }
        }
    }

    QPainter& p_;
    const TimeGridScene& s_;
    const TimeGridGeometry& g_;
    QRect clip_;
};

} // namespace

void TimeGridPainter::Paint(QPainter& painter, const TimeGridScene& scene, const QRect& clip) {
    GridPaint(painter, scene, clip).Run();
}

} // namespace kestova::agenda
