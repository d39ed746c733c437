#pragma once
// The conflict report's work without a window: which stored bookings of a period break
// the working-time rules of their calendar, found with the same booking check the
// editor makes before it saves.
//
// The bookings come from the scheduler's store (which holds every appointment) and are
// checked against the store and the working-time tables only, so a check of many
// thousand bookings asks the database nothing per booking. The check runs in steps, so
// a window can show its progress, stay responsive and stop it half-way.

#include "data/NaiveTime.h"
#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kestova::scheduling {

// One calendar row of a stored appointment, as the booking check needs it.
struct ConflictBooking {
    std::int32_t entryId = 0; // LINKED_TO_RESOURCE_ID
    std::int32_t resourceId = 0;
    int typeId = 0; // TERMINGRUPPE_ID of the treatment, 0 without one
    NaiveMs start = 0;
    NaiveMs finish = 0;
};

// A booking the check objects to, with the check's result (1 to 4).
struct ConflictFinding {
    std::int32_t entryId = 0;
    int result = 0;
};

// TERMINGRUPPE_ID by treatment id.
using TreatmentTypes = std::unordered_map<std::int32_t, int>;

extern const char* const TreatmentTypesSql;
TreatmentTypes ReadTreatmentTypes(data::TQXFBConnect& connection);

// The bookings of these calendars that start on or after the first day at 00:00 and
// finish before the day after the last day, per calendar in the given order, by start.
std::vector<ConflictBooking> BookingsToCheck(const data::TSchedulerStore& store,
                                             const std::vector<std::int32_t>& calendarIds,
                                             const QDate& firstDay, const QDate& lastDay,
                                             const TreatmentTypes& types);

class TConflictCheck {
public:
    TConflictCheck(const TVELArbeitszeit& workingTimes, std::vector<ConflictBooking> bookings);

    // Checks up to `count` more bookings; true once every booking is checked.
    bool Step(std::size_t count);
    void RunAll() { Step(bookings_.size()); }

    bool Done() const { return next_ >= bookings_.size(); }
    std::size_t Checked() const { return next_; }
    std::size_t Total() const { return bookings_.size(); }
    // In the order the bookings were checked.
    const std::vector<ConflictFinding>& Findings() const { return findings_; }

private:
    const TVELArbeitszeit& workingTimes_;
    std::vector<ConflictBooking> bookings_;
    std::size_t next_ = 0;
    std::vector<ConflictFinding> findings_;
};

// Comma-joined id lists of at most `perList` ids each, built from the integers alone.
// Firebird takes at most 1500 elements in one IN list, so long lists are split.
std::vector<QString> IdLists(const std::vector<std::int32_t>& ids, std::size_t perList = 1000);

// The report's statement with ":LINKED_TO_RESOURCE_ID" (any letter case) replaced by
// one id list.
extern const char* const ConflictRowsSql;
QString ConflictRowsSqlFor(const QString& idList);

// One row of the report.
struct ConflictRow {
    std::int32_t eventId = 0;
    std::int32_t entryId = 0;
    NaiveMs start = 0;
    NaiveMs finish = 0;
    QString subject, note, title, resourceName, group;
    int result = 0; // of the booking check; its text follows the language
};

// The findings' rows with their results, by group, calendar, start and appointment,
// read one id list at a time. No findings: no rows and no statement.
std::vector<ConflictRow> ReadConflictRows(data::TQXFBConnect& connection,
                                          const std::vector<ConflictFinding>& findings);

} // namespace kestova::scheduling
