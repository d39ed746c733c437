#include "data/ZOR_MER.h"

#include "data/DbError.h"
#include "data/QX_CSV.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <optional>
#include <string>

namespace kestova::data {

namespace {

std::optional<TCSVReader> readFile(const QString& fileName, char lineEnd, int skipAfterLineEnd) {
    if (!QFile::exists(fileName)) {
        return std::nullopt;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DbError("Cannot open " + fileName.toStdString() + ": " +
                      file.errorString().toStdString());
    }
    std::optional<TCSVReader> reader(std::in_place, file, ';');
    reader->setLineEnd(lineEnd);
    reader->setSkipAfterLineEnd(skipAfterLineEnd);
    return reader;
}

// Bound views redraw once after a load instead of once per record.
class ControlsFrozen {
public:
    explicit ControlsFrozen(TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
    ~ControlsFrozen() { dataSet_.EnableControls(); }
    ControlsFrozen(const ControlsFrozen&) = delete;
    ControlsFrozen& operator=(const ControlsFrozen&) = delete;

private:
    TDataSet& dataSet_;
};

} // namespace

// ---------------------------------------------------------------- memory dataset

void TMemDataSet::ClearFields() {
    if (Active()) {
        throw UsageError("The fields of an open dataset cannot be removed");
    }
    clearFields();
}

void TMemDataSet::doOpen(std::vector<Record>& records) {
    records.clear();
}

// ---------------------------------------------------------------- CSV import

void TZORMerData::AnalyseCSV(const QString& fileName, char lineEnd, int skipAfterLineEnd) {
    if (auto reader = readFile(fileName, lineEnd, skipAfterLineEnd)) {
        analyse(*reader);
    }
}

void TZORMerData::LoadFromCSV(const QString& fileName, char lineEnd, int skipAfterLineEnd) {
    auto reader = readFile(fileName, lineEnd, skipAfterLineEnd);
    if (!reader) {
        return;
    }
    analyse(*reader);
    Close();
    ClearFields();
    defineFields();
    Open();
    appendDataLines(*reader);
}

void TZORMerData::analyse(TCSVReader& reader) {
    reader.First();
    std::vector<Column> columns = headerColumns(reader);
    bool hasErrors = false;
    qint64 dataLines = 0;
    for (reader.Next(); !reader.Eof(); reader.Next()) {
        checkValueCount(columns.size(), ++dataLines);
        hasErrors = !measureLine(reader, columns) || hasErrors;
    }
    columns_ = std::move(columns);
    hasErrors_ = hasErrors;
}

// Stops at the first line too many, so a huge file is not read to its end to be refused.
void TZORMerData::checkValueCount(std::size_t columns, qint64 dataLines) {
    if (static_cast<qint64>(columns) * dataLines <= MaxCSVValues) {
        return;
    }
    throw DbError("The file is too large to import: " + std::to_string(columns) +
                  " columns and more than " + std::to_string(dataLines - 1) +
                  " data lines exceed " + std::to_string(MaxCSVValues) + " values");
}

// Fields are found by name without regard to letter case, so two columns that differ only
// in case could not both become fields. Checked before anything changes, so a refused file
// leaves the dataset as the last load made it.
std::vector<TZORMerData::Column> TZORMerData::headerColumns(const TCSVReader& reader) {
    std::vector<Column> columns;
    QSet<QString> seen;
    for (int i = 0; i < reader.FieldCount(); ++i) {
        const QString name = reader.FieldText(i);
        const QString key = name.toCaseFolded();
        if (seen.contains(key)) {
            throw DbError("The column \"" + name.toLatin1().toStdString() +
                          "\" appears twice in the header of the file");
        }
        seen.insert(key);
        columns.push_back({name, 1});
    }
    return columns;
}

bool TZORMerData::measureLine(const TCSVReader& reader, std::vector<Column>& columns) {
    const auto count = static_cast<std::size_t>(reader.FieldCount());
    if (count == 0) {
        return true;
    }
    if (count != columns.size()) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto length = static_cast<int>(reader.FieldBytes(static_cast<int>(i)).size());
        columns[i].width = std::max(columns[i].width, length);
    }
    return true;
}

void TZORMerData::defineFields() {
    for (const Column& column : columns_) {
        // An empty field in the file is a value of its own, unlike a field the line lacks.
        AddField(column.name, TFieldType::String, column.width).EmptyStrToNull = false;
    }
}

void TZORMerData::appendDataLines(TCSVReader& reader) {
    const ControlsFrozen frozen(*this);
    reader.First();
    int row = 0;
    for (reader.Next(); !reader.Eof(); reader.Next()) {
        ++row;
        if (ZORMerReadEvent) {
            ZORMerReadEvent(*this, row);
        }
        appendLine(reader);
    }
}

void TZORMerData::appendLine(const TCSVReader& reader) {
    Append();
    const int count = std::min(reader.FieldCount(), FieldCount());
    for (int i = 0; i < count; ++i) {
        Fields(i).setValue(reader.FieldText(i));
    }
    Post();
}

QString utf8FieldText(const TField& field) {
    return QString::fromUtf8(field.AsString().toLatin1());
}

} // namespace kestova::data
