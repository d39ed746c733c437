// The demo clinic's working-time models as the booking check sees them: every window
// has a real parallel limit, keeps it once loaded, and a window with room for two
// takes two overlapping bookings.

#include "data/SchedulerStore.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/TestServer.h"

#include <QDate>
#include <QTime>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace kestova;
using namespace kestova::scheduling;
using data::StoreEntry;
using data::TSchedulerStore;

namespace {

// One day kind of one RESOURCE_WORKTIME row.
struct DemoWindow {
    // The calendar is RESOURCE_ID. The limit is MAXTERMINE, read as 0 when it is null.
    std::int32_t calendar;
    std::int64_t limit;
    int pattern; // 1..7 Monday..Sunday, 8 holiday, 9 even, 10 odd days
    int begin;   // minutes after midnight
    int end;
};

// Names a window in failure messages.
std::string describe(const DemoWindow& w) {
    return "calendar " + std::to_string(w.calendar) + ", day kind " + std::to_string(w.pattern) +
           ", " + std::to_string(w.begin) + "-" + std::to_string(w.end) + " min";
}

// Builds an SQL expression for a time column in minutes after midnight; 08:30 gives 8 * 60 + 30 =
// 510.
std::string minutesOf(const std::string& column) {
    return "extract(hour from " + column + ") * 60 + extract(minute from " + column + ")";
}

class DemoWorkingTimeTest : public testing::Test {
protected:
    // Loads the demo once per suite by piping the demo program's output, with fixed today and now
    // values, into the fbdb sql script. A non-zero exit status throws, so no test runs on a
    // half-loaded database.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("demo_working_time");
        const std::string command = std::string("'") + DEMO_SQL_PROGRAM +
                                    "' --today 2026-12-10 --now 10:30 | '" + test::repoDir() +
                                    "/scripts/fbdb' sql --root '" + test::serverRoot() +
                                    "' --database '" + file_ + "' >/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("loading the demo failed: " + command);
        }
    }

    // Each test gets a new connection and a new working-time module over the fixture's store_.
    void SetUp() override {
        connection_ = test::programConnection(file_);
        module_ = std::make_unique<TVELArbeitszeit>(*connection_, store_);
    }

    data::FbTransaction& tx() { return connection_->write_Transaction.handle(); }

    // Runs one query per day kind, taking the column prefix from entry pattern-1 of prefixes. It
    // skips RESOURCE_ID 0 and any row where that day kind has no begin or no end.
    std::vector<DemoWindow> calendarWindows() {
        static const char* const prefixes[] = {"MO", "DI", "MI", "DO", "FR",
                                               "SA", "SO", "FE", "GE", "UN"};
        std::vector<DemoWindow> windows;
        for (int pattern = 1; pattern <= PatternCount; ++pattern) {
            const std::string begin = std::string(prefixes[pattern - 1]) + "_BEGINN";
            const std::string end = std::string(prefixes[pattern - 1]) + "_ENDE";
            const auto rows =
                tx().query("select RESOURCE_ID, MAXTERMINE, " + minutesOf(begin) + ", " +
                           minutesOf(end) + " from RESOURCE_WORKTIME where RESOURCE_ID <> 0 and " +
                           begin + " is not null and " + end + " is not null");
            for (const auto& row : rows) {
                windows.push_back(
                    {std::int32_t(data::toInt(row[0]).value()), data::toInt(row[1]).value_or(0),
                     pattern, int(data::toInt(row[2]).value()), int(data::toInt(row[3]).value())});
            }
        }
        return windows;
    }

    static inline std::string file_;
    std::unique_ptr<data::TZORFBConnect> connection_;
    TSchedulerStore store_;
    std::unique_ptr<TVELArbeitszeit> module_;
};

// A naive timestamp on the given day; minute 510 gives 08:30.
NaiveMs at(const QDate& day, int minuteOfDay) {
    return data::toNaiveMs(day, QTime(0, 0).addSecs(minuteOfDay * 60));
}

