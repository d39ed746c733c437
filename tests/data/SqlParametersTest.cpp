#include "SqlParameters.h"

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
