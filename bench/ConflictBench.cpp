// The conflict report's check of 90 days for every calendar, with 200,000 appointments
// in the store, against the bare booking checks of the same bookings: the same checks
// with the same arguments, made one after the other in a plain loop. What the report
// adds (picking the period's bookings from the store, the treatments' types, the steps
// a window takes, the findings) shows in the ratio; it should stay near 1.
//
//   conflict_bench [--rounds R] [--entries N]

#include "bench/BenchCommon.h"
#include "bench/StoreFill.h"
#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"
#include "scheduling/ConflictCheck.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::scheduling;

namespace {

constexpr int Calendars = 14;
constexpr int Days = 730;
constexpr int Treatments = 40;
constexpr std::size_t StepSize = 500; // bookings per step, as the window checks them
const QDate FirstDay(2026, 1, 5);     // a Monday, the first of the two years
const QDate CheckFrom(2026, 9, 7);
const QDate CheckTo = CheckFrom.addDays(89);
const QDate Holiday = CheckFrom.addDays(9);

// Treatment t has type t % 20 + 1, so some are not allowed.
TreatmentTypes treatmentTypes() {
    TreatmentTypes types;
    for (int t = 1; t <= Treatments; ++t) {
        types.emplace(t, t % 20 + 1);
    }
    return types;
}

std::vector<ConflictFinding> report(const TVELArbeitszeit& module,
                                    const std::vector<std::int32_t>& calendars,
                                    const TreatmentTypes& types) {
    TConflictCheck check(module,
                         BookingsToCheck(module.Store(), calendars, CheckFrom, CheckTo, types));
    while (!check.Step(StepSize)) {
    }
    return check.Findings();
}

bool sameFindings(const std::vector<ConflictFinding>& a, const std::vector<ConflictFinding>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.entryId == y.entryId && x.result == y.result;
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = bench::intOption(argc, argv, "--rounds", 10);
    const int total = bench::intOption(argc, argv, "--entries", 200'000);
    TQXFBConnect noConnection;
    TSchedulerStore store;
    // From 07:00 on, so some bookings start before the working day; some block their time.
    store.SetEntries(bench::PlannedEntries(
        total, {Calendars, Days, FirstDay, 7 * 60, 130, 20260907, Treatments}));
    store.AddHoliday(Holiday, QStringLiteral("Feiertag"));
    TVELArbeitszeit module(noConnection, store);
    // Types 1 to 10 only, so the treatments of the others are not allowed.
    module.SetTables(bench::WeekdayWorkingTimes(Calendars, QStringLiteral("1111111111"), 2));
    const TreatmentTypes types = treatmentTypes();
    std::vector<std::int32_t> calendars;
    for (std::int32_t c = 1; c <= Calendars; ++c) {
        calendars.push_back(c);
    }

    // The baseline's bookings, worked out once the plain way; the report finds its own.
    const std::vector<ConflictBooking> bookings =
        BookingsToCheck(store, calendars, CheckFrom, CheckTo, types);
    std::vector<ConflictFinding> expected;
    for (const ConflictBooking& b : bookings) {
        if (const int r =
                module.CheckAppointment(b.resourceId, b.typeId, b.start, b.finish, b.entryId)) {
            expected.push_back({b.entryId, r});
        }
    }
    const bool same = sameFindings(report(module, calendars, types), expected);

    long long sink = 0;
    const auto checkReport = [&] {
        sink += static_cast<long long>(report(module, calendars, types).size());
    };
    const auto bare = [&] {
        for (const ConflictBooking& b : bookings) {
            sink += module.CheckAppointment(b.resourceId, b.typeId, b.start, b.finish, b.entryId);
        }
    };
    std::vector<double> reportTimes, checkTimes;
    for (int repeat = 0; repeat < 5; ++repeat) { // interleaved, median of five
        reportTimes.push_back(bench::repeatedSeconds(checkReport, rounds));
        checkTimes.push_back(bench::repeatedSeconds(bare, rounds));
    }
    const double r = bench::median(reportTimes), c = bench::median(checkTimes);
    std::printf("entries %zu, bookings in 90 days %zu, conflicts %zu, same findings: %s\n",
                store.EntryCount(), bookings.size(), expected.size(), same ? "yes" : "NO");
    std::printf("report %.2f ms, its checks alone %.2f ms (%.1f ns/check), checksum %lld\n",
                r / rounds * 1e3, c / rounds * 1e3,
                c / rounds / std::max<double>(1, static_cast<double>(bookings.size())) * 1e9, sink);
    std::printf("report/checks %.2f\n", r / c);
    return same ? 0 : 1;
}
