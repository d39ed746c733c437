// One desk of the clinic for the load benchmark: the program's connection, an
// appointment store with its background reloader, a first full load, then a reload
// every interval until its time is up. bench/load starts many of them at once.
//
//   bench_workstation --database localhost/<port>:<file> --password <sysdba> --id K
//       --mode full|delta --start-after S --interval I --run-for T
//       [--window-from A --window-to B]
//
// Times are seconds since the process started. The first load starts after S, the
// reloads every I after that; the process ends at T. Before ending it prints one line:
//   workstation K <mode>: reloads R, in window W, failed F, mean ms M, max ms X, entries E
// where "in window" counts the reloads that ended between A and B.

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

enum class ReloadMode { Full, Delta };

// The one place where the mode picks the kind of reload.
void startReload(TStoreReloader& reloader, ReloadMode mode) {
    if (mode == ReloadMode::Delta) {
        reloader.StartDeltaReload();
    } else {
        reloader.StartReload();
    }
}

struct DeskOptions {
    int id = 0;
    ReloadMode mode = ReloadMode::Full;
    double startAfter = 0;
    double interval = 60;
    double runFor = 120;
    double windowFrom = 0;
    double windowTo = 1e9;
};

std::string optionText(int argc, char** argv, const std::string& key) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == key) {
            return argv[i + 1];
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
    o.mode = optionText(argc, argv, "--mode") == "delta" ? ReloadMode::Delta : ReloadMode::Full;
    o.startAfter = optionSeconds(argc, argv, "--start-after", o.startAfter);
    o.interval = std::max(1.0, optionSeconds(argc, argv, "--interval", o.interval));
    o.runFor = optionSeconds(argc, argv, "--run-for", o.runFor);
    o.windowFrom = optionSeconds(argc, argv, "--window-from", o.windowFrom);
    o.windowTo = optionSeconds(argc, argv, "--window-to", o.windowTo);
    return o;
}

int milliseconds(double seconds) {
    return static_cast<int>(seconds * 1000);
}

// What one desk saw of its reloads; the first load is not counted.
struct ReloadStats {
    int reloads = 0;
    int inWindow = 0;
    int failed = 0;
    double totalMs = 0;
    double maxMs = 0;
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
        QObject::connect(&timer_, &QTimer::timeout, [this] { startReload(reloader_, desk_.mode); });
    }

    void schedule() {
        QTimer::singleShot(milliseconds(desk_.startAfter), [this] { firstLoad(); });
        QTimer::singleShot(milliseconds(desk_.runFor), [] { QCoreApplication::quit(); });
    }

    void report() const {
        const double meanMs = stats_.reloads > 0 ? stats_.totalMs / stats_.reloads : 0;
        std::printf("workstation %d %s: reloads %d, in window %d, failed %d, mean ms %.1f, "
                    "max ms %.1f, entries %zu\n",
                    desk_.id, desk_.mode == ReloadMode::Delta ? "delta" : "full", stats_.reloads,
                    stats_.inWindow, stats_.failed, meanMs, stats_.maxMs, store_.EntryCount());
        std::fflush(stdout);
    }

private:
    double seconds() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

    // Every desk starts with everything, whatever the mode; the reloads follow.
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
        const double ms = (now - startedAt_) * 1000;
        ++stats_.reloads;
        stats_.failed += failed ? 1 : 0;
        stats_.totalMs += ms;
        stats_.maxMs = std::max(stats_.maxMs, ms);
        if (now >= desk_.windowFrom && now <= desk_.windowTo) {
            ++stats_.inWindow;
        }
    }

    DeskOptions desk_;
    BenchConnection connection_;
    TSchedulerStore store_;
    TStoreReloader reloader_;
    QTimer timer_;
    QElapsedTimer clock_;
    ReloadStats stats_;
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
