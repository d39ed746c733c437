#pragma once
// What the scheduler control shows: the calendars, every appointment entry (one per
// calendar row of an appointment), the holidays, and the work days and hours.
//
// Entries are held compactly: fixed-size typed records, their texts in one byte arena
// in the connection's encoding (decoded only when asked for), an index by entry id and,
// per calendar, the entries of each day sorted by start. Queries for a calendar and a
// period, or for an entry id, never walk the whole store, and allocate nothing.

#include "data/NaiveTime.h"
#include "data/TextCodec.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestova::data {

class TQXFBConnect;
class FbTransaction;

// A fetch ended early because its caller asked it to stop.
class FetchStopped : public std::runtime_error {
public:
    FetchStopped() : std::runtime_error("The appointment fetch was stopped") {}
};

struct StoreCalendar {
    std::int32_t id = 0;
    QString caption;
    std::int32_t color = 0;     // Windows colour value $BBGGRR
    std::int32_t groupType = 0; // 1: staff group
    bool visible = true;
};

// One calendar row of an appointment.
struct StoreEntry {
    std::int32_t entryId = 0;    // LINKED_TO_RESOURCE_ID
    std::int32_t calendarId = 0; // LT_RESOURCEID
    std::int32_t eventId = 0;    // SC_EVENTID
    std::int32_t patientId = 0;  // PH_PATIENTID, 0 for none
    std::int32_t treatmentId = 0;
    std::int32_t labelColor = 0;
    std::int32_t type = 0;
    std::int32_t options = 0;
    std::int32_t state = 0;    // SC_EVENTSTATE, 2 blocks the calendar's time
    std::int32_t statusId = 0; // SC_STATUSID
    std::int32_t parentId = 0;
    std::int32_t recurrenceIndex = 0;
    NaiveMs start = 0;
    NaiveMs finish = 0;
    // Texts: where they lie in the store's arena, in the connection's encoding.
    std::uint32_t captionAt = 0, subjectAt = 0, messageAt = 0, recurrenceAt = 0;
    std::uint32_t recurrenceLength = 0;
    std::uint16_t captionLength = 0, subjectLength = 0, messageLength = 0;
    bool patientEvent = false; // SC_PATIENTEVENT
};

class TSchedulerStore : public QObject {
    Q_OBJECT
public:
    explicit TSchedulerStore(QObject* parent = nullptr);
    ~TSchedulerStore() override;

