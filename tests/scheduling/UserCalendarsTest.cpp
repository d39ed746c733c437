// Each user's calendar order and visibility against the test server: reading it into
// the store, showing all calendars, and saving a list all or nothing.

#include "scheduling/UserCalendars.h"

#include "tests/support/TestServer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::scheduling;

namespace {

// Calendars of the view: staff 301, 302, 303 (group type 1) and the room 201, whose id
// is lower than the staff's, as when a room was created before the doctors.
const std::vector<StoreCalendar> ListOrder = {{301, "Dr. Weber", 0x0000FF, 1, true},
                                              {302, "Dr. Klein", 0x00FF00, 1, true},
                                              {303, "Labor", 0xFF0000, 1, true},
                                              {201, "OP-Saal", 0x808080, 0, true}};

// A calendar that the view no longer has (made inactive since the store was filled).
const StoreCalendar Retired = {950, "Alt", 0, 0, true};

// Every save of a calendar with this id breaks a rule of the test database.
constexpr std::int32_t Forbidden = 777;

// One RESOURCE_USER row of a user, without the user name. The defaulted == lets EXPECT_EQ compare
// row lists.
struct Row {
    std::int32_t resourceId, pos, sichtbar;
    bool operator==(const Row&) const = default;
};

// Lets gtest print rows readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.resourceId << ", pos " << row.pos << ", sichtbar " << row.sichtbar
               << "}";
}

// The calendar ids in the store's current order.
std::vector<std::int32_t> order(const TSchedulerStore& store) {
    std::vector<std::int32_t> ids;
    for (const StoreCalendar& c : store.Calendars()) {
        ids.push_back(c.id);
    }
    return ids;
}

// The ids of hidden calendars, in store order, so that both the set and its order are checked.
std::vector<std::int32_t> hidden(const TSchedulerStore& store) {
    std::vector<std::int32_t> ids;
    for (const StoreCalendar& c : store.Calendars()) {
        if (!c.visible) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

class UserCalendarsTest : public testing::Test {
protected:
    // Staff calendars go into SC_RESOURCE_STAFF and the room into OBJECT, each with a fixed group
    // id. The check constraint is added after the data is committed, in its own transaction. From
    // then on, any RESOURCE_USER row for Forbidden fails.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("user_calendars");
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        for (const StoreCalendar& c : ListOrder) {
            if (c.groupType == 1) {
                tx.execute("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                           "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (?, ?, 2)",
                           {DbValue(std::int64_t{c.id}), DbValue(c.caption.toStdString())});
            } else {
                tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
                           "values (?, ?, 5)",
                           {DbValue(std::int64_t{c.id}), DbValue(c.caption.toStdString())});
            }
        }
        tx.commit();
        auto ddl = attachment.startTransaction();
        ddl.execute("alter table RESOURCE_USER add constraint TEST_NO_FORBIDDEN check "
                    "(RESOURCE_ID <> " +
                    std::to_string(Forbidden) + ")");
        ddl.commit();
    }

    // Each test gets a new program connection and a fixture store filled with ListOrder.
    void SetUp() override {
        connection_ = test::programConnection(file_);
        store.SetCalendars(ListOrder);
    }

    // Reads through a separate sysdba attachment, so it sees only what the program has committed.
    // The rows come back sorted by POS.
    static std::vector<Row> rowsOf(const QString& user) {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        std::vector<Row> rows;
        for (const auto& r : tx.query("select RESOURCE_ID, POS, SICHTBAR from RESOURCE_USER "
                                      "where USERNAME = ? order by POS",
                                      {DbValue(user.toStdString())})) {
            rows.push_back({static_cast<std::int32_t>(*toInt(r[0])),
                            static_cast<std::int32_t>(*toInt(r[1])),
                            static_cast<std::int32_t>(*toInt(r[2]))});
        }
        return rows;
    }

    // Writes a user's rows directly and commits them, bypassing the code under test. The
    // positional insert relies on the table's column order being user, resource id, position,
    // visibility flag.
    static void writeRows(const QString& user, const std::vector<Row>& rows) {
        auto attachment = FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        for (const Row& row : rows) {
            tx.execute("insert into RESOURCE_USER values (?, ?, ?, ?)",
                       {DbValue(user.toStdString()), DbValue(std::int64_t{row.resourceId}),
                        DbValue(std::int64_t{row.pos}), DbValue(std::int64_t{row.sichtbar})});
        }
        tx.commit();
    }

    std::unique_ptr<TZORFBConnect> connection_;
    TSchedulerStore store;
    static inline std::string file_;
};

