// Text too long for its column, and characters the connection cannot carry, are refused
// before the server sees them, naming the field as the user knows it; nothing is written
// and nothing is cut.

#include "data/QX_FBDataSet.h"
#include "data/QX_FBQuery.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "tests/support/TestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kestova;
using namespace kestova::data;

namespace {

// Checks that text is measured against its column before a dataset Post or a statement reaches the
// server. The suite builds INPUT_PROBE once with a five-character varchar, a three-character char,
// a five-character ISO8859_1 varchar and a text blob. Each test opens a program connection in a
// chosen character set, then either posts through the TQXFBDataSet from probes() or runs a
// statement. It counts rows as SYSDBA to confirm nothing was written. Refusals are
// InputTooLongError, carrying the label, column or parameter name and the limit, or
// ConversionError naming label and character set.
const QString Grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // four bytes in UTF-8

class InputLengthTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        file_ = test::createDatabase("input_length");
        test::runAsSysdba(file_, "create table INPUT_PROBE (ID integer not null primary key, "
                                 "SHORT_TEXT varchar(5), FIXED char(3), "
                                 "LATIN varchar(5) character set ISO8859_1, NOTE blob sub_type "
                                 "text)");
        test::runAsSysdba(file_, "grant select, insert, update, delete on INPUT_PROBE to OSTUSER");
    }

    void SetUp() override {
        // Every test starts with an empty table and English messages; the German test switches the
        // shared LangDispatcher instance, and a row left behind would make the next insert of ID 1
        // break the primary key.
        test::runAsSysdba(file_, "delete from INPUT_PROBE");
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::English);
    }

    std::unique_ptr<TZORFBConnect> connect(const QString& charset) {
        return test::programConnection(file_, charset);
    }

    // Update and refresh address the row through :OLD_ID; Open runs SelectSQL at once, so the
    // fields exist for FieldByName before the first Append or Edit.
    static std::unique_ptr<TQXFBDataSet> probes(TQXFBConnect& connection) {
        auto ds = std::make_unique<TQXFBDataSet>(connection);
        ds->SelectSQL = "select * from INPUT_PROBE order by ID";
        ds->InsertSQL = "insert into INPUT_PROBE (ID, SHORT_TEXT, FIXED, LATIN, NOTE) "
                        "values (:ID, :SHORT_TEXT, :FIXED, :LATIN, :NOTE)";
        ds->UpdateSQL = "update INPUT_PROBE set SHORT_TEXT = :SHORT_TEXT, FIXED = :FIXED, "
                        "LATIN = :LATIN, NOTE = :NOTE where ID = :OLD_ID";
        ds->RefreshSQL = "select * from INPUT_PROBE where ID = :OLD_ID";
        ds->Open();
        return ds;
    }

    // Counted as SYSDBA, apart from the program connection under test, so a row counts only once
    // it is committed.
    static std::int64_t rows() {
        return test::numberAsSysdba(file_, "select count(*) from INPUT_PROBE");
    }

    static inline std::string file_;
};

struct LengthCase {
    const char* charset;
    const char* column;
    QString value;
    int refusedAbove; // 0: the value fits
};

// gtest uses this for PrintToString in the traces below; the length printed is QString::size, in
// UTF-16 units, so Grin.repeated(6) shows (12) though it is six characters.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.charset << " " << c.column << " \"" << c.value.left(20).toStdString() << "\" ("
        << c.value.size() << ")";
}

// The limit counts characters of the column, whatever the bytes of the connection.
const LengthCase LengthCases[] = {
    {"UTF8", "SHORT_TEXT", "abcde", 0},
    {"UTF8", "SHORT_TEXT", "abcdef", 5},
    {"UTF8", "SHORT_TEXT", Grin.repeated(5), 0},
    {"UTF8", "SHORT_TEXT", Grin.repeated(6), 5},
    {"UTF8", "SHORT_TEXT", "Жжжжж", 0},
    {"UTF8", "SHORT_TEXT", "Жжжжжж", 5},
    {"UTF8", "SHORT_TEXT", "abc       ", 0}, // blanks beyond the width are the server's to drop
    {"UTF8", "SHORT_TEXT", "abcdef    ", 5},
    {"UTF8", "FIXED", "abc", 0},
    {"UTF8", "FIXED", "abcd", 3},
    {"UTF8", "LATIN", "ÄÖÜäö", 0},
    {"UTF8", "LATIN", "ÄÖÜäöß", 5},
    {"UTF8", "NOTE", QString("Notiz ").repeated(3000), 0},
    {"ISO8859_1", "SHORT_TEXT", "üüüüü", 0},
    {"ISO8859_1", "SHORT_TEXT", "üüüüüü", 5},
    {"ISO8859_1", "LATIN", "ÄÖÜäö", 0},
    {"ISO8859_1", "FIXED", "äöüß", 3},
    {"WIN1252", "SHORT_TEXT", "€€€€€", 0},
    {"WIN1252", "SHORT_TEXT", "€€€€€€", 5},
};

