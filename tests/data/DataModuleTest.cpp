// The shared data module: its datasets and procedures against a fresh database, the
// waiting room's derived columns, the installation settings, the holidays, its texts
// and the general text helpers.

#include "data/VEL_DataModul.h"
#include "data/VEL_DataModul_Lang.h"
#include "data/ZOR_ALLG_FUNC.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

using Params = std::vector<DbValue>;

// Sets a default locale for one scope and puts the old one back on destruction. saved_ is
// initialised before the constructor body runs, so it holds the default from before the change.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// One database serves the whole suite, so rows outside the waiting room survive between tests.
// Each test gets a new setup attachment, an emptied WAITINGROOM, a new program connection and a
// new TDM. Its calendars and appointments take fresh generator keys.
class DataModuleTest : public testing::Test {
protected:
    // Runs once before the suite's first test. file_ is static, so every test connects to the same
    // database.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("data_module");
        allowStaffCalendarsWithoutGroup();
    }

    // Databases from before a group became required may still hold staff calendars
    // without one, and the lists must show them; this database is made like them.
    static void allowStaffCalendarsWithoutGroup() {
        // The schema change runs on its own SYSDBA attachment and is committed before any test
        // starts.
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        FbTransaction tx = attachment.startTransaction();
        tx.execute("alter table SC_RESOURCE_STAFF alter SC_RESOURCE_STAFF_GROUPID drop not null");
        tx.commit();
    }

    // setup_ must exist before exec, which runs on it. dm_ is declared after connection_, so
    // members are destroyed in reverse order and the TDM goes before the connection it refers to.
    void SetUp() override {
        setup_.emplace(FbAttachment::connect(test::sysdbaParams(file_)));
        exec("delete from WAITINGROOM");
        connection_ = connect(QString("localhost/%1").arg(test::serverPort()));
        dm_ = std::make_unique<TDM>(*connection_);
    }

    // The server text is host, slash, port. The unreachable-server test passes port 1 through
    // here.
    std::unique_ptr<TZORFBConnect> connect(const QString& server) {
        return test::programConnection(file_, "UTF8", server);
    }

    // Plain SQL on a connection of its own, committed at once.
    void exec(const std::string& sql, const Params& params = {}) {
        FbTransaction tx = setup_->startTransaction();
        tx.execute(sql, params);
        tx.commit();
    }
    // Reads one value in its own transaction. A result that does not convert to an integer, such
    // as NULL, gives -999, so a check fails instead of matching zero.
    std::int64_t number(const std::string& sql, const Params& params = {}) {
        FbTransaction tx = setup_->startTransaction();
        return toInt(tx.scalar(sql, params)).value_or(-999);
    }

    // Keys come from SC_RESOURCE_ID_GEN. An empty DbValue stores a NULL group, which only the
    // suite's schema change permits.
    std::int64_t addStaffCalendar(const std::string& name, DbValue group = std::int64_t{2}) {
        const auto id = number("select next value for SC_RESOURCE_ID_GEN from rdb$database");
        exec("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
             "SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID) values (?, ?, 1, ?)",
             {id, name, group});
        return id;
    }
    std::int64_t addObjectCalendar(const std::string& name, std::int64_t group = 5) {
        const auto id = number("select next value for PERSONAL_ID_GEN from rdb$database");
        exec("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID, OB_OBJECTACTIVE) "
             "values (?, ?, ?, 1)",
             {id, name, group});
        return id;
    }
    std::int64_t addAppointment(const std::string& title = "Termin", std::int64_t status = 0) {
        const auto id = number("select next value for GEN_SCHEDULEREVENT_ID from rdb$database");
        exec("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_STATUSID) values (?, ?, ?)",
             {id, title, status});
        return id;
    }
    // Every call adds another row with the same fixed times, so booking one calendar twice gives
    // the appointment two rows.
    void book(std::int64_t event, std::int64_t calendar) {
        exec("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
             "BEGINN, ENDE) values (NULL, ?, ?, '2026-12-14 09:00', '2026-12-14 09:30')",
             {event, calendar});
    }
    // cameIn is stored as WAI_START, the moment the patient came in, and eventStart as the
    // appointment's start.
    void addWaiting(std::int64_t event, const std::string& cameIn,
                    const std::string& eventStart = "2026-12-14 09:30") {
        exec("insert into WAITINGROOM (WAI_PATIENTID, WAI_EVENTID, WAI_FULLNAME, WAI_START, "
             "WAI_EVENTSTART) values (NULL, ?, 'Patientin', ?, ?)",
             {event, cameIn, eventStart});
    }
    // The waiting room's row of an appointment as the current record.
    TDataSet& waitingRowOf(std::int64_t event) {
        // EXPECT rather than ASSERT: a failed Locate is reported, but the dataset is still
        // returned on whatever record is current.
        EXPECT_TRUE(dm_->dtWaitingroom.Locate("WAI_EVENTID", QVariant::fromValue(event)));
        return dm_->dtWaitingroom;
    }

    static inline std::string file_;
    std::optional<FbAttachment> setup_;
    std::unique_ptr<TZORFBConnect> connection_;
    std::unique_ptr<TDM> dm_;
};

