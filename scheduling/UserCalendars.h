#pragma once
// Each user's own order and visibility of the calendars, kept in resource_user (one row
// per user and calendar: POS from 0, SICHTBAR 1 shown / 0 hidden) and applied to the
// scheduler's store. The user name is matched exactly as typed at login, so "weber"
// and "WEBER" keep separate choices.
//
// Writing is all or nothing: every row of one save commits in one transaction, and the
// store changes only after that commit. A failing save leaves table and store as they
// were, never leaves the store in an update, and throws the database's error to the
// caller.

#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kestova::scheduling {

// One calendar of the user's list, in list order.
struct UserCalendarEntry {
    std::int32_t resourceId = 0;
    bool visible = true;
    bool operator==(const UserCalendarEntry&) const = default;
};

// Reads the user's rows and, within one store update, moves each calendar the store
// holds to the position of its row and shows it exactly when SICHTBAR is 1. Calendars
// without a row are shown and follow the positioned ones in the store's order (staff
// first, as the calendar list is read). A row whose calendar the store does not hold
// still takes up its position.
void ApplyUserCalendarOrder(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                            const QString& userName);

// Shows every calendar and stores the store's current order for the user, all visible.
void ShowAllCalendars(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                      const QString& userName);

// Stores the list for the user (POS = place in the list, hidden ones included) and
// applies it to the store: each listed calendar the store holds moves to its place and
// gets its visibility.
void SaveUserCalendars(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                       const QString& userName, const std::vector<UserCalendarEntry>& entries);

// The store's calendars in their current order, as the dialog lists them.
std::vector<UserCalendarEntry> CurrentCalendarList(const data::TSchedulerStore& store);

} // namespace kestova::scheduling
