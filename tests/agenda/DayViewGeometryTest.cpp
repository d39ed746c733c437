// The day view's geometry without a window: the shown time range, columns of days and
// calendars, time and rows, entries inside their column.

#include "agenda/DayViewGeometry.h"

#include <gtest/gtest.h>

using kestova::agenda::DayColumn;
using kestova::agenda::DayViewGeometry;
using kestova::agenda::MinuteRange;
using kestova::agenda::OverlapSlot;

namespace {

constexpr std::int64_t Minute = 60'000;

// 2 days of 2 calendars, ruler 56, separator 4: day groups 398 wide,
// day 0 at x 56..453, day 1 at 458..855; header 22 + 28.
DayViewGeometry twoByTwo(MinuteRange shown = {8 * 60, 12 * 60}, int scale = 15) {
    // Width 856 is 56 ruler + 398 + 4 separator + 398, so each day splits into two calendar
    // columns of 199 px (day 0: x 56..254 and 255..453). The default shown range 08:00 to 12:00 at
    // 15 minutes gives 16 rows.
    return DayViewGeometry(QSize(856, 600), 2, 2, scale, shown);
}

// Only the listed scales count as time scales. An unlisted scale such as 7 is not rejected by the
// constructor: MinutesPerRow falls back to 15.
TEST(DayViewGeometryTest, TimeScales) {
    for (int scale : {5, 6, 10, 15, 20, 30, 60}) {
        EXPECT_TRUE(DayViewGeometry::IsTimeScale(scale)) << scale;
    }
    for (int scale : {0, 1, 7, 12, 45, 90}) {
        EXPECT_FALSE(DayViewGeometry::IsTimeScale(scale)) << scale;
    }
    EXPECT_EQ(DayViewGeometry(QSize(800, 600), 1, 1, 7, {}).MinutesPerRow(), 15);
}

TEST(DayViewGeometryTest, ShownMinutes) {
    struct Case {
        bool workOnly;
        QTime start, finish;
        int scale;
        MinuteRange expected;
    };
    // With workOnly set, the start is rounded down and the finish rounded up to the scale. For
    // example, 08:10 is minute 490, which floors to 480 at a 30-minute scale, and 17:50 is minute
    // 1070, which ceils to 1080. A finish of 00:00 means the end of the day. Each case that gives
    // 0..1440 while workOnly is set comes from a reversed range, an invalid time or an invalid
    // scale.
    const std::vector<Case> cases{
        {false, QTime(8, 0), QTime(12, 0), 15, {0, 1440}},
        {true, QTime(8, 0), QTime(12, 0), 15, {480, 720}},
        {true, QTime(8, 10), QTime(17, 50), 30, {480, 1080}},
        {true, QTime(7, 7), QTime(7, 8), 5, {425, 430}},
        {true, QTime(8, 0), QTime(0, 0), 60, {480, 1440}},
        {true, QTime(23, 10), QTime(23, 59), 20, {1380, 1440}},
        {true, QTime(12, 0), QTime(8, 0), 15, {0, 1440}},
        {true, QTime(), QTime(12, 0), 15, {0, 1440}},
        {true, QTime(8, 0), QTime(12, 0), 7, {0, 1440}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayViewGeometry::ShownMinutes(c.workOnly, c.start, c.finish, c.scale), c.expected)
            << c.start.toString().toStdString() << "-" << c.finish.toString().toStdString()
            << " by " << c.scale;
    }
}

// Rows are the shown minutes divided by the scale: 240 / 15 = 16 rows of 20 px, or 320 px. The
// content area is 600 - 50 = 550 px high, so there is nothing to scroll and any scroll value
// clamps to 0.
TEST(DayViewGeometryTest, RowsAndScrolling) {
    DayViewGeometry work = twoByTwo();
    EXPECT_EQ(work.RowCount(), 16);
    EXPECT_EQ(work.ContentHeight(), 320);
    EXPECT_EQ(work.MaxScrollY(), 0);
    work.SetScrollY(40);
    EXPECT_EQ(work.ScrollY(), 0);

    DayViewGeometry day = twoByTwo({}, 15);
    EXPECT_EQ(day.RowCount(), 96);
    // The whole day is 96 rows × 20 px = 1920 px. Subtracting the 550 px content height leaves a
    // maximum scroll of 1370.
    EXPECT_EQ(day.MaxScrollY(), 96 * 20 - (600 - 50));
    day.SetScrollY(-5);
    EXPECT_EQ(day.ScrollY(), 0);
    day.SetScrollY(100'000);
    EXPECT_EQ(day.ScrollY(), day.MaxScrollY());
    EXPECT_EQ(twoByTwo({}, 6).RowCount(), 240);
    EXPECT_EQ(twoByTwo({}, 60).RowCount(), 24);
}

TEST(DayViewGeometryTest, Areas) {
    const DayViewGeometry g = twoByTwo();
    // The corner spans the ruler width and both header bands (22 + 28 = 50). Rectangles built from
    // two QPoints include both corners, so right and bottom are the last pixel, not one past it.
    EXPECT_EQ(g.CornerRect(), QRect(0, 0, 56, 50));
    EXPECT_EQ(g.RulerRect(), QRect(0, 50, 56, 550));
    EXPECT_EQ(g.ContentRect(), QRect(56, 50, 800, 550));
    EXPECT_EQ(g.DayHeaderRect(0), QRect(QPoint(56, 0), QPoint(453, 21)));
    EXPECT_EQ(g.DayHeaderRect(1), QRect(QPoint(458, 0), QPoint(855, 21)));
    EXPECT_EQ(g.ResourceHeaderRect({0, 1}), QRect(QPoint(255, 22), QPoint(453, 49)));
    EXPECT_EQ(g.ResourceHeaderRect({0, 1}).height(), 28);
    EXPECT_EQ(g.SeparatorRect(0), QRect(QPoint(454, 0), QPoint(457, 599)));
    EXPECT_EQ(g.ColumnRect({1, 0}), QRect(QPoint(458, 50), QPoint(656, 599)));
    // Row 2 starts at 50 + 2 × 20 = 90 and ends at 109.
    EXPECT_EQ(g.CellRect({0, 1}, 2), QRect(QPoint(255, 90), QPoint(453, 109)));
}

TEST(DayViewGeometryTest, ColumnUnderX) {
    const DayViewGeometry g = twoByTwo();
    const std::vector<std::pair<int, std::optional<DayColumn>>> cases{
        {0, std::nullopt},      {55, std::nullopt},     {56, DayColumn{0, 0}},
        {254, DayColumn{0, 0}}, {255, DayColumn{0, 1}}, {453, DayColumn{0, 1}},
        {454, std::nullopt},    {457, std::nullopt},    {458, DayColumn{1, 0}},
        {657, DayColumn{1, 1}}, {855, DayColumn{1, 1}}, {856, std::nullopt},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(g.ColumnAt(x), expected) << "x " << x;
    }
    // With zero calendars per day no x maps to a column.
    EXPECT_EQ(DayViewGeometry(QSize(856, 600), 2, 0, 15, {}).ColumnAt(100), std::nullopt);
}

TEST(DayViewGeometryTest, TimeAndRows) {
    DayViewGeometry g = twoByTwo({}, 15); // the whole day, 96 rows
    // 8 h × 4 rows × 20 px = 640 px of scroll, so minute 480 lands on content top y 50.
    g.SetScrollY(8 * 4 * 20);             // 08:00 at the top of the content
    // y is 50 + minutes × 20 / 15 - 640. So 08:07:30 gives 10 px → 60, 07:00 gives -80 px → -30,
    // and 24:00 gives 1280 px below 50.
    const std::vector<std::pair<std::int64_t, int>> ys{
        {8 * 60 * Minute, 50},
        {(8 * 60 + 15) * Minute, 70},
        {(8 * 60 + 7) * Minute + Minute / 2, 60},
        {7 * 60 * Minute, -30},
        {24 * 60 * Minute, 50 + 16 * 4 * 20},
    };
    for (const auto& [ms, y] : ys) {
        EXPECT_EQ(g.YOfMs(ms), y) << ms / Minute << " min";
    }
    // A row is (y - 50 + 640) / 20 rounded down, clamped to 0..95. For example, y 0 gives 29.5 →
    // 29.
    const std::vector<std::pair<int, int>> rows{
        {50, 32}, {69, 32}, {70, 33}, {0, 32 - 3}, {-1000, 0}, {100'000, 95},
    };
    for (const auto& [y, row] : rows) {
        EXPECT_EQ(g.RowAtY(y), row) << "y " << y;
    }
    // A row's start minute is the shown start plus row × scale: 33 × 15 = 495 (08:15), and at a
    // 30-minute scale 480 + 3 × 30 = 570 (09:30).
    EXPECT_EQ(g.RowStartMinute(33), 8 * 60 + 15);
    EXPECT_EQ(twoByTwo({8 * 60, 12 * 60}, 30).RowStartMinute(3), 9 * 60 + 30);
}

TEST(DayViewGeometryTest, EntriesInsideTheirColumn) {
    const DayViewGeometry g = twoByTwo(); // 08:00 at y 50, 20 px per 15 minutes
    // Column (0,0) spans x 56..254; entries start 1 px in and leave 6 px free at the right.
    EXPECT_EQ(g.EntryRect({0, 0}, 8 * 60 * Minute, (8 * 60 + 30) * Minute, OverlapSlot{0, 1}),
              QRect(QPoint(57, 50), QPoint(248, 89)));
    // The inner width 57..248 is 192 px. The second of two slots starts halfway, at 57 + 96 = 153.
    // Thirty minutes are 40 px, so y runs 50..89.
    EXPECT_EQ(g.EntryRect({0, 0}, 8 * 60 * Minute, (8 * 60 + 30) * Minute, OverlapSlot{1, 2}),
              QRect(QPoint(153, 50), QPoint(248, 89)));
    EXPECT_EQ(
        g.EntryRect({1, 1}, 9 * 60 * Minute, (9 * 60 + 15) * Minute, OverlapSlot{0, 2}).topLeft(),
        QPoint(658, 130));
    // An entry with no duration still gets a visible height.
    const QRect instant = g.EntryRect({0, 0}, 9 * 60 * Minute, 9 * 60 * Minute, OverlapSlot{});
    EXPECT_EQ(instant.height(), g.Metrics().minEntryHeight);
    EXPECT_EQ(g.MinEntryMs(), 6 * Minute); // 8 px of 20 px per 15 minutes
}

} // namespace
