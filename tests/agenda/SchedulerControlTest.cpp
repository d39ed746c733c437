// The scheduler control on a real widget: what lies under a point, selection by mouse
// and keys, the window's hooks in the painted picture, entries in their label colour,
// the calendar navigator, the time-ruler menu and the drag hooks.

#include "agenda/SchedulerControl.h"

#include "agenda/DateNavigator.h"
#include "agenda/EntryDrag.h"
#include "agenda/SchedulerColors.h"
#include "lang/LangTable.h"
#include "tests/support/GuiWaits.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace kestova;
using agenda::HitArea;
using agenda::HitInfo;
using agenda::NavigatorAction;
using agenda::TSchedulerControl;
using agenda::ViewKind;
using data::MsPerMinute;
using data::NaiveMs;
using data::StoreCalendar;
using data::StoreEntry;
using data::TSchedulerStore;
using test::EventTimeout;

// Registers HitInfo with the meta-type system, so QSignalSpy can hold it in a QVariant and the
// tests can read it back with value<HitInfo>().
Q_DECLARE_METATYPE(kestova::agenda::HitInfo)

namespace {

// Reference day for every time in the fixture; other days are offsets from it, such as addDays(1)
// for entry 104's Tuesday and addDays(12) for the Saturday used by GoToDate.
const QDate Monday(2026, 3, 2);

// Builds a naive millisecond time from a date and a wall-clock time; the minute defaults to zero,
// so at(Monday, 9) is 09:00.
NaiveMs at(const QDate& date, int hour, int minute = 0) {
    return data::toNaiveMs(date, QTime(hour, minute));
}

// Pairs a store entry with its texts. Only the first text, the caption, is filled and the other
// three stay empty.
std::pair<StoreEntry, TSchedulerStore::EntryTexts> entry(std::int32_t id, std::int32_t calendar,
                                                         NaiveMs start, NaiveMs finish,
                                                         std::int32_t labelColor,
                                                         const char* caption) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    e.labelColor = labelColor;
    // labelColor stays the raw integer the control turns into a fill colour, read with red in the
    // low byte: entriesAreFilledWithTheirLabelColour expects 0x0000FF as QColor(255, 0, 0).
    return {e, {QString::fromUtf8(caption), {}, {}, {}}};
}

// Six calendars (11 to 16), four to a page; Monday 08:00-12:00 in 16 rows of 15 minutes.
struct Scheduler {
    // Declared before control because control is built from a reference to it, and members are
    // constructed in declaration order.
    TSchedulerStore store;
    TSchedulerControl control{store};

    // Fills the store before the control is shown. A work time of 08:00 to 12:00 with 15-minute
    // rows gives 4 hours × 4 = 16 rows, the RowCount the first test checks.
    Scheduler() {
        std::vector<StoreCalendar> calendars;
        for (int i = 0; i < 6; ++i) {
            // Ids run 11 + i with captions "Kalender 11" to "Kalender 16", so the header hook test
            // can find calendars by caption.
            calendars.push_back(
                {11 + i, QStringLiteral("Kalender %1").arg(11 + i), 0xC0C0C0, i < 3 ? 1 : 2, true});
        }
        store.SetCalendars(calendars);
        store.SetWorkStart(QTime(8, 0));
        store.SetWorkFinish(QTime(12, 0));
        // 101 and 105 overlap from 08:30 to 09:00 in calendar 11 to test side-by-side layout. 103
        // has an empty caption, and 104 lies on Tuesday, which has no rect while only Monday is
        // shown.
        store.SetEntries({
            entry(101, 11, at(Monday, 8, 30), at(Monday, 9, 30), 0x0000FF, "A"), // red
            entry(102, 12, at(Monday, 9), at(Monday, 10), 0x00FF00, "B"),        // green
            entry(103, 13, at(Monday, 8), at(Monday, 8, 15), 0xFF0000, ""),      // blue
            entry(104, 11, at(Monday.addDays(1), 9), at(Monday.addDays(1), 10), 0x0000FF, "C"),
            entry(105, 11, at(Monday, 8, 30), at(Monday, 9), 0x00FFFF, "D"), // yellow
        });
        // A fixed clock at 10:05 makes Home land on the 10:00 row on every run.
        control.Now = [] { return at(Monday, 10, 5); };
        // Limits the rows to the work time. entriesAndTimesScrollIntoView turns this off to get a
        // whole day that has to scroll.
        control.SetWorkTimeOnly(true);
        // Only Monday is shown, so entries on other days have no rectangle until their day is
        // selected.
        control.SelectDays({Monday});
        control.resize(900, 600);
        control.show();
    }

    // Waits up to EventTimeout for the window to be exposed; every test that paints or measures
    // geometry calls this first.
    bool shown() { return QTest::qWaitForWindowExposed(&control, EventTimeout); }
    QWidget* viewport() const { return control.viewport(); }
    // A point of the control from a point of the viewport.
    QPoint fromViewport(const QPoint& point) const { return point + control.viewport()->pos(); }
    // CellRect and EntryRect are in control coordinates, while the DayGeometry rectangles are in
    // viewport coordinates and go through fromViewport.
    QPoint cellCenter(std::int32_t calendar, NaiveMs time) const {
        return control.CellRect(calendar, time).center();
    }
    // Grabs only the viewport, so colorAt subtracts the viewport's offset inside the control
    // before reading a pixel.
    QImage picture() const { return control.viewport()->grab().toImage(); }
    QColor colorAt(const QPoint& controlPoint) const {
        return picture().pixelColor(controlPoint - control.viewport()->pos());
    }
    // A right click as the platform delivers it: the press, then the context-menu event.
    void rightClick(const QPoint& controlPoint) {
        // The mouse press goes to the viewport in its own coordinates. The context-menu event
        // carries the same local point and its global position mapped through the viewport.
        const QPoint point = controlPoint - viewport()->pos();
        QTest::mouseClick(viewport(), Qt::RightButton, {}, point);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
        QApplication::sendEvent(viewport(), &menu);
    }
    void press(Qt::MouseButton button, const QPoint& controlPoint,
               Qt::KeyboardModifiers modifiers = {}) {
        // Clicks are sent to the viewport, which receives the scroll area's mouse input, after
        // converting the control point into viewport coordinates.
        QTest::mouseClick(viewport(), button, modifiers, controlPoint - viewport()->pos());
    }
};

} // namespace

