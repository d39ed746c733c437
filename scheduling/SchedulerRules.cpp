/*
 * Widget-free rules for the scheduler window: the work days shown for a week, the caption of the
 * selected days, a content cell's tint, the allowed-types hint and the reload interval. Each works
 * from its inputs alone and shares no state, so they can be called in any order.
 */
#include "scheduling/SchedulerRules.h"

namespace kestova::scheduling {

std::vector<QDate> WorkDaysOfWeek(const QDate& day, std::uint8_t workDayMask,
                                  Qt::DayOfWeek firstDayOfWeek) {
    // Steps back to the week's first day, kept non-negative by the +7: Wednesday (3) with a Sunday
    // (7) start gives (3-7+7)%7 = 3.
    const int back = (day.dayOfWeek() - firstDayOfWeek + 7) % 7;
    const QDate first = day.addDays(-back);
    std::vector<QDate> days;
    for (int i = 0; i < 7; ++i) {
        const QDate candidate = first.addDays(i);
        // Bit n stands for dayOfWeek n, so bit 0 of the mask is never read.
        if ((workDayMask >> candidate.dayOfWeek()) & 1u) {
            days.push_back(candidate);
        }
    }
    return days;
}

namespace {

// A prefix without its own blank at the end still keeps the date apart.
QString spaced(const QString& prefix) {
    return prefix.isEmpty() || prefix.back().isSpace() ? prefix : prefix + ' ';
}

} // namespace

QString SelectedDaysCaption(const std::vector<QDate>& days, const QString& oneDayPrefix,
                            const QString& periodPrefix, const QLocale& locale) {
    if (days.empty()) {
        return {};
    }
    if (days.size() == 1) {
        return spaced(oneDayPrefix) + locale.toString(days.front(), QLocale::LongFormat);
    }
    // Only the first and last day are used; the days between do not appear.
    return spaced(periodPrefix) + locale.toString(days.front(), QLocale::LongFormat) + " - " +
           locale.toString(days.back(), QLocale::LongFormat);
}

ContentTint ContentTintOf(bool isWorkTime, std::int32_t groupType, int calendarPosition) {
    if (!isWorkTime) {
        return ContentTint::NotWorkTime;
    }
    // Positions 0, 2, 4 get the light tint, positions 1, 3, 5 the dark one.
    const bool light = calendarPosition % 2 == 0;
    if (groupType == 1) {
        return light ? ContentTint::StaffLight : ContentTint::StaffDark;
    }
    return light ? ContentTint::ObjectLight : ContentTint::ObjectDark;
}

QString AllowedTypesHint(TypeMask allowed, const std::array<QString, MaxTypes + 1>& typeNames,
                         const QString& onlyPrefix) {
    if ((allowed & AllTypes) == AllTypes) {
        return {};
    }
    QStringList names;
    for (int type = 1; type <= MaxTypes; ++type) {
        // A blank or whitespace-only name drops its type from the hint, while a kept name is
        // joined untrimmed.
        if (IsTypeAllowed(allowed, type) && !typeNames[type].trimmed().isEmpty()) {
            names << typeNames[type];
        }
    }
    return names.isEmpty() ? QString() : onlyPrefix + names.join(QStringLiteral(", "));
}

int SchedulerSettings::ReloadIntervalMs() const {
    // Refresh on with 30 seconds gives 30000; refresh off or an interval of 0 or less gives 0.
    return refreshOn && refreshIntervalSeconds > 0 ? refreshIntervalSeconds * 1000 : 0;
}

} // namespace kestova::scheduling
