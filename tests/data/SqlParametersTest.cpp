/*
 * Table tests for two SQL text helpers. parseNamedParameters turns ":name" and "?NAME" markers
 * into plain "?" and returns the names upper-cased in order; text inside quotes and comments stays
 * as it is. addConditions joins extra conditions onto the outermost WHERE with AND, or inserts a
 * WHERE before a trailing ORDER BY or GROUP BY. Subqueries, quoted text and words such as
 * "reorder" are not taken for keywords.
 */
#include "data/SqlParameters.h"

#include <gtest/gtest.h>

using kestova::data::parseNamedParameters;

namespace {

struct Case {
    const char* sql;
    const char* expectedSql;
    std::vector<std::string> expectedNames;
};

class SqlParametersTest : public testing::TestWithParam<Case> {};

TEST_P(SqlParametersTest, ReplacesNamedParametersOutsideQuotesAndComments) {
    const Case& c = GetParam();
    const auto parsed = parseNamedParameters(c.sql);
    EXPECT_EQ(parsed.sql, c.expectedSql);
    EXPECT_EQ(parsed.names, c.expectedNames);
}

// A bare "?" yields an empty name, so positional parameters keep their slots. A doubled quote
// stays inside its literal. A "$" inside an identifier starts no parameter. After an unterminated
// quote nothing is replaced and no names are returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParametersTest,
    testing::Values(
        Case{"SELECT * FROM X WHERE A = :a AND B=:OLD_B",
             "SELECT * FROM X WHERE A = ? AND B=?",
             {"A", "OLD_B"}},
        Case{"EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?STATUSID, ?EID)",
             "EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?, ?)",
             {"STATUSID", "EID"}},
        Case{"select ':not' || \":nor\" from t where x = :x",
             "select ':not' || \":nor\" from t where x = ?",
             {"X"}},
        Case{"select 'it''s :no' from t where y=:y", "select 'it''s :no' from t where y=?", {"Y"}},
        Case{"select 1 -- :comment\n from t where z = :z /* :c2 */",
             "select 1 -- :comment\n from t where z = ? /* :c2 */",
             {"Z"}},
        Case{"insert into t values (?, ?)", "insert into t values (?, ?)", {"", ""}},
        Case{"like '%'||:Suchtxt", "like '%'||?", {"SUCHTXT"}},
        Case{"select ZO$X from t where a = :a1", "select ZO$X from t where a = ?", {"A1"}},
        Case{"select 'unterminated :x", "select 'unterminated :x", {}}));

} // namespace

namespace {

using kestova::data::addConditions;

TEST(AddConditionsTest, JoinsTheOutermostWhereBeforeTrailingClauses) {
    // Each condition is wrapped in parentheses. With no WHERE in the outer query, "WHERE" is
    // inserted before the trailing clause. An empty list leaves the statement untouched.
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases = {
        {"select * from t", {"a = 1"}, "select * from t WHERE (a = 1)"},
        {"select * from t where x = 2 order by y",
         {"a = 1", "b = 2"},
         "select * from t where x = 2 AND (a = 1) AND (b = 2) order by y"},
        {"select * from (select * from u where k = 1) order by y",
         {"a = 1"},
         "select * from (select * from u where k = 1) WHERE (a = 1) order by y"},
        {"select 'where order' from t group by 1",
         {"a = 1"},
         "select 'where order' from t WHERE (a = 1) group by 1"},
        {"select * from t\nORDER BY x", {}, "select * from t\nORDER BY x"},
        {"select first 1 x from t where reorder = 1",
         {"b"},
         "select first 1 x from t where reorder = 1 AND (b)"},
    };
    for (const auto& [sql, conditions, expected] : cases) {
        EXPECT_EQ(addConditions(sql, conditions), expected) << sql;
    }
}

} // namespace
