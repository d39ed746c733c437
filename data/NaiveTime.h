#pragma once
// Wall-clock times as the database stores them: no time zone, no daylight saving.
// They are counted in milliseconds from 1970-01-01 00:00 of that same wall clock, so
// adding minutes never skips or repeats an hour.

#include <QDateTime>
#include <cstdint>

namespace kestova::data {

using NaiveMs = std::int64_t;

constexpr NaiveMs MsPerMinute = 60'000;
constexpr NaiveMs MsPerDay = 86'400'000;

// Days from 1970-01-01 (negative before), rounding toward the earlier day.
constexpr std::int32_t dayOf(NaiveMs ms) {
    return static_cast<std::int32_t>(ms >= 0 ? ms / MsPerDay : (ms - MsPerDay + 1) / MsPerDay);
}
constexpr NaiveMs startOfDay(std::int32_t day) {
    return static_cast<NaiveMs>(day) * MsPerDay;
}
// Milliseconds since midnight.
constexpr std::int32_t msOfDay(NaiveMs ms) {
    return static_cast<std::int32_t>(ms - startOfDay(dayOf(ms)));
}

NaiveMs toNaiveMs(const QDateTime& dateTime); // its date and time as shown, zone ignored
NaiveMs toNaiveMs(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime fromNaiveMs(NaiveMs ms); // a QDateTime marked UTC, never converted
QDate dateOfDay(std::int32_t day);
std::int32_t dayOfDate(const QDate& date);

// The engine's timestamp (days from 1858-11-17, ten-thousandths of a second).
constexpr NaiveMs fromEngineTimestamp(std::int32_t engineDays, std::uint32_t engineTime) {
    return (static_cast<NaiveMs>(engineDays) - 40587) * MsPerDay + engineTime / 10;
}

} // namespace kestova::data
