#pragma once
// What the benchmarks that need no server put into the store and the working-time
// tables: the same appointments in every run, so two runs measure the same work.

#include "data/SchedulerStore.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestova::bench {

// Numbers below a bound in a fixed order for a seed.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next(std::uint32_t bound);

private:
    std::uint64_t state_;
};

// Monday to Friday 08:00-18:00 for calendars 1 to `calendars`, with the allowed types
// and the number of appointments at a time.
std::vector<scheduling::TArbeitsZeit> WeekdayWorkingTimes(int calendars, const QString& types,
                                                          int parallel);

// Appointments of 15 to 60 minutes on any calendar and day from `firstDay` on, starting
// at `firstMinute` of the day or up to `startSteps` five-minute steps later. With
// treatments, each gets one of them or none, and about one in 200 blocks its time.
struct EntryPlan {
    int calendars = 0;
    int days = 0;
    QDate firstDay;
    int firstMinute = 0;
    std::uint32_t startSteps = 0;
    std::uint64_t seed = 0;
    int treatments = 0;
};
std::vector<std::pair<data::StoreEntry, data::TSchedulerStore::EntryTexts>>
PlannedEntries(long long total, const EntryPlan& plan);

} // namespace kestova::bench
