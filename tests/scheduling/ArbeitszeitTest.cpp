// Working times: slots and windows, the questions the scheduler and the booking checks
// ask, the minute rounding, and loading the tables, holidays and work hours from the
// database.

#include "data/DbError.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "scheduling/CalendarList.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;
using data::NaiveMs;
using data::StoreEntry;
using data::TSchedulerStore;

namespace {

// Type sets are 20-character texts, where the character at position n, counted from 1, stands for
// appointment type n.
const QString NoType = "00000000000000000000";
const QString Type1 = "10000000000000000000";
const QString Type2 = "01000000000000000000";
const QString Types12 = "11000000000000000000";
const QString EveryType = "11111111111111111111";

// Wall-clock milliseconds for a day and time, down to the millisecond.
NaiveMs at(const QDate& date, int hour, int minute = 0, int second = 0, int ms = 0) {
    return data::toNaiveMs(date, QTime(hour, minute, second, ms));
}

// A stored entry whose state defaults to 0. The checks below show that state 2 entries lock their
// time.
StoreEntry entry(std::int32_t id, std::int32_t calendar, NaiveMs start, NaiveMs finish,
                 std::int32_t state = 0) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    e.state = state;
    return e;
}

// One working-time window: the day pattern, the type text, the begin, the end and the parallel
// limit, where 0 adds no limit.
struct Window {
    int pattern;
    const char* types;
    QTime begin, end;
    std::int32_t limit;
};

// Adds the windows in order, so later windows merge into the slots that earlier ones filled.
TArbeitsZeit tableOf(std::int32_t resourceId, const std::vector<Window>& windows) {
    TArbeitsZeit table;
    table.ResourceId = resourceId;
    for (const Window& w : windows) {
        table.AddWindow(w.pattern, w.types, w.begin, w.end, w.limit);
    }
    return table;
}

// ------------------------------------------------------------------ slots and windows

TEST(ArbeitsZeitTableTest, SlotsOfStartsAndEnds) {
    // Slots are five minutes long, 288 to a day. A start falls in slot minutes/5, while an end on
    // a boundary belongs to the slot before. So 12:00 is slot 144 as a start and 143 as an end,
    // and 00:05 ends in slot 0 but 00:06 ends in slot 1.
    struct Case {
        QTime time;
        bool isEnd;
        int slot;
    };
    const std::vector<Case> cases = {
        {QTime(0, 0), false, 0},    {QTime(0, 0), true, 0},    {QTime(0, 4, 59), false, 0},
        {QTime(0, 5), true, 0},     {QTime(0, 6), true, 1},    {QTime(11, 59, 59), false, 143},
        {QTime(12, 0), false, 144}, {QTime(12, 0), true, 143}, {QTime(23, 59, 59), false, 287},
        {QTime(23, 59), true, 287},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TArbeitsZeit::SlotOfTime(c.time, c.isEnd), c.slot)
            << c.time.toString("HH:mm:ss").toStdString() << (c.isEnd ? " end" : " start");
        // The millisecond overload, given a whole date, gives the same slot as the time of day
        // alone.
        EXPECT_EQ(TArbeitsZeit::SlotOfTime(at(QDate(2026, 3, 9), 0) + c.time.msecsSinceStartOfDay(),
                                           c.isEnd),
                  c.slot);
    }
}

