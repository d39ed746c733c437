// What the program relies on the database for: keys, display names, derived
// columns, cascades, procedures, functions and privileges.

#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kestova;
using data::DbValue;
using testing::HasSubstr;

namespace {

using Rows = std::vector<std::vector<DbValue>>;
using Row = std::vector<DbValue>;

// Each test works in its own transaction, rolled back afterwards, so no test sees
// another's rows.
class SchemaContractTest : public testing::Test {
protected:
    // Creates the suite's database once. Every test in the fixture reuses file_ and opens its own
    // attachment to it in SetUp.
    static void SetUpTestSuite() { file_ = test::createDatabase("schema_contract"); }

    // Connects as SYSDBA and then opens the transaction that every helper below runs on. The
    // attachment has to exist before a transaction can be started from it.
    void SetUp() override {
        attachment_.emplace(data::FbAttachment::connect(test::sysdbaParams(file_)));
        tx_.emplace(attachment_->startTransaction());
    }
    // The transaction is released before the attachment it was started from, the reverse of the
    // order SetUp created them in.
    void TearDown() override {
        tx_.reset();
        attachment_.reset();
    }

    // Runs one statement on the test's transaction. Positional ? markers are bound from params in
    // order, and the default is no parameters.
    unsigned exec(const std::string& sql, const std::vector<DbValue>& params = {}) {
        return tx_->execute(sql, params);
    }
    // Returns every row of the result, each row as a vector of DbValue in select-list order, so
    // whole rows can be compared with Row or Rows literals.
    Rows query(const std::string& sql, const std::vector<DbValue>& params = {}) {
        return tx_->query(sql, params);
    }
    // Reads the first column of the first row and converts it with data::toText. Timestamps
    // therefore come back in text form, for example "2026-12-14 09:00:00".
    std::string text(const std::string& sql, const std::vector<DbValue>& params = {}) {
        return data::toText(tx_->scalar(sql, params));
    }
    // Returns -999 when the scalar has no integer value, for example when it is NULL. A missing
    // key or an empty max() then fails the positive and equality checks instead of passing as 0.
    std::int64_t number(const std::string& sql, const std::vector<DbValue>& params = {}) {
        return data::toInt(tx_->scalar(sql, params)).value_or(-999);
    }

    // Draws the id from SC_RESOURCE_ID_GEN before the insert, so the caller learns the key without
    // reading it back. The row is inserted active. The default group 2 is the one the resources
    // view names "Ärztinnen und Ärzte".
    std::int64_t addStaffCalendar(const std::string& name, int group = 2) {
        const auto id = number("select next value for SC_RESOURCE_ID_GEN from rdb$database");
        exec("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
             "SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID) values (?, ?, 1, ?)",
             {id, name, std::int64_t{group}});
        return id;
    }
    // Object calendars draw their ids from PERSONAL_ID_GEN and are inserted active. The default
    // group 5 is the one the resources view names "Räume".
    std::int64_t addObjectCalendar(const std::string& name, int group = 5) {
        const auto id = number("select next value for PERSONAL_ID_GEN from rdb$database");
        exec("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID, OB_OBJECTACTIVE) "
             "values (?, ?, ?, 1)",
             {id, name, std::int64_t{group}});
        return id;
    }
    // PATIENT_ID is the surname and first name run together, for example "Key" + "Test" gives
    // "KeyTest". The server assigns PERSON_ID, so the key is read back through that PATIENT_ID.
    // Two patients whose names concatenate to the same text would make the lookup ambiguous.
    std::int64_t addPatient(const std::string& surname, const std::string& firstName) {
        exec("insert into PERSON (PATIENT_ID, NACHNAME, VORNAME) values (?, ?, ?)",
             {surname + firstName, surname, firstName});
        return number("select PERSON_ID from PERSON where PATIENT_ID = ?", {surname + firstName});
    }
    // Creates an appointment titled 'T' with status 0 and no calendar rows. A patient link is
    // written only when a patient is given, and its treatment is NULL unless one is passed.
    std::int64_t addAppointment(std::optional<std::int64_t> patient = {},
                                std::optional<std::int64_t> treatment = {}) {
        // The event id is drawn first because the optional patient link below needs it.
        const auto id = number("select next value for GEN_SCHEDULEREVENT_ID from rdb$database");
        exec("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_STATUSID) values (?, 'T', "
             "0)",
             {id});
        if (patient) {
            exec("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, PH_TREATMENTID) "
                 "values (?, ?, ?)",
                 {id, *patient, treatment ? DbValue(*treatment) : DbValue()});
        }
        return id;
    }
    // Passes NULL as the key so the server assigns LINKED_TO_RESOURCE_ID. The times are sent as
    // text and converted by the server.
    void book(std::int64_t event, std::int64_t calendar, const std::string& begin,
              const std::string& end) {
        exec("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
             "BEGINN, ENDE) values (NULL, ?, ?, ?, ?)",
             {event, calendar, begin, end});
    }
    // The server's message, or "" when the statement went through.
    std::string refusal(const std::string& sql, const std::vector<DbValue>& params) {
        // Only DbError is caught, so any other exception still ends the test. Callers match the
        // returned message with HasSubstr, and an accepted statement returns "", which fails every
        // non-empty expected reason.
        try {
            exec(sql, params);
        } catch (const data::DbError& e) {
            return e.what();
        }
        return {};
    }
    // The type argument is 1 where the tests create groups for staff calendars and 0 where they
    // create groups for object calendars.
    std::int64_t addGroup(const std::string& title, int type) {
        const auto id = number("select next value for GEN_GROUP_GR_GROUPID from rdb$database");
        exec("insert into ZO$SC_GROUP (GR_GROUPID, GR_GROUPTITLE, GR_TYPE) values (?, ?, ?)",
             {id, title, std::int64_t{type}});
        return id;
    }
    // Table and condition are pasted into the SQL text and only the values go through parameters.
    // Callers pass fixed text for both.
    std::int64_t count(const std::string& table, const std::string& where,
                       const std::vector<DbValue>& params) {
        return number("select count(*) from " + table + " where " + where, params);
    }

