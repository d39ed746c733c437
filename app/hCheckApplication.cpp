/*
 * Enforces a single instance with a QLockFile named after the executable, taken without waiting. A
 * lock that is won is moved into a function-local static vector, so it stays held until the
 * process ends. A lock that is lost leads to a German notice and a queued quit.
 */
#include "app/hCheckApplication.h"

#include "data/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <vector>

namespace kestova::app {

namespace {

QString defaultLockFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder;
}

// Locks taken stay held until the process ends.
std::vector<std::unique_ptr<QLockFile>>& heldLocks() {
    static std::vector<std::unique_ptr<QLockFile>> locks;
    return locks;
}

} // namespace

QString InstanceName(const QString& executablePath) {
    const QString fileName = QFileInfo(executablePath).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Cuts at the last dot only: "scheduler.v2.exe" gives "scheduler.v2", and a name with no dot
    // is kept whole.
    return dot < 0 ? fileName : fileName.left(dot);
}

bool ApplicationIsRunning(const QString& displayName, const QString& executablePath,
                          const QString& lockFolder) {
    const QString name = InstanceName(executablePath);
    const QString folder = lockFolder.isEmpty() ? defaultLockFolder() : lockFolder;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    // With 0, tryLock still takes over a lock whose recorded process is gone, as after a crash.
    lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
    if (lock->tryLock(0)) {
        heldLocks().push_back(std::move(lock));
        return false;
    }
    const QString shown = displayName.isEmpty() ? name : displayName;
    data::showMessage(QStringLiteral("Die Anwendung \"") + shown +
                          QStringLiteral("\" ist bereits gestartet ..."),
                      data::DialogIcon::Information);
    // Queued, so the quit takes effect only once an event loop runs.
    if (QCoreApplication::instance()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
    return true;
}

} // namespace kestova::app