// ------------------------------------------------------------------ waiting room

TEST_F(DataModuleTest, WaitingTimesCountFromTheClockTimeThePatientCameIn) {
    struct Case {
        std::string cameIn;
        QTime now;
        QString waitingtime;
        QTime waiting;
        QString waitingShown;
    };
    // Only the clock times count, and the result is their distance. 09:15:30 to 10:20:45 is
    // 01:05:15, while the exact value 10:20:45.300 minus 09:15:30.600 is 01:05:14.700. Coming in
    // at 11:00:00 against 10:20:45 gives 00:39:15. 23:50 the day before against 00:10 gives 23:40,
    // not 00:20. 08:00 on an earlier day against 09:30 gives 01:30. The shown value drops the
    // seconds.
    const std::vector<Case> cases = {
        {"2026-12-14 09:15:30", QTime(10, 20, 45), "01:05:15", QTime(1, 5, 15), "01:05"},
        // the text counts from the whole second, the time value from the exact moment
        {"2026-12-14 09:15:30.6", QTime(10, 20, 45, 300), "01:05:15", QTime(1, 5, 14, 700),
         "01:05"},
        {"2026-12-14 11:00:00", QTime(10, 20, 45), "00:39:15", QTime(0, 39, 15), "00:39"},
        {"2026-12-13 23:50:00", QTime(0, 10), "23:40:00", QTime(23, 40), "23:40"},
        {"2026-12-01 08:00:00", QTime(9, 30), "01:30:00", QTime(1, 30), "01:30"},
    };
    std::vector<std::int64_t> events;
    for (const Case& c : cases) {
        events.push_back(addAppointment());
        addWaiting(events.back(), c.cameIn);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // c refers into cases, which outlives every use of the lambda here. Reopen makes the
        // derived columns be computed again with the new clock.
        dm_->Clock = [&] { return c.now; };
        dm_->dtWaitingroom.Reopen();
        TDataSet& row = waitingRowOf(events[i]);
        EXPECT_EQ(row.FieldByName("Waitingtime").AsString(), c.waitingtime) << c.cameIn;
        EXPECT_EQ(row.FieldByName("Waiting").AsTime(), c.waiting) << c.cameIn;
        EXPECT_EQ(row.FieldByName("Waiting").DisplayText(), c.waitingShown) << c.cameIn;
    }
}

