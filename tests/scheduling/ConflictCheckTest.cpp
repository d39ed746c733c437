// The conflict report's check without a database or a window: which stored bookings of
// a period are picked, what each is found to break, and the id lists of the report.

#include "scheduling/ConflictCheck.h"

#include "data/ZOR_FBConnect.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;
using data::NaiveMs;
using data::StoreEntry;

namespace {

// Monday is 2026-03-09, a Monday. Builds working-time tables and a scheduler store in memory,
// books entries into the store, and runs TConflictCheck over what BookingsToCheck picks for a list
// of calendars and a date range. The fixture registers holidays on the store it shares with
// TVELArbeitszeit, and SetTables supplies the tables, so no database is touched. Findings are
// compared as (entry id, result) pairs in the order the check yields them. One test drives the
// check in steps with Total, Step and Checked, and the last splits id lists with IdLists and puts
// one into ConflictRowsSqlFor's statement.
const QDate Monday(2026, 3, 9);
// The fixture registers this date as a holiday, and the tables only add windows for day numbers 1
// to 5. A booking at 09:00 here is therefore expected to be outside working time, although every
// other Wednesday has a morning window.
const QDate Holiday = Monday.addDays(2); // a Wednesday

// Turns a day and a wall-clock time into the store's NaiveMs. For example, at(Monday, 9, 30) is
// 09:30 on Monday, and minutes default to 0.
NaiveMs at(const QDate& day, int hour, int minute = 0) {
    return data::toNaiveMs(day, QTime(hour, minute));
}

constexpr std::int32_t Room = 10;   // weekdays 08:00-12:00, types 1 and 2, one at a time
constexpr std::int32_t Doctor = 20; // weekdays 08:00-12:00, every type, two at a time
// SetTables gets no table for this id, and the cases expect no finding on it, even for a booking
// at 03:00.
constexpr std::int32_t NoTable = 30;
constexpr std::int32_t Punktion = 7; // a treatment of type 3

// Uses one id for both the entry and its event, so each booking stands alone. Treatment and state
// default to 0, and the blocking case passes state 2.
StoreEntry entry(std::int32_t id, std::int32_t calendar, NaiveMs start, NaiveMs finish,
                 std::int32_t treatment = 0, std::int32_t state = 0) {
    StoreEntry e;
    e.entryId = id;
    e.eventId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    e.treatmentId = treatment;
    e.state = state;
    return e;
}

// Adds the same 08:00–12:00 window, allowed types and parallel limit for day numbers 1 to 5 only.
// The period test counts on the weekend having no window.
TArbeitsZeit weekdayMornings(std::int32_t resourceId, const QString& types, int limit) {
    TArbeitsZeit table;
    table.ResourceId = resourceId;
    for (int day = 1; day <= 5; ++day) {
        table.AddWindow(day, types, QTime(8, 0), QTime(12, 0), limit);
    }
    return table;
}

// Members are built in declaration order, so connection and store exist before the constructor
// hands them to workingTimes. Moving workingTimes above them would pass unbuilt objects. The
// holiday is added once here, so every case sees it.
struct Fixture {
    Fixture() : workingTimes(connection, store) {
        workingTimes.SetTables(
            {weekdayMornings(Room, "11", 1), weekdayMornings(Doctor, "11111111111111111111", 2)});
        store.AddHoliday(Holiday, QStringLiteral("Feiertag"));
    }
    // Pairs each booking with empty texts before SetEntries; no expectation here depends on texts.
    void book(const std::vector<StoreEntry>& entries) {
        std::vector<std::pair<StoreEntry, data::TSchedulerStore::EntryTexts>> list;
        for (const StoreEntry& e : entries) {
            list.push_back({e, {}});
        }
        store.SetEntries(list);
    }
    // Maps only the treatment Punktion to type 3 for BookingsToCheck and runs the whole check at
    // once with RunAll. Any other treatment id gets no mapping.
    std::vector<ConflictFinding> check(const std::vector<std::int32_t>& calendars,
                                       const QDate& first, const QDate& last) {
        TConflictCheck check(workingTimes,
                             BookingsToCheck(store, calendars, first, last, {{Punktion, 3}}));
        check.RunAll();
        return check.Findings();
    }

