#pragma once
// The appointment list of a period: every appointment of all calendars, or every
// calendar row of one calendar. Both statements ask for the period in SQL, on the
// indexed start times, so the list stays quick with hundreds of thousands of
// appointments.

#include "data/NaiveTime.h"
#include "data/QX_FBConnect.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestova::scheduling {

struct EventListRow {
    std::int32_t eventId = 0;
    data::NaiveMs eventStart = 0; // SC_EVENTSTART of the appointment
    data::NaiveMs start = 0;      // of the row shown: the appointment's or the calendar row's
    data::NaiveMs finish = 0;
    std::int32_t resourceId = 0; // one calendar's list only
    QString subject;
    bool patientEvent = false;
    std::optional<int> statusId; // patient appointments only
    std::int32_t personId = 0;
    QString patient, sex, resourceNames;
    QDate birthDate;
    std::int32_t treatmentId = 0;
};

struct EventListCalendar {
    std::int32_t id = 0; // 0: all calendars
    QString name;
};

// The choice of calendars: first the entry for all calendars with the given text, then
// staff calendars before the others, each by name.
std::vector<EventListCalendar> ReadEventListCalendars(data::TQXFBConnect& connection,
                                                      const QString& allCalendarsText);

// All calendars (resourceId 0): the appointments that start on or after the first day
// and finish by the day after the last. One calendar: its rows that begin from the first
// day to the day after the last, 00:00 included, whatever their end.
std::vector<EventListRow> ReadEventList(data::TQXFBConnect& connection, std::int32_t resourceId,
                                        const QDate& firstDay, const QDate& lastDay);

std::map<std::int32_t, QString> ReadTreatmentTitles(data::TQXFBConnect& connection);
std::map<int, QString> ReadStatusTitles(data::TQXFBConnect& connection);

} // namespace kestova::scheduling
