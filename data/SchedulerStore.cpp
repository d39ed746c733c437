/*
 * Keeps appointment entries from a select in a compact form. Entries are fixed-size records whose
 * texts are byte ranges in one arena string. A byId list, sorted by entry id, maps ids to
 * positions, and a per-calendar index lists positions by day and start, with long or far-off
 * entries kept aside. Content is rebuilt whole by Reload, SwapIn or SetEntries, or updated in
 * place by ApplyDelta from rows whose CHANGE_NO lies above the highest seen. Mutators mark a
 * pending change inside a TStoreUpdate, and EndUpdate emits changed once when the update depth
 * returns to zero. Calendars and holidays sorted by day are kept alongside.
 */
#include "data/SchedulerStore.h"

#include "data/DbError.h"
#include "data/QX_FBConnect.h"
#include "data/SqlParameters.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace kestova::data {

namespace {

// Where the columns of the appointment statement stand; -1 when missing.
struct EntryColumns {
    // -1 marks a column the statement lacks; the readers below then return 0 or empty text for it.
    int entryId = -1, eventId = -1, start = -1, finish = -1, type = -1, options = -1, calendar = -1,
        subject = -1, caption = -1, labelColor = -1, state = -1, status = -1, patientEvent = -1,
        message = -1, parentId = -1, recurrenceIndex = -1, recurrence = -1, patient = -1,
        treatment = -1, changeNo = -1;

    explicit EntryColumns(const std::vector<ColumnInfo>& columns) {
        // Aliases must match exactly. If two columns carry the same alias, the later column wins,
        // because the outer loop runs in column order.
        const std::pair<const char*, int*> names[] = {{"LINKED_TO_RESOURCE_ID", &entryId},
                                                      {"SC_EVENTID", &eventId},
                                                      {"SC_EVENTSTART", &start},
                                                      {"SC_EVENTFINISH", &finish},
                                                      {"SC_EVENTTYPE", &type},
                                                      {"SC_EVENTOPTIONS", &options},
                                                      {"LT_RESOURCEID", &calendar},
                                                      {"SC_EVENTSUBJECT", &subject},
                                                      {"SC_EVENTTITLE", &caption},
                                                      {"SC_LABELCOLOR", &labelColor},
                                                      {"SC_EVENTSTATE", &state},
                                                      {"SC_STATUSID", &status},
                                                      {"SC_PATIENTEVENT", &patientEvent},
                                                      {"SC_EVENTNOTE", &message},
                                                      {"SC_PARENTID", &parentId},
                                                      {"SC_RECURRENCEINDEX", &recurrenceIndex},
                                                      {"SC_RECURRENCEINFO", &recurrence},
                                                      {"PH_PATIENTID", &patient},
                                                      {"PH_TREATMENTID", &treatment},
                                                      {"CHANGE_NO", &changeNo}};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (const auto& [name, slot] : names) {
                if (columns[c].alias == name) {
                    *slot = static_cast<int>(c);
                }
            }
        }
    }
};

// A missing column, or a value of any kind other than Integer, reads as 0.
std::int64_t bigintAt(const unsigned char* row, const std::vector<ColumnInfo>& columns, int c) {
    if (c < 0) {
        return 0;
    }
    const RawColumn raw = readRawColumn(row, columns[static_cast<std::size_t>(c)]);
    return raw.kind == RawColumn::Kind::Integer ? raw.integer : 0;
}

// Integers are narrowed to 32 bits, and booleans read as 1 or 0.
std::int32_t integerAt(const unsigned char* row, const std::vector<ColumnInfo>& columns, int c) {
    if (c < 0) {
        return 0;
    }
    const RawColumn raw = readRawColumn(row, columns[static_cast<std::size_t>(c)]);
    switch (raw.kind) {
    case RawColumn::Kind::Integer:
        return static_cast<std::int32_t>(raw.integer);
    case RawColumn::Kind::Boolean:
        return raw.boolean ? 1 : 0;
    default:
        return 0;
    }
}

// A date-only value is read with a zero time part. Missing columns and other kinds read as 0.
NaiveMs timeAt(const unsigned char* row, const std::vector<ColumnInfo>& columns, int c) {
    if (c < 0) {
        return 0;
    }
    const RawColumn raw = readRawColumn(row, columns[static_cast<std::size_t>(c)]);
    if (raw.kind == RawColumn::Kind::Timestamp) {
        return fromEngineTimestamp(raw.date, raw.time);
    }
    if (raw.kind == RawColumn::Kind::Date) {
        return fromEngineTimestamp(raw.date, 0);
    }
    return 0;
}

} // namespace

TSchedulerStore::TSchedulerStore(QObject* parent)
    : QObject(parent), content_(std::make_unique<Content>()) {}

TSchedulerStore::~TSchedulerStore() = default;

void TSchedulerStore::EndUpdate() {
    // An EndUpdate with no open update does nothing. Only the outermost EndUpdate emits, and only
    // if something was marked during the batch.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        emit changed();
    }
}

void TSchedulerStore::markChanged() {
    // While an update is open, the signal is deferred so that a batch of changes redraws once.
    if (updateDepth_ > 0) {
        pendingChange_ = true;
    } else {
        emit changed();
    }
}

