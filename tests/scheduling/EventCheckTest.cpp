// The working-time check of an appointment's rows before it is saved: every row in row
// order, each against its own calendar, its own stored entry not counting against it.

#include "data/ZOR_FBConnect.h"
#include "scheduling/EventSaving.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;
using data::NaiveMs;
using data::StoreEntry;

namespace {

// Monday is 2026-03-09, matching the day-1 windows below. Runs CheckDraftRows over one stored
// four-row draft, checked against Monday-morning tables for CalA and CalB and two stored entries,
// for two appointment types. It compares each reported conflict's row index, calendar and result,
// in row order.
const QDate Monday(2026, 3, 9);

NaiveMs at(int hour, int minute = 0) {
    return data::toNaiveMs(Monday, QTime(hour, minute));
}

constexpr std::int32_t CalA = 10;
constexpr std::int32_t CalB = 20;
constexpr std::int32_t NoTable = 30;

StoreEntry entry(std::int32_t id, std::int32_t calendar, NaiveMs start, NaiveMs finish) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = finish;
    return e;
}

// One window on day 1, 08:00–12:00, with the type string "1" and a limit of one booking at a time.
TArbeitsZeit mondayMornings(std::int32_t resourceId) {
    TArbeitsZeit table;
    table.ResourceId = resourceId;
    table.AddWindow(1, "1", QTime(8, 0), QTime(12, 0), 1);
    return table;
}

TEST(EventCheckTest, EveryRowIsCheckedInRowOrder) {
    data::TSchedulerStore store;
    data::TZORFBConnect connection; // never connected: the check needs no database
    TVELArbeitszeit workingTimes(connection, store);
    workingTimes.SetTables({mondayMornings(CalA), mondayMornings(CalB)});
    // Entry 502 has the same calendar and times as draft row 1, whose link id it carries, so that
    // row does not collide with itself. Entry 501 overlaps row 2 from 09:15 to 09:30 on CalB,
    // which takes one booking at a time.
    store.SetEntries(
        {{entry(501, CalB, at(9), at(9, 30)), {}}, {entry(502, CalA, at(10), at(10, 30)), {}}});
    const EventDraft draft =
        EventDraft::Stored({}, {{0, CalA, at(7, 30), 30 * data::MsPerMinute},  // before 08:00
                                {502, CalA, at(10), 30 * data::MsPerMinute},   // its own entry
                                {0, CalB, at(9, 15), 15 * data::MsPerMinute},  // a second one
                                {0, NoTable, at(7), 15 * data::MsPerMinute}}); // no working times

    struct Expected {
        std::size_t row;
        std::int32_t resourceId;
        int result;
    };
    struct Case {
        const char* what;
        int typeId;
        std::vector<Expected> conflicts;
    };
    // Type 2 is not allowed by the "1" windows, so rows 1 and 2 are rejected. Row 2 then reports
    // TypeNotAllowed instead of TooManyParallel, one result per row. Row 0 stays outside working
    // time, and row 3 on NoTable never appears.
    const std::vector<Case> cases = {
        {"no appointment group",
         0,
         {{0, CalA, TVELArbeitszeit::OutsideWorkingTime},
          {2, CalB, TVELArbeitszeit::TooManyParallel}}},
        {"a group the windows do not allow",
         2,
         {{0, CalA, TVELArbeitszeit::OutsideWorkingTime},
          {1, CalA, TVELArbeitszeit::TypeNotAllowed},
          {2, CalB, TVELArbeitszeit::TypeNotAllowed}}},
    };
    for (const Case& c : cases) {
        const std::vector<RowConflict> conflicts = CheckDraftRows(workingTimes, draft, c.typeId);
        ASSERT_EQ(conflicts.size(), c.conflicts.size()) << c.what;
        for (std::size_t i = 0; i < conflicts.size(); ++i) {
            EXPECT_EQ(conflicts[i].row, c.conflicts[i].row) << c.what << " " << i;
            EXPECT_EQ(conflicts[i].resourceId, c.conflicts[i].resourceId) << c.what << " " << i;
            EXPECT_EQ(conflicts[i].result, c.conflicts[i].result) << c.what << " " << i;
        }
    }
    // A draft without rows yields no conflicts.
    EXPECT_TRUE(CheckDraftRows(workingTimes, EventDraft::Stored({}, {}), 0).empty());
}

} // namespace
