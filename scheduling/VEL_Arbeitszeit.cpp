#include "scheduling/VEL_Arbeitszeit.h"

#include "data/VEL_DataModul_Lang.h"
#include "scheduling/CalendarList.h"

#include <QCoreApplication>
#include <algorithm>

namespace kestova::scheduling {

using data::MsPerDay;
using data::MsPerMinute;

namespace {

constexpr NaiveMs MsPerSlot = TArbeitsZeit::SlotMinutes * MsPerMinute;

// Column prefixes of RESOURCE_WORKTIME by day pattern - 1.
constexpr std::array<const char*, PatternCount> PatternColumns = {"MO", "DI", "MI", "DO", "FR",
                                                                  "SA", "SO", "FE", "GE", "UN"};

constexpr NaiveMs floorDiv(NaiveMs a, NaiveMs b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

constexpr NaiveMs ceilDiv(NaiveMs a, NaiveMs b) {
    return -floorDiv(-a, b);
}

// 1970-01-01 was a Thursday.
constexpr int weekdayOf(std::int32_t day) {
    return static_cast<int>(((day % 7) + 7 + 3) % 7) + 1;
}

class UpdateScope {
public:
    explicit UpdateScope(data::TSchedulerStore& store) : store_(store) { store_.BeginUpdate(); }
    ~UpdateScope() { store_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    data::TSchedulerStore& store_;
};

// What the entries of a calendar put into one slot of a booking.
struct SlotTally {
    std::int32_t entries = 0; // the own entry included
    bool own = false;
    bool blocked = false; // another entry with state 2
};
using SlotTallies = std::array<SlotTally, TArbeitsZeit::SlotCount>;

// Slot s of a day counts an entry when the entry overlaps T + 1 minute to T + 4
// minutes, T being the slot's start. Solved for s, clamped to the booking's slots.
std::pair<int, int> slotsCounting(const data::StoreEntry& entry, NaiveMs dayStart, int first,
                                  int last) {
    const NaiveMs start = entry.start - dayStart;
    const NaiveMs finish = std::max(entry.finish, entry.start + 1) - dayStart;
    const NaiveMs from = floorDiv(start - 4 * MsPerMinute, MsPerSlot) + 1;
    const NaiveMs to = ceilDiv(finish - MsPerMinute, MsPerSlot) - 1;
    return {static_cast<int>(std::max<NaiveMs>(from, first)),
            static_cast<int>(std::min<NaiveMs>(to, last))};
}

// One walk over the calendar's entries of the booking's period, instead of one per slot.
void tallyEntries(const data::TSchedulerStore& store, std::int32_t resourceId, NaiveMs dayStart,
                  int first, int last, std::int32_t ownEntryId, SlotTallies& tallies) {
    const NaiveMs from = dayStart + first * MsPerSlot + MsPerMinute;
    const NaiveMs to = dayStart + last * MsPerSlot + 4 * MsPerMinute;
    store.ForEachEntry(resourceId, from, to, [&](const data::StoreEntry& entry) {
        const auto [s0, s1] = slotsCounting(entry, dayStart, first, last);
        const bool own = entry.entryId == ownEntryId;
        for (int s = s0; s <= s1; ++s) {
            SlotTally& tally = tallies[static_cast<std::size_t>(s)];
            ++tally.entries;
            tally.own = tally.own || own;
            tally.blocked = tally.blocked || (!own && entry.state == 2);
        }
        return true;
    });
}

int parallelResult(const SlotTally& tally, std::int32_t maxParallel) {
    if (tally.entries == 0) {
        return TVELArbeitszeit::NoConflict;
    }
    if (tally.blocked) {
        return TVELArbeitszeit::BlockedByGeneralAppointment;
    }
    const std::int32_t count = tally.entries + (tally.own ? 0 : 1);
    return maxParallel < count ? TVELArbeitszeit::TooManyParallel : TVELArbeitszeit::NoConflict;
}

// Work hours live in a time of day: a widened hour that would leave the day stops at
// its edge instead of wrapping round to the other end.
QTime timeOfDayClamped(NaiveMs ms) {
    return QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::clamp<NaiveMs>(ms, 0, MsPerDay - 1)));
}

} // namespace

// ---------------------------------------------------------------- types and tables

TypeMask TypeMaskOfText(const QString& text) {
    TypeMask mask = 0;
    const int length = std::min<int>(MaxTypes, static_cast<int>(text.size()));
    for (int i = 0; i < length; ++i) {
        if (text[i] == u'1') {
            mask |= TypeMask{1} << i;
        }
    }
    return mask;
}

QString TextOfTypeMask(TypeMask mask) {
    QString text(MaxTypes, u'0');
    for (int type = 1; type <= MaxTypes; ++type) {
        if (IsTypeAllowed(mask, type)) {
            text[type - 1] = u'1';
        }
    }
    return text;
}

int TArbeitsZeit::SlotOfMinute(int minuteOfDay, bool isEnd) {
    // Truncated toward zero, so an end at 00:00 gives slot 0 rather than -1.
    return (isEnd ? minuteOfDay - 1 : minuteOfDay) / SlotMinutes;
}

int TArbeitsZeit::SlotOfTime(const QTime& time, bool isEnd) {
    return SlotOfMinute(time.hour() * 60 + time.minute(), isEnd);
}

int TArbeitsZeit::SlotOfTime(NaiveMs time, bool isEnd) {
    return SlotOfMinute(static_cast<int>(data::msOfDay(time) / MsPerMinute), isEnd);
}

void TArbeitsZeit::AddWindow(int pattern, const QString& typesText, const QTime& begin,
                             const QTime& end, std::int32_t limit) {
    if (pattern < 1 || pattern > PatternCount || !begin.isValid() || !end.isValid()) {
        return;
    }
    const TypeMask types = TypeMaskOfText(typesText);
    const int last = SlotOfTime(end, true);
    for (int s = SlotOfTime(begin, false); s <= last; ++s) {
        TArbeitsZeitSlot& slot = Slots[static_cast<std::size_t>(s)];
        slot.Types[static_cast<std::size_t>(pattern - 1)] |= types;
        if (slot.MaxParallel == 0) {
            slot.MaxParallel = limit;
        } else if (limit > 0) {
            slot.MaxParallel = std::min(slot.MaxParallel, limit);
        }
    }
}

// ---------------------------------------------------------------- time helpers

NaiveMs RoundToMinute(NaiveMs time) {
    const NaiveMs withinMinute = data::msOfDay(time) % MsPerMinute;
    const NaiveMs seconds = withinMinute / 1000;
    if (seconds == 0) {
        return time;
    }
    const NaiveMs minute = time - withinMinute;
    return seconds <= 30 ? minute : minute + MsPerMinute;
}

NaiveMs IncMinuteRounded(int minutes, NaiveMs time) {
    return RoundToMinute(time + minutes * MsPerMinute);
}

QDateTime RoundToMinute(const QDateTime& time) {
    return data::fromNaiveMs(RoundToMinute(data::toNaiveMs(time)));
}

QDateTime IncMinuteRounded(int minutes, const QDateTime& time) {
    return data::fromNaiveMs(IncMinuteRounded(minutes, data::toNaiveMs(time)));
}

// ---------------------------------------------------------------- the module

TVELArbeitszeit::TVELArbeitszeit(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                                 QObject* parent)
    : QObject(parent), FDS_Terminarten(connection), FDS_resource_worktime(connection),
      FDS_Feiertage(connection), FDS_Resources(connection), store_(&store) {
    FDS_Terminarten.SelectSQL = "select * from ZO$SC_EVENTTYPE";
    FDS_Terminarten.AfterOpen = [this](data::TDataSet&) { FDS_TerminartenAfterOpen(); };
    FDS_resource_worktime.SelectSQL =
        "SELECT * FROM resource_worktime where RESOURCE_ID=:RESOURCE_ID";
    FDS_Feiertage.SelectSQL = "select * from feiertage";
    FDS_Resources.SelectSQL = QString::fromLatin1(CalendarListSql);
}

void TVELArbeitszeit::setStore(data::TSchedulerStore* store) {
    store_ = store ? store : &ownStore_;
}

void TVELArbeitszeit::LoadTypeNames() {
    FDS_Terminarten.Open();
}

void TVELArbeitszeit::FDS_TerminartenAfterOpen() {
    typeNames_ = {};
    for (; !FDS_Terminarten.Eof(); FDS_Terminarten.Next()) {
        const qint64 id = FDS_Terminarten.FieldByName("ET_EVENTTYPEID").AsInteger();
        if (id >= 1 && id <= MaxTypes) {
            typeNames_[static_cast<std::size_t>(id)] =
                FDS_Terminarten.FieldByName("BEZEICHNUNG").AsString();
        }
    }
}

// ---------------------------------------------------------------- loading

void TVELArbeitszeit::LoadWorkingTimes(int timeScaleMinutes) {
    UpdateScope update(*store_);
    showStatus(QStringLiteral("Lade Feiertage"));
    loadHolidays();
    clearTables();
    // Each load starts from the control's first values, so loading again neither
    // widens the hours once more nor keeps a work day that no longer has a window.
    resetWorkHours();
    FDS_Resources.Reopen();
    for (; !FDS_Resources.Eof(); FDS_Resources.Next()) {
        loadCalendar(
            static_cast<std::int32_t>(FDS_Resources.FieldByName("SR_RESOURCEID").AsInteger()),
            FDS_Resources.FieldByName("SR_RESOURCENAME").AsString());
    }
    showStatus({});
    widenWorkHours(timeScaleMinutes);
}

void TVELArbeitszeit::showStatus(const QString& text) {
    if (StatusText) {
        StatusText(text);
    }
    QCoreApplication::processEvents();
}

void TVELArbeitszeit::resetWorkHours() {
    store_->SetWorkDays(data::TSchedulerStore::MondayToFriday);
    store_->SetWorkStart(QTime(8, 0));
    store_->SetWorkFinish(QTime(12, 0));
}

void TVELArbeitszeit::loadHolidays() {
    store_->ClearHolidays();
    FDS_Feiertage.Reopen();
    for (; !FDS_Feiertage.Eof(); FDS_Feiertage.Next()) {
        const QDate date = FDS_Feiertage.FieldByName("DATUM").AsDate();
        if (date.isValid()) {
            store_->AddHoliday(date, FDS_Feiertage.FieldByName("BEZEICHNUNG").AsString());
        }
    }
}

void TVELArbeitszeit::loadCalendar(std::int32_t resourceId, const QString& name) {
    showStatus(data::TDM_Texts().text("IDS_10") + name);
    TArbeitsZeit& table = appendTable(resourceId);
    openWorkingTimeRows(resourceId);
    for (; !FDS_resource_worktime.Eof(); FDS_resource_worktime.Next()) {
        addWorkingTimeRow(table);
    }
}

// A calendar without rows of its own works by the general working time (id 0).
void TVELArbeitszeit::openWorkingTimeRows(std::int32_t resourceId) {
    FDS_resource_worktime.setParam("RESOURCE_ID", resourceId);
    FDS_resource_worktime.Reopen();
    if (FDS_resource_worktime.IsEmpty()) {
        FDS_resource_worktime.setParam("RESOURCE_ID", 0);
        FDS_resource_worktime.Reopen();
    }
}

void TVELArbeitszeit::addWorkingTimeRow(TArbeitsZeit& table) {
    const auto field = [this](const QString& name) -> data::TField& {
        return FDS_resource_worktime.FieldByName(name);
    };
    // The settings window shows an empty TERMINARTEN as every type allowed; reading it
    // the same way keeps a new, unedited row from silently closing the calendar.
    QString types = field("TERMINARTEN").AsString();
    if (types.isEmpty()) {
        types = TextOfTypeMask(AllTypes);
    }
    const auto limit = static_cast<std::int32_t>(field("MAXTERMINE").AsInteger());
    for (int pattern = 1; pattern <= PatternCount; ++pattern) {
        const QString prefix = PatternColumns[static_cast<std::size_t>(pattern - 1)];
        const data::TField& begin = field(prefix + "_BEGINN");
        const data::TField& end = field(prefix + "_ENDE");
        if (!begin.IsNull() && !end.IsNull()) {
            addPattern(table, pattern, begin.AsTime(), end.AsTime(), types, limit);
        }
    }
}

void TVELArbeitszeit::addPattern(TArbeitsZeit& table, int pattern, const QTime& begin,
                                 const QTime& end, const QString& typesText, std::int32_t limit) {
    if (pattern <= 7) {
        store_->AddWorkDay(pattern);
    }
    if (begin < store_->WorkStart()) {
        store_->SetWorkStart(begin);
    }
    if (end > store_->WorkFinish()) {
        store_->SetWorkFinish(end);
    }
    table.AddWindow(pattern, typesText, begin, end, limit);
}

// The day view's work-time-only mode then shows one time step before the earliest and
// after the latest working time.
void TVELArbeitszeit::widenWorkHours(int timeScaleMinutes) {
    const NaiveMs start = store_->WorkStart().msecsSinceStartOfDay();
    const NaiveMs finish = store_->WorkFinish().msecsSinceStartOfDay();
    store_->SetWorkStart(timeOfDayClamped(IncMinuteRounded(-timeScaleMinutes, start)));
    store_->SetWorkFinish(timeOfDayClamped(IncMinuteRounded(timeScaleMinutes, finish)));
}

// ---------------------------------------------------------------- tables

void TVELArbeitszeit::SetTables(std::vector<TArbeitsZeit> tables) {
    clearTables();
    tables_ = std::move(tables);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        tableOfResource_.emplace(tables_[i].ResourceId, i); // the first table of an id wins
    }
}

