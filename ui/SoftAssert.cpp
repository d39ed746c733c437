/*
 * Holds one process-wide switch that decides whether a failed check is fatal; it starts from the
 * build type and can be changed at run time.
 */
#include "ui/SoftAssert.h"

#include <QtGlobal>

namespace kestova::ui {

namespace {

#ifdef NDEBUG
bool stop = false;
#else
bool stop = true;
#endif

} // namespace

bool softAssertFailed(const char* condition, const char* file, int line) {
    if (stop) {
        qFatal("Check failed: %s (%s:%d)", condition, file, line);
    }
    // Reached only when checks do not stop, since qFatal does not return.
    qCritical("Check failed: %s (%s:%d)", condition, file, line);
    return false;
}

bool softAssertsStop() {
    return stop;
}

void setSoftAssertsStop(bool shouldStop) {
    stop = shouldStop;
}

} // namespace kestova::ui