// ---------------------------------------------------------------- calendars

void TSchedulerStore::SetCalendars(std::vector<StoreCalendar> calendars) {
    calendars_ = std::move(calendars);
    markChanged();
}

const StoreCalendar* TSchedulerStore::FindCalendar(std::int32_t id) const {
    const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                                 [id](const StoreCalendar& c) { return c.id == id; });
    return it == calendars_.end() ? nullptr : &*it;
}

void TSchedulerStore::MoveCalendar(std::int32_t id, int position) {
    const auto it = std::find_if(calendars_.begin(), calendars_.end(),
                                 [id](const StoreCalendar& c) { return c.id == id; });
    if (it == calendars_.end()) {
        return;
    }
    StoreCalendar moved = std::move(*it);
    calendars_.erase(it);
    // The position is clamped to the list after removal. With three calendars, moving one to
    // position 10 puts it last, at index 2. An unknown id changes nothing and emits nothing.
    const auto at = std::clamp<std::ptrdiff_t>(position, 0, std::ssize(calendars_));
    calendars_.insert(calendars_.begin() + at, std::move(moved));
    markChanged();
}

void TSchedulerStore::SetCalendarVisible(std::int32_t id, bool visible) {
    for (StoreCalendar& c : calendars_) {
        // The signal is emitted only when the flag actually flips, so setting the same value again
        // is silent.
        if (c.id == id && c.visible != visible) {
            c.visible = visible;
            markChanged();
        }
    }
}

// ---------------------------------------------------------------- entries

std::uint32_t TSchedulerStore::appendText(Content& content, const char* bytes, std::size_t length) {
    // Returns the offset where the bytes begin. Offsets are kept in 32 bits.
    const auto at = static_cast<std::uint32_t>(content.arena.size());
    content.arena.append(bytes, length);
    return at;
}

void TSchedulerStore::Reload(TQXFBConnect& connection, const QString& selectSql) {
    TStoreUpdate update(*this);
    connection.setConnected(true);
    // If the fetch throws, content_ is never assigned, so the old content stays and pendingChange_
    // is not set.
    content_ = connection.guard([&] {
        return FetchContent(connection.Read_Transaction.handle(), selectSql, connection.CharSet());
    });
    // Setting the flag makes the update scope's end emit changed once.
    pendingChange_ = true;
}

void TSchedulerStore::SwapIn(std::unique_ptr<Content> content) {
    // Takes content already fetched, for example by FetchContent, and replaces the whole store
    // with it.
    TStoreUpdate update(*this);
    content_ = std::move(content);
    pendingChange_ = true;
}

namespace {

// Reads one row of the appointment statement; texts go into the contents' arena.
class EntryReader {
public:
    EntryReader(FbTransaction& transaction, const std::vector<ColumnInfo>& columns,
                std::string& arena)
        : transaction_(transaction), columns_(columns), at_(columns), arena_(arena) {}

    // Any nonzero patient-event value counts as true. Caption, subject and message lengths are
    // kept in 16 bits and recurrence in 32.
    StoreEntry read(const unsigned char* row) const {
        StoreEntry e;
        e.entryId = integerAt(row, columns_, at_.entryId);
        e.calendarId = integerAt(row, columns_, at_.calendar);
        e.eventId = integerAt(row, columns_, at_.eventId);
        e.patientId = integerAt(row, columns_, at_.patient);
        e.treatmentId = integerAt(row, columns_, at_.treatment);
        e.labelColor = integerAt(row, columns_, at_.labelColor);
        e.type = integerAt(row, columns_, at_.type);
        e.options = integerAt(row, columns_, at_.options);
        e.state = integerAt(row, columns_, at_.state);
        e.statusId = integerAt(row, columns_, at_.status);
        e.parentId = integerAt(row, columns_, at_.parentId);
        e.recurrenceIndex = integerAt(row, columns_, at_.recurrenceIndex);
        e.patientEvent = integerAt(row, columns_, at_.patientEvent) != 0;
        e.start = timeAt(row, columns_, at_.start);
        e.finish = timeAt(row, columns_, at_.finish);
        e.captionLength = static_cast<std::uint16_t>(text(row, at_.caption, e.captionAt));
        e.subjectLength = static_cast<std::uint16_t>(text(row, at_.subject, e.subjectAt));
        e.messageLength = static_cast<std::uint16_t>(text(row, at_.message, e.messageAt));
        e.recurrenceLength = static_cast<std::uint32_t>(text(row, at_.recurrence, e.recurrenceAt));
        return e;
    }
    std::int64_t changeNo(const unsigned char* row) const {
        return bigintAt(row, columns_, at_.changeNo);
    }

private:
    // Appends the column's text to the arena; returns its length in bytes.
    std::size_t text(const unsigned char* row, int c, std::uint32_t& offset) const {
        // For null or other kinds of value, the length is 0 and the offset is left as it was.
        if (c < 0) {
            return 0;
        }
        const RawColumn raw = readRawColumn(row, columns_[static_cast<std::size_t>(c)]);
        if (raw.kind == RawColumn::Kind::Text) {
            return append(raw.text, raw.length, offset);
        }
        if (raw.kind == RawColumn::Kind::Blob) {
            // Blob text is read through the transaction, so the transaction must stay open while
            // rows are read.
            const std::string blob = transaction_.readBlob(raw.blobId);
            return append(blob.data(), blob.size(), offset);
        }
        return 0;
    }
    std::size_t append(const char* bytes, std::size_t length, std::uint32_t& offset) const {
        offset = static_cast<std::uint32_t>(arena_.size());
        arena_.append(bytes, length);
        return length;
    }

