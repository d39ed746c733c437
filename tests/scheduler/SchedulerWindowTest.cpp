// The scheduler window on a real database: opening with and without calendars, the
// first load, the clinic's settings, the views and the week rule, the date caption, the
// allowed-types hint, "Alle", and the closing question.

#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduler/VEL_Scheduler_Lang.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/ShownScheduler.h"
#include "tests/support/TestServer.h"
#include "ui/VEL_Leer_MDI.h"
#include "ui/ZOR_Images.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kestova;
using scheduler::TVELScheduler;
using test::EventTimeout;

namespace {

// Weber and Room are the ids of the staff calendar and the object inserted in initTestCase. The
// tests look calendars up by these ids and aim pointer hits at them.
constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Room = 501;
// User is also the USERNAME counted in RESOURCE_USER and the folder name in the print settings
// path, so those literals must change with it.
const QString User = QStringLiteral("planer");

// A Monday well away from today, so the test does not depend on the day it runs.
const QDate Monday(2030, 3, 4);

// run commits each statement in its own transaction, so a window opened afterwards reads the
// change.
void run(const std::string& file, const std::string& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    tx.execute(sql);
    tx.commit();
}

// number reads one scalar through a separate sysdba attachment, so it sees what the window itself
// committed, such as the stored calendar order.
std::int64_t number(const std::string& file, const std::string& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    return *data::toInt(tx.scalar(sql));
}

// The window with everything it works with, shown and loaded.
struct OpenScheduler : test::ShownScheduler {
    // With show set to false a test can prepare the window before it appears, as the first test
    // does when it holds back the swap.
    explicit OpenScheduler(const std::string& file, bool show = true)
        : ShownScheduler(file, {1200, 800}, show) {}
};

} // namespace

class SchedulerWindowTest : public QObject {
    Q_OBJECT

    std::string file_;
    // emptyFile_ is a second database with no calendars. Only the test of the no-calendars note
    // uses it.
    std::string emptyFile_;
    data::ScriptedDialogs* dialogs_ = nullptr;

