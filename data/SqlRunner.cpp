/*
 * Runs one SQL statement for the query and stored-procedure components. Named parameters are first
 * turned into "?" and bound in the order of those marks, with each value carrying a label for its
 * messages. Inside the connection's guard, the statement is prepared and its columns are read. The
 * rows of a select, or the single output row of an executable statement, are then copied into the
 * SqlResult. Callers walk that result afterwards with Eof, Next and FieldByName.
 */
#include "data/SqlRunner.h"

#include "data/SqlParameters.h"
#include "data/detail/FbValues.h"

namespace kestova::data {

// Rewinds as well as empties, so a result reused for another run starts on its first row with no
// count left over.
void SqlResult::clear() {
    columns_.clear();
    rows_.clear();
    current_ = 0;
    rowsAffected_ = 0;
}

QVariant SqlResult::FieldByName(const QString& name) const {
    // Column names are stored upper case by run, so upper-casing the asked name makes the lookup
    // ignore letter case.
    const qsizetype column = columns_.indexOf(name.toUpper());
    if (column < 0) {
        throw UsageError("The statement has no column " + name.toStdString());
    }
    // The unknown-column check comes first, so a wrong name throws even on an empty result; past
    // the last row a null QVariant is returned instead of indexing beyond rows_.
    return Eof() ? QVariant() : rows_[current_].at(column);
}

void SqlParams::clear() {
    named_.clear();
    labels_.clear();
    positional_.clear();
}

namespace {

// The parameters' names as the user knows them, in the order of the statement's "?".
std::vector<QString> labelsOf(const ParsedSql& parsed, const QMap<QString, QString>& labels) {
    std::vector<QString> result;
    // Only bare "?" are counted, so ":A ? ?" gives A's label, "parameter 1" and "parameter 2".
    int positional = 0;
    for (const std::string& name : parsed.names) {
        if (name.empty()) {
            result.push_back(QStringLiteral("parameter %1").arg(++positional));
        } else {
            const QString key = QString::fromStdString(name);
            // Without a label set for it, a named parameter shows as its upper-case name.
            result.push_back(labels.value(key, key));
        }
    }
    return result;
}

std::vector<DbValue> bindParams(const ParsedSql& parsed, const QMap<QString, QVariant>& named,
                                const QVariantList& positional, const std::vector<QString>& labels,
                                const TextCodec& codec) {
    std::vector<DbValue> values;
    qsizetype nextPositional = 0;
    for (std::size_t i = 0; i < parsed.names.size(); ++i) {
        const std::string& name = parsed.names[i];
        QVariant value;
        if (name.empty()) {
            // A bare "?" beyond the positional list binds NULL; the counter still advances, so
            // every later bare "?" binds NULL too.
            value = nextPositional < positional.size() ? positional.at(nextPositional) : QVariant();
            ++nextPositional;
        } else {
            // A name never set binds NULL.
            value = named.value(QString::fromStdString(name));
        }
        // labels has one entry per parsed name, so labels[i] is this "?"'s label.
        values.push_back(toParameter(value, codec, labels[i]));
    }
    return values;
}

std::vector<std::string> utf8(const std::vector<QString>& texts) {
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (const QString& text : texts) {
        result.push_back(text.toStdString());
    }
    return result;
}

QStringList upperNames(const std::vector<ColumnInfo>& columns) {
    QStringList names;
    for (const ColumnInfo& column : columns) {
        // Aliases are upper-cased so FieldByName can match them whatever case the caller uses.
        names.push_back(QString::fromStdString(column.alias).toUpper());
    }
    return names;
}

} // namespace

void SqlRunner::run(TQXFBConnect& connection, TFBTransaction& transaction, const QString& sql,
                    const SqlParams& params, SqlResult& result) {
    // The result is emptied before anything can throw, so a failed run leaves no rows from an
    // earlier one.
    result.clear();
    connection.setConnected(true);
    // The connection is opened before the codec is built, so the codec uses the connection's
    // character set.
    const TextCodec codec(connection.CharSet());
    const ParsedSql parsed = parseNamedParameters(sql.toStdString());
    const std::vector<QString> labels = labelsOf(parsed, params.labels_);
    const std::vector<DbValue> values =
        bindParams(parsed, params.named_, params.positional_, labels, codec);
    connection.guard([&] {
        FbTransaction& tx = transaction.handle();
        FbStatement statement(tx, parsed.sql);
        statement.nameParameters(utf8(labels));
        // Columns are taken before execution so readRow knows the row layout for both branches
        // below.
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
            // A select leaves rowsAffected_ at zero.
            return;
        }
        std::vector<unsigned char> output;
        // When executeInto reports an output row, it becomes the only row of the result.
        if (statement.executeInto(values, output)) {
            readRow(output.data());
        }
        result.rowsAffected_ = statement.affectedRecords();
    });
}

} // namespace kestova::data
