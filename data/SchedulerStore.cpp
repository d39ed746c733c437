#include "data/SchedulerStore.h"

#include "data/DbError.h"
#include "data/QX_FBConnect.h"
#include "data/SqlParameters.h"

#include <algorithm>

namespace kestova::data {

namespace {

// Where the columns of the appointment statement stand; -1 when missing.
struct EntryColumns {
    int entryId = -1, eventId = -1, start = -1, finish = -1, type = -1, options = -1, calendar = -1,
        subject = -1, caption = -1, labelColor = -1, state = -1, status = -1, patientEvent = -1,
        message = -1, parentId = -1, recurrenceIndex = -1, recurrence = -1, patient = -1,
        treatment = -1;

    explicit EntryColumns(const std::vector<ColumnInfo>& columns) {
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
                                                      {"PH_TREATMENTID", &treatment}};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (const auto& [name, slot] : names) {
                if (columns[c].alias == name) {
                    *slot = static_cast<int>(c);
                }
            }
        }
    }
};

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
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        emit changed();
    }
}

void TSchedulerStore::markChanged() {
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
    const auto at = std::clamp<std::ptrdiff_t>(position, 0, std::ssize(calendars_));
    calendars_.insert(calendars_.begin() + at, std::move(moved));
    markChanged();
}

void TSchedulerStore::SetCalendarVisible(std::int32_t id, bool visible) {
    for (StoreCalendar& c : calendars_) {
        if (c.id == id && c.visible != visible) {
            c.visible = visible;
            markChanged();
        }
    }
}

// ---------------------------------------------------------------- entries

std::uint32_t TSchedulerStore::appendText(Content& content, const char* bytes, std::size_t length) {
    const auto at = static_cast<std::uint32_t>(content.arena.size());
    content.arena.append(bytes, length);
    return at;
}

void TSchedulerStore::Reload(TQXFBConnect& connection, const QString& selectSql) {
    TStoreUpdate update(*this);
    connection.setConnected(true);
    content_ = connection.guard([&] {
        return FetchContent(connection.Read_Transaction.handle(), selectSql, connection.CharSet());
    });
    pendingChange_ = true;
}

void TSchedulerStore::SwapIn(std::unique_ptr<Content> content) {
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

private:
    // Appends the column's text to the arena; returns its length in bytes.
    std::size_t text(const unsigned char* row, int c, std::uint32_t& offset) const {
        if (c < 0) {
            return 0;
        }
        const RawColumn raw = readRawColumn(row, columns_[static_cast<std::size_t>(c)]);
        if (raw.kind == RawColumn::Kind::Text) {
            return append(raw.text, raw.length, offset);
        }
        if (raw.kind == RawColumn::Kind::Blob) {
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
    fresh->codec.emplace(charset);
    FbStatement statement(transaction, parseNamedParameters(selectSql.toStdString()).sql);
    const std::vector<ColumnInfo> columns = statement.columns();
    const EntryReader reader(transaction, columns, fresh->arena);
    auto cursor = statement.openCursor({});
    while (cursor.nextRaw()) {
        if (stop.stop_requested()) {
            throw FetchStopped();
        }
        fresh->entries.push_back(reader.read(cursor.buffer()));
    }
    if (stop.stop_requested()) {
        throw FetchStopped();
    }
    buildIndexes(*fresh);
    return fresh;
}

void TSchedulerStore::SetEntries(const std::vector<std::pair<StoreEntry, EntryTexts>>& entries) {
    TStoreUpdate update(*this);
    auto fresh = std::make_unique<Content>();
    fresh->codec.emplace(QStringLiteral("UTF8"));
    for (const auto& [given, texts] : entries) {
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
    return dayOf(std::max(e.finish, e.start + 1) - 1);
}

} // namespace

void TSchedulerStore::buildIndexes(Content& content) {
    const auto& entries = content.entries;
    content.byId.reserve(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        content.byId.emplace_back(entries[i].entryId, i);
    }
    std::sort(content.byId.begin(), content.byId.end());

    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> dayIndexed;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const StoreEntry& e = entries[i];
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

// Lists each entry under every day it covers, by day and start. The table spans at most
// MaxIndexSpan days around the middle of the entries; an entry that reaches beyond goes
// aside whole, so it is neither lost past an edge nor listed twice.
void TSchedulerStore::buildDayIndex(const std::vector<StoreEntry>& entries,
                                    std::vector<std::uint32_t>& positions, CalendarIndex& index) {
    const auto middle = positions.begin() + static_cast<std::ptrdiff_t>(positions.size() / 2);
    std::nth_element(positions.begin(), middle, positions.end(),
                     [&](auto a, auto b) { return entries[a].start < entries[b].start; });
    const std::int32_t spanFirst = firstDayOf(entries[*middle]) - MaxIndexSpan / 2;
    const std::int32_t spanLast = spanFirst + MaxIndexSpan - 1;

    struct Item {
        std::int32_t day;
        NaiveMs start;
        std::uint32_t position;
    };
    std::vector<Item> items;
    items.reserve(positions.size());
    for (std::uint32_t position : positions) {
        const StoreEntry& e = entries[position];
        if (firstDayOf(e) < spanFirst || lastDayOf(e) > spanLast) {
            index.aside.push_back(position);
            continue;
        }
        for (std::int32_t day = firstDayOf(e); day <= lastDayOf(e); ++day) {
            items.push_back({day, e.start, position});
        }
    }
    if (items.empty()) {
        return;
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.day != b.day ? a.day < b.day : a.start < b.start;
    });
    index.firstDay = items.front().day;
    const auto span = static_cast<std::size_t>(items.back().day - index.firstDay + 1);
    index.dayBegin.assign(span + 1, 0);
    index.order.reserve(items.size());
    for (const Item& item : items) {
        ++index.dayBegin[static_cast<std::size_t>(item.day - index.firstDay) + 1];
        index.order.push_back(item.position);
    }
    for (std::size_t d = 1; d < index.dayBegin.size(); ++d) {
        index.dayBegin[d] += index.dayBegin[d - 1];
    }
}

const StoreEntry* TSchedulerStore::FindEntry(std::int32_t entryId) const {
    const auto& byId = content_->byId;
    const auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(entryId, 0u));
    if (it == byId.end() || it->first != entryId) {
        return nullptr;
    }
    return &content_->entries[it->second];
}

QString TSchedulerStore::text(std::uint32_t at, std::size_t length) const {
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
    markChanged();
}

void TSchedulerStore::AddHoliday(const QDate& date, const QString& name) {
    const std::int32_t day = dayOfDate(date);
    const auto it = std::lower_bound(holidays_.begin(), holidays_.end(), day,
                                     [](const auto& h, std::int32_t d) { return h.first < d; });
    holidays_.insert(it, {day, name});
    markChanged();
}

bool TSchedulerStore::IsHoliday(std::int32_t day) const {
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
    for (const auto& [day, name] : holidays_) {
        dates.push_back(dateOfDay(day));
    }
    return dates;
}

} // namespace kestova::data