// The expected orders match moving each row's calendar to its POS in ascending order. For
// "placed": 201 to 0 gives 201 301 302 303, 303 to 1 gives 201 303 301 302, and 301 to 2 leaves
// that order, with 302, which has no row, last. In "lacking" the absent 303 is skipped, and 201
// moved to 3 ends up after 950. A SICHTBAR of 0 hides a calendar; without rows, every calendar
// becomes visible. "kalweber" gets none of "KALWEBER"'s rows, so user names match
// case-sensitively.
TEST_F(UserCalendarsTest, TheUsersOrderAndVisibilityReachTheStoreInOneUpdate) {
    struct Case {
        const char* what;
        QString user;
        std::vector<Row> rows; // the user's rows in resource_user
        std::vector<StoreCalendar> calendars;
        std::vector<std::int32_t> order, hidden;
    };
    auto someHidden = ListOrder;
    someHidden[1].visible = someHidden[3].visible = false;
    const std::vector<Case> cases = {
        {"no rows: every calendar shown, in the store's order",
         "norows",
         {},
         someHidden,
         {301, 302, 303, 201},
         {}},
        {"positioned and hidden; a calendar without a row follows",
         "placed",
         {{201, 0, 1}, {303, 1, 0}, {301, 2, 1}},
         ListOrder,
         {201, 303, 301, 302},
         {303}},
        {"a row whose calendar the store lacks still takes its position",
         "lacking",
         {{303, 0, 1}, {301, 1, 1}, {302, 2, 1}, {201, 3, 1}},
         {ListOrder[0], ListOrder[1], ListOrder[3], Retired},
         {301, 302, 950, 201},
         {}},
        {"names differing in case only keep separate rows (capitals)",
         "KALWEBER",
         {{201, 0, 1}, {302, 1, 1}, {301, 2, 0}, {303, 3, 1}},
         ListOrder,
         {201, 302, 301, 303},
         {301}},
        {"names differing in case only keep separate rows (small letters)",
         "kalweber",
         {},
         someHidden,
         {301, 302, 303, 201},
         {}},
    };
    for (const Case& c : cases) {
        writeRows(c.user, c.rows);
        // This local store hides the fixture's store, so each case starts from its own calendars
        // and its own signal spy.
        TSchedulerStore store;
        store.SetCalendars(c.calendars);
        QSignalSpy changed(&store, &TSchedulerStore::changed);
        ApplyUserCalendarOrder(*connection_, store, c.user);
        EXPECT_EQ(order(store), c.order) << c.what;
        EXPECT_EQ(hidden(store), c.hidden) << c.what;
        // Exactly one changed signal and no open update show that order and visibility were
        // applied as one batched update.
        EXPECT_EQ(changed.count(), 1) << c.what;
        EXPECT_FALSE(store.Updating()) << c.what;
    }
}

// The store shows 201 first with 302 hidden, and the user has one old row hiding 302. Showing all
// keeps the shown order, makes every calendar visible, sends one change, and replaces the old row
// with one visible row per calendar at positions 0 to 3.
TEST_F(UserCalendarsTest, ShowingAllStoresTheShownOrderAllVisible) {
    store.MoveCalendar(201, 0);
    store.SetCalendarVisible(302, false);
    writeRows("alle", {{302, 0, 0}});
    QSignalSpy changed(&store, &TSchedulerStore::changed);

    ShowAllCalendars(*connection_, store, "alle");

    EXPECT_EQ(order(store), (std::vector<std::int32_t>{201, 301, 302, 303}));
    EXPECT_TRUE(hidden(store).empty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rowsOf("alle"),
              (std::vector<Row>{{201, 0, 1}, {301, 1, 1}, {302, 2, 1}, {303, 3, 1}}));
    // Applying the stored rows again keeps the order, so the rows written match the store.
    ApplyUserCalendarOrder(*connection_, store, "alle");
    EXPECT_EQ(order(store), (std::vector<std::int32_t>{201, 301, 302, 303}));
}

// Each save writes one row per entry, with the list index as POS and 1 or 0 for visibility. Hidden
// entries are stored too. The second save replaces the first one's rows instead of adding to them.
// The store follows the same order and visibility, and CurrentCalendarList reads the saved list
// back unchanged.
TEST_F(UserCalendarsTest, ASaveStoresEveryListedCalendarAtItsPlaceHiddenOnesIncluded) {
    const std::vector<std::vector<UserCalendarEntry>> saves = {
        {{303, false}, {201, true}, {301, false}, {302, true}},
        {{301, true}, {303, true}, {302, false}, {201, true}}, // over the rows of the first
    };
    for (const auto& list : saves) {
        SaveUserCalendars(*connection_, store, "sichern", list);
        std::vector<Row> expected;
        std::vector<std::int32_t> expectedOrder, expectedHidden;
        for (std::size_t i = 0; i < list.size(); ++i) {
            expected.push_back(
                {list[i].resourceId, static_cast<std::int32_t>(i), list[i].visible ? 1 : 0});
            expectedOrder.push_back(list[i].resourceId);
            if (!list[i].visible) {
                expectedHidden.push_back(list[i].resourceId);
            }
        }
        EXPECT_EQ(rowsOf("sichern"), expected);
        EXPECT_EQ(order(store), expectedOrder);
        EXPECT_EQ(hidden(store), expectedHidden);
        EXPECT_EQ(CurrentCalendarList(store), list);
    }
}

// The third row breaks a rule of the table: the two before it must not stay either.
TEST_F(UserCalendarsTest, AFailingSaveChangesNeitherTableNorStore) {
    // The first save gives the user four committed rows for the failing save to leave untouched.
    SaveUserCalendars(*connection_, store, "scheitern",
                      {{301, true}, {302, true}, {303, true}, {201, true}});
    const std::vector<Row> before = rowsOf("scheitern");
    QSignalSpy changed(&store, &TSchedulerStore::changed);

    // The constraint rejects the third entry, and the call reports it as a DbError.
    EXPECT_THROW(SaveUserCalendars(*connection_, store, "scheitern",
                                   {{201, false}, {303, true}, {Forbidden, true}, {301, true}}),
                 DbError);

    // The rows from the first save remain, so the rows written before the failure were not kept.
    // The store still holds ListOrder, all visible, with no update left open and no change sent.
    EXPECT_EQ(rowsOf("scheitern"), before);
    EXPECT_EQ(order(store), (std::vector<std::int32_t>{301, 302, 303, 201}));
    EXPECT_TRUE(hidden(store).empty());
    EXPECT_FALSE(store.Updating());
    EXPECT_EQ(changed.count(), 0);
    // The program's own transactions are untouched and the next save goes through.
    SaveUserCalendars(*connection_, store, "scheitern", {{201, true}, {301, true}});
    // A two-entry save after the failure puts 201 first, visible, at position 0.
    EXPECT_EQ(rowsOf("scheitern")[0], (Row{201, 0, 1}));
}

} // namespace
