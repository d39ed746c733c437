// One desk of the clinic for the load benchmark: the program's connection, an
// appointment store with its background reloader, a first full load, then a reload
// every interval until its time is up: full reloads first, delta reloads from a set
// time on. The same desks measure both, so the delta reloads start from stores and
// readings that have been in use for minutes, as at a clinic in the afternoon.
//
//   bench_workstation --database localhost/<port>:<file> --password <sysdba> --id K
//       --start-after S --interval I --run-for T --delta-from D
//       [--full-window A B] [--delta-window C E]
//
// Times are seconds since the process started. The first load starts after S, the
// reloads every I after that; reloads asked for from D on are delta reloads; the
// process ends at T. Before ending it prints one line:
//   workstation K: full R M, delta R M N, failed F, entries E
// with, per window, the reloads R that ended in it and their mean milliseconds M, and
// N the reloads of the delta window that really read only what changed.

#include "bench/BenchCommon.h"
#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::bench;

namespace {

struct Window {
    double from = 0;
    double to = 0;
    bool holds(double t) const { return t >= from && t <= to; }
};

struct DeskOptions {
    int id = 0;
    double startAfter = 0;
    double interval = 60;
    double runFor = 120;
    double deltaFrom = 1e18;
    Window fullWindow, deltaWindow;
};

std::string optionText(int argc, char** argv, const std::string& key) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == key) {
            return argv[i + 1];
        }
    }
    return {};
}

Window optionWindow(int argc, char** argv, const std::string& key) {
    for (int i = 1; i + 2 < argc; ++i) {
        if (argv[i] == key) {
            return {std::atof(argv[i + 1]), std::atof(argv[i + 2])};
        }
    }
    return {};
}

double optionSeconds(int argc, char** argv, const std::string& key, double fallback) {
    const std::string text = optionText(argc, argv, key);
    return text.empty() ? fallback : std::atof(text.c_str());
}

DeskOptions parseDesk(int argc, char** argv) {
    DeskOptions o;
    o.id = std::atoi(optionText(argc, argv, "--id").c_str());
    o.startAfter = optionSeconds(argc, argv, "--start-after", o.startAfter);
    o.interval = std::max(1.0, optionSeconds(argc, argv, "--interval", o.interval));
    o.runFor = optionSeconds(argc, argv, "--run-for", o.runFor);
    o.deltaFrom = optionSeconds(argc, argv, "--delta-from", o.deltaFrom);
    o.fullWindow = optionWindow(argc, argv, "--full-window");
    o.deltaWindow = optionWindow(argc, argv, "--delta-window");
    return o;
}

int milliseconds(double seconds) {
    return static_cast<int>(seconds * 1000);
}

// The reloads that ended in one window; the first load is not counted.
struct WindowStats {
    int reloads = 0;
    int deltas = 0; // reloads that read only what changed
    double totalMs = 0;

    void add(double ms, bool delta) {
        ++reloads;
        deltas += delta ? 1 : 0;
        totalMs += ms;
    }
    double meanMs() const { return reloads > 0 ? totalMs / reloads : 0; }
};

class Desk {
public:
    Desk(const Options& options, const DeskOptions& desk)
        : desk_(desk), connection_(options), reloader_(store_, connection_) {
        clock_.start();
        QObject::connect(&reloader_, &TStoreReloader::reloadStarted,
                         [this] { startedAt_ = seconds(); });
        QObject::connect(&reloader_, &TStoreReloader::reloadFinished, [this] { count(false); });
        QObject::connect(&reloader_, &TStoreReloader::reloadFailed, [this](const QString& message) {
            std::fprintf(stderr, "workstation %d: reload failed: %s\n", desk_.id,
                         qPrintable(message));
            count(true);
        });
        QObject::connect(&timer_, &QTimer::timeout, [this] { startReload(); });
    }

    void schedule() {
        QTimer::singleShot(milliseconds(desk_.startAfter), [this] { firstLoad(); });
        QTimer::singleShot(milliseconds(desk_.runFor), [] { QCoreApplication::quit(); });
    }

    void report() const {
        std::printf("workstation %d: full %d %.1f, delta %d %.1f %d, failed %d, entries %zu\n",
                    desk_.id, full_.reloads, full_.meanMs(), delta_.reloads, delta_.meanMs(),
                    delta_.deltas, failed_, store_.EntryCount());
        std::fflush(stdout);
    }

private:
    double seconds() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

    void startReload() {
        if (seconds() >= desk_.deltaFrom) {
            reloader_.StartDeltaReload();
        } else {
            reloader_.StartReload();
        }
    }

    // Every desk starts with everything; the reloads follow.
    void firstLoad() {
        firstLoadPending_ = true;
        reloader_.StartReload();
        timer_.start(milliseconds(desk_.interval));
    }

    void count(bool failed) {
        const double now = seconds();
        if (firstLoadPending_) {
            firstLoadPending_ = false;
            return;
        }
        if (failed) {
            ++failed_;
            return;
        }
        const double ms = (now - startedAt_) * 1000;
        const bool delta = reloader_.LastReloadWasDelta();
        if (desk_.fullWindow.holds(now)) {
            full_.add(ms, delta);
        } else if (desk_.deltaWindow.holds(now)) {
            delta_.add(ms, delta);
        }
    }

    DeskOptions desk_;
    BenchConnection connection_;
    TSchedulerStore store_;
    TStoreReloader reloader_;
    QTimer timer_;
    QElapsedTimer clock_;
    WindowStats full_, delta_;
    int failed_ = 0;
    double startedAt_ = 0;
    bool firstLoadPending_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    Desk desk(options, parseDesk(argc, argv));
    desk.schedule();
    app.exec();
    desk.report();
    return 0;
}
