// Print settings through their INI file, the per-user settings path, the page plans of
// the print styles and how a view is fitted to the page, all without widgets.

#include "agenda/PrintSettings.h"

#include "agenda/PrintPlan.h"
#include "agenda/detail/PrintLayout.h"
#include "data/NaiveTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova;
using agenda::PrintSettings;
using agenda::PrintStyle;
using agenda::WeeklyLayout;

namespace {

// toStdString gives UTF-8, which lets the checks compare against literals with umlauts and print
// readable failures.
std::string str(const QString& text) {
    return text.toStdString();
}

// Gives the integer day number that the plan functions take and return.
std::int32_t day(int year, int month, int dayOfMonth) {
    return data::dayOfDate(QDate(year, month, dayOfMonth));
}

// ASSERT_TRUE can be used here because the helper returns void. A failure ends the helper and
// marks the test failed.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// ---------------------------------------------------------------- settings

TEST(PrintSettingsTest, DefaultsAreThoseOfTheReport) {
    // The paper size 215.9 × 279.4 mm is 8.5 × 11 inches. The margins of 12.7 mm are half an inch,
    // and the header and footer of 6.35 mm are a quarter inch.
    const PrintSettings s;
    EXPECT_EQ(str(s.reportTitle), "Terminkalender");
    EXPECT_DOUBLE_EQ(s.paperMm.width(), 215.9);
    EXPECT_DOUBLE_EQ(s.paperMm.height(), 279.4);
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(s.marginsMm, QMarginsF(12.7, 12.7, 12.7, 12.7));
    EXPECT_DOUBLE_EQ(s.headerMm, 6.35);
    EXPECT_DOUBLE_EQ(s.footerMm, 6.35);
    EXPECT_TRUE(s.scaleToFit);
    EXPECT_EQ(s.printFrom, QTime(8, 0));
    EXPECT_EQ(s.printTo, QTime(17, 0));
    EXPECT_EQ(s.activeStyle, PrintStyle::Daily);
    EXPECT_FALSE(s.weeklyWeekends);
    // The weekly layout is not stored apart from the count. It must match what WeeklyLayoutFor
    // derives from weeklyCalendarsPerPage.
    EXPECT_EQ(s.weeklyLayout, agenda::WeeklyLayoutFor(s.weeklyCalendarsPerPage));
}

TEST(PrintSettingsTest, AMissingFileGivesTheDefaultsAndCreatesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Loading a path under folders that do not exist must create neither the file nor any of its
    // folders, checked down to the top folder.
    const QString file = folder.filePath("Benutzer/weber/GridLayouts/VEL_dxCPrSchedulerLink1");
    EXPECT_EQ(agenda::LoadPrintSettings(file), PrintSettings{});
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Benutzer")));
}

TEST(PrintSettingsTest, EverySettingRoundTripsAndSavingCreatesTheFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintSettings s;
    s.reportTitle = QStringLiteral("Plan für Ärzte");
    s.paperMm = QSizeF(210, 297);
    s.landscape = true;
    s.marginsMm = QMarginsF(10, 11, 12, 13.5);
    s.headerMm = 8;
    s.footerMm = 9.5;
    s.scaleToFit = false;
    s.printFrom = QTime(7, 30);
    s.printTo = QTime(19, 0);
    s.activeStyle = PrintStyle::Timeline;
    s.dailyCalendarsPerPage = 2;
    s.weeklyCalendarsPerPage = 5;
    s.timelineCalendarsPerPage = 7;
    s.weeklyLayout = WeeklyLayout::OnePage;
    s.weeklyWeekends = true;
    // Checks that the settings differ from the defaults, so a load that silently returned defaults
    // would fail. The umlauts in the title exercise the text encoding.
    ASSERT_NE(s, PrintSettings{});
    const QString file = folder.filePath("a/b/c/VEL_dxCPrSchedulerLink1");
    // The folders a/b/c do not exist yet, so saving must create them.
    ASSERT_TRUE(agenda::SavePrintSettings(s, file));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(agenda::LoadPrintSettings(file), s);

    // Each of the four styles is saved and reloaded on its own, so every enum value must survive
    // the round trip.
    for (PrintStyle style :
         {PrintStyle::Daily, PrintStyle::Weekly, PrintStyle::Timeline, PrintStyle::Details}) {
        s.activeStyle = style;
        ASSERT_TRUE(agenda::SavePrintSettings(s, file));
        EXPECT_EQ(agenda::LoadPrintSettings(file).activeStyle, style);
    }
}

TEST(PrintSettingsTest, FilesAreFoundThroughBackslashPaths) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintSettings s;
    s.reportTitle = QStringLiteral("Rückwärts");
    // Backslashes work as separators both when saving and when loading, and they reach the same
    // file as the slash path.
    const QString backslashed = folder.path() + QStringLiteral("\\Benutzer\\empfang\\x.ini");
    ASSERT_TRUE(agenda::SavePrintSettings(s, backslashed));
    EXPECT_TRUE(QFileInfo(folder.filePath("Benutzer/empfang/x.ini")).isFile());
    EXPECT_EQ(str(agenda::LoadPrintSettings(folder.filePath("Benutzer/empfang/x.ini")).reportTitle),
              "Rückwärts");
    EXPECT_EQ(str(agenda::LoadPrintSettings(backslashed).reportTitle), "Rückwärts");
}

