// The waiting-room window on a real database, with a stand-in for the scheduler window
// that opens it: the empty list, the calendar filter, the waiting times against the
// limit, the status items and the show button.

#include "appointments/VEL_WaitingroomForm.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "scheduling/EventStatus.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kestova;
using appointments::TVELWaitingroomFM;
using scheduling::EventStatus;
using test::EventTimeout;

namespace {

// These ids match the staff and object rows that initTestCase inserts, so a calendar used in a
// test is the one named "Dr. Weber", "Dr. Roth" or "OP-Saal" in the filter.
constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Roth = 1000002;
constexpr std::int32_t Room = 501;

// Each call opens its own attachment and transaction and commits before it returns. The program's
// data module only sees the change after it reopens its dataset, as addWaiting does.
void run(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    tx.execute(sql.toStdString());
    tx.commit();
}

// Reads the status straight from the database, not through the window's data. It returns -1 when
// the query gives no integer, for example for an unknown event id, so a missing row never equals a
// real status.
std::int64_t statusOf(const std::string& file, std::int32_t eventId) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    return data::toInt(tx.scalar(QString("select SC_STATUSID from SCHEDULEREVENT where "
                                         "SC_EVENTID = %1")
                                     .arg(eventId)
                                     .toStdString()))
        .value_or(-1);
}

// Today's patient appointment of the person on the calendars, one row per calendar
// (a calendar named twice has two rows on it), with the patient in the waiting room.
void addWaitingPatient(const std::string& file, std::int32_t eventId, std::int32_t personId,
                       const QList<std::int32_t>& calendars) {
    // Both the appointment and its calendar rows use the current date with fixed times, 07:00 to
    // 07:30; waitingTimesPastTheLimitAreRed later sets WAI_START itself.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    run(file, QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                      "SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, SC_STATUSID, SC_EVENTTYPE) "
                      "values (%1, '%2 07:00', '%2 07:30', 'Kontrolle', 3, 1, 0, 0)")
                  .arg(eventId)
                  .arg(today));
    // Links the appointment to the person, whose PERSON row from initTestCase supplies the name
    // the list shows.
    run(file, QString("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (%1, %2)")
                  .arg(eventId)
                  .arg(personId));
    // Writes one link row per entry, duplicates included. For example, {Weber, Weber, Room} gives
    // three rows, which is why the Weber filter lists that appointment twice.
    for (const std::int32_t calendar : calendars) {
        run(file, QString("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                          "LT_RESOURCEID, BEGINN, ENDE) values (NULL, %1, %2, '%3 07:00', "
                          "'%3 07:30')")
                      .arg(eventId)
                      .arg(calendar)
                      .arg(today));
    }
    // The appointment is inserted with status 0, and this procedure is what gives it status 1.
    // theStatusItemsMovePatientsOn checks that an untouched patient keeps status 1.
    run(file, QString("execute procedure UPDATE_EVENTSTATUS (1, %1)").arg(eventId));
}

// The window that opens the waiting room: it sets statuses as the scheduler window does
// and notes which appointments it was asked to show.
class StandInHost : public appointments::IWaitingroomHost {
public:
    // Holds only a reference to the data module, so the module must outlive the host; cleanup
    // resets the host before the module.
    explicit StandInHost(data::TDM& dm) : dm_(dm) {}

    // With this limit, 16 minutes of waiting count as past it and exactly 15 do not, as
    // waitingTimesPastTheLimitAreRed checks.
    int WaitingLimitMinutes() const override { return 15; }
    void ChangeEventStatus(std::int32_t eventId, EventStatus status) override {
        // Status changes go through the same scheduling routine on the test's data module, so they
        // reach the database that statusOf reads.
        scheduling::UpdateEventStatus(dm_, eventId, status);
    }
    // Only records the id and opens nothing, so a test can compare the calls in order.
    void ShowAppointment(std::int32_t eventId) override { shown.push_back(eventId); }

