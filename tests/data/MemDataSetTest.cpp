// The memory dataset and its CSV import, as the holiday import uses them: line feed as line
// end, one character stepped over after it.

#include "data/DbError.h"
#include "data/ZOR_MER.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestova::data;

// Readable failure messages for field texts.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Tests TZORMerData's CSV analysis and loading and the plain TMemDataSet beneath it. Each file is
// written into a temporary directory under a new name and read with line feed as line end.
// AnalyseCSV only sets HasErrors, while LoadFromCSV also replaces fields and records. The cases
// fix how per-line field counts set HasErrors and how fields are named and sized from header and
// widest value. They also fix what short, long, empty and carriage-return lines store, and that a
// missing, duplicate-named or oversized file leaves the last load as it was. The last two tests
// cover field lookup and in-memory editing on TMemDataSet.
const char LF = '\n';

class MemDataSetTest : public testing::Test {
protected:
    QString writeFile(const QByteArray& content) {
        // ++files_ gives import1.csv, import2.csv and so on, so each case reads a file of its own
        // while earlier ones stay in the directory.
        const QString name = dir_.filePath(QString("import%1.csv").arg(++files_));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return name;
    }
    // Never written by writeFile, so the name points at no file.
    QString missingFile() const { return dir_.filePath("missing.csv"); }

    // Every record's field values; NULL shown as "<null>".
    static std::vector<std::vector<QString>> recordsOf(TZORMerData& data) {
        std::vector<std::vector<QString>> records;
        // Starts with First, so the walk leaves the cursor at Eof; NULL shows as "<null>" to tell
        // a missing value from an empty string.
        for (data.First(); !data.Eof(); data.Next()) {
            std::vector<QString>& record = records.emplace_back();
            for (int i = 0; i < data.FieldCount(); ++i) {
                const TField& field = data.Fields(i);
                record.push_back(field.IsNull() ? QString("<null>") : field.AsString());
            }
        }
        return records;
    }

private:
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir_;
    int files_ = 0;
};

TEST_F(MemDataSetTest, ALineWhoseFieldCountDiffersFromTheHeaderSetsHasErrors) {
    struct Case {
        const char* name;
        QByteArray content;
        bool hasErrors;
    };
    // A line's field count is its separators outside quotes plus one: "1;2;" has three, "xyz" one.
    // Empty lines are not held against the header.
    const std::vector<Case> cases = {
        {"all lines three fields", "a;b;c\n1;2;3\n4;5;6\n", false},
        {"second data line four fields", "a;b;c\n1;2;3\n4;5;6;7\n", true},
        {"a data line with two fields", "a;b;c\n1;2\n", true},
        {"empty lines and a final line feed", "a;b;c\n\n1;2;3\n\n", false},
        {"a trailing separator is an empty third field", "a;b;c\n1;2;\n", false},
        {"a quoted separator is no field end", "a;b;c\n1;\"2;x\";3\n", false},
        {"a line without separator is one field", "a;b;c\nxyz\n", true},
    };
    // One dataset serves all cases; a false result after a true one shows each AnalyseCSV sets
    // HasErrors anew.
    TZORMerData data;
    for (const Case& c : cases) {
        data.AnalyseCSV(writeFile(c.content), LF, 1);
        EXPECT_EQ(data.HasErrors(), c.hasErrors) << c.name;
    }
}