TEST(PrintSettingsTest, UnusableValuesFallBackOneByOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("broken.ini");
    // Every bad value is rejected on its own. 25:00 is not a time, Monthly and Three are unknown
    // names, abc is not a number, -4 is a negative margin, and 0 calendars per page is rejected.
    // The good title, header and weekly count in the same file are still taken.
    writeFile(file, "[Report]\nTitle=Eigener Titel\nPrintFrom=25:00\nActiveStyle=Monthly\n"
                    "[Page]\nPaperWidthMm=abc\nMarginTopMm=-4\nHeaderMm=7\n"
                    "[Daily]\nCalendarsPerPage=0\n[Weekly]\nCalendarsPerPage=2\nLayout=Three\n");
    const PrintSettings s = agenda::LoadPrintSettings(file);
    const PrintSettings defaults;
    EXPECT_EQ(str(s.reportTitle), "Eigener Titel");
    EXPECT_DOUBLE_EQ(s.headerMm, 7);
    EXPECT_EQ(s.weeklyCalendarsPerPage, 2);
    EXPECT_EQ(s.printFrom, defaults.printFrom);
    EXPECT_EQ(s.activeStyle, defaults.activeStyle);
    EXPECT_EQ(s.paperMm, defaults.paperMm);
    EXPECT_EQ(s.marginsMm, defaults.marginsMm);
    EXPECT_EQ(s.dailyCalendarsPerPage, defaults.dailyCalendarsPerPage);
    EXPECT_EQ(s.weeklyLayout, defaults.weeklyLayout);
}

TEST(PrintSettingsTest, WhatTheFileLacksComesFromTheSettingsHeldBefore) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    PrintSettings held;
    held.reportTitle = QStringLiteral("Formular");
    held.printFrom = QTime(6, 0);
    held.weeklyWeekends = true;
    // The second argument supplies every value the file lacks. A missing file returns it unchanged
    // rather than the defaults.
    EXPECT_EQ(agenda::LoadPrintSettings(folder.filePath("missing.ini"), held), held);
    const QString file = folder.filePath("part.ini");
    writeFile(file, "[Report]\nPrintTo=12:00\n[Weekly]\nWeekends=false\n");
    const PrintSettings s = agenda::LoadPrintSettings(file, held);
    EXPECT_EQ(str(s.reportTitle), "Formular");
    EXPECT_EQ(s.printFrom, QTime(6, 0));
    EXPECT_EQ(s.printTo, QTime(12, 0));
    EXPECT_FALSE(s.weeklyWeekends);
}

TEST(PrintSettingsTest, PrintedHoursThatEndBeforeTheyStartGiveTheDefaultHours) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("hours.ini");
    // When the end is before the start, both hours return to 08:00–17:00 together. The file's
    // start is not kept with the default end.
    writeFile(file, "[Report]\nPrintFrom=15:00\nPrintTo=09:00\n");
    const PrintSettings s = agenda::LoadPrintSettings(file);
    EXPECT_EQ(s.printFrom, QTime(8, 0));
    EXPECT_EQ(s.printTo, QTime(17, 0));
}