    data::TZORFBConnect connection; // never connected: the check needs no database
    data::TSchedulerStore store;
    TVELArbeitszeit workingTimes;
};

// Reduces each finding to (entryId, result), so one EXPECT_EQ checks both which bookings were
// flagged and in what order.
std::vector<std::pair<std::int32_t, int>> pairs(const std::vector<ConflictFinding>& findings) {
    std::vector<std::pair<std::int32_t, int>> list;
    for (const ConflictFinding& f : findings) {
        list.emplace_back(f.entryId, f.result);
    }
    return list;
}

using Expected = std::vector<std::pair<std::int32_t, int>>;

} // namespace

// Each case books its entries for all three calendars from Monday to Friday and expects one result
// per flagged booking.
TEST(ConflictCheckTest, EachBookingIsFoundWithWhatItBreaks) {
    struct Case {
        const char* what;
        std::vector<StoreEntry> entries;
        Expected findings;
    };
    // Entries 1 and 2 on Room overlap from 09:15 to 09:30 with a limit of one, so both are
    // flagged, while entry 3 at 10:00 is not. On Doctor, entry 3 starts at 07:30 and is reported
    // as outside working time rather than blocked, and entry 2 lies inside the state-2 entry.
    // Entry 4 starts at 11:00, just as the blocking entry ends, and is not flagged; the list puts
    // 3 before 2, by start. Punktion's type 3 is not among Room's types, while treatment 99 has no
    // mapping and raises nothing.
    const std::vector<Case> cases = {
        {"a booking on a holiday without holiday hours is outside working time",
         {entry(1, Room, at(Holiday, 9), at(Holiday, 9, 30)),
          entry(2, Room, at(Monday, 9), at(Monday, 9, 30))},
         {{1, TVELArbeitszeit::OutsideWorkingTime}}},
        {"two bookings in one slot of a calendar taking one at a time are both listed",
         {entry(1, Room, at(Monday, 9), at(Monday, 9, 30)),
          entry(2, Room, at(Monday, 9, 15), at(Monday, 9, 45)),
          entry(3, Room, at(Monday, 10), at(Monday, 10, 30))},
         {{1, TVELArbeitszeit::TooManyParallel}, {2, TVELArbeitszeit::TooManyParallel}}},
        {"a blocking appointment is not listed for itself, its neighbours are, unless "
         "something else is found first",
         {entry(1, Doctor, at(Monday, 9), at(Monday, 11), 0, 2),
          entry(2, Doctor, at(Monday, 9, 30), at(Monday, 10)),
          entry(3, Doctor, at(Monday, 7, 30), at(Monday, 9, 15)),
          entry(4, Doctor, at(Monday, 11), at(Monday, 11, 30))},
         {{3, TVELArbeitszeit::OutsideWorkingTime},
          {2, TVELArbeitszeit::BlockedByGeneralAppointment}}},
        {"the treatment's type counts, a booking without one has type 0",
         {entry(1, Room, at(Monday, 9), at(Monday, 9, 30), Punktion),
          entry(2, Room, at(Monday, 10), at(Monday, 10, 30), 99)},
         {{1, TVELArbeitszeit::TypeNotAllowed}}},
        {"a calendar without working times never objects",
         {entry(1, NoTable, at(Monday, 3), at(Monday, 4))},
         {}},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps one case's bookings out of the next.
        Fixture f;
        f.book(c.entries);
        EXPECT_EQ(pairs(f.check({Room, Doctor, NoTable}, Monday, Monday.addDays(4))), c.findings)
            << c.what;
    }
}

