// The holiday import on any file, read the way the holiday page reads it (line feed, skip
// one), planned against a few stored dates in the date formats of several workstations.

#include "admin/HolidayImport.h"
#include "data/DbError.h"
#include "fuzz/FuzzSupport.h"

#include <QSet>
#include <array>

using kestova::admin::HolidayFileRow;
using kestova::admin::HolidayImportPlan;
using kestova::admin::HolidayRowsOf;
using kestova::admin::ParseHolidayDate;
using kestova::admin::PlanHolidayImport;
using kestova::data::DbError;
using kestova::data::TZORMerData;
using kestova::fuzz::require;
using kestova::fuzz::ScratchFile;

namespace {

// Every plan and every parse runs once under each of these locales, so one date text is tried
// against several date formats.
const std::array<QLocale, 5> Locales = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                        QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::French, QLocale::France),
                                        QLocale(QLocale::Japanese, QLocale::Japan)};

// Dates taken as already stored; a plan must never propose any of them again.
const QSet<QDate> StoredDates = {QDate(2026, 1, 1), QDate(2026, 12, 25), QDate(2027, 4, 5)};

// Rows must report consecutive line numbers from 2 upward, so a dropped, repeated or reordered row
// fails.
void checkRows(const std::vector<HolidayFileRow>& rows) {
    int expectedLine = 2;
    for (const HolidayFileRow& row : rows) {
        require(row.line == expectedLine++, "rows out of file order");
        require(row.tag == row.tag.trimmed(), "an untrimmed tag");
        // The file is split at line feeds only, so a CRLF file leaves a '\r' that the import must
        // strip from the name.
        require(!row.name.endsWith(QLatin1Char('\r')), "a carriage return in a name");
    }
}

void checkPlan(const HolidayImportPlan& plan, const std::vector<HolidayFileRow>& rows,
               const QLocale& locale) {
    if (plan.badLine) {
        require(plan.holidays.empty(), "holidays planned beside a bad line");
        // badLine counts from 2 at rows[0], so badLine 5 names rows[3]; a badLine below 2 wraps to
        // a huge index and fails the bound check.
        const auto line = static_cast<std::size_t>(*plan.badLine - 2);
        require(line < rows.size() && rows[line].tag == plan.badValue, "a bad line not in file");
        require(!ParseHolidayDate(plan.badValue, locale).isValid(), "a good date called bad");
        return;
    }
    // Without a bad line, each planned date must be valid, not already stored, and unique within
    // the plan.
    QSet<QDate> planned;
    for (const auto& holiday : plan.holidays) {
        require(holiday.date.isValid(), "an invalid date planned");
        require(!StoredDates.contains(holiday.date), "a stored date planned again");
        require(!planned.contains(holiday.date), "a date planned twice");
        planned.insert(holiday.date);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScratchFile file(QStringLiteral("holidays.csv"), bytes);
    TZORMerData holidayFile;
    try {
        holidayFile.AnalyseCSV(file.path(), '\n', 1);
        holidayFile.LoadFromCSV(file.path(), '\n', 1);
    } catch (const DbError&) {
        return 0; // refused: nothing to plan
    }
    const std::vector<HolidayFileRow> rows = HolidayRowsOf(holidayFile);
    checkRows(rows);
    // At most 64 bytes of the raw input go to the date parser directly; only a crash or a failed
    // require counts, so its result is dropped.
    const QString wholeText = QString::fromUtf8(bytes.left(64));
    for (const QLocale& locale : Locales) {
        checkPlan(PlanHolidayImport(rows, StoredDates, locale), rows, locale);
        (void)ParseHolidayDate(wholeText, locale);
    }
    return 0;
}
