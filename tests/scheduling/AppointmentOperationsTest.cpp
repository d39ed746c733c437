// The scheduler window's appointment rules without widgets: the status items of the
// entry menu, the question before a status is set on another day, where a dropped entry
// lands and which rows change calendar, the drop on the waiting-room list, and the red
// waiting time.

#include "scheduling/AppointmentOperations.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;

namespace {

// A fixed day is passed as today to every day-dependent call, so the expectations never depend on
// the machine's clock.
const QDate Today(2030, 3, 6);

// Builds the wall-clock millisecond value that the operations take, from a day plus an hour and
// minute.
data::NaiveMs at(const QDate& day, int hour, int minute) {
    return data::toNaiveMs(day, QTime(hour, minute));
}

} // namespace

TEST(StatusMenuTest, APatientAppointmentOffersEveryStatusButItsOwn) {
    struct Case {
        std::int32_t statusId;
        std::array<bool, 4> enabled;
    };
    // A status id n from 1 to 4 disables the entry at position n-1 of SettableStatuses, so an
    // appointment never offers the status it already has. Ids 0 and 7 leave all four entries
    // enabled.
    const std::vector<Case> cases = {
        {0, {true, true, true, true}},  {1, {false, true, true, true}},
        {2, {true, false, true, true}}, {3, {true, true, false, true}},
        {4, {true, true, true, false}}, {7, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const StatusMenu menu = StatusMenuFor(true, c.statusId);
        EXPECT_TRUE(menu.visible) << c.statusId;
        EXPECT_EQ(menu.enabled, c.enabled) << c.statusId;
        for (std::size_t i = 0; i < SettableStatuses.size(); ++i) {
            EXPECT_EQ(menu.IsEnabled(SettableStatuses[i]), c.enabled[i]) << c.statusId;
        }
        // EventStatus::None is never offered, whatever the appointment's status.
        EXPECT_FALSE(menu.IsEnabled(EventStatus::None));
    }
}

TEST(StatusMenuTest, AGeneralAppointmentOffersNoStatus) {
    // A general appointment hides the whole menu and enables nothing, whatever its status id.
    for (std::int32_t statusId : {0, 1, 4}) {
        const StatusMenu menu = StatusMenuFor(false, statusId);
        EXPECT_FALSE(menu.visible);
        for (EventStatus status : SettableStatuses) {
            EXPECT_FALSE(menu.IsEnabled(status));
        }
    }
}

TEST(NotTodayQuestionTest, EachStatusHasItsQuestionOnAnotherDayAndNoneToday) {
    const std::vector<std::pair<EventStatus, QString>> questions = {
        {EventStatus::Waiting, "IDS_217"},
        {EventStatus::InTreatment, "IDS_220"},
        {EventStatus::Finished, "IDS_223"},
        {EventStatus::Cancelled, "IDS_226"},
    };
    // Yesterday and tomorrow both give the status's own question key. Only today gives an empty
    // string.
    for (const auto& [status, question] : questions) {
        EXPECT_EQ(NotTodayQuestion(status, Today.addDays(-1), Today), question);
        EXPECT_EQ(NotTodayQuestion(status, Today.addDays(1), Today), question);
        EXPECT_EQ(NotTodayQuestion(status, Today, Today), QString());
    }
}

// The start is the pointer's time minus the grab offset: 10:30 minus 15 minutes gives 10:15. An
// offset of zero puts the start right under the pointer.
TEST(DropTest, TheEntryKeepsTheDistanceAtWhichItWasGrabbed) {
    // Grabbed 15 minutes below its start, dropped with the pointer at 10:30.
    EXPECT_EQ(DroppedStart(at(Today, 10, 30), 15 * data::MsPerMinute), at(Today, 10, 15));
    EXPECT_EQ(DroppedStart(at(Today, 10, 30), 0), at(Today, 10, 30));
    // Grabbed low on an entry dropped just after midnight: it would start the day before.
    EXPECT_EQ(DroppedStart(at(Today, 0, 0), 30 * data::MsPerMinute), at(Today.addDays(-1), 23, 30));
}

// Calendar days are compared, not the distance between times. 23:59 and the next 00:00 are a
// minute apart yet differ, while 00:00 and 23:59 of one day match.
TEST(DropTest, OnlyTheSameDayCounts) {
    EXPECT_TRUE(IsSameDay(at(Today, 0, 0), at(Today, 23, 59)));
    EXPECT_FALSE(IsSameDay(at(Today, 23, 59), at(Today.addDays(1), 0, 0)));
    EXPECT_FALSE(IsSameDay(at(Today.addDays(-1), 23, 30), at(Today, 0, 15)));
}

// Only rows whose resourceId equals the source calendar move, and the count of moved rows is
// returned. Here two of the three move, and linkId, start and length stay as they were.
TEST(DropTest, OnlyTheDraggedCalendarsRowsChangeCalendar) {
    std::vector<EventRow> rows = {
        {11, 1000001, at(Today, 9, 0), 30 * data::MsPerMinute},
        {12, 501, at(Today, 9, 30), 15 * data::MsPerMinute},
        {13, 1000001, at(Today, 10, 0), 15 * data::MsPerMinute},
    };
    // A copy taken before the move lets the loop check that no other field changed.
    const std::vector<EventRow> before = rows;
    EXPECT_EQ(MoveRowsToCalendar(rows, 1000001, 1000002), 2);
    const std::vector<std::int32_t> expected = {1000002, 501, 1000002};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].resourceId, expected[i]);
        EXPECT_EQ(rows[i].linkId, before[i].linkId);
        EXPECT_EQ(rows[i].start, before[i].start);
        EXPECT_EQ(rows[i].length, before[i].length);
    }
    // A source calendar that no row uses moves nothing and returns 0.
    EXPECT_EQ(MoveRowsToCalendar(rows, 777, 501), 0);
}

