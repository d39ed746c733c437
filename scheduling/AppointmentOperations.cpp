/*
 * Decides, without widgets or the database, how the scheduler treats an appointment. It covers
 * which status items are enabled, which question id is asked before setting a status on another
 * day, and where a dragged entry lands. It also decides which rows move between calendars, what a
 * drop on the waiting room does, and when a waiting time counts as too long. StatusMenu and
 * IsEnabled share SettableStatuses as their index order.
 */
#include "scheduling/AppointmentOperations.h"

#include <algorithm>

namespace kestova::scheduling {

namespace {

// A status not in SettableStatuses, such as None, gives SettableStatuses.size(), which is 4, the
// index past the end.
std::size_t indexOf(EventStatus status) {
    const auto at = std::find(SettableStatuses.begin(), SettableStatuses.end(), status);
    return static_cast<std::size_t>(at - SettableStatuses.begin());
}

} // namespace

bool StatusMenu::IsEnabled(EventStatus status) const {
    const std::size_t index = indexOf(status);
    // The bound check turns the past-the-end index for None into false instead of reading outside
    // the array.
    return index < enabled.size() && enabled[index];
}

StatusMenu StatusMenuFor(bool patientEvent, std::int32_t statusId) {
    StatusMenu menu;
    if (!patientEvent) {
        return menu;
    }
    menu.visible = true;
    for (std::size_t i = 0; i < SettableStatuses.size(); ++i) {
        // Only the current status is disabled. A statusId of 2 gives {true, false, true, true},
        // and 0 enables all four.
        menu.enabled[i] = static_cast<std::int32_t>(SettableStatuses[i]) != statusId;
    }
    return menu;
}

QString NotTodayQuestion(EventStatus status, const QDate& appointmentDay, const QDate& today) {
    if (appointmentDay == today) {
        return {};
    }
    // Each settable status has its own question id. None, or any day equal to today, asks nothing.
    switch (status) {
    case EventStatus::Waiting:
        return QStringLiteral("IDS_217");
    case EventStatus::InTreatment:
        return QStringLiteral("IDS_220");
    case EventStatus::Finished:
        return QStringLiteral("IDS_223");
    case EventStatus::Cancelled:
        return QStringLiteral("IDS_226");
    case EventStatus::None:
        break;
    }
    return {};
}

data::NaiveMs DroppedStart(data::NaiveMs timeUnderPointer, data::NaiveMs grabOffset) {
    // Pointer at 10:20 with the entry grabbed 15 minutes after its start gives a start of 10:05.
    return timeUnderPointer - grabOffset;
}

bool IsSameDay(data::NaiveMs a, data::NaiveMs b) {
    return data::dayOf(a) == data::dayOf(b);
}

int MoveRowsToCalendar(std::vector<EventRow>& rows, std::int32_t fromCalendar,
                       std::int32_t toCalendar) {
    int moved = 0;
    for (EventRow& row : rows) {
        // Rows on the appointment's other calendars keep their resourceId; the count covers only
        // rewritten rows.
        if (row.resourceId == fromCalendar) {
            row.resourceId = toCalendar;
            ++moved;
        }
    }
    return moved;
}

WaitingroomDrop WaitingroomDropFor(std::int32_t patientId,
                                   const std::vector<std::int32_t>& waitingPatients,
                                   const QDate& appointmentDay, const QDate& today) {
    // Patient 0 skips the lookup, so it can never match a 0 in the list.
    if (patientId != 0 && std::find(waitingPatients.begin(), waitingPatients.end(), patientId) !=
                              waitingPatients.end()) {
        return WaitingroomDrop::AlreadyWaiting;
    }
    return appointmentDay == today ? WaitingroomDrop::PutIn : WaitingroomDrop::AskFirst;
}

bool WaitedTooLong(const QTime& waiting, int limitMinutes) {
    // An invalid time is never too long. The limit is widened to qint64 before multiplying. The
    // comparison is strict, so with a limit of 30, exactly 00:30:00 (1,800,000 ms) stays black.
    return waiting.isValid() &&
           waiting.msecsSinceStartOfDay() > static_cast<qint64>(limitMinutes) * 60'000;
}

} // namespace kestova::scheduling