    // The path of the suite's database, shared by every test and set once by SetUpTestSuite.
    static inline std::string file_;
    // Both are optional so that SetUp can create them and TearDown can destroy them in a set order
    // for each test.
    std::optional<data::FbAttachment> attachment_;
    std::optional<data::FbTransaction> tx_;
};

// ------------------------------------------------------------------ keys and names

TEST_F(SchemaContractTest, KeysAreAssignedWhenInsertedEmpty) {
    // The appointment needs no patient here, because only the server-assigned booking key is
    // checked.
    const auto event = addAppointment();
    book(event, addStaffCalendar("Dr. A"), "2026-12-14 09:00", "2026-12-14 09:30");
    // A NULL key inserted by book must come back as a positive id. number() would give -999 if the
    // row or its key were missing.
    EXPECT_GT(number("select LINKED_TO_RESOURCE_ID from LINKED_TO_RESOURCE where LT_EVENTID = ?",
                     {event}),
              0);
    // DAYINFO follows the same rule: a NULL id is replaced by an assigned one.
    exec("insert into DAYINFO (DA_ID, DA_DATE, DA_TEXT) values (NULL, '2026-12-14', 'Note')");
    EXPECT_GT(number("select DA_ID from DAYINFO where DA_TEXT = 'Note'"), 0);
    // addPatient reads PERSON_ID back, so a positive value shows the key was assigned without the
    // caller supplying one.
    EXPECT_GT(addPatient("Key", "Test"), 0);
}

TEST_F(SchemaContractTest, DisplayNamesAreSurnameCommaFirstName) {
    // Names with non-Latin letters check that the derived NAME column keeps the text intact.
    const auto person = addPatient("Dvořáková", "Šárka");
    EXPECT_EQ(text("select NAME from PERSON where PERSON_ID = ?", {person}), "Dvořáková, Šárka");
    // NAME follows the first name when it changes, so it is derived on write and not fixed at
    // insert.
    exec("update PERSON set VORNAME = 'Ольга' where PERSON_ID = ?", {person});
    EXPECT_EQ(text("select NAME from PERSON where PERSON_ID = ?", {person}), "Dvořáková, Ольга");
    // With no first name, NAME is the surname alone, with no trailing comma.
    exec("update PERSON set VORNAME = null where PERSON_ID = ?", {person});
    EXPECT_EQ(text("select NAME from PERSON where PERSON_ID = ?", {person}), "Dvořáková");

    // PERSONAL, the staff table, derives NAME the same way from NACHNAME and VORNAME.
    exec("insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME, VORNAME) "
         "values (next value for PERSONAL_ID_GEN, 'mueller', 'Müller', 'Jürgen')");
    EXPECT_EQ(text("select NAME from PERSONAL where USERNAME = 'mueller'"), "Müller, Jürgen");
    // The widest names fit the display column exactly.
    exec("update PERSONAL set NACHNAME = ?, VORNAME = ? where USERNAME = 'mueller'",
         {std::string(30, 'N'), std::string(30, 'V')});
    // 30 surname characters, plus ", " (2), plus 30 first-name characters gives 62.
    EXPECT_EQ(text("select NAME from PERSONAL where USERNAME = 'mueller'").size(), 62u);
}

TEST_F(SchemaContractTest, PersonCreationAndChangeTimesAreKept) {
    // A patient starts with its creation and change times set by the server.
    const auto person = addPatient("Zeit", "Stempel");
    // An explicit creation time is stored as given and read back with seconds.
    exec("update PERSON set DT_CREATE = '2020-01-01 10:00' where PERSON_ID = ?", {person});
    EXPECT_EQ(text("select DT_CREATE from PERSON where PERSON_ID = ?", {person}),
              "2020-01-01 10:00:00");
    // The change time is the time of the update: a minute boundary may lie between the
    // update and this check, so it is compared in seconds.
    const auto secondsSinceChange =
        number("select datediff(second, DT_CHANGE, localtimestamp) from PERSON "
               "where PERSON_ID = ?",
               {person});
    // A negative difference would mean DT_CHANGE lies in the future.
    EXPECT_GE(secondsSinceChange, 0);
    EXPECT_LE(secondsSinceChange, 60);
    // Writing NULL into DT_CREATE alongside another change leaves the stored creation time in
    // place.
    exec("update PERSON set DT_CREATE = null, ORT = 'Brno' where PERSON_ID = ?", {person});
    EXPECT_EQ(text("select DT_CREATE from PERSON where PERSON_ID = ?", {person}),
              "2020-01-01 10:00:00");
}

// ------------------------------------------------------------------ appointments

TEST_F(SchemaContractTest, EventViewHasOneRowPerCalendarWithItsOwnTimes) {
    // One staff and one object calendar on the same appointment, booked with different times.
    const auto doctor = addStaffCalendar("Dr. View");
    const auto room = addObjectCalendar("Room View");
    const auto patient = addPatient("View", "Patient");
    const auto event = addAppointment(patient);
    book(event, doctor, "2026-12-14 09:00", "2026-12-14 09:30");
    book(event, room, "2026-12-14 09:15", "2026-12-14 10:00");
    // Ordering by LT_RESOURCEID puts the room first, because object calendar ids are lower than
    // staff ones (see CalendarIdsAreUniqueAcrossStaffAndObjects).
    const Rows rows = query("select LT_RESOURCEID, SC_EVENTSTART, SC_EVENTFINISH, PH_PATIENTID "
                            "from EVENT_VIEW where SC_EVENTID = ? order by LT_RESOURCEID",
                            {event});
    ASSERT_EQ(rows.size(), 2u);
    // Each view row carries its own booking's start and end, not the appointment's overall span,
    // and both rows carry the same patient.
    EXPECT_EQ(rows[0], (Row{room, "2026-12-14 09:15:00", "2026-12-14 10:00:00", patient}));
    EXPECT_EQ(rows[1], (Row{doctor, "2026-12-14 09:00:00", "2026-12-14 09:30:00", patient}));

    // An appointment without a patient link still shows up in the view, with PH_PATIENTID NULL.
    const auto internal = addAppointment();
    book(internal, doctor, "2026-12-14 12:00", "2026-12-14 13:00");
    EXPECT_TRUE(data::isNull(
        tx_->scalar("select PH_PATIENTID from EVENT_VIEW where SC_EVENTID = ?", {internal})));
}

// Calendars are created in the order Zeta, Alpha, doctor, and each is booked with times that shift
// the span.
TEST_F(SchemaContractTest, AppointmentSummaryFollowsItsCalendarRows) {
    const auto zeta = addObjectCalendar("Zeta-Raum");
    const auto alpha = addObjectCalendar("Alpha-Gerät", 6);
    const auto doctor = addStaffCalendar("Dr. Zimmermann");
    const auto event = addAppointment();
    // Concatenating timestamps to text adds the ".0000" fraction, unlike text() on a bare
    // timestamp column.
    const std::string summary =
        "select SC_EVENTSTART || ' ' || SC_EVENTFINISH || ' ' || SC_RESOURCESNAMES "
        "from SCHEDULEREVENT where SC_EVENTID = ?";

    // With a single booking, the summary is exactly that booking's times and calendar name.
    book(event, zeta, "2026-12-14 10:00", "2026-12-14 10:30");
    EXPECT_EQ(text(summary, {event}),
              "2026-12-14 10:00:00.0000 2026-12-14 10:30:00.0000 Zeta-Raum");

    // Alpha starts earliest (09:00) and the doctor ends latest (11:00), so the span becomes 09:00
    // to 11:00 and all three names are listed in the order expected below.
    book(event, alpha, "2026-12-14 09:00", "2026-12-14 09:45");
    book(event, doctor, "2026-12-14 09:30", "2026-12-14 11:00");
    EXPECT_EQ(text(summary, {event}), "2026-12-14 09:00:00.0000 2026-12-14 11:00:00.0000 "
                                      "Dr. Zimmermann, Alpha-Gerät, Zeta-Raum");

    // Extending one booking's end moves the appointment's finish from 11:00 to 11:30.
    exec("update LINKED_TO_RESOURCE set ENDE = '2026-12-14 11:30' where LT_EVENTID = ? and "
         "LT_RESOURCEID = ?",
         {event, doctor});
    EXPECT_THAT(text(summary, {event}), HasSubstr("2026-12-14 11:30:00.0000"));

    // Deleting two of the three bookings brings the summary back to the Zeta booking alone.
    exec("delete from LINKED_TO_RESOURCE where LT_EVENTID = ? and LT_RESOURCEID in (?, ?)",
         {event, doctor, alpha});
    EXPECT_EQ(text(summary, {event}),
              "2026-12-14 10:00:00.0000 2026-12-14 10:30:00.0000 Zeta-Raum");
}

// The first appointment has two bookings on the same room (08:00 and 12:00). The second has one on
// the next day.
TEST_F(SchemaContractTest, CalendarRowMovedToAnotherAppointmentUpdatesBoth) {
    const auto room = addObjectCalendar("Move-Raum");
    const auto first = addAppointment();
    const auto second = addAppointment();
    book(first, room, "2026-12-14 08:00", "2026-12-14 08:30");
    book(first, room, "2026-12-14 12:00", "2026-12-14 12:30");
    book(second, room, "2026-12-15 08:00", "2026-12-15 08:30");
    // Moves the 12:00 booking from the first appointment to the second by changing its LT_EVENTID.
    exec("update LINKED_TO_RESOURCE set LT_EVENTID = ? where LT_EVENTID = ? and BEGINN = "
         "'2026-12-14 12:00'",
         {second, first});
    // The first appointment loses its 12:30 end and keeps 08:30 from the remaining booking.
    EXPECT_EQ(text("select SC_EVENTFINISH from SCHEDULEREVENT where SC_EVENTID = ?", {first}),
              "2026-12-14 08:30:00");
    // The second appointment's start drops from 2026-12-15 08:00 to the moved 2026-12-14 12:00.
    EXPECT_EQ(text("select SC_EVENTSTART from SCHEDULEREVENT where SC_EVENTID = ?", {second}),
              "2026-12-14 12:00:00");
}

// The appointment has a patient, two bookings and, after status 1, a waiting-room row, so each
// dependent table has something to lose.
TEST_F(SchemaContractTest, DeletingAnAppointmentDeletesEverythingThatHangsOnIt) {
    const auto patient = addPatient("Cascade", "Test");
    const auto event = addAppointment(patient);
    book(event, addStaffCalendar("Dr. Cascade"), "2026-12-14 09:00", "2026-12-14 09:30");
    book(event, addObjectCalendar("Cascade-Raum"), "2026-12-14 09:00", "2026-12-14 09:30");
    exec("execute procedure UPDATE_EVENTSTATUS (1, ?)", {event});
    // ASSERT, because without the waiting-room row the cascade check for WAITINGROOM below would
    // prove nothing.
    ASSERT_EQ(count("WAITINGROOM", "WAI_EVENTID = ?", {event}), 1);

    exec("delete from SCHEDULEREVENT where SC_EVENTID = ?", {event});
    EXPECT_EQ(count("LINKED_TO_RESOURCE", "LT_EVENTID = ?", {event}), 0);
    EXPECT_EQ(count("PATIENT_HAS_EVENT", "PH_EVENTID = ?", {event}), 0);
    EXPECT_EQ(count("WAITINGROOM", "WAI_EVENTID = ?", {event}), 0);
    // The patient itself survives: the cascade runs from the appointment down, never up to PERSON.
    EXPECT_EQ(count("PERSON", "PERSON_ID = ?", {patient}), 1);
}

// The same statement text is run twice with a different patient.
TEST_F(SchemaContractTest, PatientLinkIsWrittenWithUpdateOrInsert) {
    const auto event = addAppointment();
    const std::string upsert =
        "UPDATE OR INSERT INTO PATIENT_HAS_EVENT( PH_EVENTID, PH_PATIENTID, PH_TREATMENTID ) "
        "VALUES( ?, ?, ? ) MATCHING ( PH_EVENTID )";
    // Treatment 0 is passed as the program passes it.
    exec(upsert, {event, addPatient("Upsert", "Eins"), std::int64_t{0}});
    const auto second = addPatient("Upsert", "Zwei");
    exec(upsert, {event, second, std::int64_t{0}});
    // MATCHING on PH_EVENTID makes the second run update the existing link instead of adding a
    // row.
    EXPECT_EQ(count("PATIENT_HAS_EVENT", "PH_EVENTID = ?", {event}), 1);
    EXPECT_EQ(number("select PH_PATIENTID from PATIENT_HAS_EVENT where PH_EVENTID = ?", {event}),
              second);
}

// ------------------------------------------------------------------ calendars

TEST_F(SchemaContractTest, ResourcesViewListsActiveCalendarsOfBothKindsWithTheirGroup) {
    // Two active calendars and two that are deactivated below, one of each kind.
    const auto doctor = addStaffCalendar("Dr. Aktiv");
    const auto room = addObjectCalendar("Raum Aktiv");
    const auto hiddenDoctor = addStaffCalendar("Dr. Inaktiv");
    const auto hiddenRoom = addObjectCalendar("Raum Inaktiv");
    // The hidden doctor also gets a colour, so its absence below comes from the active flag and
    // not from a missing colour.
    exec("update SC_RESOURCE_STAFF set SC_RESOURCE_STAFF_ACTIVE = 0, SC_RESOURCE_STAFF_COLOR = 255 "
         "where SC_RESOURCE_STAFF_ID = ?",
         {hiddenDoctor});
    exec("update OBJECT set OB_OBJECTACTIVE = 0 where OB_OBJECTID = ?", {hiddenRoom});
    exec("update OBJECT set COLOR = 65280 where OB_OBJECTID = ?", {room});

    // Filtering on all four ids checks that the view drops the inactive ones.
    const Rows rows = query("select SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP, COLOR "
                            "from SCHEDULER_RESOURCES_VIEW where SR_RESOURCEID in (?, ?, ?, ?) "
                            "order by SR_RESOURCEID",
                            {doctor, room, hiddenDoctor, hiddenRoom});
    ASSERT_EQ(rows.size(), 2u);
    // The room sorts first (lower id). Group 5 shows as "Räume" and the colour set on OBJECT
    // passes through.
    EXPECT_EQ(rows[0], (Row{room, "Raum Aktiv", std::int64_t{5}, "Räume", std::int64_t{65280}}));
    EXPECT_EQ(rows[1][0], DbValue(doctor));
    // Group 2, the default in addStaffCalendar, shows as "Ärztinnen und Ärzte".
    EXPECT_EQ(rows[1][3], DbValue("Ärztinnen und Ärzte"));
}

TEST_F(SchemaContractTest, CalendarIdsAreUniqueAcrossStaffAndObjects) {
    const auto doctor = addStaffCalendar("Dr. Unique");
    const auto room = addObjectCalendar("Unique-Raum");
    // The staff calendar is created after the room yet gets a higher id, which the test treats as
    // proof of separate ranges.
    EXPECT_GT(doctor, room) << "the two generators hand out separate ranges";
    // FAIL runs only if the insert went through, so the catch sees only the refusal and checks its
    // message.
    try {
        exec("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (?, 'Clash', 5)",
             {doctor});
        FAIL() << "an object calendar took a staff calendar's id";
    } catch (const data::DbError& e) {
        EXPECT_THAT(e.what(), HasSubstr("already used by another calendar"));
    }
    // The opposite direction is checked only for some DbError, not for a particular message.
    EXPECT_THROW(exec("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                      "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (?, 'Clash', 2)",
                      {room}),
                 data::DbError);
}

// Matching on USERNAME and RESOURCE_ID keeps one row per user and calendar.
TEST_F(SchemaContractTest, CalendarOrderOfAUserIsWrittenWithUpdateOrInsert) {
    const std::string upsert =
        "UPDATE OR INSERT INTO resource_user( USERNAME, RESOURCE_ID, POS, SICHTBAR ) "
        "VALUES( ?, ?, ?, ? ) MATCHING ( USERNAME, RESOURCE_ID )";
    exec(upsert, {"weber", std::int64_t{1000001}, std::int64_t{0}, std::int64_t{1}});
    exec(upsert, {"weber", std::int64_t{101}, std::int64_t{1}, std::int64_t{1}});
    // Same user and calendar as the first call, so POS and SICHTBAR are overwritten (0,1 becomes
    // 5,0) instead of a third row for weber being added.
    exec(upsert, {"weber", std::int64_t{1000001}, std::int64_t{5}, std::int64_t{0}});
    // Another user may hold the same calendar in a row of its own.
    exec(upsert, {"brandt", std::int64_t{1000001}, std::int64_t{2}, std::int64_t{1}});
    const Rows rows = query("select USERNAME, RESOURCE_ID, POS, SICHTBAR from resource_user "
                            "order by USERNAME, RESOURCE_ID");
    // Three rows remain: brandt's, and weber's two.
    EXPECT_EQ(rows, (Rows{{"brandt", std::int64_t{1000001}, std::int64_t{2}, std::int64_t{1}},
                          {"weber", std::int64_t{101}, std::int64_t{1}, std::int64_t{1}},
                          {"weber", std::int64_t{1000001}, std::int64_t{5}, std::int64_t{0}}}));
}

// Only the second calendar gets an order row for user 'u'.
TEST_F(SchemaContractTest, CalendarWithoutOrderRowIsVisibleAndSortsLast) {
    const auto first = addObjectCalendar("Order-A");
    const auto second = addObjectCalendar("Order-B");
    exec("insert into resource_user (USERNAME, RESOURCE_ID, POS, SICHTBAR) values ('u', ?, 0, 1)",
         {second});
    // The left join keeps calendars that have no order row. coalesce makes them visible (1), and
    // "nulls last" puts them behind every positioned calendar.
    const Rows rows =
        query("select scheduler_resources_view.sr_resourceid, coalesce(resource_user.sichtbar,1) "
              "from scheduler_resources_view left join resource_user on "
              "scheduler_resources_view.sr_resourceid=resource_user.resource_id and "
              "resource_user.username=? where sr_resourceid in (?, ?) "
              "order by resource_user.pos nulls last",
              {"u", first, second});
    // second has POS 0 and comes first. first has no row, so it sorts last and still reads as
    // visible.
    EXPECT_EQ(rows, (Rows{{second, std::int64_t{1}}, {first, std::int64_t{1}}}));
}

// ------------------------------------------------------------------ refused rows

// The settings and request windows save first and explain a refusal afterwards, so the
// server must refuse what they cannot store: a missing or blank name, a calendar
// without a group, a request without a patient, a group still in use.
TEST_F(SchemaContractTest, RowsMissingWhatTheWindowsRequireAreRefused) {
    // Fresh groups of each type, so the deletions below hit groups that are in use and nothing
    // else.
    const auto staffGroup = addGroup("Refuse-Personal", 1);
    const auto objectGroup = addGroup("Refuse-Objekte", 0);
    const auto doctor = addStaffCalendar("Dr. Refuse", int(staffGroup));
    const auto room = addObjectCalendar("Refuse-Raum", int(objectGroup));
    const auto patient = addPatient("Refuse", "Patient");
    // Fixed ids 9101 and 9201 let the update cases name these rows directly.
    exec("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (9101, 'Refuse')");
    exec("insert into WAITINGLIST (WA_WAITINGID, WA_PATIENTID) values (9201, ?)", {patient});

    // Each template draws its own key from a generator, so a refusal can only come from the
    // remaining columns.
    const std::string newGroup = "insert into ZO$SC_GROUP (GR_GROUPID, GR_GROUPTITLE, GR_TYPE) "
                                 "values (next value for GEN_GROUP_GR_GROUPID, ?, 1)";
    const std::string newStaff = "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                                 "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) "
                                 "values (next value for SC_RESOURCE_ID_GEN, ?, ?)";
    const std::string newObject = "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
                                  "values (next value for PERSONAL_ID_GEN, ?, ?)";
    const std::string newTreatment =
        "insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) "
        "values (next value for SC_TREATMENT_ID_GEN, ?)";
    const std::string newRequest = "insert into WAITINGLIST (WA_WAITINGID, WA_PATIENTID) "
                                   "values (next value for GEN_WAITINGLIST_ID, ?)";
    // A default-constructed DbValue binds as SQL NULL.
    const DbValue null;
    // A group id no group has in this database, used for the "missing group" cases.
    const DbValue noGroup = std::int64_t{999999};
    struct Case {
        const char* what;
        std::string sql;
        std::vector<DbValue> params;
        const char* reason; // part of the server's message
    };
    // NULLs are refused by name of the column, while empty or blank text and patient 0 are refused
    // by named checks. In both cases the expected reason is a substring of the server's message.
    // Updates and deletes are covered as well as inserts.
    const std::vector<Case> cases = {
        {"request without patient", newRequest, {null}, "WA_PATIENTID"},
        {"request with patient 0", newRequest, {std::int64_t{0}}, "REQUEST_NEEDS_PATIENT"},
        {"request losing its patient",
         "update WAITINGLIST set WA_PATIENTID = null where WA_WAITINGID = 9201",
         {},
         "WA_PATIENTID"},
        {"group without title", newGroup, {null}, "GR_GROUPTITLE"},
        {"group with empty title", newGroup, {""}, "GROUP_NEEDS_TITLE"},
        {"group with blank title", newGroup, {"   "}, "GROUP_NEEDS_TITLE"},
        {"group title cleared",
         "update ZO$SC_GROUP set GR_GROUPTITLE = '' where GR_GROUPID = ?",
         {staffGroup},
         "GROUP_NEEDS_TITLE"},
        {"staff calendar without name", newStaff, {null, staffGroup}, "SC_RESOURCE_STAFF_NAME"},
        {"staff calendar with empty name", newStaff, {"", staffGroup}, "STAFF_CALENDAR_NEEDS_NAME"},
        {"staff calendar with blank name",
         newStaff,
         {"  ", staffGroup},
         "STAFF_CALENDAR_NEEDS_NAME"},
        {"staff calendar without group", newStaff, {"Dr. X", null}, "SC_RESOURCE_STAFF_GROUPID"},
        {"staff calendar in a missing group",
         newStaff,
         {"Dr. X", noGroup},
         "STAFF_CALENDAR_IN_GROUP"},
        {"staff calendar name cleared",
         "update SC_RESOURCE_STAFF set SC_RESOURCE_STAFF_NAME = '' where SC_RESOURCE_STAFF_ID = ?",
         {doctor},
         "STAFF_CALENDAR_NEEDS_NAME"},
        {"staff calendar group cleared",
         "update SC_RESOURCE_STAFF set SC_RESOURCE_STAFF_GROUPID = null "
         "where SC_RESOURCE_STAFF_ID = ?",
         {doctor},
         "SC_RESOURCE_STAFF_GROUPID"},
        {"object calendar without name", newObject, {null, objectGroup}, "OB_OBJECTNAME"},
        {"object calendar with empty name", newObject, {"", objectGroup}, "OBJECT_NEEDS_NAME"},
        {"object calendar with blank name", newObject, {" ", objectGroup}, "OBJECT_NEEDS_NAME"},
        {"object calendar without group", newObject, {"Raum X", null}, "OB_GROUPID"},
        {"object calendar in a missing group", newObject, {"Raum X", noGroup}, "OBJECT_IN_GROUP"},
        {"object calendar group cleared",
         "update OBJECT set OB_GROUPID = null where OB_OBJECTID = ?",
         {room},
         "OB_GROUPID"},
        {"treatment without title", newTreatment, {null}, "TR_TREATMENTTITLE"},
        {"treatment with empty title", newTreatment, {""}, "TREATMENT_NEEDS_TITLE"},
        {"treatment with blank title", newTreatment, {"    "}, "TREATMENT_NEEDS_TITLE"},
        {"treatment title cleared",
         "update SC_TREATMENTS set TR_TREATMENTTITLE = ' ' where TR_TREATMENTID = 9101",
         {},
         "TREATMENT_NEEDS_TITLE"},
        {"group of a staff calendar deleted",
         "delete from ZO$SC_GROUP where GR_GROUPID = ?",
         {staffGroup},
         "STAFF_CALENDAR_IN_GROUP"},
        {"group of an object calendar deleted",
         "delete from ZO$SC_GROUP where GR_GROUPID = ?",
         {objectGroup},
         "OBJECT_IN_GROUP"},
    };
    // Every case runs on the same transaction. A refused statement must leave the transaction
    // usable for the cases after it.
    for (const Case& c : cases) {
        EXPECT_THAT(refusal(c.sql, c.params), HasSubstr(c.reason)) << c.what;
    }
    // Nothing of the refused statements stayed behind.
    EXPECT_EQ(count("WAITINGLIST", "WA_PATIENTID is distinct from ?", {patient}), 0);
    // Both groups still exist, because the deletes of groups still in use were refused.
    EXPECT_EQ(count("ZO$SC_GROUP", "GR_GROUPID in (?, ?)", {staffGroup, objectGroup}), 2);
    // The doctor's name and group survived the attempts to clear them.
    EXPECT_EQ(text("select SC_RESOURCE_STAFF_NAME || '/' || SC_RESOURCE_STAFF_GROUPID from "
                   "SC_RESOURCE_STAFF where SC_RESOURCE_STAFF_ID = ?",
                   {doctor}),
              "Dr. Refuse/" + std::to_string(staffGroup));
    // Neither a new blank-titled treatment nor the blanking of 9101 was stored.
    EXPECT_EQ(count("SC_TREATMENTS", "trim(TR_TREATMENTTITLE) = ''", {}), 0);
}

