#pragma once
// The wait cursor over database calls: the data layer announces the calls that keep the
// user waiting, and this fills its hooks.
//
// The cursor turns when a call starts rather than after a short delay: the call blocks
// the event loop, so no timer could turn it while the user waits. It turns back once the
// program is back in its event loop, so a handler that runs many short statements shows
// one steady wait cursor instead of a flickering one.

namespace kestova::ui {

// Fills the data layer's busy hooks for the rest of the process.
void InstallWaitCursor();
// Empties them again and puts the cursor back (tests).
void RemoveWaitCursor();
// Whether the wait cursor is up.
bool WaitCursorShown();

// The ordinary pointer until the next database call, for a box that asks the user
// while a call waits behind it (the message about a lost connection comes from inside
// a call).
void ShowNormalCursor();

} // namespace kestova::ui
