/*
 * A scroll-area widget that shows the store's entries either as a day view (days as columns, time
 * running down) or as a time grid (calendars as rows, time running sideways). Its state is the
 * shown days, the visible calendar ids with a page window into them, a time selection kept as
 * anchor and cursor cells, and a sorted list of selected entry ids. Geometry objects are built
 * again from the viewport size and scroll bar values for every paint, hit test and scroll. Each
 * public change takes a Snapshot first and ends with signalIfChanged, which emits layoutChanged
 * and selectionChanged only when something actually differs. A drop is handed to the hooks, and
 * the control itself never moves an entry.
 */
#include "agenda/SchedulerControl.h"

#include "agenda/DayViewPainter.h"
#include "agenda/EntryDrag.h"
#include "agenda/EntryPlacer.h"
#include "agenda/SchedulerControl_Lang.h"
#include "agenda/TimeGridPainter.h"
#include "agenda/detail/ResourceNavigator.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

namespace kestova::agenda {

using data::MsPerDay;
using data::MsPerMinute;
using data::NaiveMs;
using data::StoreEntry;

namespace {

// Needs ascending input. setDays keeps days_ sorted, and selectUnderPointer inserts into
// selectedEntries_ in order.
bool contains(const std::vector<std::int32_t>& sorted, std::int32_t value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

std::int32_t today(NaiveMs now) {
    return data::dayOf(now);
}

// Whole periods of a several-day selection move by weeks, a single day by one day.
int periodDays(const std::vector<std::int32_t>& days) {
    // No days count as a one-day period.
    if (days.empty()) {
        return 1;
    }
    const int span = days.back() - days.front() + 1;
    // The span counts gaps as well and is rounded up to whole weeks. Monday to Wednesday (span 3)
    // moves by 7 days, and a span of 10 moves by 14.
    return span == 1 ? 1 : (span + 6) / 7 * 7;
}

int floorDiv(int value, int divisor) {
    // Rounds toward negative infinity for a positive divisor: floorDiv(-1, 7) = -1, where -1 / 7
    // would give 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

// The state that signalIfChanged compares to decide which signals to emit.
struct TSchedulerControl::Snapshot {
    TimeSelection selection;
    std::vector<std::int32_t> entries;
    std::vector<std::int32_t> days;
};

TSchedulerControl::TSchedulerControl(data::TSchedulerStore& store, QWidget* parent)
    : QAbstractScrollArea(parent), store_(store) {
    // Now is the clock for today, the now marker and the Home key. The constructor reads it once
    // it is set here.
    Now = [] { return data::toNaiveMs(QDateTime::currentDateTime()); };
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    // Every pixel is painted by the view: no background erase, no flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The navigator sits below the viewport, in the bottom margin reserved on the next lines, and
    // turns calendar pages through Navigate.
    navigator_ = new detail::TResourceNavigator(this);
    connect(navigator_, &detail::TResourceNavigator::actionTriggered, this,
            &TSchedulerControl::Navigate);
    setViewportMargins(0, 0, 0, navigator_->sizeHint().height());
    connect(&store_, &data::TSchedulerStore::changed, this, &TSchedulerControl::storeChanged);
    // The calendars must be known before the selection is made, because defaultCalendar reads the
    // current page.
    rebuildCalendars();
    const NaiveMs now = Now();
    days_ = {today(now)};
    // The first selection is the first shown row of today, one step long. Its calendar is 0 when
    // no calendar is visible.
    anchor_ = cursor_ = data::startOfDay(today(now)) + shownMinutes().first * MsPerMinute;
    selection_ = {defaultCalendar(), anchor_, anchor_ + stepMs()};
    updateNavigator();
    updateScrollBars();
}

TSchedulerControl::~TSchedulerControl() = default;

// ---------------------------------------------------------------- view

void TSchedulerControl::SetView(ViewKind view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    // The snapshot is taken after view_ changes, so only the snapping below counts as a selection
    // change.
    const Snapshot before = snapshot();
    // Snaps the selection again, because the step (15 minutes in the time grid, timeScale_ in the
    // day view) and the shown hours differ between views.
    selectCell(selection_.calendarId, selection_.start, false);
    updateScrollBars();
    viewport()->update();
    emit layoutChanged();
    signalIfChanged(before);
}

void TSchedulerControl::SetTimeScale(int minutes) {
    // Only scales accepted by DayViewGeometry are taken; repeating the current scale does nothing.
    if (!DayViewGeometry::IsTimeScale(minutes) || minutes == timeScale_) {
        return;
    }
    const DayViewGeometry old = DayGeometry();
    // Remembers the minute of the top visible row so that the same time stays at the top once the
    // rows change.
    const int topMinute = old.RowStartMinute(old.RowAtY(old.HeaderHeight()));
    timeScale_ = minutes;
    // The scroll range must match the new row count before the old top is restored.
    // QScrollBar::setValue clamps to that range.
    updateScrollBars();
    const DayViewGeometry now = DayGeometry();
    verticalScrollBar()->setValue(now.YOfMs(topMinute * MsPerMinute) - now.HeaderHeight() +
                                  now.ScrollY());
    viewport()->update();
    emit timeScaleChanged(minutes);
    emit layoutChanged();
}

void TSchedulerControl::SetWorkTimeOnly(bool workTimeOnly) {
    // Only the day view reads this flag; shownMinutes always uses work time for the time grid.
    if (workTimeOnly == workTimeOnly_) {
        return;
    }
    workTimeOnly_ = workTimeOnly;
    updateScrollBars();
    viewport()->update();
    emit layoutChanged();
}

void TSchedulerControl::Refresh() {
    rebuildCalendars();
    updateNavigator();
    updateScrollBars();
    viewport()->update();
}

MinuteRange TSchedulerControl::shownMinutes() const {
    // The time grid always shows work hours only, at its fixed step.
    if (view_ == ViewKind::TimeGrid) {
        return DayViewGeometry::ShownMinutes(true, store_.WorkStart(), store_.WorkFinish(),
                                             TimeGridGeometry::StepMinutes);
    }
    return DayViewGeometry::ShownMinutes(workTimeOnly_, store_.WorkStart(), store_.WorkFinish(),
                                         timeScale_);
}

NaiveMs TSchedulerControl::stepMs() const {
    // Example: a 30-minute scale gives 30 * MsPerMinute.
    return (view_ == ViewKind::TimeGrid ? TimeGridGeometry::StepMinutes : timeScale_) * MsPerMinute;
}

DayViewGeometry TSchedulerControl::DayGeometry() const {
    DayViewGeometry geometry(viewport()->size(), static_cast<int>(days_.size()),
                             static_cast<int>(PageCalendarIds().size()), timeScale_,
                             shownMinutes());
    // The scroll offset comes from the scroll bar, so a geometry copy does not follow later
    // scrolling.
    geometry.SetScrollY(verticalScrollBar()->value());
    return geometry;
}

TimeGridGeometry TSchedulerControl::GridGeometry() const {
    TimeGridGeometry geometry(viewport()->size(), gridDays(),
                              static_cast<int>(PageCalendarIds().size()), shownMinutes());
    geometry.SetScrollX(horizontalScrollBar()->value());
    return geometry;
}

std::vector<std::int32_t> TSchedulerControl::gridDays() const {
    std::vector<std::int32_t> workDays;
    // The time grid leaves out non-work days. If that leaves nothing, for instance only a weekend
    // is shown, it shows all of days_.
    std::copy_if(days_.begin(), days_.end(), std::back_inserter(workDays), [&](std::int32_t day) {
        return store_.IsWorkDay(data::dateOfDay(day).dayOfWeek());
    });
    return workDays.empty() ? days_ : workDays;
}

void TSchedulerControl::updateScrollBars() {
    // Saved so that paintEvent can tell when the store's work hours have changed the shown range.
    scrolledRange_ = shownMinutes();
    if (view_ == ViewKind::Day) {
        const DayViewGeometry geometry = DayGeometry();
        // Each view scrolls along a single axis, so the other bar's range is set to zero.
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, geometry.MaxScrollY());
        verticalScrollBar()->setPageStep(geometry.ContentRect().height());
        verticalScrollBar()->setSingleStep(geometry.Metrics().rowHeight);
    } else {
        const TimeGridGeometry geometry = GridGeometry();
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, geometry.MaxScrollX());
        horizontalScrollBar()->setPageStep(geometry.ContentRect().width());
        horizontalScrollBar()->setSingleStep(geometry.Metrics().minStepWidth);
    }
}

void TSchedulerControl::placeNavigator() {
    const QRect area = viewport()->geometry();
    // Placed right under the viewport, across its full width.
    navigator_->setGeometry(area.left(), area.bottom() + 1, area.width(),
                            navigator_->sizeHint().height());
}

void TSchedulerControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeNavigator();
}

// Nothing is blitted: geometry reads the scroll bar values, so a full repaint is enough.
void TSchedulerControl::scrollContentsBy(int, int) {
    viewport()->update();
}

// ---------------------------------------------------------------- calendars

void TSchedulerControl::rebuildCalendars() {
    // Keeps the store's order of visible calendars, and positions count in that order.
    shownCalendars_.clear();
    for (const data::StoreCalendar& calendar : store_.Calendars()) {
        if (calendar.visible) {
            shownCalendars_.push_back(calendar.id);
        }
    }
    const int count = static_cast<int>(shownCalendars_.size());
    // Keeps the page as full as possible: with 10 calendars at 4 per page the first index is at
    // most 6.
    firstCalendar_ = std::clamp(firstCalendar_, 0, std::max(0, count - calendarsPerPage_));
    // A selection on a calendar that was hidden or removed moves to the first calendar of the
    // page, or 0 when none is shown.
    if (calendarPosition(selection_.calendarId) < 0) {
        selection_.calendarId = defaultCalendar();
    }
}

std::vector<std::int32_t> TSchedulerControl::PageCalendarIds() const {
    // Both ends are clamped, so an out-of-range firstCalendar_ gives a short or empty page instead
    // of reading past the end.
    const auto first = shownCalendars_.begin() +
                       std::min<std::ptrdiff_t>(firstCalendar_, std::ssize(shownCalendars_));
    const auto last =
        first + std::min<std::ptrdiff_t>(calendarsPerPage_, shownCalendars_.end() - first);
    return {first, last};
}

std::vector<const data::StoreCalendar*> TSchedulerControl::pageCalendars() const {
    std::vector<const data::StoreCalendar*> calendars;
    for (std::int32_t id : PageCalendarIds()) {
        calendars.push_back(store_.FindCalendar(id));
    }
    return calendars;
}

std::vector<int> TSchedulerControl::pagePositions() const {
    std::vector<int> positions(PageCalendarIds().size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Positions are indices into shownCalendars_, the same as calendarPosition returns.
        positions[i] = firstCalendar_ + static_cast<int>(i);
    }
    return positions;
}

int TSchedulerControl::calendarPosition(std::int32_t calendarId) const {
    const auto found = std::find(shownCalendars_.begin(), shownCalendars_.end(), calendarId);
    return found == shownCalendars_.end() ? -1 : static_cast<int>(found - shownCalendars_.begin());
}

std::int32_t TSchedulerControl::defaultCalendar() const {
    const std::vector<std::int32_t> page = PageCalendarIds();
    return page.empty() ? 0 : page.front();
}

void TSchedulerControl::SetCalendarsPerPage(int count) {
    const int total = static_cast<int>(shownCalendars_.size());
    // Clamped to 1 up to the number of shown calendars; it stays 1 when none is shown.
    count = std::clamp(count, 1, std::max(1, total));
    if (count == calendarsPerPage_) {
        return;
    }
    calendarsPerPage_ = count;
    // A larger page lowers the largest allowed first index, so the first index is clamped again.
    // SetFirstCalendar may return early, so the navigator and repaint are done here as well.
    SetFirstCalendar(firstCalendar_);
    updateNavigator();
    viewport()->update();
    emit layoutChanged();
}

void TSchedulerControl::SetFirstCalendar(int index) {
    const int total = static_cast<int>(shownCalendars_.size());
    index = std::clamp(index, 0, std::max(0, total - calendarsPerPage_));
    if (index == firstCalendar_) {
        return;
    }
    firstCalendar_ = index;
    updateNavigator();
    viewport()->update();
    emit layoutChanged();
}

void TSchedulerControl::Navigate(NavigatorAction action) {
    switch (action) {
    case NavigatorAction::First:
        SetFirstCalendar(0);
        break;
    case NavigatorAction::PreviousPage:
        SetFirstCalendar(firstCalendar_ - calendarsPerPage_);
        break;
    case NavigatorAction::NextPage:
        SetFirstCalendar(firstCalendar_ + calendarsPerPage_);
        break;
    case NavigatorAction::Last:
        // Passing the total lets SetFirstCalendar clamp it to the first index of the last full
        // page.
        SetFirstCalendar(static_cast<int>(shownCalendars_.size()));
        break;
    case NavigatorAction::Fewer:
        // At one calendar the clamp keeps 1, so nothing changes and no signal is sent.
        SetCalendarsPerPage(calendarsPerPage_ - 1);
        break;
    case NavigatorAction::More:
        SetCalendarsPerPage(calendarsPerPage_ + 1);
        break;
    }
}

QToolButton* TSchedulerControl::NavigatorButton(NavigatorAction action) const {
    return navigator_->Button(action);
}

void TSchedulerControl::updateNavigator() {
    navigator_->ShowPage(firstCalendar_, calendarsPerPage_,
                         static_cast<int>(shownCalendars_.size()));
}

void TSchedulerControl::storeChanged() {
    const Snapshot before = snapshot();
    rebuildCalendars();
    // Drops selected ids whose entries are gone, so SelectedEntry and painting never look up a
    // missing id.
    std::erase_if(selectedEntries_,
                  [&](std::int32_t id) { return store_.FindEntry(id) == nullptr; });
    updateNavigator();
    updateScrollBars();
    viewport()->update();
    signalIfChanged(before);
}

// ---------------------------------------------------------------- painting

void TSchedulerControl::PaintView(QPainter& painter, const QRect& clip) const {
    const NaiveMs now = Now();
    // A selected entry shows the selection; the time selection then stays undrawn.
    const TimeSelection shownSelection = selectedEntries_.empty() ? selection_ : TimeSelection{};
    if (view_ == ViewKind::Day) {
        const DayViewGeometry geometry = DayGeometry();
        // The scene is built for each paint from the current page, the selection and Now.
        DayViewScene scene{
            store_,         geometry,         Hooks,      days_, pageCalendars(), pagePositions(),
            shownSelection, selectedEntries_, today(now), now,   dropTarget_};
        DayViewPainter::Paint(painter, scene, clip);
    } else {
        const TimeGridGeometry geometry = GridGeometry();
        TimeGridScene scene{
            store_,           geometry,   Hooks, pageCalendars(), pagePositions(), shownSelection,
            selectedEntries_, today(now), now,   dropTarget_};
        TimeGridPainter::Paint(painter, scene, clip);
    }
}

void TSchedulerControl::paintEvent(QPaintEvent* event) {
    // Work hours are read from the store at paint time, so a change there is only noticed here.
    if (shownMinutes() != scrolledRange_) {
        updateScrollBars(); // the store's work hours changed
    }
    {
        // The painter gets its own scope so that it ends before contentDrawn is emitted.
        QPainter painter(viewport());
        PaintView(painter, event->rect());
    }
    emit contentDrawn();
}

// ---------------------------------------------------------------- hit testing

QPoint TSchedulerControl::toControl(const QPoint& viewportPoint) const {
    // Viewport coordinates plus the viewport's offset inside the control. HitTest and the rect
    // getters use control coordinates, while the private hit functions use viewport ones.
    return viewportPoint + viewport()->pos();
}

HitInfo TSchedulerControl::HitTest(const QPoint& point) const {
    // The navigator lies outside the viewport, so it is tested first.
    if (navigator_->isVisible() && navigator_->geometry().contains(point)) {
        HitInfo hit;
        hit.area = HitArea::Navigator;
        return hit;
    }
    return hitInViewport(point - viewport()->pos());
}

HitInfo TSchedulerControl::hitInViewport(const QPoint& point) const {
    // Outside the viewport, or with no days shown, the result is an empty HitInfo.
    if (!viewport()->rect().contains(point) || days_.empty()) {
        return {};
    }
    return view_ == ViewKind::Day ? hitDayView(point) : hitTimeGrid(point);
}

namespace {

// The entry drawn last at the point lies on top, so it is the one hit.
void markTopEntry(HitInfo& hit, const std::vector<PlacedEntry>& placed, const QPoint& point) {
    // Walks the placement order backwards, so overlapping entries resolve to the one drawn last.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (it->rect.contains(point)) {
            hit.area = HitArea::Entry;
            hit.entryId = it->entry->entryId;
            return;
        }
    }
}

} // namespace

