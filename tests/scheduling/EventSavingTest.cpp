// Reading, writing and deleting appointments against the test server: what a save
// writes to the appointment, its patient link and its calendar rows, that a save is
// all or nothing, and what a delete returns and leaves behind. Everything written is
// read back over an attachment of its own, so only committed rows count.

#include "scheduling/EventSaving.h"

#include "data/DbError.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

using namespace kestova;
using namespace kestova::scheduling;
using data::DbValue;
using data::FbAttachment;
using data::NaiveMs;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

// Calendar ids serve both as row resources and in the fixture inserts. Weber is inserted as staff
// and the three rooms as objects. Refusing exists only for the trigger that fillDatabase creates,
// so any row booked on it makes the save fail inside the database.
enum Calendar : std::int32_t {
    Weber = 1000001, // staff
    OpRoom = 501,
    Ultrasound = 502,
    Lab = 503,
    Refusing = 999, // a trigger refuses every row on it
};
// Patient and both treatments match the PERSON and SC_TREATMENTS rows that fillDatabase inserts.
// Treatment 42 is inserted without colour, group or calendars.
constexpr std::int32_t Patient = 7001;
constexpr std::int32_t Treatment = 41;
constexpr std::int32_t TreatmentWithoutColour = 42;

// Every appointment in this file falls on this one day, so all expected timestamps and freed times
// are built from it.
const QDate Day(2026, 3, 12);

// Turns a calendar day and wall-clock time into the NaiveMs that EventRow and EventRecord use. The
// minute defaults to the full hour.
NaiveMs at(const QDate& date, int hour, int minute = 0) {
    return data::toNaiveMs(date, QTime(hour, minute));
}

// A linkId of 0 marks a row not yet stored. In the removal test the Lab row built this way comes
// back under an id that none of the earlier rows had.
EventRow row(std::int32_t calendar, NaiveMs start, NaiveMs length, std::int32_t linkId = 0) {
    EventRow r;
    r.linkId = linkId;
    r.resourceId = calendar;
    r.start = start;
    r.length = length;
    return r;
}

// Lengths are in milliseconds, so minutes(90) is 90 * data::MsPerMinute.
NaiveMs minutes(int n) {
    return n * data::MsPerMinute;
}

// A calendar row as the database holds it.
struct StoredRow {
    std::int64_t id = 0;
    std::int64_t calendar = 0;
    // Both are the timestamps cast to varchar(30) by storedRows, written with four fractional
    // digits as the expectations spell out.
    std::string begin, end;
    // Defaulted equality lets whole rows be compared with EXPECT_EQ, id included.
    bool operator==(const StoredRow&) const = default;
};
// gtest finds PrintTo through argument lookup, so a failed comparison prints the four fields.
void PrintTo(const StoredRow& r, std::ostream* os) {
    *os << "{" << r.id << ", " << r.calendar << ", " << r.begin << ", " << r.end << "}";
}

// The note mixes German punctuation and Cyrillic text. The first test expects it back unchanged,
// both from a separate attachment and from LoadStoredEvent.
EventRecord patientRecord() {
    EventRecord record;
    record.subject = "Kontrolle";
    record.note = "Nüchtern kommen – Анна Новикова";
    record.patientId = Patient;
    record.treatmentId = Treatment;
    return record;
}

// The title stands for the one the editor composes. treatmentColor 0x33CC66 is 3394662 in decimal,
// the value the first test reads from SC_LABELCOLOR.
SaveOptions patientSave(const QString& title = "Muster / Kontrolle / Punktion") {
    SaveOptions options;
    options.composedTitle = title;
    options.treatmentColor = 0x33CC66;
    return options;
}

// Only patientEvent is set; title and colour stay at their defaults. RecordToWriteTest shows that
// an internal save takes title and subject from the record instead.
SaveOptions internalSave() {
    SaveOptions options;
    options.patientEvent = false;
    return options;
}

EventDraft newDraft(EventRecord record, std::vector<EventRow> rows) {
    EventDraft draft;
    draft.record = std::move(record);
    draft.rows = std::move(rows);
    return draft;
}

// Three back-to-back rows: Weber 09:00–09:30, OP room 09:30–10:30 and ultrasound 10:30–10:45. The
// appointment therefore spans 09:00 to 10:45.
std::vector<EventRow> threeRows() {
    return {row(Weber, at(Day, 9), minutes(30)), row(OpRoom, at(Day, 9, 30), minutes(60)),
            row(Ultrasound, at(Day, 10, 30), minutes(15))};
}

