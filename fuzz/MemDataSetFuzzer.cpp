// The memory dataset's CSV import on any file: the first two bytes choose the line end and
// the skip count after it, the rest is the file. A refused file must leave the dataset as
// the load before it made it, and a loaded one must hold what the reader reads.

#include "data/DbError.h"
#include "data/QX_CSV.h"
#include "data/ZOR_MER.h"
#include "fuzz/FuzzSupport.h"

#include <QBuffer>
#include <QSet>

using kestova::data::DbError;
using kestova::data::TCSVReader;
using kestova::data::TZORMerData;
using kestova::fuzz::FuzzInput;
using kestova::fuzz::require;
using kestova::fuzz::ScratchFile;

namespace {

// A well-formed file loaded first, so a refused fuzz file can be checked against a non-empty
// earlier state.
constexpr char EarlierFile[] = "tag;name\n01.01.2026;Neujahr\n24.12.2026;Heiligabend\n";

// What a load can change that the checks compare: field names in order and each row's values as
// text.
struct Shape {
    QStringList fields;
    QStringList records; // every value, one row per string
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(TZORMerData& data) {
    Shape shape;
    for (int i = 0; i < data.FieldCount(); ++i) {
        shape.fields << data.Fields(i).FieldName();
    }
    for (int row = 0; row < data.RecordCount(); ++row) {
        QStringList values;
        for (int i = 0; i < data.FieldCount(); ++i) {
            values << data.valueAt(row, i).toString();
        }
        // A row's values are joined with the control character 0x1f so each row compares as one
        // string.
        shape.records << values.join(QChar(0x1f));
    }
    return shape;
}

// The lines after the header as the reader splits them, each a list of field texts.
std::vector<QStringList> dataLinesOf(QByteArray bytes, char lineEnd, int skip) {
    // QBuffer needs a non-const QByteArray, which is why bytes is taken by value.
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    TCSVReader reader(source, ';');
    reader.setLineEnd(lineEnd);
    reader.setSkipAfterLineEnd(skip);
    std::vector<QStringList> lines;
    reader.First();
    // After First(), the loop's opening Next() passes the header, so only data lines are
    // collected.
    for (reader.Next(); !reader.Eof(); reader.Next()) {
        QStringList fields;
        for (int i = 0; i < reader.FieldCount(); ++i) {
            fields << reader.FieldText(i);
        }
        lines.push_back(fields);
    }
    return lines;
}

void checkLoaded(TZORMerData& data, const QByteArray& bytes, char lineEnd, int skip) {
    require(data.Active(), "a loaded dataset is not open");
    QSet<QString> names;
    for (int i = 0; i < data.FieldCount(); ++i) {
        names.insert(data.Fields(i).FieldName().toCaseFolded());
        require(data.FindField(data.Fields(i).FieldName()) == &data.Fields(i),
                "a field not found by its own name");
    }
    require(names.size() == data.FieldCount(), "two fields with one name");
    // Multiplied as qint64 so a large record count times field count cannot overflow int before
    // the comparison.
    require(qint64(data.RecordCount()) * data.FieldCount() <= TZORMerData::MaxCSVValues,
            "more values than a file may bring");
    const std::vector<QStringList> lines = dataLinesOf(bytes, lineEnd, skip);
    require(static_cast<std::size_t>(data.RecordCount()) == lines.size(),
            "records and data lines differ in number");
    for (int row = 0; row < data.RecordCount(); ++row) {
        const QStringList& line = lines[static_cast<std::size_t>(row)];
        for (int i = 0; i < data.FieldCount(); ++i) {
            const QVariant value = data.valueAt(row, i);
            // A line shorter than the field list leaves the missing fields null: with three
            // fields, the line "a;b" gives "a", "b" and null.
            require(i < line.size() ? value.toString() == line[i] : value.isNull(),
                    "a value differs from its field in the file");
            // The width limit is only required of a load that reported no errors.
            require(data.HasErrors() || value.toString().size() <= data.Fields(i).Size(),
                    "a value wider than its field");
        }
    }
}

} // namespace

// Byte 1 is the line end, byte 2 the skip count, the rest the file; e.g. a line feed, then 0x01,
// then "tag;name..." reads like EarlierFile.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const char lineEnd = input.takeChar();
    const int skip = input.takeSkipCount();
    const QByteArray bytes = input.rest();

    const ScratchFile earlier(QStringLiteral("earlier.csv"), EarlierFile);
    TZORMerData dataSet;
    // Loaded outside the try, so this file must always load.
    dataSet.LoadFromCSV(earlier.path(), '\n', 1);
    const Shape before = shapeOf(dataSet);

    const ScratchFile file(QStringLiteral("mem.csv"), bytes);
    try {
        dataSet.AnalyseCSV(file.path(), lineEnd, skip);
        // Analysis and load must report the same error state for the same file and options.
        const bool analysisFoundErrors = dataSet.HasErrors();
        dataSet.LoadFromCSV(file.path(), lineEnd, skip);
        require(dataSet.HasErrors() == analysisFoundErrors, "load and analysis disagree");
    } catch (const DbError&) {
        // A DbError from either call must leave the dataset exactly as EarlierFile's load left it.
        require(shapeOf(dataSet) == before, "a refused file changed the dataset");
        return 0;
    }
    checkLoaded(dataSet, bytes, lineEnd, skip);
    return 0;
}
