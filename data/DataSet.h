#pragma once
// The record set that windows show and edit: typed fields, a current record, the
// states browse/edit/insert, client-side filters, calculated fields and the hooks
// windows attach to. TZORFBDataSet fills it from the database; the memory dataset
// from files. Values are QVariants of the field's type; date-time values are naive
// wall-clock times (QDateTime in UTC, never converted to local time).

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace kestova::data {

enum class TFieldType {
    Integer,
    SmallInt,
    LargeInt,
    Float,
    String,
    Memo,
    Date,
    Time,
    DateTime,
    Boolean
};
enum class TDataSetState { Inactive, Browse, Edit, Insert };

class TDataSet;

class TField {
public:
    TField(TDataSet& dataSet, QString name, TFieldType type, int size, int index);

    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return index_; }

    // Strings that are empty are stored as NULL (on by default for string fields).
    bool EmptyStrToNull = true;
    bool Calculated = false;
    bool ReadOnly = false;
    QString DisplayFormat; // QLocale format; empty: the workstation's short format
    QString DisplayLabel;

    QVariant Value() const;
    void setValue(const QVariant& value); // the dataset must be in edit or insert state
    bool IsNull() const { return Value().isNull(); }
    QString AsString() const;
    qint64 AsInteger() const { return Value().toLongLong(); }
    double AsFloat() const { return Value().toDouble(); }
    bool AsBoolean() const { return Value().toBool(); }
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QTime AsTime() const;
    QVariant OldValue() const; // the value before the current edit
    QString DisplayText() const { return DisplayTextOf(Value()); }
    // The text this field shows for a value of any row (item models read rows in place).
    QString DisplayTextOf(const QVariant& value) const;

    // The value converted to this field's type; throws ConversionError when it does not fit.
    QVariant coerce(const QVariant& value) const;
    static bool TextMeansTrue(const QString& text);

private:
    TDataSet& dataSet_;
    QString name_;
    TFieldType type_;
    int size_;
    int index_;
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    // ---- fields
    TField& AddField(const QString& name, TFieldType type, int size = 0);
    TField* FindField(const QString& name) const;   // ignores letter case
    TField& FieldByName(const QString& name) const; // throws UsageError
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const { return *fields_.at(static_cast<std::size_t>(index)); }

    // ---- state and navigation
    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != TDataSetState::Inactive; }
    void Open();
    void Close();
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const { return static_cast<int>(visible_.size()); }
    int RecNo() const { return current_; } // 0-based; -1 when empty
    void setRecNo(int row);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool Locate(const QString& fieldName, const QVariant& value);

    // ---- editing; Post and Cancel do nothing outside edit and insert
    void Edit();
    void Insert();
    void Append() { Insert(); }
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }

    // ---- filters and calculated fields
    std::function<bool(const TDataSet&)> OnFilterRecord;
    void setFiltered(bool filtered);
    bool Filtered() const { return filtered_; }
    std::function<void(TDataSet&)> OnCalcFields;

    // ---- hooks of the windows
    std::function<void(TDataSet&)> BeforeOpen, AfterOpen, BeforeClose, OnNewRecord, BeforePost,
        AfterPost, BeforeDelete, AfterDelete, AfterCancel, AfterScroll, BeforeInsert, AfterInsert;

    // Bound views stop redrawing until the matching EnableControls.
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // A value of a row without moving the current record (for item models).
    QVariant valueAt(int row, int fieldIndex) const;

signals:
    void recordsReset(); // opened, closed, reopened, filtered
    void recordChanged(int row);
    void currentChanged(int row);
    void stateChanged();

protected:
    using Record = std::vector<QVariant>;

    // Loads all records; called by Open after the hooks.
    virtual void doOpen(std::vector<Record>& records) = 0;
    // Fills a new record before the window's OnNewRecord sees it (keys from generators).
    virtual void doNewRecord() {}
    // Writes the edited record; may change it (keys, values the database set).
    virtual void doInsert(Record& record) { (void)record; }
    virtual void doUpdate(const Record& old, Record& record) { (void)old, (void)record; }
    virtual void doDelete(const Record& record) { (void)record; }
    virtual void doClose() {}

    Record& currentRecord();
    const Record& currentRecordConst() const;
    void clearFields();
    void calculateFields(Record& record);

private:
    friend class TField;
    void rebuildVisible();
    bool appendVisible(std::size_t stored);
    void moveTo(int row);
    void notifyReset();
    std::size_t storeIndex(int row) const { return visible_.at(static_cast<std::size_t>(row)); }

    std::vector<std::unique_ptr<TField>> fields_;
    // By case-folded name, so a lookup or a new field costs the same with 10 or 80,000 fields.
    QHash<QString, TField*> fieldsByName_;
    std::vector<Record> records_;
    std::vector<std::size_t> visible_; // rows shown: all records or those the filter keeps
    TDataSetState state_ = TDataSetState::Inactive;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool filtered_ = false;
    bool modified_ = false;
    int controlsDisabled_ = 0;
    Record editBuffer_;
    Record oldValues_;
    bool insertingAtEnd_ = false;
};

} // namespace kestova::data
