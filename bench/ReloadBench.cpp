// How long the user-interface thread stands still while the appointment store reloads in
// the background, against the bare fetch of the same rows in the same run. A 1 ms timer
// on the main thread records the largest gap between its ticks from the start of the
// reload to the first tick after the new entries are in (the swap included).
//
//   reload_bench --database localhost/<port>:<file> --password <sysdba> [--rows N] [--rounds R]
//
// The last line reads "stall/fetch <ratio>".

#include "bench/BenchCommon.h"
#include "bench/BenchFill.h"
#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::bench;

namespace {

struct ReloadRun {
    double seconds = 0;   // from the request to the new entries being in the store
    double stallMs = 0;   // the largest gap between two timer ticks meanwhile
    long long stored = 0; // entries in the store afterwards
    bool failed = false;
};

ReloadRun reloadInBackground(TQXFBConnect& connection) {
    TSchedulerStore store;
    TStoreReloader reloader(store, connection);
    QEventLoop loop;
    QElapsedTimer clock;
    ReloadRun run;
    qint64 lastTick = 0;
    bool finished = false;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        run.stallMs = std::max(run.stallMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        tick();
        if (finished) {
            loop.quit(); // the first tick after the swap closes the measurement
        }
    });
    const auto end = [&] {
        run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        finished = true;
    };
    QObject::connect(&reloader, &TStoreReloader::reloadFinished, end);
    QObject::connect(&reloader, &TStoreReloader::reloadFailed, [&](const QString& message) {
        std::fprintf(stderr, "reload failed: %s\n", qPrintable(message));
        run.failed = true;
        end();
    });
    clock.start();
    ticker.start();
    reloader.StartReload();
    loop.exec();
    run.stored = static_cast<long long>(store.EntryCount());
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    const ConnectParams params = sysdbaParams(options);
    std::printf("appointments: %lld\n", ensureAppointments(params, options.rows));

    BenchConnection connection(options);
    std::vector<double> bare, background;
    double worstStall = 0;
    long long rows = 0, stored = 0;
    bool failed = false;
    for (int round = 0; round < options.rounds; ++round) {
        bare.push_back(seconds([&] { return fetchBare(params); }, rows));
        const ReloadRun run = reloadInBackground(connection);
        background.push_back(run.seconds);
        worstStall = std::max(worstStall, run.stallMs);
        stored = run.stored;
        failed = failed || run.failed;
    }
    const double fetchMs = median(bare) * 1000;
    std::printf("rows: bare %lld, store %lld\n", rows, stored);
    std::printf("bare fetch ms (median of %d): %.1f\n", options.rounds, fetchMs);
    std::printf("background reload ms (median of %d): %.1f\n", options.rounds,
                median(background) * 1000);
    std::printf("longest stall of the UI thread ms (worst of %d): %.1f\n", options.rounds,
                worstStall);
    std::printf("stall/fetch %.4f\n", worstStall / fetchMs);
    return !failed && rows == stored ? 0 : 1;
}
