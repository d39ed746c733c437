/*
 * Builds repeatable input for the benchmarks: weekday working-time tables and a list of store
 * entries. PlannedEntries draws every value of every entry from one seeded Sequence in a fixed
 * order, so the same seed and plan give the same entries in every run.
 */
#include "bench/StoreFill.h"

namespace kestova::bench {

std::uint32_t Sequence::next(std::uint32_t bound) {
    // One 64-bit linear congruential step; only the high bits (state_ >> 33 leaves 31) feed the
    // modulo.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
}

std::vector<scheduling::TArbeitsZeit> WeekdayWorkingTimes(int calendars, const QString& types,
                                                          int parallel) {
    std::vector<scheduling::TArbeitsZeit> tables(static_cast<std::size_t>(calendars));
    for (int c = 0; c < calendars; ++c) {
        // Resource ids start at 1, matching the calendar ids 1 to calendars that PlannedEntries
        // draws.
        tables[static_cast<std::size_t>(c)].ResourceId = c + 1;
        for (int day = 1; day <= 5; ++day) {
            tables[static_cast<std::size_t>(c)].AddWindow(day, types, QTime(8, 0), QTime(18, 0),
                                                          parallel);
        }
    }
    return tables;
}

std::vector<std::pair<data::StoreEntry, data::TSchedulerStore::EntryTexts>>
PlannedEntries(long long total, const EntryPlan& plan) {
    std::vector<std::pair<data::StoreEntry, data::TSchedulerStore::EntryTexts>> list;
    list.reserve(static_cast<std::size_t>(total));
    Sequence random(plan.seed);
    const data::NaiveMs first = data::toNaiveMs(plan.firstDay);
    for (std::int32_t id = 1; id <= total; ++id) {
        data::StoreEntry e;
        e.entryId = id;
        e.eventId = id;
        // The draws come in a fixed order: calendar, day, start step, length, then treatment and
        // state. Changing that order, or the plan, changes every later entry.
        e.calendarId = 1 + static_cast<std::int32_t>(random.next(plan.calendars));
        const data::NaiveMs day = first + random.next(plan.days) * data::MsPerDay;
        e.start = day + (plan.firstMinute + 5 * random.next(plan.startSteps)) * data::MsPerMinute;
        // Example: a draw of 2 gives 15 * 3 = 45 minutes, so lengths run from 15 to 60 minutes.
        e.finish = e.start + 15 * (1 + random.next(4)) * data::MsPerMinute;
        if (plan.treatments > 0) {
            e.treatmentId = static_cast<std::int32_t>(random.next(plan.treatments + 10));
            e.state = random.next(200) == 0 ? 2 : 0;
        }
        list.push_back({e, {}});
    }
    return list;
}

} // namespace kestova::bench
