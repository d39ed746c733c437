#pragma once
// An appointment while the editor holds it: the appointment's own values and one row
// per calendar, each with its own start and length, so one appointment can occupy
// several calendars at offset times (a treatment package). Nothing here touches the
// database or a widget; the editor shows these values and the writer stores them.
//
// A row keeps its start and its length; its end is always start plus length. Every
// edit keeps that true, so the start date, start time, end date, end time and length
// the grids show can never disagree with what is saved.

#include "data/NaiveTime.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestova::scheduling {

using data::NaiveMs;

// Windows colour values ($BBGGRR) the editor writes.
constexpr std::int32_t WhiteLabel = 0xFFFFFF;
constexpr std::int32_t LockedLabel = 0x8080FF;

// SC_EVENTSTATE values.
constexpr std::int32_t PatientEventState = 3;
constexpr std::int32_t LockingEventState = 2; // an internal appointment that blocks the time

// SC_EVENTOPTIONS as the editor writes it: bit 0 marks an all-day appointment.
constexpr std::int32_t PlainEventOptions = 2;
constexpr std::int32_t AllDayEventOptions = 3;

// What the appointment's text columns hold, in characters. An internal appointment's
// title is written as its subject too, so it holds no more than the subject.
constexpr int EventSubjectLength = 100; // SC_EVENTSUBJECT
constexpr int EventNoteLength = 500;    // SC_EVENTNOTE

// The appointment's own row (SCHEDULEREVENT) and its patient link (PATIENT_HAS_EVENT).
// Columns the editor does not change are carried through as they were read, NULL
// included.
struct EventRecord {
    std::int32_t eventId = 0; // 0 while new
    std::optional<NaiveMs> eventStart, eventFinish;
    std::int32_t options = PlainEventOptions;
    QString subject, title, note;
    std::int32_t statusId = 0;
    std::optional<std::int32_t> userId;
    std::int32_t eventType = 0;
    std::int32_t labelColor = WhiteLabel;
    std::int32_t state = PatientEventState;
    bool patientEvent = true;
    std::optional<std::int32_t> type, parentId, recurrenceIndex;
    QString recurrenceInfo;
    std::int32_t patientId = 0;   // PERSON_ID, 0 for none
    std::int32_t treatmentId = 0; // 0 for none
    bool allDay = false;          // bit 0 of options
};

// One calendar row (LINKED_TO_RESOURCE).
struct EventRow {
    std::int32_t linkId = 0; // LINKED_TO_RESOURCE_ID, 0 while not stored
    std::int32_t resourceId = 0;
    NaiveMs start = 0;
    NaiveMs length = 0; // milliseconds, never negative
    // The database's change number of a stored row as it was loaded; 0 for a new row.
    std::int64_t changeNo = 0;

    NaiveMs end() const { return start + length; }
};

// A treatment as the editor applies it.
struct TreatmentCalendar {
    std::int32_t resourceId = 0;
    int offsetMinutes = 0; // after the appointment's start
    int lengthMinutes = 0;
};
struct TreatmentInfo {
    std::int32_t id = 0;
    QString title;
    NaiveMs length = 0; // the time of day of TR_TREATMENTDURATION
    QString note;
    std::optional<std::int32_t> color;
    std::int32_t typeId = 0;                  // TERMINGRUPPE_ID, 0 for none
    std::vector<TreatmentCalendar> calendars; // ordered by offset
};

// Days, hours and minutes of a length, as the length pop-up shows them.
struct LengthParts {
    int days = 0;
    int hours = 0;
    int minutes = 0;
};
LengthParts SplitLength(NaiveMs length);
NaiveMs JoinLength(const LengthParts& parts);
// "hh:mm", preceded by the whole days and ":" when there are any ("1:02:30").
QString LengthText(NaiveMs length);
// " +n" when the row ends n days after the day it starts on, empty otherwise.
QString EndDaySuffix(const EventRow& row);

// What the database stores for a row: all-day rows of an internal appointment run from
// midnight of their start day to 23:59:59.999 of the day on which midnight plus their
// length falls; every other row from its start to its end.
struct StoredTimes {
    NaiveMs begin = 0;
    NaiveMs end = 0;
};
StoredTimes StoredTimesOf(const EventRow& row, bool allDayInternal);