// One database serves the whole suite and rows from earlier tests stay in it. Tests therefore
// compare counts before and after, or look only at their own event ids, and never expect empty
// tables.
class EventSavingTest : public testing::Test {
protected:
    // The database is created and filled over a sysdba attachment before the program connection is
    // opened. Every test then saves through connection_ and reads through query.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("event_saving");
        fillDatabase();
        connection_ = test::programConnection(file_);
    }
    // Resetting connection_ destroys the program connection that the suite held for all its tests.
    static void TearDownTestSuite() { connection_.reset(); }

    // Data rows and the exception are committed first. The grant and the trigger follow in a
    // second transaction, once the exception they name is committed.
    static void fillDatabase() {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                   "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)");
        tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                   "(501, 'OP-Saal', 5)");
        tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                   "(502, 'Ultraschall 1', 6)");
        tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                   "(503, 'Labor', 5)");
        tx.execute("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values "
                   "(7001, 'P-7001', 'Muster', 'Erika')");
        tx.execute("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                   "TR_TREATMENTDURATION, TR_TREATMENTNOTE, TR_TREATMENTCOLOR, TERMINGRUPPE_ID) "
                   "values (41, 'Punktion', '01:30', 'Nüchtern kommen', 3394662, 4)");
        tx.execute("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                   "TR_TREATMENTDURATION) values (42, 'Beratung', '00:45')");
        // Treatment 41 gets three calendar rows: OP room at offset 30 for 60 minutes, Weber at
        // offset 0 for 20, and one without a calendar, which LoadTreatment leaves out.
        tx.execute("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                   "THR_RESOURCEID, BEGINN, DAUER) values (1, 41, 501, 30, 60)");
        tx.execute("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                   "THR_RESOURCEID, BEGINN, DAUER) values (2, 41, 1000001, 0, 20)");
        tx.execute("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                   "THR_RESOURCEID, BEGINN, DAUER) values (3, 41, null, 10, 10)");
        tx.execute("create exception E_TEST_CALENDAR_REFUSED 'Calendar 999 takes no bookings'");
        tx.commit();
        auto ddl = attachment.startTransaction();
        // The grant lets OSTUSER raise the exception that the trigger throws.
        ddl.execute("grant usage on exception E_TEST_CALENDAR_REFUSED to OSTUSER");
        // The trigger runs before each insert or update of a calendar row on resource 999. A save
        // with such a row therefore fails among its calendar rows, which lets the error tests
        // check that nothing of it remains.
        ddl.execute("create trigger TEST_REFUSE_CALENDAR for LINKED_TO_RESOURCE "
                    "active before insert or update position 9 as begin "
                    "if (new.LT_RESOURCEID = 999) then exception E_TEST_CALENDAR_REFUSED; end");
        ddl.commit();
    }

    // ---- reading what is committed, over an attachment of its own
    static std::vector<std::vector<DbValue>> query(const std::string& sql,
                                                   const std::vector<DbValue>& params = {}) {
        // Each call opens its own attachment and transaction, so it sees only committed work,
        // never what the program connection still holds open.
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        return tx.query(sql, params);
    }
    static std::int64_t number(const std::string& sql, const std::vector<DbValue>& params = {}) {
        const auto rows = query(sql, params);
        // Returns -1 when no row comes back or the first column is not an integer, so a missing
        // result never reads as a count of 0.
        return rows.empty() ? -1 : data::toInt(rows[0][0]).value_or(-1);
    }
    // The columns of the first row as text, "<null>" for NULL.
    static std::vector<std::string> texts(const std::string& sql,
                                          const std::vector<DbValue>& params) {
        std::vector<std::string> values;
        const auto rows = query(sql, params);
        // An empty vector means no row matched; patientLink relies on this to show that a link is
        // gone.
        if (!rows.empty()) {
            for (const DbValue& v : rows[0]) {
                // NULL columns become "<null>" so expectations can tell them apart from empty
                // text.
                values.push_back(data::isNull(v) ? "<null>" : data::toText(v));
            }
        }
        return values;
    }
    static std::vector<StoredRow> storedRows(std::int64_t eventId) {
        std::vector<StoredRow> rows;
        // Rows come ordered by start, then by id, so rows with equal starts keep a fixed order.
        for (const auto& r :
             query("select LINKED_TO_RESOURCE_ID, LT_RESOURCEID, cast(BEGINN as varchar(30)), "
                   "cast(ENDE as varchar(30)) from LINKED_TO_RESOURCE where LT_EVENTID = ? "
                   "order by BEGINN, LINKED_TO_RESOURCE_ID",
                   {eventId})) {
            rows.push_back(
                {*data::toInt(r[0]), *data::toInt(r[1]), data::toText(r[2]), data::toText(r[3])});
        }
        return rows;
    }
    // Column order matters: the tests index the result, with [0] the title and [6]
    // SC_EVENTOPTIONS.
    static std::vector<std::string> eventColumns(std::int64_t eventId) {
        return texts("select SC_EVENTTITLE, SC_EVENTSUBJECT, SC_EVENTNOTE, SC_LABELCOLOR, "
                     "SC_EVENTSTATE, SC_PATIENTEVENT, SC_EVENTOPTIONS from SCHEDULEREVENT "
                     "where SC_EVENTID = ?",
                     {eventId});
    }
    static std::vector<std::string> patientLink(std::int64_t eventId) {
        return texts("select PH_PATIENTID, PH_TREATMENTID from PATIENT_HAS_EVENT "
                     "where PH_EVENTID = ?",
                     {eventId});
    }
    // Everything stored of an appointment, in one comparable value.
    static std::tuple<std::vector<std::string>, std::vector<std::string>, std::vector<StoredRow>>
    everythingOf(std::int64_t eventId) {
        // select * takes every column of the appointment, so the error test compares the full row,
        // the link and the calendar rows as one tuple.
        return {texts("select * from SCHEDULEREVENT where SC_EVENTID = ?", {eventId}),
                patientLink(eventId), storedRows(eventId)};
    }
    static std::int64_t rowsOfEvent(std::int64_t eventId) {
        // rdb$database holds exactly one row, so the three subqueries add up to a single number.
        // For a saved patient appointment with threeRows this is 1 + 1 + 3 = 5.
        return number("select (select count(*) from SCHEDULEREVENT where SC_EVENTID = ?) + "
                      "(select count(*) from PATIENT_HAS_EVENT where PH_EVENTID = ?) + "
                      "(select count(*) from LINKED_TO_RESOURCE where LT_EVENTID = ?) "
                      "from rdb$database",
                      {eventId, eventId, eventId});
    }
    // Counts rows over all appointments; the failed-new-save test compares it before and after,
    // since rows of other tests remain.
    static std::int64_t allRows() {
        return number("select (select count(*) from SCHEDULEREVENT) + "
                      "(select count(*) from PATIENT_HAS_EVENT) + "
                      "(select count(*) from LINKED_TO_RESOURCE) from rdb$database");
    }

    // Each call writes a fresh appointment with the patient link and the three rows of threeRows.
    static std::int32_t saveNewPatientAppointment() {
        return SaveEventDraft(*connection_, newDraft(patientRecord(), threeRows()), patientSave());
    }
    // Throws rather than return an empty draft, so a lost appointment fails the test at the load.
    static EventDraft load(std::int32_t eventId) {
        auto draft = LoadStoredEvent(*connection_, eventId);
        if (!draft) {
            throw std::runtime_error("appointment " + std::to_string(eventId) + " not found");
        }
        return *draft;
    }

    // Inline static members keep one value from SetUpTestSuite through every test of the suite.
    static inline std::string file_;
    static inline std::unique_ptr<data::TZORFBConnect> connection_;
};

