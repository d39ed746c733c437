#pragma once
// A dataset over the database: select, insert, update, delete and refresh statements
// with named parameters (":NAME" is the field's new value, ":OLD_NAME" its value
// before the edit), a key from a generator for new records, master-detail through a
// master dataset, named extra conditions, and a commit after every post and delete.
// Reads run on the connection's read transaction, writes on its write transaction.

#include "data/DataSet.h"
#include "data/QX_FBConnect.h"
#include "data/TextCodec.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace kestova::data {

class TQXFBDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TQXFBDataSet(TQXFBConnect& connection, QObject* parent = nullptr);

    QString SelectSQL, InsertSQL, UpdateSQL, DeleteSQL, RefreshSQL;
    bool AutoCommit = true;

    // A key drawn from a generator when a record is created.
    struct AutoUpdate {
        QString GeneratorName;
        QString KeyField;
        bool OnNewRecord = false;
    } AutoUpdateOptions;

    // Values of select parameters that no master field supplies.
    void setParam(const QString& name, const QVariant& value);
    QVariant Param(const QString& name) const { return params_.value(name.toUpper()); }

    // Detail of a master: reopens with the master's field values as parameters
    // whenever the master moves; stays open when the master closes.
    void setMaster(TDataSet* master);
    TDataSet* Master() const { return master_; }

    // Named extra conditions added to the select's WHERE while enabled.
    void setCondition(const QString& name, const QString& text, bool enabled = true);
    void setConditionEnabled(const QString& name, bool enabled);
    void clearConditions();

    bool Connected() const { return connection_.Connected(); }
    TQXFBConnect& Connection() const { return connection_; }
    // Closes if open, opens and fetches every row; bound views redraw once.
    void Reopen();
    // Reads the current record again with the refresh statement.
    void Refresh();

protected:
    void doOpen(std::vector<Record>& records) override;
    void doNewRecord() override;
    void doInsert(Record& record) override;
    void doUpdate(const Record& old, Record& record) override;
    void doDelete(const Record& record) override;

private:
    struct Condition {
        QString name;
        QString text;
        bool enabled;
    };
    std::string effectiveSelect() const;
    std::vector<DbValue> bind(const std::vector<std::string>& names, const Record* current,
                              const Record* old) const;
    QString label(const QString& parameter) const;
    std::vector<std::string> labels(const std::vector<std::string>& names) const;
    QVariant namedValue(const QString& name, const Record* current, const Record* old) const;
    void write(const QString& sql, const Record* current, const Record* old);
    void refreshRecord(Record& record);
    void commitWrites();
    void defineFieldsFor(const std::vector<ColumnInfo>& columns, std::vector<int>& fieldOfColumn);

    TQXFBConnect& connection_;
    std::optional<TextCodec> codec_;
    QMap<QString, QVariant> params_;
    QList<Condition> conditions_;
    TDataSet* master_ = nullptr;
};

} // namespace kestova::data