    // ---- updates: listeners hear one `changed` when the outermost update ends
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }

    // ---- calendars, in display order
    void SetCalendars(std::vector<StoreCalendar> calendars);
    const std::vector<StoreCalendar>& Calendars() const { return calendars_; }
    const StoreCalendar* FindCalendar(std::int32_t id) const;
    void MoveCalendar(std::int32_t id, int position);
    void SetCalendarVisible(std::int32_t id, bool visible);

    // ---- entries
    // Every entry with its texts and indexes, as one reload builds it before it
    // replaces what the store holds. Callers only pass it on.
    struct Content;

    // Replaces every entry with the rows of the appointment statement (columns found by
    // name), fetched on the connection's read transaction on the calling thread. On an
    // error the previous entries stay and the update ends; the error travels on.
    void Reload(TQXFBConnect& connection, const QString& selectSql);
    // Reads every row of the appointment statement into new contents, indexed and
    // ready to swap in. It touches no store and no QObject, so it may run on any thread
    // that owns the transaction's attachment. Texts stay in the bytes of the character
    // set the attachment was made with. Between rows it looks at the stop token and
    // throws FetchStopped once a stop is requested.
    static std::unique_ptr<Content> FetchContent(FbTransaction& transaction,
                                                 const QString& selectSql, const QString& charset,
                                                 std::stop_token stop = {});
    // Puts fetched contents in place of every entry, within one update (one `changed`).
    void SwapIn(std::unique_ptr<Content> content);

    // The rows written and the entry ids deleted since a change number.
    struct Delta;
    // Reads the rows of the appointment statement numbered above `after` (the statement
    // ends where a condition may follow; CHANGE_NO is one of its columns) and the ids
    // deleted above it. Like FetchContent it may run on any thread.
    static std::unique_ptr<Delta> FetchDelta(FbTransaction& transaction, const QString& selectSql,
                                             std::int64_t after, std::stop_token stop = {});
    // Writes the changed entries over (or beside) the held ones and drops the deleted,
    // within one update (one `changed`). Only the calendars whose days change are
    // re-indexed, by merging into their sorted index; rows already held as they are
    // change nothing, so fetching the same rows again is harmless.
    void ApplyDelta(const Delta& delta);
    // The highest change number of the rows loaded or applied.
    std::int64_t HighestChange() const;
    struct EntryTexts {
        QString caption, subject, message, recurrence;
    };
    // Replaces every entry with these (tools and tests).
    void SetEntries(const std::vector<std::pair<StoreEntry, EntryTexts>>& entries);

    std::size_t EntryCount() const;
    const StoreEntry* FindEntry(std::int32_t entryId) const;
    // Calls visit(entry) for every entry of the calendar that overlaps [from, to): it
    // starts before `to` and ends after `from` (an entry without duration counts as one
    // millisecond at its start). Each entry is visited once, by day and start. Returning
    // false from visit stops the walk.
    template <typename Visit>
    void ForEachEntry(std::int32_t calendarId, NaiveMs from, NaiveMs to, Visit&& visit) const;

    QString Caption(const StoreEntry& entry) const;
    QString Subject(const StoreEntry& entry) const;
    QString Message(const StoreEntry& entry) const;
    QString RecurrenceInfo(const StoreEntry& entry) const;
    // Bytes the entries take: records, indexes and texts.
    std::size_t MemoryBytes() const;

    // ---- holidays and work hours
    void ClearHolidays();
    void AddHoliday(const QDate& date, const QString& name);
    bool IsHoliday(std::int32_t day) const;
    bool IsHoliday(const QDate& date) const { return IsHoliday(dayOfDate(date)); }
    QString HolidayName(const QDate& date) const;
    std::vector<QDate> HolidayDates() const;

    // Weekdays 1 (Monday) to 7 (Sunday).
    void SetWorkDays(std::uint8_t weekdayMask) { workDays_ = weekdayMask; }
    void AddWorkDay(int weekday) { workDays_ |= static_cast<std::uint8_t>(1u << weekday); }
    bool IsWorkDay(int weekday) const { return (workDays_ >> weekday) & 1u; }
    std::uint8_t WorkDays() const { return workDays_; }
    static constexpr std::uint8_t MondayToFriday = 0b0011'1110;
    QTime WorkStart() const { return workStart_; }
    QTime WorkFinish() const { return workFinish_; }
    void SetWorkStart(const QTime& time) { workStart_ = time; }
    void SetWorkFinish(const QTime& time) { workFinish_ = time; }

signals:
    void changed();

