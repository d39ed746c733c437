// The conflict report on a real database: its opening state, a long check listing every
// conflict with its message, no calendar checked, and stopping a running check.

#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/VEL_DataModul_Lang.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Terminkonflikte.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QTest>
#include <memory>

using namespace kestova;
using scheduler::TVELTerminkonflikte;
using test::EventTimeout;

namespace {

// These ids match the rows inserted in initTestCase: 1000001 is the staff member "Dr. Weber" and
// 501 is the room "OP-Saal".
constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Room = 501;
// This date is the day of the first early booking; booking i lies i days after it.
const QDate Monday(2030, 3, 4);
// One early booking for each day, each of them a conflict, so this is both the booking count and
// the number of rows a full check gives.
constexpr int Conflicts = 2000;

// Runs one statement as sysdba on the test database.
void run(const std::string& file, const std::string& sql) {
    test::runAsSysdba(file, QString::fromStdString(sql));
}

// Weekdays 08:00-12:00 for both calendars, every type, one at a time.
scheduling::TArbeitsZeit mornings(std::int32_t resourceId) {
    scheduling::TArbeitsZeit table;
    table.ResourceId = resourceId;
    for (int day = 1; day <= 5; ++day) {
        // Working windows exist only on days 1 to 5, from 08:00 to 12:00. The 06:00 bookings lie
        // before them, and bookings on the other two days of the week have no window at all, so
        // every early booking counts as outside. The room's 09:00 booking lies inside.
        table.AddWindow(day, QStringLiteral("11111111111111111111"), QTime(8, 0), QTime(12, 0), 1);
    }
    return table;
}

// The members are declared in the order they need. The connection and store exist before
// workingTimes is built from them in the initializer list, and the window, declared last, is
// destroyed first.
struct OpenReport {
    explicit OpenReport(const std::string& file)
        : connection(test::programConnection(file)), workingTimes(*connection, store) {
        // The store is loaded and the tables are set before the window is built from workingTimes.
        store.Reload(*connection, data::TDM::StoreSelectSql());
        workingTimes.SetTables({mornings(Weber), mornings(Room)});
        window = std::make_unique<TVELTerminkonflikte>(nullptr, *connection, workingTimes);
        window->resize(1000, 700);
        window->show();
    }
    // Reads the text of a filled cell of the conflict grid; the row and column must hold an item.
    QString cell(int row, int column) const {
        return window->GR_Konflikt->item(row, column)->text();
    }

    std::unique_ptr<data::TZORFBConnect> connection;
    data::TSchedulerStore store;
    scheduling::TVELArbeitszeit workingTimes;
    std::unique_ptr<TVELTerminkonflikte> window;
};

} // namespace

class ConflictReportTest : public QObject {
    Q_OBJECT

