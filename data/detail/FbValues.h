#pragma once
// Conversions between the values of our datasets (QVariant of the field's type) and
// what crosses the connection: raw row buffers in, DbValue parameters out.

#include "data/DataSet.h"
#include "data/FbSession.h"
#include "data/TextCodec.h"

#include <QVariant>

namespace kestova::data {

// The field type a column gets when no field was defined for it.
TFieldType fieldTypeOf(const ColumnInfo& column);
// Its width in characters for string columns, 0 otherwise.
int fieldSizeOf(const ColumnInfo& column, const TextCodec& codec);

// The value of a column of a row buffer (blobs are read through the transaction).
QVariant readColumn(FbTransaction& transaction, const unsigned char* row, const ColumnInfo& column,
                    const TextCodec& codec);
inline QVariant readColumn(const FbStatement::Cursor& cursor, const ColumnInfo& column,
                           const TextCodec& codec) {
    return readColumn(cursor.transaction(), cursor.buffer(), column, codec);
}

// A value as a statement parameter; `what` names it in errors.
DbValue toParameter(const QVariant& value, const TextCodec& codec, const QString& what);

} // namespace kestova::data