void TVELArbeitszeit::clearTables() {
    tables_.clear();
    tableOfResource_.clear();
}

TArbeitsZeit& TVELArbeitszeit::appendTable(std::int32_t resourceId) {
    TArbeitsZeit& table = tables_.emplace_back();
    table.ResourceId = resourceId;
    tableOfResource_.emplace(resourceId, tables_.size() - 1);
    return table;
}

const TArbeitsZeit* TVELArbeitszeit::FindResourceTimes(std::int32_t resourceId) const {
    const auto found = tableOfResource_.find(resourceId);
    return found == tableOfResource_.end() ? nullptr : &tables_[found->second];
}

// ---------------------------------------------------------------- questions

TypeMask TVELArbeitszeit::GetAllowedTypes(std::int32_t resourceId, NaiveMs time) const {
    const TArbeitsZeit* table = FindResourceTimes(resourceId);
    if (!table) {
        return 0;
    }
    const auto slot = static_cast<std::size_t>(TArbeitsZeit::SlotOfTime(time, false));
    return allowedTypesIn(table->Slots[slot], dayKindOf(data::dayOf(time)));
}

QString TVELArbeitszeit::GetAllowedTypesText(std::int32_t resourceId, NaiveMs time) const {
    return TextOfTypeMask(GetAllowedTypes(resourceId, time));
}

