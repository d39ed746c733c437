#pragma once
// A stored procedure run on the write transaction: by name with parameters by name,
// by an explicit "EXECUTE PROCEDURE" statement, or by name with values by position.
// Outputs are read by name afterwards. AutoCommit commits after each call.

#include "data/SqlRunner.h"

namespace kestova::data {

class TQXFBStoredProc {
public:
    explicit TQXFBStoredProc(TQXFBConnect& connection) : connection_(connection) {}

    QString StoredProcName;
    QString SQL; // when set, run instead of a statement built from the name
    bool AutoCommit = false;

    void setParam(const QString& name, const QVariant& value) { params_.set(name, value); }
    // The parameter as the user knows it (a window's caption), for refusals of its value.
    void setParamLabel(const QString& name, const QString& label) {
        params_.setLabel(name, label);
    }
    QVariant Param(const QString& name) const { return params_.get(name); }

    void ExecProc();
    // "EXECUTE PROCEDURE name (?, ?, ...)" with the values in that order.
    void ExecProcedure(const QString& name, const QVariantList& values);

    QVariant FieldByName(const QString& name) const { return result_.FieldByName(name); }
    TQXFBConnect& Connection() const { return connection_; }

private:
    QString statementFromName();
    void run(const QString& sql, const SqlParams& params);

    TQXFBConnect& connection_;
    SqlParams params_;
    SqlResult result_;
};

} // namespace kestova::data
