#pragma once
// One running instance per user and executable name: a second start tells the user
// and ends. The lock is a file named after the executable (up to its last dot) in
// the user's runtime folder, held for the life of the process; the lock of a crashed
// instance does not block.

#include <QString>

namespace kestova::app {

// The name the lock is taken under: the file name without folder, cut at its last dot.
QString InstanceName(const QString& executablePath);

// True when another instance holds the lock; then the user has been told and the
// application asked to quit. `lockFolder` empty: the user's runtime folder.
bool ApplicationIsRunning(const QString& displayName, const QString& executablePath,
                          const QString& lockFolder = {});

} // namespace kestova::app
