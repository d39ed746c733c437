// The settings pages' rules without windows or database: allowed appointment types as
// twenty characters, times of day where 00:00 means none, durations in minutes, the
// treatment placeholder title, the colour choice and the holiday import's plan.

#include "admin/HolidayImport.h"
#include "admin/TreatmentRules.h"
#include "admin/WorkingTimeRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::admin;

namespace {

// As the reference data has them: 0 and 11 without names, plus one beyond 20.
const QList<TypeChoice> TypeRows = {
    {0, {}},  {1, "Sprechstunde"}, {2, "Ultraschall"}, {3, "Blutentnahme"}, {4, "Labor"},
    {11, {}}, {21, "Zu weit"}};

// Every test filters the same reference rows through ChoosableTypes, so the stored positions below
// are type ids, not indexes into TypeRows.
QList<TypeChoice> choices() {
    return ChoosableTypes(TypeRows);
}

// Rows 0 and 11 drop out for having no name, and row 21 drops out for lying beyond twenty, which
// leaves ids 1 to 4 in their order.
TEST(WorkingTimeRulesTest, OnlyNamedTypesOneToTwentyAreOffered) {
    EXPECT_EQ(choices(),
              (QList<TypeChoice>{
                  {1, "Sprechstunde"}, {2, "Ultraschall"}, {3, "Blutentnahme"}, {4, "Labor"}}));
}

TEST(WorkingTimeRulesTest, StoredValueToCheckedTypes) {
    struct Case {
        QVariant stored;
        QSet<int> checked;
    };
    // Character n of the stored text stands for type n. NULL and an empty text both allow every
    // type, and "11011…" turns off type 3 alone. The text "0" covers only position 1, so types 2
    // to 4 stay allowed.
    const Case cases[] = {
        {QVariant(), {1, 2, 3, 4}},
        {QString(), {1, 2, 3, 4}},
        {QString("11111111111111111111"), {1, 2, 3, 4}},
        {QString("11011111111111111111"), {1, 2, 4}},
        {QString("00000000000000000000"), {}},
        {QString("0"), {2, 3, 4}}, // a short text leaves the missing positions allowed
    };
    // The stored value is streamed so that a failing case names its input.
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedTypeIds(c.stored, choices()), c.checked)
            << c.stored.toString().toStdString();
    }
}

// Positions of types that are not offered (5 to 20 here) are written as '1'. So an empty selection
// gives four zeros and then sixteen ones, never twenty zeros. Checking all four choices gives the
// same text as AllTypesAllowed.
TEST(WorkingTimeRulesTest, CheckedTypesToStoredValue) {
    EXPECT_EQ(TerminartenOf({1, 2, 4}, choices()), "11011111111111111111");
    EXPECT_EQ(TerminartenOf({1, 2, 3, 4}, choices()), AllTypesAllowed);
    EXPECT_EQ(TerminartenOf({}, choices()), "00001111111111111111");
}

// The "all" word appears only for the stored all-allowed text. Any other value lists the names of
// the allowed choices joined by line feeds. A value that allows none of the offered types gives an
// empty cell.
TEST(WorkingTimeRulesTest, CellText) {
    EXPECT_EQ(TerminartenText(AllTypesAllowed, choices(), "alle"), "alle");
    // NULL allows every type, but is not shown as "all": only a stored value is.
    EXPECT_EQ(TerminartenText(QVariant(), choices(), "alle"),
              "Sprechstunde\nUltraschall\nBlutentnahme\nLabor");
    // "0101…" allows positions 2 and 4, so only those two names appear.
    EXPECT_EQ(TerminartenText(QString("01011111111111111111"), choices(), "alle"),
              "Ultraschall\nLabor");
    EXPECT_EQ(TerminartenText(QString("00000000000000000000"), choices(), "alle"), "");
}

// Midnight, NULL and a null QTime all come back as an invalid variant. 00:05 survives, so only
// exactly 00:00 is lost.
TEST(WorkingTimeRulesTest, MidnightAndEmptyAreNoTime) {
    EXPECT_FALSE(StoredWorkTime(QTime(0, 0)).isValid());
    EXPECT_FALSE(StoredWorkTime(QVariant()).isValid());
    EXPECT_FALSE(StoredWorkTime(QVariant(QMetaType::fromType<QTime>())).isValid());
    EXPECT_EQ(StoredWorkTime(QTime(0, 5)).toTime(), QTime(0, 5));
    EXPECT_EQ(StoredWorkTime(QTime(8, 30)).toTime(), QTime(8, 30));
}

// The result is hours times sixty plus minutes: 1:30 gives 60 + 30 = 90 and 10:00 gives 600. A
// missing value gives nullopt rather than zero.
TEST(TreatmentRulesTest, DurationInMinutes) {
    EXPECT_EQ(MinutesOfDuration(QTime(1, 30)), 90);
    EXPECT_EQ(MinutesOfDuration(QTime(0, 5)), 5);
    EXPECT_EQ(MinutesOfDuration(QTime(10, 0)), 600);
    EXPECT_EQ(MinutesOfDuration(QVariant()), std::nullopt);
}

