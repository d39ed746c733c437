/*
 * Sets up the data module's datasets, queries and procedures, all on one connection, giving each
 * its SQL, fields and handlers. For the waiting room, once rows are read the event ids are
 * collected and every row's calendar names are fetched in one statement into a hash. The
 * calculated fields of each row are then filled from that hash and the clock. FilterWaitingroom
 * reopens the list for one calendar, falling back to all patients if that fails. There are also
 * helpers for the appointment statements and the system-info values.
 */
#include "data/VEL_DataModul.h"

#include "data/DbError.h"
#include "data/ZOR_ALLG_FUNC.h"

#include <QLocale>
#include <cstdlib>

namespace kestova::data {

namespace {

// Room for the "hh:mm:ss" text of the waiting time.
constexpr int WaitingtimeSize = 10;
// The Resource field's width; the joined calendar names are cut to it.
constexpr int ResourceSize = 50;
const char* const ResourceSeparator = " || ";

// The same joins and order as QRY_GetResourcesForWaitingroom; the calendar row's key
// settles calendars of one group in the order they were booked.
const char* const ResourcesOfEventsSql =
    "select LT.LT_EVENTID, LT.LT_RESOURCEID, SR.SR_RESOURCENAME, coalesce(SR.sr_groupid, 1) "
    "AS GROUPID, coalesce(GR.GR_TYPE, 0) AS GTYPE from LINKED_TO_RESOURCE LT, "
    "SCHEDULER_RESOURCES_VIEW SR LEFT JOIN ZO$SC_GROUP GR ON GR.gr_groupid = SR.sr_groupid "
    "where LT.LT_RESOURCEID = SR.SR_RESOURCEID and %1 ORDER BY GTYPE DESC, GROUPID, "
    "LT.LINKED_TO_RESOURCE_ID";

// %1 is the title column: EventSelectSql prefixes the patient number, while RefreshSQL reads the
// plain title.
const char* const EventColumns =
    "SELECT LINKED_TO_RESOURCE_ID, SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, "
    "SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTSUBJECT, %1, SC_LABELCOLOR, SC_EVENTSTATE, "
    "SC_STATUSID, SC_PATIENTEVENT, SC_EVENTNOTE, SC_PARENTID, SC_RECURRENCEINDEX, "
    "SC_RECURRENCEINFO, PH_PATIENTID, PH_TREATMENTID FROM EVENT_VIEW";

// A span of the clock as a time of day; the sign is dropped, so a start later in the
// day than now (the clock passed midnight) still shows how far apart they are.
QTime spanAsTime(const QTime& from, const QTime& to) {
    // msecsTo is negative when to is earlier, so from 10:15:00 to 09:45:00 gives -1800000 ms and,
    // after abs, 00:30:00.
    return QTime::fromMSecsSinceStartOfDay(std::abs(from.msecsTo(to)));
}

QTime cutToSeconds(const QTime& time) {
    // Milliseconds are dropped: came in 09:00:00.900, now 09:00:10.100 shows 00:00:10 rather than
    // 00:00:09.
    return QTime(time.hour(), time.minute(), time.second());
}

void addGroupFields(TQXFBDataSet& dataSet) {
    // Shared by the staff and object group datasets, which read the same table.
    dataSet.AddField("GR_GROUPID", TFieldType::Integer);
    dataSet.AddField("GR_GROUPTITLE", TFieldType::String, 80);
    dataSet.AddField("GR_TYPE", TFieldType::Integer);
}

TField& addCalculated(TDataSet& dataSet, const QString& name, TFieldType type, int size = 0) {
    TField& field = dataSet.AddField(name, type, size);
    // Marked calculated, so the value comes from the calc-fields handler rather than from the
    // statement.
    field.Calculated = true;
    return field;
}

} // namespace

// ---------------------------------------------------------------- waiting-room list

void TWaitingroomDataSet::doOpen(std::vector<Record>& records) {
    // The base class reads the records first; the handler only sees rows already read.
    TQXFBDataSet::doOpen(records);
    if (!OnRowsRead) {
        return;
    }
    // The column index is looked up once; rows without an event id are skipped, so the list can be
    // shorter than the rows.
    const auto column = static_cast<std::size_t>(FieldByName("WAI_EVENTID").Index());
    QList<qint64> eventIds;
    eventIds.reserve(static_cast<qsizetype>(records.size()));
    for (const Record& record : records) {
        if (!record.at(column).isNull()) {
            eventIds.push_back(record.at(column).toLongLong());
        }
    }
    OnRowsRead(eventIds);
}

// Splits ids into lists of perList each, joined with " or ", e.g. ids 1, 2, 3 with perList 2 give
// "(LT.LT_EVENTID in (1, 2) or LT.LT_EVENTID in (3))". perList must be above zero, since the loop
// advances by it, and empty ids give "()".
QString IdInLists(const QString& column, const QList<qint64>& ids, int perList) {
    QStringList lists;
    for (qsizetype first = 0; first < ids.size(); first += perList) {
        QStringList numbers;
        for (const qint64 id : ids.mid(first, perList)) {
            numbers.push_back(QString::number(id));
        }
        lists.push_back(column + QStringLiteral(" in (") + numbers.join(QStringLiteral(", ")) +
                        QLatin1Char(')'));
    }
    return QLatin1Char('(') + lists.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// ---------------------------------------------------------------- module

TDM::TDM(TQXFBConnect& connection, QObject* parent)
    : QObject(parent), dtEvent(connection), dtResources(connection), dtTreatment(connection),
      dtWaitingroom(connection), QRY_GetResourcesForWaitingroom(connection),
      QRY_GetResourcesForWaitingroomList(connection), dtResourcesForEvent(connection),
      dtSchedulerSetting(connection), dtSettingsEvents(connection),
      dtSettingsStaffGroup(connection), dtSettingsObjectGroup(connection),
      dtResourcesColor(connection), FDS_SystemInfo(connection), FDS_Feiertage(connection),
      spUpdateEvtStatus(connection), spClearWaitingroom(connection), SPUpdateNow(connection),
      spExeProcedure(connection), SP(connection), connection_(connection) {
    setObjectName(QStringLiteral("DM"));
    setUpAppointments();
    setUpLookups();
    setUpSettings();
    setUpWaitingroom();
    setUpHolidays();
    setUpProcedures();
}

void TDM::Open() {
    // Only the holidays are opened here; the other datasets are opened where they are used.
    FDS_Feiertage.Open();
}

QString TDM::EventSelectSql() {
    // With no patient, the concatenation is NULL and coalesce leaves the title alone; patient 42
    // with title "Check" shows "42 - Check".
    return QString::fromLatin1(EventColumns)
               .arg(QStringLiteral("coalesce(person.patient_id|| ' - ','') || SC_EVENTTITLE as "
                                   "SC_EVENTTITLE")) +
           QStringLiteral(" left join person on EVENT_VIEW.ph_patientid=person.person_id");
}

QString TDM::StoreSelectSql() {
    QString sql = EventSelectSql();
    // " FROM EVENT_VIEW" occurs once in the event statement, so CHANGE_NO becomes the last column
    // of the select list.
    return sql.replace(QStringLiteral(" FROM EVENT_VIEW"),
                       QStringLiteral(", EVENT_VIEW.CHANGE_NO FROM EVENT_VIEW"));
}

void TDM::setUpAppointments() {
    dtEvent.setObjectName(QStringLiteral("dtEvent"));
    dtEvent.SelectSQL = EventSelectSql();
    // Only the times, type, options, state, parent and recurrence are written back; the title,
    // subject and note are not.
    dtEvent.UpdateSQL = QStringLiteral(
        "UPDATE SCHEDULEREVENT SET SC_EVENTSTART = :SC_EVENTSTART, SC_EVENTFINISH = "
        ":SC_EVENTFINISH, SC_EVENTTYPE = :SC_EVENTTYPE, SC_EVENTOPTIONS = :SC_EVENTOPTIONS , "
        "SC_EVENTSTATE = :SC_EVENTSTATE, SC_PARENTID = :SC_PARENTID, SC_RECURRENCEINDEX = "
        ":SC_RECURRENCEINDEX, SC_RECURRENCEINFO = :SC_RECURRENCEINFO WHERE SC_EVENTID = "
        ":SC_EVENTID;");
    // Without a key the refresh would read back whichever calendar row comes first.
    dtEvent.RefreshSQL =
        QString::fromLatin1(EventColumns).arg(QStringLiteral("SC_EVENTTITLE")) +
        QStringLiteral(" WHERE LINKED_TO_RESOURCE_ID = :OLD_LINKED_TO_RESOURCE_ID");
    dtEvent.AddField("SC_EVENTSUBJECT", TFieldType::String, 100);
    dtEvent.AddField("SC_EVENTNOTE", TFieldType::String, 500);
    dtEvent.AddField("SC_EVENTTITLE", TFieldType::String, 567); // room for the patient number
    dtEvent.AddField("SC_RECURRENCEINFO", TFieldType::Memo);
    dtEvent.AddField("SC_PATIENTEVENT", TFieldType::Boolean);

    dtResourcesForEvent.setObjectName(QStringLiteral("dtResourcesForEvent"));
    // :EVENTID is bound by name before each open.
    dtResourcesForEvent.SelectSQL =
        QStringLiteral("SELECT * FROM LINKED_TO_RESOURCE where LT_EVENTID=:EVENTID");

    dtSettingsEvents.setObjectName(QStringLiteral("dtSettingsEvents"));
    dtSettingsEvents.SelectSQL = QStringLiteral(
        "SELECT SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, SC_EVENTOPTIONS, "
        "LT_RESOURCEID, SC_EVENTTITLE, SC_LABELCOLOR, SC_EVENTSTATE FROM EVENT_VIEW");
}

void TDM::setUpLookups() {
    dtResources.setObjectName(QStringLiteral("dtResources"));
    // Calendars are sorted by group type (descending), then group, then id.
    dtResources.SelectSQL = QStringLiteral(
        "SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP, color, GR_TYPE FROM "
        "SCHEDULER_RESOURCES_VIEW Left Join ZO$SC_GROUP on GR_GROUPID = SR_GROUPID ORDER BY "
        "GR_TYPE DESC, SR_GROUPID, SR_RESOURCEID");

    dtTreatment.setObjectName(QStringLiteral("dtTreatment"));
    dtTreatment.SelectSQL = QStringLiteral("SELECT * FROM SC_TREATMENTS ORDER BY TR_TREATMENTID");

    dtResourcesColor.setObjectName(QStringLiteral("dtResourcesColor"));
    dtResourcesColor.SelectSQL = QStringLiteral(
        "SELECT SR.SR_RESOURCEID, SR.SR_RESOURCENAME, SR.SR_GROUPID, SR.SR_GROUP, G.GR_TYPE "
        "FROM SCHEDULER_RESOURCES_VIEW SR, ZO$SC_GROUP G WHERE SR.SR_GROUPID = G.GR_GROUPID "
        "ORDER BY GR_TYPE DESC");
}

void TDM::setUpSettings() {
    dtSchedulerSetting.setObjectName(QStringLiteral("dtSchedulerSetting"));
    dtSchedulerSetting.SelectSQL = QStringLiteral("SELECT * FROM ZO$SC_SCHEDULER_SETTINGS");

    dtSettingsStaffGroup.setObjectName(QStringLiteral("dtSettingsStaffGroup"));
    // Staff groups are type 1 and object groups type 0; both get the same three fields.
    dtSettingsStaffGroup.SelectSQL = QStringLiteral("SELECT * FROM ZO$SC_GROUP WHERE GR_TYPE = 1");
    addGroupFields(dtSettingsStaffGroup);

    dtSettingsObjectGroup.setObjectName(QStringLiteral("dtSettingsObjectGroup"));
    dtSettingsObjectGroup.SelectSQL =
        QStringLiteral("SELECT * FROM ZO$SC_GROUP WHERE GR_TYPE = 0;");
    addGroupFields(dtSettingsObjectGroup);

    FDS_SystemInfo.setObjectName(QStringLiteral("FDS_SystemInfo"));
    FDS_SystemInfo.SelectSQL = QStringLiteral("select * from ZO$SYSTEMINFO");
}

void TDM::setUpWaitingroom() {
    dtWaitingroom.setObjectName(QStringLiteral("dtWaitingroom"));
    dtWaitingroom.SelectSQL =
        QStringLiteral("SELECT WAI_PATIENTID, WAI_EVENTID, WAI_FULLNAME, WAI_START, "
                       "WAI_EVENTSTART, WAI_TREATMENTTITLE FROM WAITINGROOM ORDER BY WAI_START");
    // The three calculated fields hold the waiting time as text, as a time shown "hh:mm", and the
    // joined calendar names.
    addCalculated(dtWaitingroom, "Waitingtime", TFieldType::String, WaitingtimeSize);
    addCalculated(dtWaitingroom, "Waiting", TFieldType::Time).DisplayFormat =
        QStringLiteral("hh:mm");
    addCalculated(dtWaitingroom, "Resource", TFieldType::String, ResourceSize);

    // Reading every row's calendars at once keeps a refresh of the list at two statements
    // however many patients wait.
    dtWaitingroom.OnRowsRead = [this](const QList<qint64>& eventIds) {
        // The locale is read on every refresh, so the event start shows in the current short date
        // and time format.
        const QLocale locale;
        dtWaitingroom.FieldByName("WAI_EVENTSTART").DisplayFormat =
            locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.timeFormat(QLocale::ShortFormat);
        // The hash is replaced as a whole, so calendars of patients who have left do not linger.
        waitingroomResources_ = ResourceNamesOf(eventIds);
    };
    // Runs for each row and reads waitingroomResources_, so it relies on OnRowsRead having filled
    // the hash.
    dtWaitingroom.OnCalcFields = [this](TDataSet& dataSet) { calculateWaitingroomFields(dataSet); };

    // Reads the calendars of a single event, bound by :eID.
    QRY_GetResourcesForWaitingroom.SQL = QStringLiteral(
        "select LT.LT_RESOURCEID, SR.SR_RESOURCENAME, coalesce(SR.sr_groupid, 1) AS GROUPID, "
        "coalesce(GR.GR_TYPE, 0) AS GTYPE from LINKED_TO_RESOURCE LT, SCHEDULER_RESOURCES_VIEW "
        "SR LEFT JOIN ZO$SC_GROUP GR ON GR.gr_groupid = SR.sr_groupid where LT.LT_RESOURCEID = "
        "SR.SR_RESOURCEID and LT_EVENTID = :eID ORDER BY GTYPE DESC, GROUPID");
}

// The waiting time counts from the clock time the patient came in, whatever the day.
void TDM::calculateWaitingroomFields(TDataSet& dataSet) {
    const TField& start = dataSet.FieldByName("WAI_START");
    // Without an arrival time, both time fields keep whatever they held.
    if (!start.IsNull()) {
        const QTime now = Clock();
        const QTime cameIn = start.AsDateTime().time();
        dataSet.FieldByName("Waitingtime")
            .setValue(spanAsTime(cutToSeconds(cameIn), now).toString(QStringLiteral("hh:mm:ss")));
        // Waiting uses the uncut arrival time; its "hh:mm" format hides the seconds anyway.
        dataSet.FieldByName("Waiting").setValue(spanAsTime(cameIn, now));
    }
    const QStringList names =
        waitingroomResources_.value(dataSet.FieldByName("WAI_EVENTID").AsInteger());
    dataSet.FieldByName("Resource")
        .setValue(names.join(QLatin1String(ResourceSeparator)).left(ResourceSize));
}

QHash<qint64, QStringList> TDM::ResourceNamesOf(const QList<qint64>& eventIds) {
    QHash<qint64, QStringList> names;
    // An empty list returns before building the statement, which would otherwise read "in ()"-less
    // "()".
    if (eventIds.isEmpty()) {
        return names;
    }
    TQXFBQuery& query = QRY_GetResourcesForWaitingroomList;
    // The statement text is rebuilt on every call with the ids written in as numbers.
    query.SQL = QString::fromLatin1(ResourcesOfEventsSql)
                    .arg(IdInLists(QStringLiteral("LT.LT_EVENTID"), eventIds));
    query.ExecQuery();
    for (; !query.Eof(); query.Next()) {
        // Rows arrive ordered by group type, group and booking key, so each event's names keep
        // that order.
        names[query.FieldByName(QStringLiteral("LT_EVENTID")).toLongLong()].push_back(
            query.FieldByName(QStringLiteral("SR_RESOURCENAME")).toString());
    }
    query.Close();
    return names;
}

QString TDM::WaitingroomFilterSql(std::int32_t calendarId) {
    // Zero means no calendar filter: every waiting patient.
    if (calendarId == 0) {
        return QStringLiteral("SELECT w.WAI_PATIENTID, w.WAI_EVENTID, w.WAI_FULLNAME, w.WAI_START, "
                              "w.WAI_EVENTSTART, w.WAI_TREATMENTTITLE FROM WAITINGROOM w ORDER BY "
                              "WAI_START");
    }
    // The id is an integer: nothing but digits reaches the statement.
    return QStringLiteral("SELECT w.WAI_PATIENTID, w.WAI_EVENTID, w.WAI_FULLNAME, w.WAI_START, "
                          "w.WAI_EVENTSTART, w.WAI_TREATMENTTITLE FROM WAITINGROOM w, "
                          "LINKED_TO_RESOURCE l WHERE w.WAI_EVENTID = l.lt_eventid and "
                          "l.lt_resourceid = %1 ORDER BY WAI_START")
        .arg(calendarId);
}

bool TDM::FilterWaitingroom(std::int32_t calendarId) {
    // Returns true when the filtered list opened.
    try {
        openWaitingroomFor(calendarId);
        return true;
    } catch (const DbError&) {
        // A failing unfiltered list has nothing to fall back to, so its error travels on.
        if (calendarId == 0) {
            throw;
        }
    }
    // A failed filter falls back to the whole list and returns false; an error here travels on.
    openWaitingroomFor(0);
    return false;
}

void TDM::openWaitingroomFor(std::int32_t calendarId) {
    // The dataset is closed before its statement is changed, and reopened with the new one.
    dtWaitingroom.Close();
    dtWaitingroom.SelectSQL = WaitingroomFilterSql(calendarId);
    // Stored before Open, so it already names the new calendar while the rows are being read.
    waitingroomCalendarId_ = calendarId;
    dtWaitingroom.Open();
}

void TDM::setUpHolidays() {
    FDS_Feiertage.setObjectName(QStringLiteral("FDS_Feiertage"));
    FDS_Feiertage.SelectSQL = QStringLiteral("select * from feiertage");
    FDS_Feiertage.InsertSQL =
        QStringLiteral("INSERT INTO FEIERTAGE( FEIERTAGE_ID, DATUM, BEZEICHNUNG ) VALUES( "
                       ":FEIERTAGE_ID, :DATUM, :BEZEICHNUNG )");
    FDS_Feiertage.UpdateSQL =
        QStringLiteral("UPDATE FEIERTAGE SET DATUM = :DATUM, BEZEICHNUNG = :BEZEICHNUNG WHERE "
                       "FEIERTAGE_ID = :OLD_FEIERTAGE_ID");
    FDS_Feiertage.DeleteSQL =
        QStringLiteral("DELETE FROM FEIERTAGE WHERE FEIERTAGE_ID = :OLD_FEIERTAGE_ID");
    FDS_Feiertage.RefreshSQL =
        QStringLiteral("SELECT FEIERTAGE_ID, DATUM, BEZEICHNUNG FROM FEIERTAGE WHERE "
                       "FEIERTAGE_ID = :OLD_FEIERTAGE_ID");
    FDS_Feiertage.AutoUpdateOptions = {QStringLiteral("FEIERTAGE_ID_GEN"),
                                       QStringLiteral("FEIERTAGE_ID"), true};
}

void TDM::setUpProcedures() {
    spUpdateEvtStatus.SQL =
        QStringLiteral("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?STATUSID, ?EID)");
    spClearWaitingroom.SQL = QStringLiteral("EXECUTE PROCEDURE CLEAR_WAITINGROOM");
    // Only the procedure's name is set for this one; the others are given statement text.
    SPUpdateNow.StoredProcName = QStringLiteral("GET_UPDATENOW");
    for (TQXFBStoredProc* procedure :
         {&spUpdateEvtStatus, &spClearWaitingroom, &SPUpdateNow, &spExeProcedure, &SP}) {
        // All five procedures get AutoCommit.
        procedure->AutoCommit = true;
    }
}

// ---------------------------------------------------------------- settings

QString TDM::GetSystemInfoValue(const QString& name) {
    try {
        // Reopened on every call, so the value reflects the table now; any failure, an unknown
        // name among them, gives an empty string.
        FDS_SystemInfo.Reopen();
        return FDS_SystemInfo.FieldByName(name.toUpper()).AsString();
    } catch (...) {
        return {};
    }
}

QString TDM::GetStoragePath() {
    // Opened only if closed, so later calls reuse the rows read at the first open; unlike
    // GetSystemInfoValue, errors travel on.
    if (!FDS_SystemInfo.Active()) {
        FDS_SystemInfo.Open();
    }
    return CollapseBackslashes(
        FDS_SystemInfo.FieldByName(QStringLiteral("PATH_ABLAGE")).AsString() + QLatin1Char('\\'));
}

} // namespace kestova::data