    FbTransaction& transaction_;
    const std::vector<ColumnInfo>& columns_;
    const EntryColumns at_;
    std::string& arena_;
};

} // namespace

std::unique_ptr<TSchedulerStore::Content> TSchedulerStore::FetchContent(FbTransaction& transaction,
                                                                        const QString& selectSql,
                                                                        const QString& charset,
                                                                        std::stop_token stop) {
    auto fresh = std::make_unique<Content>();
    // The codec comes from the connection's character set, so the arena bytes are decoded later
    // exactly as fetched.
    fresh->codec.emplace(charset);
    FbStatement statement(transaction, parseNamedParameters(selectSql.toStdString()).sql);
    const std::vector<ColumnInfo> columns = statement.columns();
    const EntryReader reader(transaction, columns, fresh->arena);
    // The cursor opens with no values, so the select may have no parameters left after parsing.
    auto cursor = statement.openCursor({});
    while (cursor.nextRaw()) {
        // The stop request is checked before each row and once after the last. Throwing discards
        // the partly filled content with its unique_ptr.
        if (stop.stop_requested()) {
            throw FetchStopped();
        }
        fresh->entries.push_back(reader.read(cursor.buffer()));
        // A missing CHANGE_NO column reads as 0, so highestChange then stays 0.
        fresh->highestChange = std::max(fresh->highestChange, reader.changeNo(cursor.buffer()));
    }
    if (stop.stop_requested()) {
        throw FetchStopped();
    }
    buildIndexes(*fresh);
    return fresh;
}

std::unique_ptr<TSchedulerStore::Delta> TSchedulerStore::FetchDelta(FbTransaction& transaction,
                                                                    const QString& selectSql,
                                                                    std::int64_t after,
                                                                    std::stop_token stop) {
    auto delta = std::make_unique<Delta>();
    // Starting from the given mark means a delta with no rows keeps the caller's highest change.
    delta->highestChange = after;
    // The filter is appended to the select text, so the select must end where a WHERE clause can
    // follow.
    FbStatement statement(transaction, parseNamedParameters(selectSql.toStdString()).sql +
                                           " where CHANGE_NO > ?");
    const std::vector<ColumnInfo> columns = statement.columns();
    // Texts go into the delta's own arena. writeChangedEntries copies them into the content's
    // arena.
    const EntryReader reader(transaction, columns, delta->arena);
    auto cursor = statement.openCursor({after});
    while (cursor.nextRaw()) {
        if (stop.stop_requested()) {
            throw FetchStopped();
        }
        delta->entries.push_back(reader.read(cursor.buffer()));
        delta->highestChange = std::max(delta->highestChange, reader.changeNo(cursor.buffer()));
    }
    // Deleted rows are read from a separate table after the same mark, and they raise
    // highestChange too. A missing id or number reads as 0.
    for (const auto& row : transaction.query("select LINKED_TO_RESOURCE_ID, CHANGE_NO from "
                                             "LINKED_TO_RESOURCE_GONE where CHANGE_NO > ?",
                                             {after})) {
        delta->goneIds.push_back(static_cast<std::int32_t>(toInt(row[0]).value_or(0)));
        delta->highestChange = std::max(delta->highestChange, toInt(row[1]).value_or(0));
    }
    if (stop.stop_requested()) {
        throw FetchStopped();
    }
    return delta;
}

void TSchedulerStore::SetEntries(const std::vector<std::pair<StoreEntry, EntryTexts>>& entries) {
    TStoreUpdate update(*this);
    auto fresh = std::make_unique<Content>();
    // Texts are stored as UTF-8 here, so the content decodes them with a UTF8 codec whatever the
    // connection uses.
    fresh->codec.emplace(QStringLiteral("UTF8"));
    for (const auto& [given, texts] : entries) {
        // Any offsets in the given entry are replaced by those of its texts in the new arena.
        StoreEntry e = given;
        const auto put = [&](const QString& text, std::uint32_t& offset) {
            const QByteArray bytes = text.toUtf8();
            offset = appendText(*fresh, bytes.constData(), static_cast<std::size_t>(bytes.size()));
            return static_cast<std::size_t>(bytes.size());
        };
        e.captionLength = static_cast<std::uint16_t>(put(texts.caption, e.captionAt));
        e.subjectLength = static_cast<std::uint16_t>(put(texts.subject, e.subjectAt));
        e.messageLength = static_cast<std::uint16_t>(put(texts.message, e.messageAt));
        e.recurrenceLength = static_cast<std::uint32_t>(put(texts.recurrence, e.recurrenceAt));
        fresh->entries.push_back(e);
    }
    buildIndexes(*fresh);
    content_ = std::move(fresh);
    pendingChange_ = true;
}