TEST(PrintSettingsTest, CalendarsPerPageDecideTheWeeklyLayout) {
    const struct {
        int count;
        int stored;
        WeeklyLayout layout;
    } cases[] = {
        {1, 1, WeeklyLayout::OnePage},    {2, 2, WeeklyLayout::OnePage},
        {3, 3, WeeklyLayout::TwoPages},   {4, 4, WeeklyLayout::TwoPages},
        {12, 12, WeeklyLayout::TwoPages}, {0, 1, WeeklyLayout::OnePage},
    };
    for (const auto& c : cases) {
        PrintSettings s;
        // One call sets the count for all three styles and picks the weekly layout: one page for
        // up to two calendars, two pages above that. A count of 0 is stored as 1.
        s.SetCalendarsPerPage(c.count);
        EXPECT_EQ(s.weeklyLayout, c.layout) << c.count;
        for (PrintStyle style : {PrintStyle::Daily, PrintStyle::Weekly, PrintStyle::Timeline}) {
            EXPECT_EQ(s.CalendarsPerPage(style), c.stored) << c.count;
        }
    }
}

TEST(PrintSettingsTest, TheSettingsFileLiesBelowTheUsersFolder) {
    const struct {
        const char* folder;
        const char* user;
        const char* file;
    } cases[] = {
        {"/opt/MirtalKO/Ablage", "weber",
         "/opt/MirtalKO/Ablage/Benutzer/weber/GridLayouts/VEL_dxCPrSchedulerLink1"},
        {"/opt/MirtalKO/Ablage/", "weber",
         "/opt/MirtalKO/Ablage/Benutzer/weber/GridLayouts/VEL_dxCPrSchedulerLink1"},
        {"/opt/MirtalKO/Ablage\\", "weber",
         "/opt/MirtalKO/Ablage/Benutzer/weber/GridLayouts/VEL_dxCPrSchedulerLink1"},
        {"\\opt\\MirtalKO\\Ablage", "empfang",
         "/opt/MirtalKO/Ablage/Benutzer/empfang/GridLayouts/VEL_dxCPrSchedulerLink1"},
        {"\\opt\\MirtalKO\\Ablage\\", "empfang",
         "/opt/MirtalKO/Ablage/Benutzer/empfang/GridLayouts/VEL_dxCPrSchedulerLink1"},
        {"/srv/ablage\\\\praxis\\", "admin",
         "/srv/ablage/praxis/Benutzer/admin/GridLayouts/VEL_dxCPrSchedulerLink1"},
    };
    // Backslashes become slashes, doubled and trailing separators are dropped, and
    // Benutzer/<user>/GridLayouts/VEL_dxCPrSchedulerLink1 is appended.
    for (const auto& c : cases) {
        EXPECT_EQ(str(agenda::PrintSettingsFile(c.folder, c.user)), c.file) << c.folder;
    }
}

// ---------------------------------------------------------------- page plans

TEST(PrintPlanTest, CalendarsSplitIntoPagesWithTheirPositions) {
    const std::vector<std::int32_t> ids{11, 12, 13, 14, 15};
    // Positions are indexes into the full id list, so page 1 holds ids 13 and 14 at positions 2
    // and 3.
    const auto pages = agenda::SplitCalendars(ids, 2);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].ids, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(pages[2].ids, (std::vector<std::int32_t>{15}));
    EXPECT_EQ(pages[1].positions, (std::vector<int>{2, 3}));
    EXPECT_EQ(agenda::SplitCalendars(ids, 5).size(), 1u);
    // A page size of 0 puts one calendar on each page. An empty list still yields one page with no
    // calendars.
    EXPECT_EQ(agenda::SplitCalendars(ids, 0).size(), 5u);
    const auto none = agenda::SplitCalendars({}, 4);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].ids.empty());
}

