/*
 * Implements the settings grid: a proxy that adds the record being inserted as one more row, a
 * table view that keeps its selection and the dataset's current record in step, a delegate that
 * shows and picks an id from a list, and a delegate that paints a colour swatch. Selecting a row
 * calls setRecNo, and dataset or model changes call followDataSet; the following_ flag stops these
 * two paths from driving each other. Errors thrown by fields or the dataset go through the model's
 * OnEditError.
 */
#include "admin/detail/SettingsTableView.h"

#include "data/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>

namespace kestova::admin::detail {

// Keeps the TDataSetModel itself so the pending row can read the dataset's fields directly, since
// that record has no source row.
TPendingRowModel::TPendingRowModel(data::TDataSetModel& source, QObject* parent)
    : QIdentityProxyModel(parent), source_(source) {
    // Connected before the proxy's own handling, so a reset counts the right rows.
    connect(&source, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { shown_ = inserting(); });
    setSourceModel(&source);
    if (data::TDataSet* dataSet = source.dataSet()) {
        connect(dataSet, &data::TDataSet::stateChanged, this, &TPendingRowModel::followState);
        // Cells of the pending row read their fields directly, so a change to the record being
        // inserted is announced here as a change of that whole row.
        connect(dataSet, &data::TDataSet::recordChanged, this, [this] {
            if (shown_) {
                const int row = PendingRow();
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            }
        });
    }
}

bool TPendingRowModel::inserting() const {
    const data::TDataSet* dataSet = source_.dataSet();
    return dataSet && dataSet->State() == data::TDataSetState::Insert;
}

// Adds or removes the pending row when the dataset enters or leaves insert state, flipping shown_
// between begin and end; e.g. with 5 source rows the pending row is row 5 and rowCount goes from 5
// to 6.
void TPendingRowModel::followState() {
    const bool wanted = inserting();
    if (wanted == shown_) {
        return;
    }
    const int row = sourceModel()->rowCount();
    if (wanted) {
        beginInsertRows({}, row, row);
        shown_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        shown_ = false;
        endRemoveRows();
    }
}

int TPendingRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sourceModel()->rowCount() + (shown_ ? 1 : 0);
}

// The pending row has no source index to map, so its indexes are created here directly; every
// other index goes through the identity mapping.
QModelIndex TPendingRowModel::index(int row, int column, const QModelIndex& parent) const {
    if (!parent.isValid() && IsPendingRow(row) && column >= 0 && column < columnCount()) {
        return createIndex(row, column);
    }
    return QIdentityProxyModel::index(row, column, parent);
}

// The model check keeps another model's index with the same row number on the base path.
QModelIndex TPendingRowModel::parent(const QModelIndex& child) const {
    return IsPendingRow(child.row()) && child.model() == this ? QModelIndex()
                                                              : QIdentityProxyModel::parent(child);
}

QModelIndex TPendingRowModel::mapToSource(const QModelIndex& proxyIndex) const {
    return IsPendingRow(proxyIndex.row()) ? QModelIndex()
                                          : QIdentityProxyModel::mapToSource(proxyIndex);
}

data::TField* TPendingRowModel::fieldOf(const QModelIndex& index) const {
    return index.isValid() ? source_.fieldAt(index.column()) : nullptr;
}