TEST_F(DataModuleTest, ResourceListsStaffCalendarsFirstThenByGroup) {
    const auto wagner = addStaffCalendar("Wagner", std::int64_t{2});
    const auto lab = addStaffCalendar("Labor Nord", std::int64_t{3});
    const auto ungrouped = addStaffCalendar("Ohne Gruppe", DbValue{});
    const auto room = addObjectCalendar("Apparat", 5);
    const auto device = addObjectCalendar("Gerät 1", 6);
    const auto longOne = addStaffCalendar(std::string(30, 'K'));
    const auto longTwo = addStaffCalendar(std::string(30, 'M'));
    struct Case {
        std::vector<std::int64_t> bookedInOrder;
        QString resource;
    };
    // Staff calendars come before objects whatever the booking order, and within each kind the
    // lower group comes first: Wagner in 2 before Labor Nord in 3, Apparat in 5 before Gerät 1 in
    // 6. The long names are cut at 50 characters: 30 K's, the 4-character separator and 16 M's. No
    // booking gives empty text.
    const std::vector<Case> cases = {
        {{room, wagner}, "Wagner || Apparat"},
        {{device, room, lab, wagner}, "Wagner || Labor Nord || Apparat || Gerät 1"},
        {{room, ungrouped}, "Ohne Gruppe || Apparat"}, // no group counts as object group 1
        {{longOne, longTwo}, QString(30, 'K') + " || " + QString(16, 'M')},
        {{}, ""},
    };
    std::vector<std::int64_t> events;
    for (const Case& c : cases) {
        events.push_back(addAppointment());
        for (const std::int64_t calendar : c.bookedInOrder) {
            book(events.back(), calendar);
        }
        addWaiting(events.back(), "2026-12-14 09:00");
    }
    dm_->dtWaitingroom.Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(waitingRowOf(events[i]).FieldByName("Resource").AsString(), cases[i].resource)
            << i;
    }
}

TEST_F(DataModuleTest, ResourceMatchesTheQueryForOneAppointment) {
    const auto staff = addStaffCalendar("Dr. Zeman");
    const auto room = addObjectCalendar("Raum 2");
    for (int i = 0; i < 3; ++i) {
        const auto event = addAppointment();
        book(event, room);
        if (i != 1) {
            book(event, staff);
        }
        addWaiting(event, "2026-12-14 08:00");
    }
    dm_->dtWaitingroom.Open();
    // Each row's Resource text must equal this per-appointment query's names joined with " || ".
    // The second appointment has only the room.
    TQXFBQuery& perRow = dm_->QRY_GetResourcesForWaitingroom;
    for (TDataSet& row = dm_->dtWaitingroom; !row.Eof(); row.Next()) {
        perRow.setParam("eID", row.FieldByName("WAI_EVENTID").Value());
        perRow.ExecQuery();
        QStringList names;
        for (; !perRow.Eof(); perRow.Next()) {
            names << perRow.FieldByName("SR_RESOURCENAME").toString();
        }
        EXPECT_EQ(row.FieldByName("Resource").AsString(), names.join(" || "));
    }
}

TEST_F(DataModuleTest, OneStatementReadsTheCalendarsOfTheWholeList) {
    int listReads = 0;
    int singleReads = 0;
    // BeforeExecute counts each run of the list query and of the per-appointment query.
    dm_->QRY_GetResourcesForWaitingroomList.BeforeExecute = [&] { ++listReads; };
    dm_->QRY_GetResourcesForWaitingroom.BeforeExecute = [&] { ++singleReads; };
    const auto first = addAppointment();
    const auto second = addAppointment();
    book(first, addStaffCalendar("Dr. Erste"));
    book(second, addObjectCalendar("Zweiter Raum"));
    addWaiting(first, "2026-12-14 08:00");
    addWaiting(second, "2026-12-14 08:05");

    // Each Open or Reopen reads the calendars of all listed appointments with one list statement,
    // and the per-appointment query never runs.
    dm_->dtWaitingroom.Open();
    EXPECT_EQ(listReads, 1);
    dm_->dtWaitingroom.Reopen();
    EXPECT_EQ(listReads, 2);
    EXPECT_EQ(singleReads, 0);
    EXPECT_EQ(waitingRowOf(first).FieldByName("Resource").AsString(), "Dr. Erste");
    EXPECT_EQ(waitingRowOf(second).FieldByName("Resource").AsString(), "Zweiter Raum");

    exec("delete from WAITINGROOM");
    dm_->dtWaitingroom.Reopen();
    EXPECT_EQ(listReads, 2); // an empty waiting room needs no statement
}