private:
    // Entries longer than this many days are kept aside and looked at in every query,
    // so one odd entry cannot blow up the per-day index.
    static constexpr std::int32_t MaxIndexedDays = 62;
    // The days an index covers at most; entries beyond go aside too.
    static constexpr std::int32_t MaxIndexSpan = 100'000;

    struct CalendarIndex {
        std::int32_t firstDay = 0;
        std::int32_t spanFirst = 0; // entries beyond the MaxIndexSpan days from here go aside
        std::vector<std::uint32_t>
            dayBegin; // per day from firstDay, into `order`; one extra at the end
        std::vector<std::uint32_t> order; // entry positions by day, then start
        std::vector<std::uint32_t> aside; // entries not in the day index
    };
    static void buildIndexes(Content& content);
    static void buildDayIndex(const std::vector<StoreEntry>& entries,
                              std::vector<std::uint32_t>& positions, CalendarIndex& index);
    struct DayItem;
    static void fillDayIndex(std::vector<DayItem>& items, CalendarIndex& index);
    struct DeltaPlan;
    class KeptPositions;
    static void mergeIntoIndex(const std::vector<StoreEntry>& entries, const KeptPositions& kept,
                               std::vector<std::uint32_t> added, CalendarIndex& index);
    static void mergeDays(const std::vector<StoreEntry>& entries, const KeptPositions& kept,
                          const std::vector<DayItem>& fresh, CalendarIndex& index);
    void writeChangedEntries(const Delta& delta, DeltaPlan& plan);
    void removeGoneEntries(DeltaPlan& plan);
    void reindexTouchedCalendars(const DeltaPlan& plan);
    void compactArenaIfWasteful();
    static std::uint32_t appendText(Content& content, const char* bytes, std::size_t length);
    QString text(std::uint32_t at, std::size_t length) const;
    void markChanged();

    std::vector<StoreCalendar> calendars_;
    std::unique_ptr<Content> content_;
    std::vector<std::pair<std::int32_t, QString>> holidays_; // sorted by day
    std::uint8_t workDays_ = MondayToFriday;
    QTime workStart_{8, 0};
    QTime workFinish_{12, 0};
    int updateDepth_ = 0;
    bool pendingChange_ = false;
};

struct TSchedulerStore::Content {
    std::vector<StoreEntry> entries;
    std::string arena;
    std::optional<TextCodec> codec;
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId; // sorted by entry id
    std::unordered_map<std::int32_t, CalendarIndex> calendars;
    std::int64_t highestChange = 0;
    std::size_t wastedArenaBytes = 0; // texts of entries since overwritten or removed
};

struct TSchedulerStore::Delta {
    std::vector<StoreEntry> entries; // texts in `arena`
    std::string arena;
    std::vector<std::int32_t> goneIds;
    std::int64_t highestChange = 0;
};

// One update of the store for as long as it lives, so that every way out of a block,
// an error included, ends it and views never stay frozen.
class TStoreUpdate {
public:
    explicit TStoreUpdate(TSchedulerStore& store) : store_(store) { store_.BeginUpdate(); }
    ~TStoreUpdate() { store_.EndUpdate(); }
    TStoreUpdate(const TStoreUpdate&) = delete;
    TStoreUpdate& operator=(const TStoreUpdate&) = delete;

private:
    TSchedulerStore& store_;
};

inline std::size_t TSchedulerStore::EntryCount() const {
    return content_->entries.size();
}

template <typename Visit>
void TSchedulerStore::ForEachEntry(std::int32_t calendarId, NaiveMs from, NaiveMs to,
                                   Visit&& visit) const {
    const auto found = content_->calendars.find(calendarId);
    if (found == content_->calendars.end() || to <= from) {
        return;
    }
    const CalendarIndex& index = found->second;
    const std::vector<StoreEntry>& entries = content_->entries;
    const auto overlaps = [&](const StoreEntry& e) {
        return e.start < to && std::max(e.finish, e.start + 1) > from;
    };
    for (std::uint32_t position : index.aside) {
        if (overlaps(entries[position]) && !visit(entries[position])) {
            return;
        }
    }
    if (index.dayBegin.empty()) {
        return;
    }
    // An indexed entry is listed under every day it covers; it is visited under the
    // first of those days that the query covers.
    const std::int32_t queryFirst = dayOf(from);
    const std::int32_t lastIndexed =
        index.firstDay + static_cast<std::int32_t>(index.dayBegin.size()) - 2;
    const std::int32_t last = std::min(dayOf(to - 1), lastIndexed);
    for (std::int32_t day = std::max(queryFirst, index.firstDay); day <= last; ++day) {
        const std::size_t slot = static_cast<std::size_t>(day - index.firstDay);
        for (std::uint32_t i = index.dayBegin[slot]; i < index.dayBegin[slot + 1]; ++i) {
            const StoreEntry& e = entries[index.order[i]];
            if (day > queryFirst && dayOf(e.start) < day) {
                continue; // already visited under an earlier day of the query
            }
            if (overlaps(e) && !visit(e)) {
                return;
            }
        }
    }
}

} // namespace kestova::data
