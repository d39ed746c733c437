/*
 * Implements an in-memory table of records with typed, named fields, a cursor and an edit cycle.
 * Each TField reads and writes through its dataset: through the edit buffer in Edit or Insert
 * state, otherwise through the current stored record. Row numbers index visible_, which holds the
 * positions in records_ that passed the filter, so every change to records_ or to the filter
 * rebuilds or extends it. The do* hooks see each change before records_ does, the optional
 * handlers run around each step, and view signals stay silent while controls are disabled.
 */
#include "data/DataSet.h"

#include "data/DbError.h"

#include <QLocale>

namespace kestova::data {

namespace {

// Both editing states keep the row's values in editBuffer_ rather than in the stored record.
bool isEditing(TDataSetState state) {
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

QDateTime naive(const QDate& date, const QTime& time = QTime(0, 0)) {
    // Tagging the value as UTC keeps its wall-clock date and time from being shifted by a local
    // time-zone conversion.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// ---------------------------------------------------------------- field

TField::TField(TDataSet& dataSet, QString name, TFieldType type, int size, int index)
    : dataSet_(dataSet), name_(std::move(name)), type_(type), size_(size), index_(index) {}

QVariant TField::Value() const {
    // While editing, every field reads the buffer, so a handler sees values it has just set.
    // Without a current row, the value is null.
    if (isEditing(dataSet_.state_)) {
        return dataSet_.editBuffer_.at(static_cast<std::size_t>(index_));
    }
    if (dataSet_.current_ < 0) {
        return {};
    }
    return dataSet_.currentRecordConst().at(static_cast<std::size_t>(index_));
}

QVariant TField::OldValue() const {
    // In Edit, the old value is the snapshot taken by Edit(). A pending insert has no old value,
    // and in Browse the old value equals the current value.
    if (dataSet_.state_ == TDataSetState::Edit) {
        return dataSet_.oldValues_.at(static_cast<std::size_t>(index_));
    }
    return dataSet_.state_ == TDataSetState::Insert ? QVariant() : Value();
}

void TField::setValue(const QVariant& value) {
    // Calculated fields may also be set in Browse state; such a write goes straight into the
    // stored current record.
    if (!isEditing(dataSet_.state_) && !Calculated) {
        throw UsageError("Field " + name_.toStdString() +
                         " cannot be changed: the dataset is not "
                         "in edit or insert state");
    }
    QVariant& cell = isEditing(dataSet_.state_)
                         ? dataSet_.editBuffer_.at(static_cast<std::size_t>(index_))
                         : dataSet_.currentRecord().at(static_cast<std::size_t>(index_));
    cell = coerce(value);
    // modified_ is set even for such a Browse write, and views are told that the current row
    // changed.
    dataSet_.modified_ = true;
    emit dataSet_.recordChanged(dataSet_.current_);
}

QVariant TField::coerce(const QVariant& value) const {
    // Null and invalid values stay null for every type and skip the checks below.
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    const auto fail = [&] {
        throw ConversionError("\"" + value.toString().toStdString() +
                              "\" is no valid value for field " + name_.toStdString());
    };
    bool ok = true;
    switch (type_) {
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::LargeInt: {
        // Example: "12" becomes 12, while "x" throws ConversionError naming the field.
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) {
            fail();
        }
        return n;
    }
    case TFieldType::Float: {
        const double d = value.toDouble(&ok);
        if (!ok) {
            fail();
        }
        return d;
    }
    case TFieldType::Boolean:
        // Text goes through TextMeansTrue, so "False" and "no" are both false. Other types use
        // QVariant's own conversion.
        return value.typeId() == QMetaType::QString ? TextMeansTrue(value.toString())
                                                    : value.toBool();
    case TFieldType::Date: {
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!date.isValid()) {
            fail();
        }
        return date;
    }
    case TFieldType::Time: {
        const QTime time =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (!time.isValid()) {
            fail();
        }
        return time;
    }
    case TFieldType::DateTime: {
        if (value.typeId() == QMetaType::QDate) {
            return naive(value.toDate());
        }
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            fail();
        }
        return naive(dt.date(), dt.time());
    }
    case TFieldType::String:
    case TFieldType::Memo: {
        const QString text = value.toString();
        // With EmptyStrToNull set, an empty text is stored as null rather than as an empty string.
        if (text.isEmpty() && EmptyStrToNull) {
            return {};
        }
        return text;
    }
    }
    return value;
}

bool TField::TextMeansTrue(const QString& text) {
    // Example: " TRUE " is true after trimming and lower-casing, while "yes" is false.
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true");
}

QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull()) {
        return {};
    }
    switch (type_) {
    case TFieldType::DateTime:
        // Uses a fixed pattern that does not depend on the locale, unlike DisplayTextOf.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case TFieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QDate TField::AsDate() const {
    const QVariant v = Value();
    // The cell may hold either a date or a date-time, and both give the date.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    return v.typeId() == QMetaType::QDate ? naive(v.toDate()) : v.toDateTime();
}

