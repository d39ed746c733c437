// Reloading the appointment store on a worker thread against the test server: the
// user-interface thread keeps turning meanwhile, a failure keeps the old entries, a
// request during a reload is honoured once afterwards, a held swap waits, and the
// reloader can go away in the middle of a fetch. Catching up brings what others wrote
// into the store at once.

#include "data/StoreReloader.h"

#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduling/VEL_Arbeitszeit.h"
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
    // A booking of another workstation: an appointment with one calendar row of the same id.
    void book(int id, int calendar = 101, const char* begin = "2026-12-15 10:00",
              const char* end = "2026-12-15 10:30") {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE) values (?, 'neu')",
                   {DbValue(std::int64_t{id})});
        tx.execute("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                   "LT_RESOURCEID, BEGINN, ENDE) values (?, ?, ?, ?, ?)",
                   {DbValue(std::int64_t{id}), DbValue(std::int64_t{id}),
                    DbValue(std::int64_t{calendar}), DbValue(std::string(begin)),
                    DbValue(std::string(end))});
        tx.commit();
    }
    void addAppointment(int id) { book(id); }
    void deleteAppointment(int id) {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("delete from SCHEDULEREVENT where SC_EVENTID = ?", {DbValue(std::int64_t{id})});
        tx.commit();
    }
    static bool fullLoad(TStoreReloader& reloader) {
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        reloader.StartReload();
        return QTest::qWaitFor([&] { return finished.count() > 0; }, test::EventTimeout);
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

    // Without an event loop turn: the booking and the deletion are in the store when
    // CatchUp returns, in one update.
    void catchUpPutsOtherWorkstationsChangesInAtOnce() {
        TSchedulerStore store;
        TStoreReloader reloader(store, *connection_);
        QVERIFY(fullLoad(reloader));
        QVERIFY(store.FindEntry(17) != nullptr);
        book(900101, 103, "2026-12-16 11:00", "2026-12-16 11:45");
        deleteAppointment(17);
        QSignalSpy changed(&store, &TSchedulerStore::changed);

        reloader.CatchUp();

        QCOMPARE(changed.count(), 1);
        QVERIFY(!store.Updating());
        QVERIFY(!reloader.IsReloading());
        const StoreEntry* booked = store.FindEntry(900101);
        QVERIFY(booked != nullptr);
        QCOMPARE(booked->calendarId, 103);
        QCOMPARE(store.Caption(*booked), QString("neu"));
        QCOMPARE(fromNaiveMs(booked->start), QDateTime(QDate(2026, 12, 16), QTime(11, 0), Qt::UTC));
        QVERIFY(store.FindEntry(17) == nullptr);
        QCOMPARE(store.EntryCount(), rowsInDatabase());
    }

    void catchUpWaitsForAFirstLoadAndForHeldSwaps() {
        TSchedulerStore store;
        store.SetEntries({{keptEntry(), {"kept", "", "", ""}}});
        TStoreReloader reloader(store, *connection_);
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        reloader.CatchUp(); // nothing loaded yet: a delta has nothing to build on
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.EntryCount(), 1u);

        QVERIFY(fullLoad(reloader));
        const std::size_t loaded = store.EntryCount();
        book(900102);
        reloader.HoldSwap(true); // a drag holds pointers to entries
        reloader.CatchUp();
        reloader.HoldSwap(false);
        QCOMPARE(store.EntryCount(), loaded);
        QVERIFY(store.FindEntry(900102) == nullptr);
        QVERIFY(!reloader.IsReloading());
        reloader.CatchUp();
        QVERIFY(store.FindEntry(900102) != nullptr);
    }

    // The running reload may have read the database before the booking; the reload
    // remembered after it puts the booking back should its outcome have dropped it.
    void aCatchUpDuringAReloadHasAnotherOneFollow() {
        TSchedulerStore store;
        TStoreReloader reloader(store, *connection_);
        QVERIFY(fullLoad(reloader));
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        reloader.StartReload();
        book(900103);

        reloader.CatchUp();

        QVERIFY(store.FindEntry(900103) != nullptr);
        QVERIFY(reloader.ReloadPending());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, test::EventTimeout);
        QVERIFY(!reloader.IsReloading());
        QVERIFY(store.FindEntry(900103) != nullptr);
        QCOMPARE(store.EntryCount(), rowsInDatabase());
    }

    // A calendar that takes one appointment at a time: a booking made elsewhere since
    // the last reload makes a second one there too many once the store has caught up.
    void theBookingCheckCountsABookingMadeElsewhereAfterCatchUp() {
        constexpr int Calendar = 200;
        const QDate monday(2026, 12, 14);
        TSchedulerStore store;
        TStoreReloader reloader(store, *connection_);
        scheduling::TVELArbeitszeit workingTimes(*connection_, store);
        scheduling::TArbeitsZeit table;
        table.ResourceId = Calendar;
        table.AddWindow(1, "1", QTime(8, 0), QTime(12, 0), 1);
        workingTimes.SetTables({table});
        QVERIFY(fullLoad(reloader));
        const auto check = [&] {
            return workingTimes.CheckAppointment(Calendar, 1, toNaiveMs(monday, QTime(9, 10)),
                                                 toNaiveMs(monday, QTime(9, 40)), 0);
        };
        QCOMPARE(check(), int(scheduling::TVELArbeitszeit::NoConflict));

        book(900104, Calendar, "2026-12-14 09:00", "2026-12-14 09:30");
        QCOMPARE(check(), int(scheduling::TVELArbeitszeit::NoConflict)); // not yet in the store
        reloader.CatchUp();

        QCOMPARE(check(), int(scheduling::TVELArbeitszeit::TooManyParallel));
    }

    void cleanupTestCase() { connection_.reset(); }
};

QTEST_GUILESS_MAIN(StoreReloaderTest)
#include "tests/data/StoreReloaderTest.moc"
