#pragma once
// Announces the database calls that keep the user waiting, so the user interface can
// show it without the data layer knowing about windows or cursors. Calls inside a call
// are announced once: begin when the outermost one starts, end when it is over.

#include <functional>

namespace kestova::data {

struct BusyHooks {
    std::function<void()> begin;
    std::function<void()> end;
};

// Replaces the hooks; empty hooks announce nothing. Returns the previous ones.
BusyHooks setBusyHooks(BusyHooks hooks);

// Whether a database call is running right now.
bool databaseBusy();

// Marks one database call for as long as it lives.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace kestova::data
