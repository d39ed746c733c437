/*
 * Reads a semicolon-separated holiday file and turns its lines into the holidays still to add.
 * HolidayLinesFitTheHeader reads the raw file again and compares each line's field count with the
 * header's. HolidayRowsOf walks a dataset that is already loaded and keeps each record's file
 * line, tag and second column. PlanHolidayImport parses each tag with ParseHolidayDate and stops
 * at the first tag that is no date, so a caller gets either a full plan or a bad line with nothing
 * to add.
 */
#include "admin/HolidayImport.h"

#include "data/QX_CSV.h"

#include <QFile>

namespace kestova::admin {

namespace {

// The CSV reader splits lines at the line feed only, so a file saved on Windows leaves
// its carriage return at the end of each line's last field; it is no part of the name.
QString withoutCarriageReturn(QString text) {
    // A loop rather than one chop, so a field ending in "\r\r" loses both carriage returns.
    while (text.endsWith(QLatin1Char('\r'))) {
        text.chop(1);
    }
    return text;
}

// A null field gives an empty text, so a file without a "tag" column yields only tagless rows, and
// PlanHolidayImport skips every one of them.
QString fieldText(const data::TField* field) {
    return field ? withoutCarriageReturn(data::utf8FieldText(*field)) : QString();
}

bool emptyLine(const data::TCSVReader& reader) {
    return reader.FieldCount() == 0 ||
           (reader.FieldCount() == 1 && reader.FieldBytes(0) == QByteArrayLiteral("\r"));
}

} // namespace

bool HolidayLinesFitTheHeader(const QString& fileName, char lineEnd, int skipAfterLineEnd) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // First reads the header line; its field count is the measure for every later line.
    data::TCSVReader reader(file, ';');
    reader.setLineEnd(lineEnd);
    reader.setSkipAfterLineEnd(skipAfterLineEnd);
    reader.First();
    const int columns = reader.FieldCount();
    for (reader.Next(); !reader.Eof(); reader.Next()) {
        // With a two-field header, a line of three fields returns false at once, while a line
        // holding only "\r" passes as empty.
        if (reader.FieldCount() != columns && !emptyLine(reader)) {
            return false;
        }
    }
    return true;
}

std::vector<HolidayFileRow> HolidayRowsOf(data::TZORMerData& file) {
    std::vector<HolidayFileRow> rows;
    // A dataset that is not open yields no rows.
    if (!file.Active()) {
        return rows;
    }
    const data::TField* tag = file.FindField(QStringLiteral("tag"));
    // The name is taken by position, whatever the second column's header says; a file with one
    // column gives empty names.
    const data::TField* name = file.FieldCount() > 1 ? &file.Fields(1) : nullptr;
    for (file.First(); !file.Eof(); file.Next()) {
        // Record n (from 0) is the file's line n + 2: the header is line 1.
        rows.push_back({file.RecNo() + 2, fieldText(tag).trimmed(), fieldText(name)});
    }
    return rows;
}

QDate ParseHolidayDate(const QString& text, const QLocale& locale) {
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    QStringList formats{shortFormat};
    // For a short format "dd.MM.yy" the formats tried are "dd.MM.yy", "dd.MM.yyyy" and then
    // "yyyy-MM-dd"; a short format that already has "yyyy" gets no second entry.
    if (!shortFormat.contains(QLatin1String("yyyy"))) {
        formats.append(QString(shortFormat).replace(QLatin1String("yy"), QLatin1String("yyyy")));
    }
    formats.append(QStringLiteral("yyyy-MM-dd"));
    for (const QString& format : formats) {
        const QDate date = locale.toDate(text.trimmed(), format);
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

HolidayImportPlan PlanHolidayImport(const std::vector<HolidayFileRow>& rows,
                                    const QSet<QDate>& storedDates, const QLocale& locale) {
    HolidayImportPlan plan;
    // Starts from the stored dates and grows with each accepted date, so when a date appears twice
    // in the file only its first row, with that row's name, is kept.
    QSet<QDate> taken = storedDates;
    for (const HolidayFileRow& row : rows) {
        if (row.tag.isEmpty()) {
            continue;
        }
        const QDate date = ParseHolidayDate(row.tag, locale);
        if (!date.isValid()) {
            // Returns a plan with no holidays at all, dropping those gathered from earlier rows,
            // so a bad line blocks the whole import.
            return {{}, row.line, row.tag};
        }
        if (!taken.contains(date)) {
            taken.insert(date);
            plan.holidays.push_back({date, row.name});
        }
    }
    return plan;
}

} // namespace kestova::admin
