/*
 * Searches for start times at which a whole treatment package is free, and turns the editor's
 * search-list rows into package calendars and appointment rows. SearchFreeSlots walks a grid of
 * candidates from the first day's midnight and decides once per day whether that day is searched.
 * On a searched day, freeForPackage asks the booking check about each calendar in package order
 * and stops at the first objection. FirstFreeOnDay picks from the ascending result, and
 * FindFirstFreeTime runs a one-day search and then that pick.
 */
#include "scheduling/FreeSlotSearch.h"

#include <algorithm>
#include <limits>

namespace kestova::scheduling {

using data::MsPerMinute;

namespace {

// Milliseconds after midnight, for the day-part filter in FirstFreeOnDay.
constexpr NaiveMs Noon = 12 * 60 * MsPerMinute;

// The calendars in package order; the first objection decides, so the calendars after
// the lead are asked only about what is still free.
bool freeForPackage(const TVELArbeitszeit& workingTimes, const SlotSearchRequest& request,
                    NaiveMs candidate, std::size_t& checks) {
    for (const PackageCalendar& calendar : request.package) {
        const NaiveMs start = candidate + calendar.offsetMinutes * MsPerMinute;
        // The end is one minute before the length runs out. For example, offset 30 and length 20
        // check start+30 to start+49 minutes, so a booking from start+50 does not count.
        const NaiveMs finish =
            candidate + (calendar.offsetMinutes + calendar.lengthMinutes - 1) * MsPerMinute;
        // Counted before the call, so the check that objects is included in result.checks.
        ++checks;
        if (workingTimes.CheckAppointment(calendar.resourceId, request.typeId, start, finish, 0) !=
            TVELArbeitszeit::NoConflict) {
            return false;
        }
    }
    return true;
}

bool searchesDay(const TVELArbeitszeit& workingTimes, const SearchDays& searched,
                 std::int32_t day) {
    return searched.Searches(data::dateOfDay(day).dayOfWeek(), workingTimes.Store().IsHoliday(day));
}

} // namespace

std::vector<PackageCalendar> PackageOf(const std::vector<SearchListRow>& rows, int slotMinutes) {
    std::vector<PackageCalendar> package;
    package.reserve(rows.size());
    for (const SearchListRow& row : rows) {
        package.push_back({row.resourceId, row.offsetMinutes.value_or(0),
                           row.lengthMinutes.value_or(slotMinutes)});
    }
    return package;
}

NaiveMs MinutesToTime(int minutes, int slotMinutes) {
    // A length of 0 or less with slotMinutes 30 gives 30 minutes. A negative slot length gives 0.
    return (minutes > 0 ? minutes : std::max(slotMinutes, 0)) * MsPerMinute;
}

NaiveMs PackageLength(const std::vector<PackageCalendar>& package, int slotMinutes) {
    int longest = 0;
    for (const PackageCalendar& calendar : package) {
        // The package's end is its latest offset plus length. For example, {0,30} and {20,40} give
        // 60 minutes. An empty package gives 0, which MinutesToTime turns into one slot.
        longest = std::max(longest, calendar.offsetMinutes + calendar.lengthMinutes);
    }
    return MinutesToTime(longest, slotMinutes);
}

std::vector<EventRow> PackageRows(const std::vector<PackageCalendar>& package, NaiveMs start,
                                  int slotMinutes) {
    std::vector<EventRow> rows;
    rows.reserve(package.size());
    for (const PackageCalendar& calendar : package) {
        rows.push_back({0, calendar.resourceId, start + calendar.offsetMinutes * MsPerMinute,
                        MinutesToTime(calendar.lengthMinutes, slotMinutes)});
    }
    return rows;
}

SlotSearchResult SearchFreeSlots(const TVELArbeitszeit& workingTimes,
                                 const SlotSearchRequest& request,
                                 const SlotSearchProgress& progress) {
    SlotSearchResult result;
    if (request.package.empty() || !request.from.isValid()) {
        return result;
    }
    // A step of nothing would never reach the end.
    const int step = std::max(request.stepMinutes, 1);
    // Midnight after the last day, so days 1 covers exactly `from`.
    const NaiveMs until = data::toNaiveMs(request.from.addDays(request.days));
    // A day number no candidate has, so the first candidate always looks up its day.
    std::int32_t day = std::numeric_limits<std::int32_t>::min();
    bool searched = false;
    for (NaiveMs t = data::toNaiveMs(request.from); t < until; t = IncMinuteRounded(step, t)) {
        // Weekday and holiday are looked up once per day, not once per candidate.
        if (data::dayOf(t) != day) {
            day = data::dayOf(t);
            searched = searchesDay(workingTimes, request.searched, day);
        }
        if (!searched) {
            // Candidates of skipped days do not call progress.checked.
            continue;
        }
        if (freeForPackage(workingTimes, request, t, result.checks)) {
            result.freeStarts.push_back(t);
            if (progress.found) {
                progress.found(t);
            }
        }
        // Called for every candidate of a searched day, free or not.
        if (progress.checked) {
            progress.checked();
        }
    }
    return result;
}

std::optional<NaiveMs> FirstFreeOnDay(const std::vector<NaiveMs>& freeStarts, const QDate& day,
                                      int dayPart) {
    const std::int32_t wanted = data::dayOfDate(day);
    const auto found = std::find_if(freeStarts.begin(), freeStarts.end(), [&](NaiveMs start) {
        // Day part 0 or 1 takes any time. Because the starts ascend, the first match is the
        // earliest one.
        return data::dayOf(start) == wanted && (dayPart < 2 || data::msOfDay(start) >= Noon);
    });
    return found == freeStarts.end() ? std::nullopt : std::optional<NaiveMs>(*found);
}

std::optional<NaiveMs> FindFirstFreeTime(const TVELArbeitszeit& workingTimes,
                                         const std::vector<PackageCalendar>& package, int typeId,
                                         const QDate& day, int dayPart, int stepMinutes,
                                         SearchDays searched) {
    // Searches only `day` (days 1) and filters afterwards, so nothing outside that day is checked.
    const SlotSearchRequest request{package, typeId, day, 1, stepMinutes, searched};
    return FirstFreeOnDay(SearchFreeSlots(workingTimes, request).freeStarts, day, dayPart);
}

} // namespace kestova::scheduling