TEST(WaitingroomDropTest, APatientIsListedOnceAndAnotherDayAsksFirst) {
    struct Case {
        const char* what;
        std::int32_t patient;
        std::vector<std::int32_t> waiting;
        QDate day;
        WaitingroomDrop drop;
    };
    // A patient already on the list gives AlreadyWaiting even on another day, so that answer wins
    // over the question. Patient 0 with a list holding 0 is still put in, so id 0 is not matched
    // as a duplicate.
    const std::vector<Case> cases = {
        {"an empty list, today", 5, {}, Today, WaitingroomDrop::PutIn},
        {"others wait, today", 5, {3, 4}, Today, WaitingroomDrop::PutIn},
        {"others wait, yesterday", 5, {3, 4}, Today.addDays(-1), WaitingroomDrop::AskFirst},
        {"waiting already, today", 5, {3, 5}, Today, WaitingroomDrop::AlreadyWaiting},
        {"waiting already, tomorrow", 5, {5}, Today.addDays(1), WaitingroomDrop::AlreadyWaiting},
        {"no patient, one without waits", 0, {0}, Today, WaitingroomDrop::PutIn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaitingroomDropFor(c.patient, c.waiting, c.day, Today), c.drop) << c.what;
    }
}

// The entry turns red only when the waiting time is strictly past the limit in minutes. 15:00
// against 15 is not red, but 15 minutes and one second is. An invalid QTime is never red.
TEST(WaitingTimeTest, RedOnlyPastTheLimit) {
    EXPECT_TRUE(WaitedTooLong(QTime(0, 16), 15));
    EXPECT_TRUE(WaitedTooLong(QTime(0, 15, 1), 15));
    EXPECT_FALSE(WaitedTooLong(QTime(0, 15), 15));
    EXPECT_FALSE(WaitedTooLong(QTime(0, 0), 15));
    EXPECT_TRUE(WaitedTooLong(QTime(1, 0, 1), 60));
    EXPECT_FALSE(WaitedTooLong(QTime(), 15)); // no waiting time known
}
