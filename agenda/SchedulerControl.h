#pragma once
// The scheduler control: the day view (one or several selected days, the calendars of
// the current page side by side in each day) and the time-grid view (calendars as rows,
// time running to the right) over the scheduler store, with a calendar navigator,
// selection, keyboard navigation, hit testing and dragging of entries.
//
// It shows and selects; it never changes an entry. The window decides through the
// hooks (work time, cell colours, calendar headers, dragging) and hears clicks, keys
// and context-menu requests through the signals, with what lies under the pointer.
// Reloading the store does not rebuild anything: every paint asks the store's index
// for what is visible.

#include "agenda/DayViewGeometry.h"
#include "agenda/SchedulerTypes.h"
#include "agenda/TimeGridGeometry.h"
#include "data/SchedulerStore.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QToolButton;

namespace kestova::agenda {

namespace detail {
class TResourceNavigator;
}

class TSchedulerControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TSchedulerControl(data::TSchedulerStore& store, QWidget* parent = nullptr);
    ~TSchedulerControl() override;

    data::TSchedulerStore& Store() const { return store_; }

    // The window's hooks; set them before showing, or call Refresh() afterwards.
    SchedulerHooks Hooks;
    // The current time for the time mark and Home; the wall clock unless a test sets it.
    std::function<data::NaiveMs()> Now;

    // ---- view
    ViewKind View() const { return view_; }
    void SetView(ViewKind view);
    int TimeScale() const { return timeScale_; } // minutes per row of the day view
    void SetTimeScale(int minutes);              // 5, 6, 10, 15, 20, 30 or 60
    bool WorkTimeOnly() const { return workTimeOnly_; }
    void SetWorkTimeOnly(bool workTimeOnly);
    // Repaints and re-reads what the store says about calendars and work hours.
    void Refresh();

    // ---- calendars: the store's visible calendars, a page of them at a time
    std::vector<std::int32_t> ShownCalendarIds() const { return shownCalendars_; }
    std::vector<std::int32_t> PageCalendarIds() const;
    int CalendarsPerPage() const { return calendarsPerPage_; }
    void SetCalendarsPerPage(int count);
    int FirstCalendar() const { return firstCalendar_; } // index into ShownCalendarIds
    void SetFirstCalendar(int index);
    void Navigate(NavigatorAction action);
    QToolButton* NavigatorButton(NavigatorAction action) const;

    // ---- days and selection
    std::vector<QDate> SelectedDays() const;
    void SelectDays(const std::vector<QDate>& days);
    // Shows the date (keeping a several-day selection's shape where it fits) and moves
    // the time selection there, to the time when one is given.
    void GoToDate(const QDate& date, std::optional<QTime> time = {});
    const TimeSelection& Selection() const { return selection_; }
    data::NaiveMs SelectionStart() const { return selection_.start; }
    void SelectTime(std::int32_t calendarId, data::NaiveMs start, data::NaiveMs finish);
    const std::vector<std::int32_t>& SelectedEntryIds() const { return selectedEntries_; }
    // The selected entry when exactly one is selected.
    const data::StoreEntry* SelectedEntry() const;
    void SelectEntry(std::int32_t entryId);
    void ClearSelectedEntries();
    void ScrollTimeIntoView(data::NaiveMs time);
    void ScrollCalendarIntoView(std::int32_t calendarId);
    void ScrollEntryIntoView(std::int32_t entryId);

    // ---- what lies under a point of this widget
    HitInfo HitTest(const QPoint& point) const;
    // Where an entry is drawn now, in this widget's coordinates; empty when not shown.
    QRect EntryRect(std::int32_t entryId) const;
    // Where a cell is, in this widget's coordinates; empty when not shown.
    QRect CellRect(std::int32_t calendarId, data::NaiveMs time) const;

    // ---- hints shown at the pointer
    void SetHintText(const QString& text) { hintText_ = text; }
    QString HintText() const { return hintText_; }
    void SetHintsEnabled(bool enabled);
    bool HintsEnabled() const { return hintsEnabled_; }

    bool IsDragging() const { return dragging_; }