bool TVELArbeitszeit::IsWorkTimeAt(std::int32_t resourceId, NaiveMs time) const {
    return GetAllowedTypes(resourceId, time) != 0;
}

TVELArbeitszeit::DayKind TVELArbeitszeit::dayKindOf(std::int32_t day) const {
    return {store_->IsHoliday(day),
            data::dateOfDay(day).day() % 2 == 1 ? OddDayPattern : EvenDayPattern, weekdayOf(day)};
}

// On a holiday only the holiday windows count. Wherever the even or odd days have a
// window at a time of day, the weekday windows at that time of day count on no day.
TypeMask TVELArbeitszeit::allowedTypesIn(const TArbeitsZeitSlot& slot, const DayKind& day) {
    int pattern = day.weekday;
    if (day.holiday) {
        pattern = HolidayPattern;
    } else if ((slot.Types[EvenDayPattern - 1] | slot.Types[OddDayPattern - 1]) != 0) {
        pattern = day.parityPattern;
    }
    return slot.Types[static_cast<std::size_t>(pattern - 1)];
}

int TVELArbeitszeit::CheckAppointment(std::int32_t resourceId, int typeId, NaiveMs start,
                                      NaiveMs finish, std::int32_t ownEntryId) const {
    const TArbeitsZeit* table = FindResourceTimes(resourceId);
    if (!table) {
        return NoConflict;
    }
    const std::int32_t firstDay = data::dayOf(start);
    if (data::dayOf(finish) <= firstDay) {
        return checkWithinDay(*table, typeId, start, finish, ownEntryId);
    }
    // Slots are times of day, so a booking over midnight is checked one day at a time.
    // A piece reaching midnight ends at the day's last millisecond, which keeps the
    // day's last slot in it; a booking ending at midnight adds no piece after it.
    const std::int32_t lastDay = data::dayOf(finish - 1);
    for (std::int32_t day = firstDay; day <= lastDay; ++day) {
        const NaiveMs from = std::max(start, data::startOfDay(day));
        const NaiveMs to = std::min(finish, data::startOfDay(day + 1) - 1);
        if (const int result = checkWithinDay(*table, typeId, from, to, ownEntryId)) {
            return result;
        }
    }
    return NoConflict;
}

