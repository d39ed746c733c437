#pragma once
// What the waiting-room window needs of the window that opens it: the clinic's waiting
// limit, setting a waiting patient's status so that the opener's appointments and its
// own waiting-room list follow, and showing an appointment. The scheduler window
// implements it; the waiting-room window, a layer below, knows only this.

#include "scheduling/AppointmentOperations.h"

#include <cstdint>

namespace kestova::appointments {

class IWaitingroomHost {
public:
    virtual ~IWaitingroomHost() = default;

    // Minutes; a longer waiting time is drawn in red.
    virtual int WaitingLimitMinutes() const = 0;
    // Sets the status through the database; the opener's view of the appointments and
    // of the waiting room catches up at once.
    virtual void ChangeEventStatus(std::int32_t eventId, scheduling::EventStatus status) = 0;
    // Opens the appointment for the user, in place of whatever the opener's editor holds.
    virtual void ShowAppointment(std::int32_t eventId) = 0;
};

} // namespace kestova::appointments
