// Datasets over the database: reading, writing with immediate commits, keys from
// generators, refresh, master-detail, conditions, read-committed visibility and
// character sets.

#include "data/QX_FBDataSet.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

// One database file is created per suite and shared by all its tests. Rows written by one test
// remain visible to later ones, so the tests use keys and names of their own.
class FbDataSetTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("fb_dataset"); }

    // Each call opens a separate connection in the given character set. Tests use a second
    // connection to check what has really been committed.
    std::unique_ptr<TZORFBConnect> connect(const QString& charset = "UTF8") {
        return test::programConnection(file_, charset);
    }

    // The users' dataset as the settings window sets it up.
    static std::unique_ptr<TQXFBDataSet> staffDataSet(TQXFBConnect& connection) {
        auto ds = std::make_unique<TQXFBDataSet>(connection);
        ds->SelectSQL = "SELECT * FROM PERSONAL ORDER BY PERSONAL_ID";
        ds->InsertSQL = "INSERT INTO PERSONAL (PERSONAL_ID, USERNAME, NACHNAME, VORNAME, AKTIV, "
                        "LOGIN, F_ADMIN) VALUES (:PERSONAL_ID, :USERNAME, :NACHNAME, :VORNAME, "
                        ":AKTIV, :LOGIN, :F_ADMIN)";
        ds->UpdateSQL = "UPDATE PERSONAL SET USERNAME = :USERNAME, NACHNAME = :NACHNAME, VORNAME = "
                        ":VORNAME, AKTIV = :AKTIV WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->DeleteSQL = "DELETE FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->RefreshSQL = "SELECT * FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->AutoUpdateOptions = {"PERSONAL_ID_GEN", "PERSONAL_ID", true};
        for (const char* flag : {"AKTIV", "LOGIN", "F_ADMIN"}) {
            ds->AddField(flag, TFieldType::Boolean);
        }
        return ds;
    }

    // Runs on the given connection's read transaction and returns -1 if the count cannot be read
    // as an integer.
    static std::int64_t countWhere(TQXFBConnect& connection, const std::string& condition) {
        return toInt(connection.Read_Transaction.handle().scalar(
                         "select count(*) from PERSONAL where " + condition))
            .value_or(-1);
    }

    static inline std::string file_;
};

// The dataset is not connected until Open. NAME is not in the insert statement, so the value
// checked here comes from the database itself.
TEST_F(FbDataSetTest, OpeningConnectsAndTypesTheFields) {
    auto connection = connect();
    auto ds = staffDataSet(*connection);
    EXPECT_FALSE(ds->Connected());
    ds->Open();
    EXPECT_TRUE(ds->Connected());
    ASSERT_TRUE(ds->Locate("USERNAME", "ost"));
    EXPECT_EQ(ds->FieldByName("PERSONAL_ID").DataType(), TFieldType::Integer);
    EXPECT_EQ(ds->FieldByName("USERNAME").DataType(), TFieldType::String);
    EXPECT_EQ(ds->FieldByName("USERNAME").Size(), 10);
    EXPECT_EQ(ds->FieldByName("AKTIV").Value(), QVariant(true)); // a SMALLINT flag read as boolean
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Ostrana, System");
}

// The key is already filled in right after Append, from the generator named in AutoUpdateOptions.
// Checking from a second connection shows that Post committed at once. The NAME read back
// afterwards shows that the row was refreshed from the database.
TEST_F(FbDataSetTest, InsertDrawsTheKeyPostsCommitsAndRefreshes) {
    auto connection = connect();
    auto ds = staffDataSet(*connection);
    ds->Open();
    ds->Append();
    const qint64 key = ds->FieldByName("PERSONAL_ID").AsInteger();
    EXPECT_GT(key, 100); // drawn before the window fills the record in
    ds->FieldByName("USERNAME").setValue("novak");
    ds->FieldByName("NACHNAME").setValue("Novák");
    ds->FieldByName("VORNAME").setValue("Jiří");
    ds->FieldByName("LOGIN").setValue(true);
    ds->Post();
    EXPECT_EQ(ds->FieldByName("NAME").AsString(), "Novák, Jiří"); // set by the database

    auto other = connect();
    EXPECT_EQ(countWhere(*other, "PERSONAL_ID = " + std::to_string(key) + " and LOGIN = 1"), 1);
}

