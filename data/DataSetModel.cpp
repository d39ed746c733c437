/*
 * Adapts a TDataSet to Qt's table model: columns come from the chosen names, or from every field,
 * at each reset, and cells are read through valueAt so the current record never moves. The
 * dataset's recordsReset, recordChanged and currentChanged signals drive model resets, row
 * repaints and currentRowChanged, and its destruction empties the model. setData moves the dataset
 * to the row, enters edit state and sets the field, passing anything thrown to OnEditError or an
 * error message. Each column lookup checks the stored field index against the field's name, so a
 * column whose field has changed reads as empty.
 */
#include "data/DataSetModel.h"

#include "data/DbError.h"
#include "data/DialogService.h"

namespace kestova::data {

namespace {

// Gives the type of the empty value that EditRole returns for NULL, so a NULL integer cell yields
// a null qlonglong and the view picks a number editor. String and Memo fall through to QString.
QMetaType valueTypeOf(TFieldType type) {
    switch (type) {
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::LargeInt:
        return QMetaType::fromType<qlonglong>();
    case TFieldType::Float:
        return QMetaType::fromType<double>();
    case TFieldType::Date:
        return QMetaType::fromType<QDate>();
    case TFieldType::Time:
        return QMetaType::fromType<QTime>();
    case TFieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case TFieldType::Boolean:
        return QMetaType::fromType<bool>();
    case TFieldType::String:
    case TFieldType::Memo:
        break;
    }
    return QMetaType::fromType<QString>();
}

bool isBoolean(const TField& field) {
    return field.DataType() == TFieldType::Boolean;
}

} // namespace

// ---------------------------------------------------------------- model

TDataSetModel::TDataSetModel(TDataSet& dataSet, QObject* parent)
    : TDataSetModel(dataSet, {}, parent) {}

TDataSetModel::TDataSetModel(TDataSet& dataSet, QList<TDataSetColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(&dataSet), chosenColumns_(std::move(columns)) {
    // The shape must be taken before the signals are connected, so the first row count and columns
    // the views see match the dataset as it is now.
    refreshShape();
    connectDataSet();
}

void TDataSetModel::connectDataSet() {
    connect(dataSet_, &TDataSet::recordsReset, this, &TDataSetModel::resetFromDataSet);
    connect(dataSet_, &TDataSet::recordChanged, this, &TDataSetModel::onRecordChanged);
    connect(dataSet_, &TDataSet::currentChanged, this, &TDataSetModel::currentRowChanged);
    connect(dataSet_, &QObject::destroyed, this, &TDataSetModel::onDataSetDestroyed);
}

void TDataSetModel::resetFromDataSet() {
    beginResetModel();
    refreshShape();
    endResetModel();
}

void TDataSetModel::refreshShape() {
    columns_ = resolvedColumns();
    rowCount_ = dataSet_->RecordCount();
}

QList<TDataSetModel::Column> TDataSetModel::resolvedColumns() const {
    QList<Column> resolved;
    // With no chosen columns, every field is shown in field order with an empty caption, so
    // headerData falls back to DisplayLabel or the name.
    if (chosenColumns_.isEmpty()) {
        for (int i = 0; i < dataSet_->FieldCount(); ++i) {
            resolved.append({dataSet_->Fields(i).FieldName(), {}, i});
        }
    }
    for (const TDataSetColumn& chosen : chosenColumns_) {
        const TField* field = dataSet_->FindField(chosen.fieldName);
        // A missing field gets index -1; fieldAt then returns nullptr, so the column shows nothing
        // and cannot be edited.
        resolved.append({chosen.fieldName, chosen.caption, field ? field->Index() : -1});
    }
    return resolved;
}

void TDataSetModel::onRecordChanged(int row) {
    // The row is checked against rowCount_, the count last reported to the views, not the
    // dataset's own count, which may already differ before its reset arrives.
    if (row >= 0 && row < rowCount_ && !columns_.isEmpty()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void TDataSetModel::onDataSetDestroyed() {
    beginResetModel();
    columns_.clear();
    rowCount_ = 0;
    endResetModel();
}

TField* TDataSetModel::fieldAt(int column) const {
    if (!dataSet_ || column < 0 || column >= columns_.size()) {
        return nullptr;
    }
    const Column& shown = columns_.at(column);
    // Fields may have been rebuilt since the last reset; an index is only trusted while it
    // still names the same field.
    if (shown.fieldIndex < 0 || shown.fieldIndex >= dataSet_->FieldCount()) {
        return nullptr;
    }
    TField& field = dataSet_->Fields(shown.fieldIndex);
    // Example: a column that stored index 3 for PRICE, after a reopen that put QTY at index 3,
    // gets nullptr instead of the wrong field.
    return field.FieldName().compare(shown.fieldName, Qt::CaseInsensitive) == 0 ? &field : nullptr;
}

TField* TDataSetModel::fieldOf(const QModelIndex& index) const {
    // Both bounds matter: rowCount_ is what the views know, and RecordCount is what valueAt can
    // read; between a dataset change and its reset the two can differ.
    if (!index.isValid() || index.row() >= rowCount_ || index.row() >= dataSet_->RecordCount()) {
        return nullptr;
    }
    return fieldAt(index.column());
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    const TField* field = fieldOf(index);
    if (!field) {
        return {};
    }
    const auto value = [&] { return dataSet_->valueAt(index.row(), field->Index()); };
    switch (role) {
    case Qt::DisplayRole:
        // A Boolean cell has no display text; its check box comes from CheckStateRole.
        return isBoolean(*field) ? QVariant() : field->DisplayTextOf(value());
    case Qt::EditRole: {
        const QVariant v = value();
        // QVariant built from a QMetaType is a null value of that type.
        return v.isNull() ? QVariant(valueTypeOf(field->DataType())) : v;
    }
    case Qt::CheckStateRole:
        if (isBoolean(*field)) {
            return value().toBool() ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const Column& column = columns_.at(section);
    if (!column.caption.isEmpty()) {
        return column.caption;
    }
    const TField* field = fieldAt(section);
    return field && !field->DisplayLabel.isEmpty() ? field->DisplayLabel : column.fieldName;
}

bool TDataSetModel::isEditable(const TField& field) const {
    return dataSet_->Active() && !field.ReadOnly && !field.Calculated;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    const TField* field = fieldOf(index);
    if (!field) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (isEditable(*field)) {
        flags |= isBoolean(*field) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TField* field = fieldOf(index);
    const bool checkable = field && isBoolean(*field);
    // A check state is accepted only for Boolean fields; every other value must come as EditRole.
    const bool roleFits = role == Qt::EditRole || (checkable && role == Qt::CheckStateRole);
    if (!field || !roleFits || !isEditable(*field)) {
        return false;
    }
    try {
        editRow(index.row());
        // Qt::Checked becomes true; any other check state becomes false.
        field->setValue(role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked)
                                                   : value);
        return true;
    } catch (const std::exception& error) {
        reportEditError(error);
        return false;
    }
}

void TDataSetModel::editRow(int row) {
    // Moving posts a pending edit, so only an edit of another row may write.
    if (row != dataSet_->RecNo()) {
        // Moving posts a pending edit of the previous row, which can throw; setData's catch passes
        // that error on.
        dataSet_->setRecNo(row);
    }
    // Only a browsing dataset enters Edit; one already in Edit or Insert on this row keeps its
    // state.
    if (dataSet_->State() == TDataSetState::Browse) {
        dataSet_->Edit();
    }
}

// An error the user has been told about already (a lost connection) needs no report.
void TDataSetModel::reportEditError(const std::exception& error) const {
    // This also covers ConnectionEndedError, which derives from SilentAbort.
    if (dynamic_cast<const SilentAbort*>(&error)) {
        return;
    }
    if (OnEditError) {
        OnEditError(error);
    } else {
        showError(QString::fromStdString(error.what()));
    }
}

} // namespace kestova::data