HitInfo TSchedulerControl::hitDayView(const QPoint& point) const {
    const DayViewGeometry g = DayGeometry();
    const std::vector<std::int32_t> page = PageCalendarIds();
    HitInfo hit;
    const std::optional<int> day = g.DayAtX(point.x());
    const std::optional<DayColumn> column = g.ColumnAt(point.x());
    // The header has a top band for the day header and a lower band for the calendar headers. A
    // point beside every day hits nothing, and both bands give the start of the day as the time.
    if (point.y() < g.HeaderHeight()) {
        if (!day) {
            return hit;
        }
        hit.time = data::startOfDay(days_[static_cast<std::size_t>(*day)]);
        if (point.y() < g.Metrics().dayHeaderHeight) {
            hit.area = HitArea::DayHeader;
        } else if (column) {
            hit.area = HitArea::CalendarHeader;
            hit.calendarId = page[static_cast<std::size_t>(column->calendar)];
            hit.calendarPosition = calendarPosition(hit.calendarId);
        }
        return hit;
    }
    // The rows can end above the viewport's bottom. Points below the last row hit nothing.
    if (point.y() >= g.HeaderHeight() + g.ContentHeight() - g.ScrollY()) {
        return hit; // below the last row
    }
    const NaiveMs rowTime = g.RowStartMinute(g.RowAtY(point.y())) * MsPerMinute;
    // The ruler has no day of its own, so its time is taken on the first shown day.
    if (point.x() < g.Metrics().rulerWidth) {
        hit.area = HitArea::TimeRuler;
        hit.time = data::startOfDay(days_.front()) + rowTime;
        return hit;
    }
    if (!column) {
        return hit;
    }
    const std::int32_t dayNumber = days_[static_cast<std::size_t>(column->day)];
    hit.area = HitArea::Cell;
    hit.calendarId = page[static_cast<std::size_t>(column->calendar)];
    hit.calendarPosition = calendarPosition(hit.calendarId);
    hit.time = data::startOfDay(dayNumber) + rowTime;
    // Places only the entries of the one column under the point to find the top entry there.
    EntryPlacer placer(store_);
    markTopEntry(hit, placer.PlaceDayColumn(g, *column, hit.calendarId, dayNumber), point);
    return hit;
}

