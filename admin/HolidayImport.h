#pragma once
// The holiday import without a window: the lines of a loaded holiday file, and the
// holidays they add to those already stored. The whole file is checked before anything
// is written, so a bad line leaves the list as it was.

#include "data/ZOR_MER.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace kestova::admin {

struct HolidayFileRow {
    int line = 0; // in the file, the header being line 1
    QString tag;  // the column "tag", trimmed
    QString name; // the second column, decoded
};

struct NewHoliday {
    QDate date;
    QString name;
    bool operator==(const NewHoliday&) const = default;
};

struct HolidayImportPlan {
    std::vector<NewHoliday> holidays;
    // The first line whose tag is no date, and that tag; nothing may be imported then.
    std::optional<int> badLine;
    QString badValue;
};

// Whether every data line of the file has as many fields as its header, or none. A line
// holding nothing but a carriage return is an empty line of a file saved on Windows, not
// a line of one field. Asked when AnalyseCSV found fault with the file.
bool HolidayLinesFitTheHeader(const QString& fileName, char lineEnd, int skipAfterLineEnd);

// The data lines of a file loaded with LoadFromCSV, in file order.
std::vector<HolidayFileRow> HolidayRowsOf(data::TZORMerData& file);

// A date as the workstation writes it short, also with a four-digit year where the
// short format has two; an invalid date when the text is none.
QDate ParseHolidayDate(const QString& text, const QLocale& locale);

// The holidays the rows add: rows without a tag are skipped, and so is every date that is
// stored already or came earlier in the file.
HolidayImportPlan PlanHolidayImport(const std::vector<HolidayFileRow>& rows,
                                    const QSet<QDate>& storedDates, const QLocale& locale);

} // namespace kestova::admin
