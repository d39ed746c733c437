// Connects the way the program does, kills the server under the open connection,
// and runs one more statement in an event handler that does not catch. The connection
// must show its message and end the program, and the general error display must not
// show the server's text after it; lost_connection_test.sh checks how it ended.
//
//   lost_connection_program <Mirtal.INI> <server pid file>

#include "data/DialogService.h"
#include "data/ZOR_FBConnect.h"
#include "ui/ErrorDisplay.h"

#include <QFile>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <exception>
#include <sys/types.h>
#include <thread>

using namespace kestova::data;

namespace {

void killServer(const QString& pidFile) {
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(pidFile));
        std::exit(3);
    }
    const pid_t pid = static_cast<pid_t>(file.readAll().trimmed().toLong());
    kill(pid, SIGKILL);
    for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Tells whether the handler it lives in ended by an error.
struct UnwindReport {
    ~UnwindReport() {
        if (std::uncaught_exceptions() > 0) {
            std::printf("handler ended by the lost connection\n");
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    kestova::ui::TKestovaApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lost_connection_program <ini> <pidfile>\n");
        return 2;
    }
    ScriptedDialogs dialogs; // every message the user would see
    TZORFBConnect& connection = ZOR_FB();
    connection.ReadSettingsFrom(QString::fromLocal8Bit(argv[1]));
    const auto count = [&] {
        return connection.guard([&] {
            return connection.Read_Transaction.handle().scalar(
                "select count(*) from rdb$relations");
        });
    };
    count();
    std::printf("connected\n");
    std::fflush(stdout);
    killServer(QString::fromLocal8Bit(argv[2]));

    QTimer::singleShot(0, [&] {
        UnwindReport report;
        count();
        std::printf("the statement ran without a server\n");
        QCoreApplication::exit(0);
    });
    // A hang would be a failure too: the script's time limit catches it.
    const int code = QCoreApplication::exec();
    for (const DialogRequest& shown : dialogs.shown()) {
        std::printf("shown: %s\n", qPrintable(shown.text));
    }
    return code;
}