class SchedulerControlTest : public QObject {
    Q_OBJECT
private slots:
    void hitTestTellsAreasCalendarsTimesAndEntries() {
        Scheduler s;
        QVERIFY(s.shown());
        const agenda::DayViewGeometry g = s.control.DayGeometry();
        // 16 rows = four work hours of four quarter-hour rows.
        QCOMPARE(g.RowCount(), 16);
        const QRect entry101 = s.control.EntryRect(101);
        QVERIFY(!entry101.isEmpty());
        struct Case {
            const char* name;
            QPoint point;
            HitArea area;
            std::int32_t calendar;
            std::optional<NaiveMs> time;
            std::int32_t entryId;
        };
        // Headers report midnight of their day as the time, and the day header names no calendar.
        // The ruler point takes the ruler's x and row 4's y: 08:00 + 4 × 15 min = 09:00. The
        // snapped case points 3 px right and 19 px down from the top left of column 3 (calendar
        // 14), row 5, and expects that row's start, 09:15.
        const std::vector<Case> cases{
            {"corner", s.fromViewport({5, 5}), HitArea::None, 0, {}, 0},
            {"day header", s.fromViewport(g.DayHeaderRect(0).center()), HitArea::DayHeader, 0,
             at(Monday, 0), 0},
            {"calendar header", s.fromViewport(g.ResourceHeaderRect({0, 1}).center()),
             HitArea::CalendarHeader, 12, at(Monday, 0), 0},
            {"time ruler",
             s.fromViewport(QPoint(g.RulerRect().center().x(), g.CellRect({0, 0}, 4).center().y())),
             HitArea::TimeRuler, 0, at(Monday, 9), 0},
            {"empty cell", s.cellCenter(13, at(Monday, 8, 45)), HitArea::Cell, 13,
             at(Monday, 8, 45), 0},
            {"cell, time snapped to the row",
             s.fromViewport(g.CellRect({0, 3}, 5).topLeft() + QPoint(3, 19)), HitArea::Cell, 14,
             at(Monday, 9, 15), 0},
            {"entry", entry101.center(), HitArea::Entry, 11, at(Monday, 8, 45), 101},
            {"overlapping entry beside it", s.control.EntryRect(105).center(), HitArea::Entry, 11,
             at(Monday, 8, 30), 105},
            {"navigator",
             s.control.NavigatorButton(NavigatorAction::NextPage)->geometry().center() +
                 s.control.NavigatorButton(NavigatorAction::NextPage)->parentWidget()->pos(),
             HitArea::Navigator,
             0,
             {},
             0},
        };
        // The navigator case maps the button centre through its parent's position, because a
        // button's geometry is relative to its parent. Each field is checked with the case name as
        // the failure message.
        for (const Case& c : cases) {
            const HitInfo hit = s.control.HitTest(c.point);
            QVERIFY2(hit.area == c.area, c.name);
            QVERIFY2(hit.calendarId == c.calendar, c.name);
            QVERIFY2(hit.time == c.time, c.name);
            QVERIFY2(hit.entryId == c.entryId, c.name);
        }
        // calendarPosition is the zero-based column on the page: 11, 12, 13 gives 2 for calendar
        // 13.
        QCOMPARE(s.control.HitTest(s.cellCenter(13, at(Monday, 8, 45))).calendarPosition, 2);
    }

