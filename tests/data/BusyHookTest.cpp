// The data layer announces the calls that keep the user waiting (connecting, the
// statements of datasets, queries and procedures, commits), each outermost call once,
// however it ends.

#include "data/DbBusy.h"
#include "data/DbError.h"
#include "data/QX_FBDataSet.h"
#include "data/QX_FBQuery.h"
#include "data/QX_FBStoredProc.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

// Which hook ran; the fixture's events vector keeps them in the order the hooks were called.
enum Event { Begin, End };

// Each test gets its own hooks and its own connection to a database shared by the suite; the hooks
// installed here stay in force until the fixture is destroyed.
class BusyHookTest : public testing::Test {
protected:
    // Runs once before the suite's first test, so file_ is set before any fixture builds its
    // connection from it.
    static void SetUpTestSuite() { file_ = test::createDatabase("busy_hook"); }

    BusyHookTest() {
        // Member initializers run before this body, so connection already exists when a begin hook
        // reads it; setBusyHooks hands back the hooks it replaced, which are kept to be put back.
        previous_ = setBusyHooks({[this] {
                                      events.push_back(Begin);
                                      connectedAtBegin.push_back(connection->Connected());
                                  },
                                  [this] { events.push_back(End); }});
    }
    // Puts back the replaced hooks, so no hook capturing this fixture outlives it.
    ~BusyHookTest() override { setBusyHooks(std::move(previous_)); }

    // Every begin has its end before the next begin: inner calls are not announced.
    bool announcedOneByOne() const {
        // Even positions must be Begin and odd ones End: Begin, End, Begin, End passes, while
        // Begin, Begin, End, End fails at position 1.
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] != (i % 2 == 0 ? Begin : End)) {
                return false;
            }
        }
        // An odd count means the last begin never got its end.
        return events.size() % 2 == 0;
    }

    std::unique_ptr<TZORFBConnect> connection = test::programConnection(file_);
    std::vector<Event> events;
    std::vector<bool> connectedAtBegin;

private:
    static inline std::string file_;
    BusyHooks previous_;
};

// The connection is still closed, so opening the dataset connects on the way: the first begin sees
// no connection, the last begin sees it open, and the begins and ends still alternate.
TEST_F(BusyHookTest, ConnectingIsAnnouncedBeforeTheConnectionExists) {
    TQXFBDataSet relations(*connection);
    relations.SelectSQL = "select RDB$RELATION_NAME from RDB$RELATIONS";
    relations.Open();
    EXPECT_GT(relations.RecordCount(), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(announcedOneByOne());
    EXPECT_FALSE(connectedAtBegin.front());
    EXPECT_TRUE(connectedAtBegin.back());
    EXPECT_FALSE(databaseBusy());
}

// One parametrised case; announcements is the number of Begin/End pairs the call should produce.
struct Call {
    const char* name;
    std::function<void(TQXFBConnect&)> run;
    std::size_t announcements;
};

// gtest finds this by argument lookup and prints the case's name in its messages.
void PrintTo(const Call& call, std::ostream* out) {
    *out << call.name;
}

class BusyCallTest : public BusyHookTest, public testing::WithParamInterface<Call> {};

// The statement and the transaction it starts on the way are one call to the user.
TEST_P(BusyCallTest, AStatementIsOneAnnouncement) {
    // Connecting first and then dropping its events leaves only the call's own announcements to
    // count.
    connection->setConnected(true);
    events.clear();
    GetParam().run(*connection);
    // Each announcement is one Begin and one End, so the procedure case expects 3 * 2 = 6 events.
    EXPECT_EQ(events.size(), 2 * GetParam().announcements);
    EXPECT_TRUE(announcedOneByOne());
    EXPECT_FALSE(databaseBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BusyCallTest,
    testing::Values(Call{"dataset",
                         [](TQXFBConnect& c) {
                             TQXFBDataSet ds(c);
                             ds.SelectSQL = "select RDB$RELATION_NAME from RDB$RELATIONS";
                             ds.Open();
                             EXPECT_GT(ds.RecordCount(), 0);
                         },
                         1},
                    Call{"query",
                         [](TQXFBConnect& c) {
                             TQXFBQuery query(c);
                             query.SQL = "select count(*) as N from RDB$RELATIONS";
                             query.ExecQuery();
                             EXPECT_GT(query.FieldByName("N").toInt(), 0);
                         },
                         1},
                    // the call, its commit, and the write transaction started anew
                    Call{"procedure with its commit",
                         [](TQXFBConnect& c) {
                             TQXFBStoredProc procedure(c);
                             procedure.SQL = "EXECUTE PROCEDURE GET_UPDATENOW";
                             procedure.AutoCommit = true;
                             procedure.ExecProc();
                         },
                         3},
                    Call{"failing statement",
                         [](TQXFBConnect& c) {
                             TQXFBQuery query(c);
                             query.SQL = "select NO_SUCH_COLUMN from RDB$DATABASE";
                             // A statement that throws must still close its announcement, as
                             // announcedOneByOne checks for this case.
                             EXPECT_THROW(query.ExecQuery(), DbError);
                         },
                         1}),
    [](const testing::TestParamInfo<Call>& info) {
        // Test names may not hold spaces: "procedure with its commit" becomes
        // procedure_with_its_commit.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
