// The booking check over every 5-minute slot of 14 days for one calendar, with 20,000
// and with 2,000,000 entries in the store. The checked calendar's own days hold the
// same entries in both stores; the rest lies on other days and calendars. Prints the
// ratio of the two times: it stays near 1 when the check ignores what it need not see.
//
//   check_bench [--rounds R]

#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::scheduling;

namespace {

constexpr std::int32_t CheckedCalendar = 1;
constexpr int Calendars = 14;
const QDate FirstCheckedDay(2026, 11, 2); // a Monday

// Weekday hours 08:00-18:00 for every calendar, every type, three in parallel.
std::vector<TArbeitsZeit> workingTimes() {
    std::vector<TArbeitsZeit> tables(Calendars);
    for (int c = 0; c < Calendars; ++c) {
        tables[static_cast<std::size_t>(c)].ResourceId = c + 1;
        for (int day = 1; day <= 5; ++day) {
            tables[static_cast<std::size_t>(c)].AddWindow(
                day, QStringLiteral("11111111111111111111"), QTime(8, 0), QTime(18, 0), 3);
        }
    }
    return tables;
}

StoreEntry entryAt(std::int32_t id, std::int32_t calendar, NaiveMs start) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = start + 30 * MsPerMinute;
    return e;
}

// The checked calendar's 14 days: an appointment every half hour from 08:00.
// Everything else: spread over two years and the other calendars, and over the
// checked calendar's days outside the fortnight.
std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> entries(long long total) {
    std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> list;
    list.reserve(static_cast<std::size_t>(total));
    std::int32_t id = 1;
    for (int day = 0; day < 14; ++day) {
        for (int half = 0; half < 20; ++half) {
            const NaiveMs start =
                toNaiveMs(FirstCheckedDay.addDays(day), QTime(8, 0)) + half * 30 * MsPerMinute;
            list.push_back({entryAt(id++, CheckedCalendar, start), {}});
        }
    }
    const NaiveMs base = toNaiveMs(FirstCheckedDay.addDays(-365));
    while (static_cast<long long>(list.size()) < total) {
        const std::int32_t n = id;
        const std::int32_t calendar = 1 + n % Calendars;
        std::int32_t day = (n / Calendars) % 730;
        if (calendar == CheckedCalendar && day >= 365 && day < 365 + 14) {
            day += 14; // the checked fortnight stays as it is
        }
        const NaiveMs start = base + day * MsPerDay + (8 * 60 + (n % 20) * 30) * MsPerMinute;
        list.push_back({entryAt(id++, calendar, start), {}});
    }
    return list;
}

double secondsForChecks(const TVELArbeitszeit& module, int rounds, long long& conflicts) {
    const NaiveMs first = toNaiveMs(FirstCheckedDay);
    const auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (int slot = 0; slot < 14 * 288; ++slot) {
            const NaiveMs start = first + slot * 5 * MsPerMinute;
            conflicts += module.CheckAppointment(CheckedCalendar, 1, start,
                                                 start + 30 * MsPerMinute, 0) != 0;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        }
    }
    TQXFBConnect noConnection;
    TSchedulerStore small, large;
    small.SetEntries(entries(20'000));
    large.SetEntries(entries(2'000'000));
    TVELArbeitszeit checkSmall(noConnection, small), checkLarge(noConnection, large);
    checkSmall.SetTables(workingTimes());
    checkLarge.SetTables(workingTimes());

    std::vector<double> timesSmall, timesLarge;
    long long conflictsSmall = 0, conflictsLarge = 0;
    for (int repeat = 0; repeat < 5; ++repeat) { // interleaved, median of five
        timesSmall.push_back(secondsForChecks(checkSmall, rounds, conflictsSmall));
        timesLarge.push_back(secondsForChecks(checkLarge, rounds, conflictsLarge));
    }
    std::sort(timesSmall.begin(), timesSmall.end());
    std::sort(timesLarge.begin(), timesLarge.end());
    const double s = timesSmall[2], l = timesLarge[2];
    const double checks = 14.0 * 288 * rounds;
    std::printf("checks per run: %.0f, conflicts equal: %s\n", checks,
                conflictsSmall == conflictsLarge ? "yes" : "NO");
    std::printf("store 20000: %.1f ns/check, store 2000000: %.1f ns/check\n", s / checks * 1e9,
                l / checks * 1e9);
    std::printf("2000000/20000 %.2f\n", l / s);
    return conflictsSmall == conflictsLarge ? 0 : 1;
}