    void clicksSelectCellsRangesAndEntries() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy changed(&s.control, &TSchedulerControl::selectionChanged);
        QSignalSpy clicked(&s.control, &TSchedulerControl::clicked);
        // A plain click selects exactly the clicked row, 10:30 to 10:45, and emits one
        // selectionChanged and one clicked carrying a Cell hit.
        s.press(Qt::LeftButton, s.cellCenter(12, at(Monday, 10, 30)));
        QCOMPARE(s.control.Selection().calendarId, 12);
        QCOMPARE(s.control.Selection().start, at(Monday, 10, 30));
        QCOMPARE(s.control.Selection().finish, at(Monday, 10, 45));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).value<HitInfo>().area, HitArea::Cell);

        // Shift keeps the anchor at 10:30 and extends to the end of the clicked 11:15 row, 11:30.
        s.press(Qt::LeftButton, s.cellCenter(12, at(Monday, 11, 15)), Qt::ShiftModifier);
        QCOMPARE(s.control.Selection().start, at(Monday, 10, 30));
        QCOMPARE(s.control.Selection().finish, at(Monday, 11, 30));
        // Dragging over the cells selects from the pressed one.
        QTest::mousePress(s.viewport(), Qt::LeftButton, {},
                          s.cellCenter(13, at(Monday, 11)) - s.viewport()->pos());
        QTest::mouseMove(s.viewport(), s.cellCenter(13, at(Monday, 10, 15)) - s.viewport()->pos());
        QTest::mouseRelease(s.viewport(), Qt::LeftButton, {},
                            s.cellCenter(13, at(Monday, 10, 15)) - s.viewport()->pos());
        // Pressed on 11:00 and released on 10:15, the range is ordered: 10:15 to the end of the
        // 11:00 row, 11:15. The calendar follows the drag to 13.
        QCOMPARE(s.control.Selection().calendarId, 13);
        QCOMPARE(s.control.Selection().start, at(Monday, 10, 15));
        QCOMPARE(s.control.Selection().finish, at(Monday, 11, 15));

        // Clicking an entry selects it and moves the time selection to the entry's calendar.
        s.press(Qt::LeftButton, s.control.EntryRect(101).center());
        QVERIFY(s.control.SelectedEntry() != nullptr);
        QCOMPARE(s.control.SelectedEntry()->entryId, 101);
        QCOMPARE(s.control.Selection().calendarId, 11);
        // Ctrl adds 105 to the selection; the ids come back ordered 101, 105.
        s.press(Qt::LeftButton, s.control.EntryRect(105).center(), Qt::ControlModifier);
        QCOMPARE(s.control.SelectedEntryIds(), (std::vector<std::int32_t>{101, 105}));
        QCOMPARE(s.control.SelectedEntry(), nullptr); // only when exactly one
        // A plain click on an empty cell clears the entry selection.
        s.press(Qt::LeftButton, s.cellCenter(14, at(Monday, 11)));
        QVERIFY(s.control.SelectedEntryIds().empty());
    }

    void keysMoveTheSelectionPagesAndDays() {
        Scheduler s;
        QVERIFY(s.shown());
        // The walk starts from calendar 12, row 09:00.
        s.press(Qt::LeftButton, s.cellCenter(12, at(Monday, 9)));
        int keys = 0; // the modifier keys the test presses reach the window too
        // Counts every key except Shift and Control, so the total must equal the number of steps.
        connect(&s.control, &TSchedulerControl::keyPressed, this,
                [&](int key) { keys += key != Qt::Key_Shift && key != Qt::Key_Control; });
        struct Step {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            std::int32_t calendar;
            NaiveMs start, finish;
            int firstCalendar;
        };
        const QDate tuesday = Monday.addDays(1);
        // Down moves one row to 09:15–09:30, Shift+Down extends to 09:45, and Up collapses to the
        // 09:15 row. With four calendars to a page out of six, the first index can reach at most 6
        // − 4 = 2, so PageDown shows index 2. The selection keeps its page column 1, which is now
        // calendar 14. Ctrl+PageDown moves one day and keeps the calendar and row. Home returns to
        // today and snaps Now (10:05) to the 10:00 row.
        const std::vector<Step> steps{
            {"down", Qt::Key_Down, {}, 12, at(Monday, 9, 15), at(Monday, 9, 30), 0},
            {"shift down extends", Qt::Key_Down, Qt::ShiftModifier, 12, at(Monday, 9, 15),
             at(Monday, 9, 45), 0},
            {"up", Qt::Key_Up, {}, 12, at(Monday, 9, 15), at(Monday, 9, 30), 0},
            {"right: next calendar",
             Qt::Key_Right,
             {},
             13,
             at(Monday, 9, 15),
             at(Monday, 9, 30),
             0},
            {"left", Qt::Key_Left, {}, 12, at(Monday, 9, 15), at(Monday, 9, 30), 0},
            {"page down: next page of calendars",
             Qt::Key_PageDown,
             {},
             14,
             at(Monday, 9, 15),
             at(Monday, 9, 30),
             2},
            {"page up", Qt::Key_PageUp, {}, 12, at(Monday, 9, 15), at(Monday, 9, 30), 0},
            {"ctrl page down: next day", Qt::Key_PageDown, Qt::ControlModifier, 12,
             at(tuesday, 9, 15), at(tuesday, 9, 30), 0},
            {"up", Qt::Key_Up, {}, 12, at(tuesday, 9), at(tuesday, 9, 15), 0},
            {"home: today, now", Qt::Key_Home, {}, 12, at(Monday, 10), at(Monday, 10, 15), 0},
        };
        for (const Step& step : steps) {
            QTest::keyClick(&s.control, step.key, step.modifiers);
            QVERIFY2(s.control.Selection().calendarId == step.calendar, step.name);
            QVERIFY2(s.control.Selection().start == step.start, step.name);
            QVERIFY2(s.control.Selection().finish == step.finish, step.name);
            QVERIFY2(s.control.FirstCalendar() == step.firstCalendar, step.name);
        }
        // After Ctrl+PageDown and Home, the shown days are back to Monday alone.
        QCOMPARE(s.control.SelectedDays(), std::vector<QDate>{Monday});
        QCOMPARE(keys, static_cast<int>(steps.size()));
        // From 10:00, eight Up presses reach 08:00; the other two change nothing.
        for (int i = 0; i < 10; ++i) { // stops at the first row
            QTest::keyClick(&s.control, Qt::Key_Up);
        }
        QCOMPARE(s.control.Selection().start, at(Monday, 8));

        // Tab walks the selected calendar's entries by start.
        s.press(Qt::LeftButton, s.cellCenter(11, at(Monday, 8)));
        // Tab from calendar 11 with no entry selected picks 101 first. 101 and 105 both start at
        // 08:30, and 101 comes before 105.
        QTest::keyClick(&s.control, Qt::Key_Tab);
        QVERIFY(s.control.SelectedEntry() != nullptr);
        QCOMPARE(s.control.SelectedEntry()->entryId, 101);
        QTest::keyClick(&s.control, Qt::Key_Tab);
        QCOMPARE(s.control.SelectedEntry()->entryId, 105);
        QTest::keyClick(&s.control, Qt::Key_Backtab);
        QCOMPARE(s.control.SelectedEntry()->entryId, 101);
    }

    void goingToADateKeepsAWorkWeekShape() {
        Scheduler s;
        QVERIFY(s.shown());
        std::vector<QDate> week;
        for (int i = 0; i < 5; ++i) {
            week.push_back(Monday.addDays(i));
        }
        // Shows a five-day shape, Monday to Friday.
        s.control.SelectDays(week);
        QSignalSpy changed(&s.control, &TSchedulerControl::selectionChanged);
        // The target, Monday + 9, lies in the next week. The five-day shape moves to start on that
        // week's Monday (Monday + 7), and 11:20 becomes the start of the 11:15 row.
        s.control.GoToDate(Monday.addDays(9), QTime(11, 20)); // Wednesday of the next week
        QCOMPARE(s.control.SelectedDays().front(), Monday.addDays(7));
        QCOMPARE(s.control.SelectedDays().size(), std::size_t(5));
        QCOMPARE(s.control.Selection().start, at(Monday.addDays(9), 11, 15));
        // The whole move emits a single selectionChanged.
        QCOMPARE(changed.count(), 1);
        // With no time given, the 11:15 time of day is kept. A Saturday is not in the shape, so
        // the days fall back to that single date.
        s.control.GoToDate(Monday.addDays(12)); // a Saturday: no such day in the shape
        QCOMPARE(s.control.SelectedDays(), std::vector<QDate>{Monday.addDays(12)});
        QCOMPARE(s.control.Selection().start, at(Monday.addDays(12), 11, 15));
    }

    void cellColoursComeFromTheWindowsHooks() {
        Scheduler s;
        std::vector<std::pair<std::int32_t, int>> styleCalls; // calendar, position
        // Calendar 13 is never work time; the others are work time only before 11:00.
        s.control.Hooks.IsWorkTime = [](std::int32_t calendar, NaiveMs time) {
            return calendar != 13 && time < at(Monday, 11);
        };
        // Records each call as (calendar, page column). It returns a colour only for calendar 14
        // at 10:00; nullopt leaves the control's own work or non-work colour.
        s.control.Hooks.ContentStyle = [&](std::int32_t calendar, NaiveMs time,
                                           int position) -> std::optional<QColor> {
            styleCalls.emplace_back(calendar, position);
            if (calendar == 14 && time == at(Monday, 10)) {
                return QColor(10, 200, 30);
            }
            return std::nullopt;
        };
        // Refresh makes the hooks set after construction take effect for the next paint.
        s.control.Refresh();
        QVERIFY(s.shown());
        // The hook colour wins over the work colour. At 10:15 it falls back to WorkCell, at 11:00
        // to NonWorkCell because IsWorkTime turns false, and calendar 13 is NonWorkCell
        // throughout.
        QCOMPARE(s.colorAt(s.cellCenter(14, at(Monday, 10))), QColor(10, 200, 30));
        QCOMPARE(s.colorAt(s.cellCenter(14, at(Monday, 10, 15))),
                 agenda::SchedulerColors::WorkCell);
        QCOMPARE(s.colorAt(s.cellCenter(14, at(Monday, 11))), agenda::SchedulerColors::NonWorkCell);
        QCOMPARE(s.colorAt(s.cellCenter(13, at(Monday, 10))), agenda::SchedulerColors::NonWorkCell);
        const auto calledFor = [&](std::int32_t calendar, int position) {
            return std::find(styleCalls.begin(), styleCalls.end(),
                             std::make_pair(calendar, position)) != styleCalls.end();
        };
        // The time selection (calendar 11 at 08:00) is drawn in the selection colour.
        QCOMPARE(s.colorAt(s.cellCenter(11, at(Monday, 8))), agenda::SchedulerColors::Selection);
        // The position argument is the page column: calendar 11 is column 0 and 14 is column 3.
        // Calendar 15 is off the first page of four, so it is never asked.
        QVERIFY(calledFor(11, 0));
        QVERIFY(calledFor(14, 3));
        QVERIFY(!calledFor(15, 4)); // not on the page
    }

    void entriesAreFilledWithTheirLabelColour() {
        Scheduler s;
        QVERIFY(s.shown());
        // The expected colours show the byte order: 0x00FF00 stays green, 0xFF0000 becomes blue,
        // and 0x00FFFF becomes (255, 255, 0).
        const std::vector<std::pair<std::int32_t, QColor>> cases{{101, QColor(255, 0, 0)},
                                                                 {102, QColor(0, 255, 0)},
                                                                 {103, QColor(0, 0, 255)},
                                                                 {105, QColor(255, 255, 0)}};
        for (const auto& [id, color] : cases) {
            const QRect rect = s.control.EntryRect(id);
            QVERIFY(!rect.isEmpty());
            // Away from the text at the top left and inside the border.
            QCOMPARE(s.colorAt(rect.bottomRight() - QPoint(3, 3)), color);
        }
        // Entries of the same time share the column side by side.
        QVERIFY(s.control.EntryRect(105).left() > s.control.EntryRect(101).left());
        // Tuesday is not shown, so entry 104 gets a null QRect rather than merely an empty one.
        QCOMPARE(s.control.EntryRect(104), QRect());                  // Tuesday is not shown
        // In work-time-only mode, 07:45 has no row and so no cell.
        QVERIFY(s.control.CellRect(11, at(Monday, 7, 45)).isEmpty()); // before the work time
    }

    void theWindowMayDrawCalendarHeaders() {
        Scheduler s;
        std::vector<QString> drawn;
        // The hook returns true when it has drawn the header itself; false leaves the header to
        // the control's default drawing.
        s.control.Hooks.DrawResourceHeader = [&](QPainter& painter, const QRect& rect,
                                                 const StoreCalendar& calendar) {
            drawn.push_back(calendar.caption);
            if (calendar.id != 12) {
                return false;
            }
            painter.fillRect(rect, QColor(250, 100, 0));
            return true;
        };
        s.control.Refresh();
        QVERIFY(s.shown());
        const agenda::DayViewGeometry g = s.control.DayGeometry();
        // Column 1 (calendar 12) holds the hook's fill, while column 0 (calendar 11) keeps the
        // default ResourceHeader colour.
        QCOMPARE(s.colorAt(s.fromViewport(g.ResourceHeaderRect({0, 1}).topLeft() + QPoint(2, 2))),
                 QColor(250, 100, 0));
        QCOMPARE(s.colorAt(s.fromViewport(g.ResourceHeaderRect({0, 0}).topLeft() + QPoint(2, 2))),
                 agenda::SchedulerColors::ResourceHeader);
        // The hook runs for calendar 14, which is on the page, and never for 15, which is not.
        QVERIFY(std::find(drawn.begin(), drawn.end(), "Kalender 14") != drawn.end());
        QVERIFY(std::find(drawn.begin(), drawn.end(), "Kalender 15") == drawn.end());
    }

    void theNavigatorPagesThroughTheCalendars() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy layout(&s.control, &TSchedulerControl::layoutChanged);
        const auto button = [&](NavigatorAction action) {
            return s.control.NavigatorButton(action);
        };
        QCOMPARE(button(NavigatorAction::First)->toolTip(), QString("First calendar"));
        QCOMPARE(button(NavigatorAction::Last)->toolTip(), QString("Last calendar"));
        QCOMPARE(button(NavigatorAction::Fewer)->toolTip(), QString("Show fewer calendars"));
        QCOMPARE(button(NavigatorAction::More)->toolTip(), QString("Show more calendars"));
        // The hints follow the language switch.
        kestova::lang::LangDispatcher::instance().setActiveLanguage(
            kestova::lang::Language::German);
        // After the language switch the test waits up to EventTimeout for the German hint, then
        // switches back and waits again so later checks see English.
        QTRY_COMPARE_WITH_TIMEOUT(button(NavigatorAction::First)->toolTip(),
                                  QString("Erster Kalender"), EventTimeout);
        QCOMPARE(button(NavigatorAction::Fewer)->toolTip(), QString("Weniger Kalender anzeigen"));
        kestova::lang::LangDispatcher::instance().setActiveLanguage(
            kestova::lang::Language::English);
        QTRY_COMPARE_WITH_TIMEOUT(button(NavigatorAction::First)->toolTip(),
                                  QString("First calendar"), EventTimeout);
        // On the first page, PreviousPage is disabled.
        QVERIFY(!button(NavigatorAction::PreviousPage)->isEnabled());
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{11, 12, 13, 14}));
        // NextPage shows 13 to 16, the last full page of four, so the first index stops at 2
        // instead of passing the end.
        QTest::mouseClick(button(NavigatorAction::NextPage), Qt::LeftButton);
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{13, 14, 15, 16}));
        // On the last page NextPage is disabled and First is enabled.
        QVERIFY(!button(NavigatorAction::NextPage)->isEnabled());
        QVERIFY(button(NavigatorAction::First)->isEnabled());
        // More raises the page to five calendars. The page still ends at 16, so the first index
        // becomes 6 − 5 = 1, calendar 12.
        QTest::mouseClick(button(NavigatorAction::More), Qt::LeftButton);
        QCOMPARE(s.control.CalendarsPerPage(), 5);
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{12, 13, 14, 15, 16}));
        // First gives 11 to 15, and two Fewer clicks cut the page to three: 11, 12, 13.
        QTest::mouseClick(button(NavigatorAction::First), Qt::LeftButton);
        QTest::mouseClick(button(NavigatorAction::Fewer), Qt::LeftButton);
        QTest::mouseClick(button(NavigatorAction::Fewer), Qt::LeftButton);
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{11, 12, 13}));
        // Last shows the final three calendars, 14, 15, 16.
        QTest::mouseClick(button(NavigatorAction::Last), Qt::LeftButton);
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{14, 15, 16}));
        QVERIFY(layout.count() >= 5);
        // Hidden calendars leave the pages.
        s.store.SetCalendarVisible(15, false);
        QCOMPARE(s.control.PageCalendarIds(), (std::vector<std::int32_t>{13, 14, 16}));
        // Paging puts 11 first again.
        s.control.ScrollCalendarIntoView(11);
        QCOMPARE(s.control.PageCalendarIds().front(), 11);
    }

    void rightClickSelectsThenAsksTheWindowForItsMenu() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy menus(&s.control, &TSchedulerControl::contextMenuRequested);
        // A right click over entry 102 selects it. contextMenuRequested then carries an Entry hit
        // with id 102, and the test waits up to EventTimeout for that signal.
        s.rightClick(s.control.EntryRect(102).center());
        QTRY_COMPARE_WITH_TIMEOUT(menus.count(), 1, EventTimeout);
        QCOMPARE(s.control.SelectedEntry()->entryId, 102);
        QCOMPARE(menus.last().at(0).value<HitInfo>().area, HitArea::Entry);
        QCOMPARE(menus.last().at(0).value<HitInfo>().entryId, 102);

        // A right click over an empty cell clears the entry selection, selects calendar 14, and
        // reports a Cell hit whose time at that point is 11:00.
        s.rightClick(s.cellCenter(14, at(Monday, 11)));
        QTRY_COMPARE_WITH_TIMEOUT(menus.count(), 2, EventTimeout);
        QVERIFY(s.control.SelectedEntryIds().empty());
        QCOMPARE(s.control.Selection().calendarId, 14);
        QCOMPARE(menus.last().at(0).value<HitInfo>().area, HitArea::Cell);
        QCOMPARE(s.control.HitTest(s.cellCenter(14, at(Monday, 11))).time, at(Monday, 11));
    }

    void theTimeRulerMenuSetsTheScale() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy menus(&s.control, &TSchedulerControl::contextMenuRequested);
        QSignalSpy scale(&s.control, &TSchedulerControl::timeScaleChanged);
        const agenda::DayViewGeometry g = s.control.DayGeometry();
        // A right click on the ruler opens the control's own QMenu. The test finds it through
        // activePopupWidget once it appears.
        s.rightClick(s.fromViewport(g.RulerRect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr,
                                 EventTimeout);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList offered;
        QAction* thirty = nullptr;
        // Each action's data holds the minutes per row; the 30-minute action is kept so it can be
        // triggered.
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->data().toInt() == 30) {
                thirty = action;
            }
        }
        // Six scales are offered, largest first.
        QCOMPARE(offered, QStringList({"60 minutes", "30 minutes", "15 minutes", "10 minutes",
                                       "6 minutes", "5 minutes"}));
        QVERIFY(thirty != nullptr);
        thirty->trigger();
        // Closes the popup after triggering so it no longer stays the active popup.
        menu->close();
        QCOMPARE(s.control.TimeScale(), 30);
        QCOMPARE(scale.count(), 1);
        // 30-minute rows over four work hours give 8 rows.
        QCOMPARE(s.control.DayGeometry().RowCount(), 8);
        QCOMPARE(menus.count(), 0); // the window's menus stay closed over the ruler
    }

    void dragHooksDecideAndTheControlChangesNothing() {
        Scheduler s;
        QVERIFY(s.shown());
        std::vector<std::pair<std::int32_t, NaiveMs>> before;
        // Returning false refuses every drag; the hook only records what it is asked.
        s.control.Hooks.BeforeDrag = [&](const StoreEntry& entry, NaiveMs time) {
            before.emplace_back(entry.entryId, time);
            return false;
        };
        // The grab point is in viewport coordinates. The two moves go 30 px and then 40 px down
        // before the release.
        const QPoint grab = s.control.EntryRect(102).center() - s.viewport()->pos();
        QTest::mousePress(s.viewport(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(s.viewport(), grab + QPoint(0, 30));
        QTest::mouseMove(s.viewport(), grab + QPoint(0, 40));
        QTest::mouseRelease(s.viewport(), Qt::LeftButton, {}, grab + QPoint(0, 40));
        // BeforeDrag is asked exactly once despite two moves, for entry 102 with time 09:15. After
        // the refusal no drag is running.
        QCOMPARE(before.size(), std::size_t(1));
        QCOMPARE(before.front().first, 102);
        QCOMPARE(before.front().second, at(Monday, 9, 15));
        QVERIFY(!s.control.IsDragging());

        // Over the control: the window may refuse a target; headers and the ruler are never
        // targets; the drop goes to the window and is refused.
        std::vector<HitInfo> overs, drops;
        // Refuses any target in calendar 12 and accepts the rest.
        s.control.Hooks.DragOver = [&](const HitInfo& hit) {
            overs.push_back(hit);
            return hit.calendarId != 12;
        };
        // AfterDrag receives the dragged entry and the hit under the drop; the QCOMPARE inside
        // checks that it is entry 101.
        s.control.Hooks.AfterDrag = [&](const StoreEntry& entry, const HitInfo& hit) {
            QCOMPARE(entry.entryId, 101);
            drops.push_back(hit);
        };
        // The mime data carries entry id 101, and EntryIdOfMime reads it back, so synthetic drag
        // events stand for dragging 101.
        const std::unique_ptr<QMimeData> mime = agenda::EntryMimeData(101);
        QCOMPARE(agenda::EntryIdOfMime(mime.get()), 101);
        // Sends one drag-move event at a control point and reports whether the control accepted
        // it.
        const auto dragTo = [&](const QPoint& controlPoint) {
            const QPoint point = controlPoint - s.viewport()->pos();
            QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(s.viewport(), &move);
            return move.isAccepted();
        };
        QDragEnterEvent enter(s.cellCenter(13, at(Monday, 9)) - s.viewport()->pos(), Qt::MoveAction,
                              mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(s.viewport(), &enter);
        // A drag enter carrying the entry mime data is accepted.
        QVERIFY(enter.isAccepted());
        const agenda::DayViewGeometry g = s.control.DayGeometry();
        // The cell in calendar 13 is accepted and calendar 12 is refused by the hook. The header
        // and ruler are refused without asking the hook, which is why only two DragOver calls are
        // recorded, the last for calendar 12.
        QVERIFY(dragTo(s.cellCenter(13, at(Monday, 9))));
        QVERIFY(!dragTo(s.cellCenter(12, at(Monday, 11))));
        QVERIFY(!dragTo(s.fromViewport(g.ResourceHeaderRect({0, 2}).center())));
        QVERIFY(!dragTo(s.fromViewport(g.RulerRect().center())));
        QCOMPARE(overs.size(), std::size_t(2));
        QCOMPARE(overs.back().calendarId, 12);

        QDropEvent drop(s.cellCenter(14, at(Monday, 10, 30)) - s.viewport()->pos(), Qt::MoveAction,
                        mime.get(), Qt::LeftButton, {});
        // The drop over calendar 14 at 10:30 reaches AfterDrag once with that hit.
        QApplication::sendEvent(s.viewport(), &drop);
        QCOMPARE(drops.size(), std::size_t(1));
        QCOMPARE(drops.front().calendarId, 14);
        QCOMPARE(drops.front().time, at(Monday, 10, 30));
        // The drop action is IgnoreAction and the store still holds 101 in calendar 11 at 08:30.
        // Moving the entry is left to the window.
        QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
        QCOMPARE(s.store.FindEntry(101)->calendarId, 11);
        QCOMPARE(s.store.FindEntry(101)->start, at(Monday, 8, 30));
    }

    void anAllowedDragReportsItsEnd() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy finished(&s.control, &TSchedulerControl::dragFinished);
        bool beforeDrag = false;
        s.control.Hooks.BeforeDrag = [&](const StoreEntry& entry, NaiveMs) {
            // Records that the hook ran for entry 102 before IsDragging turned true.
            beforeDrag = entry.entryId == 102 && !s.control.IsDragging();
            // Where the platform runs the drag in a loop of its own, end it from inside.
            QTimer::singleShot(0, &s.control, [] { QDrag::cancel(); });
            return true;
        };
        const QPoint grab = s.control.EntryRect(102).center() - s.viewport()->pos();
        QTest::mousePress(s.viewport(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(s.viewport(), grab + QPoint(0, 30));
        // Waits for a single dragFinished; after it IsDragging is false again.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, EventTimeout);
        QVERIFY(beforeDrag);
        QVERIFY(!s.control.IsDragging());
        // Releases the button after the drag has ended, so no button stays pressed for later
        // tests.
        QTest::mouseRelease(s.viewport(), Qt::LeftButton, {}, grab + QPoint(0, 30));
    }

    void doubleClickReachesTheWindowBeforeItsRelease() {
        Scheduler s;
        QVERIFY(s.shown());
        QStringList order;
        connect(&s.control, &TSchedulerControl::clicked, this, [&] { order << "click"; });
        connect(&s.control, &TSchedulerControl::doubleClicked, this,
                [&](const HitInfo& hit) { order << QString("double %1").arg(hit.entryId); });
        connect(&s.control, &TSchedulerControl::mouseReleased, this,
                [&](const HitInfo&, Qt::MouseButton) { order << "up"; });
        // Entry 103 is the empty-caption quarter hour in calendar 13 at 08:00.
        const QPoint point = s.control.EntryRect(103).center() - s.viewport()->pos();
        // As a platform delivers it: press, release, double click, release.
        QTest::mousePress(s.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(s.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(s.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(s.viewport(), Qt::LeftButton, {}, point);
        // The first press and release give click and up. doubleClicked, with entry 103, arrives on
        // the double-click event before its own release.
        QCOMPARE(order, QStringList({"click", "up", "double 103", "up"}));
    }

    void paintsSignalContentDrawnAndReloadsNeedNoRebuild() {
        Scheduler s;
        QVERIFY(s.shown());
        QSignalSpy drawn(&s.control, &TSchedulerControl::contentDrawn);
        // SetEntries replaces every entry with 201 alone. The control picks up the change and
        // repaints, and the test waits for contentDrawn.
        s.store.SetEntries({entry(201, 12, at(Monday, 11), at(Monday, 11, 45), 0xFF00FF, "")});
        QTRY_VERIFY_WITH_TIMEOUT(drawn.count() >= 1, EventTimeout);
        // The new entry is drawn in its label colour, and the old entry 101 has no rect any more.
        QCOMPARE(s.colorAt(s.control.EntryRect(201).bottomRight() - QPoint(3, 3)),
                 QColor(255, 0, 255));
        QVERIFY(s.control.EntryRect(101).isEmpty());
    }

    void theTimeGridShowsCalendarsAsRowsOverTheWorkDays() {
        Scheduler s;
        std::vector<QDate> week;
        for (int i = 0; i < 7; ++i) {
            week.push_back(Monday.addDays(i));
        }
        // Selects all seven days before switching to the time grid.
        s.control.SelectDays(week);
        s.control.SetView(ViewKind::TimeGrid);
        QVERIFY(s.shown());
        const agenda::TimeGridGeometry g = s.control.GridGeometry();
        // Only the five work days get columns, and each has 16 quarter-hour steps in 08:00 to
        // 12:00.
        QCOMPARE(g.Days().size(), std::size_t(5)); // Saturday and Sunday are no work days
        QCOMPARE(g.StepsPerDay(), 16);
        const QRect rect = s.control.EntryRect(102);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(s.colorAt(rect.bottomRight() - QPoint(3, 3)), QColor(0, 255, 0));
        const HitInfo onEntry = s.control.HitTest(rect.center());
        QCOMPARE(onEntry.area, HitArea::Entry);
        QCOMPARE(onEntry.entryId, 102);
        QCOMPARE(onEntry.calendarId, 12);
        // In this view calendars are rows, yet a cell hit still reports its calendar and the 10:15
        // time.
        const HitInfo onCell = s.control.HitTest(s.cellCenter(13, at(Monday, 10, 15)));
        QCOMPARE(onCell.area, HitArea::Cell);
        QCOMPARE(onCell.calendarId, 13);
        QCOMPARE(onCell.time, at(Monday, 10, 15));
        // ResourceHeaderRect(3) is the caption of the fourth calendar row, 14.
        const HitInfo onCaption =
            s.control.HitTest(s.fromViewport(g.ResourceHeaderRect(3).center()));
        QCOMPARE(onCaption.area, HitArea::CalendarHeader);
        QCOMPARE(onCaption.calendarId, 14);
        // Selects the last step of Monday in calendar 13.
        s.press(Qt::LeftButton, s.cellCenter(13, at(Monday, 11, 45)));
        // Right steps forward in time past 11:45 into Tuesday at 08:00, and Down then moves to the
        // next calendar row, 14.
        QTest::keyClick(&s.control, Qt::Key_Right); // runs on to Tuesday's first quarter hour
        QCOMPARE(s.control.Selection().start, at(Monday.addDays(1), 8));
        QTest::keyClick(&s.control, Qt::Key_Down);
        QCOMPARE(s.control.Selection().calendarId, 14);
    }

    void entriesAndTimesScrollIntoView() {
        Scheduler s;
        // The only entry is 301, from 21:00 to 22:00 in calendar 16, far below the rows first
        // shown.
        s.store.SetEntries({entry(301, 16, at(Monday, 21), at(Monday, 22), 0x00FF00, "")});
        s.control.SetWorkTimeOnly(false); // the whole day does not fit: it scrolls
        QVERIFY(s.shown());
        // The view starts scrolled to the top, and calendar 16 is off the first page, so 301 has
        // no rect.
        QCOMPARE(s.control.verticalScrollBar()->value(), 0);
        QVERIFY(s.control.EntryRect(301).isEmpty()); // calendar 16 is on no shown page

        // Pages calendar 16 into view, then scrolls vertically until the entry's bottom-right
        // corner lies inside the viewport geometry, which is in control coordinates.
        s.control.ScrollEntryIntoView(301);
        QCOMPARE(s.control.PageCalendarIds().back(), 16);
        const QRect rect = s.control.EntryRect(301);
        QVERIFY(!rect.isEmpty());
        QVERIFY(s.control.viewport()->geometry().contains(rect.bottomRight()));
        QVERIFY(s.control.verticalScrollBar()->value() > 0);

        // Scrolls back up far enough for the 00:30 cell's top left to be visible.
        s.control.ScrollTimeIntoView(at(Monday, 0, 30));
        QVERIFY(s.control.viewport()->geometry().contains(
            s.control.CellRect(16, at(Monday, 0, 30)).topLeft()));
        // A day not shown is gone to.
        s.control.ScrollEntryIntoView(301);
        // The only entry is now 302, thirty days ahead. ScrollEntryIntoView switches the shown
        // days to that single date.
        s.store.SetEntries(
            {entry(302, 11, at(Monday.addDays(30), 9), at(Monday.addDays(30), 10), 0x00FF00, "")});
        s.control.ScrollEntryIntoView(302);
        QCOMPARE(s.control.SelectedDays(), std::vector<QDate>{Monday.addDays(30)});
        QVERIFY(!s.control.EntryRect(302).isEmpty());
    }

    void theWindowsHintFollowsThePointer() {
        Scheduler s;
        QVERIFY(s.shown());
        std::vector<HitInfo> moves;
        // As the window does: decide the hint from what lies under the pointer.
        connect(&s.control, &TSchedulerControl::mouseMoved, this, [&](const HitInfo& hit) {
            moves.push_back(hit);
            s.control.SetHintText(hit.calendarId == 13 ? QStringLiteral("Nur: Punktion")
                                                       : QString());
            s.control.SetHintsEnabled(hit.calendarId == 13);
        });
        // The hit reports calendar 13 at 10:00, and the test waits for the tooltip, which shows
        // the hint text.
        QTest::mouseMove(s.viewport(), s.cellCenter(13, at(Monday, 10)) - s.viewport()->pos());
        QTRY_VERIFY_WITH_TIMEOUT(!moves.empty(), EventTimeout);
        QCOMPARE(moves.back().calendarId, 13);
        QCOMPARE(moves.back().time, at(Monday, 10));
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("Nur: Punktion"), EventTimeout);
        // Over calendar 12 hints are disabled, so the tooltip must hide.
        QTest::mouseMove(s.viewport(), s.cellCenter(12, at(Monday, 11)) - s.viewport()->pos());
        QTRY_COMPARE_WITH_TIMEOUT(moves.back().calendarId, 12, EventTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), EventTimeout);
    }

    void theDateNavigatorMovesAndFollowsTheControl() {
        Scheduler s;
        agenda::TDateNavigator navigator;
        // After LinkTo the navigator's selected date follows the control's shown Monday.
        navigator.LinkTo(&s.control);
        QCOMPARE(navigator.selectedDate(), Monday);
        // A holiday gets the HolidayText foreground, while an ordinary day has no foreground
        // property at all.
        s.store.AddHoliday(Monday.addDays(4), QStringLiteral("Feiertag"));
        QCOMPARE(navigator.dateTextFormat(Monday.addDays(4)).foreground().color(),
                 agenda::SchedulerColors::HolidayText);
        QVERIFY(
            !navigator.dateTextFormat(Monday.addDays(3)).hasProperty(QTextFormat::ForegroundBrush));
        // The control's shown days are marked.
        QVERIFY(navigator.dateTextFormat(Monday).hasProperty(QTextFormat::BackgroundBrush));
        QVERIFY(
            !navigator.dateTextFormat(Monday.addDays(1)).hasProperty(QTextFormat::BackgroundBrush));

        QSignalSpy chosen(&navigator, &agenda::TDateNavigator::dateChosen);
        // Choosing a date in the navigator shows that single day in the control and emits
        // dateChosen once with it. The new shown day gets the background mark.
        navigator.setSelectedDate(Monday.addDays(2));
        QCOMPARE(s.control.SelectedDays(), std::vector<QDate>{Monday.addDays(2)});
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.last().at(0).toDate(), Monday.addDays(2));
        QVERIFY(
            navigator.dateTextFormat(Monday.addDays(2)).hasProperty(QTextFormat::BackgroundBrush));

        // A move made by the control updates the navigator's selection but emits no dateChosen.
        s.control.GoToDate(Monday.addDays(10));
        QCOMPARE(navigator.selectedDate(), Monday.addDays(10));
        QCOMPARE(chosen.count(), 1); // following the control is no choice of the user
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SchedulerControlTest)
#include "tests/agenda/SchedulerControlTest.moc"