namespace {

std::int32_t firstDayOf(const StoreEntry& e) {
    return dayOf(e.start);
}
// An entry without duration counts as one millisecond at its start.
std::int32_t lastDayOf(const StoreEntry& e) {
    // The finish is exclusive: a finish exactly at the start of a day does not count that day. A
    // zero-length or reversed entry, where finish is not after start, yields start, so it lies on
    // its start day only.
    return dayOf(std::max(e.finish, e.start + 1) - 1);
}

} // namespace

void TSchedulerStore::buildIndexes(Content& content) {
    const auto& entries = content.entries;
    // byId pairs are sorted by id and then by position. Lookups use lower_bound on (id, 0), which
    // finds the first pair for an id.
    content.byId.reserve(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        content.byId.emplace_back(entries[i].entryId, i);
    }
    std::sort(content.byId.begin(), content.byId.end());

    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> dayIndexed;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const StoreEntry& e = entries[i];
        // Entries covering MaxIndexedDays or more days are kept aside in their calendar, unlisted
        // by day. All others are grouped per calendar and get a day table. content.calendars
        // creates the index on first use.
        if (lastDayOf(e) - firstDayOf(e) >= MaxIndexedDays) {
            content.calendars[e.calendarId].aside.push_back(i);
        } else {
            dayIndexed[e.calendarId].push_back(i);
        }
    }
    for (auto& [calendar, positions] : dayIndexed) {
        buildDayIndex(entries, positions, content.calendars[calendar]);
    }
}

// Ordered by day and then by start. Entries with equal starts have no fixed order among
// themselves.
struct TSchedulerStore::DayItem {
    std::int32_t day;
    NaiveMs start;
    std::uint32_t position;

    bool operator<(const DayItem& other) const {
        return day != other.day ? day < other.day : start < other.start;
    }
};

namespace {

bool beyondSpan(const StoreEntry& e, std::int32_t spanFirst, std::int32_t spanDays) {
    // The span covers days spanFirst to spanFirst + spanDays − 1, inclusive. An entry touching any
    // day outside it counts as beyond.
    return firstDayOf(e) < spanFirst || lastDayOf(e) > spanFirst + spanDays - 1;
}

} // namespace

// Lists each entry under every day it covers, by day and start. The table spans at most
// MaxIndexSpan days around the middle of the entries; an entry that reaches beyond goes
// aside whole, so it is neither lost past an edge nor listed twice.
void TSchedulerStore::buildDayIndex(const std::vector<StoreEntry>& entries,
                                    std::vector<std::uint32_t>& positions, CalendarIndex& index) {
    if (positions.empty()) {
        return;
    }
    const auto middle = positions.begin() + static_cast<std::ptrdiff_t>(positions.size() / 2);
    // nth_element finds the median start in linear time and reorders the caller's positions
    // vector. The span is then centred on the median entry's first day.
    std::nth_element(positions.begin(), middle, positions.end(),
                     [&](auto a, auto b) { return entries[a].start < entries[b].start; });
    index.spanFirst = firstDayOf(entries[*middle]) - MaxIndexSpan / 2;

    std::vector<DayItem> items;
    items.reserve(positions.size());
    for (std::uint32_t position : positions) {
        const StoreEntry& e = entries[position];
        if (beyondSpan(e, index.spanFirst, MaxIndexSpan)) {
            index.aside.push_back(position);
            continue;
        }
        // A multi-day entry gets one item per day it covers, so an entry over three days appears
        // in order three times.
        for (std::int32_t day = firstDayOf(e); day <= lastDayOf(e); ++day) {
            items.push_back({day, e.start, position});
        }
    }
    std::sort(items.begin(), items.end());
    fillDayIndex(items, index);
}

// Makes the day table of items sorted by day and start.
void TSchedulerStore::fillDayIndex(std::vector<DayItem>& items, CalendarIndex& index) {
    // An empty item list clears both tables and leaves firstDay as it was.
    index.dayBegin.clear();
    index.order.clear();
    if (items.empty()) {
        return;
    }
    index.firstDay = items.front().day;
    const auto span = static_cast<std::size_t>(items.back().day - index.firstDay + 1);
    // One counter per day plus an end slot. Counts go one slot ahead, and a running sum then turns
    // them into start offsets. Items on days 5, 5 and 7 give firstDay 5 and counts [0,2,0,1],
    // which become [0,2,2,3]. Day 5 is then order[0..2), day 6 is empty and day 7 is order[2..3).
    index.dayBegin.assign(span + 1, 0);
    index.order.reserve(items.size());
    for (const DayItem& item : items) {
        ++index.dayBegin[static_cast<std::size_t>(item.day - index.firstDay) + 1];
        index.order.push_back(item.position);
    }
    for (std::size_t d = 1; d < index.dayBegin.size(); ++d) {
        index.dayBegin[d] += index.dayBegin[d - 1];
    }
}

// ---------------------------------------------------------------- changes since a reload

