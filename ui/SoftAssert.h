#pragma once
// A check for paint and window code, where stopping the program costs the user more than
// a wrong picture: in a release build a failed check is logged and the code carries on
// (usually by skipping what it could not do); in a debug build it stops the program at
// once, so the fault is found while developing.
//
//     if (!KESTOVA_SOFT_ASSERT(!picture.isNull())) {
//         return;
//     }

namespace kestova::ui {

// Logs the failed check and stops the program when checks stop. Returns false.
bool softAssertFailed(const char* condition, const char* file, int line);

// Whether a failed check stops the program: yes in debug builds. Tests of the release
// behaviour turn it off.
bool softAssertsStop();
void setSoftAssertsStop(bool stop);

} // namespace kestova::ui

// Evaluates to whether the condition holds.
#define KESTOVA_SOFT_ASSERT(condition)                                                             \
    (static_cast<bool>(condition) ||                                                               \
     ::kestova::ui::softAssertFailed(#condition, __FILE__, __LINE__))
