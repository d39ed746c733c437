#pragma once
// How soon hints appear and how long they stay. The program shows them almost at once
// and keeps them long enough to read an appointment's or a calendar's details.

namespace kestova::ui {

// For the rest of the process: hints of widgets and of list and grid cells appear
// after wakeUpDelay ms and stay displayTime ms.
void SetHintTiming(int wakeUpDelay, int displayTime);

} // namespace kestova::ui
