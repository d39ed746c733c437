#pragma once
// The program's start: the shared modules, the single-instance guard, the maintenance
// checks, the login, and then the main window with the message loop.

#include "scheduler/VEL_Scheduler.h"

#include <QString>
#include <functional>

namespace kestova::data {
class TQXFBConnect;
}

namespace kestova::admin {
class TVELUser;
}

namespace kestova::app {

class TMain;
class TVELLogin;

// Hints appear almost at once after the login and stay long enough to read (ms).
constexpr int HintWakeUpDelay = 50;
constexpr int HintDisplayTime = 20000;

enum class StartupEnding {
    Ran,               // the main window ran until the program ended
    ServerUnreachable, // the first connection failed; reported
    SecondInstance,    // another instance runs; reported
    Maintenance,       // a backup or update runs; reported
    LoginCancelled,
    Terminated,        // a signal asked the program to end
};

struct StartupOptions {
    QString executablePath; // names the single-instance lock
    QString lockFolder;     // empty: the user's runtime folder
    // How the login is shown; tests answer it themselves.
    std::function<int(TVELLogin&)> execLogin;
    // Called with the main window before it is shown (later parts hook their windows in).
    std::function<void(TMain&)> wireMainWindow;
    // Runs the message loop once the main window is shown; returns its exit code.
    std::function<int()> runMessageLoop;
};

// Errors other than the server's at the first connection (a fault of the program, a
// character set it cannot carry) are not caught here; the caller reports them.
// Panel 0 of the main window's status bar: plain black, or bold red for a warning.
std::function<void(const QString&, bool)> StatusPanelText(TMain& main);
// The main window opens the scheduler window with these when it is first shown.
void PlugSchedulerWindow(TMain& main, const scheduler::TSchedulerContext& context);
// "Einstellungen" opens the settings window, which tells the scheduler window of the
// moment what to read again when it closes.
void PlugSettingsWindow(TMain& main, admin::TVELUser& users,
                        const scheduler::TSchedulerContext& context);

StartupEnding RunStartup(data::TQXFBConnect& connection, const StartupOptions& options,
                         int* exitCode = nullptr);

// The whole program on the connection: the start-up, the main window's loop, and the
// exit code. Errors that escape the start-up are reported like any uncaught error; the
// connection is closed before it returns.
int RunProgram(data::TQXFBConnect& connection, const StartupOptions& options);

} // namespace kestova::app
