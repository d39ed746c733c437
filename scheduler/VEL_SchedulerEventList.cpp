// The scheduler window's appointment list: chosen there, shown here in the editor.

#include "scheduler/VEL_Scheduler.h"

namespace kestova::scheduler {

void TVELScheduler::erminlistenachResourcen1Click() {}

} // namespace kestova::scheduler