HitInfo TSchedulerControl::hitTimeGrid(const QPoint& point) const {
    const TimeGridGeometry g = GridGeometry();
    const std::vector<std::int32_t> page = PageCalendarIds();
    HitInfo hit;
    const int captionWidth = g.Metrics().resourceColumnWidth;
    if (point.y() < g.HeaderHeight()) {
        const std::optional<int> day = g.DayAtX(point.x());
        if (!day) {
            return hit;
        }
        // The top band gives the day's start. The lower band is the time ruler and gives the time
        // under x.
        if (point.y() < g.Metrics().dayHeaderHeight) {
            hit.area = HitArea::DayHeader;
            hit.time = data::startOfDay(g.Days()[static_cast<std::size_t>(*day)]);
        } else {
            hit.area = HitArea::TimeRuler;
            hit.time = g.TimeAtX(point.x());
        }
        return hit;
    }
    const std::optional<int> row = g.CalendarAtY(point.y());
    if (!row) {
        return hit;
    }
    hit.calendarId = page[static_cast<std::size_t>(*row)];
    hit.calendarPosition = calendarPosition(hit.calendarId);
    // The caption column on the left holds the calendar names.
    if (point.x() < captionWidth) {
        hit.area = HitArea::CalendarHeader;
        return hit;
    }
    hit.time = g.TimeAtX(point.x());
    // With no time under x, the whole hit, calendar included, is dropped.
    if (!hit.time) {
        return {};
    }
    hit.area = HitArea::Cell;
    EntryPlacer placer(store_);
    markTopEntry(hit, placer.PlaceTimeGridRow(g, *row, hit.calendarId), point);
    return hit;
}

