// The appointment store: finding entries by calendar and period or by id, texts,
// update notifications, and reloads from the database that fail half way.

#include "data/SchedulerStore.h"

#include "data/QX_FBConnect.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

// Builds a naive millisecond time in December 2026, so at(14, 9, 30) is 14 December 2026 09:30.
// Every fixture time in these tests goes through it.
NaiveMs at(int day, int hour, int minute = 0) {
    return toNaiveMs(QDate(2026, 12, day), QTime(hour, minute));
}

// Sets only the id, the calendar and the period; all other StoreEntry fields keep their default
// values.
StoreEntry entry(std::int32_t id, std::int32_t calendar, NaiveMs start, NaiveMs finish) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    return e;
}

// Gathers the ids that ForEachEntry visits, in the order it visits them. The visitor always
// returns true, so the walk runs to the end and the vector shows the store's whole order for the
// calendar and period.
std::vector<std::int32_t> idsIn(const TSchedulerStore& store, std::int32_t calendar, NaiveMs from,
                                NaiveMs to) {
    std::vector<std::int32_t> ids;
    store.ForEachEntry(calendar, from, to, [&](const StoreEntry& e) {
        ids.push_back(e.entryId);
        return true;
    });
    return ids;
}

class SchedulerStoreTest : public testing::Test {
protected:
    // Calendar 10 gets six entries and calendar 11 gets one. Texts are given as caption, subject,
    // message and recurrence, the order the accessors in EntriesByIdWithTheirTexts confirm. Entry
    // 3 crosses two midnights, entry 5 has start equal to finish, and entry 6 runs from 1 December
    // 2026 into June 2027.
    void SetUp() override {
        store.SetEntries({
            {entry(1, 10, at(14, 9), at(14, 9, 30)),
             {"10001 - Weber, Anna", "Ultraschall", "", ""}},
            {entry(2, 10, at(14, 8), at(14, 8, 45)), {"Dvořáková, Šárka", "", "nüchtern", ""}},
            {entry(3, 10, at(13, 22), at(15, 6)), {"Nachtdienst", "", "", ""}}, // three days
            {entry(4, 11, at(14, 9), at(14, 9, 30)),
             {"Иванова, Ольга", "", "", ""}},                                  // other calendar
            {entry(5, 10, at(14, 12), at(14, 12)), {"Zeitpunkt", "", "", ""}}, // no duration
            {entry(6, 10, at(1, 0), toNaiveMs(QDate(2027, 6, 1))), {"Elternzeit", "", "", ""}},
            {entry(7, 10, at(16, 9), at(16, 10)), {"Morgen", "", "", "FREQ=WEEKLY"}},
        });
    }
    TSchedulerStore store;
};

TEST_F(SchedulerStoreTest, EntriesOfACalendarThatOverlapAPeriod) {
    struct Case {
        const char* what;
        NaiveMs from, to;
        std::vector<std::int32_t> ids; // long entries first, then by day and start
    };
    // Entries that only touch the period are left out: entry 2 (08:00–08:45) is missing from both
    // 07:00–08:00 and 08:45–09:00. Entry 5, with no duration, still counts when it lies at the
    // period's start. A period with from equal to to yields nothing, even though entries 6, 3 and
    // 1 cover 09:00.
    const std::vector<Case> cases = {
        {"one morning hour", at(14, 9), at(14, 10), {6, 3, 1}},
        {"ends where an entry starts", at(14, 7), at(14, 8), {6, 3}},
        {"starts where an entry ends", at(14, 8, 45), at(14, 9), {6, 3}},
        {"the point in time", at(14, 12), at(14, 12, 5), {6, 3, 5}},
        {"three days at once", at(13, 0), at(16, 0), {6, 3, 2, 1, 5}},
        {"the day after the night shift", at(15, 7), at(15, 23), {6}},
        {"an empty period", at(14, 9), at(14, 9), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsIn(store, 10, c.from, c.to), c.ids) << c.what;
    }
    // Each calendar is walked on its own: calendar 11 holds only entry 4, although entry 1 has the
    // same times.
    EXPECT_EQ(idsIn(store, 11, at(14, 0), at(15, 0)), std::vector<std::int32_t>{4});
    // A calendar the store has never seen gives an empty walk rather than an error.
    EXPECT_TRUE(idsIn(store, 99, at(1, 0), at(31, 0)).empty());
}