// Slot 108 covers 09:00 to 09:05, since 108 times 5 minutes is 540 minutes. Each day's types are
// OR-ed together, while the slot holds one limit for all days. The first positive limit is taken,
// a smaller one replaces it, and a larger one or 0 leaves it unchanged. The long type text has
// ones at positions 20 to 25, and only position 20 lands, as bit 19.
TEST(ArbeitsZeitTableTest, WindowsAddTypesAndNarrowTheSharedLimit) {
    struct Case {
        const char* what;
        Window window;
        TypeMask mondayTypesAt0900; // slot 108
        std::int32_t limitAt0900;
    };
    // Applied one after another to the same table.
    const std::vector<Case> cases = {
        {"no limit yet", {1, "1", QTime(8, 0), QTime(12, 0), 0}, 0b1, 0},
        {"the first positive limit", {2, "01", QTime(9, 0), QTime(9, 5), 3}, 0b1, 3},
        {"a window without a limit keeps it", {1, "001", QTime(9, 0), QTime(9, 5), 0}, 0b101, 3},
        {"a smaller limit of another day", {7, "1", QTime(8, 55), QTime(9, 10), 2}, 0b101, 2},
        {"a larger limit does not widen it", {1, "1", QTime(9, 0), QTime(9, 5), 5}, 0b101, 2},
        {"types beyond the 20th are ignored",
         {1, "0000000000000000000111111", QTime(9, 0), QTime(9, 5), 0},
         0b101 | (1u << 19),
         2},
        {"an end before the begin adds nothing",
         {1, "01", QTime(9, 5), QTime(9, 0), 1},
         0b101 | (1u << 19),
         2},
        {"an unknown day pattern adds nothing",
         {11, "01", QTime(9, 0), QTime(9, 5), 1},
         0b101 | (1u << 19),
         2},
    };
    TArbeitsZeit table;
    // A reference into the table, so each case sees the slot as every earlier case left it.
    const TArbeitsZeitSlot& slot = table.Slots[108];
    for (const Case& c : cases) {
        table.AddWindow(c.window.pattern, c.window.types, c.window.begin, c.window.end,
                        c.window.limit);
        EXPECT_EQ(slot.Types[0], c.mondayTypesAt0900) << c.what;
        EXPECT_EQ(slot.MaxParallel, c.limitAt0900) << c.what;
    }
    EXPECT_EQ(table.Slots[108].Types[1], 0b10u); // Tuesday's type stays Tuesday's
    EXPECT_EQ(table.Slots[109].MaxParallel, 2);  // 09:05 to 09:10: only Sunday's window
    EXPECT_EQ(table.Slots[110].MaxParallel, 0);  // 09:10: no window reaches it
    EXPECT_EQ(table.Slots[110].Types[0], 0b1u);
}

// A limit of -1 added first stays, even though a positive 3 follows.
TEST(ArbeitsZeitTableTest, ANegativeLimitIsTakenWhereNoneIsYet) {
    TArbeitsZeit table =
        tableOf(1, {{1, "1", QTime(8, 0), QTime(8, 5), -1}, {1, "1", QTime(8, 0), QTime(8, 5), 3}});
    EXPECT_EQ(table.Slots[96].MaxParallel, -1);
}

// ------------------------------------------------------------------ questions and checks

const QDate Mon2(2026, 3, 2); // an even day
const QDate Wed4(2026, 3, 4); // a holiday
const QDate Mon9(2026, 3, 9); // an odd day
const QDate Tue10(2026, 3, 10);
const QDate Wed11(2026, 3, 11);
const QDate Thu12(2026, 3, 12);
const QDate Mon16(2026, 3, 16);
const QDate Tue17(2026, 3, 17);
const QDate Sun8(2026, 3, 8);

// Calendar ids for the fixture's tables. The entry on calendar 99 has no table and only shows that
// other calendars' entries do not count.
enum Calendar : std::int32_t {
    Weber = 10,       // Monday to Wednesday 08-12, limits 2/3/2; holidays 10-11 type 1 only
    Overlapping = 20, // Monday 08-10 type 1 and 09-12 type 2
    NoLimit = 30,     // Monday 08-12 without MAXTERMINE
    OddDays = 40,     // odd days 08-12, Mondays 08-16
    NoTable = 50,
    Blocking = 60, // Monday 08-12, limit 5
    Edges = 70,    // Monday 08-12, limit 2
    Night = 80,    // evenings and nights, limit 1, see below
};