TEST(PrintPlanTest, TheWeekOfADay) {
    // 2026-03-04 is a Wednesday. Without weekends both first days give Monday to Friday. With
    // weekends, a Sunday start gives Sunday the 1st to Saturday the 7th.
    const std::int32_t wednesday = day(2026, 3, 4);
    const struct {
        Qt::DayOfWeek first;
        bool weekends;
        std::vector<std::int32_t> days;
    } cases[] = {
        {Qt::Monday,
         false,
         {day(2026, 3, 2), day(2026, 3, 3), wednesday, day(2026, 3, 5), day(2026, 3, 6)}},
        {Qt::Monday,
         true,
         {day(2026, 3, 2), day(2026, 3, 3), wednesday, day(2026, 3, 5), day(2026, 3, 6),
          day(2026, 3, 7), day(2026, 3, 8)}},
        {Qt::Sunday,
         false,
         {day(2026, 3, 2), day(2026, 3, 3), wednesday, day(2026, 3, 5), day(2026, 3, 6)}},
        {Qt::Sunday,
         true,
         {day(2026, 3, 1), day(2026, 3, 2), day(2026, 3, 3), wednesday, day(2026, 3, 5),
          day(2026, 3, 6), day(2026, 3, 7)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(agenda::WeekDays(wednesday, c.first, c.weekends), c.days)
            << c.first << " " << c.weekends;
    }
    // A Sunday belongs to the week that ends with it when weeks start on Monday.
    EXPECT_EQ(agenda::WeekDays(day(2026, 3, 8), Qt::Monday, false).front(), day(2026, 3, 2));
}

TEST(PrintPlanTest, TheWeeklyLayoutsSplitTheDays) {
    const std::vector<std::int32_t> five{1, 2, 3, 4, 5};
    EXPECT_EQ(agenda::SplitWeek(five, WeeklyLayout::OnePage),
              (std::vector<std::vector<std::int32_t>>{five}));
    // With two pages the first page takes the larger half: 5 days split 3 + 2 and 7 days split 4 +
    // 3. A single day stays on one page.
    EXPECT_EQ(agenda::SplitWeek(five, WeeklyLayout::TwoPages),
              (std::vector<std::vector<std::int32_t>>{{1, 2, 3}, {4, 5}}));
    EXPECT_EQ(agenda::SplitWeek({1, 2, 3, 4, 5, 6, 7}, WeeklyLayout::TwoPages),
              (std::vector<std::vector<std::int32_t>>{{1, 2, 3, 4}, {5, 6, 7}}));
    EXPECT_EQ(agenda::SplitWeek({9}, WeeklyLayout::TwoPages).size(), 1u);
}

TEST(PrintPlanTest, DaysInGroupsAndPagesCombined) {
    EXPECT_EQ(agenda::ChunkDays({1, 2, 3, 4, 5}, 2),
              (std::vector<std::vector<std::int32_t>>{{1, 2}, {3, 4}, {5}}));
    // A group size of 0 gives one day per group.
    EXPECT_EQ(agenda::ChunkDays({1, 2}, 0).size(), 2u);
    // Each day group is paired with each calendar page, day groups outermost: (1, 11–12), (1, 13),
    // (2, 11–12), (2, 13). The positions carry over from SplitCalendars.
    const auto pages = agenda::CombinePages({{1}, {2}}, agenda::SplitCalendars({11, 12, 13}, 2));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], (agenda::PrintPage{{1}, {11, 12}, {0, 1}}));
    EXPECT_EQ(pages[1], (agenda::PrintPage{{1}, {13}, {2}}));
    EXPECT_EQ(pages[3], (agenda::PrintPage{{2}, {13}, {2}}));
}

// ---------------------------------------------------------------- fitting to the page

TEST(PrintLayoutTest, AFewColumnsFillThePageAtScreenSize) {
    const QSizeF body(720, 880);
    const agenda::DayViewMetrics metrics;
    // The arguments are the body size, days, calendars per day, rows, metrics and whether to scale
    // to fit. One day of four calendars fits the width at scale 1, so only the row height grows to
    // fill the page height.
    const auto fit = agenda::detail::FitDayView(body, 1, 4, 36, metrics, true);
    EXPECT_DOUBLE_EQ(fit.scale, 1.0);
    EXPECT_EQ(fit.layoutSize.width(), 720);
    EXPECT_LE(fit.layoutSize.height(), 880);
    EXPECT_GT(fit.layoutSize.height(), 880 - 36); // less than one row left over
    EXPECT_EQ(fit.layoutSize.height(),
              metrics.dayHeaderHeight + metrics.resourceHeaderHeight + 36 * fit.rowHeight);
}

