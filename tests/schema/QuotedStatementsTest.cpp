// Every statement the program runs must prepare against the schema, as the fixed
// user with the program's role: a missing column, table, procedure or privilege
// fails here, before any window runs it.

#include "data/SqlParameters.h"
#include "tests/support/TestServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kestova;

namespace {

struct Statement {
    std::string label;
    std::string sql;
};

std::vector<Statement> readStatements() {
    std::ifstream in(STATEMENTS_FILE);
    std::vector<Statement> statements;
    Statement current;
    std::string line;
    while (std::getline(in, line)) {
        if (line == ";;") {
            statements.push_back(current);
            current = {};
        } else if (line.rfind("-- ", 0) == 0 && current.sql.empty()) {
            current.label = line.substr(3);
        } else {
            current.sql += line + "\n";
        }
    }
    return statements;
}

class QuotedStatementsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("quoted_statements"); }
    static inline std::string file_;
};

TEST_F(QuotedStatementsTest, EveryStatementPrepares) {
    const auto statements = readStatements();
    ASSERT_GT(statements.size(), 100u);
    auto attachment = data::FbAttachment::connect(test::staffParams(file_));
    auto transaction = attachment.startTransaction();
    for (const auto& statement : statements) {
        SCOPED_TRACE(statement.label);
        const auto parsed = data::parseNamedParameters(statement.sql);
        try {
            data::FbStatement prepared(transaction, parsed.sql);
            EXPECT_EQ(prepared.inputCount(), parsed.names.size());
        } catch (const data::DbError& e) {
            ADD_FAILURE() << e.what() << "\n" << statement.sql;
        }
    }
}

} // namespace
