#pragma once
// A single statement with named parameters. It runs on the read transaction, or on
// the write transaction when UseWriteTransaction is set, and commits that
// transaction afterwards when AutoCommit is set.

#include "data/SqlRunner.h"

#include <functional>

namespace kestova::data {

class TQXFBQuery {
public:
    explicit TQXFBQuery(TQXFBConnect& connection) : connection_(connection) {}

    QString SQL;
    bool UseWriteTransaction = false;
    bool AutoCommit = false;
    std::function<void()> BeforeExecute;

    void setParam(const QString& name, const QVariant& value) { params_.set(name, value); }
    // The parameter as the user knows it (a window's caption), for refusals of its value.
    void setParamLabel(const QString& name, const QString& label) {
        params_.setLabel(name, label);
    }
    QVariant Param(const QString& name) const { return params_.get(name); }

    void ExecQuery();
    void Close() { result_.clear(); }

    // The rows of a select, the outputs of a procedure.
    bool Eof() const { return result_.Eof(); }
    void Next() { result_.Next(); }
    int RecordCount() const { return result_.RecordCount(); }
    QVariant FieldByName(const QString& name) const { return result_.FieldByName(name); }
    unsigned RowsAffected() const { return result_.RowsAffected(); }
    // The transaction the last execution ran on.
    TFBTransaction& Transaction() const;

    TQXFBConnect& Connection() const { return connection_; }

private:
    TQXFBConnect& connection_;
    SqlParams params_;
    SqlResult result_;
};

} // namespace kestova::data
