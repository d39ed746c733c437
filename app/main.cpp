// Kestova Scheduler: the appointment scheduler of a fertility clinic.

#include "app/Startup.h"
#include "data/ZOR_FBConnect.h"
#include "ui/ErrorDisplay.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/WaitCursor.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    kestova::ui::TKestovaApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    kestova::ui::installMessageBoxDialogs();
    kestova::ui::InstallWaitCursor();
    kestova::app::StartupOptions options;
    options.executablePath = QCoreApplication::applicationFilePath();
    int exitCode = 0;
    auto ending = kestova::app::StartupEnding::ServerUnreachable;
    // An error that escapes the start-up is reported like any uncaught error; then the
    // program ends.
    const bool completed = kestova::ui::runGuarded(
        [&] { ending = kestova::app::RunStartup(kestova::data::ZOR_FB(), options, &exitCode); });
    kestova::data::CloseZOR_FB();
    if (!completed || ending == kestova::app::StartupEnding::ServerUnreachable) {
        return 1;
    }
    return exitCode;
}
