/*
 * Drives the CSV reader through parameterised cases, each listing every line expected before end
 * of data, then checks single behaviours: field text from bytes, out-of-range field indexes,
 * reading from the device's current position, Reset, and the locale's list separator as the
 * default. Each test wraps a QByteArray in a read-only QBuffer, builds the reader on it and calls
 * First before reading fields. Next moves on one line, and once Eof holds, a further Next throws
 * CsvReadError.
 */
#include "data/QX_CSV.h"

#include <QBuffer>
#include <QLocale>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kestova::data::CsvReadError;
using kestova::data::TCSVReader;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// One reader run: the separator, the line end byte and how many bytes are consumed at each line
// end. CR with skip 2 consumes CR LF, and LF with skip 1 consumes a lone LF.
struct CsvCase {
    const char* name;
    std::string input;
    char separator;
    char lineEnd;
    int skip;
    Lines lines; // every line until Eof, each as its field texts
};

// Copies the raw bytes of each field, so comparisons show embedded zero bytes and carriage returns
// exactly.
std::vector<std::string> fieldsOf(const TCSVReader& reader) {
    std::vector<std::string> fields;
    for (int i = 0; i < reader.FieldCount(); ++i)
        fields.push_back(reader.FieldBytes(i).toStdString());
    return fields;
}

class CsvReaderLines : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderLines, YieldsEveryLineThenEofThenFails) {
    const CsvCase& c = GetParam();
    QByteArray data = QByteArray::fromStdString(c.input);
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    TCSVReader reader(source, c.separator);
    reader.setLineEnd(c.lineEnd);
    reader.setSkipAfterLineEnd(c.skip);

    // Each expected line must come before Eof, including a final empty line where the data ends in
    // a line end. After the last line, Eof holds with no fields.
    reader.First();
    for (std::size_t line = 0; line < c.lines.size(); ++line) {
        ASSERT_FALSE(reader.Eof()) << "line " << line;
        EXPECT_EQ(fieldsOf(reader), c.lines[line]) << "line " << line;
        reader.Next();
    }
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.FieldCount(), 0);
    EXPECT_THROW(reader.Next(), CsvReadError);
}

const char CR = '\r';
const char LF = '\n';

// Test names come from each case's name field. An empty input still gives one line with no fields,
// while a lone separator gives two empty fields. With skip 5, "a\nb" jumps past b, and skip 0 acts
// like 1. The zero-byte case uses std::string literals, since a plain char pointer would end the
// text at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReaderLines,
    testing::Values(
        CsvCase{"QuotedSeparatorAndDoubledQuote",
                "a;\"b;c\";\"d\"\"e\"",
                ';',
                CR,
                2,
                {{"a", "b;c", "d\"e"}}},
        CsvCase{"TrailingSeparatorGivesEmptyLastField", "a;b;", ';', CR, 2, {{"a", "b", ""}}},
        CsvCase{"EmptyFieldsKeepTheirPlaces", ";x;;\"\";", ';', CR, 2, {{"", "x", "", "", ""}}},
        CsvCase{"SeparatorOnlyLineHasTwoFields", ";", ';', CR, 2, {{"", ""}}},
        CsvCase{"EmptyInputIsOneEmptyLine", "", ';', CR, 2, {{}}},
        CsvCase{"WindowsLineEndsConsumedByDefault",
                "a;b\r\nc\r\n\r\nd",
                ';',
                CR,
                2,
                {{"a", "b"}, {"c"}, {}, {"d"}}},
        CsvCase{"FinalWindowsLineEndGivesEmptyLine", "a\r\nb\r\n", ';', CR, 2, {{"a"}, {"b"}, {}}},
        CsvCase{"FinalLineFeedGivesEmptyLine",
                "h1;h2\nx;y\n",
                ';',
                LF,
                1,
                {{"h1", "h2"}, {"x", "y"}, {}}},
        CsvCase{"CarriageReturnStaysInLastFieldWithLineFeedEnd",
                "a;b\r\nc\r\n",
                ';',
                LF,
                1,
                {{"a", "b\r"}, {"c\r"}, {}}},
        CsvCase{"QuotedFieldSpansLines",
                "\"one\r\ntwo\";3\r\n4",
                ';',
                CR,
                2,
                {{"one\r\ntwo", "3"}, {"4"}}},
        CsvCase{"TextAfterClosingQuoteBelongsToField", "\"ab\"cd;e", ';', CR, 2, {{"ab\"c", "e"}}},
        CsvCase{"QuoteInsideUnquotedFieldIsText", "a\"b;c", ';', CR, 2, {{"a\"b", "c"}}},
        CsvCase{"UnclosedQuoteTakesRestOfData", "x;\"a;b\nc", ';', LF, 1, {{"x", "a;b\nc"}}},
        CsvCase{"CommaSeparator", "a,b;c,\"d,e\"", ',', CR, 2, {{"a", "b;c", "d,e"}}},
        CsvCase{"TabSeparator", "a\tb\t\nc", '\t', LF, 1, {{"a", "b", ""}, {"c"}}},
        CsvCase{"ZeroByteIsOrdinaryText", "a\0b;c\nd"s, ';', LF, 1, {{"a\0b"s, "c"}, {"d"}}},
        CsvCase{"LoneCarriageReturnWithSkipTwoEndsData", "a\r", ';', CR, 2, {{"a"}, {}}},
        CsvCase{"SkipBeyondDataEndsWithEmptyLine", "a\nb", ';', LF, 5, {{"a"}, {}}},
        CsvCase{"SkipBelowOneCountsAsOne", "a\nb", ';', LF, 0, {{"a"}, {"b"}}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return info.param.name; });