TEST_F(SchemaContractTest, CompleteRowsAreAcceptedAndUnusedGroupsDeleted) {
    // The groups and the patient are created here. The steps below then only insert, update and
    // delete what the windows would.
    const auto patient = addPatient("Accept", "Patient");
    // A title with a leading space is accepted: only empty or all-blank titles are refused.
    const auto staffGroup = addGroup(" Neue Gruppe", 1);
    const auto objectGroup = addGroup("Geräte Ost", 0);
    struct Case {
        const char* what;
        std::string sql;
        std::vector<DbValue> params;
    };
    // Each step depends on the ones before it. The group deletions come after their calendars are
    // moved away or deleted, since a group still in use is refused.
    const std::vector<Case> steps = {
        {"a request for a patient",
         "insert into WAITINGLIST (WA_WAITINGID, WA_PATIENTID, WA_LINKEDEVENT) "
         "values (9301, ?, -1)",
         {patient}},
        {"a request moved to another day",
         "update WAITINGLIST set WA_WAITINGDATE = '2026-12-14' where WA_WAITINGID = 9301",
         {}},
        {"a staff calendar",
         "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
         "SC_RESOURCE_STAFF_GROUPID) values (next value for SC_RESOURCE_ID_GEN, 'Dr. Ok', ?)",
         {staffGroup}},
        {"an object calendar",
         "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
         "values (next value for PERSONAL_ID_GEN, 'Gerät Ok', ?)",
         {objectGroup}},
        {"a one-letter treatment",
         "insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (9302, 'X')",
         {}},
        {"a treatment renamed",
         "update SC_TREATMENTS set TR_TREATMENTTITLE = '_Treatment 9302' "
         "where TR_TREATMENTID = 9302",
         {}},
        {"a staff calendar moved to a fixed group",
         "update SC_RESOURCE_STAFF set SC_RESOURCE_STAFF_GROUPID = 3 "
         "where SC_RESOURCE_STAFF_GROUPID = ?",
         {staffGroup}},
        {"the group it left", "delete from ZO$SC_GROUP where GR_GROUPID = ?", {staffGroup}},
        {"the object calendar", "delete from OBJECT where OB_GROUPID = ?", {objectGroup}},
        {"the group it left behind", "delete from ZO$SC_GROUP where GR_GROUPID = ?", {objectGroup}},
    };
    // "" from refusal means the server accepted the step. Otherwise its message is shown next to
    // the step's name.
    for (const Case& step : steps) {
        EXPECT_EQ(refusal(step.sql, step.params), "") << step.what;
    }
    // Both groups were deleted once nothing referred to them.
    EXPECT_EQ(count("ZO$SC_GROUP", "GR_GROUPID in (?, ?)", {staffGroup, objectGroup}), 0);
    // The moved staff calendar kept its name and now sits in group 3.
    EXPECT_EQ(count("SC_RESOURCE_STAFF",
                    "SC_RESOURCE_STAFF_NAME = 'Dr. Ok' and "
                    "SC_RESOURCE_STAFF_GROUPID = 3",
                    {}),
              1);
    // The request is kept with its patient after being moved to another day.
    EXPECT_EQ(count("WAITINGLIST", "WA_WAITINGID = 9301 and WA_PATIENTID = ?", {patient}), 1);
}

