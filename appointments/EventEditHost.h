#pragma once
// What the appointment editor needs of the window it sits in: the scheduler's
// selection and time scale, its store of entries, moving its view, the program's current
// patient, and bringing the store up to date after a write. The scheduler window
// implements it; the editor, a layer below, knows only this.

#include "data/NaiveTime.h"
#include "data/SchedulerStore.h"

#include <QDate>
#include <cstdint>

namespace kestova::appointments {

class IEventEditHost {
public:
    virtual ~IEventEditHost() = default;

    // The calendar of the scheduler's time selection, 0 when none is selected.
    virtual std::int32_t SelectedCalendarId() const = 0;
    // Minutes per row of the day view: one slot.
    virtual int TimeScale() const = 0;
    virtual const data::TSchedulerStore& Store() const = 0;

    virtual void GoToDate(const QDate& date) = 0;
    virtual void SelectTimeRange(std::int32_t calendarId, data::NaiveMs start,
                                 data::NaiveMs finish) = 0;
    virtual data::NaiveMs SelectionStart() const = 0;
    // Brings the entry's calendar and then the entry itself into view.
    virtual void ScrollEntryIntoView(std::int32_t entryId) = 0;
    // Scrolls the day view so the time of day shows; a host without one ignores it.
    virtual void ScrollTimeIntoView(data::NaiveMs /*time*/) {}

    // The program's current patient (PERSON_ID, 0 for none).
    virtual std::int32_t CurrentPatientId() const = 0;
    virtual void SetCurrentPatient(std::int32_t personId) = 0;

    // The store reflects what was just written, before the editor looks at it again.
    virtual void BringStoreUpToDate() = 0;
    // Appointments were written or deleted: the other views should follow.
    virtual void AppointmentsChanged() = 0;
    // An appointment left the waiting room behind the window's back: its list follows.
    virtual void WaitingroomChanged() {}
};

} // namespace kestova::appointments