TEST_F(EventSavingTest, ANewPatientAppointmentIsWrittenWithItsLinkAndReadsBackTheSame) {
    const std::int32_t id = saveNewPatientAppointment();

    ASSERT_GT(id, 0);
    // Expected columns are the composed title, the subject, the note and the colour. Then come
    // state 3 and patient flag 1, which RecordToWriteTest expects for every patient save, and
    // options 2 for a row that is not all-day.
    EXPECT_EQ(eventColumns(id), (std::vector<std::string>{
                                    "Muster / Kontrolle / Punktion", "Kontrolle",
                                    "Nüchtern kommen – Анна Новикова", "3394662", "3", "1", "2"}));
    // The link holds the record's patient and treatment ids.
    EXPECT_EQ(patientLink(id), (std::vector<std::string>{"7001", "41"}));
    // The appointment's start, finish and calendar names follow its rows.
    EXPECT_EQ(texts("select cast(SC_EVENTSTART as varchar(30)), cast(SC_EVENTFINISH as "
                    "varchar(30)), SC_RESOURCESNAMES from SCHEDULEREVENT where SC_EVENTID = ?",
                    {std::int64_t{id}}),
              (std::vector<std::string>{"2026-03-12 09:00:00.0000", "2026-03-12 10:45:00.0000",
                                        "Dr. Weber, OP-Saal, Ultraschall 1"}));
    const auto stored = storedRows(id);
    ASSERT_EQ(stored.size(), 3u);
    const std::vector<std::tuple<std::int64_t, std::string, std::string>> expected = {
        {Weber, "2026-03-12 09:00:00.0000", "2026-03-12 09:30:00.0000"},
        {OpRoom, "2026-03-12 09:30:00.0000", "2026-03-12 10:30:00.0000"},
        {Ultrasound, "2026-03-12 10:30:00.0000", "2026-03-12 10:45:00.0000"}};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Every stored row got a positive id from the database.
        EXPECT_GT(stored[i].id, 0);
        EXPECT_EQ(
            std::tie(stored[i].calendar, stored[i].begin, stored[i].end),
            std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i])));
    }
    // Distinct ids show each calendar row was stored under its own link id.
    EXPECT_NE(stored[0].id, stored[1].id);
    EXPECT_NE(stored[1].id, stored[2].id);

    const EventDraft loaded = load(id);
    EXPECT_EQ(loaded.record.eventId, id);
    EXPECT_EQ(loaded.record.title, "Muster / Kontrolle / Punktion");
    EXPECT_EQ(loaded.record.subject, "Kontrolle");
    EXPECT_EQ(loaded.record.note, "Nüchtern kommen – Анна Новикова");
    EXPECT_EQ(loaded.record.patientId, Patient);
    EXPECT_EQ(loaded.record.treatmentId, Treatment);
    // The loaded flags come from SC_PATIENTEVENT 1 and SC_EVENTOPTIONS 2.
    EXPECT_TRUE(loaded.record.patientEvent);
    EXPECT_FALSE(loaded.record.allDay);
    EXPECT_EQ(loaded.record.labelColor, 0x33CC66);
    // The loaded start equals the earliest row's start, 09:00.
    EXPECT_EQ(loaded.record.eventStart, std::optional<NaiveMs>(at(Day, 9)));
    // No user was set on save, so SC_USERID reads back as none.
    EXPECT_EQ(loaded.record.userId, std::nullopt);
    ASSERT_EQ(loaded.rows.size(), 3u);
    const std::vector<EventRow> written = threeRows();
    for (std::size_t i = 0; i < loaded.rows.size(); ++i) {
        // Loaded rows come in the same order as storedRows, by start, and carry the link ids that
        // the database assigned.
        EXPECT_EQ(loaded.rows[i].linkId, stored[i].id);
        EXPECT_EQ(loaded.rows[i].resourceId, written[i].resourceId);
        EXPECT_EQ(loaded.rows[i].start, written[i].start);
        EXPECT_EQ(loaded.rows[i].length, written[i].length);
    }
    // LoadedLinkIds lists those ids in row order, narrowed to 32 bits.
    EXPECT_EQ(loaded.LoadedLinkIds(),
              (std::vector<std::int32_t>{std::int32_t(stored[0].id), std::int32_t(stored[1].id),
                                         std::int32_t(stored[2].id)}));
}