class WorkingTimeChecksTest : public testing::Test {
protected:
    void SetUp() override {
        // Mon2 must be a Monday for the day patterns and parity cases below to mean what their
        // names say.
        ASSERT_EQ(Mon2.dayOfWeek(), 1);
        // Weber's limits of 2, 3 and 2 for Monday to Wednesday share one value per slot, so its
        // morning slots take 2. Night gives Sunday and Monday evenings type 1, Tuesday 00:00 to
        // 01:00 type 1 and Tuesday evening type 2, and all of Wednesday types 1 and 2.
        module.SetTables({
            tableOf(Weber, {{1, "11", QTime(8, 0), QTime(12, 0), 2},
                            {2, "11", QTime(8, 0), QTime(12, 0), 3},
                            {3, "11", QTime(8, 0), QTime(12, 0), 2},
                            {8, "1", QTime(10, 0), QTime(11, 0), 2}}),
            tableOf(Overlapping, {{1, "1", QTime(8, 0), QTime(10, 0), 5},
                                  {1, "01", QTime(9, 0), QTime(12, 0), 5}}),
            tableOf(NoLimit, {{1, "1", QTime(8, 0), QTime(12, 0), 0}}),
            tableOf(OddDays, {{10, "1", QTime(8, 0), QTime(12, 0), 5},
                              {1, "1", QTime(8, 0), QTime(16, 0), 5}}),
            tableOf(Blocking, {{1, "1", QTime(8, 0), QTime(12, 0), 5}}),
            tableOf(Edges, {{1, "1", QTime(8, 0), QTime(12, 0), 2}}),
            tableOf(Night, {{7, "1", QTime(22, 0), QTime(23, 59), 1},
                            {1, "1", QTime(20, 0), QTime(23, 59), 1},
                            {2, "1", QTime(0, 0), QTime(1, 0), 1},
                            {2, "01", QTime(22, 0), QTime(23, 59), 1},
                            {3, "11", QTime(0, 0), QTime(23, 59), 1}}),
        });
        // Wed4 is a holiday, so only Weber's holiday window applies on it, not its Wednesday
        // window.
        store.AddHoliday(Wed4, "Betriebsausflug");
        // Entries 101 and 102 fill Weber's Tuesday 09:00 slot up to its shared limit of 2, and the
        // entries of state 2 lock their time.
        store.SetEntries({
            {entry(101, Weber, at(Tue10, 9), at(Tue10, 9, 30)), {}},
            {entry(102, Weber, at(Tue10, 9), at(Tue10, 9, 30)), {}},
            {entry(301, NoLimit, at(Mon9, 9), at(Mon9, 9, 30)), {}},
            {entry(601, Blocking, at(Mon16, 10), at(Mon16, 11), 2), {}},
            {entry(602, Blocking, at(Mon16, 10), at(Mon16, 10, 30)), {}},
            {entry(701, Edges, at(Mon9, 11), at(Mon9, 11, 6)), {}},
            {entry(702, Edges, at(Mon9, 11, 5), at(Mon9, 11, 10)), {}},
            {entry(703, Edges, at(Mon9, 11, 33, 30), at(Mon9, 11, 34, 30), 2), {}},
            {entry(704, Edges, at(Mon9, 11, 59), at(Mon9, 12, 10), 2), {}},
            {entry(705, Edges, at(Mon9, 10, 50), at(Mon9, 10, 56, 30), 2), {}},
            {entry(801, Night, at(Mon16, 23, 55), at(Mon16, 23, 59, 59)), {}},
            {entry(802, Night, at(Tue17, 0, 10), at(Tue17, 0, 15)), {}},
            // the same times on other calendars and days must not count
            {entry(901, NoLimit, at(Tue10, 8), at(Tue10, 12)), {}},
            {entry(902, 99, at(Mon9, 8), at(Mon9, 12), 2), {}},
        });
    }

    TSchedulerStore store;
    data::TZORFBConnect connection; // never connected: the checks need no database
    TVELArbeitszeit module{connection, store};
};

