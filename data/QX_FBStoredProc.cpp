/*
 * Builds and runs "EXECUTE PROCEDURE" statements on the connection's write transaction and keeps
 * the outputs in result_ for FieldByName. ExecProc runs SQL when it is not blank; otherwise it
 * builds the statement from the procedure's declared inputs, which it reads from the system
 * tables. ExecProcedure instead binds its values by position. All calls go through run, which
 * commits afterwards only when AutoCommit is set.
 */
#include "data/QX_FBStoredProc.h"

#include "data/DbError.h"

namespace kestova::data {

void TQXFBStoredProc::ExecProc() {
    run(SQL.trimmed().isEmpty() ? statementFromName() : SQL, params_);
}

void TQXFBStoredProc::ExecProcedure(const QString& name, const QVariantList& values) {
    // One question mark per value, in order. No values gives "EXECUTE PROCEDURE name" with no
    // parentheses.
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) {
        marks << QStringLiteral("?");
    }
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name;
    if (!marks.isEmpty()) {
        sql += QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    SqlParams positional;
    positional.setPositional(values);
    run(sql, positional);
}

// The procedure's inputs in their declared order, each bound by its own name.
QString TQXFBStoredProc::statementFromName() {
    // A blank name cannot build a statement, so the call is refused before anything is sent to the
    // database.
    if (StoredProcName.trimmed().isEmpty()) {
        throw UsageError("The stored-procedure component has no procedure name");
    }
    SqlParams lookup;
    lookup.set(QStringLiteral("NAME"), StoredProcName.trimmed().toUpper());
    SqlResult inputs;
    // The lookup matches the trimmed, upper-cased name, takes only rows with parameter type 0, and
    // orders them by parameter number. It runs on the write transaction and is not committed here.
    SqlRunner::run(connection_, connection_.write_Transaction,
                   QStringLiteral("select trim(rdb$parameter_name) as PARAM from "
                                  "rdb$procedure_parameters where rdb$procedure_name = :NAME "
                                  "and rdb$parameter_type = 0 order by rdb$parameter_number"),
                   lookup, inputs);
    QStringList names;
    for (; !inputs.Eof(); inputs.Next()) {
        // Each input becomes a named marker, so params_ must hold a value under every input's
        // name. For inputs A and B of procedure P, the statement is "EXECUTE PROCEDURE P (:A,
        // :B)".
        names << QLatin1Char(':') + inputs.FieldByName(QStringLiteral("PARAM")).toString();
    }
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + StoredProcName;
    if (!names.isEmpty()) {
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return sql;
}

void TQXFBStoredProc::run(const QString& sql, const SqlParams& params) {
    SqlRunner::run(connection_, connection_.write_Transaction, sql, params, result_);
    // If SqlRunner::run throws, this line is never reached, so a failed call commits nothing.
    if (AutoCommit) {
        connection_.write_Transaction.Commit();
    }
}

} // namespace kestova::data