QTime TField::AsTime() const {
    const QVariant v = Value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

QString TField::DisplayTextOf(const QVariant& v) const {
    if (v.isNull()) {
        return {};
    }
    const QLocale locale;
    switch (type_) {
    case TFieldType::Date:
    case TFieldType::DateTime: {
        // Date-time fields show the date only unless a window sets a format.
        const QDateTime dt = v.typeId() == QMetaType::QDate ? naive(v.toDate()) : v.toDateTime();
        // A DisplayFormat formats the whole date-time, so it can show the time as well.
        return DisplayFormat.isEmpty() ? locale.toString(dt.date(), QLocale::ShortFormat)
                                       : locale.toString(dt, DisplayFormat);
    }
    case TFieldType::Time:
        return DisplayFormat.isEmpty() ? locale.toString(v.toTime(), QLocale::ShortFormat)
                                       : locale.toString(v.toTime(), DisplayFormat);
    case TFieldType::Float:
        return locale.toString(v.toDouble());
    case TFieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// ---------------------------------------------------------------- dataset

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}
TDataSet::~TDataSet() = default;

TField& TDataSet::AddField(const QString& name, TFieldType type, int size) {
    // Names are compared case-folded, so "Name" and "NAME" clash.
    const QString key = name.toCaseFolded();
    if (fieldsByName_.contains(key)) {
        throw UsageError("Field " + name.toStdString() + " exists already");
    }
    // The new field's index is the old field count, which is its position in every record.
    fields_.push_back(std::make_unique<TField>(*this, name, type, size, FieldCount()));
    fieldsByName_.insert(key, fields_.back().get());
    for (Record& record : records_) {
        // Records already loaded get a null cell for the new field.
        record.resize(fields_.size());
    }
    return *fields_.back();
}

TField* TDataSet::FindField(const QString& name) const {
    return fieldsByName_.value(name.toCaseFolded(), nullptr);
}

void TDataSet::clearFields() {
    fieldsByName_.clear();
    fields_.clear();
}

TField& TDataSet::FieldByName(const QString& name) const {
    if (TField* field = FindField(name)) {
        return *field;
    }
    throw UsageError("Field " + name.toStdString() + " not found");
}

void TDataSet::Open() {
    // Opening an open dataset does nothing; in particular, it does not reload.
    if (Active()) {
        return;
    }
    if (BeforeOpen) {
        BeforeOpen(*this);
    }
    std::vector<Record> loaded;
    // Records are loaded into a local list first, so a throwing doOpen leaves records_ and the
    // state untouched.
    doOpen(loaded);
    records_ = std::move(loaded);
    for (Record& record : records_) {
        // Each record is padded to the field count and has its calculated fields filled before any
        // row is shown.
        record.resize(fields_.size());
        calculateFields(record);
    }
    state_ = TDataSetState::Browse;
    rebuildVisible();
    // The cursor goes to the first visible row, or to -1 when the load or the filter left none.
    moveTo(visible_.empty() ? -1 : 0);
    notifyReset();
    if (AfterOpen) {
        AfterOpen(*this);
    }
}

void TDataSet::Close() {
    if (!Active()) {
        return;
    }
    // A pending edit or insert is discarded on close, not posted.
    Cancel();
    if (BeforeClose) {
        BeforeClose(*this);
    }
    doClose();
    records_.clear();
    visible_.clear();
    state_ = TDataSetState::Inactive;
    current_ = -1;
    eof_ = bof_ = true;
    notifyReset();
}

void TDataSet::setRecNo(int row) {
    // Moving posts a pending edit first, so the cursor never leaves a row with unsaved buffer
    // values.
    Post();
    moveTo(std::clamp(row, 0, RecordCount() - 1));
}

void TDataSet::First() {
    setRecNo(0);
    bof_ = true;
}

void TDataSet::Last() {
    setRecNo(RecordCount() - 1);
    // moveTo sets eof_ only for row -1, so Last sets it itself; a loop that runs while not Eof
    // ends at the last row.
    eof_ = true;
}

void TDataSet::Next() {
    // At the last row, Next posts and sets eof_ without moving.
    if (current_ + 1 >= RecordCount()) {
        Post();
        eof_ = true;
        return;
    }
    setRecNo(current_ + 1);
}

void TDataSet::Prior() {
    if (current_ <= 0) {
        Post();
        bof_ = true;
        return;
    }
    setRecNo(current_ - 1);
}

bool TDataSet::Locate(const QString& fieldName, const QVariant& value) {
    const TField& field = FieldByName(fieldName);
    // The search value is coerced like a written value, so "5" finds the integer 5. Rows are
    // scanned in visible order, and the first match wins.
    const QVariant wanted = field.coerce(value);
    for (int row = 0; row < RecordCount(); ++row) {
        // valueAt shows a pending edit, so an edited but unposted value can be found.
        if (valueAt(row, field.Index()) == wanted) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

void TDataSet::Edit() {
    if (isEditing(state_)) {
        return;
    }
    if (!Active() || current_ < 0) {
        throw UsageError("There is no record to edit");
    }
    editBuffer_ = currentRecordConst();
    // The snapshot is a separate copy and stays unchanged through the edit, for OldValue and
    // doUpdate.
    oldValues_ = editBuffer_;
    modified_ = false;
    state_ = TDataSetState::Edit;
    emit stateChanged();
}

void TDataSet::Insert() {
    if (!Active()) {
        throw UsageError("The dataset is not open");
    }
    // A pending edit or insert is posted before the new one starts.
    Post();
    if (BeforeInsert) {
        BeforeInsert(*this);
    }
    editBuffer_.assign(fields_.size(), QVariant());
    oldValues_.assign(fields_.size(), QVariant());
    state_ = TDataSetState::Insert;
    modified_ = false;
    // doNewRecord runs before OnNewRecord, so the handler can override any defaults it set.
    doNewRecord();
    if (OnNewRecord) {
        OnNewRecord(*this);
    }
    emit stateChanged();
    if (AfterInsert) {
        AfterInsert(*this);
    }
}

void TDataSet::Post() {
    if (!isEditing(state_)) {
        return;
    }
    if (BeforePost) {
        BeforePost(*this);
    }
    // Calculated fields are refreshed in the buffer before storage sees the record.
    calculateFields(editBuffer_);
    if (state_ == TDataSetState::Insert) {
        // Storage comes first: if doInsert throws, records_ is unchanged and the dataset stays in
        // Insert.
        doInsert(editBuffer_);
        records_.push_back(editBuffer_);
        state_ = TDataSetState::Browse;
        // appendVisible moves current_ while asking the filter, so the cursor is restored
        // afterwards.
        const int saved = current_;
        const bool shown = appendVisible(records_.size() - 1);
        current_ = saved;
        notifyReset();
        // The new record becomes current when the filter shows it. Otherwise the cursor stays on
        // its former row, clamped to the rows there are.
        moveTo(shown ? RecordCount() - 1 : std::min(saved, RecordCount() - 1));
    } else {
        // doUpdate gets the snapshot and the new values before the stored record is replaced.
        doUpdate(oldValues_, editBuffer_);
        currentRecord() = editBuffer_;
        state_ = TDataSetState::Browse;
        emit recordChanged(current_);
    }
    modified_ = false;
    emit stateChanged();
    if (AfterPost) {
        AfterPost(*this);
    }
}

void TDataSet::Cancel() {
    if (!isEditing(state_)) {
        return;
    }
    // The buffer is simply left behind and readers return to the stored record; recordChanged
    // makes views redraw it.
    state_ = TDataSetState::Browse;
    modified_ = false;
    emit stateChanged();
    emit recordChanged(current_);
    if (AfterCancel) {
        AfterCancel(*this);
    }
}

void TDataSet::Delete() {
    Cancel();
    if (current_ < 0) {
        return;
    }
    if (BeforeDelete) {
        BeforeDelete(*this);
    }
    doDelete(currentRecordConst());
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(storeIndex(current_)));
    const int row = current_;
    // Removing one stored record shifts every later index, so the whole visible list is rebuilt.
    rebuildVisible();
    notifyReset();
    // The cursor keeps its row number, or goes to the new last row, or to -1 when no rows are
    // left.
    moveTo(std::min(row, RecordCount() - 1));
    if (AfterDelete) {
        AfterDelete(*this);
    }
}

void TDataSet::setFiltered(bool filtered) {
    // The flag is kept while the dataset is closed and takes effect at the next Open.
    filtered_ = filtered;
    if (!Active()) {
        return;
    }
    Post();
    rebuildVisible();
    notifyReset();
    moveTo(visible_.empty() ? -1 : 0);
}

void TDataSet::EnableControls() {
    // Calls nest: only the call that brings the count back to zero sends the reset and the current
    // row. Extra calls at zero do nothing.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        emit recordsReset();
        emit currentChanged(current_);
    }
}

QVariant TDataSet::valueAt(int row, int fieldIndex) const {
    // A pending insert is not one of the rows yet; a pending edit shows in its row.
    if (row == current_ && state_ == TDataSetState::Edit) {
        return editBuffer_.at(static_cast<std::size_t>(fieldIndex));
    }
    return records_.at(storeIndex(row)).at(static_cast<std::size_t>(fieldIndex));
}

TDataSet::Record& TDataSet::currentRecord() {
    return records_.at(storeIndex(current_));
}

const TDataSet::Record& TDataSet::currentRecordConst() const {
    return records_.at(storeIndex(current_));
}

void TDataSet::calculateFields(Record& record) {
    if (!OnCalcFields) {
        return;
    }
    // The handler reads and writes through the fields, so it sees this record as current.
    std::swap(editBuffer_, record);
    // State is forced to Insert so that Value and setValue use editBuffer_. When Post passes
    // editBuffer_ itself, both swaps do nothing.
    const TDataSetState saved = state_;
    state_ = TDataSetState::Insert;
    OnCalcFields(*this);
    state_ = saved;
    std::swap(editBuffer_, record);
}

void TDataSet::rebuildVisible() {
    visible_.clear();
    visible_.reserve(records_.size());
    const int saved = current_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        appendVisible(i);
    }
    // appendVisible moved current_ while filtering; clamping the saved row keeps it within the
    // visible rows, or at -1 when there are none.
    current_ = std::min(saved, static_cast<int>(visible_.size()) - 1);
}

// Shows the stored record at the end unless the filter refuses it; the filter reads
// the record through the fields, so it is made current meanwhile.
bool TDataSet::appendVisible(std::size_t stored) {
    visible_.push_back(stored);
    if (!filtered_ || !OnFilterRecord) {
        return true;
    }
    current_ = static_cast<int>(visible_.size()) - 1;
    if (OnFilterRecord(*this)) {
        return true;
    }
    // A refused record leaves current_ one past the last visible row, which is why every caller
    // restores current_ afterwards.
    visible_.pop_back();
    return false;
}

void TDataSet::moveTo(int row) {
    current_ = row;
    // Row -1 means there is no current record, with both eof_ and bof_ set. Row 0 sets only bof_.
    eof_ = row < 0;
    bof_ = row <= 0;
    if (!ControlsDisabled()) {
        emit currentChanged(row);
    }
    // AfterScroll runs only for a real row, and it runs even while controls are disabled.
    if (row >= 0 && AfterScroll) {
        AfterScroll(*this);
    }
}

void TDataSet::notifyReset() {
    if (!ControlsDisabled()) {
        emit recordsReset();
    }
}

} // namespace kestova::data