    // ---- geometry of the views as shown now, in viewport coordinates
    DayViewGeometry DayGeometry() const;
    TimeGridGeometry GridGeometry() const;
    // Paints the current view as the screen shows it, clipped to `clip` (viewport
    // coordinates); painting into an image or a page uses the same code.
    void PaintView(QPainter& painter, const QRect& clip) const;

signals:
    void selectionChanged();
    void contentDrawn();
    // The shown days, the page of calendars, the view or the scale changed.
    void layoutChanged();
    void timeScaleChanged(int minutes);
    void clicked(const kestova::agenda::HitInfo& hit);
    void doubleClicked(const kestova::agenda::HitInfo& hit);
    void mouseReleased(const kestova::agenda::HitInfo& hit, Qt::MouseButton button);
    void mouseMoved(const kestova::agenda::HitInfo& hit);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A right click (after selecting what lies there) or the menu key: the window opens
    // its entry menu or its cell menu at `globalPos`.
    void contextMenuRequested(const kestova::agenda::HitInfo& hit, const QPoint& globalPos);
    // A drag started here has ended, dropped or not.
    void dragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Snapshot; // selection state before a change, to signal only real changes

    // layout
    void storeChanged();
    void rebuildCalendars();
    void updateScrollBars();
    void placeNavigator();
    void updateNavigator();
    std::vector<std::int32_t> gridDays() const;
    std::vector<const data::StoreCalendar*> pageCalendars() const;
    std::vector<int> pagePositions() const;
    MinuteRange shownMinutes() const;
    data::NaiveMs stepMs() const;
    int calendarPosition(std::int32_t calendarId) const;
    HitInfo hitInViewport(const QPoint& point) const;
    HitInfo hitDayView(const QPoint& point) const;
    HitInfo hitTimeGrid(const QPoint& point) const;
    QPoint toControl(const QPoint& viewportPoint) const;

    // selection
    Snapshot snapshot() const;
    void signalIfChanged(const Snapshot& before);
    void selectCell(std::int32_t calendarId, data::NaiveMs time, bool extend);
    void selectUnderPointer(const HitInfo& hit, Qt::KeyboardModifiers modifiers, bool keepInside);
    void moveSelection(int rows, int columns, bool extend);
    void moveTimeGridSelection(int steps, int rows, bool extend);
    bool selectNeighbourEntry(bool next);
    void shiftDays(int direction);
    void turnCalendarPage(int direction);
    void scrollSpanIntoView(data::NaiveMs from, data::NaiveMs to);
    void setDays(std::vector<std::int32_t> days);
    std::int32_t defaultCalendar() const;

    // mouse, menus, dragging
    void showHint(const QPoint& globalPos);
    void openTimeRulerMenu(const QPoint& globalPos);
    void startDrag();
    std::optional<HitInfo> dropTarget(const QPoint& viewportPoint, const QMimeData* mime);
    HitInfo selectionHit() const;

    data::TSchedulerStore& store_;
    detail::TResourceNavigator* navigator_ = nullptr;
    ViewKind view_ = ViewKind::Day;
    int timeScale_ = 15;
    bool workTimeOnly_ = false;
    int calendarsPerPage_ = 4;
    int firstCalendar_ = 0;
    std::vector<std::int32_t> shownCalendars_;
    std::vector<std::int32_t> days_; // days from 1970-01-01, ascending
    TimeSelection selection_;
    data::NaiveMs anchor_ = 0; // the cell a range selection started from
    data::NaiveMs cursor_ = 0; // the cell the keys move; the selection spans anchor to cursor
    std::vector<std::int32_t> selectedEntries_; // ascending
    QString hintText_;
    bool hintsEnabled_ = false;
    // mouse
    std::optional<QPoint> pressPoint_; // viewport coordinates of a left press
    HitInfo pressHit_;
    bool selectingRange_ = false;
    bool afterDoubleClick_ = false;
    bool dragging_ = false;
    std::optional<TimeSelection> dropTarget_;
    MinuteRange scrolledRange_; // the range the scroll bars were set for
};

} // namespace kestova::agenda