TEST_F(WorkingTimeChecksTest, BookingsAndAllowedTypes) {
    // own is the id of the entry being edited, or 0 for a new one. typesAtStart is the
    // allowed-type text at the start time.
    struct Case {
        const char* what;
        std::int32_t calendar;
        int type;
        NaiveMs start, finish;
        std::int32_t own;
        int result;
        QString typesAtStart;
    };
    // The result codes are: 0 passes, 1 is outside working time, 2 is a type not allowed, 3 means
    // the parallel limit is exceeded, and 4 means the time is locked by a state-2 entry. An
    // appointment over midnight is checked on its start day up to that day's end and on its last
    // day up to its finish, and the first day's objection wins. Type 0 or a type above 20 passes
    // any type. For example, a third Tuesday booking against 101 and 102 gets 3, but with 101 as
    // own it passes.
    const std::vector<Case> cases = {
        {"ends with the window", Weber, 1, at(Mon9, 11, 30), at(Mon9, 12), 0, 0, Types12},
        {"runs past the window", Weber, 1, at(Mon9, 11, 30), at(Mon9, 12, 5), 0, 1, Types12},
        {"the last slot", Weber, 1, at(Mon9, 11, 55), at(Mon9, 12), 0, 0, Types12},
        {"the window's end", Weber, 1, at(Mon9, 12), at(Mon9, 12, 5), 0, 1, NoType},
        {"before the window", Weber, 1, at(Mon9, 7, 55), at(Mon9, 8, 5), 0, 1, NoType},
        {"ends on the next day: the start's day is checked to its end", Weber, 1, at(Mon9, 11),
         at(Tue10, 7), 0, 1, Types12},
        {"ends days later inside a window", Weber, 1, at(Mon9, 11), at(Thu12, 11, 30), 0, 1,
         Types12},
        {"overlap: type 2 not yet", Overlapping, 2, at(Mon9, 8, 30), at(Mon9, 8, 45), 0, 2, Type1},
        {"overlap: both types", Overlapping, 2, at(Mon9, 9, 30), at(Mon9, 9, 45), 0, 0, Types12},
        {"overlap: type 1 ends at 10:00", Overlapping, 1, at(Mon9, 9, 30), at(Mon9, 10, 30), 0, 2,
         Types12},
        {"no treatment: any type", Overlapping, 0, at(Mon9, 8, 30), at(Mon9, 8, 45), 0, 0, Type1},
        {"a type above 20: any type", Overlapping, 21, at(Mon9, 8, 30), at(Mon9, 8, 45), 0, 0,
         Type1},
        {"Tuesday takes Monday's limit 2", Weber, 1, at(Tue10, 9), at(Tue10, 9, 15), 0, 3, Types12},
        {"the own entry counts once", Weber, 1, at(Tue10, 9), at(Tue10, 9, 30), 101, 0, Types12},
        {"entries that ended do not count", Weber, 1, at(Tue10, 9, 30), at(Tue10, 9, 45), 0, 0,
         Types12},
        {"no limit: an empty slot passes", NoLimit, 1, at(Mon9, 8), at(Mon9, 8, 30), 0, 0, Type1},
        {"no limit: another appointment", NoLimit, 1, at(Mon9, 9), at(Mon9, 9, 15), 0, 3, Type1},
        {"no limit: the own stored entry", NoLimit, 1, at(Mon9, 9), at(Mon9, 9, 30), 301, 3, Type1},
        {"an entry ending at a slot's first minute counts only in the slot before", Edges, 1,
         at(Mon9, 11), at(Mon9, 11, 10), 0, 0, Type1},
        {"an entry starting before a slot's fourth minute counts there", Edges, 1, at(Mon9, 11, 30),
         at(Mon9, 11, 35), 0, 4, Type1},
        {"an entry ending after a slot's first minute counts there", Edges, 1, at(Mon9, 10, 55),
         at(Mon9, 11), 0, 4, Type1},
        {"an entry starting at a slot's fourth minute does not count there", Edges, 1,
         at(Mon9, 11, 50), at(Mon9, 12, 5), 0, 1, Type1},
        {"odd-day window on an even Monday", OddDays, 1, at(Mon2, 9), at(Mon2, 9, 15), 0, 1,
         NoType},
        {"Monday window where no parity window lies", OddDays, 1, at(Mon2, 14), at(Mon2, 14, 15), 0,
         0, Type1},
        {"odd-day window on an odd Monday", OddDays, 1, at(Mon9, 9), at(Mon9, 9, 15), 0, 0, Type1},
        {"holiday outside its window", Weber, 1, at(Wed4, 9), at(Wed4, 9, 15), 0, 1, NoType},
        {"holiday window", Weber, 1, at(Wed4, 10, 30), at(Wed4, 10, 45), 0, 0, Type1},
        {"holiday window, other type", Weber, 2, at(Wed4, 10, 30), at(Wed4, 10, 45), 0, 2, Type1},
        {"the Wednesday after", Weber, 2, at(Wed11, 9), at(Wed11, 9, 15), 0, 0, Types12},
        {"state 2 blocks a new booking", Blocking, 1, at(Mon16, 10, 30), at(Mon16, 10, 45), 0, 4,
         Type1},
        {"state 2 does not block itself", Blocking, 1, at(Mon16, 10), at(Mon16, 11), 601, 0, Type1},
        {"state 2 blocks another stored entry", Blocking, 1, at(Mon16, 10), at(Mon16, 10, 30), 602,
         4, Type1},
        {"a calendar without a table", NoTable, 1, at(Mon9, 9), at(Mon9, 9, 15), 0, 0, NoType},
        {"over midnight: the start's last slot holds an appointment", Night, 1, at(Mon16, 23, 55),
         at(Tue17, 0, 5), 0, 3, Type1},
        {"over midnight: the own entry in the last slot", Night, 1, at(Mon16, 23, 55),
         at(Tue17, 0, 5), 801, 0, Type1},
        {"over midnight: an appointment on the next morning", Night, 1, at(Mon16, 23),
         at(Tue17, 0, 20), 801, 3, Type1},
        {"over midnight: free on both days", Night, 1, at(Mon9, 23, 55), at(Tue10, 0, 5), 0, 0,
         Type1},
        {"over midnight: the next morning is outside working time", Night, 1, at(Mon9, 22),
         at(Tue10, 2), 0, 1, Type1},
        {"over midnight: up to the end of the next morning's window", Night, 1, at(Mon9, 22),
         at(Tue10, 1), 0, 0, Type1},
        {"over midnight: the first day's objection wins", Night, 2, at(Mon9, 23), at(Tue10, 2), 0,
         2, Type1},
        {"over two midnights: a whole day in between", Night, 2, at(Tue10, 22), at(Thu12, 0), 0, 0,
         Type2},
        {"over two midnights: the last day objects", Night, 2, at(Tue10, 22), at(Thu12, 0, 30), 0,
         1, Type2},
        {"ends at midnight: the last slot counts", Night, 1, at(Mon16, 23), at(Tue17, 0), 0, 3,
         Type1},
        {"ends at midnight: nothing of the next day counts", Night, 1, at(Sun8, 23), at(Mon9, 0), 0,
         0, Type1},
        {"ends after midnight: the next day counts", Night, 1, at(Sun8, 23), at(Mon9, 0, 5), 0, 1,
         Type1},
        {"the same day before the appointment", Night, 1, at(Mon16, 23), at(Mon16, 23, 55), 0, 0,
         Type1},
        {"the same day up to the appointment", Night, 1, at(Mon16, 23), at(Mon16, 23, 59), 0, 3,
         Type1},
    };
    // Each case also checks the allowed types at the start, and that it is working time exactly
    // when some type is allowed there.
    for (const Case& c : cases) {
        EXPECT_EQ(module.CheckAppointment(c.calendar, c.type, c.start, c.finish, c.own), c.result)
            << c.what;
        EXPECT_EQ(module.GetAllowedTypesText(c.calendar, c.start), c.typesAtStart) << c.what;
        EXPECT_EQ(module.IsWorkTimeAt(c.calendar, c.start), c.typesAtStart != NoType) << c.what;
    }
}

