/*
 * Sets an appointment's status through the data module's procedure, with the waiting-room list
 * closed during the call and reopened after.
 */
#include "scheduling/EventStatus.h"

namespace kestova::scheduling {

void UpdateEventStatus(data::TDM& dm, std::int32_t eventId, EventStatus status) {
    dm.dtWaitingroom.Close();
    dm.spUpdateEvtStatus.setParam(QStringLiteral("STATUSID"), static_cast<int>(status));
    dm.spUpdateEvtStatus.setParam(QStringLiteral("EID"), eventId);
    dm.spUpdateEvtStatus.ExecProc();
    dm.dtWaitingroom.Open();
}

} // namespace kestova::scheduling