// What applying a delta does to positions and calendars, in the positions held before.
struct TSchedulerStore::DeltaPlan {
    // oldCount is the number of entries before the delta; positions at or beyond it are new. gone
    // holds the positions of deleted entries.
    std::size_t oldCount = 0;
    std::unordered_set<std::uint32_t> unlisted;             // leave their calendar's index
    std::unordered_map<std::uint32_t, std::uint32_t> moved; // kept, at a new position
    std::vector<std::int32_t> toList; // entry ids to list under their (new) calendar and days
    std::unordered_set<std::int32_t> touched; // calendars to re-index
    std::vector<std::uint32_t> gone;
};

namespace {

bool sameValues(const StoreEntry& a, const StoreEntry& b) {
    // Text lengths are compared but offsets are not, because the same text lies at different
    // offsets in different arenas.
    return a.entryId == b.entryId && a.calendarId == b.calendarId && a.eventId == b.eventId &&
           a.patientId == b.patientId && a.treatmentId == b.treatmentId &&
           a.labelColor == b.labelColor && a.type == b.type && a.options == b.options &&
           a.state == b.state && a.statusId == b.statusId && a.parentId == b.parentId &&
           a.recurrenceIndex == b.recurrenceIndex && a.start == b.start && a.finish == b.finish &&
           a.patientEvent == b.patientEvent && a.captionLength == b.captionLength &&
           a.subjectLength == b.subjectLength && a.messageLength == b.messageLength &&
           a.recurrenceLength == b.recurrenceLength;
}

bool sameTexts(const std::string& arenaA, const StoreEntry& a, const std::string& arenaB,
               const StoreEntry& b) {
    // The lengths come from a only. That is safe because the caller checks sameValues first, and
    // && stops there when the lengths differ.
    const auto same = [&](std::uint32_t atA, std::uint32_t atB, std::size_t length) {
        return std::string_view(arenaA).substr(atA, length) ==
               std::string_view(arenaB).substr(atB, length);
    };
    return same(a.captionAt, b.captionAt, a.captionLength) &&
           same(a.subjectAt, b.subjectAt, a.subjectLength) &&
           same(a.messageAt, b.messageAt, a.messageLength) &&
           same(a.recurrenceAt, b.recurrenceAt, a.recurrenceLength);
}

bool samePlace(const StoreEntry& a, const StoreEntry& b) {
    // Day-index order depends only on calendar, start and finish. While these hold, an overwritten
    // entry keeps its index slot.
    return a.calendarId == b.calendarId && a.start == b.start && a.finish == b.finish;
}

std::size_t textBytes(const StoreEntry& e) {
    // These bytes become waste in the arena once the entry's texts are replaced or removed.
    return std::size_t{e.captionLength} + e.subjectLength + e.messageLength + e.recurrenceLength;
}

// Removes the ids by finding each (the list is sorted), then closing the gaps in one pass.
void eraseIds(std::vector<std::pair<std::int32_t, std::uint32_t>>& byId,
              const std::unordered_set<std::int32_t>& ids) {
    std::vector<std::size_t> found;
    for (std::int32_t id : ids) {
        // Ids not in the list are ignored.
        const auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, 0u));
        if (it != byId.end() && it->first == id) {
            found.push_back(static_cast<std::size_t>(it - byId.begin()));
        }
    }
    std::sort(found.begin(), found.end());
    // Compaction starts at the first removed slot, since everything before it stays. For 5 pairs
    // with slots 1 and 3 removed, slot 2 moves to 1, slot 4 moves to 2, and the list is resized to
    // 3.
    std::size_t write = found.empty() ? byId.size() : found.front();
    auto gap = found.begin();
    for (std::size_t read = write; read < byId.size(); ++read) {
        if (gap != found.end() && *gap == read) {
            ++gap;
            continue;
        }
        byId[write++] = byId[read];
    }
    byId.resize(write);
}

std::optional<std::uint32_t>
positionOf(const std::vector<std::pair<std::int32_t, std::uint32_t>>& byId, std::int32_t id) {
    const auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, 0u));
    if (it == byId.end() || it->first != id) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace

void TSchedulerStore::ApplyDelta(const Delta& delta) {
    TStoreUpdate update(*this);
    DeltaPlan plan;
    // Writes come first, so new entries are in byId before gone ids are looked up, and a row both
    // written and gone can be recognised.
    writeChangedEntries(delta, plan);
    std::unordered_set<std::int32_t> written;
    for (const StoreEntry& e : delta.entries) {
        written.insert(e.entryId);
    }
    std::unordered_set<std::uint32_t> gone;
    for (std::int32_t id : delta.goneIds) {
        // A row the same reading still shows was deleted and written again.
        const auto position = written.count(id) ? std::nullopt : positionOf(content_->byId, id);
        // A repeated gone id is taken once, so no position is removed twice.
        if (position && gone.insert(*position).second) {
            plan.gone.push_back(*position);
        }
    }
    // This order is needed: removal moves tail entries into holes, then indexing resolves newly
    // listed ids through the updated byId, and only then is the arena compacted with final
    // offsets.
    removeGoneEntries(plan);
    reindexTouchedCalendars(plan);
    content_->highestChange = std::max(content_->highestChange, delta.highestChange);
    compactArenaIfWasteful();
    pendingChange_ = true;
}

