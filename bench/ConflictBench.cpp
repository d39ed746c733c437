// The conflict report's check of 90 days for every calendar, with 200,000 appointments
// in the store, against the bare booking checks of the same bookings: the same checks
// with the same arguments, made one after the other in a plain loop. What the report
// adds (picking the period's bookings from the store, the treatments' types, the steps
// a window takes, the findings) shows in the ratio; it should stay near 1.
//
//   conflict_bench [--rounds R] [--entries N]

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

// Weekday hours 08:00-18:00, types 1 to 10, two in parallel.
std::vector<TArbeitsZeit> workingTimes() {
    std::vector<TArbeitsZeit> tables(Calendars);
    for (int c = 0; c < Calendars; ++c) {
        tables[static_cast<std::size_t>(c)].ResourceId = c + 1;
        for (int day = 1; day <= 5; ++day) {
            tables[static_cast<std::size_t>(c)].AddWindow(day, QStringLiteral("1111111111"),
                                                          QTime(8, 0), QTime(18, 0), 2);
        }
    }
    return tables;
}

// Treatment t has type t % 20 + 1, so some are not allowed.
TreatmentTypes treatmentTypes() {
    TreatmentTypes types;
    for (int t = 1; t <= Treatments; ++t) {
        types.emplace(t, t % 20 + 1);
    }
    return types;
}

// A fixed sequence, so every run books the same appointments.
class Sequence {
public:
    std::uint32_t next(std::uint32_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_ = 20260907;
};

// Appointments of 15 to 60 minutes from 07:00 on, on any calendar and day of two years,
// some without a treatment and a few blocking: about twenty per calendar and day.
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
        e.start = day + (7 * 60 + 5 * random.next(130)) * MsPerMinute;
        e.finish = e.start + 15 * (1 + random.next(4)) * MsPerMinute;
        e.treatmentId = static_cast<std::int32_t>(random.next(Treatments + 10)); // some none
        e.state = random.next(200) == 0 ? 2 : 0;
        list.push_back({e, {}});
    }
    return list;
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
    const int rounds = option(argc, argv, "--rounds", 10);
    const int total = option(argc, argv, "--entries", 200'000);
    TQXFBConnect noConnection;
    TSchedulerStore store;
    store.SetEntries(entries(total));
    store.AddHoliday(Holiday, QStringLiteral("Feiertag"));
    TVELArbeitszeit module(noConnection, store);
    module.SetTables(workingTimes());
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
        reportTimes.push_back(secondsOf(checkReport, rounds));
        checkTimes.push_back(secondsOf(bare, rounds));
    }
    const double r = median(reportTimes), c = median(checkTimes);
    std::printf("entries %zu, bookings in 90 days %zu, conflicts %zu, same findings: %s\n",
                store.EntryCount(), bookings.size(), expected.size(), same ? "yes" : "NO");
    std::printf("report %.2f ms, its checks alone %.2f ms (%.1f ns/check), checksum %lld\n",
                r / rounds * 1e3, c / rounds * 1e3,
                c / rounds / std::max<double>(1, static_cast<double>(bookings.size())) * 1e9, sink);
    std::printf("report/checks %.2f\n", r / c);
    return same ? 0 : 1;
}