// Each byte becomes one character, so the two-byte first field gives two characters. Indexes below
// zero, or at or past FieldCount, give empty text and bytes instead of failing.
TEST(CsvReader, FieldTextMapsEachByteToOneCharacterAndOutOfRangeToEmpty) {
    QByteArray data("\xe4\xdf;\"\xfc\"");
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    TCSVReader reader(source, ';');
    reader.First();
    ASSERT_EQ(reader.FieldCount(), 2);
    EXPECT_EQ(reader.FieldText(0), QString::fromUtf8("äß"));
    EXPECT_EQ(reader.FieldText(1), QString::fromUtf8("ü"));
    for (const int outside : {-1, 2, 100}) {
        EXPECT_TRUE(reader.FieldText(outside).isEmpty()) << outside;
        EXPECT_TRUE(reader.FieldBytes(outside).isEmpty()) << outside;
    }
}

TEST(CsvReader, ReadsFromTheCurrentPositionAndFirstStartsOver) {
    QByteArray data("skipped\r\nx;y\r\nz");
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    // The seek passes the 9 bytes of "skipped\r\n".
    source.seek(9);
    TCSVReader reader(source, ';');
    // First returns to the position the reader started from, not to byte zero, so both passes read
    // x;y. "z" has no line end, so the second Next reaches Eof with no trailing empty line.
    for (int pass = 0; pass < 2; ++pass) {
        reader.First();
        EXPECT_EQ(fieldsOf(reader), (std::vector<std::string>{"x", "y"})) << pass;
        reader.Next();
        reader.Next();
        EXPECT_TRUE(reader.Eof()) << pass;
    }
}

TEST(CsvReader, ResetClearsFieldsAndEof) {
    QByteArray data("a;b");
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    TCSVReader reader(source, ';');
    reader.First();
    reader.Next();
    ASSERT_TRUE(reader.Eof());
    // Reset clears fields and Eof without reading. The Next after it reads a;b again, giving two
    // fields.
    reader.Reset();
    EXPECT_FALSE(reader.Eof());
    EXPECT_EQ(reader.FieldCount(), 0);
    reader.Next();
    EXPECT_EQ(reader.FieldCount(), 2);
}

struct LocaleSeparatorCase {
    QLocale::Language language;
    QLocale::Territory territory;
    char separator;
};

// Built with no separator, the reader takes the list separator of the default QLocale. The data
// holds both ';' and ',', so either choice splits it into exactly two fields.
TEST(CsvReader, SeparatorZeroMeansTheWorkstationListSeparator) {
    const LocaleSeparatorCase cases[] = {{QLocale::German, QLocale::Germany, ';'},
                                         {QLocale::English, QLocale::UnitedStates, ','},
                                         {QLocale::French, QLocale::France, ';'}};
    // A default-constructed QLocale copies the current default, which is put back after the loop.
    // The checks inside use EXPECT, so a failure still reaches that restore.
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language, c.territory));
        QByteArray data("a;b,c");
        QBuffer source(&data);
        source.open(QIODevice::ReadOnly);
        TCSVReader reader(source);
        EXPECT_EQ(reader.separator(), c.separator) << QLocale().name().toStdString();
        reader.First();
        EXPECT_EQ(reader.FieldCount(), 2) << QLocale().name().toStdString();
    }
    QLocale::setDefault(saved);
}

} // namespace