TEST_F(MemDataSetTest, FieldsAreNamedAfterTheColumnsAndAsWideAsTheLongestValue) {
    const QByteArray content = "tag;name;note;empty\n"
                               "01.01.2026;Neujahr;x;\n"
                               "06.01.2026;Heilige Drei K\xC3\xB6nige;;\n"
                               "01.05.2026;\"Tag der Arbeit; Mai\";yz;\n";
    TZORMerData data;
    data.LoadFromCSV(writeFile(content), LF, 1);
    EXPECT_FALSE(data.HasErrors());

    struct Expected {
        const char* name;
        int size; // bytes: the umlaut counts twice, the quotes not at all
    };
    // name is 20 for "Heilige Drei Könige", 19 characters with ö taking two bytes, longer than the
    // 19-byte "Tag der Arbeit; Mai"; a column of only empty values still gets size 1.
    const std::vector<Expected> expected = {{"tag", 10}, {"name", 20}, {"note", 2}, {"empty", 1}};
    ASSERT_EQ(data.FieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < data.FieldCount(); ++i) {
        const TField& field = data.Fields(i);
        EXPECT_EQ(field.FieldName(), expected[i].name);
        EXPECT_EQ(field.DataType(), TFieldType::String);
        EXPECT_EQ(field.Size(), expected[i].size) << expected[i].name;
    }
    // setRecNo counts from zero: 1 is the second data line.
    data.setRecNo(1);
    // AsString yields the 20 stored bytes one character each, and utf8FieldText decodes them to
    // the 19-character name.
    EXPECT_EQ(data.FieldByName("name").AsString().size(), 20);
    EXPECT_EQ(utf8FieldText(data.FieldByName("name")), QString::fromUtf8("Heilige Drei Könige"));
    data.setRecNo(2);
    EXPECT_EQ(data.FieldByName("name").AsString(), "Tag der Arbeit; Mai");
}

TEST_F(MemDataSetTest, EveryDataLineBecomesARecordAndShortLinesLeaveNulls) {
    // Loaded despite its errors, to fix what a short or long line stores.
    const QByteArray content = "a;b;c\n"
                               "1;2;3\n"
                               "\n"
                               "4;;\n"
                               "5\n"
                               "6;7;8;9";
    TZORMerData data;
    std::vector<int> eventRows;
    std::vector<int> recordsAtEvent;
    // Rows are counted from 1 over data lines: the header is left out, the empty line is included.
    data.ZORMerReadEvent = [&](TZORMerData& sender, int row) {
        eventRows.push_back(row);
        recordsAtEvent.push_back(sender.RecordCount());
    };
    data.LoadFromCSV(writeFile(content), LF, 1);

    // Errors come from the one-field line "5" and the four-field line; the last line has no final
    // line feed and is still read.
    EXPECT_TRUE(data.HasErrors());
    const std::vector<std::vector<QString>> expected = {
        {"1", "2", "3"},
        {"<null>", "<null>", "<null>"}, // an empty line
        {"4", "", ""},                  // empty fields are present
        {"5", "<null>", "<null>"},      // missing fields are not
        {"6", "7", "8"},                // the fourth field has no column
    };
    EXPECT_EQ(recordsOf(data), expected);
    EXPECT_EQ(eventRows, (std::vector<int>{1, 2, 3, 4, 5}));
    // The event comes before its line is stored.
    EXPECT_EQ(recordsAtEvent, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MemDataSetTest, WindowsLineEndsKeepTheirCarriageReturnInTheLastField) {
    const QByteArray content = "tag;name\r\n"
                               "01.01.2026;Neujahr\r\n"
                               "25.12.2026;1. Weihnachtstag\r\n";
    TZORMerData data;
    data.LoadFromCSV(writeFile(content), LF, 1);

    // No errors although the final line feed adds an all-null record: empty lines are not errors.
    EXPECT_FALSE(data.HasErrors());
    // With line feed as line end the carriage return stays in the last header name too, and 17 is
    // "1. Weihnachtstag" (16) plus the carriage return.
    EXPECT_EQ(data.Fields(1).FieldName(), "name\r");
    EXPECT_EQ(data.Fields(1).Size(), 17);
    const std::vector<std::vector<QString>> expected = {
        {"01.01.2026", "Neujahr\r"},
        {"25.12.2026", "1. Weihnachtstag\r"},
        {"<null>", "<null>"}, // after the final line feed
    };
    EXPECT_EQ(recordsOf(data), expected);
}

TEST_F(MemDataSetTest, AMissingFileChangesNothing) {
    TZORMerData data;
    data.LoadFromCSV(writeFile("a;b\n1;2\n3\n"), LF, 1);
    ASSERT_TRUE(data.HasErrors());
    int events = 0;
    // Installed after the good load, so any count can only come from the missing-file calls.
    data.ZORMerReadEvent = [&](TZORMerData&, int) { ++events; };

    // Neither call throws on a missing file.
    data.AnalyseCSV(missingFile(), LF, 1);
    data.LoadFromCSV(missingFile(), LF, 1);

    EXPECT_TRUE(data.HasErrors());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(data.Active());
    EXPECT_EQ(data.FieldCount(), 2);
    // Three records: "1;2", "3" and the empty line after the final line feed.
    EXPECT_EQ(recordsOf(data).size(), 3u);
}

TEST_F(MemDataSetTest, ALoadReplacesTheFieldsAndRecordsOfTheLastOne) {
    TZORMerData data;
    data.LoadFromCSV(writeFile("a;b;c\n1;2;3\n4;5;6\n"), LF, 1);
    // No final line feed here, so the second file yields one record and no extra null one.
    data.LoadFromCSV(writeFile("tag;name\n01.01.2026;Neujahr"), LF, 1);

    ASSERT_EQ(data.FieldCount(), 2);
    EXPECT_EQ(data.Fields(0).FieldName(), "tag");
    EXPECT_EQ(data.FindField("c"), nullptr);
    EXPECT_EQ(recordsOf(data), (std::vector<std::vector<QString>>{{"01.01.2026", "Neujahr"}}));
}

// The analysis and the load both refuse the file with a message that says why.
void expectRefusedByBoth(TZORMerData& data, const QString& file, const std::string& reason,
                         const char* name) {
    // AnalyseCSV is tried first, then LoadFromCSV; each must throw a DbError whose text contains
    // the reason.
    for (bool load : {false, true}) {
        try {
            load ? data.LoadFromCSV(file, LF, 1) : data.AnalyseCSV(file, LF, 1);
            ADD_FAILURE() << name << ": no error";
        } catch (const DbError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos)
                << name << ": " << e.what();
        }
    }
}