TEST(PrintLayoutTest, ManyColumnsShrinkToThePageWidth) {
    const QSizeF body(720, 880);
    const agenda::DayViewMetrics metrics;
    const auto fit = agenda::detail::FitDayView(body, 5, 4, 36, metrics, true);
    EXPECT_LT(fit.scale, 1.0);
    EXPECT_NEAR(fit.layoutSize.width() * fit.scale, 720, 1.0);
    EXPECT_LE(fit.layoutSize.height() * fit.scale, 880 + 0.5);
    // There are 5 days × 4 calendars = 20 columns, and 4 separators sit between the 5 days. The
    // layout is widened until each column keeps the minimum print width, then scaled down to the
    // page.
    const int columnWidth =
        (fit.layoutSize.width() - metrics.rulerWidth - 4 * metrics.groupSeparator) / 20;
    EXPECT_GE(columnWidth, agenda::detail::MinPrintColumnWidth);
}

TEST(PrintLayoutTest, ManyRowsShrinkUntilTheHoursFit) {
    const QSizeF body(720, 880);
    const auto fit = agenda::detail::FitDayView(body, 1, 2, 200, agenda::DayViewMetrics{}, true);
    // The row height bottoms out at its print minimum. The layout is then scaled so both height
    // and width meet the body within a pixel.
    EXPECT_EQ(fit.rowHeight, agenda::detail::MinPrintRowHeight);
    EXPECT_NEAR(fit.layoutSize.height() * fit.scale, 880, 1.0);
    EXPECT_NEAR(fit.layoutSize.width() * fit.scale, 720, 1.0);
}

TEST(PrintLayoutTest, WithoutScalingTheViewKeepsScreenSize) {
    const agenda::DayViewMetrics metrics;
    // With scaling off, even a crowded view stays at scale 1 with the screen row height.
    const auto fit = agenda::detail::FitDayView(QSizeF(720, 880), 5, 4, 100, metrics, false);
    EXPECT_DOUBLE_EQ(fit.scale, 1.0);
    EXPECT_EQ(fit.rowHeight, metrics.rowHeight);
}

TEST(PrintLayoutTest, TheTimeGridFitsItsStepsAndRows) {
    const agenda::TimeGridMetrics metrics;
    const QSizeF body(720, 880);
    // The arguments are the body size, time steps, rows, metrics and scale-to-fit. 36 steps with 4
    // rows fit exactly at scale 1. 108 steps force a wider layout that keeps each step at least
    // MinPrintStepWidth and is then scaled down.
    const auto oneDay = agenda::detail::FitTimeGrid(body, 36, 4, metrics, true);
    EXPECT_DOUBLE_EQ(oneDay.scale, 1.0);
    EXPECT_EQ(oneDay.layoutSize, QSize(720, 880));
    const auto threeDays = agenda::detail::FitTimeGrid(body, 108, 4, metrics, true);
    EXPECT_LT(threeDays.scale, 1.0);
    EXPECT_GE((threeDays.layoutSize.width() - metrics.resourceColumnWidth) / 108,
              agenda::detail::MinPrintStepWidth);
    EXPECT_NEAR(threeDays.layoutSize.height() * threeDays.scale, 880, 1.0);
    const auto manyRows = agenda::detail::FitTimeGrid(body, 36, 40, metrics, true);
    // Each of 40 rows keeps at least the minimum row height, and the width is scaled to the page.
    EXPECT_GE(manyRows.layoutSize.height(), 40 * metrics.minRowHeight);
    EXPECT_NEAR(manyRows.layoutSize.width() * manyRows.scale, 720, 1.0);
    EXPECT_EQ(agenda::detail::TimelineDaysPerPage(720, 36, metrics), 3);
    // A body too narrow for one day still gets one day per page.
    EXPECT_EQ(agenda::detail::TimelineDaysPerPage(100, 36, metrics), 1);
}

TEST(PrintLayoutTest, ThePageFrameLeavesTheBodyBetweenTheBands) {
    // The header takes the top 24 units and the footer the bottom 24 (960 - 24 = 936), leaving the
    // body 912 high between them.
    const auto frame = agenda::detail::FramePage(QRectF(0, 0, 720, 960), 24, 24);
    EXPECT_EQ(frame.header, QRectF(0, 0, 720, 24));
    EXPECT_EQ(frame.footer, QRectF(0, 936, 720, 24));
    EXPECT_EQ(frame.body, QRectF(0, 24, 720, 912));
    // 6.35 mm is a quarter inch, and mapping it to 24 layout units means 96 units per inch.
    EXPECT_NEAR(agenda::detail::MmToLayout(6.35), 24.0, 1e-9);
}

} // namespace
