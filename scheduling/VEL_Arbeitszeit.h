#pragma once
// The working-time module: per calendar and 5-minute slot of the day, which
// appointment types may be booked on which kind of day and how many appointments may
// run in parallel. It answers whether a calendar works at a time and whether a
// booking may be made, and it puts the clinic's holidays, work days and work hours
// into the scheduler's data store.
//
// After a load every answer comes from memory: no database access and no heap
// allocation per question, so the free-slot search may ask for thousands of times.

#include "data/NaiveTime.h"
#include "data/QX_FBDataSet.h"
#include "data/SchedulerStore.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace kestova::scheduling {

using data::NaiveMs;

// Bit i - 1 stands for appointment type i.
using TypeMask = std::uint32_t;

constexpr int MaxTypes = 20;
constexpr TypeMask AllTypes = (TypeMask{1} << MaxTypes) - 1;

// Kinds of day: 1..7 Monday..Sunday, then these.
constexpr int HolidayPattern = 8;
constexpr int EvenDayPattern = 9;
constexpr int OddDayPattern = 10;
constexpr int PatternCount = 10;

constexpr bool IsTypeAllowed(TypeMask mask, int type) {
    return type >= 1 && type <= MaxTypes && ((mask >> (type - 1)) & 1u);
}

// Character i "1" allows type i; characters beyond the 20th do not count.
TypeMask TypeMaskOfText(const QString& text);
QString TextOfTypeMask(TypeMask mask);

struct TArbeitsZeitSlot {
    std::array<TypeMask, PatternCount> Types{}; // by day pattern - 1
    std::int32_t MaxParallel = 0;               // one limit for every kind of day
};

// The working times of one calendar.
struct TArbeitsZeit {
    static constexpr int SlotCount = 288; // slot k: minutes 5k to 5k + 4 of the day
    static constexpr int SlotMinutes = 5;

    std::array<TArbeitsZeitSlot, SlotCount> Slots{};
    std::int32_t ResourceId = 0;

    // Seconds do not count. An end slot is the one before the end's minute, so an end
    // at 12:00 closes with the slot 11:55 and an end at 00:00 gives slot 0.
    static int SlotOfTime(const QTime& time, bool isEnd);
    static int SlotOfTime(NaiveMs time, bool isEnd);
    static int SlotOfMinute(int minuteOfDay, bool isEnd);

    // Types are only ever added, so overlapping windows allow the types of both. The
    // slot's limit becomes the smallest positive limit of the windows covering it on
    // any kind of day; a window without a limit sets one only where none is yet.
    // A pattern outside 1..10 or a missing time adds nothing.
    void AddWindow(int pattern, const QString& typesText, const QTime& begin, const QTime& end,
                   std::int32_t limit);
};

// Seconds 0: unchanged, milliseconds included; 1..30: seconds and milliseconds
// dropped; 31..59: the next whole minute.
NaiveMs RoundToMinute(NaiveMs time);
NaiveMs IncMinuteRounded(int minutes, NaiveMs time);
// Naive values: the result is a UTC QDateTime, never converted through a time zone.
QDateTime RoundToMinute(const QDateTime& time);
QDateTime IncMinuteRounded(int minutes, const QDateTime& time);

class TVELArbeitszeit : public QObject {
    Q_OBJECT
public:
    // Results of CheckAppointment.
    enum CheckResult {
        NoConflict = 0,
        OutsideWorkingTime = 1,
        TypeNotAllowed = 2,
        TooManyParallel = 3,
        BlockedByGeneralAppointment = 4
    };

    // Touches neither the connection nor the store; see LoadTypeNames.
    TVELArbeitszeit(data::TQXFBConnect& connection, data::TSchedulerStore& store,
                    QObject* parent = nullptr);

    // The store whose holidays, work days and hours a load sets and whose entries the
    // checks count. nullptr leaves the module with an empty store of its own.
    void setStore(data::TSchedulerStore* store);
    data::TSchedulerStore& Store() const { return *store_; }

    // Reads the type names once per program run; start-up calls it right after
    // creating the module (it connects the database when needed).
    void LoadTypeNames();
    // By type id 1..20; index 0 stays empty.
    const std::array<QString, MaxTypes + 1>& TypeNames() const { return typeNames_; }

    // Replaces every table; holidays, work days and work hours of the store come from
    // the database. The store's update ends also when the load fails.
    void LoadWorkingTimes(int timeScaleMinutes);
    // Replaces every table without a database (tools and tests).
    void SetTables(std::vector<TArbeitsZeit> tables);

    const TArbeitsZeit* FindResourceTimes(std::int32_t resourceId) const;
    TypeMask GetAllowedTypes(std::int32_t resourceId, NaiveMs time) const;
    QString GetAllowedTypesText(std::int32_t resourceId, NaiveMs time) const;
    bool IsWorkTimeAt(std::int32_t resourceId, NaiveMs time) const;
    // Every slot from the start to the end counts, a booking over midnight on each day
    // it covers, in order; the first objection wins. A booking ending at midnight counts
    // its day's last slot and nothing of the next day. The own entry is the stored entry
    // of the booking being checked (0 for a new booking).
    int CheckAppointment(std::int32_t resourceId, int typeId, NaiveMs start, NaiveMs finish,
                         std::int32_t ownEntryId) const;
    static QString CheckResultText(int result); // in the active language

    // Shows progress of a load (the main window's status bar).
    std::function<void(const QString&)> StatusText;

    data::TQXFBDataSet FDS_Terminarten;
    data::TQXFBDataSet FDS_resource_worktime;
    data::TQXFBDataSet FDS_Feiertage;
    data::TQXFBDataSet FDS_Resources;

private:
    void FDS_TerminartenAfterOpen();
    void showStatus(const QString& text);
    void resetWorkHours();
    void loadHolidays();
    void loadCalendar(std::int32_t resourceId, const QString& name);
    void openWorkingTimeRows(std::int32_t resourceId);
    void addWorkingTimeRow(TArbeitsZeit& table);
    void addPattern(TArbeitsZeit& table, int pattern, const QTime& begin, const QTime& end,
                    const QString& typesText, std::int32_t limit);
    void widenWorkHours(int timeScaleMinutes);
    void clearTables();
    TArbeitsZeit& appendTable(std::int32_t resourceId);
    struct DayKind {
        bool holiday;
        int parityPattern;
        int weekday;
    };
    DayKind dayKindOf(std::int32_t day) const;
    static TypeMask allowedTypesIn(const TArbeitsZeitSlot& slot, const DayKind& day);
    int checkWithinDay(const TArbeitsZeit& table, int typeId, NaiveMs start, NaiveMs finish,
                       std::int32_t ownEntryId) const;

    data::TSchedulerStore ownStore_;
    data::TSchedulerStore* store_;
    std::array<QString, MaxTypes + 1> typeNames_;
    std::vector<TArbeitsZeit> tables_;
    std::unordered_map<std::int32_t, std::size_t> tableOfResource_;
};

} // namespace kestova::scheduling
