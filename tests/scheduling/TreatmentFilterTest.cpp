// The treatment list filtered by the calendars of an appointment's rows, run against
// the server: one calendar lists its treatments and those linked to no calendar,
// several list only the treatments linked to every one of them.

#include "data/QX_FBDataSet.h"
#include "data/ZOR_FBConnect.h"
#include "scheduling/EventDraft.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::scheduling;

namespace {

// Three calendars with linked treatments. The cases use 99 as a calendar that has no links at all.
constexpr std::int32_t CalA = 11;
constexpr std::int32_t CalB = 12;
constexpr std::int32_t CalC = 13;

class TreatmentFilterTest : public testing::Test {
protected:
    // Builds the database once for the whole suite. Every case only reads, so all cases can share
    // it.
    static void SetUpTestSuite() {
        file_ = test::createDatabase("treatment_filter");
        auto connection = test::programConnection(file_);
        auto& tx = connection->write_Transaction.handle();
        const std::vector<std::pair<int, const char*>> treatments = {{1, "Punktion"},
                                                                     {2, "Transfer"},
                                                                     {3, "Ultraschall"},
                                                                     {4, "Beratung"},
                                                                     {5, "Insemination"}};
        for (const auto& [id, title] : treatments) {
            tx.execute(
                "insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (?, ?)",
                {data::DbValue(std::int64_t{id}), data::DbValue(std::string(title))});
        }
        // Punktion: A; Transfer: A and B; Ultraschall: B; Beratung: none; Insemination: A, B, C.
        const std::vector<std::pair<int, std::int32_t>> links = {
            {1, CalA}, {2, CalA}, {2, CalB}, {3, CalB}, {5, CalA}, {5, CalB}, {5, CalC}};
        // THR_ID counts up per link, which gives rows 1 to 7 distinct keys. BEGINN and DAUER are
        // fixed and play no part in the filter.
        int id = 0;
        for (const auto& [treatment, calendar] : links) {
            tx.execute("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                       "THR_RESOURCEID, BEGINN, DAUER) values (?, ?, ?, 0, 30)",
                       {data::DbValue(std::int64_t{++id}), data::DbValue(std::int64_t{treatment}),
                        data::DbValue(std::int64_t{calendar})});
        }
        // Commits so that the separate connection each titlesListed call opens can see the
        // treatments and links.
        connection->write_Transaction.Commit();
    }

    // Runs the SQL that TreatmentFilterSql builds for the calendar list and collects the titles in
    // the order the query returns them. The cases expect that order to be alphabetical.
    static std::vector<QString> titlesListed(const std::vector<std::int32_t>& calendars) {
        auto connection = test::programConnection(file_);
        data::TQXFBDataSet list(*connection);
        list.SelectSQL = TreatmentFilterSql(calendars);
        list.Open();
        std::vector<QString> titles;
        for (; !list.Eof(); list.Next()) {
            titles.push_back(list.FieldByName("TR_TREATMENTTITLE").AsString());
        }
        return titles;
    }

    static inline std::string file_;
};

// One calendar lists its own treatments plus the unlinked Beratung. Two or more list only
// treatments linked to all of them, and Beratung drops out. {CalB, CalB} already counts as
// several: it gives B's three treatments without Beratung. {CalC, 99} share nothing, so the list
// is empty.
TEST_F(TreatmentFilterTest, TheListHoldsTheTreatmentsOfTheRowsCalendars) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> calendars;
        std::vector<QString> titles;
    };
    const std::vector<Case> cases = {
        {"one calendar: its own and the unlinked",
         {CalA},
         {"Beratung", "Insemination", "Punktion", "Transfer"}},
        {"another calendar", {CalC}, {"Beratung", "Insemination"}},
        {"a calendar without treatments: only the unlinked", {99}, {"Beratung"}},
        {"two calendars: linked to both", {CalA, CalB}, {"Insemination", "Transfer"}},
        {"the order of the rows does not matter", {CalB, CalA}, {"Insemination", "Transfer"}},
        {"three calendars", {CalB, CalC, CalA}, {"Insemination"}},
        {"the same calendar twice", {CalB, CalB}, {"Insemination", "Transfer", "Ultraschall"}},
        {"two calendars without a common treatment", {CalC, 99}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titlesListed(c.calendars), c.titles) << c.what;
    }
}

} // namespace
