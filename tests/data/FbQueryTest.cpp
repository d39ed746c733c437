// Queries and stored procedures: which transaction they run on, parameters by name
// and by position, outputs by name, and automatic commits.

#include "data/QX_FBQuery.h"
#include "data/QX_FBStoredProc.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

// Checks TQXFBQuery and TQXFBStoredProc against one database created for the whole suite. A query
// runs on the connection's Read_Transaction unless UseWriteTransaction is set. It binds parameters
// and finds fields by name without regard to letter case. With AutoCommit it commits the write
// transaction after executing. A second connection from connect() shows what has been committed,
// and addAppointment commits an event linked to a new patient and a resource, so the procedure
// test has a row to change.
class FbQueryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("fb_query"); }

    std::unique_ptr<TZORFBConnect> connect() { return test::programConnection(file_); }

    // Firebird's current_transaction, read through the given transaction's handle, identifies that
    // transaction, so equal values mean a query ran on it; -1 stands for a result toInt cannot
    // read.
    static qint64 transactionId(TFBTransaction& transaction) {
        return toInt(transaction.handle().scalar("select current_transaction from rdb$database"))
            .value_or(-1);
    }

    // A patient appointment in one calendar, committed.
    static qint64 addAppointment(TQXFBConnect& connection) {
        auto& tx = connection.write_Transaction.handle();
        // gen_id advances the generator by one, so each call gets a new event id; the same number
        // makes the patient id "Q<id>" unique as well.
        const auto id =
            toInt(tx.scalar("select gen_id(GEN_SCHEDULEREVENT_ID, 1) from rdb$database"));
        tx.execute("insert into SCHEDULEREVENT (SC_EVENTID, SC_STATUSID) values (?, 0)", {*id});
        tx.execute("insert into PERSON (PATIENT_ID, NACHNAME) values (?, 'Query')",
                   {"Q" + std::to_string(*id)});
        // The link finds PERSON_ID by the patient id inserted just above, which this same
        // uncommitted transaction can already see.
        tx.execute("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) select ?, PERSON_ID "
                   "from PERSON where PATIENT_ID = ?",
                   {*id, "Q" + std::to_string(*id)});
        tx.execute("insert into LINKED_TO_RESOURCE (LT_EVENTID, LT_RESOURCEID, BEGINN, ENDE) "
                   "values (?, 101, current_date + 1, current_date + 1)",
                   {*id});
        connection.write_Transaction.Commit();
        return *id;
    }

    static inline std::string file_;
};

TEST_F(FbQueryTest, RunsOnTheTransactionItIsToldToAndCommitsWhenAsked) {
    auto connection = connect();
    TQXFBQuery query(*connection);
    // The column is aliased TX but read below as "tx", so field lookup must ignore letter case.
    query.SQL = "select current_transaction as TX from rdb$database";
    query.ExecQuery();
    EXPECT_EQ(query.FieldByName("tx").toLongLong(), transactionId(connection->Read_Transaction));
    query.UseWriteTransaction = true;
    query.ExecQuery();
    EXPECT_EQ(query.FieldByName("TX").toLongLong(), transactionId(connection->write_Transaction));

    TQXFBQuery insert(*connection);
    insert.UseWriteTransaction = true;
    insert.SQL = "insert into DAYINFO (DA_DATE, DA_TEXT) values (:DA_DATE, :DA_TEXT)";
    // Set as "da_date" for :DA_DATE; RowsAffected of 1 shows the lower-case name still bound.
    insert.setParam("da_date", QDate(2026, 12, 24));
    insert.setParam("DA_TEXT", "Heiligabend: nur Notdienst");
    insert.ExecQuery();
    EXPECT_EQ(insert.RowsAffected(), 1u);
    auto other = connect();
    const std::string seen = "select count(*) from DAYINFO where DA_TEXT starting 'Heiligabend'";
    // The first insert sits uncommitted in this connection's write transaction, so the other
    // connection counts none.
    EXPECT_EQ(toInt(other->Read_Transaction.handle().scalar(seen)), 0);
    insert.AutoCommit = true;
    insert.ExecQuery();
    // The AutoCommit execution commits the whole write transaction, taking the earlier row with
    // it: 0 becomes 2, not 1.
    EXPECT_EQ(toInt(other->Read_Transaction.handle().scalar(seen)), 2);
    // After the automatic commit the connection still has an active write transaction.
    EXPECT_TRUE(connection->write_Transaction.Active());
}

TEST_F(FbQueryTest, RowsAreWalkedAndReadByName) {
    auto connection = connect();
    TQXFBQuery query(*connection);
    query.SQL = "select ST_STATUSID, ST_STATUSTITLE from ZO$TP_STATUS where ST_STATUSID < :N "
                "order by 1";
    query.setParam("N", 3);
    query.ExecQuery();
    EXPECT_EQ(query.RecordCount(), 3);
    QStringList titles;
    for (; !query.Eof(); query.Next()) {
        titles << query.FieldByName("st_statustitle").toString();
    }
    EXPECT_EQ(titles, QStringList({"Kein Status", "Im Wartezimmer", "In Behandlung"}));
    // Once Eof is reached a field reads as null rather than keeping the last row's value; an
    // unknown name throws UsageError.
    EXPECT_TRUE(query.FieldByName("ST_STATUSID").isNull());
    EXPECT_THROW(query.FieldByName("NOPE"), UsageError);
}

TEST_F(FbQueryTest, ProceduresByNameByStatementAndByPosition) {
    auto connection = connect();
    const qint64 event = addAppointment(*connection);
    // Reads through a fresh query on the read transaction, so it shows only committed status
    // changes.
    const auto status = [&] {
        TQXFBQuery q(*connection);
        q.SQL = "select SC_STATUSID from SCHEDULEREVENT where SC_EVENTID = :E";
        q.setParam("E", event);
        q.ExecQuery();
        return q.FieldByName("SC_STATUSID").toInt();
    };

    TQXFBStoredProc byName(*connection);
    byName.StoredProcName = "UPDATE_EVENTSTATUS";
    byName.AutoCommit = true;
    byName.setParam("EID", event);
    byName.setParam("STATUSID", 1);
    byName.ExecProc();
    EXPECT_EQ(status(), 1);

    TQXFBStoredProc byStatement(*connection);
    // Parameters marked ?NAME and set in a different order from the statement are still bound by
    // name.
    byStatement.SQL = "EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?STATUSID, ?EID)";
    byStatement.setParam("STATUSID", 2);
    byStatement.setParam("EID", event);
    byStatement.ExecProc();
    EXPECT_EQ(status(), 1); // not committed: the read transaction does not see it yet
    connection->write_Transaction.Commit();
    EXPECT_EQ(status(), 2);

    TQXFBStoredProc byPosition(*connection);
    // Inputs given by position; the output EXIST is then read by name from the same object.
    byPosition.ExecProcedure("SC_CHECK_PATIENTEVENTS_EXISTS", {QVariant(-1)});
    EXPECT_EQ(byPosition.FieldByName("EXIST").toInt(), 0);

    TQXFBStoredProc flag(*connection);
    flag.SQL = "EXECUTE PROCEDURE GET_UPDATENOW ";
    flag.ExecProc();
    EXPECT_EQ(flag.FieldByName("updatenow").toInt(), 0);
}

} // namespace