TEST_F(InputLengthTest, ADatasetInsertTakesWhatFitsAndRefusesTheRestUnwritten) {
    for (const LengthCase& c : LengthCases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // SetUp is called again by hand because all cases share one test: it empties the table, so
        // each case can insert ID 1.
        SetUp();
        auto connection = connect(c.charset);
        auto ds = probes(*connection);
        ds->FieldByName(c.column).DisplayLabel = "Probe text";
        ds->Append();
        ds->FieldByName("ID").setValue(1);
        // The limit is in characters of the column: Grin.repeated(6) is 24 UTF-8 bytes and is
        // refused for six characters over five, while five Grins at 20 bytes pass.
        ds->FieldByName(c.column).setValue(c.value);
        if (c.refusedAbove == 0) {
            ds->Post();
            EXPECT_EQ(rows(), 1);
            // Reopen reads the row back from the server, so the comparison is with what was
            // stored.
            ds->Reopen();
            // Blanks beyond the width are dropped by the server, nothing else is.
            EXPECT_EQ(ds->FieldByName(c.column).AsString().trimmed(), c.value.trimmed());
            continue;
        }
        try {
            ds->Post();
            ADD_FAILURE() << "the text went through";
        } catch (const InputTooLongError& e) {
            EXPECT_EQ(e.field(), "Probe text");
            EXPECT_EQ(e.maxCharacters(), c.refusedAbove);
            EXPECT_THAT(e.what(), testing::HasSubstr("Probe text"));
            EXPECT_THAT(e.what(), testing::HasSubstr(std::to_string(c.refusedAbove)));
        }
        // After a refusal the dataset stays in Insert with the value untouched, so the user can
        // correct it and post again.
        EXPECT_EQ(ds->State(), TDataSetState::Insert);
        EXPECT_EQ(ds->FieldByName(c.column).AsString(), c.value) << "the text was cut";
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(InputLengthTest, AnUpdateTooLongLeavesTheRowAsItWas) {
    test::runAsSysdba(file_, "insert into INPUT_PROBE (ID, SHORT_TEXT) values (7, 'alt')");
    auto connection = connect("UTF8");
    auto ds = probes(*connection);
    ds->Edit();
    ds->FieldByName("SHORT_TEXT").setValue("zu lang");
    // "zu lang" is seven characters against five; the refusal keeps the dataset in Edit.
    EXPECT_THROW(ds->Post(), InputTooLongError);
    EXPECT_EQ(ds->State(), TDataSetState::Edit);
    // Cancel drops the refused edit; the row read back still holds 'alt', and a short enough edit
    // then posts normally.
    ds->Cancel();
    ds->Reopen();
    EXPECT_EQ(ds->FieldByName("SHORT_TEXT").AsString(), "alt");
    ds->Edit();
    ds->FieldByName("SHORT_TEXT").setValue("neu");
    ds->Post();
    ds->Reopen();
    EXPECT_EQ(ds->FieldByName("SHORT_TEXT").AsString(), "neu");
}

TEST_F(InputLengthTest, WithoutALabelTheFieldNameIsUsed) {
    auto connection = connect("UTF8");
    auto ds = probes(*connection);
    ds->Append();
    ds->FieldByName("ID").setValue(1);
    ds->FieldByName("FIXED").setValue("viel zu lang");
    try {
        ds->Post();
        FAIL() << "the text went through";
    } catch (const InputTooLongError& e) {
        // With no DisplayLabel the error names the column itself.
        EXPECT_EQ(e.field(), "FIXED");
        EXPECT_EQ(e.maxCharacters(), 3);
    }
}

struct QueryCase {
    const char* sql;
    const char* label; // nullptr: none given
    const char* named;
};

TEST_F(InputLengthTest, AStatementWithParametersNamesTheLabelOrTheParameter) {
    const QueryCase cases[] = {
        {"insert into INPUT_PROBE (ID, SHORT_TEXT) values (1, :TITLE)", "Titel", "Titel"},
        {"insert into INPUT_PROBE (ID, SHORT_TEXT) values (1, :TITLE)", nullptr, "TITLE"},
        {"insert into INPUT_PROBE (ID, FIXED) values (1, ?)", "Titel", "parameter 1"},
        {"select ID from INPUT_PROBE where SHORT_TEXT = :TITLE", "Suchtext", "Suchtext"},
    };
    auto connection = connect("UTF8");
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.sql);
        SqlParams params;
        // "sechs!" has six characters for the five of SHORT_TEXT, and the positional "vier" four
        // for the three of FIXED, so every case is refused.
        params.set("TITLE", "sechs!");
        params.setPositional({"vier"});
        if (c.label) {
            // The label is set under "title" for :TITLE, so labels match parameter names without
            // regard to letter case; the positional case shows it is not used for a ? parameter.
            params.setLabel("title", c.label);
        }
        SqlResult result;
        try {
            SqlRunner::run(*connection, connection->write_Transaction, c.sql, params, result);
            ADD_FAILURE() << "the text went through";
        } catch (const InputTooLongError& e) {
            EXPECT_EQ(e.field(), c.named);
        }
        // Committing after each refusal and still counting no rows shows nothing reached the
        // table.
        connection->write_Transaction.Commit();
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(InputLengthTest, ExactlyTheWidthGoesThroughAStatement) {
    auto connection = connect("UTF8");
    TQXFBQuery query(*connection);
    query.SQL = "insert into INPUT_PROBE (ID, SHORT_TEXT, FIXED) values (1, :TITLE, :CODE)";
    query.UseWriteTransaction = true;
    query.AutoCommit = true;
    // Grin + "bcd" + Grin is 5 characters but 7 UTF-16 units and 11 UTF-8 bytes; char_length 5
    // below shows it was stored whole.
    query.setParam("TITLE", Grin + "bcd" + Grin);
    query.setParam("CODE", "xyz");
    query.ExecQuery();
    EXPECT_EQ(test::numberAsSysdba(file_, "select char_length(SHORT_TEXT) from INPUT_PROBE"), 5);
}

TEST_F(InputLengthTest, TheRefusalSpeaksTheUsersLanguage) {
    // SetUp sets English again for the next test.
    lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
    auto connection = connect("UTF8");
    auto ds = probes(*connection);
    ds->FieldByName("SHORT_TEXT").DisplayLabel = "Bezeichnung";
    ds->Append();
    ds->FieldByName("ID").setValue(1);
    ds->FieldByName("SHORT_TEXT").setValue("zu lang");
    try {
        ds->Post();
        FAIL() << "the text went through";
    } catch (const InputTooLongError& e) {
        EXPECT_STREQ(e.what(), "Das Feld „Bezeichnung“ nimmt höchstens 5 Zeichen auf");
    }
}

struct CharacterCase {
    const char* charset;
    QString value;
};

TEST_F(InputLengthTest, ACharacterTheConnectionCannotCarryIsRefusedUnderItsLabel) {
    // Each value holds a character outside the connection's character set: the euro sign, Cyrillic
    // letters and the emoji are not in ISO8859_1, and Ж is not in WIN1252.
    const CharacterCase cases[] = {
        {"ISO8859_1", "5 €"},
        {"ISO8859_1", "Ольга"},
        {"ISO8859_1", Grin},
        {"WIN1252", "Ж"},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        auto connection = connect(c.charset);
        auto ds = probes(*connection);
        ds->FieldByName("SHORT_TEXT").DisplayLabel = "Nachname";
        ds->Append();
        ds->FieldByName("ID").setValue(1);
        ds->FieldByName("SHORT_TEXT").setValue(c.value);
        try {
            ds->Post();
            ADD_FAILURE() << "the text went through";
        } catch (const ConversionError& e) {
            // The message quotes the label, never the column name, and names the connection's
            // character set.
            EXPECT_THAT(e.what(), testing::HasSubstr("\"Nachname\""));
            EXPECT_THAT(e.what(), testing::Not(testing::HasSubstr("SHORT_TEXT")));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.charset));
        }
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(InputLengthTest, AStatementRefusesACharacterUnderTheLabelItWasGiven) {
    auto connection = connect("ISO8859_1");
    TQXFBQuery query(*connection);
    query.SQL = "insert into INPUT_PROBE (ID, SHORT_TEXT) values (1, :TITLE)";
    query.UseWriteTransaction = true;
    query.setParam("TITLE", "Ж");
    // setParamLabel gives the parameter the name the refusal quotes, alongside the offending
    // character.
    query.setParamLabel("TITLE", "Betreff");
    try {
        query.ExecQuery();
        FAIL() << "the text went through";
    } catch (const ConversionError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("\"Betreff\""));
        EXPECT_THAT(e.what(), testing::HasSubstr("\"Ж\""));
    }
    EXPECT_EQ(rows(), 0);
}

} // namespace
