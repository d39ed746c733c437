#pragma once
// The free-slot search: start times at which every calendar of a treatment package is
// free, each calendar at its own offset after the start and for its own length.
//
// Candidates lie on a grid of whole slots counted from the first day's midnight. The
// first calendar of the package leads: it is asked about every candidate of a searched
// day, the others only about the candidates still free. Whether a calendar is free is
// the booking check's answer alone, from the working-time tables and the entries the
// store holds in memory; nothing here touches the database or a widget, so the editor's
// search page, the appointment requests and the benchmark all use the same code.

#include "data/NaiveTime.h"
#include "scheduling/EventDraft.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QDate>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kestova::scheduling {

// One calendar of a package.
struct PackageCalendar {
    std::int32_t resourceId = 0;
    int offsetMinutes = 0; // after the appointment's start
    int lengthMinutes = 0;
};

// A row of the search list as the user fills it in: the length and the offset may still
// be missing.
struct SearchListRow {
    std::int32_t resourceId = 0;
    std::optional<int> lengthMinutes;
    std::optional<int> offsetMinutes;
};

// The package the rows stand for: a missing length is one slot of the day view, a
// missing offset is none.
std::vector<PackageCalendar> PackageOf(const std::vector<SearchListRow>& rows, int slotMinutes);

// A length in minutes as the editor's rows take it; nothing or less is one slot of the
// day view.
NaiveMs MinutesToTime(int minutes, int slotMinutes);
// From the package's start to the end of its last calendar.
NaiveMs PackageLength(const std::vector<PackageCalendar>& package, int slotMinutes);

// The calendar rows of an appointment built from the package at `start`.
std::vector<EventRow> PackageRows(const std::vector<PackageCalendar>& package, NaiveMs start,
                                  int slotMinutes);

// Which days are searched: a holiday exactly when holidays are, any other day when its
// weekday is.
struct SearchDays {
    static constexpr std::uint8_t EveryWeekday = 0b1111'1110; // bit 1 Monday .. bit 7 Sunday
    static constexpr std::uint8_t MondayToFriday = 0b0011'1110;

    std::uint8_t weekdays = EveryWeekday;
    bool holidays = true;

    bool Searches(int isoWeekday, bool holiday) const {
        return holiday ? holidays : ((weekdays >> isoWeekday) & 1u) != 0;
    }
};

struct SlotSearchRequest {
    std::vector<PackageCalendar> package; // the first calendar leads
    int typeId = 0;                       // the appointment group, 0 for none
    QDate from;
    int days = 14;
    int stepMinutes = 30; // one slot of the day view
    SearchDays searched;
};

// What the caller sees while the search runs, so a window can show the starts as they
// are found and repaint now and then. Both may be left empty.
struct SlotSearchProgress {
    std::function<void(NaiveMs start)> found; // a start free for every calendar
    std::function<void()> checked;            // one more candidate decided
};

struct SlotSearchResult {
    std::vector<NaiveMs> freeStarts; // ascending
    std::size_t checks = 0;          // booking checks made
};

// Every candidate from the first day's midnight up to the end of the last day, a slot
// apart. A candidate is free when each calendar is free from its start plus the offset
// to one minute before the end of its length, so that an interval ending where another
// begins does not overlap it. Errors of the check travel on; what was found before
// stays reported through `progress`.
SlotSearchResult SearchFreeSlots(const TVELArbeitszeit& workingTimes,
                                 const SlotSearchRequest& request,
                                 const SlotSearchProgress& progress = {});

// The first of the starts that falls on `day`; from day part 2 on only starts at 12:00
// or later count.
std::optional<NaiveMs> FirstFreeOnDay(const std::vector<NaiveMs>& freeStarts, const QDate& day,
                                      int dayPart);

// The first start on `day` at which every calendar of the package is free (see
// FirstFreeOnDay for the day part); none when nothing is.
std::optional<NaiveMs> FindFirstFreeTime(const TVELArbeitszeit& workingTimes,
                                         const std::vector<PackageCalendar>& package, int typeId,
                                         const QDate& day, int dayPart, int stepMinutes,
                                         SearchDays searched = {});

} // namespace kestova::scheduling