// ------------------------------------------------------------------ procedures

TEST_F(SchemaContractTest, StatusOnePutsThePatientIntoTheWaitingRoomOnce) {
    // Treatment 9001 is given a title, so the waiting room row can show it.
    exec("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (?, ?)",
         {std::int64_t{9001}, "Ultraschallkontrolle"});
    const auto patient = addPatient("Иванова", "Ольга");
    // 9001 converts to the optional treatment id of the patient link.
    const auto event = addAppointment(patient, 9001);
    book(event, addStaffCalendar("Dr. Wait"), "2026-12-14 09:00", "2026-12-14 09:30");

    // Calling status 1 twice must still leave a single waiting room row.
    exec("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)", {std::int64_t{1}, event});
    exec("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)", {std::int64_t{1}, event});
    // The last column is the age of the waiting row's start, in seconds.
    const Rows rows = query("select WAI_PATIENTID, WAI_FULLNAME, WAI_EVENTSTART, "
                            "WAI_TREATMENTTITLE, datediff(second, WAI_START, localtimestamp) "
                            "from WAITINGROOM where WAI_EVENTID = ?",
                            {event});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], DbValue(patient));
    // The waiting room's full name follows the same "surname, first name" form as PERSON.NAME.
    EXPECT_EQ(rows[0][1], DbValue("Иванова, Ольга"));
    // WAI_EVENTSTART comes from the booking's begin time, since addAppointment sets no start of
    // its own.
    EXPECT_EQ(rows[0][2], DbValue("2026-12-14 09:00:00"));
    EXPECT_EQ(rows[0][3], DbValue("Ultraschallkontrolle"));
    // WAI_START is the moment status 1 was set, within a few seconds.
    EXPECT_LE(data::toInt(rows[0][4]).value(), 5);
    EXPECT_EQ(number("select SC_STATUSID from SCHEDULEREVENT where SC_EVENTID = ?", {event}), 1);

    // Each status is reached from 1, so each pass starts with a waiting row that the new status
    // must remove. 0 checks going back to "none" as well.
    for (std::int64_t status : {2, 3, 4, 0}) {
        exec("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)", {std::int64_t{1}, event});
        exec("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)", {status, event});
        EXPECT_EQ(count("WAITINGROOM", "WAI_EVENTID = ?", {event}), 0) << status;
        EXPECT_EQ(number("select SC_STATUSID from SCHEDULEREVENT where SC_EVENTID = ?", {event}),
                  status);
    }
}

