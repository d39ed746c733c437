// Kestova Scheduler: the appointment scheduler of a fertility clinic.

#include "app/Startup.h"
#include "app/TerminationSignals.h"
#include "data/ZOR_FBConnect.h"
#include "ui/ErrorDisplay.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/WaitCursor.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Must come before the application object and any thread it starts, since new threads inherit
    // the blocked signal mask.
    kestova::app::BlockTerminationSignals();
    kestova::ui::TKestovaApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    kestova::ui::installMessageBoxDialogs();
    kestova::ui::InstallWaitCursor();
    kestova::app::StartupOptions options;
    // The executable's path names the single-instance lock; lockFolder stays empty, so the user's
    // runtime folder is used.
    options.executablePath = QCoreApplication::applicationFilePath();
    return kestova::app::RunProgram(kestova::data::ZOR_FB(), options);
}
