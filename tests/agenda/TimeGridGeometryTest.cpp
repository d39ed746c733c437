// The time-grid view's geometry without a window: calendars as rows, the work hours of
// the shown days side by side in quarter hours, scrolled when they do not fit.

#include "agenda/TimeGridGeometry.h"

#include <gtest/gtest.h>

using kestova::agenda::MinuteRange;
using kestova::agenda::OverlapSlot;
using kestova::agenda::TimeGridGeometry;
using kestova::data::dayOfDate;
using kestova::data::MsPerMinute;
using kestova::data::NaiveMs;
using kestova::data::startOfDay;

namespace {

const std::int32_t Monday = dayOfDate(QDate(2026, 3, 2));

NaiveMs at(std::int32_t day, int hour, int minute = 0) {
    return startOfDay(day) + (hour * 60 + minute) * MsPerMinute;
}

// Monday and Tuesday 08:00-12:00: 32 quarter hours of 25 px beside a 120 px caption column;
// header 22 + 20, four rows of 89 px.
TimeGridGeometry mondayTuesday() {
    return TimeGridGeometry(QSize(920, 400), {Monday, Monday + 1}, 4, {8 * 60, 12 * 60});
}

TEST(TimeGridGeometryTest, StepsFitTheWidth) {
    TimeGridGeometry g = mondayTuesday();
    EXPECT_EQ(g.StepsPerDay(), 16);
    EXPECT_EQ(g.StepCount(), 32);
    EXPECT_EQ(g.ContentWidth(), 800);
    EXPECT_EQ(g.MaxScrollX(), 0);
    EXPECT_EQ(g.DayHeaderRect(1), QRect(QPoint(520, 0), QPoint(919, 21)));
    EXPECT_EQ(g.StepHeaderRect(0, 1), QRect(QPoint(145, 22), QPoint(169, 41)));
    EXPECT_EQ(g.ResourceHeaderRect(1), QRect(0, 42 + 89, 120, 89));
    EXPECT_EQ(g.CellRect(2, 1, 0), QRect(QPoint(520, 42 + 2 * 89), QPoint(544, 42 + 3 * 89 - 1)));
    // Hours that are no quarter hours are widened to whole steps.
    EXPECT_EQ(TimeGridGeometry(QSize(920, 400), {Monday}, 1, {8 * 60 + 5, 12 * 60 + 20}).Shown(),
              (MinuteRange{8 * 60, 12 * 60 + 30}));
}

TEST(TimeGridGeometryTest, TimeToX) {
    const TimeGridGeometry g(QSize(920, 400), {Monday, Monday + 3}, 4, {8 * 60, 12 * 60});
    const std::vector<std::pair<NaiveMs, int>> cases{
        {at(Monday, 8), 120},     {at(Monday, 8, 15), 145},  {at(Monday, 12), 520},
        {at(Monday, 7), 120},     {at(Monday, 13), 520},     {at(Monday + 1, 10), 520},
        {at(Monday + 3, 8), 520}, {at(Monday + 3, 10), 720}, {at(Monday + 9, 0), 920},
        {at(Monday - 2, 9), 120},
    };
    for (const auto& [time, x] : cases) {
        EXPECT_EQ(g.XOfTime(time), x) << (time - at(Monday, 0)) / MsPerMinute << " min";
    }
}

TEST(TimeGridGeometryTest, XToTimeSnapsToQuarterHours) {
    const TimeGridGeometry g = mondayTuesday();
    const std::vector<std::pair<int, std::optional<NaiveMs>>> cases{
        {119, std::nullopt},           {120, at(Monday, 8)},      {144, at(Monday, 8)},
        {145, at(Monday, 8, 15)},      {519, at(Monday, 11, 45)}, {520, at(Monday + 1, 8)},
        {919, at(Monday + 1, 11, 45)}, {920, std::nullopt},
    };
    for (const auto& [x, time] : cases) {
        EXPECT_EQ(g.TimeAtX(x), time) << "x " << x;
    }
}

TEST(TimeGridGeometryTest, ScrollsWhenStepsDoNotFit) {
    TimeGridGeometry g(QSize(920, 400), {Monday, Monday + 1}, 4, {}); // two whole days
    EXPECT_EQ(g.ContentWidth(), 2 * 96 * 24);
    EXPECT_EQ(g.MaxScrollX(), 2 * 96 * 24 - 800);
    g.SetScrollX(100);
    EXPECT_EQ(g.XOfTime(at(Monday, 0)), 20);
    EXPECT_EQ(g.TimeAtX(120), at(Monday, 1));
    g.SetScrollX(1'000'000);
    EXPECT_EQ(g.ScrollX(), g.MaxScrollX());
    EXPECT_EQ(g.TimeAtX(919), at(Monday + 1, 23, 45));
}

TEST(TimeGridGeometryTest, CalendarRows) {
    const TimeGridGeometry g = mondayTuesday();
    const std::vector<std::pair<int, std::optional<int>>> cases{
        {0, std::nullopt}, {41, std::nullopt},  {42, 0}, {130, 0}, {131, 1},
        {397, 3},          {398, std::nullopt},
    };
    for (const auto& [y, calendar] : cases) {
        EXPECT_EQ(g.CalendarAtY(y), calendar) << "y " << y;
    }
    // Many calendars keep a readable row height.
    EXPECT_EQ(TimeGridGeometry(QSize(920, 400), {Monday}, 40, {}).RowHeight(), 36);
}

TEST(TimeGridGeometryTest, EntriesStackInLanes) {
    const TimeGridGeometry g = mondayTuesday();
    // Row 1 spans y 131..219; 86 px for lanes below a 1 px line, 2 px free below.
    EXPECT_EQ(g.EntryRect(1, at(Monday, 9), at(Monday, 10), OverlapSlot{0, 1}),
              QRect(QPoint(220, 132), QPoint(319, 217)));
    EXPECT_EQ(g.EntryRect(1, at(Monday, 9), at(Monday, 10), OverlapSlot{1, 2}),
              QRect(QPoint(220, 175), QPoint(319, 217)));
    EXPECT_EQ(g.EntryRect(0, at(Monday, 9), at(Monday, 9), OverlapSlot{}).width(), 3);
}

} // namespace
