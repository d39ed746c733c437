// Runs the program's own start-up, login and main window against a private server and
// meets a fault there, as server_faults_test.sh arranges it:
//
//   server_fault_program <mode> <Mirtal.INI> <server root>
//
//   setup        creates the test user and a calendar (as SYSDBA), then ends
//   login-kill   kills the server while the login is shown, then presses OK
//   login-wait   shows the login and waits there (the script sends a signal)
//   idle         logs in, waits for the script, then the maintenance timer runs
//   reload       logs in, waits for the script, then the scheduler reloads
//   waitingroom  logs in, waits for the script, then the waiting-room timer runs
//   save         logs in, then saves appointments one after another until the end
//   readonly     logs in, waits for the script, then saves one appointment
//
// The program files "<root>/ready" when it waits and goes on when "<root>/go" appears.
// It prints "shown: <text>" for every message the user saw, "reconnected" when a
// database call after a lost connection got through, and ends with the program's code.

#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/TerminationSignals.h"
#include "app/VEL_Login.h"
#include "data/CryptFunctions.h"
#include "data/DialogService.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/EventSaving.h"
#include "tests/support/TestServer.h"
#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/types.h>
#include <thread>

using namespace kestova;

namespace {

const QString User = QStringLiteral("kt_fault");
const QString Password = QStringLiteral("geheim42");
constexpr std::int32_t Calendar = 501;

QString root;

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void touch(const QString& name) {
    QFile file(root + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
}

void killServer() {
    QFile file(root + QStringLiteral("/firebird.pid"));
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("no server pid file"));
        std::exit(3);
    }
    const pid_t pid = static_cast<pid_t>(file.readAll().trimmed().toLong());
    kill(pid, SIGKILL);
    for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int setup() {
    const std::string database = "ART";
    test::runAsSysdba(database, "create or alter user " + User + " password '" +
                                    data::ServerPassword(Password) + "' using plugin Srp");
    test::runAsSysdba(database, "grant OSTUSER to " + User);
    test::runAsSysdba(database, "insert into PERSONAL (USERNAME, NACHNAME, F_ADMIN) values ('" +
                                    User + "', 'Fault', 1)");
    test::runAsSysdba(database, "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
                                "values (" +
                                    QString::number(Calendar) + ", 'OP-Saal', 5)");
    return 0;
}

std::function<int(app::TVELLogin&)> typeLogin(bool killFirst) {
    return [killFirst](app::TVELLogin& login) {
        login.show();
        QTest::keyClicks(login.UserField(), User);
        QTest::keyClicks(login.PasswordField(), Password);
        if (killFirst) {
            killServer();
        }
        QTest::mouseClick(login.OkButton(), Qt::LeftButton);
        return login.result();
    };
}

std::function<int(app::TVELLogin&)> waitInLogin() {
    return [](app::TVELLogin& login) {
        touch(QStringLiteral("ready"));
        return login.exec();
    };
}

scheduling::EventDraft appointment(int number) {
    scheduling::EventDraft draft;
    draft.record.subject = QStringLiteral("Stoerungstest");
    draft.record.title = QStringLiteral("Stoerungstest %1").arg(number);
    draft.record.patientEvent = false;
    const data::NaiveMs start = data::NaiveMs(2'000'000'000'000) + number * 3'600'000LL;
    draft.rows = {{0, Calendar, start, 900'000}, {0, Calendar, start + 900'000, 900'000}};
    return draft;
}

void saveOne(data::TQXFBConnect& connection, int number) {
    scheduling::SaveOptions options;
    options.patientEvent = false;
    scheduling::SaveEventDraft(connection, appointment(number), options);
}

// Saves until the connection breaks: the server goes at a moment the program does not
// choose, mostly in the middle of a save's transaction.
void saveUntilTheEnd(data::TQXFBConnect& connection) {
    touch(QStringLiteral("ready"));
    for (int number = 0; number < 100'000 && !connection.Lost(); ++number) {
        ui::runGuarded([&] { saveOne(connection, number); });
        QCoreApplication::processEvents();
    }
}

template <typename Action> void whenGo(Action action) {
    touch(QStringLiteral("ready"));
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QFile::exists(root + QStringLiteral("/go"))) {
            poll->stop();
            action();
        }
    });
    poll->start(50);
}

scheduler::TVELScheduler* schedulerOf(app::TMain* main) {
    return main ? qobject_cast<scheduler::TVELScheduler*>(main->SchedulerWindow()) : nullptr;
}

// The main window is up: waits for the scheduler's first load, then acts as the mode says.
int runMainWindow(const QString& mode, data::TQXFBConnect& connection, app::TMain*& main) {
    QTimer loaded;
    QObject::connect(&loaded, &QTimer::timeout, [&] {
        scheduler::TVELScheduler* scheduler = schedulerOf(main);
        if (!scheduler || scheduler->Reloader.IsReloading() || !scheduler->isVisible()) {
            return;
        }
        loaded.stop();
        if (mode == QLatin1String("idle")) {
            whenGo([&] { main->Timer1.start(10); });
        } else if (mode == QLatin1String("reload")) {
            whenGo([scheduler] { scheduler->Reloader.StartReload(); });
        } else if (mode == QLatin1String("waitingroom")) {
            whenGo([scheduler] { scheduler->TimerWaitingroom.start(10); });
        } else if (mode == QLatin1String("save")) {
            saveUntilTheEnd(connection);
            QCoreApplication::exit(0);
        } else if (mode == QLatin1String("readonly")) {
            whenGo([&] {
                ui::runGuarded([&] { saveOne(connection, 0); });
                say(QStringLiteral("the program goes on"));
                QCoreApplication::exit(0);
            });
        }
    });
    loaded.start(50);
    // Every mode but one ends by the fault; a hang is caught by the script's time limit.
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    app::BlockTerminationSignals();
    ui::TKestovaApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: server_fault_program <mode> <ini> <server root>\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    root = QString::fromLocal8Bit(argv[3]);
    if (mode == QLatin1String("setup")) {
        return setup();
    }
    data::ScriptedDialogs dialogs; // every message the user would see, answered with OK
    data::TZORFBConnect& connection = data::ZOR_FB();
    connection.ReadSettingsFrom(QString::fromLocal8Bit(argv[2]));

    app::TMain* main = nullptr;
    app::StartupOptions options;
    options.executablePath = QCoreApplication::applicationFilePath();
    options.lockFolder = root + QStringLiteral("/instance-lock");
    QDir().mkpath(options.lockFolder);
    options.execLogin =
        mode == QLatin1String("login-wait") ? waitInLogin() : typeLogin(mode == "login-kill");
    options.wireMainWindow = [&main](app::TMain& window) { main = &window; };
    options.runMessageLoop = [&] { return runMainWindow(mode, connection, main); };
    const int code = app::RunProgram(connection, options);

    if (connection.Lost()) {
        try {
            connection.attachment();
            say(QStringLiteral("reconnected"));
        } catch (const data::SilentAbort&) {
            // as it must be: a lost connection stays lost
        } catch (const std::exception& e) {
            say(QStringLiteral("the call after the loss failed otherwise: ") + e.what());
        }
    }
    for (const data::DialogRequest& shown : dialogs.shown()) {
        say(QStringLiteral("shown: ") + shown.text);
    }
    return code;
}
