/*
 * Converts between the engine's row buffers and Qt values. readColumn decodes one column of a
 * fetched row at the offsets its ColumnInfo gives, while fieldTypeOf and fieldSizeOf describe the
 * same column as a field type and a size in characters. toParameter turns a QVariant into the
 * DbValue a statement binds, with dates and times as text. Text passes through the TextCodec both
 * ways, and blob columns are fetched through the transaction the row was read in, which must still
 * be active.
 */
#include "FbValues.h"

#include "DbError.h"

#include <cmath>
#include <cstring>
#include <ibase.h>

namespace kestova::data {

namespace {

// memcpy copies the bytes whatever their alignment in the buffer, so T can be read at any offset.
template <typename T> T read(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The engine counts days from 1858-11-17 (Julian day 2400001).
QDate dateOf(ISC_DATE days) {
    // Example: days 1 gives Julian day 2400002, which is 1858-11-18.
    return QDate::fromJulianDay(static_cast<qint64>(days) + 2400001);
}
QTime timeOf(ISC_TIME tenThousandths) {
    // Dividing by 10 gives milliseconds and drops the last digit. Example: 123456789 becomes
    // 12345678 ms, which is 03:25:45.678.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(tenThousandths / 10));
}

// A negative scale turns the integer into a double, as fieldTypeOf reports with Float. Example:
// raw 12345 with scale -2 gives 123.45. Scale 0 keeps the integer.
QVariant scaled(qint64 raw, int scale) {
    if (scale >= 0) {
        return raw;
    }
    return static_cast<double>(raw) / std::pow(10.0, -scale);
}

QString textOf(const std::string& bytes, const TextCodec& codec) {
    return codec.decode(bytes.data(), bytes.size());
}

} // namespace

// Integer columns with a negative scale report Float, because readColumn returns them as doubles.
// Types not listed, text included, fall to String.
TFieldType fieldTypeOf(const ColumnInfo& column) {
    switch (column.type) {
    case SQL_SHORT:
        return column.scale < 0 ? TFieldType::Float : TFieldType::SmallInt;
    case SQL_LONG:
        return column.scale < 0 ? TFieldType::Float : TFieldType::Integer;
    case SQL_INT64:
        return column.scale < 0 ? TFieldType::Float : TFieldType::LargeInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TFieldType::Float;
    case SQL_TYPE_DATE:
        return TFieldType::Date;
    case SQL_TYPE_TIME:
        return TFieldType::Time;
    case SQL_TIMESTAMP:
        return TFieldType::DateTime;
    case SQL_BOOLEAN:
        return TFieldType::Boolean;
    case SQL_BLOB:
        return TFieldType::Memo;
    default:
        return TFieldType::String;
    }
}

// The length is in bytes, so it is divided by the codec's width. Example: 40 bytes at 4 bytes per
// character gives 10.
int fieldSizeOf(const ColumnInfo& column, const TextCodec& codec) {
    if (column.type != SQL_VARYING && column.type != SQL_TEXT) {
        return 0;
    }
    // Columns of the character set NONE or OCTETS carry one byte per character.
    const int perCharacter = column.charSet <= 1 ? 1 : codec.bytesPerCharacter();
    return static_cast<int>(column.length) / perCharacter;
}

QVariant readColumn(FbTransaction& transaction, const unsigned char* row, const ColumnInfo& column,
                    const TextCodec& codec) {
    // The null indicator is a short at nullOffset; any non-zero value yields an invalid QVariant.
    if (read<short>(row + column.nullOffset)) {
        return {};
    }
    const unsigned char* p = row + column.offset;
    switch (column.type) {
    case SQL_VARYING:
        // A VARYING value starts with a two-byte length, and its text follows it.
        return codec.decode(reinterpret_cast<const char*>(p) + 2, read<unsigned short>(p));
    case SQL_TEXT: {
        std::size_t length = column.length;
        // CHAR is padded with blanks to the full length. Example: "ab  " of length 4 decodes as
        // "ab".
        while (length > 0 && p[length - 1] == ' ') {
            --length;
        }
        return codec.decode(reinterpret_cast<const char*>(p), length);
    }
    case SQL_SHORT:
        return scaled(read<qint16>(p), column.scale);
    case SQL_LONG:
        return scaled(read<qint32>(p), column.scale);
    case SQL_INT64:
        return scaled(read<qint64>(p), column.scale);
    case SQL_BOOLEAN:
        return *p != 0;
    case SQL_FLOAT:
        return static_cast<double>(read<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return read<double>(p);
    case SQL_TYPE_DATE:
        return dateOf(read<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return timeOf(read<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = read<ISC_TIMESTAMP>(p);
        // Qt::UTC keeps the stored wall-clock time unshifted, matching the naive form toParameter
        // writes.
        return QDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time), Qt::UTC);
    }
    case SQL_BLOB:
        // p points at the blob id, and readBlob fetches the contents in the same transaction.
        return textOf(transaction.readBlob(p), codec);
    default:
        throw ConversionError("The column " + column.alias +
                              " has a type this program does not read");
    }
}

DbValue toParameter(const QVariant& value, const TextCodec& codec, const QString& what) {
    // Null and invalid variants both become the monostate, bound as SQL NULL.
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A bool is sent as the integer 0 or 1.
        return std::int64_t{value.toBool() ? 1 : 0};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDate:
        // Qt::ISODate yields YYYY-MM-DD, which the server converts to the column's type.
        return value.toDate().toString(Qt::ISODate).toStdString();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    case QMetaType::QDateTime: {
        // Naive wall-clock: the stored date and time, never shifted to another zone.
        const QDateTime dt = value.toDateTime();
        return (dt.date().toString(Qt::ISODate) + QLatin1Char(' ') +
                dt.time().toString(QStringLiteral("HH:mm:ss.zzz")))
            .toStdString();
    }
    default:
        // Any other type goes as its text, encoded by the codec; `what` is handed to the codec
        // with it.
        return codec.encode(value.toString(), what);
    }
}

} // namespace kestova::data
