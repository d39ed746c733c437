// Reloading the appointment store on a worker thread against the test server: the
// user-interface thread keeps turning meanwhile, a failure keeps the old entries, a
// request during a reload is honoured once afterwards, a held swap waits, and the
// reloader can go away in the middle of a fetch.

#include "data/StoreReloader.h"

#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kestova;
using namespace kestova::data;

namespace {

constexpr int Appointments = 5000;

StoreEntry keptEntry() {
    StoreEntry e;
    e.entryId = 1;
    e.calendarId = 10;
    e.start = toNaiveMs(QDate(2026, 12, 14), QTime(9, 0));
    e.finish = e.start + 30 * MsPerMinute;
    return e;
}

// A statement whose rows could not all be fetched in any test's lifetime.
const QString EndlessSql = "select a.rdb$relation_id as LINKED_TO_RESOURCE_ID, 10 as LT_RESOURCEID "
                           "from rdb$relations a cross join rdb$relations b "
                           "cross join rdb$relations c cross join rdb$relations d "
                           "cross join rdb$relations e";

} // namespace

class StoreReloaderTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<TZORFBConnect> connection_;

    std::int64_t scalar(const std::string& sql) {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        return toInt(tx.scalar(sql)).value_or(-1);
    }
    std::size_t rowsInDatabase() {
        return static_cast<std::size_t>(scalar("select count(*) from EVENT_VIEW"));
    }
    void addAppointment(int id) {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE) values (?, 'neu')",
                   {DbValue(std::int64_t{id})});
        tx.execute("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                   "LT_RESOURCEID, BEGINN, ENDE) values (?, ?, 101, '2026-12-15 10:00', "
                   "'2026-12-15 10:30')",
                   {DbValue(std::int64_t{id}), DbValue(std::int64_t{id})});
        tx.commit();
    }

private slots:
    void initTestCase() {
        file_ = test::createDatabase("store_reloader");
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("execute block (N integer = ?) as declare i integer = 1; begin "
                   "while (i <= N) do begin "
                   "  insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE) "
                   "  values (:i, 'Termin ' || :i); "
                   "  insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                   "LT_RESOURCEID, BEGINN, ENDE) values (:i, :i, 100 + mod(:i, 7), "
                   "  dateadd(:i * 15 minute to timestamp '2026-03-02 08:00'), "
                   "  dateadd(:i * 15 + 15 minute to timestamp '2026-03-02 08:00')); "
                   "  i = i + 1; end end",
                   {DbValue(std::int64_t{Appointments})});
        tx.commit();
        connection_ = test::programConnection(file_);
    }

    void theUserInterfaceTurnsWhileTheRowsAreFetched() {
        TSchedulerStore store;
        store.SetEntries({{keptEntry(), {"vorher", "", "", ""}}});
        TStoreReloader reloader(store, *connection_);
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        QSignalSpy failed(&reloader, &TStoreReloader::reloadFailed);
        int ticksDuringReload = 0;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, [&] { ticksDuringReload += reloader.IsReloading(); });
        ticker.start();

        reloader.StartReload();
        // Back before anything was read: the store still holds what it held.
        QVERIFY(reloader.IsReloading());
        QCOMPARE(store.EntryCount(), 1u);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, test::EventTimeout);

        QVERIFY2(ticksDuringReload > 0, "the timer never ran during the reload");
        QCOMPARE(failed.count(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!store.Updating());
        QVERIFY(!reloader.IsReloading());
        QCOMPARE(store.EntryCount(), rowsInDatabase());
        QVERIFY(store.EntryCount() >= std::size_t{Appointments});
        const StoreEntry* e = store.FindEntry(4321);
        QVERIFY(e != nullptr);
        QCOMPARE(store.Caption(*e), QString("Termin 4321"));
        QCOMPARE(e->calendarId, 100 + 4321 % 7);
        QCOMPARE(fromNaiveMs(e->start),
                 QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).addSecs(4321 * 15 * 60));
    }

    void aFailureHalfWayKeepsTheOldEntries() {
        TSchedulerStore store;
        store.SetEntries({{keptEntry(), {"kept", "", "", ""}}});
        // Breaks while rows are being fetched: a division by zero at the sixth row of the
        // system's own table list.
        TStoreReloader reloader(store, *connection_,
                                "select r.rdb$relation_id as LINKED_TO_RESOURCE_ID, "
                                "1 / (r.rdb$relation_id - 5) as SC_EVENTID, 10 as LT_RESOURCEID "
                                "from rdb$relations r order by r.rdb$relation_id");
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        QSignalSpy failed(&reloader, &TStoreReloader::reloadFailed);

        reloader.StartReload();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, test::EventTimeout);

        QVERIFY2(failed.at(0).at(0).toString().contains("divide by zero", Qt::CaseInsensitive),
                 qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!store.Updating());
        QVERIFY(!reloader.IsReloading());
        QCOMPARE(store.EntryCount(), 1u);
        QCOMPARE(store.Caption(*store.FindEntry(1)), QString("kept"));
    }

    // The second reload starts after the first has swapped in, and reads what was
    // committed in between; however many requests came meanwhile, it runs once.
    void requestsDuringAReloadRunOnceAfterIt() {
        TSchedulerStore store;
        TStoreReloader reloader(store, *connection_);
        QSignalSpy started(&reloader, &TStoreReloader::reloadStarted);
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        const std::size_t before = rowsInDatabase();

        reloader.HoldSwap(true);
        reloader.StartReload();
        QTRY_VERIFY_WITH_TIMEOUT(reloader.SwapWaiting(), test::EventTimeout);
        QCOMPARE(changed.count(), 0); // held: the fetched entries wait
        addAppointment(900001);
        reloader.StartReload();
        reloader.StartReload();
        QVERIFY(reloader.ReloadPending());
        QCOMPARE(started.count(), 1);

        reloader.HoldSwap(false);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(store.EntryCount(), before);
        QCOMPARE(started.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, test::EventTimeout);

        QCOMPARE(store.EntryCount(), before + 1);
        QVERIFY(store.FindEntry(900001) != nullptr);
        QCOMPARE(started.count(), 2);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!reloader.IsReloading());
        QVERIFY(!reloader.ReloadPending());
    }

    // Waits until the server runs the endless statement, then destroys the reloader:
    // the fetch stops at once, its attachment ends, and nothing reaches the store.
    void destroyingTheReloaderInTheMiddleOfAFetch() {
        TSchedulerStore store;
        store.SetEntries({{keptEntry(), {"kept", "", "", ""}}});
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        const std::string running = "select count(*) from MON$STATEMENTS where MON$STATE <> 0 "
                                    "and MON$ATTACHMENT_ID <> current_connection "
                                    "and MON$SQL_TEXT containing 'cross join rdb$relations e'";
        auto reloader = std::make_unique<TStoreReloader>(store, *connection_, EndlessSql);
        reloader->StartReload();
        QTRY_VERIFY_WITH_TIMEOUT(scalar(running) > 0, test::EventTimeout);

        QElapsedTimer destruction;
        destruction.start();
        reloader.reset();
        QVERIFY2(destruction.elapsed() < test::EventTimeout,
                 qPrintable(QString("took %1 ms").arg(destruction.elapsed())));

        QTRY_COMPARE_WITH_TIMEOUT(scalar(running), std::int64_t{0}, test::EventTimeout);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.EntryCount(), 1u);
        QCOMPARE(store.Caption(*store.FindEntry(1)), QString("kept"));
    }

    void cleanupTestCase() { connection_.reset(); }
};

QTEST_GUILESS_MAIN(StoreReloaderTest)
#include "tests/data/StoreReloaderTest.moc"
