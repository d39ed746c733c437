// The free-slot search over 14 days at 5-minute steps for a package of three calendars,
// with 200,000 appointments in the store, against the bare sum of the booking checks the
// search makes: the same checks with the same arguments, made one after the other in a
// plain loop. What the search adds to its checks (the grid of candidates, the days, the
// package's offsets, the results) shows in the ratio; it should stay near 1.
//
//   slot_search_bench [--rounds R] [--entries N]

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

// Weekday hours 08:00-18:00 for every calendar, every type, two in parallel.
std::vector<TArbeitsZeit> workingTimes() {
    std::vector<TArbeitsZeit> tables(Calendars);
    for (int c = 0; c < Calendars; ++c) {
        tables[static_cast<std::size_t>(c)].ResourceId = c + 1;
        for (int day = 1; day <= 5; ++day) {
            tables[static_cast<std::size_t>(c)].AddWindow(
                day, QStringLiteral("11111111111111111111"), QTime(8, 0), QTime(18, 0), 2);
        }
    }
    return tables;
}

// A fixed sequence, so every run books the same appointments.
class Sequence {
public:
    std::uint32_t next(std::uint32_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_ = 20261102;
};

// Appointments of 15 to 60 minutes within working hours, on any calendar and day of two
// years: about twenty per calendar and day, so some times are full and others free.
std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> entries(long long total) {
    std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> list;
    list.reserve(static_cast<std::size_t>(total));
    Sequence random;
    const NaiveMs first = toNaiveMs(FirstDay);
    for (std::int32_t id = 1; id <= total; ++id) {
        StoreEntry e;
        e.entryId = id;
        e.eventId = id;
        e.calendarId = 1 + static_cast<std::int32_t>(random.next(Calendars));
        const NaiveMs day = first + random.next(Days) * MsPerDay;
        e.start = day + (8 * 60 + 5 * random.next(117)) * MsPerMinute;
        e.finish = e.start + 15 * (1 + random.next(4)) * MsPerMinute;
        list.push_back({e, {}});
    }
    return list;
}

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

double secondsOf(const std::function<void()>& run, int rounds) {
    const auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        run();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int option(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::atoi(argv[i + 1]);
        }
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = option(argc, argv, "--rounds", 20);
    const int total = option(argc, argv, "--entries", 200'000);
    TQXFBConnect noConnection;
    TSchedulerStore store;
    store.SetEntries(entries(total));
    store.AddHoliday(Holiday, QStringLiteral("Feiertag"));
    TVELArbeitszeit module(noConnection, store);
    module.SetTables(workingTimes());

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
        searchTimes.push_back(secondsOf(search, rounds));
        checkTimes.push_back(secondsOf(bare, rounds));
    }
    const double s = median(searchTimes), c = median(checkTimes);
    std::printf("entries %zu, checks per search %zu, free starts %zu, same checks and starts: %s\n",
                store.EntryCount(), checks.size(), result.freeStarts.size(), same ? "yes" : "NO");
    std::printf("search %.1f us, its checks alone %.1f us (%.1f ns/check), checksum %lld\n",
                s / rounds * 1e6, c / rounds * 1e6,
                c / rounds / std::max<double>(1, static_cast<double>(checks.size())) * 1e9, sink);
    std::printf("search/checks %.2f\n", s / c);
    return same ? 0 : 1;
}
