#pragma once
// The data module that several windows share: the appointments of the scheduler, the
// calendars, the treatments, the waiting room, the scheduler settings, the
// installation settings and the holidays, with the procedures that change them.
//
// Creating the module does not touch the database, so tools and tests can create it
// without a server. The start-up calls Open() right after creating it: that opens the
// holidays and thereby connects as the fixed user.

#include "data/QX_FBDataSet.h"
#include "data/QX_FBQuery.h"
#include "data/QX_FBStoredProc.h"
#include "data/ZOR_FBConnect.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>

namespace kestova::data {

// The waiting-room list. Its calculated fields need facts about all its rows at once,
// so it reports the appointment ids it read before their fields are calculated.
class TWaitingroomDataSet : public TQXFBDataSet {
public:
    using TQXFBDataSet::TQXFBDataSet;

    // Called on every open with the WAI_EVENTID of every row, in row order.
    std::function<void(const QList<qint64>& eventIds)> OnRowsRead;

protected:
    void doOpen(std::vector<Record>& records) override;
};

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(TQXFBConnect& connection = ZOR_FB(), QObject* parent = nullptr);

    // Opens what the module keeps open for its whole life (the holidays).
    void Open();

    // What dtEvent selects: every calendar row of every appointment, with the patient
    // number in front of the title.
    static QString EventSelectSql();
    // The appointment store's statement: dtEvent's with the rows' change numbers, so a
    // reload can ask for what changed since the last.
    static QString StoreSelectSql();

    TQXFBDataSet dtEvent;
    TQXFBDataSet dtResources;
    TQXFBDataSet dtTreatment;
    TWaitingroomDataSet dtWaitingroom;
    TQXFBQuery QRY_GetResourcesForWaitingroom;
    // The calendar names of every appointment of the waiting room in one statement.
    TQXFBQuery QRY_GetResourcesForWaitingroomList;
    TQXFBDataSet dtResourcesForEvent;
    TQXFBDataSet dtSchedulerSetting;
    TQXFBDataSet dtSettingsEvents;
    TQXFBDataSet dtSettingsStaffGroup;
    TQXFBDataSet dtSettingsObjectGroup;
    TQXFBDataSet dtResourcesColor;
    TQXFBDataSet FDS_SystemInfo;
    TQXFBDataSet FDS_Feiertage;
    TQXFBStoredProc spUpdateEvtStatus;
    TQXFBStoredProc spClearWaitingroom;
    TQXFBStoredProc SPUpdateNow;
    TQXFBStoredProc spExeProcedure;
    TQXFBStoredProc SP;

    // The time of day the waiting times are measured against.
    std::function<QTime()> Clock = [] { return QTime::currentTime(); };

    // The value of the installation setting named name (any letter case) as text, read
    // anew; empty when anything fails.
    QString GetSystemInfoValue(const QString& name);
    // The storage folder with a closing backslash, as text; FileSystemPath() of it is
    // what file functions take.
    QString GetStoragePath();

    // The calendar names of each appointment: staff calendars first, then by group.
    QHash<qint64, QStringList> ResourceNamesOf(const QList<qint64>& eventIds);

    // What dtWaitingroom selects when filtered by a calendar: the patients whose
    // appointment has a row on it, once for each such row; 0 stands for every calendar.
    static QString WaitingroomFilterSql(std::int32_t calendarId);
    // Reads the waiting-room list again, filtered by the calendar (0: none). The filter
    // holds for every window that shows the list until it is set again. When the
    // filtered list cannot be read, the unfiltered one is, and the answer is false.
    bool FilterWaitingroom(std::int32_t calendarId);
    // The calendar the waiting-room list is filtered by; 0 for none.
    std::int32_t WaitingroomCalendarId() const { return waitingroomCalendarId_; }

    TQXFBConnect& Connection() const { return connection_; }

private:
    void setUpAppointments();
    void setUpLookups();
    void setUpSettings();
    void setUpWaitingroom();
    void setUpHolidays();
    void setUpProcedures();
    void calculateWaitingroomFields(TDataSet& dataSet);
    void openWaitingroomFor(std::int32_t calendarId);

    TQXFBConnect& connection_;
    QHash<qint64, QStringList> waitingroomResources_;
    std::int32_t waitingroomCalendarId_ = 0;
};

// The module of the running program, set by the start-up that owns it.
inline TDM* DM = nullptr;

// "(column in (1, 2, ...) or column in (...))" with at most perList ids in each list,
// the most the server accepts in one list. ids must not be empty.
QString IdInLists(const QString& column, const QList<qint64>& ids, int perList = 1500);

} // namespace kestova::data