// Codes without a message, 0 and the unknown 5, give an empty text in either language.
TEST_F(WorkingTimeChecksTest, ResultTextsInTheActiveLanguage) {
    struct Case {
        int result;
        const char* german;
        const char* english;
    };
    const std::vector<Case> cases = {
        {0, "", ""},
        {1, "Termin liegt außerhalb der Arbeitszeit!", "Appointment is not in working time range!"},
        {2, "Die Terminart ist in diesem Zeitraum nicht zulässig!",
         "The appointment type is not valid in this space of time!"},
        {3, "Die maximale Anzahl paralleler Termine ist überschritten!",
         "The maximal number of parallel appointments exceeded!"},
        {4, "Der Zeitraum ist durch einen internen Termin gesperrt!",
         "This time period is locked by a general appointment!"},
        {5, "", ""},
    };
    auto& dispatcher = lang::LangDispatcher::instance();
    for (const Case& c : cases) {
        dispatcher.setActiveLanguage(lang::Language::German);
        EXPECT_EQ(TVELArbeitszeit::CheckResultText(c.result), QString::fromUtf8(c.german));
        dispatcher.setActiveLanguage(lang::Language::English);
        EXPECT_EQ(TVELArbeitszeit::CheckResultText(c.result), QString::fromUtf8(c.english));
    }
}

TEST_F(WorkingTimeChecksTest, ADaylightSavingChangeDayShiftsNoSlotAndNoEntry) {
    // TZ followed by tzset makes local-time conversions follow Berlin's rules for this test.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    for (const QDate& day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        // The local clock really jumps on these Sundays, so 02:30 is ambiguous or missing.
        const QDateTime local(day, QTime(1, 0));
        ASSERT_NE(local.offsetFromUtc(), local.addSecs(3 * 3600).offsetFromUtc());
        // A Sunday window (pattern 7) from 02:00 to 03:00 with limit 1, and an entry from 02:30 to
        // 02:45, all inside the hour that the clock skips or repeats.
        module.SetTables({tableOf(Blocking, {{7, "1", QTime(2, 0), QTime(3, 0), 1}})});
        store.SetEntries({{entry(801, Blocking, at(day, 2, 30), at(day, 2, 45)), {}}});
        EXPECT_FALSE(module.IsWorkTimeAt(Blocking, at(day, 1, 55)));
        EXPECT_TRUE(module.IsWorkTimeAt(Blocking, at(day, 2, 0)));
        EXPECT_TRUE(module.IsWorkTimeAt(Blocking, at(day, 2, 55)));
        EXPECT_FALSE(module.IsWorkTimeAt(Blocking, at(day, 3, 0)));
        // Bookings ending at 02:30 or starting at 02:45 only touch the entry and pass, while 02:30
        // to 02:35 meets the limit of 1 and gets 3. Wall-clock values keep each booking on its own
        // slots.
        EXPECT_EQ(module.CheckAppointment(Blocking, 1, at(day, 2, 15), at(day, 2, 30), 0), 0);
        EXPECT_EQ(module.CheckAppointment(Blocking, 1, at(day, 2, 30), at(day, 2, 35), 0), 3);
        EXPECT_EQ(module.CheckAppointment(Blocking, 1, at(day, 2, 45), at(day, 3, 0), 0), 0);
        // Sixty minutes on from 01:30 lands at 02:30 on both days, with no hour added or lost.
        EXPECT_EQ(IncMinuteRounded(60, at(day, 1, 30)), at(day, 2, 30));
    }
    // Restores the default zone so that later tests run under the machine's setting.
    qunsetenv("TZ");
    tzset();
}

