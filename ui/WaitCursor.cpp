/*
 * Shows a wait cursor while the data layer runs a call and restores it once the event loop is
 * running again. The data layer's busy hooks call callBegins and callEnded. The flags shown and
 * restoreQueued keep at most one override cursor on the stack and at most one restore queued.
 */
#include "ui/WaitCursor.h"

#include "data/DbBusy.h"

#include <QApplication>
#include <QTimer>

namespace kestova::ui {

namespace {

bool shown = false;
bool restoreQueued = false;

bool hasCursors() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void restore() {
    if (shown) {
        shown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void restoreWhenIdle() {
    restoreQueued = false;
    if (!data::databaseBusy()) {
        restore();
    }
}

void callBegins() {
    // Without a GUI application, such as a console run, there is no cursor to set.
    if (!hasCursors()) {
        return;
    }
    if (shown) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor); // a box had it turned back
    } else {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        shown = true;
    }
}

void callEnded() {
    // While a restore is still queued, a handler that runs many statements adds no further timers.
    if (!shown || restoreQueued) {
        return;
    }
    restoreQueued = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &restoreWhenIdle);
}

} // namespace

void InstallWaitCursor() {
    data::setBusyHooks({&callBegins, &callEnded});
}

void RemoveWaitCursor() {
    data::setBusyHooks({});
    restore();
}

bool WaitCursorShown() {
    return shown;
}

void ShowNormalCursor() {
    if (shown) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    }
}

} // namespace kestova::ui