// Only entries whose calendar is on the current page get a rect, given in control coordinates.
QRect TSchedulerControl::EntryRect(std::int32_t entryId) const {
    const StoreEntry* entry = store_.FindEntry(entryId);
    const std::vector<std::int32_t> page = PageCalendarIds();
    const auto calendar = std::find(page.begin(), page.end(), entry ? entry->calendarId : 0);
    if (entry == nullptr || calendar == page.end()) {
        return {};
    }
    const int row = static_cast<int>(calendar - page.begin());
    EntryPlacer placer(store_);
    const auto find = [&](const std::vector<PlacedEntry>& placed) {
        const auto it = std::find_if(placed.begin(), placed.end(),
                                     [&](const PlacedEntry& p) { return p.entry == entry; });
        return it == placed.end() ? QRect() : it->rect.translated(viewport()->pos());
    };
    if (view_ == ViewKind::TimeGrid) {
        return find(placer.PlaceTimeGridRow(GridGeometry(), row, *calendar));
    }
    const DayViewGeometry g = DayGeometry();
    // An entry spanning several days gives the rect of its first shown day that has a placed
    // piece.
    for (std::size_t day = 0; day < days_.size(); ++day) {
        const QRect rect =
            find(placer.PlaceDayColumn(g, {static_cast<int>(day), row}, *calendar, days_[day]));
        if (!rect.isEmpty()) {
            return rect;
        }
    }
    return {};
}

QRect TSchedulerControl::CellRect(std::int32_t calendarId, NaiveMs time) const {
    const std::vector<std::int32_t> page = PageCalendarIds();
    const auto calendar = std::find(page.begin(), page.end(), calendarId);
    const MinuteRange shown = shownMinutes();
    // Example: shown from 480 (08:00) at a 15-minute step, a time of 09:10 is minute 550 and row
    // (550 - 480) / 15 = 4.
    const int minute = data::msOfDay(time) / static_cast<int>(MsPerMinute);
    // Times outside the shown hours, and calendars not on the page, give an empty rect.
    if (calendar == page.end() || minute < shown.first || minute >= shown.last) {
        return {};
    }
    const int row = static_cast<int>(calendar - page.begin());
    const int step = static_cast<int>(stepMs() / MsPerMinute);
    const int index = (minute - shown.first) / step;
    // Uses the same day list that the current view draws as columns.
    const std::vector<std::int32_t> days = view_ == ViewKind::Day ? days_ : gridDays();
    const auto day = std::find(days.begin(), days.end(), data::dayOf(time));
    if (day == days.end()) {
        return {};
    }
    const int dayIndex = static_cast<int>(day - days.begin());
    const QRect rect = view_ == ViewKind::Day ? DayGeometry().CellRect({dayIndex, row}, index)
                                              : GridGeometry().CellRect(row, dayIndex, index);
    return rect.translated(viewport()->pos());
}

// ---------------------------------------------------------------- selection

TSchedulerControl::Snapshot TSchedulerControl::snapshot() const {
    return {selection_, selectedEntries_, days_};
}

void TSchedulerControl::signalIfChanged(const Snapshot& before) {
    const bool daysChanged = before.days != days_;
    // Different days change the number of columns, so the scroll range and layout follow, and a
    // selection signal is always sent as well.
    if (daysChanged) {
        updateScrollBars();
        emit layoutChanged();
    }
    if (daysChanged || before.selection != selection_ || before.entries != selectedEntries_) {
        viewport()->update();
        emit selectionChanged();
    }
}

std::vector<QDate> TSchedulerControl::SelectedDays() const {
    std::vector<QDate> dates;
    for (std::int32_t day : days_) {
        dates.push_back(data::dateOfDay(day));
    }
    return dates;
}

void TSchedulerControl::setDays(std::vector<std::int32_t> days) {
    // Sorting and removing duplicates keep days_ valid for the binary searches in contains.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    days_ = std::move(days);
    // If the selection's day is no longer shown, it moves to the first day at the same time of
    // day. An empty list leaves the selection where it is.
    if (!days_.empty() && !contains(days_, data::dayOf(selection_.start))) {
        const NaiveMs timeOfDay = data::msOfDay(selection_.start);
        selectCell(selection_.calendarId, data::startOfDay(days_.front()) + timeOfDay, false);
    }
}

void TSchedulerControl::SelectDays(const std::vector<QDate>& dates) {
    const Snapshot before = snapshot();
    std::vector<std::int32_t> days;
    for (const QDate& date : dates) {
        // Invalid dates are skipped; if every date is invalid, no day is shown.
        if (date.isValid()) {
            days.push_back(data::dayOfDate(date));
        }
    }
    setDays(std::move(days));
    signalIfChanged(before);
}

void TSchedulerControl::GoToDate(const QDate& date, std::optional<QTime> time) {
    if (!date.isValid()) {
        return;
    }
    const Snapshot before = snapshot();
    const std::int32_t day = data::dayOfDate(date);
    if (!contains(days_, day)) {
        std::vector<std::int32_t> shifted = days_;
        // A selection of several days moves by whole weeks so that its weekdays are kept. Example:
        // days 100 to 104 and date 110 give floorDiv(10, 7) = 1, so days 107 to 111 contain it. A
        // single day gives 0 weeks and is simply replaced.
        const int weeks = days_.size() > 1 ? floorDiv(day - days_.front(), 7) : 0;
        for (std::int32_t& d : shifted) {
            d += 7 * weeks;
        }
        // When even the shifted set misses the date, for instance a weekend day next to a work
        // week, only that day is shown.
        setDays(contains(shifted, day) ? shifted : std::vector<std::int32_t>{day});
    }
    // Without a time, the selection keeps its current time of day on the new date.
    const NaiveMs timeOfDay = time ? time->msecsSinceStartOfDay() : data::msOfDay(selection_.start);
    selectCell(selection_.calendarId, data::startOfDay(day) + timeOfDay, false);
    if (time) {
        // Scrolls only when a time was given, so moving to a date alone keeps the scroll position.
        ScrollTimeIntoView(selection_.start);
    }
    signalIfChanged(before);
}

