// The scheduler window's link "Wunschtermine" on a real database: the request window
// opens on the day of the month calendar, and a request entered there lasts one slot of
// the day view.

#include "appointments/VEL_EventRequestForm.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "tests/appointments/RequestWindowWaits.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/ShownScheduler.h"
#include "tests/support/TestServer.h"
#include "ui/ZOR_Images.h"

#include <QTest>
#include <memory>

using namespace kestova;
using appointments::TVELEventRequestFM;
using scheduler::TVELScheduler;
using test::EventTimeout;
using test::OnRequestWindow;

namespace {

// Klein equals the PERSON_ID of the one patient inserted in initTestCase, so the form's patient
// search and the WAITINGLIST count at the end can both match on it.
constexpr std::int32_t Klein = 3;

// run passes a QString, so the statements and the settings update built with arg can all go
// through test::runAsSysdba with one call shape.
void run(const std::string& file, const QString& sql) {
    test::runAsSysdba(file, sql);
}

// count reads through its own sysdba attachment and transaction, separate from the window's
// connection. A scalar that does not convert to an integer comes back as -1, which fails the
// comparison with 1.
std::int64_t count(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    return data::toInt(tx.scalar(sql.toStdString())).value_or(-1);
}

// The window with everything it works with, shown and loaded.
struct OpenScheduler : test::ShownScheduler {
    explicit OpenScheduler(const std::string& file) : ShownScheduler(file, {1200, 800}) {}
};

} // namespace

class SchedulerRequestLinkTest : public QObject {
    Q_OBJECT

    std::string file_;
    // init creates dialogs_ and cleanup deletes it, so each test function starts with an empty
    // record of shown dialogs. The check that saving the request showed no message relies on this.
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void initTestCase() {
        ui::TZORImages::instance().SetCurrentUser(QStringLiteral("planer"));
        file_ = test::createDatabase("scheduler_request_link");
        // The setup gives the window one staff calendar with working time to load. It also adds
        // the patient that the request form searches for.
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)",
                 "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, MO_BEGINN, "
                 "MO_ENDE, TERMINARTEN, MAXTERMINE) values (next value for "
                 "RESOURCE_WORKTIME_ID_GEN, 1000001, '08:00', '18:00', '11111111111111111111', 1)",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM) "
                 "values (3, 'P-300', 'Klein', 'Ida', '1990-01-15')",
             }) {
            run(file_, QString::fromLatin1(sql));
        }
    }

    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // "Neuer Wunschtermin" in the window the link opened takes the day of the month
    // calendar, the whole day and the day view's time scale as its length.
    void aNewRequestLastsOneSlotOfTheDayView_data() {
        // Each row pairs a time scale with its own day. The database is shared between rows and
        // keeps earlier requests, so the count query filters on day and duration and each row sees
        // only its own request.
        QTest::addColumn<int>("timeScale");
        QTest::addColumn<QDate>("day");
        QTest::newRow("15 minutes") << 15 << QDate(2030, 3, 12);
        QTest::newRow("30 minutes") << 30 << QDate(2030, 3, 19);
    }
    void aNewRequestLastsOneSlotOfTheDayView() {
        QFETCH(int, timeScale);
        QFETCH(QDate, day);
        // The settings are written before the window is built, because TimeScale is checked right
        // after loading. SS_REFRESHON = 0 keeps the periodic reload timer from running during the
        // test.
        run(file_, QString("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = %1, "
                           "SS_REFRESHON = 0")
                       .arg(timeScale));
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        QCOMPARE(open.window->TimeScale(), timeScale);
        // The date chosen in the month calendar is the one the request window must take over, both
        // in its list (listedDay) and in the new entry (enteredDay).
        open.window->cxDateNavigator->setSelectedDate(day);

        // The defaults of -1, null dates and false make every comparison below fail if the
        // callback never ran.
        int mode = -1;
        QDate listedDay;
        QDate enteredDay;
        int enteredDuration = -1;
        int enteredPart = -1;
        bool saved = false;
        // The callback runs on the request window that the link opens. Mode and the listed day are
        // read first. The save button then starts a new entry, whose date, duration and day part
        // are read before any patient is chosen. cxBtnSetEvent stores the entry, and
        // EnteringRequest turning false shows that it was stored.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            mode = form.Mode;
            listedDay = form.cxReqDateNav1->selectedDate();
            form.cxBtnSaveEvtRequest->click();
            enteredDay = form.cxDBDate->date();
            enteredDuration = form.cxDBTextDuration->value();
            enteredPart = form.Current.dayPart;
            form.SearchRequestPatient(QStringLiteral("Klein"));
            // The patient search finishes later, so the test waits until Current.patientId reaches
            // Klein before it stores the entry.
            QTRY_COMPARE_WITH_TIMEOUT(form.Current.patientId, Klein, EventTimeout);
            form.cxBtnSetEvent->click();
            saved = !form.EnteringRequest;
        });
        // The click is sent only once the link label is visible, because the click needs the label
        // on screen to reach it.
        QTRY_VERIFY_WITH_TIMEOUT(open.window->LabEventRequest->isVisible(), EventTimeout);
        QTest::mouseClick(open.window->LabEventRequest, Qt::LeftButton);
        QVERIFY(onWindow.shown());
        QCOMPARE(mode, int(TVELEventRequestFM::ListMode));
        QCOMPARE(listedDay, day);
        QCOMPARE(enteredDay, day);
        QCOMPARE(enteredDuration, timeScale);
        // Day part 0 goes with WA_TIME = 0 in the query below, the whole day named in the test's
        // comment.
        QCOMPARE(enteredPart, 0);
        QVERIFY(saved);
        QVERIFY(dialogs_->shown().isEmpty());
        // Exactly one row must match patient, day, duration and time 0. day.toString(Qt::ISODate)
        // gives the yyyy-MM-dd form that the literal compares against.
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_PATIENTID = %1 "
                                      "and WA_WAITINGDATE = '%2' and WA_DURATION = %3 and "
                                      "WA_TIME = 0")
                                  .arg(Klein)
                                  .arg(day.toString(Qt::ISODate))
                                  .arg(timeScale)),
                 1);
    }
};

QTEST_MAIN(SchedulerRequestLinkTest)
#include "tests/scheduler/SchedulerRequestLinkTest.moc"
