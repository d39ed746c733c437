#include "data/ZOR_MER.h"

#include "data/DbError.h"
#include "data/QX_CSV.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <optional>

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
    columns_ = headerColumns(reader);
    hasErrors_ = false;
    for (reader.Next(); !reader.Eof(); reader.Next()) {
        measureLine(reader);
    }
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

void TZORMerData::measureLine(const TCSVReader& reader) {
    const auto count = static_cast<std::size_t>(reader.FieldCount());
    if (count == 0) {
        return;
    }
    if (count != columns_.size()) {
        hasErrors_ = true;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto length = static_cast<int>(reader.FieldBytes(static_cast<int>(i)).size());
        columns_[i].width = std::max(columns_[i].width, length);
    }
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
