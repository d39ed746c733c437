// The free-slot search without a database or a window: which days are searched, how the
// calendars of a package meet at their offsets, where an interval ends, the first free
// time of a day, and the lengths and rows a package gives.

#include "scheduling/FreeSlotSearch.h"

#include "data/ZOR_FBConnect.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;
using data::MsPerMinute;
using data::NaiveMs;
using data::StoreEntry;

namespace {

// Two calendar ids; Clinic gives both the same working hours.
constexpr std::int32_t CalA = 10;
constexpr std::int32_t CalB = 20;
// A Monday and the Friday of the same week; the tests step from them with addDays.
const QDate Monday(2026, 3, 9);
const QDate Friday(2026, 3, 13);

NaiveMs at(const QDate& day, int hour, int minute = 0) {
    return data::toNaiveMs(day, QTime(hour, minute));
}

// 08:00 to 18:00 on every kind of day, holidays too, one appointment at a time, types 1
// and 2.
TArbeitsZeit everyDay(std::int32_t resourceId) {
    TArbeitsZeit table;
    table.ResourceId = resourceId;
    // Patterns run from 1 through HolidayPattern inclusive, so holidays get the same window as
    // weekdays.
    for (int pattern = 1; pattern <= HolidayPattern; ++pattern) {
        table.AddWindow(pattern, "11", QTime(8, 0), QTime(18, 0), 1);
    }
    return table;
}

StoreEntry entry(std::int32_t id, std::int32_t calendar, NaiveMs start, NaiveMs finish) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    return e;
}

// Members are built in declaration order, so workingTimes must stay declared after store and
// connection, which it takes in its constructor.
struct Clinic {
    Clinic() { workingTimes.SetTables({everyDay(CalA), everyDay(CalB)}); }

    // Each call hands the whole list to SetEntries with empty texts. The six-minute check in
    // AnAppointmentEndingAtAStartDoesNotBlockIt shows that a later call replaces the earlier
    // bookings.
    void book(std::vector<StoreEntry> entries) {
        std::vector<std::pair<StoreEntry, data::TSchedulerStore::EntryTexts>> list;
        for (StoreEntry& e : entries) {
            list.push_back({e, {}});
        }
        store.SetEntries(list);
    }

    // Searches on a 30-minute grid. Type 0 and an empty SearchDays are the defaults for tests that
    // do not vary them.
    SlotSearchResult search(std::vector<PackageCalendar> package, const QDate& from, int days,
                            SearchDays searched = {}, int typeId = 0) {
        return SearchFreeSlots(workingTimes,
                               {std::move(package), typeId, from, days, 30, searched});
    }

    data::TSchedulerStore store;
    data::TZORFBConnect connection; // never connected: the search needs no database
    TVELArbeitszeit workingTimes{connection, store};
};

// Collapses only neighbouring equal days, so with sorted starts each day appears once.
std::vector<QDate> daysOf(const std::vector<NaiveMs>& starts) {
    std::vector<QDate> days;
    for (NaiveMs start : starts) {
        const QDate day = data::fromNaiveMs(start).date();
        if (days.empty() || days.back() != day) {
            days.push_back(day);
        }
    }
    return days;
}

bool contains(const std::vector<NaiveMs>& starts, NaiveMs start) {
    return std::find(starts.begin(), starts.end(), start) != starts.end();
}

} // namespace

