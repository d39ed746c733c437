#pragma once
// The memory dataset, and its CSV import that turns a semicolon-separated file into one
// string field per column. The holiday import checks a file with AnalyseCSV (and forgives
// the empty lines of a Windows file it flags) before it loads it with LoadFromCSV.
//
// A field's text is the file's bytes read as Latin-1, one character per byte, because the
// encoding is the caller's business: the holiday names are UTF-8, the dates plain ASCII, and
// widths are counted in bytes either way. utf8FieldText recovers what a UTF-8 file meant.

#include "data/DataSet.h"

#include <QString>
#include <functional>
#include <vector>

namespace kestova::data {

class TCSVReader;

// Records that live only in the program: opening starts empty, closing drops the records,
// and posts and deletes need nothing behind them.
class TMemDataSet : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    // Open records are shaped by the fields, so they can only be removed while closed;
    // throws UsageError otherwise.
    void ClearFields();

protected:
    void doOpen(std::vector<Record>& records) override;
};

class TZORMerData : public TMemDataSet {
    Q_OBJECT
public:
    using TMemDataSet::TMemDataSet;

    // Every data line becomes a record of one value per column, however few fields it has,
    // so a short file of many columns and many empty lines would need memory out of all
    // proportion to its size. A file with more values than this is refused.
    static constexpr qint64 MaxCSVValues = 10'000'000;

    // Takes the column names from the header line and measures the longest value of each
    // column. A data line with a field count other than the header's sets HasErrors; lines
    // without fields pass. A missing file changes nothing. Two columns whose names differ
    // at most in letter case, or more than MaxCSVValues values (columns times data lines),
    // throw DbError naming the reason, and leave everything as it was.
    void AnalyseCSV(const QString& fileName, char lineEnd, int skipAfterLineEnd);
    // Analyses the file, rebuilds the fields from its columns and appends one record per
    // data line, empty lines included. Present fields keep their text, even an empty one;
    // fields a short line lacks stay NULL; fields beyond the header's count are dropped.
    // A missing file changes nothing.
    void LoadFromCSV(const QString& fileName, char lineEnd, int skipAfterLineEnd);
    bool HasErrors() const { return hasErrors_; }

    // Raised before each data line is stored, with the line's number counted from 1 after
    // the header.
    std::function<void(TZORMerData&, int row)> ZORMerReadEvent;

private:
    struct Column {
        QString name;
        int width;
    };

    void analyse(TCSVReader& reader);
    static std::vector<Column> headerColumns(const TCSVReader& reader);
    // Widens the columns to the line's values; false when its field count is not theirs.
    static bool measureLine(const TCSVReader& reader, std::vector<Column>& columns);
    static void checkValueCount(std::size_t columns, qint64 dataLines);
    void defineFields();
    void appendDataLines(TCSVReader& reader);
    void appendLine(const TCSVReader& reader);

    std::vector<Column> columns_;
    bool hasErrors_ = false;
};

// The field's text taken as UTF-8 bytes; invalid sequences become U+FFFD.
QString utf8FieldText(const TField& field);

} // namespace kestova::data
