#pragma once
// The program's start: the shared modules, the single-instance guard, the maintenance
// checks, the login, and then the main window with the message loop.

#include <QString>
#include <functional>

namespace kestova::data {
class TQXFBConnect;
}

namespace kestova::app {

class TMain;
class TVELLogin;

enum class StartupEnding {
    Ran,               // the main window ran until the program ended
    ServerUnreachable, // the first connection failed; reported
    SecondInstance,    // another instance runs; reported
    Maintenance,       // a backup or update runs; reported
    LoginCancelled,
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

StartupEnding RunStartup(data::TQXFBConnect& connection, const StartupOptions& options,
                         int* exitCode = nullptr);

} // namespace kestova::app
