#pragma once
// Splits a semicolon-style text file into lines and fields. The whole rest of the source
// is read once; fields are kept as positions into that buffer and only copied when their
// text is asked for. Used by the memory dataset's CSV analysis and loading.

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace kestova::data {

class CsvReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The list separator of the workstation's number format: ";" where the decimal point is a
// comma (a comma separator would clash with the numbers), otherwise ",".
char systemListSeparator();

class TCSVReader {
public:
    // Reads everything from the source's current position to its end. A separator of 0
    // means the workstation's list separator.
    explicit TCSVReader(QIODevice& source, char separator = 0);

    char separator() const { return separator_; }
    char LineEnd() const { return lineEnd_; }
    void setLineEnd(char lineEnd);
    int SkipAfterLineEnd() const { return skipAfterLineEnd_; }
    // Counts the line-end character itself; values below 1 count as 1, because a line end
    // that is never stepped over would yield empty lines for ever.
    void setSkipAfterLineEnd(int count);

    void Reset();
    void First();
    // Reads the next line. After the last line one more call sets Eof; a call after that
    // throws CsvReadError.
    void Next();
    bool Eof() const { return eof_; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The field's bytes, unquoted; empty for an index out of range.
    QByteArray FieldBytes(int index) const;
    // FieldBytes read as Latin-1, so every byte maps to one character and back.
    QString FieldText(int index) const;

private:
    struct Field {
        qsizetype start;
        qsizetype length;
    };

    qsizetype sentinelIndex() const { return buffer_.size() - 2; }
    qsizetype terminatorIndex() const { return buffer_.size() - 1; }
    // Appends the line's fields; returns the index of its line end, or of the terminator
    // when an unclosed quote ran to the end of the data.
    qsizetype scanFields(qsizetype lineStart);
    qsizetype endOfQuotedPart(qsizetype openingQuote) const;
    void finishLine(qsizetype lineEndIndex);

    static constexpr char quote_ = '"';
    QByteArray buffer_; // data, sentinel line end, terminating zero
    char separator_;
    char lineEnd_ = '\r';
    int skipAfterLineEnd_ = 2;
    qsizetype position_ = 0;
    std::vector<Field> fields_;
    bool lastLine_ = false;
    bool eof_ = false;
};

} // namespace kestova::data