TEST_F(DataModuleTest, CalendarNamesOfMoreAppointmentsThanOneListHolds) {
    const auto event = addAppointment();
    book(event, addStaffCalendar("Dr. Viele"));
    QList<qint64> ids;
    // 3000 ids from 1,000,000 up, which no appointment here has, plus the booked appointment make
    // 3001 ids. IdInLists turns that many into three lists, yet one statement reads them all. Only
    // the appointment with a calendar gets an entry in the result.
    for (qint64 id = 1'000'000; ids.size() < 3000; ++id) {
        ids << id;
    }
    ids << event;
    int statements = 0;
    dm_->QRY_GetResourcesForWaitingroomList.BeforeExecute = [&] { ++statements; };
    const auto names = dm_->ResourceNamesOf(ids);
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(names.size(), 1);
    EXPECT_EQ(names.value(event), QStringList{"Dr. Viele"});
}

// A calendar filter lists a waiting appointment once for each of its rows on that
// calendar; without a filter once. The filter stays for the next reads of the list.
TEST_F(DataModuleTest, CalendarFilterListsAnAppointmentPerRowOnTheCalendar) {
    const auto doctor = addStaffCalendar("Dr. Filter");
    const auto room = addObjectCalendar("Filterraum");
    const auto twiceWithDoctor = addAppointment();
    book(twiceWithDoctor, doctor);
    book(twiceWithDoctor, doctor);
    book(twiceWithDoctor, room);
    const auto roomOnly = addAppointment();
    book(roomOnly, room);
    const auto noCalendar = addAppointment();
    addWaiting(twiceWithDoctor, "2026-12-14 08:00");
    addWaiting(roomOnly, "2026-12-14 08:05");
    addWaiting(noCalendar, "2026-12-14 08:10");
    const auto listed = [&] {
        std::vector<std::int64_t> events;
        TDataSet& list = dm_->dtWaitingroom;
        for (list.First(); !list.Eof(); list.Next()) {
            events.push_back(list.FieldByName("WAI_EVENTID").AsInteger());
        }
        return events;
    };
    struct Case {
        std::int64_t calendar;
        std::vector<std::int64_t> events;
    };
    const std::vector<Case> cases = {
        {doctor, {twiceWithDoctor, twiceWithDoctor}},
        {room, {twiceWithDoctor, roomOnly}},
        {0, {twiceWithDoctor, roomOnly, noCalendar}},
        {987654, {}},
    };
    // 0 is no filter and is what a new module reports. 987654 names no calendar here, so its list
    // is empty. The appointment booked twice on the doctor appears twice under that filter and
    // once under the room's.
    EXPECT_EQ(dm_->WaitingroomCalendarId(), 0);
    for (const Case& c : cases) {
        EXPECT_TRUE(dm_->FilterWaitingroom(static_cast<std::int32_t>(c.calendar)));
        EXPECT_EQ(dm_->WaitingroomCalendarId(), c.calendar);
        EXPECT_EQ(listed(), c.events) << c.calendar;
        dm_->dtWaitingroom.Reopen();
        EXPECT_EQ(listed(), c.events) << "read again, " << c.calendar;
    }
    // Under a filter, the Resource column still names every booked calendar, the doubled booking
    // included.
    dm_->FilterWaitingroom(static_cast<std::int32_t>(doctor));
    EXPECT_EQ(waitingRowOf(twiceWithDoctor).FieldByName("Resource").AsString(),
              "Dr. Filter || Dr. Filter || Filterraum");
}

