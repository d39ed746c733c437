#pragma once
// Reading, checking, writing and deleting one appointment, without widgets.
//
// A save is one transaction on the connection's write transaction: the appointment
// row, its patient link, the removed calendar rows and the written ones commit together
// or not at all. On any error the transaction is rolled back and the error travels on;
// the draft is left as it was, so the editor can keep it open and save again.

#include "data/DbError.h"
#include "data/QX_FBConnect.h"
#include "scheduling/EventDraft.h"
#include "scheduling/VEL_Arbeitszeit.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestova::scheduling {

// Reads a stored appointment with its patient link and calendar rows (ordered by start,
// then id). Throws DbError; an id that no longer exists gives std::nullopt.
std::optional<EventDraft> LoadStoredEvent(data::TQXFBConnect& connection, std::int32_t eventId);

// Reads a treatment with its calendars; std::nullopt when it does not exist.
std::optional<TreatmentInfo> LoadTreatment(data::TQXFBConnect& connection,
                                           std::int32_t treatmentId);

// What a save writes besides the draft's own values.
struct SaveOptions {
    bool patientEvent = true;
    // Patient appointments: the composed title; internal ones use the record's title.
    QString composedTitle;
    // The treatment's colour, when the appointment has a treatment with one.
    std::optional<std::int32_t> treatmentColor;
};

// The appointment row as a save writes it: for a patient appointment the composed
// title, the treatment's colour (white without), state 3; for an internal one the
// title doubles as subject, the colour is light red when it locks the time (white
// otherwise), options mark all-day.
EventRecord RecordToWrite(const EventRecord& record, const SaveOptions& options);

// A save of a stored appointment that another workstation deleted meanwhile; nothing
// was written.
class EventGoneError : public data::DbError {
public:
    explicit EventGoneError(std::int32_t eventId);
};

// Another workstation changed the stored appointment's calendar rows since the draft
// was loaded; nothing was written, so the later save does not undo the earlier one.
class EventChangedError : public data::DbError {
public:
    explicit EventChangedError(std::int32_t eventId);
};

// One row that the working-time check objects to.
struct RowConflict {
    std::size_t row = 0;
    std::int32_t resourceId = 0;
    int result = 0; // TVELArbeitszeit::CheckResult
    bool operator==(const RowConflict&) const = default;
};

// The booking check once more, where no other save can come between it and the commit:
// `catchUp` brings the store up to what other workstations committed, `check` checks
// the draft against it. Conflicts the user accepted when warned do not stop the save.
struct BookingRecheck {
    std::function<void()> catchUp;
    std::function<std::vector<RowConflict>()> check;
    std::vector<RowConflict> accepted;
};

// Another workstation booked into the draft's time after the user's check; nothing was
// written. Conflicts() is what the check finds now, the other booking counted.
class BookedMeanwhileError : public data::DbError {
public:
    explicit BookedMeanwhileError(std::vector<RowConflict> conflicts);
    const std::vector<RowConflict>& Conflicts() const { return conflicts_; }

private:
    std::vector<RowConflict> conflicts_;
};

// Writes the draft in one transaction and returns the appointment's id (new from the
// generator for a new appointment). Internal appointments lose their patient link.
// Saves of all workstations take their turn: each holds the clinic-wide booking lock
// from before its recheck until its commit, so two saves never both pass a check that
// only one of them may. A stored appointment whose calendar rows changed since it was
// loaded is refused (EventChangedError).
std::int32_t SaveEventDraft(data::TQXFBConnect& connection, const EventDraft& draft,
                            const SaveOptions& options, const BookingRecheck* recheck = nullptr);

// A calendar row of an appointment that was deleted, for offering the freed time.
struct FreedTime {
    std::int32_t resourceId = 0;
    NaiveMs begin = 0;
};
// Deletes the appointment (its calendar rows and patient link go with it) and returns
// the rows it had, read in the same transaction.
std::vector<FreedTime> DeleteStoredEvent(data::TQXFBConnect& connection, std::int32_t eventId);

// Checks every row in row order against the working times and the store's entries,
// each row's own stored entry not counting against it.
std::vector<RowConflict> CheckDraftRows(const TVELArbeitszeit& workingTimes,
                                        const EventDraft& draft, int typeId);

} // namespace kestova::scheduling
