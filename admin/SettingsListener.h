#pragma once
// What the settings window asks of the windows above it. The settings change what the
// scheduler shows, but the scheduler lives in a later library, so the window only
// calls this interface; the start-up connects it to the scheduler window.

namespace kestova::admin {

class ISettingsListener {
public:
    virtual ~ISettingsListener() = default;

    // The display settings were saved: the scheduler reads them again and restarts or
    // stops its periodic reload.
    virtual void SchedulerSettingsSaved() = 0;

    // The window closed. Called in this order, each step relying on the one before.
    // Calendars may have been added or removed: check them and show the day view.
    virtual void CheckCalendarsAndShowDay() = 0;
    // Holidays and working times.
    virtual void ReloadWorkingTimes() = 0;
    // The user's calendar order and visibility, over the calendars just read.
    virtual void ReapplyUserCalendarOrder() = 0;
    // The calendars the appointment editor offers.
    virtual void ReloadEditorCalendars() = 0;
    // The appointments and the calendar colours.
    virtual void ReloadAppointments() = 0;
};

} // namespace kestova::admin