    // A fresh host is made in init, so this list starts empty in every test.
    QList<std::int32_t> shown;

private:
    data::TDM& dm_;
};

} // namespace

// The database file is created once for the whole run. The connection, data module, host and
// scripted dialogs are made anew before each test and dropped after it.
class WaitingroomFormTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<data::TZORFBConnect> connection_;
    std::unique_ptr<data::TDM> dm_;
    std::unique_ptr<StandInHost> host_;
    std::unique_ptr<data::ScriptedDialogs> dialogs_;
    // Kept across tests because only WAITINGROOM is emptied between them. This way appointment ids
    // are never reused within one run.
    int nextEvent_ = 100;

    // Shows the window without a modal loop, so a test can inspect it at once. The unique_ptr
    // deletes it at the end of the test.
    std::unique_ptr<TVELWaitingroomFM> openWindow() {
        auto window = std::make_unique<TVELWaitingroomFM>(nullptr, *dm_, *host_);
        window->show();
        return window;
    }
    // Reopening makes the data module see the rows that run committed through its own connection.
    // Without it, a window opened next would not list the new patient.
    std::int32_t addWaiting(std::int32_t personId, const QList<std::int32_t>& calendars) {
        const std::int32_t eventId = nextEvent_++;
        addWaitingPatient(file_, eventId, personId, calendars);
        dm_->dtWaitingroom.Reopen(); // as the scheduler window's timer does
        return eventId;
    }
    // The appointments of the rows the window lists, in order.
    QList<std::int32_t> listed(const TVELWaitingroomFM& window) const {
        const appointments::TWaitingroomModel& model = *window.WaitingroomModel;
        const int column = model.ColumnOf("WAI_EVENTID");
        QList<std::int32_t> events;
        for (int row = 0; row < model.rowCount(); ++row) {
            events << model.index(row, column).data(Qt::EditRole).toInt();
        }
        return events;
    }
    // Clicks the centre of the row's first cell on the viewport, so the choice goes through the
    // view's own mouse handling rather than being set directly.
    void clickRow(TVELWaitingroomFM& window, int row) {
        QTableView& grid = *window.cxGridWaitingroom;
        const QRect cell = grid.visualRect(window.WaitingroomModel->index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A calendar id not in the filter fails the QVERIFY. That ends only this helper; the calling
    // test goes on with the failure recorded.
    void chooseCalendar(TVELWaitingroomFM& window, std::int32_t calendarId) {
        QComboBox& filter = *window.cxLCBWaitingroomSortByResource;
        const int index = filter.findData(calendarId);
        QVERIFY(index >= 0);
        filter.setCurrentIndex(index);
    }
    // A modal window the test failed to close would keep it waiting for ever.
    static void closeIfOpen(TVELWaitingroomFM& window) {
        if (window.isVisible()) {
            QTest::qFail("the window is still open", __FILE__, __LINE__);
            window.reject();
        }
    }
    // The context menu counts as attached only while the grid asks for a custom menu; the tests
    // expect this only while a row is chosen.
    bool menuAttached(const TVELWaitingroomFM& window) const {
        return window.cxGridWaitingroom->contextMenuPolicy() == Qt::CustomContextMenu;
    }

private slots:
    // The group ids 2, 3 and 5 are given as stored. PERSON_ID 1 to 3 are the person ids that
    // addWaiting takes, and NAME is the text the patient column shows.
    void initTestCase() {
        file_ = test::createDatabase("waitingroom_form");
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)",
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID) values (1000002, 'Dr. Roth', 3)",
                 "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (501, "
                 "'OP-Saal', 5)",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, NAME) values (1, "
                 "'P-100', 'Muster', 'Erika', 'Muster, Erika')",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, NAME) values (2, "
                 "'P-200', 'Schmidt', 'Jana', 'Schmidt, Jana')",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, NAME) values (3, "
                 "'P-300', 'Novak', 'Eva', 'Novak, Eva')",
             }) {
            run(file_, sql);
        }
    }

    // Empties the waiting room before the data module opens, so no patients from an earlier test
    // appear.
    void init() {
        run(file_, "delete from WAITINGROOM");
        connection_ = test::programConnection(file_);
        dm_ = std::make_unique<data::TDM>(*connection_);
        dm_->dtWaitingroom.Open(); // as the scheduler window keeps it
        host_ = std::make_unique<StandInHost>(*dm_);
        dialogs_ = std::make_unique<data::ScriptedDialogs>();
    }
    // Tears down in the reverse order of init: the host before the module it refers to, and the
    // module before its connection. The language is reset so that a switch made in one test does
    // not carry into the next.
    void cleanup() {
        dialogs_.reset();
        host_.reset();
        dm_.reset();
        connection_.reset();
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::English);
    }

    // Nobody waits: the list says so, nothing can be shown, and the show button asks for
    // a patient without closing the window.
    void anEmptyWaitingRoomOffersNothing() {
        auto window = openWindow();
        QCOMPARE(window->windowTitle(), QString("Waiting room"));
        QCOMPARE(window->WaitingroomModel->rowCount(), 0);
        QCOMPARE(window->cxGridWaitingroom->EmptyText(), QString("<Nobody in the waiting room>"));
        QCOMPARE(window->SelectedEventId(), -1);
        QVERIFY(!window->cxBtnShowEvent->isEnabled());
        QVERIFY(!menuAttached(*window));

        // Calls the handler directly. With nothing chosen it shows exactly one scripted message,
        // and the window stays open with its result still Rejected.
        window->cxBtnShowEventMouseDown();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown().front().text, QString("Please select a patient."));
        QVERIFY(window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // The filter lists the calendars behind "All", staff first; a calendar shows the
    // patients whose appointment uses it, once per row on it, and the filter stays for
    // the next window.
    void theCalendarFilterListsPatientsPerCalendarRow() {
        // Three patients: one on Weber twice and on the room, one on Roth only, and one on the
        // room only.
        const std::int32_t twiceWithWeber = addWaiting(1, {Weber, Weber, Room});
        const std::int32_t roth = addWaiting(2, {Roth});
        const std::int32_t roomOnly = addWaiting(3, {Room});
        auto window = openWindow();
        QComboBox& filter = *window->cxLCBWaitingroomSortByResource;
        QStringList names;
        for (int i = 0; i < filter.count(); ++i) {
            names << filter.itemText(i);
        }
        QCOMPARE(names, QStringList({"All", "Dr. Weber", "Dr. Roth", "OP-Saal"}));
        QCOMPARE(filter.currentIndex(), 0);
        QCOMPARE(listed(*window), QList<std::int32_t>({twiceWithWeber, roth, roomOnly}));

        // A zero id selects "All" and lists every appointment once. Room lists two different
        // appointments, and Weber lists the same one twice, once per link row.
        const std::pair<std::int32_t, QList<std::int32_t>> cases[] = {
            {Weber, {twiceWithWeber, twiceWithWeber}},
            {Room, {twiceWithWeber, roomOnly}},
            {Roth, {roth}},
            {0, {twiceWithWeber, roth, roomOnly}},
        };
        for (const auto& [calendar, events] : cases) {
            // Choosing a row before each switch shows that the switch clears an existing choice.
            clickRow(*window, 0);
            QVERIFY(window->SelectedEventId() != -1);
            chooseCalendar(*window, calendar);
            QCOMPARE(listed(*window), events);
            // The data module keeps the chosen calendar, and the next window starts from it.
            QCOMPARE(dm_->WaitingroomCalendarId(), calendar);
            QCOMPARE(window->SelectedEventId(), -1); // a new list, nothing chosen
            QVERIFY(!window->cxBtnShowEvent->isEnabled());
        }

        chooseCalendar(*window, Room);
        window->close();
        // After the reopen the dataset itself is filtered by the stored calendar. It holds 2
        // records: one Room row each for twiceWithWeber and roomOnly.
        dm_->dtWaitingroom.Reopen(); // the scheduler's timer
        QCOMPARE(dm_->dtWaitingroom.RecordCount(), 2);
        auto again = openWindow();
        QCOMPARE(again->cxLCBWaitingroomSortByResource->currentData().toInt(), Room);
        QCOMPARE(listed(*again), QList<std::int32_t>({twiceWithWeber, roomOnly}));
    }

    // With a limit of 15 minutes, 16 minutes of waiting are red and 15 black; both bold.
    void waitingTimesPastTheLimitAreRed() {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const std::int32_t first = addWaiting(1, {Weber});
        const std::int32_t second = addWaiting(2, {Roth});
        // Start times are written straight to the table, one minute apart, and then applied to the
        // data module by the reopen below.
        run(file_, QString("update WAITINGROOM set WAI_START = '%1 11:44' where WAI_EVENTID = %2")
                       .arg(today)
                       .arg(first));
        run(file_, QString("update WAITINGROOM set WAI_START = '%1 11:45' where WAI_EVENTID = %2")
                       .arg(today)
                       .arg(second));
        // Fixing the clock at 12:00 makes the waits 16 and 15 minutes whatever the real time is:
        // 11:44 to 12:00 is past the limit of 15, while 11:45 is not.
        dm_->Clock = [] { return QTime(12, 0); };
        dm_->dtWaitingroom.Reopen();
        auto window = openWindow();
        const appointments::TWaitingroomModel& model = *window->WaitingroomModel;
        const int waiting = model.ColumnOf("Waiting");
        const int patient = model.ColumnOf("WAI_FULLNAME");
        const std::tuple<int, QString, QColor> rows[] = {{0, "00:16", QColor(Qt::red)},
                                                         {1, "00:15", QColor(Qt::black)}};
        for (const auto& [row, shown, colour] : rows) {
            const QModelIndex cell = model.index(row, waiting);
            QCOMPARE(cell.data().toString(), shown);
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
            QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
            QVERIFY(model.index(row, patient).data(Qt::FontRole).value<QFont>().bold());
        }
        QCOMPARE(model.index(0, patient).data().toString(), QString("Muster, Erika"));
        QCOMPARE(model.index(0, model.ColumnOf("Resource")).data().toString(),
                 QString("Dr. Weber"));
        // Only visible columns are collected, so hidden columns such as the appointment id do not
        // appear in the expected list.
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column) {
            if (!window->cxGridWaitingroom->isColumnHidden(column)) {
                headers << model.headerData(column, Qt::Horizontal).toString();
            }
        }
        QCOMPARE(headers, QStringList({"Patient", "Appointment begin [date / time]", "Treatment",
                                       "Resource", "Waiting time"}));
        // The date column and the waiting time show their captions whole.
        const QFontMetrics metrics(window->cxGridWaitingroom->horizontalHeader()->font());
        // Each width must be strictly greater than the caption's advance in the header font, so
        // neither caption is cut off.
        for (int column : {model.ColumnOf("WAI_EVENTSTART"), waiting}) {
            const QString caption = model.headerData(column, Qt::Horizontal).toString();
            QVERIFY2(window->cxGridWaitingroom->columnWidth(column) >
                         metrics.horizontalAdvance(caption),
                     qPrintable(caption));
        }
    }

    // Each status item sets its status on the chosen patient, who leaves the list; the
    // choice is gone with it.
    void theStatusItemsMovePatientsOn_data() {
        // Pairs each menu action's object name with the status it must write to the database.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("status");
        QTest::newRow("in treatment") << "pUpWaiInTreatment" << 2;
        QTest::newRow("finished") << "pUpWaiEvtFinished" << 3;
        QTest::newRow("cancelled") << "pUpWaiEvtDiscontinued" << 4;
    }
    void theStatusItemsMovePatientsOn() {
        QFETCH(QString, item);
        QFETCH(int, status);
        const std::int32_t first = addWaiting(1, {Weber});
        const std::int32_t second = addWaiting(2, {Roth});
        auto window = openWindow();
        QAction* action = window->pUpInfoWaitinglist->findChild<QAction*>(item);
        QVERIFY(action);
        // The show item is hidden in this menu; showing goes through the button.
        QVERIFY(!window->pUpWaiShowEvent->isVisible());

        clickRow(*window, 1);
        QCOMPARE(window->SelectedEventId(), second);
        QVERIFY(window->cxBtnShowEvent->isEnabled());
        QVERIFY(menuAttached(*window));
        // Triggering writes the status and refreshes the list. Only the chosen patient leaves; the
        // other keeps status 1, and the choice and the menu are gone with the row.
        action->trigger();
        QCOMPARE(statusOf(file_, second), status);
        QCOMPARE(statusOf(file_, first), 1);
        QCOMPARE(listed(*window), QList<std::int32_t>({first}));
        QCOMPARE(window->SelectedEventId(), -1);
        QVERIFY(!window->cxBtnShowEvent->isEnabled());
        QVERIFY(!menuAttached(*window));

        // With nothing chosen, the action neither writes a status nor shows a message.
        action->trigger(); // nothing chosen: nothing happens
        QCOMPARE(statusOf(file_, first), 1);
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // The show button closes the window with the chosen appointment for the opener to
    // show; closing does not.
    void showingClosesTheWindowForTheOpener() {
        addWaiting(1, {Weber});
        const std::int32_t second = addWaiting(2, {Roth});
        // Made on the stack because Execute runs its own modal loop. The queued lambda, tied to
        // the window, runs inside that loop, and closeIfOpen ends the loop if the click did not.
        TVELWaitingroomFM window(nullptr, *dm_, *host_);
        QTimer::singleShot(0, &window, [&] {
            clickRow(window, 1);
            QTest::mouseClick(window.cxBtnShowEvent, Qt::LeftButton);
            closeIfOpen(window);
        });
        window.Execute();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(host_->shown, QList<std::int32_t>({second}));
        // Closing through the show button leaves the calendar dataset inactive.
        QVERIFY(!window.dtWaitingResources.Active());

        // Runs the same window a second time: the close button rejects it and nothing new reaches
        // the host.
        QTimer::singleShot(0, &window, [&] {
            clickRow(window, 0);
            QTest::mouseClick(window.cxBtnClose, Qt::LeftButton);
            closeIfOpen(window);
        });
        window.Execute();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(host_->shown, QList<std::int32_t>({second}));
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // The window follows the language switch, "All" included.
    void theTextsFollowTheLanguage() {
        auto window = openWindow();
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
        // The title is polled up to EventTimeout rather than checked once, so a switch that takes
        // effect only after pending events are processed still passes.
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QString("Wartezimmer"), EventTimeout);
        QCOMPARE(window->cxBtnShowEvent->text(), QString("Schließen und \nTermin anzeigen"));
        QCOMPARE(window->cxBtnClose->text(), QString("Schließen"));
        QCOMPARE(window->cxLCBWaitingroomSortByResource->itemText(0), QString("Alle"));
        QCOMPARE(window->LabSortByResource->text(), QString("Wartende Patienten für (Kalender):"));
        QCOMPARE(window->PanWaiting->CaptionText(), QString("Wartende Patienten"));
        QCOMPARE(window->pUpWaiInTreatment->text(), QString("Patient in Behandlung"));
        QCOMPARE(window->cxGridWaitingroom->EmptyText(), QString("<Niemand im Wartezimmer>"));
    }
};

// Creates the application, runs the slots in order, and calls init and cleanup around each test
// function.
QTEST_MAIN(WaitingroomFormTest)
#include "tests/appointments/WaitingroomFormTest.moc"