// Slots from the start's time of day to the finish's, on the start's date.
int TVELArbeitszeit::checkWithinDay(const TArbeitsZeit& table, int typeId, NaiveMs start,
                                    NaiveMs finish, std::int32_t ownEntryId) const {
    const int first = TArbeitsZeit::SlotOfTime(start, false);
    const int last = TArbeitsZeit::SlotOfTime(finish, true);
    if (last < first) {
        return NoConflict;
    }
    const std::int32_t day = data::dayOf(start);
    const DayKind kind = dayKindOf(day);
    SlotTallies tallies{};
    tallyEntries(*store_, table.ResourceId, data::startOfDay(day), first, last, ownEntryId,
                 tallies);
    for (auto s = static_cast<std::size_t>(first); s <= static_cast<std::size_t>(last); ++s) {
        const TArbeitsZeitSlot& slot = table.Slots[s];
        const TypeMask allowed = allowedTypesIn(slot, kind);
        if (allowed == 0) {
            return OutsideWorkingTime;
        }
        if (typeId >= 1 && typeId <= MaxTypes && !IsTypeAllowed(allowed, typeId)) {
            return TypeNotAllowed;
        }
        if (const int result = parallelResult(tallies[s], slot.MaxParallel)) {
            return result;
        }
    }
    return NoConflict;
}

QString TVELArbeitszeit::CheckResultText(int result) {
    static constexpr std::array<const char*, 5> Ids = {nullptr, "IDS_6", "IDS_7", "IDS_8", "IDS_9"};
    if (result < 1 || result > 4) {
        return {};
    }
    return data::TDM_Texts().text(Ids[static_cast<std::size_t>(result)]);
}

} // namespace kestova::scheduling