// No fixture or test creates id 987654. Both loaders return an empty optional for it rather than
// throwing.
TEST_F(EventSavingTest, AMissingAppointmentOrTreatmentReadsAsNone) {
    EXPECT_FALSE(LoadStoredEvent(*connection_, 987654).has_value());
    EXPECT_FALSE(LoadTreatment(*connection_, 987654).has_value());
}

// Rows without an end, or ending before they start, have no length.
TEST_F(EventSavingTest, RowsComeBackByStartWithTheirLengths) {
    // The appointment is inserted by hand under its own id, so it can hold values that a save from
    // this file never writes, such as a user and recurrence info.
    const auto id = std::int64_t{900100};
    auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
    auto tx = attachment.startTransaction();
    // SC_EVENTOPTIONS 3 and SC_PATIENTEVENT 0 load as an internal all-day appointment. SC_TYPE is
    // left out, so the column default applies.
    tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE, SC_EVENTOPTIONS, "
               "SC_EVENTSTATE, SC_PATIENTEVENT, SC_USERID, SC_RECURRENCEINFO) "
               "values (?, 'Alt', 3, 2, 0, 12, 'R1')",
               {id});
    const std::string insertRow = "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, "
                                  "LT_EVENTID, LT_RESOURCEID, BEGINN, ENDE) values (?, ?, ?, ?, ?)";
    // Row 900103 ends an hour before it starts and row 900102 has no end; both load with length 0.
    // Row 900101 runs into the next day and loads as 24 hours 30 minutes.
    tx.execute(insertRow, {std::int64_t{900103}, id, std::int64_t{Lab}, "2026-03-12 11:00",
                           "2026-03-12 10:00"});
    tx.execute(insertRow,
               {std::int64_t{900102}, id, std::int64_t{OpRoom}, "2026-03-12 08:00", DbValue()});
    tx.execute(insertRow, {std::int64_t{900101}, id, std::int64_t{Weber}, "2026-03-12 11:00",
                           "2026-03-13 11:30"});
    tx.commit();

    const EventDraft loaded = load(900100);
    // The flags follow the stored columns, not any defaults of EventRecord.
    EXPECT_FALSE(loaded.record.patientEvent);
    EXPECT_TRUE(loaded.record.allDay);
    EXPECT_EQ(loaded.record.state, 2);
    EXPECT_EQ(loaded.record.userId, std::optional<std::int32_t>(12));
    EXPECT_EQ(loaded.record.recurrenceInfo, "R1");
    EXPECT_EQ(loaded.record.patientId, 0);
    EXPECT_EQ(loaded.record.type, std::optional<std::int32_t>(0)); // the column's default
    EXPECT_EQ(loaded.record.parentId, std::nullopt);
    ASSERT_EQ(loaded.rows.size(), 3u);
    // The order is by start, and the two 11:00 rows by id, so 900101 comes before 900103 although
    // it was inserted after it.
    const std::vector<std::tuple<std::int32_t, std::int32_t, NaiveMs, NaiveMs>> expected = {
        {900102, OpRoom, at(Day, 8), 0},
        {900101, Weber, at(Day, 11), minutes(24 * 60 + 30)},
        {900103, Lab, at(Day, 11), 0},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const EventRow& r = loaded.rows[i];
        EXPECT_EQ(std::tie(r.linkId, r.resourceId, r.start, r.length), expected[i]) << i;
    }

    // Written back, what the editor does not change stays as it was, NULLs included.
    const std::string carried = "select SC_USERID, SC_TYPE, SC_PARENTID, SC_RECURRENCEINDEX, "
                                "SC_RECURRENCEINFO, SC_EVENTNOTE, SC_STATUSID, SC_EVENTTYPE "
                                "from SCHEDULEREVENT where SC_EVENTID = ?";
    const auto before = texts(carried, {id});
    SaveEventDraft(*connection_, loaded, internalSave());
    // The values are read before the save and compared after it. The literal list pins the NULLs,
    // so two empty results cannot pass.
    EXPECT_EQ(texts(carried, {id}), before);
    EXPECT_EQ(before,
              (std::vector<std::string>{"12", "0", "<null>", "<null>", "R1", "<null>", "0", "0"}));
}