// Snaps to the row (or step) and keeps the cell inside the shown hours.
void TSchedulerControl::selectCell(std::int32_t calendarId, NaiveMs time, bool extend) {
    const NaiveMs step = stepMs();
    const MinuteRange shown = shownMinutes();
    const NaiveMs dayStart = data::startOfDay(data::dayOf(time));
    // Floors to the step, then clamps to the first to the last row. Example at 30 minutes with
    // 08:00 to 17:00 shown: 07:10 becomes 07:00 and then 08:00, and 17:40 becomes 17:30 and then
    // 16:30.
    const NaiveMs intoDay =
        std::clamp<NaiveMs>(data::msOfDay(time) / step * step, shown.first * MsPerMinute,
                            shown.last * MsPerMinute - step);
    const NaiveMs cell = dayStart + intoDay;
    // Extending keeps the anchor only on the same calendar and day; otherwise the selection starts
    // over at this cell.
    if (!extend || calendarId != selection_.calendarId ||
        data::dayOf(anchor_) != data::dayOf(cell)) {
        anchor_ = cell;
    }
    cursor_ = cell;
    // Anchor and cursor cells are both included, so the end lies one step past the later of the
    // two.
    selection_ = {calendarId, std::min(anchor_, cursor_), std::max(anchor_, cursor_) + step};
}

void TSchedulerControl::SelectTime(std::int32_t calendarId, NaiveMs start, NaiveMs finish) {
    const Snapshot before = snapshot();
    // GoToDate may move the selection, but it is replaced below.
    if (!contains(days_, data::dayOf(start))) {
        GoToDate(data::dateOfDay(data::dayOf(start)));
    }
    selectedEntries_.clear();
    anchor_ = start;
    // The range is taken as given, without snapping. The cursor sits on the last step inside it so
    // that keyboard extension goes on from its end, and a finish before the start gives an empty
    // range.
    cursor_ = std::max(start, finish - stepMs());
    selection_ = {calendarId, start, std::max(start, finish)};
    ScrollCalendarIntoView(calendarId);
    signalIfChanged(before);
}

const StoreEntry* TSchedulerControl::SelectedEntry() const {
    // Only a single selected entry counts; none or several give null.
    return selectedEntries_.size() == 1 ? store_.FindEntry(selectedEntries_.front()) : nullptr;
}

void TSchedulerControl::SelectEntry(std::int32_t entryId) {
    const Snapshot before = snapshot();
    // An unknown id leaves the current entry selection unchanged.
    if (store_.FindEntry(entryId) != nullptr) {
        selectedEntries_ = {entryId};
    }
    signalIfChanged(before);
}

void TSchedulerControl::ClearSelectedEntries() {
    const Snapshot before = snapshot();
    selectedEntries_.clear();
    signalIfChanged(before);
}

void TSchedulerControl::ScrollTimeIntoView(NaiveMs time) {
    scrollSpanIntoView(time, time + stepMs());
}

// Shows as much of [from, to) as fits, its start first.
void TSchedulerControl::scrollSpanIntoView(NaiveMs from, NaiveMs to) {
    if (view_ == ViewKind::Day) {
        const DayViewGeometry g = DayGeometry();
        // The position in content coordinates: adding the scroll offset removes the header and the
        // current scroll.
        const int top = g.YOfMs(data::msOfDay(from)) - g.HeaderHeight() + g.ScrollY();
        // The span is at least one row high, so a zero-length span still shows a row.
        const int bottom =
            top + std::max(g.Metrics().rowHeight, g.YOfMs(data::msOfDay(from) + (to - from)) -
                                                      g.YOfMs(data::msOfDay(from)));
        const int visible = g.ContentRect().height();
        if (bottom > g.ScrollY() + visible) {
            // If the span fits, this scrolls just enough to show its end; otherwise its start goes
            // to the top. Example with 300 px visible and top 400: a bottom of 500 scrolls to 200,
            // and a bottom of 900 scrolls to 400.
            verticalScrollBar()->setValue(std::min(top, bottom - visible));
        } else if (top < g.ScrollY()) {
            verticalScrollBar()->setValue(top);
        }
        return;
    }
    const TimeGridGeometry g = GridGeometry();
    const QRect content = g.ContentRect();
    // In the time grid the same rule works sideways, in viewport coordinates, by shifting the
    // scroll by the overshoot.
    const int left = g.XOfTime(from);
    const int right = std::max(g.XOfTime(to), left + g.Metrics().minStepWidth);
    if (right > content.right()) {
        horizontalScrollBar()->setValue(g.ScrollX() +
                                        std::min(left - content.left(), right - content.right()));
    } else if (left < content.left()) {
        horizontalScrollBar()->setValue(g.ScrollX() - (content.left() - left));
    }
}

void TSchedulerControl::ScrollCalendarIntoView(std::int32_t calendarId) {
    const int index = calendarPosition(calendarId);
    if (index < 0) {
        return;
    }
    // Turns the page as little as possible: a calendar before the page becomes its first, and one
    // after it becomes its last.
    if (index < firstCalendar_) {
        SetFirstCalendar(index);
    } else if (index >= firstCalendar_ + calendarsPerPage_) {
        SetFirstCalendar(index - calendarsPerPage_ + 1);
    }
}

void TSchedulerControl::ScrollEntryIntoView(std::int32_t entryId) {
    const StoreEntry* entry = store_.FindEntry(entryId);
    if (entry == nullptr) {
        return;
    }
    // The fields are copied first, because GoToDate emits signals before they are used.
    const std::int32_t calendarId = entry->calendarId;
    const NaiveMs start = entry->start;
    const NaiveMs finish = entry->finish;
    if (!contains(days_, data::dayOf(start))) {
        GoToDate(data::dateOfDay(data::dayOf(start)));
    }
    ScrollCalendarIntoView(calendarId);
    scrollSpanIntoView(start, finish);
}

// ---------------------------------------------------------------- keyboard

