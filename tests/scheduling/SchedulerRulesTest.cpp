// The scheduler window's rules without widgets: the days of the work-week view, the
// caption of the selected period, the tints of content cells, the allowed-types hint
// and the periodic reload interval.

#include "scheduling/SchedulerRules.h"

#include "scheduling/CalendarList.h"

#include <gtest/gtest.h>

using namespace kestova::scheduling;

namespace {

// Bit n stands for the day whose Qt::DayOfWeek number is n, with Monday as 1, so this mask sets
// bits 1 to 5 and leaves bit 0 unused.
constexpr std::uint8_t MondayToFriday = 0b0011'1110;
// The Monday-to-Friday mask plus bit 6. The Saturday case below shows that this bit brings
// Saturday into the view.
constexpr std::uint8_t MondayToSaturday = 0b0111'1110;

// The view is the work days of the week that holds the given day, where the week starts on
// firstDay. With weeks from Monday, Sunday 20 December falls in 14 to 20 December, which gives 14
// to 18. With weeks from Sunday, the same day opens the week of 20 to 26 December, which gives 21
// to 25. Thursday 31 December lies in the week of 28 December to 3 January, so the work days are
// 28 December to 1 January.
TEST(WorkWeekTest, TheWorkDaysOfTheWeekThatHoldsTheDay) {
    struct Case {
        const char* what;
        QDate day;
        std::uint8_t workDays;
        Qt::DayOfWeek firstDay;
        QDate first, last;
        std::size_t count;
    };
    // 2026-12-14 is a Monday.
    const std::vector<Case> cases = {
        {"Wednesday, weeks from Monday", QDate(2026, 12, 16), MondayToFriday, Qt::Monday,
         QDate(2026, 12, 14), QDate(2026, 12, 18), 5},
        {"Sunday belongs to the week before", QDate(2026, 12, 20), MondayToFriday, Qt::Monday,
         QDate(2026, 12, 14), QDate(2026, 12, 18), 5},
        {"a Saturday working time shows Saturday", QDate(2026, 12, 14), MondayToSaturday,
         Qt::Monday, QDate(2026, 12, 14), QDate(2026, 12, 19), 6},
        {"weeks from Sunday: Sunday starts the next week", QDate(2026, 12, 20), MondayToFriday,
         Qt::Sunday, QDate(2026, 12, 21), QDate(2026, 12, 25), 5},
        {"across the turn of the year", QDate(2026, 12, 31), MondayToFriday, Qt::Monday,
         QDate(2026, 12, 28), QDate(2027, 1, 1), 5},
    };
    // ASSERT stops a case when the size is wrong, so front() and back() are never called on an
    // empty result.
    for (const Case& c : cases) {
        const auto days = WorkDaysOfWeek(c.day, c.workDays, c.firstDay);
        ASSERT_EQ(days.size(), c.count) << c.what;
        EXPECT_EQ(days.front(), c.first) << c.what;
        EXPECT_EQ(days.back(), c.last) << c.what;
    }
    // A mask with no day bits gives no days at all, even though the week itself exists.
    EXPECT_TRUE(WorkDaysOfWeek(QDate(2026, 12, 16), 0, Qt::Monday).empty());
}

// No day gives an empty caption. One day gives the single-date prefix and the long locale date.
// Several days give the period prefix, then the first and last day joined by " - ". The English
// prefix has no trailing space, yet one space is expected after it, just as after the German
// prefix that already ends in one.
TEST(SelectedDaysCaptionTest, NoneOneOrAPeriod) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString one = "Ausgewähltes Datum: ", period = "Ausgewählter Zeitraum: ";
    EXPECT_EQ(SelectedDaysCaption({}, one, period, german), "");
    EXPECT_EQ(SelectedDaysCaption({QDate(2026, 12, 14)}, one, period, german),
              "Ausgewähltes Datum: Montag, 14. Dezember 2026");
    const auto week = WorkDaysOfWeek(QDate(2026, 12, 16), MondayToFriday, Qt::Monday);
    EXPECT_EQ(SelectedDaysCaption(week, one, period, german),
              "Ausgewählter Zeitraum: Montag, 14. Dezember 2026 - Freitag, 18. Dezember 2026");
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(SelectedDaysCaption(week, "Selected date: ", "Selected time period:", english),
              "Selected time period: Monday, 14 December 2026 - Friday, 18 December 2026");
}