// ------------------------------------------------------------------ minute rounding

TEST(MinuteRoundingTest, SecondsRoundToTheMinute) {
    // The last day of a year, so that rounding forward crosses into a new day and a new year.
    const QDate day(2026, 12, 31);
    const QDate next(2027, 1, 1);
    struct Case {
        const char* what;
        int minutes;
        NaiveMs time, rounded;
    };
    // Up to 30.999 seconds round down, and from 31 seconds they round up. A time with 0 seconds
    // keeps its milliseconds. For example, 10:15:30 rounds to 10:15, and plus 5 gives 10:20.
    // Likewise 00:00:31 rounds to 00:01, and minus 5 gives 23:56 of the day before.
    const std::vector<Case> cases = {
        {"whole minute", 0, at(day, 10, 15), at(day, 10, 15)},
        {"0 seconds keep their milliseconds", 0, at(day, 10, 15, 0, 500), at(day, 10, 15, 0, 500)},
        {"1 second", 0, at(day, 10, 15, 1), at(day, 10, 15)},
        {"30 seconds", 0, at(day, 10, 15, 30), at(day, 10, 15)},
        {"30.999 seconds", 0, at(day, 10, 15, 30, 999), at(day, 10, 15)},
        {"31 seconds", 0, at(day, 10, 15, 31), at(day, 10, 16)},
        {"into the next hour", 0, at(day, 10, 59, 45), at(day, 11, 0)},
        {"into the next day and year", 0, at(day, 23, 59, 31), at(next, 0, 0)},
        {"five minutes on", 5, at(day, 10, 15, 30), at(day, 10, 20)},
        {"over midnight forward", 1, at(day, 23, 59, 31), at(next, 0, 1)},
        {"over midnight backward", -15, at(next, 0, 10), at(day, 23, 55)},
        {"backward with seconds", -5, at(next, 0, 0, 31), at(day, 23, 56)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncMinuteRounded(c.minutes, c.time), c.rounded) << c.what;
        // The QDateTime overload must give the same instants.
        EXPECT_EQ(IncMinuteRounded(c.minutes, data::fromNaiveMs(c.time)),
                  data::fromNaiveMs(c.rounded))
            << c.what;
        if (c.minutes == 0) {
            // RoundToMinute matches a shift of zero minutes.
            EXPECT_EQ(RoundToMinute(c.time), c.rounded) << c.what;
        }
    }
}

// ------------------------------------------------------------------ loading from the server

class WorkingTimeLoadTest : public testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same database rows.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("arbeitszeit");
        fillDatabase();
    }

    // A program connection to the named database file.
    static std::unique_ptr<data::TZORFBConnect> connect(const QString& database) {
        return test::programConnection(database.toStdString());
    }

    // A staff calendar on the general working time (Monday to Friday 08:00-17:00, every
    // type, from the reference data) and a room with rows of its own.
    static void fillDatabase() {
        auto connection = connect(QString::fromStdString(file_));
        auto& tx = connection->write_Transaction.handle();
        // The staff calendar gets no RESOURCE_WORKTIME rows of its own, and the tests expect it to
        // use the general working time.
        tx.execute("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                   "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)");
        tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
                   "values (501, 'OP-Saal', 5)");
        // SA_ columns give the room a Saturday window from 07:30 to 18:10 with type 1 and limit 2.
        tx.execute("insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, SA_BEGINN, "
                   "SA_ENDE, TERMINARTEN, MAXTERMINE) values (next value for "
                   "RESOURCE_WORKTIME_ID_GEN, 501, '07:30', '18:10', '1', 2)");
        // FE_ columns give the room a holiday window from 10:00 to 11:00 with neither a type text
        // nor a limit.
        tx.execute("insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, FE_BEGINN, "
                   "FE_ENDE, TERMINARTEN, MAXTERMINE) values (next value for "
                   "RESOURCE_WORKTIME_ID_GEN, 501, '10:00', '11:00', null, null)");
        tx.execute("insert into FEIERTAGE values (1, '2026-12-25', '1. Weihnachtstag')");
        tx.execute("insert into FEIERTAGE values (2, '2026-12-26', '2. Weihnachtstag')");
        // Commits so that the connections the tests open see the rows.
        connection->write_Transaction.Commit();
    }

    // Path of the suite's database, set once before any test runs.
    static inline std::string file_;
    // An empty temporary directory, used for a database path that does not exist.
    static inline std::unique_ptr<QTemporaryDir> dir_ = std::make_unique<QTemporaryDir>();
};

