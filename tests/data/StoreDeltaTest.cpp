// A store kept up to date by delta reloads holds exactly what a full reload gives:
// after every batch of random writes from another connection (new appointments,
// moves, calendar changes, titles and states, patient links, patient numbers,
// deletions) both stores are compared entry by entry, and by what their calendars
// list. A delta that cannot be trusted (a restored generator, cleared deletion
// records) reads everything instead.

#include "data/StoreReloader.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <random>

using namespace kestova;
using namespace kestova::data;

namespace {

// The writer picks calendars 101 to 106, and compareWithFullLoad walks these same ids, so every
// entry the writer makes falls on a calendar that gets checked.
constexpr int Calendars = 6;
constexpr int FirstCalendar = 101;
// Writes fall on day offsets 0 to 40 from this day, but multi-day entries can reach up to 100 days
// further, which is why the comparison also lists a span of years.
const QDate FirstDay(2026, 11, 30);

// Minutes past a day's end roll into the following days through addSecs: dayOffset 0 with minutes
// 1500 gives the day after FirstDay at 01:00, in UTC.
std::string timestampOf(int dayOffset, int minutes) {
    const QDateTime t(FirstDay.addDays(dayOffset), QTime(0, 0), Qt::UTC);
    return t.addSecs(minutes * 60).toString("yyyy-MM-dd HH:mm").toStdString();
}

// Random writes such as the workstations of a clinic make, on a connection of their own.
class Writer {
public:
    // The writer has an attachment of its own, so the reloaders see its writes only after each
    // commit. The fixed seed repeats the same picks for as long as the database gives the same
    // answers.
    Writer(const std::string& file, unsigned seed)
        : attachment_(FbAttachment::connect(test::sysdbaParams(file))), random_(seed) {}

    // All writes of a batch share one transaction, so a reload sees either none or all of them.
    void batch(int writes) {
        auto tx = attachment_.startTransaction();
        for (int i = 0; i < writes; ++i) {
            write(tx);
        }
        tx.commit();
    }
    void run(const std::string& sql, const std::vector<DbValue>& params = {}) {
        auto tx = attachment_.startTransaction();
        tx.execute(sql, params);
        tx.commit();
    }
    // Yields 0 when the scalar does not convert to an integer.
    std::int64_t number(const std::string& sql) {
        auto tx = attachment_.startTransaction();
        return toInt(tx.scalar(sql)).value_or(0);
    }

private:
    // Both bounds are inclusive, so pick(0, 1) is a coin toss and pick(0, 9) has ten outcomes.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    // Reads the whole column and returns a random row's value, or 0 when the table is empty; the
    // callers then pass that 0 as an id to match.
    std::int64_t any(FbTransaction& tx, const std::string& table, const std::string& column) {
        const auto rows = tx.query("select " + column + " from " + table);
        if (rows.empty()) {
            return 0;
        }
        return *toInt(
            rows[static_cast<std::size_t>(pick(0, static_cast<int>(rows.size()) - 1))][0]);
    }
    // Gives one of the Calendars ids, from FirstCalendar to FirstCalendar + 5.
    std::int64_t calendar() { return FirstCalendar + pick(0, Calendars - 1); }
    // initTestCase inserts 30 persons first, so this normally finds a row.
    DbValue patient(FbTransaction& tx) { return any(tx, "PERSON", "PERSON_ID"); }