void TSchedulerControl::moveSelection(int rows, int columns, bool extend) {
    const std::vector<std::int32_t> page = PageCalendarIds();
    if (page.empty() || days_.empty()) {
        return;
    }
    const auto calendar = std::find(page.begin(), page.end(), selection_.calendarId);
    const auto day = std::find(days_.begin(), days_.end(), data::dayOf(cursor_));
    const int calendarCount = static_cast<int>(page.size());
    // Columns are counted across days: index = day * calendars + calendar. With 3 calendars,
    // moving right from day 0, calendar 2 (index 2) reaches day 1, calendar 0 (index 3).
    int index = static_cast<int>(day == days_.end() ? 0 : day - days_.begin()) * calendarCount +
                static_cast<int>(calendar == page.end() ? 0 : calendar - page.begin());
    index += columns;
    const int columnCount = calendarCount * static_cast<int>(days_.size());
    if (index < 0 || index >= columnCount) {
        // Past the page's edge: the neighbouring page of calendars, same day.
        const int first = firstCalendar_;
        Navigate(index < 0 ? NavigatorAction::PreviousPage : NavigatorAction::NextPage);
        // On the first or last page no turn happens, and the selection stays where it is.
        if (first == firstCalendar_) {
            return;
        }
        const std::vector<std::int32_t> newPage = PageCalendarIds();
        // The page turns on the day at that edge; going left keeps the first day and takes the new
        // page's last calendar.
        const std::size_t dayIndex = index < 0 ? 0 : days_.size() - 1;
        selectCell(index < 0 ? newPage.back() : newPage.front(),
                   data::startOfDay(days_[dayIndex]) + data::msOfDay(cursor_), false);
        return;
    }
    const std::int32_t newDay = days_[static_cast<std::size_t>(index / calendarCount)];
    const std::int32_t newCalendar = page[static_cast<std::size_t>(index % calendarCount)];
    // Rows move the time by steps and selectCell clamps it to the shown hours. Only vertical moves
    // extend the selection.
    selectCell(newCalendar, data::startOfDay(newDay) + data::msOfDay(cursor_) + rows * stepMs(),
               extend && columns == 0);
    ScrollTimeIntoView(cursor_);
}

void TSchedulerControl::moveTimeGridSelection(int steps, int rows, bool extend) {
    const std::vector<std::int32_t> page = PageCalendarIds();
    const std::vector<std::int32_t> days = gridDays();
    if (page.empty() || days.empty()) {
        return;
    }
    const auto calendar = std::find(page.begin(), page.end(), selection_.calendarId);
    int row = static_cast<int>(calendar == page.end() ? 0 : calendar - page.begin()) + rows;
    std::int32_t calendarId = 0;
    if (row < 0 || row >= static_cast<int>(page.size())) {
        Navigate(row < 0 ? NavigatorAction::PreviousPage : NavigatorAction::NextPage);
        // This is the turned page, or the same page when no turn was possible.
        const std::vector<std::int32_t> newPage = PageCalendarIds();
        calendarId = row < 0 ? newPage.back() : newPage.front();
    } else {
        calendarId = page[static_cast<std::size_t>(row)];
    }
    // Steps run on from a day's last quarter hour to the next shown day's first.
    const MinuteRange shown = shownMinutes();
    // Example: 08:00 to 17:00 at 15-minute steps gives 36 steps per day.
    const int perDay = (shown.last - shown.first) / TimeGridGeometry::StepMinutes;
    const auto day = std::find(days.begin(), days.end(), data::dayOf(cursor_));
    const int dayIndex = static_cast<int>(day == days.end() ? 0 : day - days.begin());
    const int stepInDay = (data::msOfDay(cursor_) / static_cast<int>(MsPerMinute) - shown.first) /
                          TimeGridGeometry::StepMinutes;
    const int total = perDay * static_cast<int>(days.size());
    // Steps are counted across all days and clamped to the ends. Example: day 1 at 08:15 is step
    // 37, and two steps left gives step 35, which is day 0 at 16:45.
    const int step = std::clamp(dayIndex * perDay + stepInDay + steps, 0, std::max(0, total - 1));
    const NaiveMs time =
        data::startOfDay(days[static_cast<std::size_t>(step / perDay)]) +
        (shown.first + (step % perDay) * TimeGridGeometry::StepMinutes) * MsPerMinute;
    // Only moves along time extend the selection; a change of calendar starts a new one.
    selectCell(calendarId, time, extend && rows == 0);
    ScrollTimeIntoView(cursor_);
}

bool TSchedulerControl::selectNeighbourEntry(bool next) {
    const std::vector<std::int32_t> days = view_ == ViewKind::Day ? days_ : gridDays();
    if (days.empty()) {
        return false;
    }
    std::vector<const StoreEntry*> entries;
    // Collects the selected calendar's entries that start on a shown day, reading from the start
    // of the first day to the end of the last.
    store_.ForEachEntry(selection_.calendarId, data::startOfDay(days.front()),
                        data::startOfDay(days.back() + 1), [&](const StoreEntry& entry) {
                            if (contains(days, data::dayOf(entry.start))) {
                                entries.push_back(&entry);
                            }
                            return true;
                        });
    // The order they are drawn in: by start, the longer first.
    std::sort(entries.begin(), entries.end(), [](const StoreEntry* a, const StoreEntry* b) {
        // Ordered by start, then longer first (by the negated finish), then by id, so the order is
        // total.
        return std::tuple(a->start, -a->finish, a->entryId) <
               std::tuple(b->start, -b->finish, b->entryId);
    });
    if (entries.empty()) {
        return false;
    }
    const StoreEntry* current = SelectedEntry();
    const auto at = std::find(entries.begin(), entries.end(), current);
    std::ptrdiff_t index = 0;
    // From the selected entry, the neighbour in draw order is chosen.
    if (at != entries.end()) {
        index = (at - entries.begin()) + (next ? 1 : -1);
    } else {
        const auto after = std::find_if(entries.begin(), entries.end(), [&](const StoreEntry* e) {
            return e->start >= selection_.start;
        });
        // With no selected entry in the list, next takes the first entry starting at or after the
        // selection start, and previous takes the one before it.
        index = (after - entries.begin()) - (next ? 0 : 1);
    }
    // At either end nothing changes and false lets Tab move the focus on as usual.
    if (index < 0 || index >= std::ssize(entries)) {
        return false;
    }
    const StoreEntry& chosen = *entries[static_cast<std::size_t>(index)];
    const std::int32_t chosenId = chosen.entryId;
    // The cell is set first, because selectCell does not touch the entry list.
    selectCell(selection_.calendarId, chosen.start, false);
    selectedEntries_ = {chosenId};
    ScrollEntryIntoView(chosenId);
    return true;
}

void TSchedulerControl::shiftDays(int direction) {
    const int shift = direction * periodDays(days_);
    std::vector<std::int32_t> days = days_;
    for (std::int32_t& day : days) {
        day += shift;
    }
    // The selection moves by the same amount. Without this, setDays would put it on the first day.
    const NaiveMs moved = selection_.start + shift * MsPerDay;
    setDays(std::move(days));
    selectCell(selection_.calendarId, moved, false);
}