// The per-day index of a calendar covers some 137 years on either side of the middle of
// its entries; an entry across either edge of that span must neither vanish nor be seen
// twice.
TEST(SchedulerStoreIndexEdgeTest, AnEntryAcrossAnEdgeOfTheDayIndexIsVisitedOnce) {
    constexpr std::int32_t halfSpan = 50'000; // days from the middle to an edge
    const QDate middle(2026, 12, 14);
    // A day offset from the middle date plus a full hour. on(0, 9) is 14 December 2026 09:00.
    const auto on = [&](std::int32_t days, int hour) {
        return toNaiveMs(middle.addDays(days), QTime(hour, 0));
    };
    struct Case {
        const char* what;
        std::int32_t lastDayInside; // night shift from 22:00 of this day to 02:00 the next
    };
    // For the upper edge the night runs from day 49,999 into day 50,000. For the lower edge it
    // runs from day −50,001 into day −50,000. Either way, one of its two days lies on each side of
    // the boundary.
    const std::vector<Case> edges = {
        {"upper edge", halfSpan - 1},
        {"lower edge", -halfSpan - 1},
    };
    for (const Case& edge : edges) {
        // A fresh store for each edge, so the index built for one edge cannot affect the other.
        TSchedulerStore store;
        const NaiveMs nightStart = on(edge.lastDayInside, 22);
        const NaiveMs nightEnd = on(edge.lastDayInside + 1, 2);
        // The three short entries on day 0 keep the bulk of the calendar at the middle date; entry
        // 4 alone sits at the edge.
        store.SetEntries({
            {entry(1, 10, on(0, 9), on(0, 10)), {}},
            {entry(2, 10, on(0, 11), on(0, 12)), {}},
            {entry(3, 10, on(0, 13), on(0, 14)), {}},
            {entry(4, 10, nightStart, nightEnd), {}},
        });
        const std::vector<std::int32_t> night{4};
        // The night is queried whole, by its evening part and by its morning part. Each query must
        // yield entry 4 exactly once, whichever side of the edge the queried day falls on.
        EXPECT_EQ(idsIn(store, 10, nightStart, nightEnd), night) << edge.what << ", whole night";
        EXPECT_EQ(idsIn(store, 10, on(edge.lastDayInside, 0), on(edge.lastDayInside, 23)), night)
            << edge.what << ", evening only";
        EXPECT_EQ(idsIn(store, 10, on(edge.lastDayInside + 1, 0), on(edge.lastDayInside + 1, 1)),
                  night)
            << edge.what << ", morning only";
        // The day-0 query must still find the bulk and must not pick up the far entry.
        EXPECT_EQ(idsIn(store, 10, on(0, 0), on(1, 0)), (std::vector<std::int32_t>{1, 2, 3}))
            << edge.what << ", the bulk";
    }
}

