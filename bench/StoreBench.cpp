// Reloading the appointment store against the bare fetch of the same statement,
// measured side by side in one run; prints store/bare and the store's bytes per entry.
//
//   store_bench --database localhost/<port>:<file> --password <sysdba> [--rows N] [--rounds R]

#include "bench/BenchCommon.h"
#include "bench/BenchFill.h"
#include "data/SchedulerStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    const ConnectParams params = sysdbaParams(options);
    std::printf("appointments: %lld\n", ensureAppointments(params, options.rows));

    BenchConnection connection(options);
    TSchedulerStore store;
    std::vector<double> bare, reload;
    long long rows = 0, stored = 0;
    for (int round = 0; round < options.rounds; ++round) {
        bare.push_back(seconds([&] { return fetchBare(params); }, rows));
        reload.push_back(seconds(
            [&] {
                store.Reload(connection, QString::fromStdString(EventSelect()));
                return static_cast<long long>(store.EntryCount());
            },
            stored));
    }
    const double b = median(bare), s = median(reload);
    const double bytesPerEntry = static_cast<double>(store.MemoryBytes()) / std::max(1LL, stored);
    std::printf("rows: bare %lld, store %lld\n", rows, stored);
    std::printf("seconds (median of %d): bare %.3f, store reload %.3f\n", options.rounds, b, s);
    std::printf("store/bare %.2f  bytes/entry %.0f\n", s / b, bytesPerEntry);
    return rows == stored ? 0 : 1;
}