    // The event id comes from the generator before the inserts. Half the appointments get a
    // patient with a treatment from 1 to 9, and each appointment gets one or two calendar rows
    // with the same times.
    void addAppointment(FbTransaction& tx) {
        const auto event = toInt(tx.scalar("select next value for GEN_SCHEDULEREVENT_ID "
                                           "from rdb$database"))
                               .value();
        tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_EVENTSUBJECT, "
                   "SC_EVENTNOTE, SC_LABELCOLOR) values (?, ?, ?, ?, ?)",
                   {event, "Termin " + std::to_string(event), "Betreff", "Notiz",
                    std::int64_t{pick(0, 0xffffff)}});
        if (pick(0, 1)) {
            tx.execute("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, PH_TREATMENTID) "
                       "values (?, ?, ?)",
                       {event, patient(tx), std::int64_t{pick(1, 9)}});
        }
        // start counts minutes after midnight, from 7:00 (420) to 17:00 (1020).
        const int day = pick(0, 40);
        const int start = pick(7 * 60, 17 * 60);
        // Now and then an entry over several days, or one long enough to go aside.
        const int length = pick(0, 9) == 0 ? pick(1, 100) * 24 * 60 : pick(5, 120);
        // Two rows may land on different calendars, or both on the same one, and they still share
        // the event and its times.
        for (int row = pick(1, 2); row > 0; --row) {
            tx.execute(
                "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                "LT_RESOURCEID, BEGINN, ENDE) values (null, ?, ?, ?, ?)",
                {event, calendar(), timestampOf(day, start), timestampOf(day, start + length)});
        }
    }
    // While no event exists, the writer always adds one. Otherwise there are ten equal cases: two
    // add, and the rest each move, reassign, rename, restate, relink, unlink or renumber, or
    // delete something.
    void write(FbTransaction& tx) {
        if (any(tx, "SCHEDULEREVENT", "SC_EVENTID") == 0) {
            return addAppointment(tx);
        }
        switch (pick(0, 9)) {
        case 0:
        case 1:
            return addAppointment(tx);
        case 2: {
            const int day = pick(0, 40), start = pick(7 * 60, 17 * 60);
            // The end lies 0 to 90 minutes after the start, so a moved row can have zero length.
            tx.execute("update LINKED_TO_RESOURCE set BEGINN = ?, ENDE = ? "
                       "where LINKED_TO_RESOURCE_ID = ?",
                       {timestampOf(day, start), timestampOf(day, start + pick(0, 90)),
                        any(tx, "LINKED_TO_RESOURCE", "LINKED_TO_RESOURCE_ID")});
            return;
        }
        case 3:
            tx.execute("update LINKED_TO_RESOURCE set LT_RESOURCEID = ? "
                       "where LINKED_TO_RESOURCE_ID = ?",
                       {calendar(), any(tx, "LINKED_TO_RESOURCE", "LINKED_TO_RESOURCE_ID")});
            return;
        case 4:
            tx.execute("update SCHEDULEREVENT set SC_EVENTTITLE = ?, SC_EVENTSTATE = ? "
                       "where SC_EVENTID = ?",
                       {"Neu " + std::to_string(pick(0, 999)), std::int64_t{pick(0, 3)},
                        any(tx, "SCHEDULEREVENT", "SC_EVENTID")});
            return;
        case 5:
            // Leaves the status change to the database procedure, with a status from 0 to 5.
            tx.execute("execute procedure UPDATE_EVENTSTATUS (?, ?)",
                       {std::int64_t{pick(0, 5)}, any(tx, "SCHEDULEREVENT", "SC_EVENTID")});
            return;
        case 6:
            // The patient link of the chosen event is replaced if there is one, and created if
            // not; this statement never sets PH_TREATMENTID.
            tx.execute("update or insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) "
                       "values (?, ?) matching (PH_EVENTID)",
                       {any(tx, "SCHEDULEREVENT", "SC_EVENTID"), patient(tx)});
            return;
        case 7:
            if (pick(0, 1)) {
                tx.execute("delete from PATIENT_HAS_EVENT where PH_EVENTID = ?",
                           {any(tx, "PATIENT_HAS_EVENT", "PH_EVENTID")});
            } else {
                // Touches only PERSON, so any change a reload must notice here comes through the
                // person alone, not through an appointment row.
                tx.execute("update PERSON set PATIENT_ID = ? where PERSON_ID = ?",
                           {"P" + std::to_string(pick(0, 99999)), patient(tx)});
            }
            return;
        case 8:
            // May leave an event with no calendar row at all.
            tx.execute("delete from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE_ID = ?",
                       {any(tx, "LINKED_TO_RESOURCE", "LINKED_TO_RESOURCE_ID")});
            return;
        default:
            tx.execute("execute procedure DELETE_EVENT (?)",
                       {any(tx, "SCHEDULEREVENT", "SC_EVENTID")});
            return;
        }
    }

    // Kept apart from connection_, so the writes come from another connection, as another
    // workstation's would.
    FbAttachment attachment_;
    std::mt19937 random_;
};

// Every field and text of an entry, as one comparable string.
QString describe(const TSchedulerStore& store, const StoreEntry& e) {
    // Each field and each of the four texts goes into one string, read through the store's own
    // accessors. A mismatch in any of them then shows up in full in QCOMPARE's message.
    return QStringLiteral("%1 cal %2 ev %3 pat %4 tr %5 col %6 type %7 opt %8 state %9 "
                          "status %10 parent %11 rec %12 %13-%14 pe %15 [%16|%17|%18|%19]")
        .arg(e.entryId)
        .arg(e.calendarId)
        .arg(e.eventId)
        .arg(e.patientId)
        .arg(e.treatmentId)
        .arg(e.labelColor)
        .arg(e.type)
        .arg(e.options)
        .arg(e.state)
        .arg(e.statusId)
        .arg(e.parentId)
        .arg(e.recurrenceIndex)
        .arg(e.start)
        .arg(e.finish)
        .arg(e.patientEvent)
        .arg(store.Caption(e), store.Subject(e), store.Message(e), store.RecurrenceInfo(e));
}