// Five entries match the period. The visitor returns true on its first call (visited 1) and false
// on its second (visited 2), so the walk ends after two visits.
TEST_F(SchedulerStoreTest, TheWalkStopsWhenTheVisitorSaysSo) {
    int visited = 0;
    store.ForEachEntry(10, at(13, 0), at(16, 0), [&](const StoreEntry&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
}

// FindEntry returns a pointer for a known id and nullptr for an unknown one, here 8. The texts are
// read through the store from that entry.
TEST_F(SchedulerStoreTest, EntriesByIdWithTheirTexts) {
    const StoreEntry* found = store.FindEntry(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(store.Caption(*found), "Dvořáková, Šárka");
    EXPECT_EQ(store.Message(*found), "nüchtern");
    EXPECT_EQ(store.Subject(*store.FindEntry(1)), "Ultraschall");
    EXPECT_EQ(store.Caption(*store.FindEntry(4)), "Иванова, Ольга");
    EXPECT_EQ(store.RecurrenceInfo(*store.FindEntry(7)), "FREQ=WEEKLY");
    EXPECT_EQ(store.FindEntry(8), nullptr);
    EXPECT_EQ(store.EntryCount(), 7u);
}

// BeginUpdate nests. Changes made inside the block, and the inner EndUpdate, raise no changed
// signal. The outer EndUpdate raises exactly one, however many changes were made.
TEST_F(SchedulerStoreTest, ListenersHearOneChangeWhenTheOutermostUpdateEnds) {
    QSignalSpy changed(&store, &TSchedulerStore::changed);
    store.BeginUpdate();
    store.BeginUpdate();
    store.SetCalendars({{10, "Dr. Weber", 255, 1, true}, {11, "OP-Saal", 0, 0, true}});
    store.AddHoliday(QDate(2026, 12, 25), "1. Weihnachtstag");
    store.SetEntries({});
    store.EndUpdate();
    EXPECT_EQ(changed.count(), 0);
    store.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    // After the outermost EndUpdate the store no longer counts as updating, so later changes
    // notify again.
    EXPECT_FALSE(store.Updating());
    store.EndUpdate(); // one end too many does no harm
    EXPECT_EQ(changed.count(), 1);
}

// MoveCalendar(12, 0) puts 12 first, giving 12, 10, 11. MoveCalendar(10, 99) names a position past
// the end, and 10 lands last, giving 12, 11, 10.
TEST_F(SchedulerStoreTest, CalendarsMoveAndHide) {
    store.SetCalendars({{10, "A", 0, 1, true}, {11, "B", 0, 0, true}, {12, "C", 0, 0, true}});
    store.MoveCalendar(12, 0);
    store.MoveCalendar(10, 99);
    store.SetCalendarVisible(11, false);
    std::vector<std::int32_t> order;
    for (const StoreCalendar& c : store.Calendars()) {
        order.push_back(c.id);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{12, 11, 10}));
    // Hiding a calendar keeps it in Calendars() and only clears its visible flag.
    EXPECT_FALSE(store.FindCalendar(11)->visible);
    EXPECT_EQ(store.FindCalendar(13), nullptr);
}

// The holidays are added out of date order; HolidayDates still returns them ascending.
TEST_F(SchedulerStoreTest, HolidaysByDate) {
    store.AddHoliday(QDate(2026, 12, 26), "2. Weihnachtstag");
    store.AddHoliday(QDate(2026, 12, 25), "1. Weihnachtstag");
    EXPECT_TRUE(store.IsHoliday(QDate(2026, 12, 25)));
    EXPECT_FALSE(store.IsHoliday(QDate(2026, 12, 24)));
    EXPECT_EQ(store.HolidayName(QDate(2026, 12, 26)), "2. Weihnachtstag");
    EXPECT_EQ(store.HolidayDates(), (std::vector<QDate>{QDate(2026, 12, 25), QDate(2026, 12, 26)}));
    store.ClearHolidays();
    EXPECT_FALSE(store.IsHoliday(QDate(2026, 12, 25)));
}

// With the process time zone set to Berlin, 02:30 on these two days is skipped or repeated in
// local time. Naive times ignore this: each value round-trips unchanged and lies 9,000,000 ms into
// its day. Adding an hour gives 03:30 on both days.
TEST(NaiveTimeTest, ADaylightSavingChangeDayKeepsEveryTime) {
    qputenv("TZ", "Europe/Berlin");
    for (const QDateTime& wall : {QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC),
                                  QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::UTC)}) {
        const NaiveMs ms = toNaiveMs(wall);
        EXPECT_EQ(fromNaiveMs(ms), wall);
        EXPECT_EQ(msOfDay(ms), (2 * 60 + 30) * 60'000);
        EXPECT_EQ(fromNaiveMs(ms + 60 * MsPerMinute).time(), QTime(3, 30));
    }
    // Days are floored, so −1 ms belongs to day −1, not day 0.
    EXPECT_EQ(dayOf(-1), -1);
    EXPECT_EQ(dateOfDay(0), QDate(1970, 1, 1));
    // The result of 1,000 ms means engine day 40587 lands on naive day 0, and 10,000 engine time
    // units make 1,000 ms.
    EXPECT_EQ(fromEngineTimestamp(40587, 10'000), 1'000);
    // TZ is set for the whole process, so it is cleared again here to keep it from reaching later
    // tests.
    qunsetenv("TZ");
}

// ------------------------------------------------------------------ against the server

class SchedulerStoreReloadTest : public testing::Test {
protected:
    // One database file for the whole suite. Each test opens its own connection to it with
    // connect().
    static void SetUpTestSuite() { file_ = test::createDatabase("scheduler_store"); }
    std::unique_ptr<TZORFBConnect> connect() { return test::programConnection(file_); }
    static inline std::string file_;
};

// One event is linked to two calendars, 101 and 1000001. Each LINKED_TO_RESOURCE row becomes its
// own entry, keyed by that row's id (51, 52) rather than by the event id 5.
TEST_F(SchedulerStoreReloadTest, LoadsEveryCalendarRowAsAnEntry) {
    auto connection = connect();
    auto& tx = connection->write_Transaction.handle();
    tx.execute("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values "
               "(77, '10077', 'Dvořáková', 'Šárka')");
    tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_EVENTSTATE, SC_STATUSID, "
               "SC_PATIENTEVENT, SC_LABELCOLOR, SC_RECURRENCEINFO) values (5, 'Dvořáková, Šárka', "
               "3, 1, 1, 255, 'wöchentlich')");
    tx.execute("insert into PATIENT_HAS_EVENT values (5, 77, 4)");
    tx.execute("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
               "BEGINN, ENDE) values (51, 5, 101, '2026-03-29 02:30', "
               "'2026-03-29 03:15')");
    tx.execute("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
               "BEGINN, ENDE) values (52, 5, 1000001, '2026-03-29 02:45', "
               "'2026-03-29 03:30')");
    connection->write_Transaction.Commit();

    // Berlin time is in force while the store reads, so the 02:45 start falls in the skipped hour
    // yet must come back as written.
    qputenv("TZ", "Europe/Berlin");
    TSchedulerStore store;
    QSignalSpy changed(&store, &TSchedulerStore::changed);
    // Reload raises exactly one changed signal for the whole load.
    store.Reload(*connection, TDM::EventSelectSql());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(store.EntryCount(), 2u);
    const StoreEntry* e = store.FindEntry(52);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->calendarId, 1000001);
    EXPECT_EQ(e->eventId, 5);
    // The patient id and the value 4 come from the PATIENT_HAS_EVENT row.
    EXPECT_EQ(e->patientId, 77);
    EXPECT_EQ(e->treatmentId, 4);
    EXPECT_EQ(e->state, 3);
    EXPECT_EQ(e->statusId, 1);
    EXPECT_TRUE(e->patientEvent);
    EXPECT_EQ(e->labelColor, 255);
    // The day clocks jump from 02:00 to 03:00; the stored wall-clock time stays.
    EXPECT_EQ(fromNaiveMs(e->start), QDateTime(QDate(2026, 3, 29), QTime(2, 45), Qt::UTC));
    // The caption joins the patient number from PERSON with the event title.
    EXPECT_EQ(store.Caption(*e), "10077 - Dvořáková, Šárka");
    EXPECT_EQ(store.RecurrenceInfo(*e), "wöchentlich");
    // Calendar 101 sees only its own link row, 51.
    EXPECT_EQ(idsIn(store, 101, toNaiveMs(QDate(2026, 3, 29)), toNaiveMs(QDate(2026, 3, 30))),
              std::vector<std::int32_t>{51});
    qunsetenv("TZ");
}

