#pragma once
// Runs one statement on a transaction of the connection and keeps what it returned:
// the rows of a select, the output row of an executable procedure, or the count of
// rows it changed. Shared by the query and the stored-procedure components.

#include "data/QX_FBConnect.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kestova::data {

class SqlResult {
public:
    void clear();
    bool Eof() const { return current_ >= rows_.size(); }
    void Next() { ++current_; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    unsigned RowsAffected() const { return rowsAffected_; }
    // The value of a column of the current row by name (any letter case); NULL after
    // the last row. Throws UsageError for a name the statement has no column of.
    QVariant FieldByName(const QString& name) const;
    const QStringList& Columns() const { return columns_; }

private:
    friend class SqlRunner;
    QStringList columns_;
    std::vector<QVariantList> rows_;
    std::size_t current_ = 0;
    unsigned rowsAffected_ = 0;
};

// Parameters by name (":NAME", "?NAME") and, for bare "?", by position.
class SqlParams {
public:
    void set(const QString& name, const QVariant& value) { named_.insert(name.toUpper(), value); }
    // What the user calls the value, for refusals of it; the name otherwise.
    void setLabel(const QString& name, const QString& label) {
        labels_.insert(name.toUpper(), label);
    }
    QVariant get(const QString& name) const { return named_.value(name.toUpper()); }
    void setPositional(QVariantList values) { positional_ = std::move(values); }
    void clear();

private:
    friend class SqlRunner;
    QMap<QString, QVariant> named_;
    QMap<QString, QString> labels_;
    QVariantList positional_;
};

class SqlRunner {
public:
    static void run(TQXFBConnect& connection, TFBTransaction& transaction, const QString& sql,
                    const SqlParams& params, SqlResult& result);
};

} // namespace kestova::data