// During work time, group type 1 takes the staff tints and types 0 and 2 take the object tints. An
// even position is light and an odd one is dark, so position 3 gives ObjectDark. Outside work time
// every calendar gets NotWorkTime, whatever its type or position.
TEST(ContentTintTest, NeighbouringCalendarsAlternateWithinTheirFamily) {
    struct Case {
        bool workTime;
        std::int32_t groupType;
        int position;
        ContentTint tint;
    };
    const std::vector<Case> cases = {
        {true, 1, 0, ContentTint::StaffLight},   {true, 1, 1, ContentTint::StaffDark},
        {true, 1, 2, ContentTint::StaffLight},   {true, 0, 0, ContentTint::ObjectLight},
        {true, 2, 3, ContentTint::ObjectDark},   {true, 0, 4, ContentTint::ObjectLight},
        {false, 1, 0, ContentTint::NotWorkTime}, {false, 0, 1, ContentTint::NotWorkTime},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentTintOf(c.workTime, c.groupType, c.position), c.tint)
            << c.workTime << " " << c.groupType << " " << c.position;
    }
}

// Index 0 of names is never set; type t uses names[t] and bit t-1 of the mask. Types 3 (blank) and
// 4 (no name) are never listed. The mask {2, 3, 4} therefore gives only "Punktion", and {3, 4}
// gives an empty hint.
TEST(AllowedTypesHintTest, OnlyTheNamedAllowedTypesAndNothingForAllOrNone) {
    std::array<QString, MaxTypes + 1> names;
    names[1] = "Ultraschall";
    names[2] = "Punktion";
    names[3] = "  ";
    names[5] = "Transfer";
    // Builds a mask from type numbers: {1, 5} sets bits 0 and 4, which is 0b1'0001, or 17.
    const auto mask = [](std::initializer_list<int> types) {
        TypeMask m = 0;
        for (int t : types) {
            m |= TypeMask{1} << (t - 1);
        }
        return m;
    };
    struct Case {
        const char* what;
        TypeMask allowed;
        QString hint;
    };
    const std::vector<Case> cases = {
        {"all twenty", AllTypes, ""},
        {"none", 0, ""},
        {"two named", mask({1, 5}), "Nur: Ultraschall, Transfer"},
        {"blank and unnamed types are left out", mask({2, 3, 4}), "Nur: Punktion"},
        {"only unnamed types", mask({3, 4}), ""},
        {"all but one", AllTypes & ~mask({2}), "Nur: Ultraschall, Transfer"},
    };
    // "All but one" still gets a hint, because only the fully allowed mask and the empty mask give
    // an empty string. It leaves out type 2 and keeps the named types 1 and 5 in type order.
    for (const Case& c : cases) {
        EXPECT_EQ(AllowedTypesHint(c.allowed, names, "Nur: "), c.hint) << c.what;
    }
}

// The interval is seconds times 1000 only when refresh is on and the seconds are not zero; 30
// seconds gives 30'000. Otherwise it is 0.
TEST(SchedulerSettingsTest, PeriodicReloadOnlyWhenOnWithAnInterval) {
    struct Case {
        bool on;
        int seconds;
        int ms;
    };
    for (const Case& c : std::vector<Case>{{true, 30, 30'000}, {true, 0, 0}, {false, 30, 0}}) {
        SchedulerSettings settings;
        settings.refreshOn = c.on;
        settings.refreshIntervalSeconds = c.seconds;
        EXPECT_EQ(settings.ReloadIntervalMs(), c.ms) << c.on << " " << c.seconds;
    }
}

// Calendars already shown keep their order and their own visibility, but take the newly read
// caption and color. Shown calendars missing from the read list are dropped. Read calendars not
// yet shown follow in read order with their read visibility.
TEST(MergeCalendarsTest, ShownCalendarsKeepPlaceAndVisibilityNewOnesFollow) {
    using kestova::data::StoreCalendar;
    const std::vector<StoreCalendar> shown = {
        {12, "Labor", 0, 1, true}, {10, "Dr. Weber", 0, 1, false}, {11, "OP", 0, 0, true}};
    const std::vector<StoreCalendar> read = {{10, "Dr. Anna Weber", 255, 1, true},
                                             {13, "Ultraschall", 0, 0, true},
                                             {12, "Labor", 0, 1, true},
                                             {14, "Empfang", 0, 1, true}};
    const auto merged = MergeCalendars(shown, read);
    std::vector<std::int32_t> order;
    for (const StoreCalendar& c : merged) {
        order.push_back(c.id);
    }
    // 12 and 10 keep their shown places and 11 is dropped because it was not read. 13 and 14
    // follow in the order they were read.
    EXPECT_EQ(order, (std::vector<std::int32_t>{12, 10, 13, 14})); // 11 is gone
    EXPECT_EQ(merged[1].caption, "Dr. Anna Weber");
    EXPECT_EQ(merged[1].color, 255);
    EXPECT_FALSE(merged[1].visible);
    EXPECT_TRUE(merged[2].visible);
    // With nothing shown, every read calendar comes through; with nothing read, the result is
    // empty even though calendars were shown.
    EXPECT_EQ(MergeCalendars({}, read).size(), read.size());
    EXPECT_TRUE(MergeCalendars(shown, {}).empty());
}

} // namespace