// Overwrites held entries in place (their positions stay) and appends new ones.
void TSchedulerStore::writeChangedEntries(const Delta& delta, DeltaPlan& plan) {
    Content& c = *content_;
    // Positions below oldCount are those the existing indexes refer to.
    plan.oldCount = c.entries.size();
    std::vector<std::pair<std::int32_t, std::uint32_t>> added;
    for (const StoreEntry& fetched : delta.entries) {
        const auto position = positionOf(c.byId, fetched.entryId);
        // Entries identical in values and texts are skipped, so they add no bytes to the arena and
        // no work to the index.
        if (position && sameValues(c.entries[*position], fetched) &&
            sameTexts(c.arena, c.entries[*position], delta.arena, fetched)) {
            continue;
        }
        StoreEntry e = fetched;
        e.captionAt = appendText(c, delta.arena.data() + fetched.captionAt, e.captionLength);
        e.subjectAt = appendText(c, delta.arena.data() + fetched.subjectAt, e.subjectLength);
        e.messageAt = appendText(c, delta.arena.data() + fetched.messageAt, e.messageLength);
        e.recurrenceAt =
            appendText(c, delta.arena.data() + fetched.recurrenceAt, e.recurrenceLength);
        // A new entry is appended at the end, listed fresh and marks its calendar for re-indexing.
        if (!position) {
            added.emplace_back(e.entryId, static_cast<std::uint32_t>(c.entries.size()));
            c.entries.push_back(e);
            plan.toList.push_back(e.entryId);
            plan.touched.insert(e.calendarId);
            continue;
        }
        StoreEntry& held = c.entries[*position];
        c.wastedArenaBytes += textBytes(held);
        // When calendar, start or finish change, the old slot is dropped and the entry is listed
        // again. Both the old and the new calendar are touched.
        if (!samePlace(held, e)) {
            plan.unlisted.insert(*position);
            plan.touched.insert(held.calendarId);
            plan.touched.insert(e.calendarId);
            plan.toList.push_back(e.entryId);
        }
        held = e;
    }
    if (added.empty()) {
        return;
    }
    // Added ids are absent from byId, so sorting them and merging once keeps byId sorted without a
    // full re-sort.
    std::sort(added.begin(), added.end());
    const auto middle = static_cast<std::ptrdiff_t>(c.byId.size());
    c.byId.insert(c.byId.end(), added.begin(), added.end());
    std::inplace_merge(c.byId.begin(), c.byId.begin() + middle, c.byId.end());
}

// Fills the holes of removed entries with the last ones, so positions stay dense.
void TSchedulerStore::removeGoneEntries(DeltaPlan& plan) {
    Content& c = *content_;
    if (plan.gone.empty()) {
        return;
    }
    // Gone positions are sorted, so holes fill in ascending order. All of them lie below oldCount,
    // because ids written in this delta are never gone.
    std::sort(plan.gone.begin(), plan.gone.end());
    std::unordered_set<std::int32_t> goneIds;
    for (std::uint32_t position : plan.gone) {
        const StoreEntry& e = c.entries[position];
        goneIds.insert(e.entryId);
        plan.unlisted.insert(position);
        plan.touched.insert(e.calendarId);
        c.wastedArenaBytes += textBytes(e);
    }
    eraseIds(c.byId, goneIds);
    const auto keep = static_cast<std::uint32_t>(c.entries.size() - plan.gone.size());
    auto hole = plan.gone.begin();
    // The survivors at or after keep match the holes below keep one for one. For 6 entries with
    // positions 1 and 4 gone, keep is 4, position 4 is skipped and entry 5 moves into hole 1.
    for (std::uint32_t from = keep; from < c.entries.size(); ++from) {
        if (std::binary_search(plan.gone.begin(), plan.gone.end(), from)) {
            continue;
        }
        const std::uint32_t to = *hole++;
        c.entries[to] = c.entries[from];
        const auto id = c.entries[to].entryId;
        // The moved entry is not gone, so its id is still in byId and this lower_bound finds it.
        std::lower_bound(c.byId.begin(), c.byId.end(), std::make_pair(id, 0u))->second = to;
        // Only entries from before the delta need remapping in the old indexes. Newly added ones
        // are listed by id at their final position.
        if (from < plan.oldCount) {
            plan.moved.emplace(from, to);
            plan.touched.insert(c.entries[to].calendarId);
        }
    }
    c.entries.resize(keep);
}

// Where an entry listed before a delta stands afterwards. Nearly every entry stays
// where it was; one byte per position tells so without a lookup.
class TSchedulerStore::KeptPositions {
public:
    // An entry both unlisted and moved stays Unlisted, so it is dropped from the old index and
    // listed again through toList. Positions at or beyond oldCount count as unchanged.
    explicit KeptPositions(const DeltaPlan& plan) : mark_(plan.oldCount, Kept), moved_(plan.moved) {
        for (std::uint32_t position : plan.unlisted) {
            if (position < mark_.size()) {
                mark_[position] = Unlisted;
            }
        }
        for (const auto& [from, to] : moved_) {
            if (mark_[from] == Kept) {
                mark_[from] = Moved;
            }
        }
    }
    bool unchanged(std::uint32_t position) const {
        return position >= mark_.size() || mark_[position] == Kept;
    }
    // None when the entry leaves the index.
    std::optional<std::uint32_t> operator()(std::uint32_t position) const {
        if (unchanged(position)) {
            return position;
        }
        if (mark_[position] == Unlisted) {
            return std::nullopt;
        }
        return moved_.at(position);
    }

private:
    enum : std::uint8_t { Kept, Unlisted, Moved };
    std::vector<std::uint8_t> mark_;
    // This references plan.moved, so the plan must outlive this object.
    const std::unordered_map<std::uint32_t, std::uint32_t>& moved_;
};