TEST_F(SchemaContractTest, ClearWaitingRoomKeepsOnlyTodaysWaitingAppointments) {
    // Three patients, each waiting on the same calendar at the same time.
    const auto calendar = addStaffCalendar("Dr. Clear");
    std::vector<std::int64_t> events;
    for (int i = 0; i < 3; ++i) {
        events.push_back(addAppointment(addPatient("Clear", std::to_string(i))));
        book(events.back(), calendar, "2026-12-14 09:00", "2026-12-14 09:30");
        exec("execute procedure UPDATE_EVENTSTATUS (1, ?)", {events.back()});
    }
    // Changed directly rather than through UPDATE_EVENTSTATUS, so the waiting row stays and only
    // CLEAR_WAITINGROOM can remove it.
    exec("update SCHEDULEREVENT set SC_STATUSID = 2 where SC_EVENTID = ?", {events[1]});
    // This one waits with a start of yesterday.
    exec("update WAITINGROOM set WAI_START = current_date - 1 where WAI_EVENTID = ?", {events[2]});

    // Only the first appointment is still status 1 and started today, and it is the only row
    // expected to remain.
    exec("EXECUTE PROCEDURE CLEAR_WAITINGROOM");
    const Rows rows = query("select WAI_EVENTID from WAITINGROOM where WAI_EVENTID in (?, ?, ?)",
                            {events[0], events[1], events[2]});
    EXPECT_EQ(rows, (Rows{{events[0]}}));
}

TEST_F(SchemaContractTest, DeleteProceduresRemoveWaitingRowAndAppointment) {
    const auto event = addAppointment(addPatient("Delete", "Proc"));
    book(event, addStaffCalendar("Dr. Delete"), "2026-12-14 09:00", "2026-12-14 09:30");
    // Status 1 creates the waiting row that DELETE_WAITINGROOM is to remove.
    exec("execute procedure UPDATE_EVENTSTATUS (1, ?)", {event});

    // DELETE_WAITINGROOM removes only the waiting row and leaves the appointment itself in place.
    exec("EXECUTE PROCEDURE DELETE_WAITINGROOM (?)", {event});
    EXPECT_EQ(count("WAITINGROOM", "WAI_EVENTID = ?", {event}), 0);
    EXPECT_EQ(count("SCHEDULEREVENT", "SC_EVENTID = ?", {event}), 1);

    // DELETE_EVENT takes the appointment with its bookings and patient link.
    exec("EXECUTE PROCEDURE DELETE_EVENT (?)", {event});
    EXPECT_EQ(count("SCHEDULEREVENT", "SC_EVENTID = ?", {event}), 0);
    EXPECT_EQ(count("LINKED_TO_RESOURCE", "LT_EVENTID = ?", {event}), 0);
    EXPECT_EQ(count("PATIENT_HAS_EVENT", "PH_EVENTID = ?", {event}), 0);
}

// ------------------------------------------------------------------ change numbers

// Three appointments: A (patient P, two calendar rows), B (patient Q, one row) and C
// (no patient, one row). Each write is tried inside a savepoint and undone again.
class ChangeNumberTest : public SchemaContractTest {
protected:
    // Runs the base SetUp first, so the helpers have a transaction to write on.
    void SetUp() override {
        SchemaContractTest::SetUp();
        doctor = addStaffCalendar("Dr. Change");
        room = addObjectCalendar("Change-Raum");
        patientP = addPatient("Change", "P");
        patientQ = addPatient("Change", "Q");
        eventA = addAppointment(patientP);
        eventB = addAppointment(patientQ);
        eventC = addAppointment();
        book(eventA, doctor, "2026-12-14 09:00", "2026-12-14 09:30");
        book(eventA, room, "2026-12-14 09:00", "2026-12-14 09:30");
        book(eventB, doctor, "2026-12-14 10:00", "2026-12-14 10:30");
        book(eventC, room, "2026-12-14 11:00", "2026-12-14 11:30");
        rowA1 = rowOf(eventA, doctor);
        rowA2 = rowOf(eventA, room);
        rowB = rowOf(eventB, doctor);
        rowC = rowOf(eventC, room);
    }
    // Returns -999 when no booking links that appointment and calendar.
    std::int64_t rowOf(std::int64_t event, std::int64_t calendar) {
        return number("select LINKED_TO_RESOURCE_ID from LINKED_TO_RESOURCE "
                      "where LT_EVENTID = ? and LT_RESOURCEID = ?",
                      {event, calendar});
    }
    // Keyed by booking id and limited to the three fixture appointments, so other rows never enter
    // the comparison. A NULL CHANGE_NO becomes -1, which fails the positive checks.
    std::map<std::int64_t, std::int64_t> changeNumbers() {
        std::map<std::int64_t, std::int64_t> numbers;
        for (const Row& row : query("select LINKED_TO_RESOURCE_ID, CHANGE_NO from "
                                    "LINKED_TO_RESOURCE where LT_EVENTID in (?, ?, ?)",
                                    {eventA, eventB, eventC})) {
            numbers[*data::toInt(row[0])] = data::toInt(row[1]).value_or(-1);
        }
        return numbers;
    }
    // gen_id with step 0 reads the generator's current value without moving it.
    std::int64_t generator() { return number("select gen_id(CHANGE_NO_GEN, 0) from rdb$database"); }

    std::int64_t doctor = 0, room = 0, patientP = 0, patientQ = 0;
    std::int64_t eventA = 0, eventB = 0, eventC = 0;
    std::int64_t rowA1 = 0, rowA2 = 0, rowB = 0, rowC = 0;
};

// The four bookings made in SetUp are the only ones in the map.
TEST_F(ChangeNumberTest, EveryCalendarRowIsNumberedWhenWritten) {
    const auto numbers = changeNumbers();
    ASSERT_EQ(numbers.size(), 4u);
    for (const auto& [row, changeNo] : numbers) {
        EXPECT_GT(changeNo, 0) << row;
        // No row may carry a number the generator has not handed out yet.
        EXPECT_LE(changeNo, generator()) << row;
    }
    // EVENT_VIEW shows each booking's own change number next to its key.
    EXPECT_EQ(count("EVENT_VIEW", "CHANGE_NO = ? and LINKED_TO_RESOURCE_ID = ?",
                    {numbers.at(rowB), rowB}),
              1);
}