TEST_F(EventSavingTest, ATreatmentComesWithItsLengthColourAndCalendarsByOffset) {
    const auto treatment = LoadTreatment(*connection_, Treatment);
    ASSERT_TRUE(treatment);
    EXPECT_EQ(treatment->id, Treatment);
    EXPECT_EQ(treatment->title, "Punktion");
    // TR_TREATMENTDURATION '01:30' becomes 90 minutes.
    EXPECT_EQ(treatment->length, minutes(90));
    EXPECT_EQ(treatment->note, "Nüchtern kommen");
    EXPECT_EQ(treatment->color, std::optional<std::int32_t>(3394662));
    EXPECT_EQ(treatment->typeId, 4);
    // Calendars come by offset: Weber at offset 0 with THR_ID 2 comes before the OP room at offset
    // 30 with THR_ID 1.
    ASSERT_EQ(treatment->calendars.size(), 2u); // the row without a calendar is left out
    EXPECT_EQ(std::tie(treatment->calendars[0].resourceId, treatment->calendars[0].offsetMinutes,
                       treatment->calendars[0].lengthMinutes),
              std::make_tuple(std::int32_t{Weber}, 0, 20));
    EXPECT_EQ(std::tie(treatment->calendars[1].resourceId, treatment->calendars[1].offsetMinutes,
                       treatment->calendars[1].lengthMinutes),
              std::make_tuple(std::int32_t{OpRoom}, 30, 60));

    const auto plain = LoadTreatment(*connection_, TreatmentWithoutColour);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->color, std::nullopt);
    // No TERMINGRUPPE_ID reads as type 0, and '00:45' as 45 minutes.
    EXPECT_EQ(plain->typeId, 0);
    EXPECT_EQ(plain->length, minutes(45));
    // Treatment 42 has no SC_TREATMENTS_HAS_RESOURCES rows at all.
    EXPECT_TRUE(plain->calendars.empty());
}