TEST_F(MemDataSetTest, DuplicateColumnNamesAreRefusedAndTheLastLoadStays) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* duplicate; // nullptr: the file imports
    };
    // Names compare without regard to letter case and the message quotes the later spelling:
    // "Tag;name;TAG" reports "TAG". "Tage" differs from "tag" and is no duplicate.
    const std::vector<Case> cases = {
        {"the same name twice", "tag;name;tag\n01.01.2026;Neujahr;x\n", "tag"},
        {"names differing only in letter case", "Tag;name;TAG\n01.01.2026;Neujahr;x\n", "TAG"},
        {"two empty names", "tag;;name;\n01.01.2026;;Neujahr;\n", ""},
        {"a duplicate far behind", "a;b;c;d;e;f;g;h;i;j;k;C\n", "C"},
        {"distinct names", "tag;name;Tage\n01.01.2026;Neujahr;x", nullptr},
    };
    for (const Case& c : cases) {
        TZORMerData data;
        // A good load first, two fields and two records, so a refused file can be shown to leave
        // it in place.
        data.LoadFromCSV(writeFile("a;b\n1;2\n3;4"), LF, 1);
        const QString file = writeFile(c.content);
        if (!c.duplicate) {
            data.LoadFromCSV(file, LF, 1);
            EXPECT_EQ(data.FieldCount(), 3) << c.name;
            EXPECT_EQ(recordsOf(data).size(), 1u) << c.name;
            continue;
        }
        // The expected reason is the duplicate name in double quotes.
        expectRefusedByBoth(data, file, std::string("\"") + c.duplicate + '"', c.name);
        EXPECT_TRUE(data.Active()) << c.name;
        ASSERT_EQ(data.FieldCount(), 2) << c.name;
        EXPECT_EQ(data.Fields(1).FieldName(), "b") << c.name;
        EXPECT_EQ(recordsOf(data), (std::vector<std::vector<QString>>{{"1", "2"}, {"3", "4"}}))
            << c.name;
    }
}

// A header of many columns and a run of empty lines: a few kilobytes that would otherwise
// ask for one value per column and line.
QByteArray manyColumnsAndEmptyLines(int columns, int emptyLines) {
    QByteArrayList names;
    for (int i = 0; i < columns; ++i) {
        names << "c" + QByteArray::number(i);
    }
    // The header's own line feed plus emptyLines - 1 more leave emptyLines empty lines after it,
    // counting the one after the final line feed, as the tests above count lines.
    return names.join(';') + '\n' + QByteArray(emptyLines - 1, '\n');
}

