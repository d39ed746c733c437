/*
 * Converts between the client library's column and parameter forms and QVariant values.
 * fieldTypeOf and fieldSizeOf derive a field definition from column metadata. readColumn decodes
 * one column of a fetched row buffer through readRawColumn, and toParameter turns a QVariant into
 * a DbValue for binding. Text passes through the given TextCodec in both directions, and blob
 * columns are fetched through the transaction and decoded as text.
 */
#include "data/detail/FbValues.h"

#include "data/DbError.h"

#include <cmath>
#include <cstring>
#include <ibase.h>

namespace kestova::data {

namespace {

// The engine counts days from 1858-11-17 (Julian day 2400001).
QDate dateOf(int days) {
    // Widened to 64 bits before the offset is added; days 1 gives Julian day 2400002, the day
    // after the engine's epoch.
    return QDate::fromJulianDay(static_cast<qint64>(days) + 2400001);
}
QTime timeOf(unsigned tenThousandths) {
    // The engine counts time in ten-thousandths of a second, so dividing by 10 gives milliseconds
    // and drops the last digit: 36000000 (one hour) becomes 3600000 ms.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(tenThousandths / 10));
}

QVariant scaled(qint64 raw, int scale) {
    // A negative scale means implied decimals: raw 12345 at scale -2 becomes the double 123.45,
    // while a scale of zero or above returns the raw integer unchanged.
    if (scale >= 0) {
        return raw;
    }
    return static_cast<double>(raw) / std::pow(10.0, -scale);
}

QString textOf(const std::string& bytes, const TextCodec& codec) {
    return codec.decode(bytes.data(), bytes.size());
}

} // namespace

TFieldType fieldTypeOf(const ColumnInfo& column) {
    switch (column.type) {
    case SQL_SHORT:
        // Integer columns with a negative scale become Float fields, matching the double that
        // scaled() returns for them.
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
        // Character columns and any type not listed fall back to a String field.
        return TFieldType::String;
    }
}

int fieldSizeOf(const ColumnInfo& column, const TextCodec& codec) {
    if (column.type != SQL_VARYING && column.type != SQL_TEXT) {
        return 0;
    }
    // Columns of the character set NONE or OCTETS carry one byte per character.
    const int perCharacter = column.charSet <= 1 ? 1 : codec.bytesPerCharacter();
    // Byte length divided by bytes per character: a 40-byte column gives 10 characters with a
    // four-byte codec, or 40 for a one-byte character set.
    return static_cast<int>(column.length) / perCharacter;
}

QVariant readColumn(FbTransaction& transaction, const unsigned char* row, const ColumnInfo& column,
                    const TextCodec& codec) {
    const RawColumn raw = readRawColumn(row, column);
    switch (raw.kind) {
    case RawColumn::Kind::Null:
        // A SQL NULL comes back as an invalid QVariant.
        return {};
    case RawColumn::Kind::Text:
        return codec.decode(raw.text, raw.length);
    case RawColumn::Kind::Integer:
        return scaled(raw.integer, raw.scale);
    case RawColumn::Kind::Float:
        return raw.floating;
    case RawColumn::Kind::Boolean:
        return raw.boolean;
    case RawColumn::Kind::Date:
        return dateOf(raw.date);
    case RawColumn::Kind::Time:
        return timeOf(raw.time);
    case RawColumn::Kind::Timestamp:
        // Timestamps are tagged as UTC, so the stored wall-clock value is never shifted by the
        // local zone.
        return QDateTime(dateOf(raw.date), timeOf(raw.time), Qt::UTC);
    case RawColumn::Kind::Blob:
        // The whole blob is loaded through the transaction and decoded as text, matching the Memo
        // field type.
        return textOf(transaction.readBlob(raw.blobId), codec);
    }
    return {};
}

DbValue toParameter(const QVariant& value, const TextCodec& codec, const QString& what) {
    if (value.isNull() || !value.isValid()) {
        // Null or invalid variants bind as a default-constructed DbValue.
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are sent as the integers 1 or 0.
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
        // Dates and times travel as text in ISO date form and HH:mm:ss.zzz, leaving the conversion
        // to the engine.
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
        // Strings and every other type are sent as their toString() text, encoded by the codec.
        return codec.encode(value.toString(), what);
    }
}

} // namespace kestova::data