TEST(FreeSlotSearchTest, OnlyTheCheckedWeekdaysAndHolidaysAreSearched) {
    struct Case {
        const char* what;
        QDate from;
        int days;
        SearchDays searched;
        std::vector<QDate> holidays;
        std::vector<QDate> found;
        std::size_t checks;
    };
    // Monday to Friday, with holidays not searched.
    const SearchDays workWeek{SearchDays::MondayToFriday, false};
    // Each searched day checks 48 candidates, a 30-minute grid over 24 hours. Friday plus three
    // days covers Friday, Saturday and Sunday. The case {0, true} sets no weekday, so only the
    // Wednesday holiday is searched.
    const std::vector<Case> cases = {
        {"Friday and three days without the weekend: only Friday",
         Friday,
         3,
         workWeek,
         {},
         {Friday},
         48},
        {"with the weekend",
         Friday,
         3,
         {SearchDays::EveryWeekday, false},
         {},
         {Friday, Friday.addDays(1), Friday.addDays(2)},
         3 * 48},
        {"a Monday holiday is skipped although Monday is checked",
         Monday,
         2,
         workWeek,
         {Monday},
         {Monday.addDays(1)},
         48},
        {"a Monday holiday is searched when holidays are",
         Monday,
         2,
         {SearchDays::MondayToFriday, true},
         {Monday},
         {Monday, Monday.addDays(1)},
         2 * 48},
        {"holidays alone", Monday, 3, {0, true}, {Monday.addDays(2)}, {Monday.addDays(2)}, 48},
        {"no day at all", Monday, 0, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        Clinic clinic;
        for (const QDate& holiday : c.holidays) {
            clinic.store.AddHoliday(holiday, "Feiertag");
        }
        const SlotSearchResult result = clinic.search({{CalA, 0, 30}}, c.from, c.days, c.searched);
        // The days with free starts show which days were searched, since every searched day has
        // working time.
        EXPECT_EQ(daysOf(result.freeStarts), c.found) << c.what;
        EXPECT_EQ(result.checks, c.checks) << c.what;
        if (!c.found.empty()) {
            // Working time decides the rest: 08:00 to 17:30 on the grid.
            EXPECT_EQ(result.freeStarts.front(), at(c.found.front(), 8)) << c.what;
            EXPECT_EQ(result.freeStarts.size(), 20 * c.found.size()) << c.what;
        }
    }
}

// A 09:00 (offset 0, 30 minutes) + B (offset 30, 60 minutes): 09:00 is free only when A
// is free 09:00 to 09:29 and B 09:30 to 10:29.
TEST(FreeSlotSearchTest, EveryCalendarIsCheckedAtItsOwnOffset) {
    struct Case {
        const char* what;
        StoreEntry booked;
        bool nineFree;
    };
    // The "nothing booked" case books 07:00 to 07:30, before working time, so the store is not
    // empty yet nothing collides. B is checked 09:30 to 10:29: a booking from 10:25 overlaps that,
    // one from 10:30 does not.
    const std::vector<Case> cases = {
        {"nothing booked", entry(1, CalA, at(Monday, 7), at(Monday, 7, 30)), true},
        {"A busy at 09:00", entry(1, CalA, at(Monday, 9), at(Monday, 9, 30)), false},
        {"A busy only after its half hour", entry(1, CalA, at(Monday, 9, 30), at(Monday, 10)),
         true},
        {"B busy at 09:00, before its offset", entry(1, CalB, at(Monday, 9), at(Monday, 9, 30)),
         true},
        {"B busy at 10:00, within its hour", entry(1, CalB, at(Monday, 10), at(Monday, 10, 30)),
         false},
        {"B busy at 10:25, its last minutes", entry(1, CalB, at(Monday, 10, 25), at(Monday, 11)),
         false},
        {"B busy from 10:30", entry(1, CalB, at(Monday, 10, 30), at(Monday, 11)), true},
    };
    for (const Case& c : cases) {
        Clinic clinic;
        clinic.book({c.booked});
        const SlotSearchResult result = clinic.search({{CalA, 0, 30}, {CalB, 30, 60}}, Monday, 1);
        // Only the 09:00 candidate is inspected; the rest of the day decides the last start.
        EXPECT_EQ(contains(result.freeStarts, at(Monday, 9)), c.nineFree) << c.what;
        // B's hour must end by 18:00: the last start is 16:30.
        EXPECT_EQ(result.freeStarts.back(), at(Monday, 16, 30)) << c.what;
    }
}

TEST(FreeSlotSearchTest, AnAppointmentEndingAtAStartDoesNotBlockIt) {
    Clinic clinic;
    // A is booked 09:30 to 10:00, so 09:30 is taken. 10:00 is free because the booking ends there,
    // and 09:00 is free because A's interval ends at 09:29.
    clinic.book({entry(1, CalA, at(Monday, 9, 30), at(Monday, 10))});
    const SlotSearchResult result = clinic.search({{CalA, 0, 30}}, Monday, 1);
    EXPECT_FALSE(contains(result.freeStarts, at(Monday, 9, 30)));
    EXPECT_TRUE(contains(result.freeStarts, at(Monday, 10)));
    EXPECT_TRUE(contains(result.freeStarts, at(Monday, 9)));

    // The interval stops one minute short of its length: six minutes from 09:55 end with
    // 10:00, so the appointment from 10:00 does not count against them.
    clinic.book({entry(1, CalA, at(Monday, 10), at(Monday, 10, 30))});
    // Six minutes on a 5-minute grid; the 09:30 booking is gone, since book replaced the entries.
    const SlotSearchResult six =
        SearchFreeSlots(clinic.workingTimes, {{{CalA, 0, 6}}, 0, Monday, 1, 5, SearchDays{}});
    EXPECT_TRUE(contains(six.freeStarts, at(Monday, 9, 55)));
    // 10:00 is taken by the new booking itself.
    EXPECT_FALSE(contains(six.freeStarts, at(Monday, 10)));
}

// Calendars after the lead are asked only about candidates still free, each candidate
// at most once per calendar.
TEST(FreeSlotSearchTest, FurtherCalendarsAreAskedOnlyAboutWhatIsStillFree) {
    Clinic clinic;
    clinic.book({entry(1, CalA, at(Monday, 8), at(Monday, 12))});
    std::vector<NaiveMs> found;
    int decided = 0;
    // The first callback gets each free start as it is found. The second callback runs once per
    // candidate of the lead calendar, 48 in one day.
    const SlotSearchResult result =
        SearchFreeSlots(clinic.workingTimes, {{{CalA, 0, 30}, {CalB, 0, 30}}, 0, Monday, 1, 30, {}},
                        {[&](NaiveMs start) { found.push_back(start); }, [&] { ++decided; }});
    // The lead is free 12:00 to 17:30: twelve candidates for B, all free.
    EXPECT_EQ(result.checks, 48u + 12u);
    EXPECT_EQ(result.freeStarts.size(), 12u);
    // Starts reach the callback in the same order as in freeStarts.
    EXPECT_EQ(found, result.freeStarts);
    EXPECT_EQ(decided, 48);
}

TEST(FreeSlotSearchTest, TheAppointmentGroupMustBeAllowed) {
    Clinic clinic;
    // Type 2 is among the calendar's types and gives the full 20 starts; type 3 gives none.
    EXPECT_EQ(clinic.search({{CalA, 0, 30}}, Monday, 1, {}, 2).freeStarts.size(), 20u);
    EXPECT_TRUE(clinic.search({{CalA, 0, 30}}, Monday, 1, {}, 3).freeStarts.empty());
}

TEST(FreeSlotSearchTest, FirstFreeTimeOfADayByDayPart) {
    struct Case {
        const char* what;
        std::vector<StoreEntry> booked;
        int dayPart;
        std::optional<NaiveMs> first;
    };
    // Day part 1 still finds 15:00 after a fully booked morning. Day part 2 finds nothing when
    // noon to 18:00 is booked, although 08:00 to 12:00 is free.
    const std::vector<Case> cases = {
        {"day part 0: the first free time of the day",
         {entry(1, CalA, at(Monday, 8), at(Monday, 8, 30))},
         0,
         at(Monday, 8, 30)},
        {"day part 1 is not limited to the morning",
         {entry(1, CalA, at(Monday, 8), at(Monday, 15))},
         1,
         at(Monday, 15)},
        {"day part 2: at or after noon",
         {entry(1, CalA, at(Monday, 8), at(Monday, 8, 30))},
         2,
         at(Monday, 12)},
        {"day part 2 with noon taken",
         {entry(1, CalA, at(Monday, 11), at(Monday, 12, 30))},
         2,
         at(Monday, 12, 30)},
        {"nothing free", {entry(1, CalA, at(Monday, 8), at(Monday, 18))}, 0, std::nullopt},
        {"nothing free after noon",
         {entry(1, CalA, at(Monday, 12), at(Monday, 18))},
         2,
         std::nullopt},
    };
    for (const Case& c : cases) {
        Clinic clinic;
        clinic.book(c.booked);
        // After the package come type 0, the day, the day part and a 30-minute grid.
        EXPECT_EQ(FindFirstFreeTime(clinic.workingTimes, {{CalA, 0, 30}}, 0, Monday, c.dayPart, 30),
                  c.first)
            << c.what;
    }
}

TEST(FreeSlotSearchTest, FirstFreeOnDayLooksOnlyAtThatDay) {
    const std::vector<NaiveMs> starts = {at(Monday, 9), at(Monday.addDays(1), 8),
                                         at(Monday.addDays(1), 13)};
    // Part 0 takes the day's first start and part 2 the first at or after noon. A day without a
    // start, or without one after noon, gives nullopt.
    EXPECT_EQ(FirstFreeOnDay(starts, Monday.addDays(1), 0), at(Monday.addDays(1), 8));
    EXPECT_EQ(FirstFreeOnDay(starts, Monday.addDays(1), 2), at(Monday.addDays(1), 13));
    EXPECT_EQ(FirstFreeOnDay(starts, Monday, 2), std::nullopt);
    EXPECT_EQ(FirstFreeOnDay(starts, Monday.addDays(2), 0), std::nullopt);
}

TEST(FreeSlotSearchTest, LengthsOfAPackage) {
    // A length of 0 or below falls back to the second argument, here 15 minutes.
    EXPECT_EQ(MinutesToTime(90, 15), 90 * MsPerMinute);
    EXPECT_EQ(MinutesToTime(0, 15), 15 * MsPerMinute);
    EXPECT_EQ(MinutesToTime(-5, 15), 15 * MsPerMinute);
    // The largest offset plus length wins: A 0+30, B 30+60, A 45+20, so 90 minutes. An empty
    // package falls back to 15.
    EXPECT_EQ(PackageLength({{CalA, 0, 30}, {CalB, 30, 60}, {CalA, 45, 20}}, 15), 90 * MsPerMinute);
    EXPECT_EQ(PackageLength({}, 15), 15 * MsPerMinute);

    // A missing length falls back to 15 and a missing offset to 0.
    const std::vector<PackageCalendar> package =
        PackageOf({{CalA, std::nullopt, 30}, {CalB, 45, std::nullopt}}, 15); // length, offset
    ASSERT_EQ(package.size(), 2u);
    EXPECT_EQ(package[0].resourceId, CalA);
    EXPECT_EQ(package[0].offsetMinutes, 30);
    EXPECT_EQ(package[0].lengthMinutes, 15);
    EXPECT_EQ(package[1].offsetMinutes, 0);
    EXPECT_EQ(package[1].lengthMinutes, 45);

    const std::vector<EventRow> rows =
        PackageRows({{CalA, 0, 30}, {CalB, 30, 60}, {CalA, 0, 0}}, at(Monday, 23, 30), 15);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].resourceId, CalA);
    EXPECT_EQ(rows[0].start, at(Monday, 23, 30));
    EXPECT_EQ(rows[0].length, 30 * MsPerMinute);
    EXPECT_EQ(rows[1].start, at(Monday.addDays(1), 0)); // past midnight on the next day
    EXPECT_EQ(rows[1].end(), at(Monday.addDays(1), 1));
    EXPECT_EQ(rows[2].length, 15 * MsPerMinute);
    EXPECT_EQ(rows[2].linkId, 0);
}
