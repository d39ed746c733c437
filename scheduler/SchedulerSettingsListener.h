#pragma once
// Brings the scheduler window up to date with what the settings window changed. The
// window may not exist (yet, or any more); then only the shared modules are reloaded.

#include "admin/SettingsListener.h"
#include "scheduler/VEL_Scheduler.h"

#include <functional>

namespace kestova::scheduler {

class TSchedulerSettingsListener : public admin::ISettingsListener {
public:
    // findWindow gives the scheduler window of the moment, or null.
    TSchedulerSettingsListener(std::function<TVELScheduler*()> findWindow,
                               TSchedulerContext context);

    void SchedulerSettingsSaved() override;
    void CheckCalendarsAndShowDay() override;
    void ReloadWorkingTimes() override;
    void ReapplyUserCalendarOrder() override;
    void ReloadEditorCalendars() override;
    void ReloadAppointments() override;

private:
    std::function<TVELScheduler*()> findWindow_;
    TSchedulerContext context_;
};

} // namespace kestova::scheduler
