#pragma once
// Values that live for the whole run and that many windows read.

#include <QString>

namespace kestova::app {

inline constexpr auto ApplicationDisplayName = "Kestova Scheduler";

// The user name exactly as typed at the login.
inline QString CurrentUserName;

} // namespace kestova::app