TEST_F(MemDataSetTest, AFileOfMoreValuesThanTheLimitIsRefusedAndTheLastLoadStays) {
    // The cases are sized against this limit: 1000 columns × 10,000 lines is 10,000,000 values,
    // exactly the limit; 10,001 lines give 10,001,000, and 4 × 2,500,001 gives 10,000,004.
    static_assert(TZORMerData::MaxCSVValues == 10'000'000);
    struct Case {
        const char* name;
        int columns;
        int dataLines;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"exactly the limit", 1000, 10'000, false},
        {"one line beyond the limit", 1000, 10'001, true},
        {"few columns and very many lines", 4, 2'500'001, true},
        {"no columns at all", 0, 100'000, false},
    };
    for (const Case& c : cases) {
        TZORMerData data;
        data.LoadFromCSV(writeFile("a;b\n1;2\n3\n"), LF, 1);
        // The previous load had errors, so a refusal must leave HasErrors set along with its two
        // fields and three records.
        ASSERT_TRUE(data.HasErrors());
        const QString file = writeFile(c.columns ? manyColumnsAndEmptyLines(c.columns, c.dataLines)
                                                 : QByteArray(c.dataLines, '\n'));
        if (!c.refused) {
            // Analysed only: loading the limit itself would take a few hundred megabytes.
            EXPECT_NO_THROW(data.AnalyseCSV(file, LF, 1)) << c.name;
            EXPECT_FALSE(data.HasErrors()) << c.name;
            continue;
        }
        expectRefusedByBoth(data, file, "too large", c.name);
        EXPECT_TRUE(data.HasErrors()) << c.name;
        ASSERT_EQ(data.FieldCount(), 2) << c.name;
        EXPECT_EQ(recordsOf(data).size(), 3u) << c.name;
    }
}

// FindField returns nullptr for an unknown name and FieldByName throws UsageError; a name that
// differs from an existing one only in letter case is refused, and ClearFields frees the name
// again.
TEST(MemDataSet, FieldsAreFoundByNameWithoutRegardToLetterCase) {
    TMemDataSet data;
    const TField& id = data.AddField("Id", TFieldType::Integer);
    const TField& name = data.AddField("NAME", TFieldType::String, 10);
    EXPECT_EQ(data.FindField("ID"), &id);
    EXPECT_EQ(data.FindField("id"), &id);
    EXPECT_EQ(data.FindField("name"), &name);
    EXPECT_EQ(data.FindField("NAMES"), nullptr);
    EXPECT_THROW(data.AddField("iD", TFieldType::Integer), UsageError);
    EXPECT_THROW(data.FieldByName("other"), UsageError);

    data.ClearFields();
    EXPECT_EQ(data.FindField("id"), nullptr);
    const TField& again = data.AddField("id", TFieldType::String, 5);
    EXPECT_EQ(data.FindField("ID"), &again);
    EXPECT_EQ(data.FieldCount(), 1);
}

TEST(MemDataSet, KeepsEditsInMemoryUntilClosed) {
    TMemDataSet data;
    data.AddField("ID", TFieldType::Integer);
    data.Open();
    for (int id : {1, 2, 3}) {
        data.Append();
        data.FieldByName("ID").setValue(id);
        data.Post();
    }
    // setRecNo(1) is the second record, so the edit turns 2 into 20; deleting the first record
    // then leaves 20 at record 0, column 0.
    data.setRecNo(1);
    data.Edit();
    data.FieldByName("ID").setValue(20);
    data.Post();
    data.First();
    data.Delete();
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(data.valueAt(0, 0), 20LL);
    // Fields cannot be cleared while the dataset is open.
    EXPECT_THROW(data.ClearFields(), UsageError);

    // After Close the fields can be replaced, and reopening starts with no records.
    data.Close();
    data.ClearFields();
    data.AddField("NAME", TFieldType::String, 10);
    data.Open();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.FieldCount(), 1);
}

} // namespace