// The title a patient appointment is saved with: the patient's name ("VIP - " in front
// for a VIP), the subject and the treatment's title, joined by " / ", leaving out what
// is empty.
QString ComposedTitle(const QString& patientName, bool vip, const QString& subject,
                      const QString& treatmentTitle);

// The treatment list's statement when the list is filtered by the calendars of the
// rows, in row order: one calendar gives its treatments and those linked to no
// calendar, several give the treatments linked to every one of them. Empty when there
// are no calendars (the unfiltered list applies). Built from integers only.
QString TreatmentFilterSql(const std::vector<std::int32_t>& calendarIds);

// How a treatment's calendars meet the rows already there.
enum class CalendarChoice { Replace, Keep };

class EventDraft {
public:
    // A new patient appointment with one row on the calendar, starting at `start` and
    // lasting one slot of the day view.
    static EventDraft NewAppointment(NaiveMs start, std::int32_t calendarId, int slotMinutes,
                                     std::int32_t patientId);
    // A stored appointment; the rows keep their database ids so a save can tell which
    // were removed. The editor's start becomes the appointment's stored start, or the
    // earliest row start when that is missing.
    static EventDraft Stored(EventRecord record, std::vector<EventRow> rows);

    EventRecord record;
    std::vector<EventRow> rows;

    // The appointment's start as the start edits show it; rows appended by the user start here.
    NaiveMs EventStart() const { return eventStart_; }
    // Moves every row by the difference to the current start, keeping their lengths and
    // their offsets to each other.
    void MoveStart(NaiveMs newStart);

    // Edits of one row through the grids. The start's date or time moves the row and
    // keeps its length; the end's date or time changes the length and keeps the start.
    // An end before the start leaves the row unchanged and returns false.
    void SetStartDate(std::size_t row, const QDate& date);
    void SetStartTime(std::size_t row, const QTime& time);
    bool SetEndDate(std::size_t row, const QDate& date);
    bool SetEndTime(std::size_t row, const QTime& time);
    void SetLength(std::size_t row, NaiveMs length);

    // Appends a row at the editor's start on the calendar: a patient appointment with a
    // treatment of non-zero length lasts as long as the treatment, anything else one slot.
    void AppendRow(std::int32_t calendarId, int slotMinutes,
                   const std::optional<TreatmentInfo>& treatment);
    void RemoveRow(std::size_t row);

    // Whether choosing the treatment must ask how its calendars meet the rows: it has
    // calendars, there are rows, and some row's calendar is not one of the treatment's.
    bool TreatmentNeedsCalendarQuestion(const TreatmentInfo& treatment) const;
    // Applies a chosen treatment. With calendars: the rows are dropped (Replace, or
    // silently when all of them are on the treatment's calendars) or kept, and one row
    // per treatment calendar is appended at its offset from the editor's start. Without
    // calendars: every row lasts as long as the treatment. The treatment becomes the
    // appointment's. The note is handled by NoteWithTreatment.
    void ApplyTreatment(const TreatmentInfo& treatment, CalendarChoice choice);

    // The earliest start and the latest end over the rows, each cut to whole minutes;
    // none without rows.
    struct Span {
        NaiveMs start = 0;
        NaiveMs end = 0;
    };
    std::optional<Span> ComputeSpan() const;

    // The stored rows as they were loaded that no row carries any more: a save deletes them.
    std::vector<std::int32_t> RemovedLinkIds() const;
    const std::vector<std::int32_t>& LoadedLinkIds() const { return loadedLinkIds_; }
    // The stored rows as they were loaded, each with its change number, by id: a save
    // that finds others in the database was overtaken by another workstation.
    struct RowVersion {
        std::int32_t linkId = 0;
        std::int64_t changeNo = 0;
        bool operator==(const RowVersion&) const = default;
    };
    const std::vector<RowVersion>& LoadedRowVersions() const { return loadedVersions_; }

private:
    bool setEnd(std::size_t row, NaiveMs end);
    bool rowsAllOn(const TreatmentInfo& treatment) const;

    NaiveMs eventStart_ = 0;
    std::vector<std::int32_t> loadedLinkIds_;
    std::vector<RowVersion> loadedVersions_;
};

// The note after choosing a treatment with a note: the treatment's note when the
// appointment has none; otherwise replaced, or the treatment's appended after a blank,
// as much of it as the note still holds.
QString NoteWithTreatment(const QString& note, const QString& treatmentNote, bool replace);

} // namespace kestova::scheduling