TEST(TreatmentRulesTest, PlaceholderTitleNamesTheKey) {
    EXPECT_EQ(PlaceholderTreatmentTitle(17), "_Treatment 17");
}

// The standard list is looked up by value. 0x0000FF gives "red" and 0xFF0000 gives "blue", so the
// red byte is the lowest one. A value not in the list gives an empty name.
TEST(TreatmentRulesTest, StandardColoursAreX11NamesInDatabaseForm) {
    const QList<ColourChoice>& colours = StandardColourChoices();
    EXPECT_EQ(ColourNameOf(0x0000FF, colours), "red");
    EXPECT_EQ(ColourNameOf(0xFF0000, colours), "blue");
    EXPECT_EQ(ColourNameOf(0x123456, colours), "");
    // The loop checks that no value occurs twice, since a duplicate would make the value-to-name
    // lookup give only one of two names.
    QSet<std::int32_t> values;
    for (const ColourChoice& colour : colours) {
        EXPECT_FALSE(values.contains(colour.value)) << colour.name.toStdString();
        values.insert(colour.value);
    }
    EXPECT_GT(colours.size(), 100);
}

// ---------------------------------------------------------------- holiday import

const QLocale German(QLocale::German, QLocale::Germany);

// The locale's short form with a four-digit year and the ISO form surrounded by blanks both parse.
// An impossible day such as 31 February, and plain words, give an invalid date.
TEST(HolidayImportTest, DatesInTheShortFormatAlsoWithFourDigitYears) {
    EXPECT_EQ(ParseHolidayDate("24.12.2026", German), QDate(2026, 12, 24));
    EXPECT_EQ(ParseHolidayDate(" 2026-12-24 ", German), QDate(2026, 12, 24));
    EXPECT_FALSE(ParseHolidayDate("31.02.2026", German).isValid());
    EXPECT_FALSE(ParseHolidayDate("Weihnachten", German).isValid());
}

// Row 3 has no date and is skipped. Row 5 repeats 1 January already planned from this file, and
// row 6's date is passed in as already stored. So two holidays remain, in file order, and badLine
// stays unset.
TEST(HolidayImportTest, PlanSkipsEmptyTagsAndDatesTakenBefore) {
    const std::vector<HolidayFileRow> rows = {{2, "01.01.2026", "Neujahr"},
                                              {3, "", "ohne Datum"},
                                              {4, "06.01.2026", "Dreikönig"},
                                              {5, "01.01.2026", "Neujahr doppelt"},
                                              {6, "25.12.2026", "Weihnachten"}};
    const HolidayImportPlan plan = PlanHolidayImport(rows, {QDate(2026, 12, 25)}, German);
    EXPECT_FALSE(plan.badLine);
    EXPECT_EQ(plan.holidays, (std::vector<NewHoliday>{{QDate(2026, 1, 1), "Neujahr"},
                                                      {QDate(2026, 1, 6), "Dreikönig"}}));
}

// One unparseable date empties the whole plan instead of importing the rows around it. badLine
// carries that row's line number (3) and badValue the text as written.
TEST(HolidayImportTest, ABadDateAnywhereGivesNoHolidaysAndNamesItsLine) {
    const std::vector<HolidayFileRow> rows = {
        {2, "01.01.2026", "Neujahr"}, {3, "kein Datum", "x"}, {4, "06.01.2026", "Dreikönig"}};
    const HolidayImportPlan plan = PlanHolidayImport(rows, {}, German);
    EXPECT_TRUE(plan.holidays.empty());
    EXPECT_EQ(plan.badLine, 3);
    EXPECT_EQ(plan.badValue, "kein Datum");
}

// The file uses CRLF line ends and holds an empty third line, and "Mariä" checks that the bytes
// are read as UTF-8.
TEST(HolidayImportTest, RowsOfAWindowsFileKeepNoCarriageReturnAndDecodeUtf8) {
    QTemporaryDir folder;
    const QString path = folder.filePath("feiertage.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QString("Tag;Name\r\n01.01.2026;Neujahr\r\n\r\n15.08.2026;Mariä Himmelfahrt\r\n").toUtf8());
    file.close();
    data::TZORMerData csv;
    csv.LoadFromCSV(path, '\n', 1);
    const std::vector<HolidayFileRow> rows = HolidayRowsOf(csv);
    // The line feed ending the file is followed by one more, empty, line.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[0].tag, "01.01.2026");
    EXPECT_EQ(rows[0].name, "Neujahr");
    // The empty line becomes a row with an empty tag, which PlanHolidayImport skips, as the plan
    // test above shows.
    EXPECT_EQ(rows[1].tag, "");
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_EQ(rows[2].name, "Mariä Himmelfahrt");
    EXPECT_EQ(rows[3].tag, "");
}

} // namespace