TEST_F(EventSavingTest, RemovingOneOfThreeCalendarsDeletesExactlyThatRow) {
    const std::int32_t id = saveNewPatientAppointment();
    EventDraft draft = load(id);
    const std::vector<StoredRow> before = storedRows(id);
    ASSERT_EQ(before.size(), 3u);

    // Removes the middle row, the OP room, and appends a Lab row with linkId 0 after the
    // ultrasound row.
    draft.rows.erase(draft.rows.begin() + 1); // the OP room
    draft.rows.push_back(row(Lab, at(Day, 11), minutes(20)));
    // Saving a loaded draft returns its own id rather than a new one.
    EXPECT_EQ(SaveEventDraft(*connection_, draft, patientSave()), id);

    const std::vector<StoredRow> after = storedRows(id);
    ASSERT_EQ(after.size(), 3u);
    // Stored rows sort by start: Weber 09:00, ultrasound 10:30, Lab 11:00. The kept rows must
    // match their old values in every field, id included.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2].calendar, Lab);
    EXPECT_EQ(after[2].begin, "2026-03-12 11:00:00.0000");
    EXPECT_EQ(after[2].end, "2026-03-12 11:20:00.0000");
    for (const StoredRow& old : before) {
        // The new row's id must differ from all three old ids, including the deleted one.
        EXPECT_NE(after[2].id, old.id);
    }
    // Only the removed row was deleted; the others were written where they stood.
    std::vector<std::int64_t> gone;
    // The GONE table is filtered to the three old ids, so entries left by other tests do not
    // count. Only the OP room's id may appear.
    for (const auto& r : query("select LINKED_TO_RESOURCE_ID from LINKED_TO_RESOURCE_GONE where "
                               "LINKED_TO_RESOURCE_ID in (?, ?, ?)",
                               {before[0].id, before[1].id, before[2].id})) {
        gone.push_back(*data::toInt(r[0]));
    }
    EXPECT_THAT(gone, ElementsAre(before[1].id));
}

TEST_F(EventSavingTest, AnInternalSaveDropsThePatientLinkAndUsesTheTitleAsSubject) {
    const std::int32_t id = saveNewPatientAppointment();
    ASSERT_EQ(patientLink(id).size(), 2u);
    EventDraft draft = load(id);
    draft.record.title = "Teamsitzung";
    // LockingEventState is written as state "2", as the expected columns below show.
    draft.record.state = LockingEventState;

    SaveEventDraft(*connection_, draft, internalSave());

    EXPECT_TRUE(patientLink(id).empty());
    // With internalSave the title also becomes the subject and the patient flag turns 0. The label
    // colour is no longer the treatment colour, and the note is kept.
    EXPECT_EQ(eventColumns(id), (std::vector<std::string>{"Teamsitzung", "Teamsitzung",
                                                          "Nüchtern kommen – Анна Новикова",
                                                          "8421631", "2", "0", "2"}));
    // The calendar rows stay; only the link and the appointment columns change.
    EXPECT_EQ(storedRows(id).size(), 3u);
}

// Changing only the appointment keeps what the database derives from its rows.
TEST_F(EventSavingTest, ASaveOfTheAppointmentAloneKeepsItsSummary) {
    const std::int32_t id = saveNewPatientAppointment();
    const std::string summary = "select cast(SC_EVENTSTART as varchar(30)), cast(SC_EVENTFINISH "
                                "as varchar(30)), SC_RESOURCESNAMES from SCHEDULEREVENT "
                                "where SC_EVENTID = ?";
    const auto before = texts(summary, {std::int64_t{id}});
    EventDraft draft = load(id);
    // Clearing the loaded start shows that the stored start, finish and calendar names follow the
    // rows, not the record's eventStart.
    draft.record.eventStart.reset();

    SaveEventDraft(*connection_, draft, patientSave("Muster / Nachkontrolle"));

    EXPECT_EQ(eventColumns(id)[0], "Muster / Nachkontrolle");
    // The title changed, yet the summary read before the save is unchanged.
    EXPECT_EQ(texts(summary, {std::int64_t{id}}), before);
}

