// What a periodic reload costs when 20 appointments changed since the last one: the
// delta reload (fetch of the changed rows and deletions, applied to the held store)
// against a full reload (fetch of every row, swapped in), both requested and timed
// to the store being up to date, in the same run.
//
//   delta_bench --database localhost/<port>:<file> --password <sysdba> [--rows N] [--rounds R]
//
// The last line reads "delta/full <ratio>".

#include "bench/BenchCommon.h"
#include "bench/BenchFill.h"
#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::bench;

namespace {

constexpr int ChangedAppointments = 20;

// Seconds from the request to the store being up to date; negative when it failed.
double timedReload(TStoreReloader& reloader, bool delta) {
    QEventLoop loop;
    bool failed = false;
    const auto finished =
        QObject::connect(&reloader, &TStoreReloader::reloadFinished, &loop, &QEventLoop::quit);
    const auto broken =
        QObject::connect(&reloader, &TStoreReloader::reloadFailed, [&](const QString& message) {
            std::fprintf(stderr, "reload failed: %s\n", qPrintable(message));
            failed = true;
            loop.quit();
        });
    QElapsedTimer clock;
    clock.start();
    delta ? reloader.StartDeltaReload() : reloader.StartReload();
    loop.exec();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(finished);
    QObject::disconnect(broken);
    return failed ? -1 : seconds;
}

// Half the appointments get a new title, half move by a quarter of an hour.
void changeAppointments(const ConnectParams& params, std::mt19937& random) {
    auto attachment = FbAttachment::connect(params);
    auto tx = attachment.startTransaction();
    const auto highest = toInt(tx.scalar("select max(SC_EVENTID) from SCHEDULEREVENT")).value();
    std::uniform_int_distribution<std::int64_t> pick(1, highest);
    for (int i = 0; i < ChangedAppointments; ++i) {
        const std::int64_t event = pick(random);
        if (i % 2 == 0) {
            tx.execute("update SCHEDULEREVENT set SC_EVENTTITLE = 'Geändert ' || ? "
                       "where SC_EVENTID = ?",
                       {std::int64_t{i}, event});
        } else {
            tx.execute("update LINKED_TO_RESOURCE set BEGINN = dateadd(15 minute to BEGINN), "
                       "ENDE = dateadd(15 minute to ENDE) where LT_EVENTID = ?",
                       {event});
        }
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    const ConnectParams params = sysdbaParams(options);
    std::printf("appointments: %lld\n", ensureAppointments(params, options.rows));

    BenchConnection connection(options);
    TSchedulerStore full, kept;
    TStoreReloader fullReloader(full, connection);
    TStoreReloader deltaReloader(kept, connection);
    // The bench writes alone, so no commit can come late; a workstation keeps two
    // minutes of overlap and refetches (but need not re-apply) the rows of that time.
    deltaReloader.SetChangeOverlap(std::chrono::milliseconds(0));
    bool failed = timedReload(deltaReloader, false) < 0;

    std::mt19937 random(20261213u);
    std::vector<double> fullTimes, deltaTimes;
    // Deltas are cheap, so they get more rounds: their median is then not at the mercy
    // of one busy moment of the machine.
    const int deltaRounds = std::max(options.rounds, 9);
    for (int round = 0; round < deltaRounds; ++round) {
        changeAppointments(params, random);
        const double delta = timedReload(deltaReloader, true);
        failed = failed || delta < 0 || !deltaReloader.LastReloadWasDelta();
        deltaTimes.push_back(delta);
        if (round < options.rounds) {
            const double whole = timedReload(fullReloader, false);
            failed = failed || whole < 0;
            fullTimes.push_back(whole);
        }
    }
    // The store kept by deltas against one loaded now.
    failed = failed || timedReload(fullReloader, false) < 0;
    const double fullMs = median(fullTimes) * 1000;
    const double deltaMs = median(deltaTimes) * 1000;
    std::printf("entries: full %zu, kept by deltas %zu\n", full.EntryCount(), kept.EntryCount());
    std::printf("changed appointments per round: %d\n", ChangedAppointments);
    std::printf("full reload ms (median of %d): %.1f\n", options.rounds, fullMs);
    std::printf("delta reload ms (median of %d): %.2f\n", deltaRounds, deltaMs);
    std::printf("delta/full %.4f\n", deltaMs / fullMs);
    return !failed && full.EntryCount() == kept.EntryCount() ? 0 : 1;
}