void TSchedulerStore::reindexTouchedCalendars(const DeltaPlan& plan) {
    Content& c = *content_;
    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> listed;
    for (std::int32_t id : plan.toList) {
        // Positions are read after removal, so they are final. Written ids are never removed, so
        // the lookup always finds them.
        const std::uint32_t position = *positionOf(c.byId, id);
        listed[c.entries[position].calendarId].push_back(position);
    }
    const KeptPositions kept(plan);
    for (std::int32_t calendar : plan.touched) {
        CalendarIndex& index = c.calendars[calendar];
        // Calendars without new entries get an empty list, and only the remapping of their old
        // entries happens.
        mergeIntoIndex(c.entries, kept, listed[calendar], index);
        if (index.order.empty() && index.aside.empty()) {
            // A calendar left with no entries at all is removed from the map.
            c.calendars.erase(calendar);
        }
    }
}

// Walks the old index (already by day and start), skipping entries that leave it, and
// merges the newly listed entries in: linear in the calendar's entries, no full sort.
// Only on days that get new entries are starts compared.
void TSchedulerStore::mergeIntoIndex(const std::vector<StoreEntry>& entries,
                                     const KeptPositions& kept, std::vector<std::uint32_t> added,
                                     CalendarIndex& index) {
    std::vector<std::uint32_t> aside;
    for (std::uint32_t position : index.aside) {
        // Old aside entries are remapped, and those that leave the index are dropped.
        if (const auto now = kept(position)) {
            aside.push_back(*now);
        }
    }
    std::vector<std::uint32_t> daily;
    for (std::uint32_t position : added) {
        const StoreEntry& e = entries[position];
        (lastDayOf(e) - firstDayOf(e) >= MaxIndexedDays ? aside : daily).push_back(position);
    }
    // A calendar without a day table, new or emptied earlier, gets one built from scratch around
    // its added entries.
    if (index.dayBegin.empty()) {
        index.aside = std::move(aside);
        buildDayIndex(entries, daily, index);
        return;
    }
    std::vector<DayItem> fresh;
    for (std::uint32_t position : daily) {
        const StoreEntry& e = entries[position];
        // An existing table keeps its spanFirst, so added entries outside that span go aside
        // rather than shifting the span.
        if (beyondSpan(e, index.spanFirst, MaxIndexSpan)) {
            aside.push_back(position);
            continue;
        }
        for (std::int32_t day = firstDayOf(e); day <= lastDayOf(e); ++day) {
            fresh.push_back({day, e.start, position});
        }
    }
    std::sort(fresh.begin(), fresh.end());
    index.aside = std::move(aside);
    mergeDays(entries, kept, fresh, index);
}

void TSchedulerStore::mergeDays(const std::vector<StoreEntry>& entries, const KeptPositions& kept,
                                const std::vector<DayItem>& fresh, CalendarIndex& index) {
    const std::int32_t oldFirst = index.firstDay;
    const auto oldDays = static_cast<std::int32_t>(index.dayBegin.size()) - 1;
    // The day range widens to cover fresh days. Old days 10 to 12 with fresh items on days 8 and
    // 12 give days 8 to 12 and a dayBegin of 6 slots.
    std::int32_t first = oldFirst, last = oldFirst + oldDays - 1;
    if (!fresh.empty()) {
        first = std::min(first, fresh.front().day);
        last = std::max(last, fresh.back().day);
    }
    std::vector<std::uint32_t> dayBegin(static_cast<std::size_t>(last - first + 2), 0);
    std::vector<std::uint32_t> order;
    order.reserve(index.order.size() + fresh.size());
    auto next = fresh.begin();
    for (std::int32_t day = first; day <= last; ++day) {
        dayBegin[static_cast<std::size_t>(day - first)] = static_cast<std::uint32_t>(order.size());
        const std::int32_t slot = day - oldFirst;
        if (slot >= 0 && slot < oldDays) {
            const auto from = index.dayBegin[static_cast<std::size_t>(slot)];
            const auto to = index.dayBegin[static_cast<std::size_t>(slot) + 1];
            for (std::uint32_t i = from; i < to; ++i) {
                const std::uint32_t held = index.order[i];
                // Checking unchanged first avoids the hash lookup for the usual case of an entry
                // that stayed put.
                const auto now = kept.unchanged(held) ? std::optional(held) : kept(held);
                if (!now) {
                    continue;
                }
                // Kept entries have the same start as before, so each old day stays sorted. Fresh
                // items go in before the first held entry that starts later. When starts are
                // equal, the held entry comes first.
                while (next != fresh.end() && next->day == day &&
                       next->start < entries[*now].start) {
                    order.push_back((next++)->position);
                }
                order.push_back(*now);
            }
        }
        while (next != fresh.end() && next->day == day) {
            order.push_back((next++)->position);
        }
    }
    dayBegin.back() = static_cast<std::uint32_t>(order.size());
    index.firstDay = first;
    index.dayBegin = std::move(dayBegin);
    index.order = std::move(order);
    // An index left with no items clears its day table, so the next merge rebuilds it and an empty
    // calendar can be erased.
    if (index.order.empty()) {
        index.dayBegin.clear();
    }
}