    // The update has no where clause, so it rewrites every settings row. The values reach only
    // windows opened afterwards, and they stay in file_ for later tests until the next call.
    void setSettings(int refreshOn, int interval, int waitingLimit) {
        run(file_,
            "update ZO$SC_SCHEDULER_SETTINGS set SS_REFRESHON = " + std::to_string(refreshOn) +
                ", SS_REFRESHINTERVAL = " + std::to_string(interval) +
                ", SS_WAITINGLIMIT = " + std::to_string(waitingLimit));
    }

private slots:
    void initTestCase() {
        ui::TZORImages::instance().SetCurrentUser(User);
        // Both databases are created once for the whole run. Every test function shares file_, so
        // changes a test makes are seen by later tests unless the test undoes them, as the delta
        // reload test does with the title.
        emptyFile_ = test::createDatabase("scheduler_window_empty");
        file_ = test::createDatabase("scheduler_window");
        // Loading yields two calendars: the staff calendar and the object. Event 7 is linked to
        // the staff calendar as entry 71 on the Monday from 8:00 to 8:30. Type 2 gets a fixed name
        // so the pointer hint text can be compared.
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR) values (1000001, "
                 "'Dr. Weber', 2, 255)",
                 "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (501, "
                 "'OP-Saal', 5)",
                 // The room also works on Saturdays, but only for type 2.
                 "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, SA_BEGINN, "
                 "SA_ENDE, TERMINARTEN, MAXTERMINE) values (next value for "
                 "RESOURCE_WORKTIME_ID_GEN, 501, '08:00', '12:00', '01', 1)",
                 "update ZO$SC_EVENTTYPE set BEZEICHNUNG = 'Punktion' where ET_EVENTTYPEID = 2",
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_EVENTSTATE) "
                 "values (7, 'Teambesprechung', 0)",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (71, 7, 1000001, '2030-03-04 08:00', "
                 "'2030-03-04 08:30')",
             }) {
            run(file_, sql);
        }
    }

    // A fresh ScriptedDialogs per test means no answers or recorded dialogs carry over from an
    // earlier test.
    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    void opensWithTheCalendarsAndTheirAppointments() {
        // Refresh is on with a 45 second interval. The checks at the end show the window took all
        // three values, with the interval turned into 45'000 ms for TimerEvent.
        setSettings(1, 45, 60);
        OpenScheduler open(file_, false);
        // The window is up at once; the appointments arrive from a worker afterwards.
        // Holding them back makes the time before they arrive as long as the test needs.
        open.window->Reloader.HoldSwap(true);
        open.window->show();
        // SwapWaiting means the worker has read the data but the swap is held back. The loading
        // panel must still cover the scheduler at this point.
        QTRY_VERIFY_WITH_TIMEOUT(open.window->Reloader.SwapWaiting(), EventTimeout);
        QVERIFY(open.window->pnLoading->isVisible());
        QVERIFY(!open.window->cxScheduler->isVisible());
        // Releasing the hold lets the waiting swap happen, after which loaded() turns true and the
        // loading panel goes.
        open.window->Reloader.HoldSwap(false);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        QVERIFY(!open.window->pnLoading->isVisible());
        QVERIFY(!open.window->cxMemNoResources->isVisible());
        QVERIFY(open.window->cxBtnResources->isEnabled());
        QCOMPARE(open.store.Calendars().size(), 2u);
        // The staff calendar comes first even though both calendars were inserted in the same
        // setup.
        QCOMPARE(open.store.Calendars().front().id, Weber); // staff first
        QVERIFY(open.store.FindEntry(71) != nullptr);
        QCOMPARE(open.window->ActiveView(), scheduler::TSchedulerView::Day);
        QCOMPARE(open.window->Settings().waitingLimitMinutes, 60);
        QVERIFY(open.window->TimerEvent.isActive());
        QCOMPARE(open.window->TimerEvent.interval(), 45'000);
    }

    void thePeriodicReloadFetchesWhatChangedAfterAFullFirstLoad() {
        setSettings(1, 45, 60);
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // The first reload after opening is a full load, so there is no delta before the timer
        // fires.
        QVERIFY(!open.window->Reloader.LastReloadWasDelta());
        // No writer here can commit late, so the last reading is a safe watermark.
        open.window->Reloader.SetChangeOverlap(std::chrono::milliseconds(0));
        // The title is changed and committed before the timer slot runs, so the delta reload has a
        // change to pick up.
        run(file_, "update SCHEDULEREVENT set SC_EVENTTITLE = 'Teamrunde' where SC_EVENTID = 7");
        QSignalSpy finished(&open.window->Reloader, &data::TStoreReloader::reloadFinished);
        // Calling TimerEventTimer directly starts the reload at once instead of waiting 45
        // seconds. The spy was attached first so that this one reload is counted.
        open.window->TimerEventTimer();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, EventTimeout);
        QVERIFY(open.window->Reloader.LastReloadWasDelta());
        QCOMPARE(open.store.Caption(*open.store.FindEntry(71)), QString("Teamrunde"));
        // The original title is written back because later tests share file_.
        run(file_, "update SCHEDULEREVENT set SC_EVENTTITLE = 'Teambesprechung' "
                   "where SC_EVENTID = 7");
    }

    void withoutCalendarsTheNoteShowsAndDefineIsOff() {
        // emptyFile_ has no calendars. The window shows cxMemNoResources in place of the scheduler
        // and disables the button for defining calendars.
        OpenScheduler open(emptyFile_);
        QTRY_VERIFY_WITH_TIMEOUT(open.window->cxMemNoResources->isVisible(), EventTimeout);
        QVERIFY(!open.window->cxScheduler->isVisible());
        QVERIFY(!open.window->cxBtnResources->isEnabled());
        const QString note = open.window->cxMemNoResources->toPlainText();
        // The note is checked by its start and one sentence it contains, so other text around them
        // does not affect the result.
        QVERIFY(note.startsWith("There are no resources or they aren't active."));
        QVERIFY(note.contains("Please create or activate calendars in program settings."));
    }

    void periodicReloadFollowsTheSettings_data() {
        QTest::addColumn<int>("refreshOn");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("reloads");
        // The rows show the timer runs only when SS_REFRESHON is 1 and the interval is above zero.
        // A value of 2 counts as off, just like 0.
        QTest::newRow("on with an interval") << 1 << 30 << true;
        QTest::newRow("on without an interval") << 1 << 0 << false;
        QTest::newRow("off with an interval") << 0 << 30 << false;
        QTest::newRow("neither 0 nor 1") << 2 << 30 << false;
    }
    void periodicReloadFollowsTheSettings() {
        QFETCH(int, refreshOn);
        QFETCH(int, interval);
        QFETCH(bool, reloads);
        // The waiting limit is fixed at 30 here, and only the two refresh columns vary between
        // rows.
        setSettings(refreshOn, interval, 30);
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        QCOMPARE(open.window->TimerEvent.isActive(), reloads);
    }

    void weekViewShowsTheWorkDaysIncludingASaturdayWorkingTime() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        // The view is placed on the Wednesday (Monday plus two) before switching to the week. This
        // shows the week starts on Monday and not on the day that was shown.
        window.cxScheduler->GoToDate(Monday.addDays(2), QTime(9, 0));
        QTest::mouseClick(window.cxBtnViewWeek, Qt::LeftButton);
        QVERIFY(window.WeekMode());
        const auto days = window.cxScheduler->SelectedDays();
        // Monday to Friday plus the Saturday on which the room has working time. Sunday has none,
        // so it is left out.
        QCOMPARE(days.size(), 6u); // Monday to Saturday: the room works on Saturdays
        QCOMPARE(days.front(), Monday);
        QCOMPARE(days.back(), Monday.addDays(5));
        // The caption changes after the view switch, so the test waits for it. The week view's
        // caption starts "Selected time period: ", and the day view's starts "Selected date: ".
        QTRY_VERIFY_WITH_TIMEOUT(
            window.pnMainZOR->CaptionText().startsWith("Selected time period: "), EventTimeout);

        // In the week view the month calendar chooses whole weeks.
        window.cxDateNavigator->setSelectedDate(Monday.addDays(9));
        QCOMPARE(window.cxScheduler->SelectedDays().front(), Monday.addDays(7));

        QTest::mouseClick(window.cxBtnViewDay, Qt::LeftButton);
        QVERIFY(!window.WeekMode());
        QCOMPARE(window.cxScheduler->SelectedDays().size(), 1u);
        QTRY_VERIFY_WITH_TIMEOUT(window.pnMainZOR->CaptionText().startsWith("Selected date: "),
                                 EventTimeout);
        // The bold font marks the button of the active view.
        QCOMPARE(window.cxBtnViewDay->font().bold(), true);
        QCOMPARE(window.cxBtnViewWeek->font().bold(), false);
    }

    void thePointerShowsTheTypesATimeAllows() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // The hit is built by hand and sent through mouseMoved, so the hint logic runs without
        // moving a real pointer over a cell.
        agenda::HitInfo hit;
        hit.area = agenda::HitArea::Cell;
        hit.calendarId = Room;
        // Monday plus five is the Saturday, when the room's working time allows only type 2. The
        // status therefore names that type after "Only: " and flags a warning.
        hit.time = data::toNaiveMs(Monday.addDays(5), QTime(9, 0)); // Saturday: type 2 only
        emit open.window->cxScheduler->mouseMoved(hit);
        QCOMPARE(open.status, QString("Only: Punktion"));
        QVERIFY(open.statusWarns);
        QVERIFY(open.window->cxScheduler->HintsEnabled());

        hit.calendarId = Weber;
        // The staff calendar has no working time that limits the types, so every type is allowed.
        // The status stays empty and hints are turned off.
        hit.time = data::toNaiveMs(Monday, QTime(9, 0)); // every type
        emit open.window->cxScheduler->mouseMoved(hit);
        QCOMPARE(open.status, QString());
        QVERIFY(!open.window->cxScheduler->HintsEnabled());

        // Only cells give a hint: a hit on the header over the same room leaves the status empty.
        hit.area = agenda::HitArea::CalendarHeader;
        hit.calendarId = Room;
        emit open.window->cxScheduler->mouseMoved(hit);
        QCOMPARE(open.status, QString());
    }

    void allShowsEveryCalendarAndStoresTheOrder() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // The room is hidden first, so the click on "Alle" has something to change.
        open.store.SetCalendarVisible(Room, false);
        QTest::mouseClick(open.window->cxBtnAllResources, Qt::LeftButton);
        QVERIFY(open.store.FindCalendar(Room)->visible);
        // Both calendars are stored as visible for the user, and position 0 holds the staff
        // calendar, so the on-screen order was saved as well.
        QCOMPARE(number(file_, "select count(*) from RESOURCE_USER where USERNAME = 'planer' "
                               "and SICHTBAR = 1"),
                 2);
        QCOMPARE(number(file_, "select RESOURCE_ID from RESOURCE_USER where USERNAME = "
                               "'planer' and POS = 0"),
                 Weber);
    }

    // A reload that ends while an entry is dragged waits with its new entries until the
    // drag is over, so the dragged entry stays where the drag found it.
    void aReloadDuringADragWaitsForItsEnd() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        // The day view is set to the Monday with 8:00 scrolled into view, so entry 71 (8:00 to
        // 8:30) has a rectangle on screen.
        window.cxScheduler->GoToDate(Monday, QTime(8, 0));
        window.cxBtnViewDayClick();
        window.cxScheduler->ScrollTimeIntoView(data::toNaiveMs(Monday, QTime(8, 0)));
        QWidget* viewport = window.cxScheduler->viewport();
        const QRect entry = window.cxScheduler->EntryRect(71);
        QVERIFY(!entry.isEmpty());
        // Subtracting the viewport's position converts the entry's centre into viewport
        // coordinates, which the mouse events sent to the viewport need.
        const QPoint grab = entry.center() - viewport->pos();

        const data::StoreEntry* dragged = open.store.FindEntry(71);
        bool waitedDuringDrag = false, sameEntryDuringDrag = false;
        // The window's own BeforeDrag hook is kept and called first, so its answer still decides
        // whether the drag may go ahead.
        auto windowHook = window.cxScheduler->Hooks.BeforeDrag;
        window.cxScheduler->Hooks.BeforeDrag = [&](const data::StoreEntry& e, data::NaiveMs t) {
            const bool allowed = windowHook(e, t);
            // A reload starts from inside the drag. The loop runs events for at most EventTimeout,
            // until the reload either ends or parks its swap.
            window.Reloader.StartReload();
            QElapsedTimer waited;
            waited.start();
            while (window.Reloader.IsReloading() && !window.Reloader.SwapWaiting() &&
                   waited.elapsed() < EventTimeout) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            // SwapWaiting shows the reload finished during the drag without replacing the entries.
            // The pointer comparison shows the dragged entry is still the same object.
            waitedDuringDrag = window.Reloader.SwapWaiting();
            sameEntryDuringDrag = open.store.FindEntry(71) == dragged;
            return allowed;
        };
        QSignalSpy finished(window.cxScheduler, &agenda::TSchedulerControl::dragFinished);
        QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
        QTest::mouseMove(viewport, grab + QPoint(0, 30));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, EventTimeout);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, grab + QPoint(0, 30));
        QVERIFY(waitedDuringDrag);
        QVERIFY(sameEntryDuringDrag);
        // Once the drag is over, no swap is held or waiting, so the reload's entries have been
        // swapped in. Entry 71 is still found afterwards.
        QVERIFY(!window.Reloader.SwapHeld());
        QVERIFY(!window.Reloader.SwapWaiting()); // swapped in once the drag ended
        QVERIFY(open.store.FindEntry(71) != nullptr);
    }

    // The link's preview keeps the user's print settings below the storage folder.
    void printingKeepsTheUsersSettingsBelowTheStorageFolder() {
        QTemporaryDir storage;
        // PATH_ABLAGE points at a temporary folder, so the settings file ends up where the test
        // can check for it. It is removed along with the folder.
        run(file_, "update ZO$SYSTEMINFO set PATH_ABLAGE = '" + storage.path().toStdString() + "'");
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        bool previewShown = false;
        QTimer closer; // the preview is modal: close it once it is up
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                previewShown = true;
                preview->reject();
            }
        });
        // clicked() blocks while the preview runs modally. The 20 ms timer keeps firing inside
        // that loop and rejects the preview once it is the active modal widget.
        closer.start(20);
        emit open.window->JvLabPrintScheduler->clicked();
        closer.stop();
        QVERIFY(previewShown);
        const QString file =
            storage.filePath("Benutzer/planer/GridLayouts/VEL_dxCPrSchedulerLink1");
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // Reading the report title back shows the file holds the print settings and not just an
        // empty file.
        QCOMPARE(agenda::LoadPrintSettings(file).reportTitle, QString("Terminkalender"));
    }

    void aClickOnTheSplitterFoldsAndRestoresTheNavigationPane() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        QWidget* pane = window.pnNavigation->parentWidget();
        // The pane must be at least 150 pixels wide before folding. Folding leaves 7 pixels, and
        // the second click restores exactly the width recorded here.
        const int openWidth = pane->width();
        QVERIFY(openWidth >= 150);
        QTest::mouseClick(window.JvOutlookSplitter2, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pane->width(), 7, EventTimeout);
        QVERIFY(!window.pnNavigation->isVisible());
        QVERIFY(!window.JvOutlookSplitter2->paneOpen());
        QTest::mouseClick(window.JvOutlookSplitter2, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pane->width(), openWidth, EventTimeout);
        QVERIFY(window.pnNavigation->isVisible());
        QVERIFY(window.JvOutlookSplitter2->paneOpen());
    }

    // Today's notes sit beside the waiting room: the arrows page through several, a panel
    // too narrow loses its heading, the splitter folds the waiting room away and back; a
    // day without notes shows neither panel nor splitter.
    void theDayNotesPanelPagesFoldsAndHides() {
        // DAYINFO is cleared first so that only the two notes for current_date exist. The window
        // shows today's notes.
        run(file_, "delete from DAYINFO");
        for (const char* text : {"Rufbereitschaft Dr. Weber", "Labor ab 10 Uhr"}) {
            run(file_, std::string("insert into DAYINFO (DA_DATE, DA_TEXT) values "
                                   "(current_date, '") +
                           text + "')");
        }
        {
            OpenScheduler open(file_);
            QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
            TVELScheduler& window = *open.window;
            QVERIFY(window.PanDayInfo->isVisible());
            QVERIFY(window.JvOutlookSplitterInfoBox->isVisible());
            QVERIFY(window.cxSpinBtnDayInfos->isVisible());
            QCOMPARE(window.cxDBMemDAYINFO->toPlainText(), QString("Rufbereitschaft Dr. Weber"));
            // With two notes, either arrow moves to the other note, so each click switches between
            // them.
            window.cxSpinBtnDayInfosLeft->click(); // both arrows go forward
            QCOMPARE(window.cxDBMemDAYINFO->toPlainText(), QString("Labor ab 10 Uhr"));
            window.cxSpinBtnDayInfosRight->click();
            QCOMPARE(window.cxDBMemDAYINFO->toPlainText(), QString("Rufbereitschaft Dr. Weber"));

            QVERIFY(window.LabInfoDay->isVisible());
            // At 60 pixels the heading LabInfoDay hides, and at 240 it returns. The width changes
            // arrive through layout events, so the test waits for each one.
            window.PanDayInfo->setFixedWidth(60);
            QTRY_VERIFY_WITH_TIMEOUT(!window.LabInfoDay->isVisible(), EventTimeout);
            window.PanDayInfo->setFixedWidth(240);
            QTRY_VERIFY_WITH_TIMEOUT(window.LabInfoDay->isVisible(), EventTimeout);

            QVERIFY(window.PanWaitingroom->isVisible());
            // The first click folds the waiting room away and the notes panel grows past 240
            // pixels. The second click brings the waiting room back.
            emit window.JvOutlookSplitterInfoBox->clicked();
            QTRY_VERIFY_WITH_TIMEOUT(!window.PanWaitingroom->isVisible(), EventTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(window.PanDayInfo->width() > 240, EventTimeout);
            emit window.JvOutlookSplitterInfoBox->clicked();
            QTRY_VERIFY_WITH_TIMEOUT(window.PanWaitingroom->isVisible(), EventTimeout);
        }
        // Each block closes its window when open goes out of scope, before the notes change. With
        // one note left, the panel stays but the paging arrows hide.
        run(file_, "delete from DAYINFO where DA_TEXT starting with 'Labor'");
        {
            OpenScheduler open(file_);
            QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
            QVERIFY(open.window->PanDayInfo->isVisible());
            QVERIFY(!open.window->cxSpinBtnDayInfos->isVisible()); // one note: nothing to page
        }
        // With no notes, both the panel and its splitter are hidden, while the waiting room is
        // still shown.
        run(file_, "delete from DAYINFO");
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        QVERIFY(!open.window->PanDayInfo->isVisible());
        QVERIFY(!open.window->JvOutlookSplitterInfoBox->isVisible());
        QVERIFY(open.window->PanWaitingroom->isVisible());
    }

    // Another window opened over the scheduler stays on top when the main window is
    // activated again (after a message box, or coming back from another program).
    void aWindowOpenedOverTheSchedulerStaysOnTop() {
        // This test builds the window inside a QMdiArea of its own instead of using OpenScheduler,
        // so that another MDI child can open over it.
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1200, 800);
        auto connection = test::programConnection(file_);
        data::TDM dm(*connection);
        data::TSchedulerStore store;
        scheduling::TVELArbeitszeit workingTimes(*connection, store);
        // The type names are loaded into workingTimes before the window is built with it.
        workingTimes.LoadTypeNames();
        auto* window = new TVELScheduler(
            area, scheduler::TSchedulerContext{dm, *connection, store, workingTimes, {}});
        main.show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && !window->Reloader.IsReloading(),
                                 EventTimeout);
        auto* other = new ui::TVELLeer_MDI(area);
        // The test waits until the new child is the active subwindow before sending the
        // activation.
        QTRY_COMPARE_WITH_TIMEOUT(area->activeSubWindow(), other->subWindow(), EventTimeout);
        // Sending WindowActivate straight to the scheduler mimics the main window becoming active
        // again. The other child must stay active and be the widget at the centre of the viewport.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), other->subWindow());
        QWidget* onTop = area->viewport()->childAt(area->viewport()->rect().center());
        QVERIFY(onTop == other->subWindow() || other->subWindow()->isAncestorOf(onTop));
        delete window->subWindow(); // before the connection and the store it works with
    }

    // A reload that fails again while its message is still open adds no second box.
    void aFailedReloadIsReportedOneMessageAtATime() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // The test's dialog service emits reloadFailed again from inside ask, while its box counts
        // as open. Only the two outer failures end up in shown, so the nested failure added no
        // box.
        struct FailingAgainWhileOpen : data::DialogService {
            TVELScheduler* window = nullptr;
            QStringList shown;
            data::DialogAnswer ask(const data::DialogRequest& request) override {
                shown << request.text;
                emit window->Reloader.reloadFailed("the server is still away");
                return data::DialogAnswer::Ok;
            }
        } boxes;
        boxes.window = open.window.get();
        data::setDialogService(&boxes);
        emit open.window->Reloader.reloadFailed("the server went away");
        emit open.window->Reloader.reloadFailed("the server came back and went again");
        // dialogs_ is set as the service again before boxes goes out of scope at the end of the
        // function.
        data::setDialogService(dialogs_);
        QCOMPARE(boxes.shown,
                 QStringList({"the server went away", "the server came back and went again"}));
    }

    void closingAsksAndOnlyYesCloses() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // With the answer No, close returns false, the window stays visible and exactly one Yes/No
        // question is recorded. With Yes, close succeeds and the reload timer stops.
        dialogs_->answer(data::DialogAnswer::No);
        QVERIFY(!open.window->close());
        QVERIFY(open.window->isVisible());
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown().front().text,
                 QString("Are you sure you wish to quit Kestova Scheduler?"));
        QCOMPARE(dialogs_->shown().front().buttons, data::DialogButtons::YesNo);
        dialogs_->answer(data::DialogAnswer::Yes);
        QVERIFY(open.window->close());
        QVERIFY(!open.window->TimerEvent.isActive());
    }
};

QTEST_MAIN(SchedulerWindowTest)
#include "tests/scheduler/SchedulerWindowTest.moc"
