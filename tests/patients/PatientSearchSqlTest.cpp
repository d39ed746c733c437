// The statement of the patient search without a database: the date formats the locale
// gives, the pattern and its prefix, when birth dates are asked for, and which
// parameters the statement takes.

#include "patients/PatientSearchSql.h"

#include <gtest/gtest.h>

using namespace kestova;
using patients::BirthDateFormats;

namespace {

// Used only where a whole statement is built; the date-pattern cases use GermanFormats directly,
// so they do not depend on the locale data.
const QLocale German(QLocale::German, QLocale::Germany);
// Holds what DateFormatsFollowTheLocale expects BirthDateFormatsOf to give for German: the short
// date format in small letters, once with a four-digit year and once with a two-digit one.
const BirthDateFormats GermanFormats{"dd.mm.yyyy", "dd.mm.yy"};

// Keeps the parameter names in the statement's own order, so a comparison checks both which
// parameters there are and their order, e.g. {"Suchtxt", "Prefix"} for "Müller*".
QStringList namesOf(const patients::PatientSearchStatement& statement) {
    QStringList names;
    for (const auto& param : statement.params) {
        names.append(param.first);
    }
    return names;
}

// Returns the value of the first parameter with that name, or an invalid QVariant when there is
// none; its toString() is empty.
QVariant paramOf(const patients::PatientSearchStatement& statement, const QString& name) {
    for (const auto& param : statement.params) {
        if (param.first == name) {
            return param.second;
        }
    }
    return {};
}

} // namespace

// The short format in small letters, with a four-digit year for the first format and a
// two-digit one for the second, whichever of them the locale writes.
TEST(PatientSearchSqlTest, DateFormatsFollowTheLocale) {
    struct Case {
        QLocale locale;
        const char* fourDigitYear;
        const char* twoDigitYear;
    };
    const Case cases[] = {
        {German, "dd.mm.yyyy", "dd.mm.yy"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "m/d/yyyy", "m/d/yy"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/mm/yyyy", "dd/mm/yy"},
        {QLocale(QLocale::Russian, QLocale::Russia), "dd.mm.yyyy", "dd.mm.yy"},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), "dd.mm.yyyy", "dd.mm.yy"},
    };
    for (const Case& c : cases) {
        const BirthDateFormats formats = patients::BirthDateFormatsOf(c.locale);
        // The message also prints the locale's own short format, so a case that fails shows the
        // format the formats were derived from.
        EXPECT_EQ(formats.fourDigitYear.toStdString(), c.fourDigitYear)
            << c.locale.name().toStdString() << " "
            << c.locale.dateFormat(QLocale::ShortFormat).toStdString();
        EXPECT_EQ(formats.twoDigitYear.toStdString(), c.twoDigitYear)
            << c.locale.name().toStdString();
    }
}

TEST(PatientSearchSqlTest, PatternAndPrefix) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* prefix;
    };
    // Each pattern gets a trailing "%", and "*" and "?" both become "%" ("m?ller" gives
    // "M%LLER%"); "_" and "%" stay as typed; letters go to capitals. The prefix is the text before
    // the first wildcard: "o_neil" gives "O", "100%" gives "100", and "*1980" gives the empty
    // prefix.
    const Case cases[] = {
        {"müller", "MÜLLER%", "MÜLLER"},
        {"müller*", "MÜLLER%%", "MÜLLER"},
        {"m?ller", "M%LLER%", "M"},
        {"иванова", "ИВАНОВА%", "ИВАНОВА"},
        {"o_neil", "O_NEIL%", "O"},
        {"100%", "100%%", "100"},
        {"*1980", "%1980%", ""},
        {"", "%", ""},
        {"05.03.80", "05.03.80%", "05.03.80"},
    };
    for (const Case& c : cases) {
        const QString pattern = patients::SearchPattern(QString::fromUtf8(c.text));
        EXPECT_EQ(pattern.toStdString(), c.pattern) << c.text;
        EXPECT_EQ(patients::PatternPrefix(pattern).toStdString(), c.prefix) << c.text;
    }
}