void TSchedulerControl::turnCalendarPage(int direction) {
    const std::vector<std::int32_t> oldPage = PageCalendarIds();
    const auto at = std::find(oldPage.begin(), oldPage.end(), selection_.calendarId);
    const std::size_t index =
        at == oldPage.end() ? 0 : static_cast<std::size_t>(at - oldPage.begin());
    Navigate(direction < 0 ? NavigatorAction::PreviousPage : NavigatorAction::NextPage);
    const std::vector<std::int32_t> page = PageCalendarIds();
    if (!page.empty()) {
        // Keeps the selection at the same place on the page, clamped when the new page is shorter.
        selectCell(page[std::min(index, page.size() - 1)], cursor_, false);
    }
}

bool TSchedulerControl::focusNextPrevChild(bool next) {
    const Snapshot before = snapshot();
    // Tab and Backtab first walk through the entries and leave the widget only at the ends.
    if (selectNeighbourEntry(next)) {
        signalIfChanged(before);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TSchedulerControl::keyPressEvent(QKeyEvent* event) {
    // Sent for every key, including keys passed on unhandled.
    emit keyPressed(event->key(), event->modifiers());
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool day = view_ == ViewKind::Day;
    const Snapshot before = snapshot();
    switch (event->key()) {
    case Qt::Key_Up:
        // In the day view, Up and Down move by rows and Shift extends. In the time grid they
        // change calendar, and Left and Right move along time with Shift extending.
        day ? moveSelection(-1, 0, shift) : moveTimeGridSelection(0, -1, false);
        break;
    case Qt::Key_Down:
        day ? moveSelection(1, 0, shift) : moveTimeGridSelection(0, 1, false);
        break;
    case Qt::Key_Left:
        day ? moveSelection(0, -1, false) : moveTimeGridSelection(-1, 0, shift);
        break;
    case Qt::Key_Right:
        day ? moveSelection(0, 1, false) : moveTimeGridSelection(1, 0, shift);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int direction = event->key() == Qt::Key_PageDown ? 1 : -1;
        // With every calendar on one page there is nothing to turn: the days turn.
        if (control || static_cast<int>(shownCalendars_.size()) <= calendarsPerPage_) {
            shiftDays(direction);
        } else {
            turnCalendarPage(direction);
        }
        break;
    }
    case Qt::Key_Home: {
        const NaiveMs now = Now();
        // Home goes to today at the current time and scrolls it into view.
        GoToDate(data::dateOfDay(data::dayOf(now)), data::fromNaiveMs(now).time());
        break;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
        // Unhandled keys return here and keep the entry selection.
        return;
    }
    // Every handled key leaves a time selection, not an entry.
    selectedEntries_.clear();
    signalIfChanged(before);
}

// ---------------------------------------------------------------- mouse

void TSchedulerControl::selectUnderPointer(const HitInfo& hit, Qt::KeyboardModifiers modifiers,
                                           bool keepInside) {
    if (!hit.IsOverCalendarTime() || !hit.time) {
        return;
    }
    // `keepInside` (right click or double click) keeps what is already selected under the pointer,
    // so a menu acts on it. Ctrl toggles only on a left press.
    const bool toggle = modifiers.testFlag(Qt::ControlModifier) && !keepInside;
    if (hit.area == HitArea::Entry) {
        const bool selected = contains(selectedEntries_, hit.entryId);
        if (toggle && selected) {
            std::erase(selectedEntries_, hit.entryId);
        } else if (toggle) {
            // Inserted in order so that contains() can keep using a binary search.
            selectedEntries_.insert(
                std::upper_bound(selectedEntries_.begin(), selectedEntries_.end(), hit.entryId),
                hit.entryId);
        } else if (!(keepInside && selected)) {
            selectedEntries_ = {hit.entryId};
        }
        // The time selection moves to the clicked cell too, without extending.
        selectCell(hit.calendarId, *hit.time, false);
        return;
    }
    // Tests the hit time against the selection as a one-millisecond span.
    const bool inside = selection_.Meets(hit.calendarId, *hit.time, *hit.time + 1);
    selectedEntries_.clear();
    if (!(keepInside && inside)) {
        // Shift extends from the anchor kept by selectCell.
        selectCell(hit.calendarId, *hit.time, modifiers.testFlag(Qt::ShiftModifier));
    }
}

void TSchedulerControl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const HitInfo hit = hitInViewport(event->position().toPoint());
    const Snapshot before = snapshot();
    if (event->button() == Qt::LeftButton) {
        selectUnderPointer(hit, event->modifiers(), false);
        // Only a press on an empty cell starts dragging out a range.
        selectingRange_ = hit.area == HitArea::Cell;
        if (hit.area == HitArea::Entry) {
            // A press on an entry arms a drag, which mouseMoveEvent starts once the pointer
            // travels far enough.
            pressPoint_ = event->position().toPoint();
            pressHit_ = hit;
        }
    } else if (event->button() == Qt::RightButton) {
        selectUnderPointer(hit, event->modifiers(), true);
    }
    signalIfChanged(before);
}

void TSchedulerControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const HitInfo hit = hitInViewport(point);
    if (event->buttons().testFlag(Qt::LeftButton)) {
        if (pressPoint_ && !dragging_ &&
            (point - *pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            // startDrag runs the drag to its end before returning, so this move event stops here.
            startDrag();
            return;
        }
        // The range grows only within the calendar it started on.
        if (selectingRange_ && hit.IsOverCalendarTime() &&
            hit.calendarId == selection_.calendarId) {
            const Snapshot before = snapshot();
            selectCell(hit.calendarId, *hit.time, true);
            signalIfChanged(before);
        }
    }
    emit mouseMoved(hit);
    showHint(event->globalPosition().toPoint());
}

void TSchedulerControl::mouseReleaseEvent(QMouseEvent* event) {
    const HitInfo hit = hitInViewport(event->position().toPoint());
    selectingRange_ = false;
    pressPoint_.reset();
    // The release that follows a double click emits no clicked, so a double click yields a single
    // clicked and then doubleClicked.
    if (event->button() == Qt::LeftButton && !afterDoubleClick_) {
        emit clicked(hit);
    }
    afterDoubleClick_ = false;
    emit mouseReleased(hit, event->button());
}

void TSchedulerControl::mouseDoubleClickEvent(QMouseEvent* event) {
    const HitInfo hit = hitInViewport(event->position().toPoint());
    const Snapshot before = snapshot();
    selectUnderPointer(hit, event->modifiers(), true);
    signalIfChanged(before);
    afterDoubleClick_ = true;
    emit doubleClicked(hit);
}

// The hit that a keyboard-opened menu reports: the selected entry if exactly one is selected,
// otherwise the selected cell.
HitInfo TSchedulerControl::selectionHit() const {
    HitInfo hit;
    hit.calendarId = selection_.calendarId;
    hit.calendarPosition = calendarPosition(selection_.calendarId);
    hit.time = selection_.start;
    hit.area = HitArea::Cell;
    if (const StoreEntry* entry = SelectedEntry()) {
        hit.area = HitArea::Entry;
        hit.entryId = entry->entryId;
    }
    return hit;
}

void TSchedulerControl::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Mouse) {
        const HitInfo hit = selectionHit();
        const QRect rect = hit.area == HitArea::Entry ? EntryRect(hit.entryId)
                                                      : CellRect(hit.calendarId, selection_.start);
        // A selection scrolled out of view puts the menu at the viewport's centre. The rect is in
        // control coordinates, so it maps through the control.
        const QPoint at = rect.isEmpty() ? viewport()->geometry().center() : rect.center();
        emit contextMenuRequested(hit, mapToGlobal(at));
        return;
    }
    const HitInfo hit = hitInViewport(event->pos());
    // Right-clicking the ruler in the day view opens the scale menu instead of emitting the
    // signal.
    if (hit.area == HitArea::TimeRuler && view_ == ViewKind::Day) {
        openTimeRulerMenu(event->globalPos());
        return;
    }
    emit contextMenuRequested(hit, event->globalPos());
}

