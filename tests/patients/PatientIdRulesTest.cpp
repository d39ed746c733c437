// The patient manager's rules without a database: when ids are formed, the initials and
// the next number of each rule, the gender choice, the mandatory entries, which failures
// are a refused row, the deletion texts and the starts-with search statement.

#include "patients/PatientIdRules.h"

#include "patients/PatientRecordRules.h"
#include "patients/PatientSearchSql.h"

#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::patients;

// The cases show true for "1", " ja", "Yes", "t", "-1" and "wahr", and false for "0", "" and
// "nein" when the language is "ZOR_CZ". "ZOR_DE" gives false even with "1". An empty language code
// follows the setting like "ZOR_CZ" does.
TEST(PatientIdRulesTest, AutomaticIdsFollowTheSettingsFirstCharacterOutsideGermany) {
    struct Case {
        const char* language;
        const char* autoPatId;
        bool expected;
    };
    const Case cases[] = {
        {"ZOR_CZ", "1", true},  {"ZOR_CZ", " ja", true}, {"ZOR_CZ", "Yes", true},
        {"ZOR_CZ", "t", true},  {"ZOR_CZ", "-1", true},  {"ZOR_CZ", "wahr", true},
        {"ZOR_CZ", "0", false}, {"ZOR_CZ", "", false},   {"ZOR_CZ", "nein", false},
        {"ZOR_DE", "1", false}, {"", "1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutomaticPatientIds(c.language, c.autoPatId), c.expected)
            << c.language << " / " << c.autoPatId;
    }
}

// Blanks around the number are accepted. Empty or non-numeric text gives 0, which the manager test
// shows forms no id.
TEST(PatientIdRulesTest, TheRuleSettingReadsAsANumberOrZero) {
    EXPECT_EQ(PatientIdRuleOf("3"), 3);
    EXPECT_EQ(PatientIdRuleOf(" 4 "), 4);
    EXPECT_EQ(PatientIdRuleOf(""), 0);
    EXPECT_EQ(PatientIdRuleOf("zwei"), 0);
}

TEST(PatientIdRulesTest, EachRuleHasItsInitialsAndOthersNone) {
    // Rule 1 is the surname initial followed by the first-name initial, rule 2 the reverse, and
    // rule 3 the surname initial alone. All are upper-cased, and "Ü" shows that non-ASCII letters
    // are included. Rules 4, 0 and 5 have no prefix, and rule 1 has none without a first name.
    EXPECT_EQ(PatientIdPrefix(1, "meier", "anna"), QString("MA"));
    EXPECT_EQ(PatientIdPrefix(2, "meier", "anna"), QString("AM"));
    EXPECT_EQ(PatientIdPrefix(3, "Übel", "anna"), QString("Ü"));
    EXPECT_EQ(PatientIdPrefix(4, "Meier", "Anna"), std::nullopt);
    EXPECT_EQ(PatientIdPrefix(0, "Meier", "Anna"), std::nullopt);
    EXPECT_EQ(PatientIdPrefix(5, "Meier", "Anna"), std::nullopt);
    EXPECT_EQ(PatientIdPrefix(1, "Meier", ""), std::nullopt);
}

TEST(PatientIdRulesTest, TheNextIdFollowsTheLargestNumberAfterThePrefix) {
    // Only ids that are the prefix followed by digits count, so "MAX" and "MX9" are ignored.
    // Digits with leading zeros are read as their number: "M007" is 7, giving "M8". With no stored
    // ids, numbering starts at 1.
    EXPECT_EQ(NextPatientIdAfter("MA", {"MA1", "MA12", "MAX"}), QString("MA13"));
    EXPECT_EQ(NextPatientIdAfter("M", {}), QString("M1"));
    EXPECT_EQ(NextPatientIdAfter("M", {"M007", "MX9"}), QString("M8"));
    EXPECT_EQ(NextNumericPatientId(std::nullopt), QString("1"));
    EXPECT_EQ(NextNumericPatientId(41), QString("42"));
}

// Only upper-case "W" chooses Female. Lower-case "w" and the empty text both give Male, and
// NoGender is stored as "M".
TEST(PatientRecordRulesTest, OnlyWIsAWomanAndEveryOtherChoiceStoresM) {
    EXPECT_EQ(GenderChoiceOf("W"), Female);
    EXPECT_EQ(GenderChoiceOf("M"), Male);
    EXPECT_EQ(GenderChoiceOf(""), Male);
    EXPECT_EQ(GenderChoiceOf("w"), Male);
    EXPECT_EQ(StoredGender(Female), QString("W"));
    EXPECT_EQ(StoredGender(Male), QString("M"));
    EXPECT_EQ(StoredGender(NoGender), QString("M"));
}

TEST(PatientRecordRulesTest, EachMandatoryEntryIsMissingOnItsOwn) {
    // Each flag reports only its own field. A gender of -1 counts as missing, just as NoGender
    // does.
    EXPECT_FALSE(MissingPatientEntries({"MA1", "Anna", "Meier", Female}).any());
    const MissingEntries none = MissingPatientEntries({"", "", "", NoGender});
    EXPECT_TRUE(none.patientId && none.firstName && none.surname && none.gender);
    EXPECT_TRUE(MissingPatientEntries({"", "Anna", "Meier", Male}).patientId);
    EXPECT_TRUE(MissingPatientEntries({"1", "", "Meier", Male}).firstName);
    EXPECT_TRUE(MissingPatientEntries({"1", "Anna", "", Male}).surname);
    EXPECT_TRUE(MissingPatientEntries({"1", "Anna", "Meier", -1}).gender);
    EXPECT_FALSE(MissingPatientEntries({"1", "Anna", "Meier", Male}).any());
}

TEST(PatientRecordRulesTest, OnlyConstraintViolationsAreARefusedRow) {
    // The errors are judged by their type and codes. The first two count as refused rows and the
    // deadlock one does not. A ConnectionLostError is not refused even though it carries the same
    // code as the first error.
    EXPECT_TRUE(IsRefusedRow(data::DbError("unique", {335544665, 335544665})));
    EXPECT_TRUE(IsRefusedRow(data::DbError("foreign", {335544466})));
    EXPECT_FALSE(IsRefusedRow(data::DbError("deadlock", {335544336})));
    EXPECT_FALSE(IsRefusedRow(data::ConnectionLostError("gone", {335544721, 335544665})));
}

namespace {

// Wraps each looked-up text id in angle brackets, so the expected strings show which ids the
// functions use and in which order.
QString idAsText(const QString& id) {
    return QLatin1Char('<') + id + QLatin1Char('>');
}

} // namespace

TEST(PatientRecordRulesTest, TheRefusalListsEveryReasonAndNothingBlocksWithoutOne) {
    // With no reason there is no refusal text. Each reason adds its own line after IDS_10,
    // separated by "\r", with appointments (IDS_11) before documentation (IDS_12).
    EXPECT_EQ(DeleteRefusalText(idAsText, false, false), std::nullopt);
    EXPECT_EQ(DeleteRefusalText(idAsText, true, false), QString("<IDS_10>\r<IDS_11>"));
    EXPECT_EQ(DeleteRefusalText(idAsText, false, true), QString("<IDS_10>\r<IDS_12>"));
    EXPECT_EQ(DeleteRefusalText(idAsText, true, true), QString("<IDS_10>\r<IDS_11>\r<IDS_12>"));
}

TEST(PatientRecordRulesTest, TheConfirmationNamesThePerson) {
    // Expected layout: the IDS_16 header with tabs and a blank line, then the id, "surname
    // firstname" and birth date each after its caption and a tab, separated by "\r", and finally
    // IDS_17 after another blank line.
    EXPECT_EQ(DeleteConfirmationText(idAsText, {"MA13", "Meier", "Anna", "05.03.1980"}),
              QString("<IDS_16>\t\t\t\r\n\r\n<IDS_13>\tMA13\r<IDS_14>\tMeier Anna\r<IDS_15>\t"
                      "05.03.1980\r\n\r\n<IDS_17>"));
}

TEST(StartsWithPatientSearchSqlTest, NamesAndIdsByIndexAndBirthDatesOnlyWhenTheTextCouldStartOne) {
    const PatientSearchStatement byName = BuildStartsWithPatientSearchSql("mei", 500);
    // A limit of 500 asks for 501 rows, one more than the limit.
    EXPECT_TRUE(byName.sql.startsWith("select first 501 "));
    EXPECT_TRUE(byName.sql.contains("upper(NAME) starting with :Prefix"));
    // "mei" cannot begin a date, so the statement leaves out the birth-date condition.
    EXPECT_FALSE(byName.sql.contains("F_DATETOSTR"));
    const PatientSearchStatement byDate = BuildStartsWithPatientSearchSql("05.03", 500);
    EXPECT_TRUE(byDate.sql.contains("F_DATETOSTR(GEBURTSDATUM, :DateFormat) like :Suchtxt"));
    bool patternSeen = false;
    // The date pattern goes in as the Suchtxt parameter, not into the SQL text.
    for (const auto& [name, value] : byDate.params) {
        if (name == "Suchtxt") {
            EXPECT_EQ(value.toString(), QString("05.03%")); // starts with, no "%" in front
            patternSeen = true;
        }
    }
    EXPECT_TRUE(patternSeen);
    // Everyone: the capitalised-name index gives the order, so the server stops early.
    const PatientSearchStatement everyone = BuildStartsWithPatientSearchSql("", 500);
    // An empty text has no prefix condition and no :Prefix parameter, only the ordering.
    EXPECT_TRUE(everyone.sql.endsWith("order by upper(NAME)"));
    EXPECT_FALSE(everyone.sql.contains(":Prefix"));
}
