// Connects the way the program does, kills the server under the open connection,
// and runs one more statement inside the event loop. The connection must show its
// message and end the program; lost_connection_test.sh checks how it ended.
//
//   lost_connection_program <Mirtal.INI> <server pid file>

#include "data/DialogService.h"
#include "data/ZOR_FBConnect.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lost_connection_program <ini> <pidfile>\n");
        return 2;
    }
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
        try {
            count();
            std::printf("the statement ran without a server\n");
            QCoreApplication::exit(0);
        } catch (const ConnectionLostError&) {
            std::printf("handler ended by the lost connection\n");
        }
    });
    // A hang would be a failure too: the script's time limit catches it.
    return QCoreApplication::exec();
}
