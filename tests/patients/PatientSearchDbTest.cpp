// The patient search's statement on a real database: for a table of search texts it
// finds exactly the persons the plain statement finds, in the same order, and those are
// the persons the search means.

#include "data/QX_FBDataSet.h"
#include "data/ZOR_FBConnect.h"
#include "patients/PatientSearchSql.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace kestova;

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

class PatientSearchDbTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        file_ = test::createDatabase("patient_search");
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        for (const char* values : {
                 "(1, 'P-100', 'Müller', 'Anna', '1980-03-05')",
                 "(2, 'P-101', 'Müller-Lang', 'Jörg', '1975-12-24')",
                 "(3, 'p-7', 'Mueller', 'Max', '1980-03-15')",
                 "(4, '20345', 'Иванова', 'Ольга', '2001-01-19')",
                 "(5, '20346', 'Dvořáková', 'Šárka', null)",
                 "(6, '30001', 'O_Neil', 'Sean', '1919-05-05')",
                 "(7, '30002', '100%', 'Rein', '1990-10-10')",
                 "(0, '0', 'Müller', 'Niemand', '1980-03-05')",
                 "(-1, '-1', 'Müller', 'Minus', '1980-03-05')",
                 "(9, null, 'Schmidt', 'Max', '1980-03-05')",
                 "(10, '1980', null, null, null)",
             }) {
            tx.execute(std::string("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                                   "GEBURTSDATUM) values ") +
                       values);
        }
        tx.commit();
    }

    static std::vector<int> personIds(const data::TQXFBDataSet& dataSet) {
        std::vector<int> ids;
        const int field = dataSet.FieldByName("PERSON_ID").Index();
        for (int row = 0; row < dataSet.RecordCount(); ++row) {
            ids.push_back(dataSet.valueAt(row, field).toInt());
        }
        return ids;
    }

    static std::vector<QVariantList> rows(const data::TQXFBDataSet& dataSet) {
        std::vector<QVariantList> all(static_cast<std::size_t>(dataSet.RecordCount()));
        for (int row = 0; row < dataSet.RecordCount(); ++row) {
            for (int field = 0; field < dataSet.FieldCount(); ++field) {
                all[static_cast<std::size_t>(row)].append(dataSet.valueAt(row, field));
            }
        }
        return all;
    }

    static inline std::string file_;
};

TEST_F(PatientSearchDbTest, FindsWhatThePlainStatementFindsInTheSameOrder) {
    struct Case {
        const char* text;
        std::vector<int> persons; // in the order of NAME
    };
    const Case cases[] = {
        {"müller", {1, 2}},
        {"müller*", {1, 2}},   // an asterisk at the end changes nothing
        {"MÜLLER-l", {2}},     // capitals or not
        {"m?ller", {3, 1, 2}}, // "?" stands for any text
        {"p-", {3, 1, 2}},     // patient numbers in capitals
        {"P-7", {3}},
        {"Ива", {4}},
        {"dvořák", {5}},
        {"05.03.1980", {1, 9}},  // a birth date with a four-digit year
        {"05.03.80", {1, 9}},    // and with a two-digit one
        {"03.1980", {3, 1, 9}},  // a part of it, anywhere in the date
        {"1980", {10, 3, 1, 9}}, // a patient number and birth dates
        {"19", {10, 7, 3, 1, 2, 6, 9, 4}},
        {"o_n", {6}},             // "_" typed stays a wildcard
        {"100%", {7}},            // and so does "%"
        {"*1980", {10, 3, 1, 9}}, // no beginning to look up
        {"", {10, 7, 5, 3, 1, 2, 6, 9, 4}},
        {"*", {10, 7, 5, 3, 1, 2, 6, 9, 4}},
        {"Xaver", {}},
        {"512345", {}},
    };
    auto connection = test::programConnection(file_);
    data::TQXFBDataSet ours(*connection), plain(*connection);
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        patients::OpenPatientSearch(ours, patients::BuildPatientSearchSql(text, German));
        patients::OpenPatientSearch(plain, patients::PlainPatientSearchSql(text, German));
        EXPECT_EQ(personIds(ours), c.persons) << c.text;
        EXPECT_EQ(rows(ours), rows(plain)) << c.text;
    }
}

// The preview line: place, street, telephone and mobile with their labels, and the
// standard text for what is missing.
TEST_F(PatientSearchDbTest, TheInformationTextOfAPerson) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
    auto tx = attachment.startTransaction();
    tx.execute("update PERSON set ORT = 'Berlin', STRASSE = 'Hauptstr. 1', TEL_PRIVAT = '030 1' "
               "where PERSON_ID = 2");
    tx.commit();
    auto connection = test::programConnection(file_);
    data::TQXFBDataSet found(*connection);
    patients::OpenPatientSearch(found,
                                patients::BuildPatientSearchSql(QStringLiteral("Müller-"), German));
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.FieldByName("PERSON_INFO").AsString(),
              QString("Berlin, Hauptstr. 1   Tel.: 030 1   Mobil: -"));
    EXPECT_EQ(found.FieldByName("NAME").AsString(), QString("Müller-Lang, Jörg"));
}

} // namespace
