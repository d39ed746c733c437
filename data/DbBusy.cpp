#include "data/DbBusy.h"

namespace kestova::data {

namespace {

BusyHooks hooks;
int depth = 0;

} // namespace

BusyHooks setBusyHooks(BusyHooks newHooks) {
    BusyHooks previous = std::move(hooks);
    hooks = std::move(newHooks);
    return previous;
}

bool databaseBusy() {
    return depth > 0;
}

// Counted only once the begin hook has run: a hook that throws leaves no call behind.
BusyScope::BusyScope() {
    if (depth == 0 && hooks.begin) {
        hooks.begin();
    }
    ++depth;
}

// Runs however the call ended, also while its error unwinds, so the end hook must not
// throw.
BusyScope::~BusyScope() {
    if (--depth == 0 && hooks.end) {
        hooks.end();
    }
}

} // namespace kestova::data