QVariant TPendingRowModel::data(const QModelIndex& index, int role) const {
    if (!IsPendingRow(index.row())) {
        return QIdentityProxyModel::data(index, role);
    }
    const data::TField* field = fieldOf(index);
    if (!field) {
        return {};
    }
    // A Boolean field shows as a check box: no display text, and the check state taken from its
    // value.
    const bool boolean = field->DataType() == data::TFieldType::Boolean;
    switch (role) {
    case Qt::DisplayRole:
        return boolean ? QVariant() : QVariant(field->DisplayText());
    case Qt::EditRole:
        return field->Value();
    case Qt::CheckStateRole:
        return boolean ? QVariant(field->AsBoolean() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags TPendingRowModel::flags(const QModelIndex& index) const {
    if (!IsPendingRow(index.row())) {
        return QIdentityProxyModel::flags(index);
    }
    const data::TField* field = fieldOf(index);
    if (!field) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Read-only and calculated fields stay selectable but not editable; Boolean fields are edited
    // by toggling the check rather than through an editor.
    if (!field->ReadOnly && !field->Calculated) {
        flags |= field->DataType() == data::TFieldType::Boolean ? Qt::ItemIsUserCheckable
                                                                : Qt::ItemIsEditable;
    }
    return flags;
}

bool TPendingRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!IsPendingRow(index.row())) {
        return QIdentityProxyModel::setData(index, value, role);
    }
    data::TField* field = fieldOf(index);
    if (!field || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        return false;
    }
    try {
        // A check-state write arrives as Qt::Checked or Qt::Unchecked and is stored as a Boolean.
        field->setValue(role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked)
                                                   : value);
    } catch (const std::exception& error) {
        // A value the field refuses is reported through the model's handler and leaves the cell
        // unchanged.
        if (source_.OnEditError) {
            source_.OnEditError(error);
        }
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

TSettingsGrid::TSettingsGrid(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                             QWidget* parent)
    : QTableView(parent), dataSet_(dataSet),
      model_(new data::TDataSetModel(dataSet, std::move(columns), this)),
      shown_(new TPendingRowModel(*model_, this)) {
    setModel(shown_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    // Names and captions are read whole; the last column takes the room that is left.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    // Errors from edits and from moving the record go to the page's handler when one is set,
    // otherwise to an error message.
    model_->OnEditError = [this](const std::exception& error) {
        if (onError_) {
            onError_(error);
        } else {
            data::showError(QString::fromStdString(error.what()));
        }
    };
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionMoved(current); });
    connect(model_, &data::TDataSetModel::currentRowChanged, this, [this] { followDataSet(); });
    connect(shown_, &QAbstractItemModel::modelReset, this, [this] { followDataSet(); });
    connect(shown_, &QAbstractItemModel::rowsInserted, this, [this] { followDataSet(); });
}

int TSettingsGrid::ColumnOf(const QString& fieldName) const {
    for (int column = 0; column < model_->columnCount(); ++column) {
        const data::TField* field = model_->fieldAt(column);
        if (field && field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            return column;
        }
    }
    return -1;
}

void TSettingsGrid::setErrorHandler(std::function<void(const std::exception&)> handler) {
    onError_ = std::move(handler);
}

int TSettingsGrid::CurrentRow() const {
    return shown_->PendingRow() >= 0 ? shown_->PendingRow() : dataSet_.RecNo();
}

void TSettingsGrid::followDataSet() {
    const int row = CurrentRow();
    // Skips a row outside the shown rows and a row already current, so no needless selection
    // signal fires.
    if (row < 0 || row >= shown_->rowCount() || currentIndex().row() == row) {
        return;
    }
    // Makes selectionMoved ignore the change made here; the current column is kept, or 0 when
    // there is no current index.
    following_ = true;
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(shown_->index(row, column));
    following_ = false;
}

// Moving to another row saves the row left; a refusal keeps the user on it.
void TSettingsGrid::selectionMoved(const QModelIndex& current) {
    if (following_ || !current.isValid() || current.row() == CurrentRow()) {
        return;
    }
    // The pending row is already the dataset's current record, so selecting it needs no move.
    if (shown_->IsPendingRow(current.row())) {
        return;
    }
    try {
        // Leaving an edited row saves it here; when the save is refused, the selection is put back
        // on the current record once the change under way has finished.
        dataSet_.setRecNo(current.row());
    } catch (const std::exception& error) {
        model_->OnEditError(error);
        QMetaObject::invokeMethod(this, &TSettingsGrid::followDataSet, Qt::QueuedConnection);
    }
}

void TSettingsGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // A focus move into the grid itself or one of its children, such as a cell editor, does not
    // count as leaving it.
    QWidget* next = QApplication::focusWidget();
    if (next && (next == this || isAncestorOf(next))) {
        return;
    }
    emit left();
}

TLookupDelegate::TLookupDelegate(std::function<std::vector<LookupEntry>()> entries, QObject* parent)
    : QStyledItemDelegate(parent), entries_(std::move(entries)) {}

QString TLookupDelegate::displayText(const QVariant& value, const QLocale&) const {
    // An empty cell, or a value of no entry, shows nothing; ids are compared as 64-bit integers,
    // so an int id matches a longlong one.
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    for (const LookupEntry& entry : entries_()) {
        if (entry.id.toLongLong() == value.toLongLong()) {
            return entry.text;
        }
    }
    return {};
}

QWidget* TLookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    // The list is read anew for each editor, so entries added meanwhile appear.
    for (const LookupEntry& entry : entries_()) {
        box->addItem(entry.text, entry.id);
    }
    return box;
}

void TLookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QVariant value = index.data(Qt::EditRole);
    int found = -1;
    // When several entries share the id the last one is chosen; when none does the index stays -1,
    // leaving the drop-down without a choice.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toLongLong() == value.toLongLong()) {
            found = i;
        }
    }
    box->setCurrentIndex(found);
}

void TLookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() >= 0) {
        model->setData(index, box->currentData());
    }
}

TColourDelegate::TColourDelegate(std::function<QString()> noColourText, QObject* parent)
    : QStyledItemDelegate(parent), noColourText_(std::move(noColourText)) {}

void TColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    const bool hasColour = !index.data(Qt::DisplayRole).toString().isEmpty();
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The usual item background and selection are drawn with the text cleared when a swatch
    // follows; without a colour, noColourText's text is shown if one is given.
    cell.text = hasColour || !noColourText_ ? QString() : noColourText_();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!hasColour) {
        return;
    }
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(ColourOfDatabaseValue(static_cast<std::int32_t>(value.toLongLong())));
    painter->drawRect(option.rect.adjusted(3, 3, -4, -4));
    painter->restore();
}

QColor ColourOfDatabaseValue(std::int32_t value) {
    // The lowest byte is red, the next green and the third blue; e.g. 0x336699 gives red 0x99,
    // green 0x66, blue 0x33.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace kestova::admin::detail
