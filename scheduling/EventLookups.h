#pragma once
// What the appointment editor looks up while it holds an appointment: the patient with
// the facts its information box shows, the calendars a row can be put on, and the
// treatments its box lists.

#include "data/QX_FBConnect.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestova::scheduling {

struct PersonFacts {
    std::int32_t personId = 0;
    QString name;     // the patient number, " - " and the name, as the editor shows it
    QString nameKurz; // the name alone, as a saved title carries it
    QDate birthDate;
    QString phonePrivate, phoneWork, mobilePrivate, insurance;
    bool vip = false;
};

// std::nullopt when there is no such person.
std::optional<PersonFacts> ReadPerson(data::TQXFBConnect& connection, std::int32_t personId);

// The captions the patient information lines start with, in the active language.
struct PatientInfoLabels {
    QString birth, phone, professional, mobile, insurance;
};
// Birth date, telephone (with the professional number when there is one), mobile and
// insurance, one line each.
QStringList PatientInfoLines(const PersonFacts& person, const PatientInfoLabels& labels);

struct CalendarOption {
    std::int32_t id = 0;
    QString name;
    QString group;
};
// Every bookable calendar, staff groups first, then by name.
std::vector<CalendarOption> ReadCalendarOptions(data::TQXFBConnect& connection);

struct TreatmentOption {
    std::int32_t id = 0;
    QString title;
};
extern const char* const TreatmentListSql;
// The treatments a statement of the treatment list selects, in its order.
std::vector<TreatmentOption> ReadTreatmentOptions(data::TQXFBConnect& connection,
                                                  const QString& selectSql);
// Whether any treatment is linked to a calendar, so that filtering by calendars can mean
// something.
bool AnyTreatmentHasCalendars(data::TQXFBConnect& connection);

} // namespace kestova::scheduling
