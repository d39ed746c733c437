#pragma once
// Setting the patient status of an appointment. The database keeps the waiting room in
// step with the status, so the program never writes the waiting-room list itself; it
// only reads it again.

#include "data/VEL_DataModul.h"
#include "scheduling/AppointmentOperations.h"

#include <cstdint>

namespace kestova::scheduling {

// Runs the data module's status procedure for the appointment and reopens the
// waiting-room list. A failing call leaves the list closed; the error travels on.
void UpdateEventStatus(data::TDM& dm, std::int32_t eventId, EventStatus status);

} // namespace kestova::scheduling