TEST_F(EventSavingTest, AllDayRowsRunFromMidnightToTheDaysLastMillisecond) {
    struct Case {
        const char* what;
        bool patientEvent;
        bool allDay;
        NaiveMs length;
        const char* begin;
        const char* end;
        const char* options;
    };
    // A 24-hour row from 10:00 ends at the last millisecond of the following day; the half-hour
    // row ends on its own day. The patient case shows that allDay is ignored for patient saves,
    // which keep the times and options 2.
    const std::vector<Case> cases = {
        {"internal all-day, half an hour", false, true, minutes(30), "2026-03-12 00:00:00.0000",
         "2026-03-12 23:59:59.9990", "3"},
        {"internal all-day, one day", false, true, minutes(24 * 60), "2026-03-12 00:00:00.0000",
         "2026-03-13 23:59:59.9990", "3"},
        {"internal, not all-day", false, false, minutes(30), "2026-03-12 10:00:00.0000",
         "2026-03-12 10:30:00.0000", "2"},
        {"patient appointment marked all-day", true, true, minutes(30), "2026-03-12 10:00:00.0000",
         "2026-03-12 10:30:00.0000", "2"},
    };
    for (const Case& c : cases) {
        EventRecord record = patientRecord();
        record.title = "Fortbildung";
        // State 0 keeps the internal cases from locking, so only allDay varies between them.
        record.state = 0;
        record.allDay = c.allDay;
        const std::int32_t id =
            SaveEventDraft(*connection_, newDraft(record, {row(Weber, at(Day, 10), c.length)}),
                           c.patientEvent ? patientSave() : internalSave());
        // Each case writes a new appointment with a single Weber row from 10:00.
        const auto stored = storedRows(id);
        ASSERT_EQ(stored.size(), 1u) << c.what;
        EXPECT_EQ(stored[0].begin, c.begin) << c.what;
        EXPECT_EQ(stored[0].end, c.end) << c.what;
        // Column 6 is SC_EVENTOPTIONS: 3 for the all-day rows, 2 otherwise.
        EXPECT_EQ(eventColumns(id)[6], c.options) << c.what;
    }
}

// RecordToWrite is checked alone, with no database involved.
TEST(RecordToWriteTest, ColoursTitlesStatesAndOptions) {
    struct Case {
        const char* what;
        bool patientEvent;
        bool allDay;
        std::int32_t state;
        std::optional<std::int32_t> treatmentColor;
        QString title, subject;
        std::int32_t color, writtenState, options;
    };
    // Every patient case gets the composed title, subject Betreff and state 3, with the treatment
    // colour or WhiteLabel. Internal cases use the record title for both, keep their state, get
    // LockedLabel only for state 2, and get options 3 only when all-day.
    const std::vector<Case> cases = {
        {"patient with a treatment colour", true, false, 0, 0x00AA00, "Composed", "Betreff",
         0x00AA00, 3, 2},
        {"patient without a treatment colour", true, false, 0, std::nullopt, "Composed", "Betreff",
         WhiteLabel, 3, 2},
        {"patient marked all-day", true, true, 3, std::nullopt, "Composed", "Betreff", WhiteLabel,
         3, 2},
        {"internal locking", false, false, 2, 0x00AA00, "Sperre", "Sperre", LockedLabel, 2, 2},
        {"internal not locking", false, false, 0, std::nullopt, "Sperre", "Sperre", WhiteLabel, 0,
         2},
        {"internal all-day", false, true, 0, std::nullopt, "Sperre", "Sperre", WhiteLabel, 0, 3},
        {"internal all-day locking", false, true, 2, std::nullopt, "Sperre", "Sperre", LockedLabel,
         2, 3},
    };
    for (const Case& c : cases) {
        EventRecord record;
        record.eventId = 77;
        record.subject = "Betreff";
        record.title = "Sperre";
        record.note = "Notiz";
        record.statusId = 4;
        record.eventType = 5;
        record.type = 1;
        record.recurrenceInfo = "R";
        record.patientId = Patient;
        record.treatmentId = Treatment;
        // The record's own colour 0x123456 is the written colour in no case.
        record.labelColor = 0x123456;
        record.state = c.state;
        record.allDay = c.allDay;
        // The record's flag is set opposite to the options, so the written flag can only come from
        // SaveOptions.
        record.patientEvent = !c.patientEvent;
        SaveOptions options;
        options.patientEvent = c.patientEvent;
        options.composedTitle = "Composed";
        options.treatmentColor = c.treatmentColor;

        const EventRecord written = RecordToWrite(record, options);

        EXPECT_EQ(written.title, c.title) << c.what;
        EXPECT_EQ(written.subject, c.subject) << c.what;
        EXPECT_EQ(written.labelColor, c.color) << c.what;
        EXPECT_EQ(written.state, c.writtenState) << c.what;
        EXPECT_EQ(written.options, c.options) << c.what;
        // The written allDay is true exactly when the options equal AllDayEventOptions.
        EXPECT_EQ(written.allDay, c.options == AllDayEventOptions) << c.what;
        EXPECT_EQ(written.patientEvent, c.patientEvent) << c.what;
        // carried as they were
        EXPECT_EQ(std::tie(written.eventId, written.note, written.statusId, written.eventType,
                           written.type, written.userId, written.recurrenceInfo, written.patientId,
                           written.treatmentId),
                  std::tie(record.eventId, record.note, record.statusId, record.eventType,
                           record.type, record.userId, record.recurrenceInfo, record.patientId,
                           record.treatmentId))
            << c.what;
    }
}