// The second Post in Edit state does nothing. Cancel restores the last posted value, and Delete is
// committed at once, so the other connection counts 0 rows.
TEST_F(FbDataSetTest, UpdateUsesTheOldKeyCancelDiscardsDeleteCommits) {
    auto connection = connect();
    auto ds = staffDataSet(*connection);
    ds->Open();
    ds->Append();
    ds->FieldByName("USERNAME").setValue("brandt");
    ds->FieldByName("NACHNAME").setValue("Brandt");
    ds->Post();
    const QString key = ds->FieldByName("PERSONAL_ID").AsString();
    auto other = connect();

    ds->Edit();
    ds->FieldByName("VORNAME").setValue("Markus");
    ds->FieldByName("USERNAME").setValue(""); // empty text is stored as NULL
    ds->Post();
    ds->Post();
    EXPECT_EQ(countWhere(*other, "PERSONAL_ID = " + key.toStdString() +
                                     " and VORNAME = 'Markus' and USERNAME is null"),
              1);

    ds->Edit();
    ds->FieldByName("VORNAME").setValue("Discarded");
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("VORNAME").AsString(), "Markus");

    ds->Delete();
    EXPECT_EQ(countWhere(*other, "PERSONAL_ID = " + key.toStdString()), 0);
}

// Rows committed by another connection appear only after Reopen, which reads again.
TEST_F(FbDataSetTest, ReopenSeesWhatAnotherConnectionCommitted) {
    auto connection = connect();
    auto ds = staffDataSet(*connection);
    ds->Open();
    const int before = ds->RecordCount();
    auto other = connect();
    other->write_Transaction.handle().execute(
        "insert into PERSONAL (USERNAME, NACHNAME) values ('fremd', 'Fremd')");
    other->write_Transaction.Commit();
    EXPECT_EQ(ds->RecordCount(), before); // rows stay as read until reopened
    ds->Reopen();
    EXPECT_EQ(ds->RecordCount(), before + 1);
    EXPECT_TRUE(ds->Locate("USERNAME", "fremd"));
}

// Treatments 501 and 502 get resource rows 600 and 601 (501) and 602 (502). The detail's
// :TR_TREATMENTID is taken from the master's current row, so moving the master to 502 leaves only
// resource 103. Closing the master does not close the detail.
TEST_F(FbDataSetTest, DetailFollowsItsMasterAndConditionsNarrowTheSelect) {
    auto connection = connect();
    auto& tx = connection->write_Transaction.handle();
    tx.execute("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (501, 'A')");
    tx.execute("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (502, 'B')");
    for (int i = 0; i < 3; ++i) {
        tx.execute("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                   "THR_RESOURCEID, BEGINN, DAUER) values (?, ?, ?, ?, 30)",
                   {std::int64_t{600 + i}, std::int64_t{i < 2 ? 501 : 502}, std::int64_t{101 + i},
                    std::int64_t{i * 15}});
    }
    connection->write_Transaction.Commit();

    TQXFBDataSet master(*connection);
    master.SelectSQL = "select * from SC_TREATMENTS where TR_TREATMENTID in (501, 502) "
                       "order by TR_TREATMENTID";
    TQXFBDataSet detail(*connection);
    detail.SelectSQL = "select * from SC_TREATMENTS_HAS_RESOURCES where "
                       "THR_TREATMENTID=:TR_TREATMENTID order by BEGINN";
    detail.setMaster(&master);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName("THR_RESOURCEID").AsInteger(), 103);
    master.Close();
    EXPECT_TRUE(detail.Active());

    TQXFBDataSet all(*connection);
    all.SelectSQL = "select * from SC_TREATMENTS_HAS_RESOURCES order by THR_ID";
    // Both enabled conditions must hold: BEGINN >= 15 keeps rows 601 and 602, and treatment 501
    // keeps 600 and 601, which leaves only 601. Disabling "first" and calling Reopen gives 2 rows.
    all.setCondition("late", "BEGINN >= 15");
    all.setCondition("first", "THR_TREATMENTID = 501");
    all.Open();
    EXPECT_EQ(all.RecordCount(), 1);
    all.setConditionEnabled("first", false);
    all.Reopen();
    EXPECT_EQ(all.RecordCount(), 2);
}