// Ids of the inserted staff calendar and room.
constexpr std::int32_t Staff = 1000001;
constexpr std::int32_t Room = 501;

// Staff calendars come first, then rooms and devices, each with colour and group type.
TEST_F(WorkingTimeLoadTest, CalendarsAreListedStaffFirstWithColourAndGroupType) {
    auto connection = connect(QString::fromStdString(file_));
    const auto calendars = ReadCalendars(*connection);
    // Only the two inserted calendars are listed. The staff calendar has group type 1, and the
    // room has 0.
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(calendars[0].id, Staff);
    EXPECT_EQ(calendars[0].caption, "Dr. Weber");
    EXPECT_EQ(calendars[0].groupType, 1);
    EXPECT_EQ(calendars[1].id, Room);
    EXPECT_EQ(calendars[1].caption, "OP-Saal");
    EXPECT_EQ(calendars[1].groupType, 0);
    EXPECT_TRUE(calendars[1].visible);
}

TEST_F(WorkingTimeLoadTest, TablesHolidaysAndTypeNamesComeFromTheDatabase) {
    auto connection = connect(QString::fromStdString(file_));
    TSchedulerStore store;
    TVELArbeitszeit module(*connection, store);
    std::vector<QString> status;
    module.StatusText = [&](const QString& text) { status.push_back(text); };

    // Type names come from the reference data, and an index without a name gives an empty text.
    module.LoadTypeNames();
    EXPECT_EQ(module.TypeNames()[1], "Sprechstunde");
    EXPECT_EQ(module.TypeNames()[10], "Nachsorge");
    EXPECT_EQ(module.TypeNames()[11], "");

    // Before loading there are no tables, so no time counts as working time.
    EXPECT_FALSE(module.IsWorkTimeAt(Staff, at(QDate(2026, 12, 14), 9)));
    module.LoadWorkingTimes(15);
    // Holidays load first, then each calendar by name in the list's order, and an empty text
    // clears the status at the end.
    EXPECT_EQ(status, (std::vector<QString>{"Lade Feiertage", "Load working times for: Dr. Weber",
                                            "Load working times for: OP-Saal", ""}));
    EXPECT_EQ(store.HolidayDates(), (std::vector<QDate>{QDate(2026, 12, 25), QDate(2026, 12, 26)}));
    EXPECT_EQ(store.HolidayName(QDate(2026, 12, 25)), "1. Weihnachtstag");

    struct Case {
        const char* what;
        std::int32_t calendar;
        NaiveMs time;
        QString types;
    };
    // The staff calendar uses the general working time (rows with RESOURCE_ID 0), while the room
    // uses only its own rows. So the room has no Monday, its Saturday starts at 07:30, and on a
    // holiday the window without a type text allows every type.
    const std::vector<Case> cases = {
        {"general time on a Monday", Staff, at(QDate(2026, 12, 14), 9), EveryType},
        {"general time ends at 17:00", Staff, at(QDate(2026, 12, 14), 17), NoType},
        {"no general Saturday", Staff, at(QDate(2026, 12, 19), 10), NoType},
        {"no general holiday window", Staff, at(QDate(2026, 12, 25), 10), NoType},
        {"own rows: no general Monday", Room, at(QDate(2026, 12, 14), 9), NoType},
        {"own Saturday", Room, at(QDate(2026, 12, 19), 7, 30), Type1},
        {"own holiday window, empty TERMINARTEN", Room, at(QDate(2026, 12, 25), 10, 30), EveryType},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module.GetAllowedTypesText(c.calendar, c.time), c.types) << c.what;
    }
    // A slot holds one limit for all days, so the holiday slot keeps the Saturday row's limit of
    // 2, since the holiday row sets none.
    EXPECT_EQ(module.FindResourceTimes(Room)->Slots[100].MaxParallel, 2); // Saturday 08:20
    EXPECT_EQ(module.FindResourceTimes(Room)->Slots[125].MaxParallel, 2); // holiday 10:25
}