TEST(IdInListsTest, SplitsIdsIntoListsTheServerAccepts) {
    struct Case {
        QList<qint64> ids;
        int perList;
        QString condition;
    };
    // Lists of at most perList ids are joined with "or" inside one pair of brackets, so three ids
    // with two per list give (1, 2) and (3). The 64-bit id 9000000000 is written out in full.
    const std::vector<Case> cases = {
        {{7}, 1500, "(X in (7))"},
        {{1, 2, 3}, 2, "(X in (1, 2) or X in (3))"},
        {{1, 2, 3, 4}, 2, "(X in (1, 2) or X in (3, 4))"},
        {{-5, 9'000'000'000}, 1500, "(X in (-5, 9000000000))"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdInLists("X", c.ids, c.perList), c.condition);
    }
    QList<qint64> many(3001, 1);
    // 3001 ids with the default list size give three lists.
    EXPECT_EQ(IdInLists("X", many).count(" in ("), 3);
}

TEST_F(DataModuleTest, EventStartShowsDateAndTimeTheStartDateOnly) {
    struct Case {
        QLocale locale;
        QString eventStart;
        QString cameIn;
    };
    // The Czech short time has no leading zero on the hour and the German one has. WAI_START shows
    // only its date.
    const std::vector<Case> cases = {
        {QLocale(QLocale::German, QLocale::Germany), "14.12.26 09:30", "13.12.26"},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), "14.12.26 9:30", "13.12.26"},
    };
    const auto event = addAppointment();
    addWaiting(event, "2026-12-13 16:45", "2026-12-14 09:30");
    for (const Case& c : cases) {
        // The scope ends with each pass, so the default locale is restored before the next case
        // sets its own.
        LocaleScope scope(c.locale);
        dm_->dtWaitingroom.Reopen();
        TDataSet& row = waitingRowOf(event);
        EXPECT_EQ(row.FieldByName("WAI_EVENTSTART").DisplayText(), c.eventStart);
        EXPECT_EQ(row.FieldByName("WAI_START").DisplayText(), c.cameIn);
    }
}

// ------------------------------------------------------------------ settings

TEST_F(DataModuleTest, SystemInfoValueByColumnNameReadAnew) {
    exec("update ZO$SYSTEMINFO set LANGUAGE_CODE = 'ZOR_DE', AUTO_PATID_REGEL = 4");
    // Column names match regardless of case, and an unknown or empty name gives empty text. The
    // later update is seen without reopening anything, so each call reads the value anew.
    const std::vector<std::pair<QString, QString>> cases = {
        {"LANGUAGE_CODE", "ZOR_DE"},
        {"language_code", "ZOR_DE"},
        {"AUTO_PATID_REGEL", "4"},
        {"NO_SUCH_COLUMN", ""},
        {"", ""},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(dm_->GetSystemInfoValue(name), value) << name.toStdString();
    }
    exec("update ZO$SYSTEMINFO set LANGUAGE_CODE = 'ZOR_CZ'");
    EXPECT_EQ(dm_->GetSystemInfoValue("LANGUAGE_CODE"), "ZOR_CZ");
}

TEST_F(DataModuleTest, SystemInfoValueIsEmptyWhenTheServerCannotBeReached) {
    // Port 1 has no server. The call swallows the failure and returns empty text.
    const auto unreachable = connect("localhost/1");
    TDM dm(*unreachable);
    QString value = "unchanged";
    EXPECT_NO_THROW(value = dm.GetSystemInfoValue("LANGUAGE_CODE"));
    EXPECT_EQ(value, "");
}

TEST_F(DataModuleTest, StoragePathEndsInOneBackslash) {
    // A trailing backslash is added when missing and kept when present. Doubled backslashes
    // collapse except a leading pair, and NULL gives a lone backslash. Closing FDS_SystemInfo
    // makes the next call read the new value.
    const std::vector<std::pair<DbValue, QString>> cases = {
        {std::string("/opt/MirtalKO/Ablage"), R"(/opt/MirtalKO/Ablage\)"},
        {std::string(R"(\\server\Ablage\)"), R"(\\server\Ablage\)"},
        {std::string(R"(C:\\Praxis\\Ablage)"), R"(C:\Praxis\Ablage\)"},
        {DbValue{}, R"(\)"},
    };
    for (const auto& [stored, path] : cases) {
        exec("update ZO$SYSTEMINFO set PATH_ABLAGE = ?", {stored});
        dm_->FDS_SystemInfo.Close();
        EXPECT_EQ(dm_->GetStoragePath(), path);
    }
    exec("update ZO$SYSTEMINFO set PATH_ABLAGE = '/opt/MirtalKO/Ablage'");
    dm_->FDS_SystemInfo.Close();
    // FileSystemPath turns the backslash separators into slashes for the local file system.
    EXPECT_EQ(FileSystemPath(dm_->GetStoragePath() + "Layout.ini"),
              "/opt/MirtalKO/Ablage/Layout.ini");
}

