#pragma once
// Public holidays observed all over Germany, computed for any year.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace kestova::demo {

struct PublicHoliday {
    QDate date;
    QString name;
};

// Gregorian computus (the "anonymous" algorithm).
QDate easterSunday(int year);

QList<PublicHoliday> germanHolidays(int year);

// The holiday dates of the given years, for quick "is this a holiday" checks.
QSet<QDate> holidayDates(int firstYear, int lastYear);

} // namespace kestova::demo