// renumbered lists the bookings whose CHANGE_NO must rise. Every other fixture booking must keep
// its number.
TEST_F(ChangeNumberTest, EachWriteRenumbersExactlyTheRowsItChanges) {
    struct Case {
        const char* what;
        std::string sql;
        std::vector<DbValue> params;
        std::set<std::int64_t> renumbered;
    };
    // Appointment-level edits (title, note, recurrence, status, patient link) renumber all
    // bookings of that appointment. Patient edits renumber the bookings of the patient's
    // appointments. The summary columns, a title set to itself and the address renumber nothing.
    const std::vector<Case> cases = {
        {"move",
         "update LINKED_TO_RESOURCE set BEGINN = '2026-12-14 08:00' "
         "where LINKED_TO_RESOURCE_ID = ?",
         {rowA1},
         {rowA1}},
        {"other calendar",
         "update LINKED_TO_RESOURCE set LT_RESOURCEID = ? "
         "where LINKED_TO_RESOURCE_ID = ?",
         {room, rowB},
         {rowB}},
        {"title",
         "update SCHEDULEREVENT set SC_EVENTTITLE = 'New' where SC_EVENTID = ?",
         {eventA},
         {rowA1, rowA2}},
        {"note",
         "update SCHEDULEREVENT set SC_EVENTNOTE = 'Note' where SC_EVENTID = ?",
         {eventC},
         {rowC}},
        {"recurrence",
         "update SCHEDULEREVENT set SC_RECURRENCEINFO = 'R' where SC_EVENTID = ?",
         {eventB},
         {rowB}},
        {"status", "execute procedure UPDATE_EVENTSTATUS (3, ?)", {eventA}, {rowA1, rowA2}},
        {"summary only",
         "update SCHEDULEREVENT set SC_RESOURCESNAMES = 'x', SC_USERID = 7 "
         "where SC_EVENTID = ?",
         {eventA},
         {}},
        {"same title again",
         "update SCHEDULEREVENT set SC_EVENTTITLE = SC_EVENTTITLE "
         "where SC_EVENTID = ?",
         {eventB},
         {}},
        {"patient link changed",
         "update PATIENT_HAS_EVENT set PH_PATIENTID = ? "
         "where PH_EVENTID = ?",
         {patientQ, eventA},
         {rowA1, rowA2}},
        {"patient link added",
         "insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) "
         "values (?, ?)",
         {eventC, patientP},
         {rowC}},
        {"patient link removed",
         "delete from PATIENT_HAS_EVENT where PH_EVENTID = ?",
         {eventB},
         {rowB}},
        {"patient number",
         "update PERSON set PATIENT_ID = 'P-77' where PERSON_ID = ?",
         {patientP},
         {rowA1, rowA2}},
        {"surname", "update PERSON set NACHNAME = 'Neu' where PERSON_ID = ?", {patientQ}, {rowB}},
        {"first name",
         "update PERSON set VORNAME = 'Neu' where PERSON_ID = ?",
         {patientP},
         {rowA1, rowA2}},
        {"address", "update PERSON set ORT = 'Prag' where PERSON_ID = ?", {patientP}, {}},
        {"other appointment's calendar row",
         "update LINKED_TO_RESOURCE set ENDE = '2026-12-14 12:00' "
         "where LINKED_TO_RESOURCE_ID = ?",
         {rowC},
         {rowC}},
    };
    // SCOPED_TRACE labels any failure with the case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs inside a savepoint and is rolled back at the end, so every case starts
        // from the SetUp state.
        exec("savepoint change_case");
        const auto before = changeNumbers();
        // A renumbered row must lie above this value, so a number reused from before the write
        // would fail.
        const auto highestBefore = generator();
        exec(c.sql, c.params);
        const auto after = changeNumbers();
        for (const auto& [row, changeNo] : after) {
            // Bookings outside the case's set must keep the number they had inside the savepoint
            // before the write.
            if (c.renumbered.count(row)) {
                EXPECT_GT(changeNo, highestBefore) << "row " << row;
            } else {
                EXPECT_EQ(changeNo, before.at(row)) << "row " << row;
            }
        }
        exec("rollback to savepoint change_case");
    }
}

// Appointment C gets a second booking, on the doctor.
TEST_F(ChangeNumberTest, ANewCalendarRowIsNumberedAboveEverythingSeen) {
    const auto before = changeNumbers();
    const auto highestBefore = generator();
    book(eventC, doctor, "2026-12-15 09:00", "2026-12-15 09:30");
    const auto after = changeNumbers();
    // The new booking is numbered above everything that existed before it.
    EXPECT_GT(after.at(rowOf(eventC, doctor)), highestBefore);
    // Adding a booking to C leaves C's existing booking's number unchanged.
    EXPECT_EQ(after.at(rowC), before.at(rowC));
}

// Numbers drawn before the deletion, so the record's number must lie above all of them.
TEST_F(ChangeNumberTest, DeletedCalendarRowsLeaveANumberedRecord) {
    const auto highestBefore = generator();
    // Deleting a booking must leave a record of it, numbered and stamped.
    exec("delete from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE_ID = ?", {rowC});
    EXPECT_GT(number("select CHANGE_NO from LINKED_TO_RESOURCE_GONE "
                     "where LINKED_TO_RESOURCE_ID = ?",
                     {rowC}),
              highestBefore);
    // Every record carries GONE_AT, which is what the clearing in the next test ages them by.
    EXPECT_EQ(count("LINKED_TO_RESOURCE_GONE", "GONE_AT is null", {}), 0);

    // Through the cascade of the appointment's deletion, too.
    exec("execute procedure DELETE_EVENT (?)", {eventA});
    // The cascade through DELETE_EVENT records both of A's bookings with new numbers.
    EXPECT_EQ(count("LINKED_TO_RESOURCE_GONE", "LINKED_TO_RESOURCE_ID in (?, ?) and CHANGE_NO > ?",
                    {rowA1, rowA2, highestBefore}),
              2);
    // B's booking was not touched, so it has no record.
    EXPECT_EQ(count("LINKED_TO_RESOURCE_GONE", "LINKED_TO_RESOURCE_ID = ?", {rowB}), 0);
}

TEST_F(ChangeNumberTest, ClearingDropsRecordsOlderThanADayAndRemembersTheHighest) {
    // The marker starts at 0 in a fresh database.
    EXPECT_EQ(number("select CLEARED_UP_TO from CHANGE_MARKER where ID = 1"), 0);
    exec("delete from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE_ID in (?, ?)", {rowB, rowC});
    const auto oldB = number("select CHANGE_NO from LINKED_TO_RESOURCE_GONE "
                             "where LINKED_TO_RESOURCE_ID = ?",
                             {rowB});
    // Backdates both records by 25 hours, past the one-day limit.
    exec("update LINKED_TO_RESOURCE_GONE set GONE_AT = dateadd(-25 hour to current_timestamp) "
         "where LINKED_TO_RESOURCE_ID in (?, ?)",
         {rowB, rowC});
    // The highest number among the backdated records, and the value the marker should take.
    const auto highestOld = number("select max(CHANGE_NO) from LINKED_TO_RESOURCE_GONE "
                                   "where LINKED_TO_RESOURCE_ID in (?, ?)",
                                   {rowB, rowC});
    // A fresh record that must survive the clearing.
    exec("delete from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE_ID = ?", {rowA1});

    // CLEAR_WAITINGROOM also clears old deletion records.
    exec("execute procedure CLEAR_WAITINGROOM");
    EXPECT_EQ(count("LINKED_TO_RESOURCE_GONE", "LINKED_TO_RESOURCE_ID in (?, ?)", {rowB, rowC}), 0);
    EXPECT_EQ(count("LINKED_TO_RESOURCE_GONE", "LINKED_TO_RESOURCE_ID = ?", {rowA1}), 1);
    // The marker holds the highest number that was cleared away.
    EXPECT_EQ(number("select CLEARED_UP_TO from CHANGE_MARKER where ID = 1"), highestOld);
    EXPECT_GE(highestOld, oldB);

    // Nothing old left: the marker stays where it is.
    exec("execute procedure CLEAR_WAITINGROOM");
    EXPECT_EQ(number("select CLEARED_UP_TO from CHANGE_MARKER where ID = 1"), highestOld);
}

TEST_F(SchemaContractTest, EventViewKeepsItsColumnsAndEndsWithTheChangeNumber) {
    // trim removes the padding of the system table's name column. The order follows the field
    // positions.
    const Rows rows = query("select trim(rdb$field_name) from rdb$relation_fields "
                            "where rdb$relation_name = 'EVENT_VIEW' order by rdb$field_position");
    std::vector<std::string> names;
    for (const Row& row : rows) {
        names.push_back(data::toText(row[0]));
    }
    // Column position matters to the program, and CHANGE_NO must come last.
    EXPECT_EQ(
        names,
        (std::vector<std::string>{
            "LINKED_TO_RESOURCE_ID", "SC_EVENTID",      "SC_EVENTSTART",  "SC_EVENTFINISH",
            "SC_EVENTTYPE",          "SC_EVENTOPTIONS", "LT_RESOURCEID",  "SC_EVENTSUBJECT",
            "SC_EVENTTITLE",         "SC_LABELCOLOR",   "SC_EVENTSTATE",  "SC_STATUSID",
            "SC_PATIENTEVENT",       "SC_EVENTNOTE",    "SC_PARENTID",    "SC_RECURRENCEINDEX",
            "SC_RECURRENCEINFO",     "PH_PATIENTID",    "PH_TREATMENTID", "CHANGE_NO"}));
}

