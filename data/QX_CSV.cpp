#include "data/QX_CSV.h"

#include <QIODevice>
#include <QLocale>
#include <algorithm>

namespace kestova::data {

char systemListSeparator() {
    return QLocale().decimalPoint() == QLatin1String(",") ? ';' : ',';
}

TCSVReader::TCSVReader(QIODevice& source, char separator)
    : buffer_(source.readAll()), separator_(separator ? separator : systemListSeparator()) {
    // The sentinel ends every scan without a bounds check; the zero marks the end of data.
    buffer_.append(lineEnd_);
    buffer_.append('\0');
    Reset();
}

void TCSVReader::setLineEnd(char lineEnd) {
    lineEnd_ = lineEnd;
    buffer_[sentinelIndex()] = lineEnd;
}

void TCSVReader::setSkipAfterLineEnd(int count) {
    skipAfterLineEnd_ = std::max(count, 1);
}

void TCSVReader::Reset() {
    position_ = 0;
    fields_.clear();
    lastLine_ = false;
    eof_ = false;
}

void TCSVReader::First() {
    Reset();
    Next();
}

void TCSVReader::Next() {
    if (lastLine_) {
        if (eof_)
            throw CsvReadError("Try to read past eof");
        eof_ = true;
        fields_.clear();
        return;
    }
    fields_.clear();
    // A skip count that steps beyond the data lands on the sentinel: an empty last line.
    const qsizetype end = scanFields(std::min(position_, sentinelIndex()));
    if (end == terminatorIndex())
        lastLine_ = true; // an unclosed quote took the rest of the data
    else
        finishLine(end);
}

qsizetype TCSVReader::scanFields(qsizetype lineStart) {
    qsizetype fieldStart = lineStart;
    qsizetype pos = lineStart;
    for (;;) {
        if (pos == fieldStart && buffer_[pos] == quote_) {
            pos = endOfQuotedPart(pos);
            if (pos == terminatorIndex())
                break;
        }
        if (buffer_[pos] == lineEnd_)
            break;
        if (buffer_[pos] == separator_) {
            fields_.push_back({fieldStart, pos - fieldStart});
            fieldStart = pos + 1;
        }
        ++pos;
    }
    if (pos > lineStart)
        fields_.push_back({fieldStart, pos - fieldStart});
    return pos;
}

qsizetype TCSVReader::endOfQuotedPart(qsizetype openingQuote) const {
    const qsizetype end = terminatorIndex();
    for (qsizetype pos = openingQuote + 1; pos < end; ++pos) {
        if (buffer_[pos] != quote_)
            continue;
        if (buffer_[pos + 1] != quote_)
            return pos + 1;
        ++pos; // a doubled quote is text
    }
    // Unclosed: the field keeps the sentinel, which FieldBytes then drops like a closing
    // quote, so the field's text is everything after the opening quote.
    return end;
}

void TCSVReader::finishLine(qsizetype lineEndIndex) {
    if (lineEndIndex + 1 == terminatorIndex())
        lastLine_ = true;
    else
        position_ = lineEndIndex + skipAfterLineEnd_;
}

QByteArray TCSVReader::FieldBytes(int index) const {
    if (index < 0 || index >= FieldCount())
        return {};
    const Field& field = fields_[static_cast<std::size_t>(index)];
    const QByteArray raw = buffer_.mid(field.start, field.length);
    if (raw.isEmpty() || raw.front() != quote_)
        return raw;
    return raw.mid(1, std::max<qsizetype>(raw.size() - 2, 0)).replace("\"\"", "\"");
}

QString TCSVReader::FieldText(int index) const {
    return QString::fromLatin1(FieldBytes(index));
}

} // namespace kestova::data
