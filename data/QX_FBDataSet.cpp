/*
 * Ties an in-memory dataset to SQL through the shared connection. Opening connects, builds the
 * codec for the connection's character set, and runs the select with its enabled conditions and
 * bound parameters. Every row is read into a record. Inserts, updates and deletes run their
 * statements in the write transaction, read the row back with RefreshSQL, and commit when
 * AutoCommit is set. A parameter takes its value from the old record, the current record,
 * setParam, or the master's fields, in that order. Changes of the master's current row or records
 * reopen an open dataset.
 */
#include "data/QX_FBDataSet.h"

#include "data/SqlParameters.h"
#include "data/detail/FbValues.h"

namespace kestova::data {

TQXFBDataSet::TQXFBDataSet(TQXFBConnect& connection, QObject* parent)
    : TDataSet(parent), connection_(connection) {}

void TQXFBDataSet::setParam(const QString& name, const QVariant& value) {
    // Stored upper-cased. namedValue looks the parsed parameter name up as it is, so only an
    // upper-case name matches.
    params_.insert(name.toUpper(), value);
}

void TQXFBDataSet::setMaster(TDataSet* master) {
    if (master_) {
        // Drops every link from the old master to this dataset, so that master no longer reopens
        // it.
        disconnect(master_, nullptr, this, nullptr);
    }
    master_ = master;
    if (!master_) {
        return;
    }
    const auto follow = [this] {
        // A closed dataset stays closed. Only an open one follows the master's new row or reloaded
        // records, and only while the master is open.
        if (Active() && master_->Active()) {
            Reopen();
        }
    };
    connect(master_, &TDataSet::currentChanged, this, follow);
    connect(master_, &TDataSet::recordsReset, this, follow);
}

void TQXFBDataSet::setCondition(const QString& name, const QString& text, bool enabled) {
    for (Condition& c : conditions_) {
        if (c.name == name) {
            c.text = text;
            c.enabled = enabled;
            return;
        }
    }
    // A new name goes to the end, so conditions keep the order in which they were first set.
    conditions_.push_back({name, text, enabled});
}

void TQXFBDataSet::setConditionEnabled(const QString& name, bool enabled) {
    for (Condition& c : conditions_) {
        if (c.name == name) {
            c.enabled = enabled;
        }
    }
}

void TQXFBDataSet::clearConditions() {
    conditions_.clear();
}

void TQXFBDataSet::Reopen() {
    // Views bound to the dataset stay quiet between Close and Open. They are enabled again even
    // when opening throws, before the error goes on.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

std::string TQXFBDataSet::effectiveSelect() const {
    std::vector<std::string> enabled;
    for (const Condition& c : conditions_) {
        if (c.enabled) {
            enabled.push_back(c.text.toStdString());
        }
    }
    // Only enabled conditions go to addConditions, in list order. Disabled ones keep their text
    // for a later setConditionEnabled.
    return addConditions(SelectSQL.toStdString(), enabled);
}

void TQXFBDataSet::doOpen(std::vector<Record>& records) {
    // Connects before the codec is built, so the codec uses the character set of the attachment in
    // use. Until this line, bind refuses to run.
    connection_.setConnected(true);
    codec_.emplace(connection_.CharSet());
    const ParsedSql parsed = parseNamedParameters(effectiveSelect());
    connection_.guard([&] {
        FbStatement statement(connection_.Read_Transaction.handle(), parsed.sql);
        const std::vector<ColumnInfo> columns = statement.columns();
        std::vector<int> fieldOfColumn;
        // fieldOfColumn[c] is the field index of column c, because fields defined by the window
        // can be in any order.
        defineFieldsFor(columns, fieldOfColumn);
        // Values already of the field's type skip the conversion: this loop is the
        // cost of every list the program opens.
        std::vector<bool> convert;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TField& field = Fields(fieldOfColumn[c]);
            const bool text =
                field.DataType() == TFieldType::String || field.DataType() == TFieldType::Memo;
            // Coerced when the column's own type differs from its field's type, as with a flag
            // column read into a Boolean field. Text fields with EmptyStrToNull always pass
            // through coerce, so their empty strings can become null.
            convert.push_back(field.DataType() != fieldTypeOf(columns[c]) ||
                              (text && field.EmptyStrToNull));
        }
        statement.nameParameters(labels(parsed.names));
        // No record is given, so parameters resolve only from setParam values and the master's
        // fields.
        auto cursor = statement.openCursor(bind(parsed.names, nullptr, nullptr));
        while (cursor.nextRaw()) {
            // Sized for every field, so fields without a column in this select keep a
            // default-constructed value.
            Record record(static_cast<std::size_t>(FieldCount()));
            for (std::size_t c = 0; c < columns.size(); ++c) {
                QVariant value = readColumn(cursor, columns[c], *codec_);
                const auto f = fieldOfColumn[c];
                record[static_cast<std::size_t>(f)] =
                    convert[c] ? Fields(f).coerce(value) : std::move(value);
            }
            records.push_back(std::move(record));
        }
    });
}

// Columns without a field defined by the window get one of the column's own type;
// defined fields keep their type (a SMALLINT flag read as a boolean, say).
void TQXFBDataSet::defineFieldsFor(const std::vector<ColumnInfo>& columns,
                                   std::vector<int>& fieldOfColumn) {
    fieldOfColumn.clear();
    for (const ColumnInfo& column : columns) {
        const QString name = QString::fromStdString(column.alias);
        TField* field = FindField(name);
        if (!field) {
            // A column without a field gets a new field of its own type, sized with the open
            // codec.
            field = &AddField(name, fieldTypeOf(column), fieldSizeOf(column, *codec_));
        }
        fieldOfColumn.push_back(field->Index());
    }
}

void TQXFBDataSet::doNewRecord() {
    // Nothing happens unless the options ask for a key on new records and name a generator.
    if (!AutoUpdateOptions.OnNewRecord || AutoUpdateOptions.GeneratorName.isEmpty()) {
        return;
    }
    const std::string sql =
        "select gen_id(" + AutoUpdateOptions.GeneratorName.toStdString() + ", 1) from rdb$database";
    const DbValue key =
        connection_.guard([&] { return connection_.Read_Transaction.handle().scalar(sql); });
    // A null or non-integer result sets the key field to 0.
    FieldByName(AutoUpdateOptions.KeyField).setValue(QVariant::fromValue(toInt(key).value_or(0)));
}

void TQXFBDataSet::doInsert(Record& record) {
    // The refresh reads in the write transaction before the commit, so it sees the row just
    // written.
    write(InsertSQL, &record, nullptr);
    refreshRecord(record);
    commitWrites();
}

void TQXFBDataSet::doUpdate(const Record& old, Record& record) {
    write(UpdateSQL, &record, &old);
    refreshRecord(record);
    commitWrites();
}

void TQXFBDataSet::doDelete(const Record& record) {
    // The record serves as both current and old, so both :X and :OLD_X resolve to the values being
    // deleted.
    write(DeleteSQL, &record, &record);
    commitWrites();
}

void TQXFBDataSet::write(const QString& sql, const Record* current, const Record* old) {
    if (sql.trimmed().isEmpty()) {
        throw UsageError("The dataset has no statement for this change");
    }
    const ParsedSql parsed = parseNamedParameters(sql.toStdString());
    const std::vector<DbValue> values = bind(parsed.names, current, old);
    connection_.guard([&] {
        FbStatement statement(connection_.write_Transaction.handle(), parsed.sql);
        statement.nameParameters(labels(parsed.names));
        statement.execute(values);
    });
}

// Reads back what the database made of the row (keys, names, defaults).
void TQXFBDataSet::refreshRecord(Record& record) {
    // Without a RefreshSQL, the record keeps what the window put in it.
    if (RefreshSQL.trimmed().isEmpty()) {
        return;
    }
    const ParsedSql parsed = parseNamedParameters(RefreshSQL.toStdString());
    connection_.guard([&] {
        FbStatement statement(connection_.write_Transaction.handle(), parsed.sql);
        const std::vector<ColumnInfo> columns = statement.columns();
        statement.nameParameters(labels(parsed.names));
        auto cursor = statement.openCursor(bind(parsed.names, &record, &record));
        // When the statement returns no row, the record is left as it was.
        if (!cursor.nextRaw()) {
            return;
        }
        for (const ColumnInfo& column : columns) {
            // Only columns that match a field are copied; others are ignored.
            if (TField* field = FindField(QString::fromStdString(column.alias))) {
                record[static_cast<std::size_t>(field->Index())] =
                    field->coerce(readColumn(cursor, column, *codec_));
            }
        }
    });
}

void TQXFBDataSet::Refresh() {
    // Only a browsed dataset with a current record is refreshed. During an edit, the unposted
    // values are left alone.
    if (State() != TDataSetState::Browse || RecNo() < 0) {
        return;
    }
    Record& record = currentRecord();
    refreshRecord(record);
    emit recordChanged(RecNo());
}

void TQXFBDataSet::commitWrites() {
    // With AutoCommit off, changes stay in the write transaction until someone commits. A commit
    // then restarts both transactions through AfterEnd.
    if (AutoCommit) {
        connection_.write_Transaction.Commit();
    }
}

std::vector<DbValue> TQXFBDataSet::bind(const std::vector<std::string>& names,
                                        const Record* current, const Record* old) const {
    // The codec exists only after doOpen, so writing to a dataset that was never opened fails
    // here.
    if (!codec_) {
        throw UsageError("The dataset is not open");
    }
    std::vector<DbValue> values;
    values.reserve(names.size());
    for (const std::string& name : names) {
        const QString parameter = QString::fromStdString(name);
        values.push_back(
            toParameter(namedValue(parameter, current, old), *codec_, label(parameter)));
    }
    return values;
}

// A parameter that stands for a field is called what the window calls that field.
QString TQXFBDataSet::label(const QString& parameter) const {
    const TField* field = FindField(parameter);
    // ":OLD_X" takes the label of field X, so an error names the field the user sees.
    if (!field && parameter.startsWith(QLatin1String("OLD_"))) {
        field = FindField(parameter.mid(4));
    }
    if (!field) {
        return parameter;
    }
    return field->DisplayLabel.isEmpty() ? field->FieldName() : field->DisplayLabel;
}

std::vector<std::string> TQXFBDataSet::labels(const std::vector<std::string>& names) const {
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const std::string& name : names) {
        result.push_back(label(QString::fromStdString(name)).toStdString());
    }
    return result;
}

// ":OLD_X" is field X before the edit, ":X" its value now; otherwise a parameter set
// by the window, then a field of the master.
QVariant TQXFBDataSet::namedValue(const QString& name, const Record* current,
                                  const Record* old) const {
    // The OLD_ prefix counts only when an old record is given. On insert, ":OLD_X" falls through
    // and is looked up as a field or parameter named OLD_X.
    if (name.startsWith(QLatin1String("OLD_")) && old) {
        if (const TField* field = FindField(name.mid(4))) {
            return old->at(static_cast<std::size_t>(field->Index()));
        }
    }
    if (current) {
        if (const TField* field = FindField(name)) {
            return current->at(static_cast<std::size_t>(field->Index()));
        }
    }
    if (params_.contains(name)) {
        return params_.value(name);
    }
    if (master_ && master_->Active()) {
        if (const TField* field = master_->FindField(name)) {
            return field->Value();
        }
    }
    // A name that matches nothing binds as an invalid QVariant.
    return {};
}

} // namespace kestova::data