TEST_F(SchemaContractTest, SchedulerSettingsWriteTheFirstRowAndNeverTheStandardRow) {
    // The standard row is SS_TYPE 1, read as one text, so any change to it shows up.
    const std::string standard =
        "select SS_TIMESCALE || '/' || SS_SHOWWORKTIMEONLY || '/' || "
        "SS_WAITINGLIMIT || '/' || SS_REFRESHON || '/' || "
        "SS_REFRESHINTERVAL from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 1";
    const std::string before = text(standard);
    const std::vector<DbValue> values{std::int64_t{5}, std::int64_t{0}, std::int64_t{45},
                                      std::int64_t{1}, std::int64_t{30}};
    // The five values match the procedure's five parameters in order.
    exec("EXECUTE PROCEDURE UPDATE_SCHEDULER_SETTINGS (?, ?, ?, ?, ?)", values);
    Rows rows = query("SELECT SS_TIMESCALE, SS_SHOWWORKTIMEONLY, SS_WAITINGLIMIT, SS_REFRESHON, "
                      "SS_REFRESHINTERVAL FROM ZO$SC_SCHEDULER_SETTINGS");
    // The table holds the written row and the standard row.
    ASSERT_EQ(rows.size(), 2u);
    // The written row is the first one returned. The select has no order by, so this relies on the
    // order the server returns.
    EXPECT_EQ(rows[0], values);
    EXPECT_EQ(text(standard), before);

    // Without a current row the procedure puts one back in front of the standard row.
    exec("delete from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE <> 1");
    exec("EXECUTE PROCEDURE UPDATE_SCHEDULER_SETTINGS (?, ?, ?, ?, ?)", values);
    rows = query("SELECT SS_TIMESCALE, SS_SHOWWORKTIMEONLY, SS_WAITINGLIMIT, SS_REFRESHON, "
                 "SS_REFRESHINTERVAL, SS_TYPE FROM ZO$SC_SCHEDULER_SETTINGS");
    // The procedure added one row again, returned in front of the standard row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], values[0]);
    EXPECT_EQ(rows[1][5], DbValue(std::int64_t{1}));
    EXPECT_EQ(text(standard), before);
}

TEST_F(SchemaContractTest, MaintenanceFlagIsReadFromItsTable) {
    // The procedure's single output is read as a scalar, and it is 0 in a fresh database.
    EXPECT_EQ(number("EXECUTE PROCEDURE GET_UPDATENOW "), 0);
    exec("update ZO$UPDATENOW set UPDATENOW = 2");
    EXPECT_EQ(number("EXECUTE PROCEDURE GET_UPDATENOW "), 2);
}

TEST_F(SchemaContractTest, PatientChecksAndDeletion) {
    const auto patient = addPatient("Check", "Patient");
    const auto partner = addPatient("Check", "Partner");
    // The partner's row points at the patient to be deleted.
    exec("update PERSON set PARTNER_ID = ? where PERSON_ID = ?", {patient, partner});
    // A request alone does not count as an appointment or a record: both checks below stay 0.
    exec("insert into WAITINGLIST (WA_WAITINGID, WA_PATIENTID) values (next value for "
         "GEN_WAITINGLIST_ID, ?)",
         {patient});
    EXPECT_EQ(number("EXECUTE PROCEDURE SC_CHECK_PATIENTEVENTS_EXISTS ?", {patient}), 0);
    EXPECT_EQ(number("EXECUTE PROCEDURE SC_CHECK_ZOR_EXISTS ?", {patient}), 0);

    const auto event = addAppointment(patient);
    exec("insert into OSTRANA_PATIENT_DATA (OD_ID, OD_PERSONID, OD_KIND) values (1, ?, 'Befund')",
         {patient});
    // Once an appointment and an OSTRANA_PATIENT_DATA row exist, both checks report 1.
    EXPECT_EQ(number("EXECUTE PROCEDURE SC_CHECK_PATIENTEVENTS_EXISTS ?", {patient}), 1);
    EXPECT_EQ(number("EXECUTE PROCEDURE SC_CHECK_ZOR_EXISTS ?", {patient}), 1);
    // A patient with an appointment cannot be deleted.
    EXPECT_THROW(exec("EXECUTE PROCEDURE SC_DELETE_PATIENT ?", {patient}), data::DbError);

    // Removing the appointment clears the way for the deletion.
    exec("delete from SCHEDULEREVENT where SC_EVENTID = ?", {event});
    exec("EXECUTE PROCEDURE SC_DELETE_PATIENT ?", {patient});
    // The deletion takes the patient's requests with it.
    EXPECT_EQ(count("PERSON", "PERSON_ID = ?", {patient}), 0);
    EXPECT_EQ(count("WAITINGLIST", "WA_PATIENTID = ?", {patient}), 0);
    // The partner survives, but its reference to the deleted patient is cleared to NULL.
    EXPECT_TRUE(
        data::isNull(tx_->scalar("select PARTNER_ID from PERSON where PERSON_ID = ?", {partner})));
}

TEST_F(SchemaContractTest, UserUsageCountsOwnedCalendarsAndEnteredAppointments) {
    // An id assumed to own nothing in the fresh database, so the count starts at 0.
    const std::int64_t user = 4711;
    EXPECT_EQ(number("EXECUTE PROCEDURE GET_QM_USAGE ?", {user}), 0);
    const auto calendar = addStaffCalendar("Dr. Usage");
    exec("update SC_RESOURCE_STAFF set SC_RESOURCE_STAFF_USERID = ? where SC_RESOURCE_STAFF_ID = ?",
         {user, calendar});
    // Two appointments entered by the user, on top of the one owned calendar.
    for (int i = 0; i < 2; ++i) {
        exec("update SCHEDULEREVENT set SC_USERID = ? where SC_EVENTID = ?",
             {user, addAppointment()});
    }
    // 1 owned calendar + 2 entered appointments = 3.
    EXPECT_EQ(number("EXECUTE PROCEDURE GET_QM_USAGE ?", {user}), 3);
}

TEST_F(SchemaContractTest, AsIntegerReadsNumericPatientNumbersOnly) {
    // Surrounding blanks and leading zeros are accepted (" 0042 " gives 42). Letters, empty text
    // and a sign give NULL, and so does the ten-digit "1234567890", while the nine-digit
    // "999999999" is read.
    const std::vector<std::pair<std::string, DbValue>> cases = {
        {"42", std::int64_t{42}}, {" 0042 ", std::int64_t{42}},
        {"P12", DbValue()},       {"12a", DbValue()},
        {"", DbValue()},          {"1234567890", DbValue()},
        {"-5", DbValue()},        {"999999999", std::int64_t{999999999}}};
    for (const auto& [input, expected] : cases) {
        // A NULL expectation is compared as a DbValue, so a NULL result must come back as a NULL
        // value.
        EXPECT_EQ(tx_->scalar("select res from asinteger(?)", {input}), expected) << input;
    }
    // Two non-numeric and two numeric patient numbers, with no first name.
    for (const char* id : {"P-77", "10009", "998", "ABC"}) {
        exec("insert into PERSON (PATIENT_ID, NACHNAME) values (?, 'Num')", {std::string(id)});
    }
    // The program's query for the highest numeric patient number. It must pick 10009 over 998,
    // comparing as numbers rather than as text.
    EXPECT_EQ(number("select first 1 (select res from asinteger(patient_id)) PIT from person "
                     "order by PIT desc"),
              10009);
}

// ------------------------------------------------------------------ functions

TEST_F(SchemaContractTest, DateFunctionsFormatAndStrip) {
    // Each format is applied to 7 March 2026. Upper-case codes behave like lower case, and single
    // d or m drop the leading zero (3/7/26).
    const std::vector<std::pair<std::string, std::string>> gformat = {
        {"dd.mm.yyyy", "07.03.2026"}, {"dd.mm.yy", "07.03.26"}, {"m/d/yy", "3/7/26"},
        {"yyyy-mm-dd", "2026-03-07"}, {"d.m.yyyy", "7.3.2026"}, {"DD/MM/YYYY", "07/03/2026"},
        {"mm/dd/yyyy", "03/07/2026"}, {"yy.mm.dd", "26.03.07"}};
    for (const auto& [format, expected] : gformat) {
        EXPECT_EQ(
            text("select F_GFORMATD(?, cast('2026-03-07' as date)) from rdb$database", {format}),
            expected)
            << format;
    }
    // A NULL date gives NULL, not an empty string.
    EXPECT_TRUE(
        data::isNull(tx_->scalar("select F_GFORMATD('dd.mm.yyyy', null) from rdb$database")));
    // The codes follow the strftime style: %y is the two-digit year and %% a literal percent sign.
    EXPECT_EQ(text("select f_datetostr(cast('2026-03-07 08:05:09' as timestamp), "
                   "'%d.%m.%Y %H:%M:%S %y%%') from rdb$database"),
              "07.03.2026 08:05:09 26%");
    // The time is set to midnight while the date is kept.
    EXPECT_EQ(
        text("select f_striptime(cast('2026-03-07 23:59:59' as timestamp)) from rdb$database"),
        "2026-03-07 00:00:00");
}