// ------------------------------------------------------------------ components

TEST_F(DataModuleTest, CreatingTheModuleLeavesTheServerAloneUntilOpen) {
    // Constructing the TDM does not connect. Open connects and opens the holidays dataset.
    EXPECT_FALSE(connection_->Connected());
    EXPECT_FALSE(dm_->FDS_Feiertage.Active());
    dm_->Open();
    EXPECT_TRUE(connection_->Connected());
    EXPECT_TRUE(dm_->FDS_Feiertage.Active());
    EXPECT_EQ(dm_->objectName(), "DM");
}

TEST_F(DataModuleTest, EveryDatasetOpensAgainstAFreshSchema) {
    TDM& dm = *dm_;
    for (TQXFBDataSet* dataSet :
         {&dm.dtEvent, &dm.dtResources, &dm.dtTreatment,
          static_cast<TQXFBDataSet*>(&dm.dtWaitingroom), &dm.dtResourcesForEvent,
          &dm.dtSchedulerSetting, &dm.dtSettingsEvents, &dm.dtSettingsStaffGroup,
          &dm.dtSettingsObjectGroup, &dm.dtResourcesColor, &dm.FDS_SystemInfo, &dm.FDS_Feiertage}) {
        EXPECT_NO_THROW(dataSet->Open()) << dataSet->objectName().toStdString();
        EXPECT_TRUE(dataSet->Active()) << dataSet->objectName().toStdString();
    }
    // Counts from the fresh schema: three staff groups, two object groups and at least one
    // scheduler setting row.
    EXPECT_EQ(dm.dtSettingsStaffGroup.RecordCount(), 3);
    EXPECT_EQ(dm.dtSettingsObjectGroup.RecordCount(), 2);
    EXPECT_EQ(dm.dtSettingsObjectGroup.FieldByName("GR_GROUPTITLE").Size(), 80);
    EXPECT_GE(dm.dtSchedulerSetting.RecordCount(), 1);
    struct Field {
        const char* name;
        TFieldType type;
        int size;
    };
    // Types and sizes as the dataset reports them. The memo, boolean, date-time and integer fields
    // report size 0.
    for (const Field& f : {Field{"SC_EVENTSUBJECT", TFieldType::String, 100},
                           Field{"SC_EVENTNOTE", TFieldType::String, 500},
                           Field{"SC_EVENTTITLE", TFieldType::String, 567},
                           Field{"SC_RECURRENCEINFO", TFieldType::Memo, 0},
                           Field{"SC_PATIENTEVENT", TFieldType::Boolean, 0},
                           Field{"SC_EVENTSTART", TFieldType::DateTime, 0},
                           Field{"SC_EVENTID", TFieldType::Integer, 0}}) {
        EXPECT_EQ(dm.dtEvent.FieldByName(f.name).DataType(), f.type) << f.name;
        EXPECT_EQ(dm.dtEvent.FieldByName(f.name).Size(), f.size) << f.name;
    }
}

TEST_F(DataModuleTest, AppointmentEditIsWrittenAndItsOwnRowReadBack) {
    exec("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values (NULL, 'P-77', "
         "'Horak', 'Jana')");
    const auto patient = number("select PERSON_ID from PERSON where PATIENT_ID = 'P-77'");
    const auto calendar = addStaffCalendar("Dr. Edit");
    std::vector<std::int64_t> events;
    for (const char* title : {"Erster", "Zweiter"}) {
        events.push_back(addAppointment(title));
        book(events.back(), calendar);
        exec("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (?, ?)",
             {events.back(), patient});
    }
    TQXFBDataSet& ds = dm_->dtEvent;
    ds.Open();
    ASSERT_TRUE(ds.Locate("SC_EVENTID", QVariant::fromValue(events[1])));
    // The shown title is the patient's PATIENT_ID, a dash and the stored title.
    EXPECT_EQ(ds.FieldByName("SC_EVENTTITLE").AsString(), "P-77 - Zweiter");
    const QVariant calendarRow = ds.FieldByName("LINKED_TO_RESOURCE_ID").Value();
    // After Post, the change is committed and visible from the setup attachment. The record is
    // read back: the current record stays on the edited appointment and keeps its
    // LINKED_TO_RESOURCE_ID.
    ds.Edit();
    ds.FieldByName("SC_EVENTSTATE").setValue(3);
    ds.Post();
    EXPECT_EQ(number("select SC_EVENTSTATE from SCHEDULEREVENT where SC_EVENTID = ?", {events[1]}),
              3);
    EXPECT_EQ(ds.FieldByName("LINKED_TO_RESOURCE_ID").Value(), calendarRow);
    EXPECT_EQ(ds.FieldByName("SC_EVENTID").AsInteger(), events[1]);
}

