#pragma once
// What the scheduler window decides without widgets: which days the work-week view shows,
// the caption of the selected period, the tint of a content cell, the hint with the
// appointment types a time allows, and when the appointments are reloaded.

#include "scheduling/VEL_Arbeitszeit.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kestova::scheduling {

// The work days (store weekday mask, bit 1 Monday .. bit 7 Sunday) of the week that
// holds `day`, in order from the week's first day.
std::vector<QDate> WorkDaysOfWeek(const QDate& day, std::uint8_t workDayMask,
                                  Qt::DayOfWeek firstDayOfWeek);

// Empty without days; one day: prefix for one date and the long date; several: prefix
// for a period, the first and the last day. The days are taken as given, in order; a
// prefix without a blank at its end gets one.
QString SelectedDaysCaption(const std::vector<QDate>& days, const QString& oneDayPrefix,
                            const QString& periodPrefix, const QLocale& locale = QLocale());

// The tint of a content cell. Neighbouring calendars alternate between a light and a
// darker tint, staff calendars (group type 1) in one family, rooms and devices in another.
enum class ContentTint { NotWorkTime, StaffLight, StaffDark, ObjectLight, ObjectDark };
ContentTint ContentTintOf(bool isWorkTime, std::int32_t groupType, int calendarPosition);

// "Only: " and the names of the allowed types, or empty when every type or none is allowed
// or no allowed type has a name.
QString AllowedTypesHint(TypeMask allowed, const std::array<QString, MaxTypes + 1>& typeNames,
                         const QString& onlyPrefix);

// The scheduler display settings of the clinic, as stored.
struct SchedulerSettings {
    int timeScaleMinutes = 15;
    bool workTimeOnly = false;
    int waitingLimitMinutes = 0;
    bool refreshOn = false;
    int refreshIntervalSeconds = 0;

    // Milliseconds between periodic reloads; 0 when there are none.
    int ReloadIntervalMs() const;
};

} // namespace kestova::scheduling
