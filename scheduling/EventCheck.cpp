/*
 * Checks each calendar row of an appointment draft against the working-time rules, all with one
 * treatment type. Returns the refused rows with their index, calendar and result code.
 */
#include "scheduling/EventSaving.h"

namespace kestova::scheduling {

std::vector<RowConflict> CheckDraftRows(const TVELArbeitszeit& workingTimes,
                                        const EventDraft& draft, int typeId) {
    std::vector<RowConflict> conflicts;
    for (std::size_t i = 0; i < draft.rows.size(); ++i) {
        const EventRow& row = draft.rows[i];
        const int result =
            workingTimes.CheckAppointment(row.resourceId, typeId, row.start, row.end(), row.linkId);
        if (result != TVELArbeitszeit::NoConflict) {
            conflicts.push_back({i, row.resourceId, result});
        }
    }
    return conflicts;
}

} // namespace kestova::scheduling