    std::string file_;
    // A fresh ScriptedDialogs exists for each test through init and cleanup; the tests check that
    // it showed nothing.
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    // Runs once, so every test shares this database. No test changes its data, which keeps the
    // expected counts the same in each one.
    void initTestCase() {
        file_ = test::createDatabase("conflict_report");
        // The execute block inserts booking i and its resource link, starting at 06:00 and ending
        // at 06:30, on Monday plus i days, for i from 0 to 1999.
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR) values (1000001, "
                 "'Dr. Weber', 2, 255)",
                 "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (501, "
                 "'OP-Saal', 5)",
                 // Two thousand bookings at 06:00 on the days from Monday on, before the
                 // calendar's working time, and one in the room within it.
                 "execute block as declare i integer = 0; begin while (i < 2000) do begin "
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_EVENTSTART, "
                 "SC_EVENTFINISH) values (:i + 1, 'Frueh ' || :i, dateadd(:i day to timestamp "
                 "'2030-03-04 06:00'), dateadd(:i day to timestamp '2030-03-04 06:30')); "
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (:i + 1, :i + 1, 1000001, dateadd(:i day "
                 "to timestamp '2030-03-04 06:00'), dateadd(:i day to timestamp '2030-03-04 "
                 "06:30')); i = i + 1; end end",
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE) values (9001, 'Passt')",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (9001, 9001, 501, '2030-03-04 09:00', "
                 "'2030-03-04 09:30')",
             }) {
            run(file_, sql);
        }
    }

    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    void opensWithEightDaysAndEveryCalendarChecked() {
        OpenReport open(file_);
        // The report opens on the eight days from today to today + 7, both included.
        const QDate today = QDate::currentDate();
        QCOMPARE(open.window->PrDateVon->date(), today);
        QCOMPARE(open.window->PrDateBis->date(), today.addDays(7));
        // One calendar per resource inserted, and each one starts checked.
        QCOMPARE(open.window->calendarItems.size(), 2u);
        QStringList items;
        for (QCheckBox* item : open.window->calendarItems) {
            QVERIFY(item->isChecked());
            // The tag property carries the calendar's resource id, so each entry reads as name,
            // group and id.
            items << item->text() + "=" + item->property("tag").toString();
        }
        // By group, then name: "Räume" sorts before "Ärztinnen und Ärzte" byte by byte.
        QCOMPARE(items,
                 QStringList({"OP-Saal (Räume)=501", "Dr. Weber (Ärztinnen und Ärzte)=1000001"}));
        // The progress bar shows only while a check is running.
        QVERIFY(!open.window->cxPG->isVisible());
        QCOMPARE(open.window->GR_Konflikt->columnWidth(0), 150);
        QCOMPARE(open.window->GR_Konflikt->columnWidth(1), 150);
    }

    // The range from Monday to Monday + 2000 covers bookings 0 to 1999. The room booking lies
    // inside working time and gives no row, so exactly Conflicts rows are expected.
    void listsEveryConflictOfALongCheck() {
        OpenReport open(file_);
        open.window->PrDateVon->setDate(Monday);
        open.window->PrDateBis->setDate(Monday.addDays(Conflicts));
        open.window->BtnPruefen->click();
        // Right after the click the check is still running; it goes on through the event loop,
        // which QTRY_VERIFY_WITH_TIMEOUT keeps turning.
        QVERIFY(open.window->Checking());
        QVERIFY(open.window->cxPG->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!open.window->Checking(), EventTimeout);
        QCOMPARE(open.window->GR_Konflikt->rowCount(), Conflicts);
        QVERIFY(!open.window->cxPG->isVisible());
        // The message for a booking outside working time. It must not be empty, or the comparisons
        // below would pass for empty cells.
        const QString outside = data::TDM_Texts().text("IDS_6");
        QVERIFY(!outside.isEmpty());
        for (const int row : {0, 1, Conflicts - 1}) {
            QCOMPARE(open.cell(row, TVELTerminkonflikte::GR_KonfliktDBSR_RESOURCENAME),
                     QStringLiteral("Dr. Weber"));
            QCOMPARE(open.cell(row, TVELTerminkonflikte::GR_KonfliktDBLINKED_TO_RESOURCE_ID),
                     outside);
        }
        QCOMPARE(open.cell(0, TVELTerminkonflikte::GR_KonfliktDBSC_EVENTTITLE), "Frueh 0");
        QCOMPARE(open.cell(Conflicts - 1, TVELTerminkonflikte::GR_KonfliktDBSC_EVENTTITLE),
                 QStringLiteral("Frueh %1").arg(Conflicts - 1));
        // The dates and times are written in the default locale's short format.
        QCOMPARE(open.cell(0, TVELTerminkonflikte::GR_KonfliktDBSC_EVENTSTARTTag),
                 QLocale().toString(Monday, QLocale::ShortFormat));
        QCOMPARE(open.cell(0, TVELTerminkonflikte::GR_KonfliktDBSC_EVENTSTART),
                 QLocale().toString(QTime(6, 0), QLocale::ShortFormat));
        QCOMPARE(open.cell(0, TVELTerminkonflikte::GR_KonfliktDBSC_EVENTFINISH),
                 QLocale().toString(QTime(6, 30), QLocale::ShortFormat));
        QCOMPARE(dialogs_->shown().size(), 0);
    }

    void noCalendarCheckedGivesAnEmptyList() {
        OpenReport open(file_);
        open.window->PrDateVon->setDate(Monday);
        open.window->PrDateBis->setDate(Monday.addDays(10));
        for (QCheckBox* item : open.window->calendarItems) {
            item->setChecked(false);
        }
        // With no calendar checked the check still ends, with no rows and no dialog.
        open.window->BtnPruefen->click();
        QTRY_VERIFY_WITH_TIMEOUT(!open.window->Checking(), EventTimeout);
        QCOMPARE(open.window->GR_Konflikt->rowCount(), 0);
        QVERIFY(!open.window->cxPG->isVisible());
        QCOMPARE(dialogs_->shown().size(), 0);
    }

    void aRunningCheckCanBeCancelled() {
        OpenReport open(file_);
        open.window->PrDateVon->setDate(Monday);
        open.window->PrDateBis->setDate(Monday.addDays(Conflicts));
        // A long range keeps the check running, so the cancel button can be clicked mid-run.
        open.window->BtnPruefen->click();
        QVERIFY(open.window->Checking());
        QVERIFY(open.window->BtnAbbrechen->isVisible());
        QVERIFY(!open.window->BtnPruefen->isEnabled());
        open.window->BtnAbbrechen->click();
        // Cancelling stops the check at once, inside the click.
        QVERIFY(!open.window->Checking());
        for (int i = 0; i < 20; ++i) { // the step already queued must not carry on
            QCoreApplication::processEvents();
        }
        QVERIFY(!open.window->Checking());
        QCOMPARE(open.window->GR_Konflikt->rowCount(), 0);
        QVERIFY(!open.window->cxPG->isVisible());
        QVERIFY(!open.window->BtnAbbrechen->isVisible());
        QVERIFY(open.window->BtnPruefen->isEnabled());
        // A new check after the cancelled one runs to its end.
        open.window->BtnPruefen->click();
        QTRY_VERIFY_WITH_TIMEOUT(!open.window->Checking(), EventTimeout);
        QCOMPARE(open.window->GR_Konflikt->rowCount(), Conflicts);
    }
};

QTEST_MAIN(ConflictReportTest)
#include "tests/scheduler/ConflictReportTest.moc"