TEST_F(SchedulerStoreReloadTest, AFailingReloadKeepsTheOldEntriesAndEndsTheUpdate) {
    auto connection = connect();
    TSchedulerStore store;
    store.SetEntries({{entry(1, 10, at(14, 9), at(14, 10)), {"kept", "", "", ""}}});
    QSignalSpy changed(&store, &TSchedulerStore::changed);
    // The statement breaks while rows are being fetched: a division by zero at the
    // sixth row of the system's own table list.
    const QString failing = "select r.rdb$relation_id as LINKED_TO_RESOURCE_ID, "
                            "1 / (r.rdb$relation_id - 5) as SC_EVENTID, 10 as LT_RESOURCEID "
                            "from rdb$relations r order by r.rdb$relation_id";
    // Reload must throw DbError, end the update it began and raise no signal. It must also keep
    // the entries held before it, so a half-read result never replaces them.
    EXPECT_THROW(store.Reload(*connection, failing), DbError);
    EXPECT_FALSE(store.Updating());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(store.EntryCount(), 1u);
    EXPECT_EQ(store.Caption(*store.FindEntry(1)), "kept");
}

} // namespace

// ---------------------------------------------------------------- changes applied

namespace {

using Written = std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>>;

// Each text is appended to one shared arena as UTF-8. The entry records its byte offset and byte
// length, so "Neu" written first sits at 0 with length 3 and the next text starts at 3. An empty
// text gets the current arena size as offset and length 0. Non-ASCII names such as "Dvořáková"
// take more bytes than characters. The structured binding copies each pair, so the written list is
// left unchanged.
TSchedulerStore::Delta deltaOf(const Written& written, std::vector<std::int32_t> gone) {
    TSchedulerStore::Delta delta;
    for (auto [e, texts] : written) {
        const auto put = [&](const QString& text, std::uint32_t& at) {
            const QByteArray bytes = text.toUtf8();
            at = static_cast<std::uint32_t>(delta.arena.size());
            delta.arena.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            return static_cast<std::size_t>(bytes.size());
        };
        e.captionLength = static_cast<std::uint16_t>(put(texts.caption, e.captionAt));
        e.subjectLength = static_cast<std::uint16_t>(put(texts.subject, e.subjectAt));
        e.messageLength = static_cast<std::uint16_t>(put(texts.message, e.messageAt));
        e.recurrenceLength = static_cast<std::uint32_t>(put(texts.recurrence, e.recurrenceAt));
        delta.entries.push_back(e);
    }
    delta.goneIds = std::move(gone);
    return delta;
}

// The same changes made to the list a store was filled from.
Written withChanges(Written entries, const Written& written,
                    const std::vector<std::int32_t>& gone) {
    // Gone ids are removed first. A written entry then replaces any entry with its id and is
    // appended. So an id that is both gone and written, as in deletedAndWrittenAgain, ends up
    // present once with its new data. Unknown gone ids change nothing.
    std::erase_if(entries, [&](const auto& pair) {
        return std::count(gone.begin(), gone.end(), pair.first.entryId) > 0;
    });
    for (const auto& pair : written) {
        std::erase_if(entries,
                      [&](const auto& held) { return held.first.entryId == pair.first.entryId; });
        entries.push_back(pair);
    }
    return entries;
}

// The two stores must match on count, on each listed id's fields and texts, and on the visit order
// of calendars 10 to 12. Order is checked for every December day and for a two-year period. So
// ApplyDelta must leave the same index order that a fresh SetEntries builds.
void expectSameStores(const TSchedulerStore& applied, const TSchedulerStore& loaded,
                      const std::vector<std::int32_t>& ids) {
    ASSERT_EQ(applied.EntryCount(), loaded.EntryCount());
    for (std::int32_t id : ids) {
        const StoreEntry* a = applied.FindEntry(id);
        const StoreEntry* b = loaded.FindEntry(id);
        ASSERT_EQ(a == nullptr, b == nullptr) << id;
        if (a) {
            EXPECT_EQ(a->calendarId, b->calendarId) << id;
            EXPECT_EQ(a->start, b->start) << id;
            EXPECT_EQ(a->finish, b->finish) << id;
            EXPECT_EQ(applied.Caption(*a), loaded.Caption(*b)) << id;
            EXPECT_EQ(applied.Message(*a), loaded.Message(*b)) << id;
            EXPECT_EQ(applied.RecurrenceInfo(*a), loaded.RecurrenceInfo(*b)) << id;
        }
    }
    for (std::int32_t calendar : {10, 11, 12}) {
        for (int day = 1; day <= 31; ++day) {
            // Each window runs 24 hours from midnight of the day, catching entries that cross into
            // or out of it.
            EXPECT_EQ(idsIn(applied, calendar, at(day, 0), at(day, 0) + 24 * 60 * MsPerMinute),
                      idsIn(loaded, calendar, at(day, 0), at(day, 0) + 24 * 60 * MsPerMinute))
                << "calendar " << calendar << " day " << day;
        }
        const NaiveMs from = toNaiveMs(QDate(2026, 1, 1)), to = toNaiveMs(QDate(2028, 1, 1));
        EXPECT_EQ(idsIn(applied, calendar, from, to), idsIn(loaded, calendar, from, to))
            << "calendar " << calendar;
    }
}

// The same rows as the fixture, except that entry 1's caption lacks the patient number.
const Written Held = {
    {entry(1, 10, at(14, 9), at(14, 9, 30)), {"Weber, Anna", "Ultraschall", "", ""}},
    {entry(2, 10, at(14, 8), at(14, 8, 45)), {"Dvořáková, Šárka", "", "nüchtern", ""}},
    {entry(3, 10, at(13, 22), at(15, 6)), {"Nachtdienst", "", "", ""}},
    {entry(4, 11, at(14, 9), at(14, 9, 30)), {"Иванова, Ольга", "", "", ""}},
    {entry(5, 10, at(14, 12), at(14, 12)), {"Zeitpunkt", "", "", ""}},
    {entry(6, 10, at(1, 0), toNaiveMs(QDate(2027, 6, 1))), {"Elternzeit", "", "", ""}},
    {entry(7, 10, at(16, 9), at(16, 10)), {"Morgen", "", "", "FREQ=WEEKLY"}},
};

struct DeltaCase {
    const char* what;
    Written written;
    std::vector<std::int32_t> gone;
};

class StoreDeltaApplyTest : public testing::TestWithParam<DeltaCase> {};

// The same changes reach one store through ApplyDelta and the other through a fresh SetEntries.
// The ids 1 to 10 also cover the entries 8 to 10 that some cases add.
TEST_P(StoreDeltaApplyTest, LeavesTheStoreAsLoadingTheChangedRowsWould) {
    const DeltaCase& c = GetParam();
    TSchedulerStore applied;
    applied.SetEntries(Held);
    QSignalSpy notified(&applied, &TSchedulerStore::changed);
    applied.ApplyDelta(deltaOf(c.written, c.gone));
    // ApplyDelta raises exactly one changed signal and leaves the store not updating.
    EXPECT_EQ(notified.count(), 1);
    EXPECT_FALSE(applied.Updating());

    TSchedulerStore loaded;
    loaded.SetEntries(withChanges(Held, c.written, c.gone));
    expectSameStores(applied, loaded, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

// The cases move entries to another day or calendar and delete first, middle, last and unknown
// ids. They also delete and rewrite one id in the same delta, and turn a long entry short and a
// short one long. The lambda makes each case's what its test name.
INSTANTIATE_TEST_SUITE_P(
    Changes, StoreDeltaApplyTest,
    testing::Values(
        DeltaCase{"title", {{entry(1, 10, at(14, 9), at(14, 9, 30)), {"Neu", "", "", ""}}}, {}},
        DeltaCase{"otherDay", {{entry(2, 10, at(16, 8), at(16, 8, 45)), {"D", "", "", ""}}}, {}},
        DeltaCase{
            "otherCalendar", {{entry(7, 11, at(16, 9), at(16, 10)), {"Morgen", "", "", ""}}}, {}},
        DeltaCase{"newEntries",
                  {{entry(8, 12, at(14, 9), at(14, 10)), {"Neu", "", "", ""}},
                   {entry(9, 10, at(14, 8, 30), at(14, 8, 40)), {"Zwischen", "", "", ""}},
                   {entry(10, 10, at(20, 8), at(23, 8)), {"Lang", "", "", ""}}},
                  {}},
        DeltaCase{"deletedInTheMiddleAndAtTheEnd", {}, {2, 7}},
        DeltaCase{"deletedFirstAndLast", {}, {1, 7}},
        DeltaCase{"deletedAndWrittenAgain",
                  {{entry(3, 10, at(15, 7), at(15, 8)), {"Wieder", "", "", ""}}},
                  {3}},
        DeltaCase{"unknownDeletion", {}, {99}},
        DeltaCase{"longEntryShortened",
                  {{entry(6, 10, at(15, 10), at(15, 11)), {"Kurz", "", "", ""}}},
                  {}},
        DeltaCase{"shortEntryMadeLong",
                  {{entry(5, 10, at(2, 0), toNaiveMs(QDate(2027, 3, 1))), {"Lang", "", "", ""}}},
                  {}},
        DeltaCase{"calendarEmptied", {}, {4}},
        DeltaCase{"mixed",
                  {{entry(8, 11, at(14, 9), at(14, 9, 15)), {"Neu", "", "", ""}},
                   {entry(4, 10, at(14, 7), at(14, 7, 30)), {"Umgezogen", "", "", ""}}},
                  {1, 6}}),
    [](const testing::TestParamInfo<DeltaCase>& info) { return std::string(info.param.what); });

// Rewriting three rows with identical data must leave MemoryBytes unchanged and the store equal to
// a fresh load, so unchanged rows add nothing to the store.
TEST(StoreDeltaApply, RowsHeldAsTheyAreChangeNothing) {
    TSchedulerStore store;
    store.SetEntries(Held);
    const std::size_t bytes = store.MemoryBytes();
    store.ApplyDelta(deltaOf({Held[0], Held[3], Held[6]}, {}));
    EXPECT_EQ(store.MemoryBytes(), bytes);
    TSchedulerStore loaded;
    loaded.SetEntries(Held);
    expectSameStores(store, loaded, {1, 2, 3, 4, 5, 6, 7});
}

} // namespace
