#include "data/SqlRunner.h"

#include "data/detail/FbValues.h"
#include "data/SqlParameters.h"

namespace kestova::data {

void SqlResult::clear() {
    columns_.clear();
    rows_.clear();
    current_ = 0;
    rowsAffected_ = 0;
}

QVariant SqlResult::FieldByName(const QString& name) const {
    const qsizetype column = columns_.indexOf(name.toUpper());
    if (column < 0) {
        throw UsageError("The statement has no column " + name.toStdString());
    }
    return Eof() ? QVariant() : rows_[current_].at(column);
}

void SqlParams::clear() {
    named_.clear();
    positional_.clear();
}

namespace {

std::vector<DbValue> bindParams(const ParsedSql& parsed, const QMap<QString, QVariant>& named,
                                const QVariantList& positional, const TextCodec& codec) {
    std::vector<DbValue> values;
    qsizetype nextPositional = 0;
    for (const std::string& name : parsed.names) {
        if (name.empty()) {
            const QVariant value =
                nextPositional < positional.size() ? positional.at(nextPositional) : QVariant();
            ++nextPositional;
            values.push_back(
                toParameter(value, codec, QStringLiteral("parameter %1").arg(nextPositional)));
        } else {
            const QString key = QString::fromStdString(name);
            values.push_back(toParameter(named.value(key), codec, key));
        }
    }
    return values;
}

QStringList upperNames(const std::vector<ColumnInfo>& columns) {
    QStringList names;
    for (const ColumnInfo& column : columns) {
        names.push_back(QString::fromStdString(column.alias).toUpper());
    }
    return names;
}

} // namespace

void SqlRunner::run(TQXFBConnect& connection, TFBTransaction& transaction, const QString& sql,
                    const SqlParams& params, SqlResult& result) {
    result.clear();
    connection.setConnected(true);
    const TextCodec codec(connection.CharSet());
    const ParsedSql parsed = parseNamedParameters(sql.toStdString());
    const std::vector<DbValue> values =
        bindParams(parsed, params.named_, params.positional_, codec);
    connection.guard([&] {
        FbTransaction& tx = transaction.handle();
        FbStatement statement(tx, parsed.sql);
        const std::vector<ColumnInfo> columns = statement.columns();
        result.columns_ = upperNames(columns);
        const auto readRow = [&](const unsigned char* row) {
            QVariantList values;
            for (const ColumnInfo& column : columns) {
                values.push_back(readColumn(tx, row, column, codec));
            }
            result.rows_.push_back(std::move(values));
        };
        if (statement.returnsRows()) {
            auto cursor = statement.openCursor(values);
            while (cursor.nextRaw()) {
                readRow(cursor.buffer());
            }
            return;
        }
        std::vector<unsigned char> output;
        if (statement.executeInto(values, output)) {
            readRow(output.data());
        }
        result.rowsAffected_ = statement.affectedRecords();
    });
}

} // namespace kestova::data
