// The scheduler window's appointment list: chosen there, shown here in the editor.

#include "scheduler/VEL_EventList.h"
#include "scheduler/VEL_Scheduler.h"
#include "ui/ErrorDisplay.h"

namespace kestova::scheduler {

void TVELScheduler::erminlistenachResourcen1Click() {
    EventListChoice choice;
    ui::runGuarded([&] {
        TVELEventList list(context_.connection, this);
        list.exec();
        choice = list.Result();
    });
    if (choice.eventId != 0) {
        ShowAppointment(choice.eventId);
    }
}

} // namespace kestova::scheduler