// A limit counts as it stands: a window of limit n takes n overlapping bookings and
// refuses one more. The general working time of a fresh database takes overlapping
// bookings as well, so a new clinic can book before it models its calendars.
TEST_F(WorkingTimeLoadTest, AWindowTakesAsManyOverlappingBookingsAsItsLimit) {
    auto connection = connect(QString::fromStdString(file_));
    // The smallest general limit, with a null MAXTERMINE read as 0 and no row read as 0. The test
    // needs at least 2.
    const std::int64_t generalLimit =
        data::toInt(connection->write_Transaction.handle().scalar(
                        "select min(coalesce(MAXTERMINE, 0)) from RESOURCE_WORKTIME "
                        "where RESOURCE_ID = 0"))
            .value_or(0);
    EXPECT_GE(generalLimit, 2);
    TSchedulerStore store;
    TVELArbeitszeit module(*connection, store);
    module.LoadWorkingTimes(15);

    struct Case {
        const char* what;
        std::int32_t calendar;
        QDate day;
        std::int64_t limit;
    };
    const std::vector<Case> cases = {
        {"the room's own Saturday window", Room, QDate(2026, 12, 19), 2},
        {"the general working time on a Monday", Staff, QDate(2026, 12, 14), generalLimit},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> booked;
        // Before each check, the store holds the given number of bookings from 09:00 to 09:30,
        // each overlapping the 09:10 to 09:40 booking. With the room's limit of 2, zero or one
        // stored booking passes, and two stored bookings get 3.
        for (std::int64_t stored = 0; stored <= c.limit; ++stored) {
            store.SetEntries(booked);
            const int expected = stored < c.limit ? 0 : 3;
            EXPECT_EQ(module.CheckAppointment(c.calendar, 1, at(c.day, 9, 10), at(c.day, 9, 40), 0),
                      expected)
                << c.what << " with " << stored << " stored";
            booked.push_back(
                {entry(int(800 + stored), c.calendar, at(c.day, 9), at(c.day, 9, 30)), {}});
        }
    }
}

TEST_F(WorkingTimeLoadTest, WorkDaysAndHoursAreWidenedOnceWhateverTheLoads) {
    auto connection = connect(QString::fromStdString(file_));
    TSchedulerStore store;
    // The load replaces these days and hours rather than merging with them.
    store.SetWorkDays(1u << 7); // Sunday only, left by somebody before
    store.SetWorkStart(QTime(3, 0));
    store.SetWorkFinish(QTime(23, 0));
    TVELArbeitszeit module(*connection, store);
    int changes = 0;
    QObject::connect(&store, &TSchedulerStore::changed, [&] { ++changes; });

    for (int load = 1; load <= 2; ++load) {
        // The argument 15 widens the hours: 07:30 minus 15 minutes gives 07:15, and 18:10 plus 15
        // gives 18:25.
        module.LoadWorkingTimes(15);
        // Monday to Friday come from the general working time, plus bit 6 for the room's Saturday
        // rows, while the Sunday bit set before is gone.
        EXPECT_EQ(store.WorkDays(), TSchedulerStore::MondayToFriday | (1u << 6)) << load;
        EXPECT_EQ(store.WorkStart(), QTime(7, 15)) << load;   // the room's 07:30
        EXPECT_EQ(store.WorkFinish(), QTime(18, 25)) << load; // the room's 18:10
        EXPECT_EQ(changes, load);                             // one notification per load
        EXPECT_FALSE(store.Updating());
    }
}

TEST_F(WorkingTimeLoadTest, TheStoreUpdateEndsWhenTheDatabaseIsUnreachable) {
    // A database file that does not exist in the empty temporary directory.
    auto connection = connect(dir_->filePath("missing.fdb"));
    TSchedulerStore store;
    store.AddHoliday(QDate(2026, 12, 25), "1. Weihnachtstag");
    TVELArbeitszeit module(*connection, store);
    QString lastStatus;
    module.StatusText = [&](const QString& text) { lastStatus = text; };
    int changes = 0;
    QObject::connect(&store, &TSchedulerStore::changed, [&] { ++changes; });

    // The load throws the database error, yet the store leaves its update state. The holidays were
    // cleared and announced once before the failing read, and the holiday status was the last one
    // set.
    EXPECT_THROW(module.LoadWorkingTimes(15), data::DbError);
    EXPECT_FALSE(store.Updating());
    EXPECT_EQ(changes, 1); // the cleared holidays are announced
    EXPECT_TRUE(store.HolidayDates().empty());
    EXPECT_EQ(lastStatus, "Lade Feiertage");
}

} // namespace