void TSchedulerControl::openTimeRulerMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("timeRulerMenu"));
    // The menu deletes itself on close; popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int minutes : {60, 30, 15, 10, 6, 5}) {
        QAction* action =
            menu->addAction(TSchedulerControl_Texts().text(QStringLiteral("minutes")).arg(minutes));
        action->setCheckable(true);
        action->setChecked(minutes == timeScale_);
        action->setData(minutes);
        // Choosing the scale already in use does nothing, since SetTimeScale ignores it.
        connect(action, &QAction::triggered, this, [this, minutes] { SetTimeScale(minutes); });
    }
    menu->popup(globalPos);
}

void TSchedulerControl::SetHintsEnabled(bool enabled) {
    hintsEnabled_ = enabled;
    if (!enabled) {
        QToolTip::hideText();
    }
}

void TSchedulerControl::showHint(const QPoint& globalPos) {
    // The hint shows only when hints are enabled and there is text; otherwise a visible tooltip is
    // hidden.
    if (hintsEnabled_ && !hintText_.isEmpty()) {
        QToolTip::showText(globalPos, hintText_, viewport());
    } else if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

bool TSchedulerControl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        // Hides the tooltip when the pointer leaves the viewport.
        QToolTip::hideText();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TSchedulerControl::wheelEvent(QWheelEvent* event) {
    if (view_ == ViewKind::TimeGrid) {
        // Time runs sideways in the time grid; so does the wheel.
        QApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// ---------------------------------------------------------------- dragging

void TSchedulerControl::startDrag() {
    const HitInfo press = pressHit_;
    const QPoint pressPoint = *pressPoint_;
    // Clearing the press first keeps later move events from starting another drag.
    pressPoint_.reset();
    selectingRange_ = false;
    const StoreEntry* entry = store_.FindEntry(press.entryId);
    if (entry == nullptr ||
        (Hooks.BeforeDrag && !Hooks.BeforeDrag(*entry, press.time.value_or(entry->start)))) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(EntryMimeData(press.entryId).release());
    // The image is the visible part of the entry, and the hot spot keeps the pointer at the place
    // it was grabbed.
    const QRect shown =
        EntryRect(press.entryId).translated(-viewport()->pos()) & viewport()->rect();
    if (!shown.isEmpty()) {
        drag->setPixmap(viewport()->grab(shown));
        drag->setHotSpot(pressPoint - shown.topLeft());
    }
    // `dragging_` marks a drag from this control, so dragMoveEvent can keep its grab offset. exec
    // returns only when the drag ends.
    dragging_ = true;
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    dragging_ = false;
    dropTarget_.reset();
    viewport()->update();
    emit dragFinished();
}

std::optional<HitInfo> TSchedulerControl::dropTarget(const QPoint& viewportPoint,
                                                     const QMimeData* mime) {
    const std::optional<std::int32_t> entryId = EntryIdOfMime(mime);
    const StoreEntry* entry = entryId ? store_.FindEntry(*entryId) : nullptr;
    const HitInfo hit = hitInViewport(viewportPoint);
    // A target needs a known entry in the data, a point over calendar time, and the DragOver
    // hook's consent when there is one.
    if (entry == nullptr || !hit.IsOverCalendarTime() || (Hooks.DragOver && !Hooks.DragOver(hit))) {
        return std::nullopt;
    }
    return hit;
}

void TSchedulerControl::dragEnterEvent(QDragEnterEvent* event) {
    // Entering accepts any data that names an entry; dragMoveEvent does the full check.
    if (EntryIdOfMime(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TSchedulerControl::dragMoveEvent(QDragMoveEvent* event) {
    const std::optional<HitInfo> target =
        dropTarget(event->position().toPoint(), event->mimeData());
    std::optional<TimeSelection> indicator;
    if (target) {
        // Not null, because dropTarget returns a value only for an existing entry.
        const StoreEntry* entry = store_.FindEntry(*EntryIdOfMime(event->mimeData()));
        // Where the entry would lie: grabbed at the same distance from its start.
        const NaiveMs grabOffset =
            dragging_ && pressHit_.entryId == entry->entryId && pressHit_.time
                ? *pressHit_.time - entry->start
                : 0;
        const NaiveMs start = *target->time - grabOffset;
        indicator =
            TimeSelection{target->calendarId, start,
                          start + std::max<NaiveMs>(entry->finish - entry->start, stepMs())};
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    // Repaints only when the indicator actually changes.
    if (indicator != dropTarget_) {
        dropTarget_ = indicator;
        viewport()->update();
    }
}

void TSchedulerControl::dragLeaveEvent(QDragLeaveEvent*) {
    dropTarget_.reset();
    viewport()->update();
}

void TSchedulerControl::dropEvent(QDropEvent* event) {
    dropTarget_.reset();
    viewport()->update();
    const std::optional<std::int32_t> entryId = EntryIdOfMime(event->mimeData());
    const StoreEntry* entry = entryId ? store_.FindEntry(*entryId) : nullptr;
    if (entry != nullptr && Hooks.AfterDrag) {
        // The hook gets the drop point's hit as it is, even when it is not over calendar time.
        Hooks.AfterDrag(*entry, hitInViewport(event->position().toPoint()));
    }
    // The control never moves the entry; whatever the window did, the drop is refused.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

} // namespace kestova::agenda