// Birth dates are skipped only where no written date could contain the text.
TEST(PatientSearchSqlTest, BirthDatesOnlyWhereTheTextCouldBeInADate) {
    struct Case {
        const char* pattern;
        bool couldBe;
    };
    // All checked against dd.mm.yyyy and dd.mm.yy. "__________%" is true because ten single
    // wildcards fill the ten characters of "05.03.1980"; eleven do not fit. "19800" has five
    // digits in a row, but a date's longest run is the four of the year. "05.03.1980." has text
    // after the year, and "05/03/1980" uses the wrong separator.
    const Case cases[] = {
        {"05.03.1980%", true},
        {"05.03.80%", true},
        {"5.3.1980%", true},
        {"19%", true},
        {"1980%", true},
        {".%", true},
        {"%%", true},
        {"%", true},
        {"2_3%", true},
        {"__________%", true},
        {"%05%1980%", true},
        {"MÜLLER%", false},
        {"P-100%", false},
        {"512345%", false},
        {"19800%", false},
        {"05/03/1980%", false},
        {"___________%", false},
        {"05.03.1980.%", false},
        {"1_2345%", true},
        {"05.031980%", false},
        {"%2001%19%", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(patients::PatternCouldBeInDate(QString::fromUtf8(c.pattern), GermanFormats),
                  c.couldBe)
            << c.pattern;
    }
    // A day or month without its leading zero may still have two digits; the slash is
    // this format's separator.
    const BirthDateFormats american{"m/d/yyyy", "m/d/yy"};
    // Here "12" is a month written as m, because m may still have two digits.
    EXPECT_TRUE(patients::PatternCouldBeInDate("12/24/1975%", american));
    EXPECT_FALSE(patients::PatternCouldBeInDate("24.12.1975%", american));
}

TEST(PatientSearchSqlTest, ANameIsLookedUpByItsBeginningWithoutBirthDates) {
    // "Müller*" has a prefix, so it is looked up with "starting with". It contains letters, so it
    // cannot be part of a date and gets no F_GFORMATD condition and no F1 or F2 parameter.
    const auto statement = patients::BuildPatientSearchSql(QStringLiteral("Müller*"), German);
    EXPECT_TRUE(statement.sql.contains("upper(NAME) starting with :Prefix"));
    EXPECT_TRUE(statement.sql.contains("upper(PATIENT_ID) starting with :Prefix"));
    EXPECT_FALSE(statement.sql.contains("F_GFORMATD"));
    EXPECT_TRUE(statement.sql.endsWith("order by NAME, PERSON_ID"));
    EXPECT_EQ(namesOf(statement), QStringList({"Suchtxt", "Prefix"}));
    // The doubled "%%" comes from the typed "*" plus the "%" that every pattern gets at its end.
    EXPECT_EQ(paramOf(statement, "Suchtxt").toString(), QString("MÜLLER%%"));
    EXPECT_EQ(paramOf(statement, "Prefix").toString(), QString("MÜLLER"));
}

TEST(PatientSearchSqlTest, ADateIsLookedForInBothFormats) {
    // "05.03.80" could be part of a date, so both formats are added after Suchtxt and Prefix. "'%'
    // ||" lets the text start anywhere in the formatted date.
    const auto statement = patients::BuildPatientSearchSql(QStringLiteral("05.03.80"), German);
    EXPECT_TRUE(statement.sql.contains("F_GFORMATD(:F1, GEBURTSDATUM) like '%' || :Suchtxt"));
    EXPECT_TRUE(statement.sql.contains("F_GFORMATD(:F2, GEBURTSDATUM) like '%' || :Suchtxt"));
    EXPECT_EQ(namesOf(statement), QStringList({"Suchtxt", "Prefix", "F1", "F2"}));
    EXPECT_EQ(paramOf(statement, "F1").toString(), QString("dd.mm.yyyy"));
    EXPECT_EQ(paramOf(statement, "F2").toString(), QString("dd.mm.yy"));
}

// A text that starts with a wildcard has no beginning to look up.
TEST(PatientSearchSqlTest, WithoutAPrefixTheColumnsAreMatchedAsTheyAre) {
    // "*ller" gives "%LLER%" with an empty prefix, so there is no Prefix parameter. Its letters
    // rule out a date, which leaves Suchtxt as the only parameter.
    const auto statement = patients::BuildPatientSearchSql(QStringLiteral("*ller"), German);
    EXPECT_FALSE(statement.sql.contains("starting with"));
    EXPECT_TRUE(statement.sql.contains("upper(NAME) like :Suchtxt"));
    EXPECT_EQ(namesOf(statement), QStringList({"Suchtxt"}));
}

TEST(PatientSearchSqlTest, ThePlainStatementHasTheFullCondition) {
    // The plain statement asks for birth dates even for a name that could never be in a date, and
    // it has no prefix. PatientSearchDbTest compares the built statement's rows against this one.
    const auto statement = patients::PlainPatientSearchSql(QStringLiteral("müller"), German);
    EXPECT_TRUE(statement.sql.contains(
        "where person_id>0 and (   (upper(person.name) like :Suchtxt) or   "
        "(upper(person.patient_id) like :Suchtxt) or    F_GFORMATD(:F1,person.geburtsdatum) "
        "like '%'||:Suchtxt or    F_GFORMATD(:F2,person.geburtsdatum) like '%'||:Suchtxt  )"));
    EXPECT_EQ(namesOf(statement), QStringList({"Suchtxt", "F1", "F2"}));
}
