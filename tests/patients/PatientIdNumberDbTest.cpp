// Rule 4 of the automatic patient ids on a real database: the statement that reads the
// largest numeric id through its index finds exactly ASINTEGER's largest value, for ids
// that are numbers, numbers padded with blanks, too long for one, letters or empty.

#include "data/ZOR_FBConnect.h"
#include "patients/PatientIdRules.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace kestova;

namespace {

struct Case {
    const char* label;
    std::vector<const char*> ids;
    const char* next; // the id rule 4 forms
};

class PatientIdNumberDbTest : public testing::Test {
protected:
    static void SetUpTestSuite() { file_ = test::createDatabase("patient_id_number"); }

    static void storeIds(const std::vector<const char*>& ids) {
        test::runAsSysdba(file_, "delete from PERSON");
        int personId = 1;
        for (const char* id : ids) {
            test::runAsSysdba(file_, QStringLiteral("insert into PERSON (PERSON_ID, PATIENT_ID, "
                                                    "NACHNAME, VORNAME) values (%1, '%2', 'N', "
                                                    "'V')")
                                         .arg(personId++)
                                         .arg(QLatin1String(id)));
        }
    }
    // What reading every person through ASINTEGER gives; -1 for none.
    static std::int64_t largestThroughAsInteger() {
        return test::numberAsSysdba(
            file_, "select max(N) from (select (select RES from ASINTEGER(PATIENT_ID)) as N "
                   "from PERSON)");
    }

    static inline std::string file_;
};

TEST_F(PatientIdNumberDbTest, TheIndexedStatementFindsAsIntegersLargestValue) {
    const Case cases[] = {
        {"numbers", {"12", "7", "0031"}, "32"},
        {"padded with blanks", {" 41 ", "40", "  9"}, "42"},
        {"ten digits are no number", {"1234567890", "5"}, "6"},
        {"nine digits are", {"999999999", "12"}, "1000000000"},
        {"letters and signs", {"MA99", "-5", "+7", "1.5", "3"}, "4"},
        // The server holds "" and "   " for the same id: one of them at a time.
        {"empty", {"", "2"}, "3"},
        {"blank", {"   ", "8"}, "9"},
        {"no numeric id", {"MA1", "X"}, "1"},
        {"no person", {}, "1"},
    };
    auto connection = test::programConnection(file_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        storeIds(c.ids);
        const std::int64_t expected = largestThroughAsInteger();
        const auto id = patients::GeneratePatientId(*connection, 4, "Meier", "Anna");
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(*id, QString::number(std::max<std::int64_t>(expected, 0) + 1));
        EXPECT_EQ(*id, QString::fromLatin1(c.next));
    }
}

} // namespace
