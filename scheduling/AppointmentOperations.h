#pragma once
// What the scheduler window decides about an appointment without widgets: which status
// items its menu offers, which question comes before a status is set on another day,
// where a dragged entry lands and which of the appointment's rows change calendar, what
// a drop on the waiting-room list does, and when a waiting time is drawn in red.

#include "data/NaiveTime.h"
#include "scheduling/EventDraft.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <vector>

namespace kestova::scheduling {

// SC_STATUSID of an appointment; only the stored procedure changes it.
enum class EventStatus : std::int32_t {
    None = 0,
    Waiting = 1,     // the patient is in the waiting room
    InTreatment = 2, // the patient is in treatment
    Finished = 3,
    Cancelled = 4,
};

// The statuses a user can set, in the order the menus list them.
constexpr std::array<EventStatus, 4> SettableStatuses = {
    EventStatus::Waiting, EventStatus::InTreatment, EventStatus::Finished, EventStatus::Cancelled};

// The status items of the entry menu.
struct StatusMenu {
    bool visible = false;          // the items and the separators around them
    std::array<bool, 4> enabled{}; // in the order of SettableStatuses

    bool IsEnabled(EventStatus status) const;
};

// A patient appointment offers every status but the one it has; a general appointment
// offers none, so its menu only opens and deletes.
StatusMenu StatusMenuFor(bool patientEvent, std::int32_t statusId);

// The id of the question asked before the status is set for an appointment of
// `appointmentDay`; empty when that day is today and nothing is asked.
QString NotTodayQuestion(EventStatus status, const QDate& appointmentDay, const QDate& today);

// ---- dragging an entry over the calendars

// Where the dragged entry starts after the drop: the time under the pointer less the
// distance from the entry's start at which it was grabbed.
data::NaiveMs DroppedStart(data::NaiveMs timeUnderPointer, data::NaiveMs grabOffset);

// An entry is moved within its day only.
bool IsSameDay(data::NaiveMs a, data::NaiveMs b);

// The rows on the dragged entry's calendar go to the target calendar; the rows on the
// appointment's other calendars stay. Returns how many rows changed calendar.
int MoveRowsToCalendar(std::vector<EventRow>& rows, std::int32_t fromCalendar,
                       std::int32_t toCalendar);

// ---- dropping an entry on the waiting-room list

enum class WaitingroomDrop {
    AlreadyWaiting, // the patient is listed already: say so, change nothing
    AskFirst,       // the appointment is not today: ask before putting the patient in
    PutIn,
};

// `waitingPatients` are the patients the list shows now. A patient appointment without
// a patient (0) is never taken for one already waiting.
WaitingroomDrop WaitingroomDropFor(std::int32_t patientId,
                                   const std::vector<std::int32_t>& waitingPatients,
                                   const QDate& appointmentDay, const QDate& today);

// Whether a waiting time is past the clinic's limit and drawn in red.
bool WaitedTooLong(const QTime& waiting, int limitMinutes);

} // namespace kestova::scheduling
