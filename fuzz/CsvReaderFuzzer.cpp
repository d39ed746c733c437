// The CSV reader on any bytes with any options: the first three bytes choose the separator,
// the line end and the skip count after it, the rest is the file.

#include "data/QX_CSV.h"
#include "fuzz/FuzzSupport.h"

#include <QBuffer>
#include <QCryptographicHash>

using kestova::data::CsvReadError;
using kestova::data::TCSVReader;
using kestova::fuzz::FuzzInput;
using kestova::fuzz::require;

namespace {

// Reads every line to Eof and returns a digest of all fields. A reader that stops moving
// would loop here for ever, so the number of lines is held to what the data allows: every
// line but the last ends at a line-end byte of its own.
QByteArray readAllLines(TCSVReader& reader, qsizetype dataSize) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    qsizetype lines = 0;
    for (reader.First(); !reader.Eof(); reader.Next()) {
        require(++lines <= dataSize + 1, "more lines than line ends");
        for (int i = 0; i < reader.FieldCount(); ++i) {
            const QByteArray field = reader.FieldBytes(i);
            require(field.size() <= dataSize, "a field longer than the data");
            require(reader.FieldText(i).size() == field.size(), "a byte that is not one character");
            digest.addData(field);
            digest.addData(QByteArrayView("\x1f", 1));
        }
        digest.addData(QByteArrayView("\x1e", 1));
    }
    require(reader.FieldCount() == 0, "fields after Eof");
    require(reader.FieldBytes(0).isEmpty() && reader.FieldBytes(-1).isEmpty(),
            "field text after Eof");
    bool refused = false;
    try {
        reader.Next();
    } catch (const CsvReadError&) {
        refused = true;
    }
    require(refused, "reading past Eof was not refused");
    return digest.result();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const char separator = input.takeChar();
    const char lineEnd = input.takeChar();
    const int skip = input.takeSkipCount();
    QByteArray bytes = input.rest();
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);

    TCSVReader reader(source, separator);
    reader.setLineEnd(lineEnd);
    reader.setSkipAfterLineEnd(skip);
    require(reader.SkipAfterLineEnd() >= 1, "a skip count below one");
    const QByteArray first = readAllLines(reader, bytes.size());
    require(readAllLines(reader, bytes.size()) == first, "a second reading differs");
    return 0;
}