// There must be at least two rows, no row whose limit is null or below 1, and at least one row
// that allows two or more parallel bookings.
TEST_F(DemoWorkingTimeTest, EveryWindowHasARealLimit) {
    EXPECT_GT(data::toInt(tx().scalar("select count(*) from RESOURCE_WORKTIME")), 1);
    EXPECT_EQ(data::toInt(tx().scalar("select count(*) from RESOURCE_WORKTIME "
                                      "where coalesce(MAXTERMINE, 0) < 1")),
              0);
    EXPECT_GE(data::toInt(tx().scalar("select count(*) from RESOURCE_WORKTIME "
                                      "where MAXTERMINE >= 2")),
              1);
}

// A calendar keeps one limit per time of day for all its windows, the smallest; a demo
// window whose limit another window of its calendar narrows would promise more than the
// booking check allows.
TEST_F(DemoWorkingTimeTest, EveryWindowKeepsItsOwnLimitOnceLoaded) {
    module_->LoadWorkingTimes(15);
    const auto windows = calendarWindows();
    ASSERT_FALSE(windows.empty());
    for (const DemoWindow& w : windows) {
        const TArbeitsZeit* table = module_->FindResourceTimes(w.calendar);
        ASSERT_NE(table, nullptr) << describe(w);
        // SlotOfMinute maps the window's begin and end to the first and last slot it covers, both
        // included. Every slot in that range must carry exactly the window's limit.
        const int first = TArbeitsZeit::SlotOfMinute(w.begin, false);
        const int last = TArbeitsZeit::SlotOfMinute(w.end, true);
        for (int slot = first; slot <= last; ++slot) {
            if (table->Slots[std::size_t(slot)].MaxParallel != w.limit) {
                ADD_FAILURE() << describe(w) << ": slot " << slot << " allows "
                              << table->Slots[std::size_t(slot)].MaxParallel << ", the window "
                              << w.limit;
                // Stops after the first wrong slot, so each window is reported only once.
                break;
            }
        }
    }
}

TEST_F(DemoWorkingTimeTest, WindowsWithRoomForTwoTakeTwoOverlappingBookings) {
    module_->LoadWorkingTimes(15);
    const QDate monday(2026, 12, 14); // no holiday in that week
    int checked = 0;
    for (const DemoWindow& w : calendarWindows()) {
        // Only Monday-to-Friday windows with room for at least two are checked, because only they
        // map to a weekday of the chosen week.
        if (w.limit < 2 || w.pattern > 5) {
            continue;
        }
        // Pattern 1 is Monday, so pattern 3 gives Wednesday, 16 December.
        const QDate day = monday.addDays(w.pattern - 1);
        std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> booked;
        // Each round first stores the bookings made so far, then checks a request from begin+5 to
        // begin+35, which overlaps every stored booking from begin to begin+30. With limit 2, the
        // checks after 0 and 1 stored bookings expect 0, and the check after 2 expects 3.
        for (std::int64_t stored = 0; stored <= w.limit; ++stored) {
            store_.SetEntries(booked);
            const int expected = stored < w.limit ? 0 : 3;
            EXPECT_EQ(module_->CheckAppointment(w.calendar, 0, at(day, w.begin + 5),
                                                at(day, w.begin + 35), 0),
                      expected)
                << describe(w) << " with " << stored << " stored";
            StoreEntry entry;
            // 900 plus the count gives each stored booking its own entry id.
            entry.entryId = std::int32_t(900 + stored);
            entry.calendarId = w.calendar;
            entry.start = at(day, w.begin);
            entry.finish = at(day, w.begin + 30);
            booked.push_back({entry, {}});
        }
        ++checked;
    }
    // Fails if the demo has no weekday window with room for two, since otherwise the loop would
    // check nothing.
    EXPECT_GE(checked, 1);
}

} // namespace
