/*
 * Starts the program: opens the data module, refuses a second running instance, runs the login
 * with its maintenance checks, then wires the scheduler, conflict-report, settings and
 * patient-manager windows into the main window and runs the message loop. RunProgram wraps
 * RunStartup in a guarded call, disconnects afterwards whatever happened, and turns the way the
 * start ended into the process exit code. The data module and the user list are reachable through
 * the globals data::DM and admin::VELUser only while RunStartup runs. StartupOptions lets a caller
 * replace the login's exec, the message loop and the main window's wiring.
 */
#include "app/Startup.h"

#include "admin/VEL_SchedulerSettings.h"
#include "admin/VEL_User.h"
#include "app/MainForm.h"
#include "app/TerminationSignals.h"
#include "app/VEL_Login.h"
#include "app/VEL_VarConst.h"
#include "app/hCheckApplication.h"
#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/SchedulerStore.h"
#include "data/VEL_DataModul.h"
#include "data/VEL_DataModul_Lang.h"
#include "patients/CurrentPatient.h"
#include "patients/VEL_PatientManager.h"
#include "scheduler/SchedulerSettingsListener.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduler/VEL_Terminkonflikte.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/ApplicationTitle.h"
#include "ui/ErrorDisplay.h"
#include "ui/HintTiming.h"
#include "ui/ZOR_Images.h"

#include <QApplication>

namespace kestova::app {

namespace {

// Backup (2) or update (any other value): tells the user; true when one runs.
bool reportMaintenance(int flag) {
    // Zero means no maintenance; every other value but 2 counts as an update, so 1 and 3 both show
    // IDS_12.
    if (flag == 0) {
        return false;
    }
    data::showMessage(
        data::TDM_Texts().text(flag == 2 ? QStringLiteral("IDS_11") : QStringLiteral("IDS_12")),
        data::DialogIcon::Warning);
    return true;
}

int readMaintenanceFlag(data::TDM& dm) {
    dm.SPUpdateNow.StoredProcName = QStringLiteral("GET_UPDATENOW");
    dm.SPUpdateNow.ExecProc();
    // The login dialog reaches this through its callback, so each ReadUpdateNow runs the stored
    // procedure again.
    return dm.SPUpdateNow.FieldByName(QStringLiteral("UPDATENOW")).toInt();
}

// Runs the login and its maintenance checks; true when the user is in.
StartupEnding login(data::TQXFBConnect& connection, data::TDM& dm, const StartupOptions& options) {
    TVELLogin dialog(connection, [&dm] { return readMaintenanceFlag(dm); });
    // Checked before the dialog opens and again after it is accepted, so maintenance that began
    // while the user typed still stops the start.
    if (reportMaintenance(dialog.ReadUpdateNow())) {
        return StartupEnding::Maintenance;
    }
    // A caller's execLogin takes the place of the modal exec, so the login can be answered without
    // a user.
    const int result = options.execLogin ? options.execLogin(dialog) : dialog.exec();
    if (result != QDialog::Accepted) {
        return StartupEnding::LoginCancelled;
    }
    if (reportMaintenance(dialog.ReadUpdateNow())) {
        return StartupEnding::Maintenance;
    }
    ui::TZORImages::instance().SetCurrentUser(CurrentUserName);
    return StartupEnding::Ran;
}

} // namespace

// Panel 0 of the status bar: plain black, or bold red for a warning.
std::function<void(const QString&, bool)> StatusPanelText(TMain& main) {
    // The returned function holds main by reference and must not be called once main is gone.
    return [&main](const QString& text, bool warning) {
        QLabel* panel = main.StatusPanel0();
        QFont font = panel->font();
        font.setBold(warning);
        panel->setFont(font);
        panel->setStyleSheet(warning ? QStringLiteral("color: red;") : QString());
        panel->setText(text);
    };
}

void PlugSchedulerWindow(TMain& main, const scheduler::TSchedulerContext& context) {
    // Each factory keeps its own copy of the context and builds a new window in the main window's
    // MDI area whenever it is called.
    main.PlugScheduler([context](TMain& owner) -> QWidget* {
        return new scheduler::TVELScheduler(owner.MdiArea(), context);
    });
    main.PlugConflictReport([context](TMain& owner) -> QWidget* {
        return new scheduler::TVELTerminkonflikte(owner.MdiArea(), context.connection,
                                                  context.workingTimes);
    });
}

void PlugSettingsWindow(TMain& main, admin::TVELUser& users,
                        const scheduler::TSchedulerContext& context) {
    // The listener looks the scheduler window up anew on each use, because it may not be open; the
    // shared pointer captured by the factory keeps the listener alive for every settings window
    // made.
    auto listener = std::make_shared<scheduler::TSchedulerSettingsListener>(
        [&main] { return qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow()); },
        context);
    main.PlugSettings([listener, &users, context](TMain& owner) -> QWidget* {
        return new admin::TVELSchedulerSettings(owner.MdiArea(), {context.connection, context.dm},
                                                users, listener.get());
    });
}