TEST_F(SchemaContractTest, BirthDateSearchMatchesBothYearForms) {
    const auto person = addPatient("Search", "Birth");
    // The birth date 5 November 1988 formats as 05.11.1988 or 05.11.88.
    exec("update PERSON set GEBURTSDATUM = '1988-11-05' where PERSON_ID = ?", {person});
    // A '%' is prepended to the typed text, so input matching the end of either form is found, and
    // the trailing '%' in the input lets it match a start as well.
    const std::string search = "select count(*) from person where person_id = ? and ("
                               "F_GFORMATD('dd.mm.yyyy',person.geburtsdatum) like '%'||? or "
                               "F_GFORMATD('dd.mm.yy',person.geburtsdatum) like '%'||?)";
    // "11.1988%" matches the end of the long form, and "05.11%" matches the start of both forms.
    for (const char* typed : {"05.11.1988%", "05.11.88%", "11.1988%", "05.11%"}) {
        EXPECT_EQ(number(search, {person, std::string(typed), std::string(typed)}), 1) << typed;
    }
    // A different day matches neither form.
    EXPECT_EQ(number(search, {person, std::string("06.11%"), std::string("06.11%")}), 0);
}

// ------------------------------------------------------------------ privileges

class SchemaPrivilegeTest : public SchemaContractTest {};

TEST_F(SchemaPrivilegeTest, AccountWithoutTheRoleReadsNothing) {
    // Srp is the plugin the user is created with. The user gets no role.
    exec("create or alter user KT_NOROLE password 'norole1' using plugin Srp");
    // Committed so the new user is visible to the separate connection opened below.
    tx_->commit();
    data::ConnectParams params = test::sysdbaParams(file_);
    params.user = "KT_NOROLE";
    params.password = "norole1";
    params.role = "OSTUSER"; // asked for, but not granted: the server ignores it
    // A separate attachment under the new user, independent of the fixture's SYSDBA transaction.
    auto attachment = data::FbAttachment::connect(params);
    auto tx = attachment.startTransaction();
    // Tables and views alike are refused to an account without the granted role.
    for (const char* table :
         {"SCHEDULEREVENT", "PERSON", "SCHEDULER_RESOURCES_VIEW", "EVENT_VIEW", "PERSONAL"}) {
        EXPECT_THROW(tx.query(std::string("select count(*) from ") + table), data::DbError)
            << table;
    }
    // The procedure is refused too, even though it only reads a flag.
    EXPECT_THROW(tx.execute("EXECUTE PROCEDURE GET_UPDATENOW"), data::DbError);
}

// Whose password every workstation holds, connected before anybody logs in.
TEST_F(SchemaPrivilegeTest, TheFixedAccountReadsWhatTheStartNeedsAndNoPatient) {
    // The flag is set by SYSDBA, so the read below shows a value the fixed account did not write.
    test::runAsSysdba(file_, "update ZO$UPDATENOW set UPDATENOW = 2");
    auto attachment = data::FbAttachment::connect(test::fixedAccountParams(file_));
    auto tx = attachment.startTransaction();
    // The fixed account may run GET_UPDATENOW and read holidays and event types.
    EXPECT_EQ(data::toInt(tx.scalar("EXECUTE PROCEDURE GET_UPDATENOW")), 2);
    EXPECT_NO_THROW(tx.query("select * from FEIERTAGE"));
    EXPECT_NO_THROW(tx.query("select * from ZO$SC_EVENTTYPE"));
    // It may read no patient, staff or appointment data, and may write nothing, including the flag
    // it reads.
    for (const char* statement :
         {"select count(*) from PERSON", "select count(*) from PERSONAL",
          "select count(*) from SCHEDULEREVENT", "select count(*) from EVENT_VIEW",
          "select count(*) from WAITINGROOM", "update ZO$UPDATENOW set UPDATENOW = 0",
          "insert into FEIERTAGE (DATUM, BEZEICHNUNG) values (current_date, 'x')",
          "EXECUTE PROCEDURE CLEAR_WAITINGROOM"}) {
        EXPECT_THROW(tx.execute(statement), data::DbError) << statement;
    }
    // Rolled back so the refused attempts leave nothing behind.
    tx.rollback();
    // Puts the flag back to 0, the value other tests read as the starting state.
    test::runAsSysdba(file_, "update ZO$UPDATENOW set UPDATENOW = 0");
}

TEST_F(SchemaPrivilegeTest, StaffWithTheRoleDoesWhatTheProgramDoes) {
    auto attachment = data::FbAttachment::connect(test::staffParams(file_));
    auto tx = attachment.startTransaction();
    // Any active calendar will do. The view is the one the program reads its calendars from.
    const auto calendar = data::toInt(tx.scalar("select first 1 SR_RESOURCEID from "
                                                "SCHEDULER_RESOURCES_VIEW"));
    // The increment of 1 reserves the id, the way the program draws one.
    const auto event =
        data::toInt(tx.scalar("select gen_id(GEN_SCHEDULEREVENT_ID, 1) from rdb$database")).value();
    tx.execute(
        "insert into PERSON (PATIENT_ID, NACHNAME, VORNAME) values ('OST-1', 'Ost', 'Test')");
    const auto patient = tx.scalar("select PERSON_ID from PERSON where PATIENT_ID = 'OST-1'");
    // SC_PATIENTEVENT 1 marks an appointment with a patient. Start and finish are given directly
    // here.
    tx.execute("INSERT INTO SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
               "SC_EVENTTITLE, SC_STATUSID, SC_PATIENTEVENT) values (?, ?, ?, 'Ost', 0, 1)",
               {event, "2026-12-14 09:00", "2026-12-14 09:30"});
    // PATIENT_HAS_EVENT and linked_to_resource are both written with UPDATE OR INSERT, as the
    // program writes them.
    tx.execute("UPDATE OR INSERT INTO PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, PH_TREATMENTID) "
               "VALUES (?, ?, 0) MATCHING (PH_EVENTID)",
               {event, patient});
    // The NULL key makes the server assign one, so MATCHING finds no row and the statement
    // inserts.
    tx.execute("UPDATE OR INSERT INTO linked_to_resource (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
               "LT_RESOURCEID, BEGINN, ENDE) VALUES (NULL, ?, ?, ?, ?) "
               "MATCHING (LINKED_TO_RESOURCE_ID)",
               {event, calendar.value_or(0), "2026-12-14 09:00", "2026-12-14 09:30"});
    tx.execute("EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)", {std::int64_t{1}, event});
    // The waiting row was created today with status 1, so the clearing keeps it, as the count
    // below confirms.
    tx.execute("EXECUTE PROCEDURE CLEAR_WAITINGROOM");
    tx.execute("insert into DAYINFO (DA_ID, DA_DATE, DA_TEXT) values (NULL, current_date, 'x')");
    EXPECT_EQ(
        data::toInt(tx.scalar("select count(*) from EVENT_VIEW where SC_EVENTID = ?", {event})), 1);
    EXPECT_EQ(
        data::toInt(tx.scalar("select count(*) from WAITINGROOM where WAI_EVENTID = ?", {event})),
        1);
    // The delete is issued before SC_DELETE_PATIENT, since a patient with an appointment cannot be
    // deleted.
    tx.execute("delete FROM schedulerevent where sc_eventid=?", {event});
    tx.execute("EXECUTE PROCEDURE SC_DELETE_PATIENT ?", {patient});
    // What a workstation reads to fetch only what changed.
    EXPECT_GE(data::toInt(tx.scalar("select count(*) from LINKED_TO_RESOURCE_GONE "
                                    "where CHANGE_NO <= gen_id(CHANGE_NO_GEN, 0)")),
              1);
    // No record is old enough to be cleared, so the marker is still 0.
    EXPECT_EQ(data::toInt(tx.scalar("select CLEARED_UP_TO from CHANGE_MARKER where ID = 1")), 0);
    EXPECT_EQ(data::toInt(tx.scalar("EXECUTE PROCEDURE GET_UPDATENOW")), 0);
    // Rolled back so the staff user's writes do not reach the shared database.
    tx.rollback();
}

} // namespace