// What a calendar lists for a period: each entry once, by start within a day.
QStringList listed(const TSchedulerStore& store, std::int32_t calendar, NaiveMs from, NaiveMs to) {
    // Ids come in the order ForEachEntry visits them; the callback returns true for every entry it
    // is given.
    QStringList ids;
    store.ForEachEntry(calendar, from, to, [&](const StoreEntry& e) {
        ids << QString::number(e.entryId);
        return true;
    });
    return ids;
}

} // namespace

// One delta store and its reloader live across all the slots, so each slot starts from what the
// one before it left, and their order matters.
class StoreDeltaTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<TZORFBConnect> connection_;
    std::unique_ptr<Writer> writer_;
    TSchedulerStore deltaStore_;
    std::unique_ptr<TStoreReloader> deltaReloader_;

    // A fresh attachment reads the calendar row ids as the truth: there is one store entry for
    // each LINKED_TO_RESOURCE row.
    std::vector<std::int32_t> idsInDatabase() {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        std::vector<std::int32_t> ids;
        for (const auto& row : tx.query("select LINKED_TO_RESOURCE_ID from LINKED_TO_RESOURCE")) {
            ids.push_back(static_cast<std::int32_t>(*toInt(row[0])));
        }
        return ids;
    }
    // The spies exist before the start, so a signal emitted at once is not missed. A timeout or a
    // reloadFailed both give false.
    static bool reload(TStoreReloader& reloader, bool delta) {
        QSignalSpy finished(&reloader, &TStoreReloader::reloadFinished);
        QSignalSpy failed(&reloader, &TStoreReloader::reloadFailed);
        delta ? reloader.StartDeltaReload() : reloader.StartReload();
        if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; },
                             test::EventTimeout)) {
            return false;
        }
        return failed.isEmpty();
    }
    // The delta store against a store loaded in full now.
    void compareWithFullLoad() {
        // A new store and reloader each time, so the full side carries nothing over from earlier
        // comparisons.
        TSchedulerStore full;
        TStoreReloader fullReloader(full, *connection_);
        QVERIFY(reload(fullReloader, false));
        const auto ids = idsInDatabase();
        // Both counts are checked against the database, not just against each other.
        QCOMPARE(deltaStore_.EntryCount(), ids.size());
        QCOMPARE(full.EntryCount(), ids.size());
        for (std::int32_t id : ids) {
            const StoreEntry* mine = deltaStore_.FindEntry(id);
            QVERIFY2(mine != nullptr, qPrintable(QString::number(id)));
            // The full store's entry is dereferenced without a check; the count comparison above
            // makes it expected to exist.
            QCOMPARE(describe(deltaStore_, *mine), describe(full, *full.FindEntry(id)));
        }
        // -1 is never a row id here, so a lookup for it must miss.
        QVERIFY(deltaStore_.FindEntry(-1) == nullptr);
        QVERIFY(deltaStore_.HighestChange() >= full.HighestChange()); // deletions count too
        for (int calendar = FirstCalendar; calendar < FirstCalendar + Calendars; ++calendar) {
            // Days -1 to 44 go one day beyond the writes at both ends, so entries that show up
            // where none were written are caught too.
            for (int day = -1; day < 45; ++day) {
                const NaiveMs from = toNaiveMs(FirstDay.addDays(day), QTime(0, 0));
                const NaiveMs to = from + 24 * 60 * MsPerMinute;
                QStringList mine = listed(deltaStore_, calendar, from, to);
                QStringList theirs = listed(full, calendar, from, to);
                // removeDuplicates returns how many it dropped; 0 means no entry is listed twice
                // in one day, even one that spans several days.
                QCOMPARE(mine.removeDuplicates(), 0); // each entry once
                // Sorting both lists means only which ids appear is compared, not their order.
                mine.sort();
                theirs.sort();
                QCOMPARE(mine, theirs);
            }
            // A span from one year before to two years after FirstDay covers every multi-day
            // entry; only the counts are compared for it.
            const NaiveMs from = toNaiveMs(FirstDay.addYears(-1), QTime(0, 0));
            const NaiveMs to = toNaiveMs(FirstDay.addYears(2), QTime(0, 0));
            QCOMPARE(listed(deltaStore_, calendar, from, to).size(),
                     listed(full, calendar, from, to).size());
        }
    }

