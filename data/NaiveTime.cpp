/*
 * Converts between Qt dates and times and the naive millisecond count through Julian day numbers,
 * so that no time-zone rule touches the value.
 */
#include "data/NaiveTime.h"

namespace kestova::data {

namespace {
// The Julian day number of 1970-01-01: day 0 maps to it, and day -1 to 1969-12-31.
constexpr qint64 JulianDayOf1970 = 2440588;
}

QDate dateOfDay(std::int32_t day) {
    return QDate::fromJulianDay(JulianDayOf1970 + day);
}

std::int32_t dayOfDate(const QDate& date) {
    return static_cast<std::int32_t>(date.toJulianDay() - JulianDayOf1970);
}

NaiveMs toNaiveMs(const QDate& date, const QTime& time) {
    // An invalid time counts as midnight.
    return startOfDay(dayOfDate(date)) + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

NaiveMs toNaiveMs(const QDateTime& dateTime) {
    return toNaiveMs(dateTime.date(), dateTime.time());
}

QDateTime fromNaiveMs(NaiveMs ms) {
    return QDateTime(dateOfDay(dayOf(ms)), QTime::fromMSecsSinceStartOfDay(msOfDay(ms)), Qt::UTC);
}

} // namespace kestova::data