TEST_F(DataModuleTest, NewHolidayTakesItsKeyFromTheGeneratorAndIsCommitted) {
    dm_->Open();
    TQXFBDataSet& ds = dm_->FDS_Feiertage;
    // gen_id with increment 0 reads the generator without advancing it, so the key Append takes
    // must be last + 1.
    const auto last = number("select gen_id(FEIERTAGE_ID_GEN, 0) from rdb$database");
    ds.Append();
    const auto key = ds.FieldByName("FEIERTAGE_ID").AsInteger();
    EXPECT_EQ(key, last + 1);
    ds.FieldByName("DATUM").setValue(QDate(2026, 12, 25));
    ds.FieldByName("BEZEICHNUNG").setValue("1. Weihnachtstag");
    ds.Post();
    // Post, Edit followed by Post, and Delete are each checked from the setup attachment, so each
    // must be committed at once.
    EXPECT_EQ(number("select count(*) from FEIERTAGE where FEIERTAGE_ID = ? and DATUM = "
                     "'2026-12-25' and BEZEICHNUNG = '1. Weihnachtstag'",
                     {key}),
              1);
    ds.Edit();
    ds.FieldByName("BEZEICHNUNG").setValue("Christtag");
    ds.Post();
    EXPECT_EQ(number("select count(*) from FEIERTAGE where FEIERTAGE_ID = ? and BEZEICHNUNG = "
                     "'Christtag'",
                     {key}),
              1);
    ds.Delete();
    EXPECT_EQ(number("select count(*) from FEIERTAGE where FEIERTAGE_ID = ?", {key}), 0);
}

TEST_F(DataModuleTest, StatusChangeMovesTheAppointmentIntoTheWaitingRoomAndCommits) {
    const auto waiting = addAppointment("Wartend");
    const auto done = addAppointment("Fertig", 3);
    exec("insert into WAITINGROOM (WAI_EVENTID, WAI_START) values (?, localtimestamp)", {done});
    TQXFBStoredProc& status = dm_->spUpdateEvtStatus;
    status.setParam("STATUSID", 1);
    status.setParam("EID", QVariant::fromValue(waiting));
    // Status 1 adds the appointment to the waiting room and stores the status on the appointment.
    status.ExecProc();
    EXPECT_EQ(number("select count(*) from WAITINGROOM where WAI_EVENTID = ?", {waiting}), 1);
    EXPECT_EQ(number("select SC_STATUSID from SCHEDULEREVENT where SC_EVENTID = ?", {waiting}), 1);

    // Clearing removes the waiting entry of the appointment with status 3 and keeps the one with
    // status 1.
    dm_->spClearWaitingroom.ExecProc();
    EXPECT_EQ(number("select count(*) from WAITINGROOM where WAI_EVENTID = ?", {done}), 0);
    EXPECT_EQ(number("select count(*) from WAITINGROOM where WAI_EVENTID = ?", {waiting}), 1);

    // DELETE_WAITINGROOM takes the appointment id as its only argument.
    dm_->SP.ExecProcedure("DELETE_WAITINGROOM", {QVariant::fromValue(waiting)});
    EXPECT_EQ(number("select count(*) from WAITINGROOM where WAI_EVENTID = ?", {waiting}), 0);
}