// Texts written over or removed stay in the arena until it is more waste than use.
void TSchedulerStore::compactArenaIfWasteful() {
    Content& c = *content_;
    // Compaction waits until waste is at least 64 KiB and at least half the arena. With a 200 KiB
    // arena, 90 KiB of waste is kept, while 100 KiB triggers compaction.
    if (c.wastedArenaBytes < 64 * 1024 || c.wastedArenaBytes * 2 < c.arena.size()) {
        return;
    }
    std::string compact;
    compact.reserve(c.arena.size() - c.wastedArenaBytes);
    const auto keep = [&](std::uint32_t& at, std::size_t length) {
        const auto from = at;
        at = static_cast<std::uint32_t>(compact.size());
        compact.append(c.arena, from, length);
    };
    // Only texts of current entries are copied, and each entry's offsets are rewritten to the new
    // arena.
    for (StoreEntry& e : c.entries) {
        keep(e.captionAt, e.captionLength);
        keep(e.subjectAt, e.subjectLength);
        keep(e.messageAt, e.messageLength);
        keep(e.recurrenceAt, e.recurrenceLength);
    }
    c.arena = std::move(compact);
    c.wastedArenaBytes = 0;
}

std::int64_t TSchedulerStore::HighestChange() const {
    return content_->highestChange;
}

// The pointer stays valid only until the content changes, because appends can reallocate entries
// and a reload replaces them.
const StoreEntry* TSchedulerStore::FindEntry(std::int32_t entryId) const {
    const auto& byId = content_->byId;
    const auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(entryId, 0u));
    if (it == byId.end() || it->first != entryId) {
        return nullptr;
    }
    return &content_->entries[it->second];
}

QString TSchedulerStore::text(std::uint32_t at, std::size_t length) const {
    // Zero-length text, or content without a codec, yields an empty string.
    if (length == 0 || !content_->codec) {
        return {};
    }
    return content_->codec->decode(content_->arena.data() + at, length);
}

QString TSchedulerStore::Caption(const StoreEntry& e) const {
    return text(e.captionAt, e.captionLength);
}
QString TSchedulerStore::Subject(const StoreEntry& e) const {
    return text(e.subjectAt, e.subjectLength);
}
QString TSchedulerStore::Message(const StoreEntry& e) const {
    return text(e.messageAt, e.messageLength);
}
QString TSchedulerStore::RecurrenceInfo(const StoreEntry& e) const {
    return text(e.recurrenceAt, e.recurrenceLength);
}

std::size_t TSchedulerStore::MemoryBytes() const {
    const Content& c = *content_;
    // Capacities are counted, so reserved but unused space is included. Map nodes and holidays are
    // not counted.
    std::size_t bytes = c.entries.capacity() * sizeof(StoreEntry) + c.arena.capacity() +
                        c.byId.capacity() * sizeof(c.byId[0]);
    for (const auto& [id, index] : c.calendars) {
        bytes += sizeof(index) +
                 (index.dayBegin.capacity() + index.order.capacity() + index.aside.capacity()) *
                     sizeof(std::uint32_t);
    }
    return bytes;
}

// ---------------------------------------------------------------- holidays

void TSchedulerStore::ClearHolidays() {
    holidays_.clear();
    // This emits even when there were no holidays.
    markChanged();
}

void TSchedulerStore::AddHoliday(const QDate& date, const QString& name) {
    const std::int32_t day = dayOfDate(date);
    // A new holiday goes before any existing ones for the same day, so the list stays sorted by
    // day. HolidayName then returns the most recently added name.
    const auto it = std::lower_bound(holidays_.begin(), holidays_.end(), day,
                                     [](const auto& h, std::int32_t d) { return h.first < d; });
    holidays_.insert(it, {day, name});
    markChanged();
}

bool TSchedulerStore::IsHoliday(std::int32_t day) const {
    // The binary search relies on AddHoliday keeping the list sorted.
    const auto it = std::lower_bound(holidays_.begin(), holidays_.end(), day,
                                     [](const auto& h, std::int32_t d) { return h.first < d; });
    return it != holidays_.end() && it->first == day;
}

QString TSchedulerStore::HolidayName(const QDate& date) const {
    const std::int32_t day = dayOfDate(date);
    const auto it = std::lower_bound(holidays_.begin(), holidays_.end(), day,
                                     [](const auto& h, std::int32_t d) { return h.first < d; });
    return it != holidays_.end() && it->first == day ? it->second : QString();
}

std::vector<QDate> TSchedulerStore::HolidayDates() const {
    std::vector<QDate> dates;
    // Dates come in ascending order, and a day added twice appears twice.
    for (const auto& [day, name] : holidays_) {
        dates.push_back(dateOfDay(day));
    }
    return dates;
}

} // namespace kestova::data
