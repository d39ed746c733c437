// The free-slot search over 14 days at 5-minute steps for a package of three calendars,
// with 200,000 appointments in the store, against the bare sum of the booking checks the
// search makes: the same checks with the same arguments, made one after the other in a
// plain loop. What the search adds to its checks (the grid of candidates, the days, the
// package's offsets, the results) shows in the ratio; it should stay near 1.
//
//   slot_search_bench [--rounds R] [--entries N]

#include "bench/BenchCommon.h"
#include "bench/StoreFill.h"
#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"
#include "scheduling/FreeSlotSearch.h"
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
const QDate FirstDay(2026, 1, 5);            // a Monday, the first of the two years
const QDate SearchFrom(2026, 11, 2);         // a Monday
const QDate Holiday = SearchFrom.addDays(9); // the second Wednesday

SlotSearchRequest request() {
    return {{{1, 0, 30}, {2, 30, 60}, {3, 0, 90}}, 1, SearchFrom, 14, 5,
            {SearchDays::MondayToFriday, false}};
}

struct Check {
    std::int32_t resourceId;
    int typeId;
    NaiveMs start, finish;
};

// The checks a search of the request makes, in its order, and the starts it should find;
// worked out here the plain way, so the search is measured against its own checks.
std::vector<Check> checksOf(const TVELArbeitszeit& module, const SlotSearchRequest& r,
                            std::vector<NaiveMs>& freeStarts) {
    std::vector<Check> checks;
    const NaiveMs until = toNaiveMs(r.from.addDays(r.days));
    for (NaiveMs t = toNaiveMs(r.from); t < until; t += r.stepMinutes * MsPerMinute) {
        const QDate day = fromNaiveMs(t).date();
        if (!r.searched.Searches(day.dayOfWeek(), module.Store().IsHoliday(day))) {
            continue;
        }
        bool free = true;
        for (const PackageCalendar& c : r.package) {
            const Check check{c.resourceId, r.typeId, t + c.offsetMinutes * MsPerMinute,
                              t + (c.offsetMinutes + c.lengthMinutes - 1) * MsPerMinute};
            checks.push_back(check);
            if (module.CheckAppointment(check.resourceId, check.typeId, check.start, check.finish,
                                        0) != 0) {
                free = false;
                break;
            }
        }
        if (free) {
            freeStarts.push_back(t);
        }
    }
    return checks;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = bench::intOption(argc, argv, "--rounds", 20);
    const int total = bench::intOption(argc, argv, "--entries", 200'000);
    TQXFBConnect noConnection;
    TSchedulerStore store;
    // Within working hours, about twenty per calendar and day: some times full, others free.
    store.SetEntries(
        bench::PlannedEntries(total, {Calendars, Days, FirstDay, 8 * 60, 117, 20261102}));
    store.AddHoliday(Holiday, QStringLiteral("Feiertag"));
    TVELArbeitszeit module(noConnection, store);
    module.SetTables(
        bench::WeekdayWorkingTimes(Calendars, QStringLiteral("11111111111111111111"), 2));

    const SlotSearchRequest searched = request();
    std::vector<NaiveMs> expected;
    const std::vector<Check> checks = checksOf(module, searched, expected);
    const SlotSearchResult result = SearchFreeSlots(module, searched);
    const bool same = result.checks == checks.size() && result.freeStarts == expected;

    long long sink = 0;
    // As the editor's page calls it: every start found is handed on, every candidate counted.
    const SlotSearchProgress progress{[&](NaiveMs start) { sink += start & 1; }, [&] { ++sink; }};
    const auto search = [&] { sink += SearchFreeSlots(module, searched, progress).checks; };
    const auto bare = [&] {
        for (const Check& c : checks) {
            sink += module.CheckAppointment(c.resourceId, c.typeId, c.start, c.finish, 0);
        }
    };
    std::vector<double> searchTimes, checkTimes;
    for (int repeat = 0; repeat < 5; ++repeat) { // interleaved, median of five
        searchTimes.push_back(bench::repeatedSeconds(search, rounds));
        checkTimes.push_back(bench::repeatedSeconds(bare, rounds));
    }
    const double s = bench::median(searchTimes), c = bench::median(checkTimes);
    std::printf("entries %zu, checks per search %zu, free starts %zu, same checks and starts: %s\n",
                store.EntryCount(), checks.size(), result.freeStarts.size(), same ? "yes" : "NO");
    std::printf("search %.1f us, its checks alone %.1f us (%.1f ns/check), checksum %lld\n",
                s / rounds * 1e6, c / rounds * 1e6,
                c / rounds / std::max<double>(1, static_cast<double>(checks.size())) * 1e9, sink);
    std::printf("search/checks %.2f\n", s / c);
    return same ? 0 : 1;
}
