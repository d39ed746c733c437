/*
 * Computes the Gregorian Easter date with integer arithmetic only. The movable holidays are placed
 * at fixed day offsets from Easter, next to the fixed-date ones, and the dates of a range of years
 * are gathered into a set for quick membership tests.
 */
#include "schema/demo/GermanHolidays.h"

namespace kestova::demo {

QDate easterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Worked for 2024: a=10, h=4, l=5 and m=0, so the sum is 4+5+114=123, giving month 123/31=3
    // and day 123%31+1=31, that is 31 March.
    const int monthAndDay = h + l - 7 * m + 114;
    return QDate(year, monthAndDay / 31, monthAndDay % 31 + 1);
}

QList<PublicHoliday> germanHolidays(int year) {
    const QDate easter = easterSunday(year);
    return {
        {QDate(year, 1, 1), QStringLiteral("Neujahr")},
        {easter.addDays(-2), QStringLiteral("Karfreitag")},
        {easter.addDays(1), QStringLiteral("Ostermontag")},
        {QDate(year, 5, 1), QStringLiteral("Tag der Arbeit")},
        {easter.addDays(39), QStringLiteral("Christi Himmelfahrt")},
        {easter.addDays(50), QStringLiteral("Pfingstmontag")},
        {QDate(year, 10, 3), QStringLiteral("Tag der Deutschen Einheit")},
        {QDate(year, 12, 25), QStringLiteral("1. Weihnachtstag")},
        {QDate(year, 12, 26), QStringLiteral("2. Weihnachtstag")},
    };
}

// Both years are included, nine dates per year; a firstYear above lastYear yields an empty set.
QSet<QDate> holidayDates(int firstYear, int lastYear) {
    QSet<QDate> dates;
    for (int year = firstYear; year <= lastYear; ++year) {
        for (const PublicHoliday& holiday : germanHolidays(year)) {
            dates.insert(holiday.date);
        }
    }
    return dates;
}

} // namespace kestova::demo