private slots:
    // Thirty persons are inserted before any appointment, so patient links have rows to point at.
    void initTestCase() {
        file_ = test::createDatabase("store_delta");
        connection_ = test::programConnection(file_);
        writer_ = std::make_unique<Writer>(file_, 20261213u);
        for (int i = 0; i < 30; ++i) {
            writer_->run("insert into PERSON (PATIENT_ID, NACHNAME, VORNAME) values (?, ?, ?)",
                         {"P" + std::to_string(i), "Name" + std::to_string(i), "Vorname"});
        }
        deltaReloader_ = std::make_unique<TStoreReloader>(deltaStore_, *connection_);
        // With no overlap, a delta may build on the last reading at once; the last slot shows that
        // a reloader left at its default does not.
        deltaReloader_->SetChangeOverlap(std::chrono::milliseconds(0));
    }

    // The reloader has loaded nothing yet, so a delta request reads everything instead.
    void aDeltaBeforeAnyFullLoadReadsEverything() {
        writer_->batch(300);
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(!deltaReloader_->LastReloadWasDelta());
        compareWithFullLoad();
    }

    // Batches 0, 3, 6 and 9 make 40 writes each; the other eight make 12.
    void deltasKeepTheStoreAsAFullLoadWouldAfterEveryBatch() {
        for (int batch = 0; batch < 12; ++batch) {
            writer_->batch(batch % 3 == 0 ? 40 : 12);
            QVERIFY(reload(*deltaReloader_, true));
            QVERIFY2(deltaReloader_->LastReloadWasDelta(), qPrintable(QString::number(batch)));
            compareWithFullLoad();
        }
    }

    // Even a delta with nothing to read emits changed exactly once and leaves the memory size
    // unchanged.
    void aDeltaWithoutChangesChangesNothing() {
        const std::size_t bytes = deltaStore_.MemoryBytes();
        QSignalSpy changed(&deltaStore_, &TSchedulerStore::changed);
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(deltaReloader_->LastReloadWasDelta());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(deltaStore_.MemoryBytes(), bytes);
        compareWithFullLoad();
    }

    void clearedDeletionRecordsBeyondTheWatermarkMeanAFullReload() {
        writer_->batch(10);
        // Marks deletion records as cleared up to the current generator value and then empties
        // them, so deletions since the last reading can no longer be found.
        writer_->run("update CHANGE_MARKER set CLEARED_UP_TO = gen_id(CHANGE_NO_GEN, 0) "
                     "where ID = 1");
        writer_->run("delete from LINKED_TO_RESOURCE_GONE");
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(!deltaReloader_->LastReloadWasDelta());
        compareWithFullLoad();
        // Past the cleared numbers, deltas are trusted again.
        writer_->batch(10);
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(deltaReloader_->LastReloadWasDelta());
        compareWithFullLoad();
    }

    // The generator drops to 5, below the reloader's last reading. Resetting CLEARED_UP_TO to 0
    // leaves the lowered generator as the only reason for the full read.
    void aGeneratorBelowItsLastReadingMeansAFullReload() {
        writer_->batch(10);
        QVERIFY(reload(*deltaReloader_, true));
        // As after restoring a backup taken a while ago.
        writer_->run("set generator CHANGE_NO_GEN to 5");
        writer_->run("update CHANGE_MARKER set CLEARED_UP_TO = 0 where ID = 1");
        writer_->batch(10);
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(!deltaReloader_->LastReloadWasDelta());
        compareWithFullLoad();
        writer_->batch(10);
        QVERIFY(reload(*deltaReloader_, true));
        QVERIFY(deltaReloader_->LastReloadWasDelta());
        compareWithFullLoad();
    }

    // This reloader keeps its default overlap, so a delta right after its own full load still
    // reads everything.
    void withTheUsualOverlapRecentReloadsGiveNoWatermarkYet() {
        TSchedulerStore store;
        TStoreReloader reloader(store, *connection_);
        QVERIFY(reload(reloader, false));
        writer_->batch(5);
        QVERIFY(reload(reloader, true));
        QVERIFY(!reloader.LastReloadWasDelta());
        QCOMPARE(store.EntryCount(), idsInDatabase().size());
    }

    // The reloader goes first because it holds a reference to connection_.
    void cleanupTestCase() {
        deltaReloader_.reset();
        writer_.reset();
        connection_.reset();
    }
};

QTEST_MAIN(StoreDeltaTest)
#include "tests/data/StoreDeltaTest.moc"
