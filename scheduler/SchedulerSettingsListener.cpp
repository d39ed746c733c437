/*
 * Carries each settings change into the scheduler window, which findWindow_ is asked for afresh on
 * every call, so a window not yet opened or already closed is simply skipped. Working times and
 * the resource colour data set belong to shared modules, so they are reloaded with or without a
 * window.
 */
#include "scheduler/SchedulerSettingsListener.h"

#include "scheduling/EventLookups.h"

namespace kestova::scheduler {

TSchedulerSettingsListener::TSchedulerSettingsListener(std::function<TVELScheduler*()> findWindow,
                                                       TSchedulerContext context)
    : findWindow_(std::move(findWindow)), context_(std::move(context)) {}

void TSchedulerSettingsListener::SchedulerSettingsSaved() {
    if (TVELScheduler* window = findWindow_()) {
        window->ApplySchedulerSettings();
    }
}

void TSchedulerSettingsListener::CheckCalendarsAndShowDay() {
    if (TVELScheduler* window = findWindow_()) {
        window->CheckResourcesPresent();
        window->cxBtnViewDayClick();
    }
}

void TSchedulerSettingsListener::ReloadWorkingTimes() {
    const TVELScheduler* window = findWindow_();
    // Without a window, the default time scale of a freshly built SchedulerSettings is used, so
    // the working times still load on some scale.
    context_.workingTimes.LoadWorkingTimes(window
                                               ? window->Settings().timeScaleMinutes
                                               : scheduling::SchedulerSettings{}.timeScaleMinutes);
}

void TSchedulerSettingsListener::ReapplyUserCalendarOrder() {
    if (TVELScheduler* window = findWindow_()) {
        window->ApplyUserCalendarOrder();
    }
}

void TSchedulerSettingsListener::ReloadEditorCalendars() {
    TVELScheduler* window = findWindow_();
    // The editor is checked as well as the window, because the window can exist without its
    // appointment editor.
    if (window && window->EventEdit) {
        window->EventEdit->Rows->SetCalendars(scheduling::ReadCalendarOptions(context_.connection));
    }
}

void TSchedulerSettingsListener::ReloadAppointments() {
    if (TVELScheduler* window = findWindow_()) {
        window->Reloader.StartReload();
    }
    // Only a data set that is already open is reopened; a closed one stays closed.
    if (context_.dm.dtResourcesColor.Active()) {
        context_.dm.dtResourcesColor.Reopen();
    }
}

} // namespace kestova::scheduler