TEST(ConflictCheckTest, ThePeriodHoldsWhatStartsOnItsFirstDayAndEndsBeforeTheDayAfterIt) {
    Fixture f;
    const QDate saturday = Monday.addDays(5); // no working time: every booking there conflicts
    const QDate sunday = Monday.addDays(6);
    // Entry 2 ends exactly at Sunday 00:00 and entry 3 at Monday 00:00, and only an end before
    // midnight after the last day counts. So 2 is in the Saturday-to-Sunday period but not in
    // Saturday alone, and 3 is never in. Entry 4 starts on Friday and is left out.
    f.book({entry(1, Room, at(saturday, 0), at(saturday, 1)),
            entry(2, Room, at(saturday, 23), at(sunday, 0)),
            entry(3, Room, at(sunday, 23, 30), at(sunday.addDays(1), 0)), // ends the day after
            entry(4, Room, at(Monday.addDays(4), 23), at(saturday, 1)),   // starts the day before
            entry(5, Doctor, at(saturday, 9), at(saturday, 10))});
    struct Case {
        const char* what;
        std::vector<std::int32_t> calendars;
        QDate first, last;
        std::vector<std::int32_t> listed;
    };
    // The second case lists 5 before 1, although 1 starts at 00:00 and 5 at 09:00: findings follow
    // the order of the calendars given. A reversed range or no calendars yields nothing.
    const std::vector<Case> cases = {
        {"two days", {Room}, saturday, sunday, {1, 2}},
        {"both calendars, in their order", {Doctor, Room}, saturday, saturday, {5, 1}},
        {"no calendar checked", {}, saturday, sunday, {}},
        {"a last day before the first", {Room, Doctor}, sunday, saturday, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> listed;
        for (const ConflictFinding& finding : f.check(c.calendars, c.first, c.last)) {
            listed.push_back(finding.entryId);
        }
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

TEST(ConflictCheckTest, StepsCheckTheBookingsInTurnAndStopAtTheEnd) {
    Fixture f;
    std::vector<StoreEntry> entries;
    for (std::int32_t id = 1; id <= 25; ++id) {
        // Every booking at 06:00–07:00 lies outside the window, so each checked booking adds one
        // finding and Findings().size() follows Checked().
        entries.push_back(entry(id, Room, at(Monday, 6), at(Monday, 7))); // all outside
    }
    f.book(entries);
    TConflictCheck check(f.workingTimes, BookingsToCheck(f.store, {Room}, Monday, Monday, {}));
    // Total is known before any step. Step(10) checks up to ten more bookings and returns true
    // only once all are checked: 10, then 20, then the last 5 with true. A further Step adds
    // nothing and still returns true.
    ASSERT_EQ(check.Total(), 25u);
    EXPECT_FALSE(check.Step(10));
    EXPECT_EQ(check.Checked(), 10u);
    EXPECT_EQ(check.Findings().size(), 10u);
    EXPECT_FALSE(check.Step(10));
    EXPECT_TRUE(check.Step(10));
    EXPECT_EQ(check.Checked(), 25u);
    EXPECT_EQ(check.Findings().size(), 25u);
    EXPECT_TRUE(check.Step(10));
    EXPECT_EQ(check.Findings().size(), 25u);
}

TEST(ConflictCheckTest, LongIdListsAreSplitAndHoldOnlyNumbers) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= 2500; ++id) {
        ids.push_back(id * 7);
    }
    // The 2,500 multiples of 7 must come back as three lists of at most 1,000 ids each, in the
    // original order. The first opens with 7,14,21, the last closes with 7 × 2500 = 17500, and
    // rejoining them gives all 2,500.
    const std::vector<QString> lists = IdLists(ids);
    ASSERT_EQ(lists.size(), 3u);
    QStringList joined;
    for (const QString& list : lists) {
        EXPECT_LE(list.split(',').size(), 1000);
        joined << list;
    }
    EXPECT_EQ(joined.join(',').split(',').size(), 2500);
    EXPECT_TRUE(lists[0].startsWith("7,14,21,"));
    EXPECT_TRUE(lists[2].endsWith(",17500"));
    // An empty id list gives no list at all, not one empty string.
    EXPECT_TRUE(IdLists({}).empty());
    // ConflictRowsSqlFor puts the given list as it is inside the in (...) clause on
    // LINKED_TO_RESOURCE_ID, followed by an order by.
    const QString sql = ConflictRowsSqlFor(QStringLiteral("3,4"));
    EXPECT_TRUE(sql.contains("LINKED_TO_RESOURCE_ID in (3,4) order by")) << sql.toStdString();
}