// A row with a Cyrillic name is written over UTF8. Reading all rows through ISO8859_1 then fails
// with a transliteration error and leaves the dataset closed. A narrower select without that row
// opens normally.
TEST_F(FbDataSetTest, TextCrossesInTheConnectionsCharacterSet) {
    auto utf8 = connect("UTF8");
    auto ds = staffDataSet(*utf8);
    ds->Open();
    ds->Append();
    ds->FieldByName("USERNAME").setValue("ivanova");
    ds->FieldByName("NACHNAME").setValue("Иванова-Dvořáková");
    ds->Post();

    auto latin1 = connect("ISO8859_1");
    auto narrow = staffDataSet(*latin1);
    // The server cannot give Cyrillic in ISO8859_1 and refuses instead of guessing.
    try {
        narrow->Open();
        FAIL() << "a Cyrillic name was read through an ISO8859_1 connection";
    } catch (const DbError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("transliterate"));
    }
    EXPECT_FALSE(narrow->Active());
    narrow->SelectSQL = "SELECT * FROM PERSONAL WHERE USERNAME in ('ost', 'mueller', 'olga')";
    narrow->Open();
    narrow->Append();
    narrow->FieldByName("USERNAME").setValue("mueller");
    narrow->FieldByName("NACHNAME").setValue("Müller");
    narrow->Post();
    EXPECT_EQ(narrow->FieldByName("NAME").AsString(), "Müller");

    // Text the connection's character set cannot hold is refused before it is sent, naming the
    // field, and the record stays in Insert state.
    narrow->Append();
    narrow->FieldByName("USERNAME").setValue("olga");
    narrow->FieldByName("NACHNAME").setValue("Ольга");
    try {
        narrow->Post();
        FAIL() << "a Cyrillic name went through an ISO8859_1 connection";
    } catch (const ConversionError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("NACHNAME"));
    }
    EXPECT_EQ(narrow->State(), TDataSetState::Insert);
}

} // namespace

namespace {

TEST_F(FbDataSetTest, MemoFieldsReadAndWriteLongText) {
    auto connection = connect();
    TQXFBDataSet events(*connection);
    events.SelectSQL =
        "select SC_EVENTID, SC_RECURRENCEINFO from SCHEDULEREVENT where SC_EVENTID = 777";
    events.InsertSQL = "insert into SCHEDULEREVENT (SC_EVENTID, SC_RECURRENCEINFO) values "
                       "(:SC_EVENTID, :SC_RECURRENCEINFO)";
    events.UpdateSQL = "update SCHEDULEREVENT set SC_RECURRENCEINFO = :SC_RECURRENCEINFO where "
                       "SC_EVENTID = :OLD_SC_EVENTID";
    events.Open();
    EXPECT_EQ(events.FieldByName("SC_RECURRENCEINFO").DataType(), TFieldType::Memo);
    // The 21-character text repeated 2000 times gives 42,000 characters, mixing umlauts and
    // Cyrillic, so the round trip tests both length and encoding.
    const QString rule = QString("Wöchentlich, Дважды; ").repeated(2000); // beyond one segment
    events.Append();
    events.FieldByName("SC_EVENTID").setValue(777);
    events.FieldByName("SC_RECURRENCEINFO").setValue(rule);
    events.Post();
    // Reopen reads the value back from the database instead of showing the edit buffer, so both
    // the long insert and the shorter update are checked as stored.
    events.Reopen();
    EXPECT_EQ(events.FieldByName("SC_RECURRENCEINFO").AsString(), rule);
    events.Edit();
    events.FieldByName("SC_RECURRENCEINFO").setValue("kurz");
    events.Post();
    events.Reopen();
    EXPECT_EQ(events.FieldByName("SC_RECURRENCEINFO").AsString(), "kurz");
}

} // namespace