StartupEnding RunStartup(data::TQXFBConnect& connection, const StartupOptions& options,
                         int* exitCode) {
    data::TDM dm(connection);
    data::DM = &dm;
    // Declared after dm, so on any return or exception the global is cleared before dm itself is
    // destroyed; ResetUsers does the same for users.
    struct ResetModule {
        ~ResetModule() { data::DM = nullptr; }
    } resetModule;
    // Only the server's failures mean it cannot be reached; a fault of the program
    // itself travels on to the caller's error report.
    try {
        dm.Open();
    } catch (const data::DbError& e) {
        ui::ShowError(e);
        return StartupEnding::ServerUnreachable;
    }
    data::TSchedulerStore store;
    scheduling::TVELArbeitszeit workingTimes(connection, store);
    workingTimes.LoadTypeNames();
    TMain main(dm);
    workingTimes.StatusText = [&main](const QString& text) { main.StatusPanel0()->setText(text); };
    admin::TVELUser users(connection);
    admin::VELUser = &users;
    struct ResetUsers {
        ~ResetUsers() { admin::VELUser = nullptr; }
    } resetUsers;
    ui::setApplicationTitle(QString::fromLatin1(ApplicationDisplayName));
    // Checked only once the data module is open and the title is set, and before any login is
    // shown.
    if (ApplicationIsRunning(QString::fromLatin1(ApplicationDisplayName), options.executablePath,
                             options.lockFolder)) {
        return StartupEnding::SecondInstance;
    }
    const StartupEnding ending = login(connection, dm, options);
    if (ending != StartupEnding::Ran) {
        return ending;
    }
    if (TerminationSignal() != 0) {
        return StartupEnding::Terminated; // asked to end while the login was answered
    }
    const scheduler::TSchedulerContext context{
        dm, connection, store, workingTimes, StatusPanelText(main), &main};
    PlugSchedulerWindow(main, context);
    PlugSettingsWindow(main, users, context);
    // The manager opens on whichever patient is current when the main window calls this.
    main.PlugPatientManager([&dm](TMain& owner) {
        std::int32_t personId = patients::CurrentPatientId;
        patients::OpenPatientManager(&owner, dm, personId);
    });
    if (options.wireMainWindow) {
        options.wireMainWindow(main);
    }
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    ui::SetHintTiming(HintWakeUpDelay, HintDisplayTime);
    main.show();
    const int code = options.runMessageLoop ? options.runMessageLoop() : QApplication::exec();
    // A null exitCode simply drops the loop's code.
    if (exitCode) {
        *exitCode = code;
    }
    return StartupEnding::Ran;
}

int RunProgram(data::TQXFBConnect& connection, const StartupOptions& options) {
    const TTerminationSignals terminationSignals;
    int exitCode = 0;
    // Stays ServerUnreachable when the guarded run fails before RunStartup returns, so that case
    // also ends in failure.
    auto ending = StartupEnding::ServerUnreachable;
    const bool completed =
        ui::runGuarded([&] { ending = RunStartup(connection, options, &exitCode); });
    try {
        connection.setConnected(false); // commits both transactions
    } catch (...) {
        // a server that is gone has nothing left to commit
    }
    if (TerminationSignal() != 0) {
        // Follows the shell convention for a signal ending: signal 15 gives 143.
        return 128 + TerminationSignal();
    }
    // A lost connection ends whatever loop ran then, the login's too, and that loop's
    // own ending must not turn it into a normal exit.
    if (!completed || ending == StartupEnding::ServerUnreachable || connection.Lost()) {
        return EXIT_FAILURE;
    }
    return exitCode;
}

} // namespace kestova::app