TEST_F(DataModuleTest, MaintenanceFlagAndSchedulerSettingsByProcedure) {
    exec("update ZO$UPDATENOW set UPDATENOW = 2");
    dm_->SPUpdateNow.StoredProcName = "GET_UPDATENOW";
    dm_->SPUpdateNow.ExecProc();
    EXPECT_EQ(dm_->SPUpdateNow.FieldByName("UPDATENOW").toInt(), 2);
    // The database is shared by the suite, so the flag goes back to 0 after the read.
    exec("update ZO$UPDATENOW set UPDATENOW = 0");

    dm_->spExeProcedure.ExecProcedure("UPDATE_SCHEDULER_SETTINGS", {15, 0, 45, 1, 30});
    // The third and fifth arguments are stored as the waiting limits of types 0 and 1.
    EXPECT_EQ(number("select SS_WAITINGLIMIT from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 0"), 45);
    EXPECT_EQ(number("select SS_WAITINGLIMIT from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 1"), 30);
}

// ------------------------------------------------------------------ texts

TEST(DataModuleTextsTest, EveryMessageInEveryLanguage) {
    using lang::Language;
    const lang::TLangTable& texts = TDM_Texts();
    // Ids 6 to 12 must each have a text in all four languages.
    for (int id = 6; id <= 12; ++id) {
        const QString name = QString("IDS_%1").arg(id);
        for (Language language :
             {Language::German, Language::English, Language::Russian, Language::Czech}) {
            EXPECT_TRUE(texts.hasText(name, language)) << id;
        }
    }
    EXPECT_EQ(texts.text("IDS_8", Language::German),
              "Die maximale Anzahl paralleler Termine ist überschritten!");
    EXPECT_EQ(texts.text("IDS_10", Language::English), "Load working times for: ");
}

// ------------------------------------------------------------------ text helpers

TEST(GeneralFunctionsTest, CollapseBackslashesKeepsTheLeadingPair) {
    // Each pair of backslashes becomes one, except a pair at the very start. A run of four becomes
    // two, and three leading backslashes stay as they are.
    const std::vector<std::pair<QString, QString>> cases = {
        {R"(C:\Daten\Ablage\)", R"(C:\Daten\Ablage\)"},
        {"/opt/MirtalKO/Ablage", "/opt/MirtalKO/Ablage"},
        {R"(\\server\share\)", R"(\\server\share\)"},
        {R"(\\server\\share\\)", R"(\\server\share\)"},
        {R"(C:\\Daten\\\\Ablage\\)", R"(C:\Daten\\Ablage\)"},
        {R"(\\\x)", R"(\\\x)"},
        {R"(\)", R"(\)"},
        {"", ""},
    };
    for (const auto& [text, collapsed] : cases) {
        EXPECT_EQ(CollapseBackslashes(text), collapsed) << text.toStdString();
    }
}

TEST(GeneralFunctionsTest, EnvironmentVariableOrEmpty) {
    // Set in the local 8-bit encoding, the value reads back with its umlaut. Once unset, the
    // variable gives empty text.
    qputenv("KESTOVA_DM_TEST", QString("Wert ä").toLocal8Bit());
    EXPECT_EQ(GetEnvVar("KESTOVA_DM_TEST"), "Wert ä");
    qunsetenv("KESTOVA_DM_TEST");
    EXPECT_EQ(GetEnvVar("KESTOVA_DM_TEST"), "");
}

TEST(GeneralFunctionsTest, FileSystemPathUsesSlashes) {
    // Backslashes become slashes, a doubled one counts once and a trailing one is dropped.
    const std::vector<std::pair<QString, QString>> cases = {
        {R"(/opt/MirtalKO/Ablage\Layout.ini)", "/opt/MirtalKO/Ablage/Layout.ini"},
        {R"(/opt/MirtalKO/Ablage\)", "/opt/MirtalKO/Ablage"},
        {R"(Ablage\\Praxis\x.ini)", "Ablage/Praxis/x.ini"},
        {"/opt/a/b.ini", "/opt/a/b.ini"},
    };
    for (const auto& [path, file] : cases) {
        EXPECT_EQ(FileSystemPath(path), file) << path.toStdString();
    }
}

} // namespace