TEST_F(EventSavingTest, AnErrorHalfWayThroughANewAppointmentLeavesNothingWritten) {
    const std::int64_t rowsBefore = allRows();
    std::vector<EventRow> rows = threeRows();
    // The trigger refuses the middle row, so the failure comes partway through the rows.
    rows[1].resourceId = Refusing;

    EXPECT_THROW(SaveEventDraft(*connection_, newDraft(patientRecord(), rows), patientSave()),
                 data::DbError);

    // The total row count over the three tables is back where it was before the failed save.
    EXPECT_EQ(allRows(), rowsBefore);
    // gen_id with step 0 reads the generator's current value without advancing it. That is the
    // most recently drawn appointment id, which must own no rows.
    const std::int64_t drawn = number("select gen_id(GEN_SCHEDULEREVENT_ID, 0) from rdb$database");
    EXPECT_EQ(rowsOfEvent(drawn), 0);
}

TEST_F(EventSavingTest, AnErrorHalfWayThroughAStoredAppointmentKeepsItAsItWas) {
    const std::int32_t id = saveNewPatientAppointment();
    const auto before = everythingOf(id);
    EventDraft draft = load(id);
    draft.record.subject = "Geändert";
    // Weber's row is dropped, and the OP room, now rows[0], moves from 09:30 to 11:00. A refused
    // row is then appended.
    draft.rows.erase(draft.rows.begin());
    draft.rows[0].start += minutes(90);
    draft.rows.push_back(row(Refusing, at(Day, 12), minutes(10)));

    EXPECT_THROW(SaveEventDraft(*connection_, draft, internalSave()), data::DbError);
    // The appointment row, its patient link and its calendar rows are all unchanged, so neither
    // the new subject, the removal nor the move was kept.
    EXPECT_EQ(everythingOf(id), before);

    // The connection goes on working: the same change without the refused row is saved.
    draft.rows.pop_back();
    // The same change without the refused row saves under the same id. The internal save drops the
    // patient link, and the rows sort as ultrasound 10:30, then OP room 11:00.
    EXPECT_EQ(SaveEventDraft(*connection_, draft, internalSave()), id);
    const auto after = storedRows(id);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].calendar, Ultrasound);
    EXPECT_EQ(after[1].calendar, OpRoom);
    EXPECT_EQ(after[1].begin, "2026-03-12 11:00:00.0000");
    EXPECT_TRUE(patientLink(id).empty());
}

// Deleted by another workstation while the editor held it: not written back.
TEST_F(EventSavingTest, AnAppointmentDeletedMeanwhileIsNotWrittenAgain) {
    const std::int32_t id = saveNewPatientAppointment();
    const EventDraft draft = load(id);
    {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        // Only the appointment row is deleted here. rowsOfEvent below checks its three tables
        // after each refused save.
        tx.execute("delete from SCHEDULEREVENT where SC_EVENTID = ?", {std::int64_t{id}});
        tx.commit();
    }
    for (const SaveOptions& options : {patientSave(), internalSave()}) {
        // Both patient and internal saves throw EventGoneError rather than inserting the
        // appointment anew.
        EXPECT_THROW(SaveEventDraft(*connection_, draft, options), EventGoneError);
        EXPECT_EQ(rowsOfEvent(id), 0);
    }
}

TEST_F(EventSavingTest, DeletingReturnsTheCalendarRowsAndLeavesNoRowOfTheAppointment) {
    const std::int32_t id = saveNewPatientAppointment();
    // One appointment row, one patient link and three calendar rows.
    ASSERT_EQ(rowsOfEvent(id), 5);

    const std::vector<FreedTime> freed = DeleteStoredEvent(*connection_, id);

    std::vector<std::pair<std::int32_t, NaiveMs>> got;
    for (const FreedTime& f : freed) {
        got.emplace_back(f.resourceId, f.begin);
    }
    const std::vector<std::pair<std::int32_t, NaiveMs>> expected = {
        {Weber, at(Day, 9)}, {OpRoom, at(Day, 9, 30)}, {Ultrasound, at(Day, 10, 30)}};
    // The order of freed times is not asserted, only each calendar with its start.
    EXPECT_THAT(got, UnorderedElementsAreArray(expected));
    // The link row and the calendar rows are gone together with the appointment.
    EXPECT_EQ(rowsOfEvent(id), 0);
    EXPECT_FALSE(LoadStoredEvent(*connection_, id).has_value());
    // A second delete finds nothing and frees nothing, without throwing.
    EXPECT_TRUE(DeleteStoredEvent(*connection_, id).empty()); // already gone: nothing to free
}

} // namespace
