/*
 * Shows a dataset in a table view and keeps the view's current row and the dataset's record in
 * step in both directions. TSettingsModel puts captions on the columns and, in EachCell mode,
 * posts after each cell write. TPendingRowModel lies over it and adds one extra last row while the
 * dataset is in insert state; that row is read from and written to the fields directly.
 * ShowThrough can put one more proxy, such as a sort or filter, between that model and the view,
 * and row numbers are translated through it. The delegates supply time, date, number, drop-down
 * and colour editors and look up fields by column.
 */
#include "admin/detail/SettingsGrid.h"

#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTimeEdit>

namespace kestova::admin::detail {

namespace {

// Side in pixels of the colour swatch, used both for the pixmap and for the decoration size of the
// cell.
constexpr int SwatchSize = 12;

QIcon swatchIcon(const QColor& colour) {
    QPixmap pixmap(SwatchSize, SwatchSize);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    // The outline is drawn at size minus one because a one-pixel pen covers one pixel beyond the
    // rectangle. With 12 this gives pixels 0 to 11.
    painter.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    return QIcon(pixmap);
}

// Enter on a cell that is not being edited (the grid itself has the focus, not an editor)
// moves on to the next cell, row after row, as filling a grid in from the keyboard expects.
class TEnterMovesOn : public QObject {
public:
    explicit TEnterMovesOn(QTableView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Return or Enter while the view itself has the focus is taken. An open editor has
        // the focus, so it still gets its own Enter.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
            QApplication::focusWidget() != &view_ || !view_.model()) {
            return QObject::eventFilter(watched, event);
        }
        moveOn();
        return true;
    }

private:
    // Steps one column right and wraps to column 0 of the next row, skipping hidden columns. The
    // row is clamped to the last row, so past the end it wraps within that row. The loop ends when
    // it comes back to the starting column, so a grid whose other columns are all hidden cannot
    // loop forever. Example: three columns, column 2 hidden, current (0,1): column 2 is hidden, so
    // it wraps to (1,0).
    void moveOn() {
        const QModelIndex current = view_.currentIndex();
        const QAbstractItemModel& model = *view_.model();
        int row = std::max(current.row(), 0);
        int column = current.column();
        do {
            if (++column >= model.columnCount()) {
                column = 0;
                row = std::min(row + 1, model.rowCount() - 1);
            }
        } while (view_.isColumnHidden(column) && column != current.column());
        view_.setCurrentIndex(model.index(row, column));
    }

    QTableView& view_;
};

// The entry holding the value; -1 for none.
int entryIndexOf(const QList<ChoiceEntry>& entries, const QVariant& value) {
    // Matches by QVariant equality or by string form, so a stored 3 also finds an entry whose
    // value is "3". The first match wins on duplicates. An invalid or null value matches nothing.
    if (!value.isValid() || value.isNull()) {
        return -1;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QVariant& entry = entries.at(i).value;
        if (entry == value || entry.toString() == value.toString()) {
            return i;
        }
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- models

TSettingsModel::TSettingsModel(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                               TSaving saving, QObject* parent)
    : data::TDataSetModel(dataSet, std::move(columns), parent), saving_(saving) {
    // Opening the dataset may create the fields the captions belong to.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { labelFields(); });
}

// The header is refreshed over every column, because captions can be added, removed or blanked.
void TSettingsModel::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    labelFields();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// An empty caption or a column without a field leaves the field's DisplayLabel as it is.
void TSettingsModel::labelFields() {
    for (int column = 0; column < captions_.size(); ++column) {
        data::TField* field = fieldAt(column);
        if (field && !captions_.at(column).isEmpty()) {
            field->DisplayLabel = captions_.at(column);
        }
    }
}

QVariant TSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A caption is returned even when it is empty, so an empty caption blanks the header while the
    // field keeps its label. Columns past the list use the base header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < captions_.size()) {
        return captions_.at(section);
    }
    return data::TDataSetModel::headerData(section, orientation, role);
}

bool TSettingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // CellChanged runs only when the base model accepted the value, so a rejected value is never
    // posted.
    return data::TDataSetModel::setData(index, value, role) && CellChanged();
}

bool TSettingsModel::CellChanged() {
    // Unless saving is EachCell and a dataset exists, writing is all and nothing is posted.
    if (saving_ != TSaving::EachCell || !dataSet()) {
        return true;
    }
    try {
        // A failing Post is reported through OnEditError, or ShowError without one, and false then
        // reaches the caller of setData.
        dataSet()->Post();
        return true;
    } catch (const std::exception& error) {
        if (OnEditError) {
            OnEditError(error);
        } else {
            ui::ShowError(error);
        }
        return false;
    }
}

TPendingRowModel::TPendingRowModel(TSettingsModel& source, QObject* parent)
    : QIdentityProxyModel(parent), source_(source) {
    // Connected before the proxy's own handling, so a reset counts the right rows.
    connect(&source, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { shown_ = inserting(); });
    setSourceModel(&source);
    if (data::TDataSet* dataSet = source.dataSet()) {
        connect(dataSet, &data::TDataSet::stateChanged, this, &TPendingRowModel::followState);
        // The pending row's cells come from the fields, not from the source model, so it is
        // repainted on each record change.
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

// The row is placed after the source's rows. shown_ is flipped between begin and end, so rowCount
// already reports the new count when views are notified. A repeated stateChanged in the same state
// changes nothing.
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

QModelIndex TPendingRowModel::index(int row, int column, const QModelIndex& parent) const {
    // The pending row has no source index, so its index is made here; other rows are mapped by the
    // identity proxy.
    if (!parent.isValid() && IsPendingRow(row) && column >= 0 && column < columnCount()) {
        return createIndex(row, column);
    }
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex TPendingRowModel::parent(const QModelIndex& child) const {
    return IsPendingRow(child.row()) && child.model() == this ? QModelIndex()
                                                              : QIdentityProxyModel::parent(child);
}

QModelIndex TPendingRowModel::mapToSource(const QModelIndex& proxyIndex) const {
    // The pending row maps to an invalid source index, so the source model is never asked about
    // it.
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
    // Boolean fields show a check box instead of text; roles other than display, edit and check
    // state give nothing.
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
    // Read-only and calculated fields can only be selected. Booleans become checkable and
    // everything else editable.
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
        // A check state becomes a boolean: only Qt::Checked (2) gives true.
        field->setValue(role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked)
                                                   : value);
    } catch (const std::exception& error) {
        // Errors here are passed only to OnEditError; without it false is returned and nothing is
        // shown.
        if (source_.OnEditError) {
            source_.OnEditError(error);
        }
        return false;
    }
    emit dataChanged(index, index);
    // Saved last: saving turns the pending row into one of the model's rows.
    return source_.CellChanged();
}

// ---------------------------------------------------------------- grid

TSettingsGrid::TSettingsGrid(const char* name, data::TDataSet& dataSet,
                             QList<data::TDataSetColumn> columns, TSaving saving, QWidget* parent)
    : QTableView(parent), dataSet_(dataSet),
      model_(new TSettingsModel(dataSet, std::move(columns), saving, this)),
      shown_(new TPendingRowModel(*model_, this)) {
    setObjectName(QString::fromLatin1(name));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, but Enter never reaches that, since TEnterMovesOn takes it first.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    // Rows follow their content height, so word-wrapped texts of several lines stay fully visible.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setAlternatingRowColors(true);
    setWordWrap(true);
    installEventFilter(new TEnterMovesOn(*this));
    // Edit errors from the model go through the grid's handler, so setErrorHandler also covers
    // them.
    model_->OnEditError = [this](const std::exception& error) { reportError(error); };
    setItemDelegate(new TTextDelegate(*model_, this));
    // A record change in the dataset moves the view's current cell to it.
    connect(model_, &data::TDataSetModel::currentRowChanged, this, [this] { followDataSet(); });
    showModel(shown_);
}

// setModel replaces the selection model, so the old connections are dropped and made again for the
// new model. Reset and inserted rows lose or shift the current index, so both re-follow the
// dataset.
void TSettingsGrid::showModel(QAbstractItemModel* model) {
    for (const QMetaObject::Connection& connection : viewConnections_) {
        disconnect(connection);
    }
    setModel(model);
    const auto follow = [this] { followDataSet(); };
    viewConnections_ = {connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                                [this](const QModelIndex& current) { selectionMoved(current); }),
                        connect(model, &QAbstractItemModel::modelReset, this, follow),
                        connect(model, &QAbstractItemModel::rowsInserted, this, follow)};
}

// The grid takes ownership of the proxy. The chain becomes view, proxy, pending-row model,
// settings model. The proxy has to keep the columns, because the delegates and ColumnOf use the
// view's column as the model's.
void TSettingsGrid::ShowThrough(QAbstractProxyModel* proxy) {
    proxy_ = proxy;
    proxy_->setParent(this);
    proxy_->setSourceModel(shown_);
    showModel(proxy_);
}

void TSettingsGrid::FitColumnsToContents() {
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
}

// Compares field names without regard to case and gives -1 when no column matches.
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

void TSettingsGrid::reportError(const std::exception& error) const {
    if (onError_) {
        onError_(error);
    } else {
        ui::ShowError(error);
    }
}

int TSettingsGrid::CurrentRow() const {
    // While the pending row is shown (PendingRow not negative) it is the current row. Otherwise
    // RecNo is used directly as the row number.
    return shown_->PendingRow() >= 0 ? shown_->PendingRow() : dataSet_.RecNo();
}

int TSettingsGrid::viewRowOf(int shownRow) const {
    // A row the proxy filters out maps to an invalid index, whose row is -1.
    return proxy_ ? proxy_->mapFromSource(shown_->index(shownRow, 0)).row() : shownRow;
}

int TSettingsGrid::shownRowOf(int viewRow) const {
    return proxy_ ? proxy_->mapToSource(proxy_->index(viewRow, 0)).row() : viewRow;
}

void TSettingsGrid::followDataSet() {
    if (!model_->dataSet()) {
        return; // the data set is being destroyed, its window with it
    }
    const int shownRow = CurrentRow();
    if (shownRow < 0 || shownRow >= shown_->rowCount()) {
        return;
    }
    const int row = viewRowOf(shownRow);
    if (row < 0 || currentIndex().row() == row) {
        return;
    }
    // following_ makes selectionMoved ignore the change this call itself causes. The current
    // column is kept, or column 0 when there is none.
    following_ = true;
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(model()->index(row, column));
    following_ = false;
}

// Moving to another row saves the row left; a refusal keeps the user on it.
void TSettingsGrid::selectionMoved(const QModelIndex& current) {
    if (following_ || !current.isValid()) {
        return;
    }
    const int row = shownRowOf(current.row());
    // Nothing happens when staying on the dataset's row. The pending row is also skipped, since it
    // has no record number to move to.
    if (row < 0 || row == CurrentRow() || shown_->IsPendingRow(row)) {
        return;
    }
    try {
        // Moving the record can throw, for example when the row left cannot be saved. The queued
        // followDataSet then puts the view back on the dataset's row once the current selection
        // change has finished.
        dataSet_.setRecNo(row);
    } catch (const std::exception& error) {
        reportError(error);
        QMetaObject::invokeMethod(this, &TSettingsGrid::followDataSet, Qt::QueuedConnection);
    }
}

void TSettingsGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    QWidget* next = QApplication::focusWidget();
    // Editors are children of the grid, so moving into one is not leaving. A null focus widget,
    // when the application loses the focus, counts as leaving.
    if (next && (next == this || isAncestorOf(next))) {
        return;
    }
    emit left();
}

// ---------------------------------------------------------------- cell editors

TTextDelegate::TTextDelegate(const data::TDataSetModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// Sorting and filtering proxies keep the columns, so the view's column is the model's.
QWidget* TTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const data::TField* field = model_.fieldAt(index.column());
    // Only line editors are limited, and only when the field reports a size above zero.
    if (line && field && field->Size() > 0) {
        line->setMaxLength(field->Size());
    }
    return editor;
}

QWidget* TTimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

void TTimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QTime time = index.data(Qt::EditRole).toTime();
    // An empty cell opens at 00:00.
    static_cast<QTimeEdit*>(editor)->setTime(time.isValid() ? time : QTime(0, 0));
}

void TTimeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
    model->setData(index, static_cast<QTimeEdit*>(editor)->time());
}

QString TDateDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    const QDate date = value.toDate();
    return date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
}

QWidget* TDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    return edit;
}

void TDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QDate date = index.data(Qt::EditRole).toDate();
    // An empty date opens at today. Confirming the editor unchanged therefore stores today's date.
    static_cast<QDateEdit*>(editor)->setDate(date.isValid() ? date : QDate::currentDate());
}

void TDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
    model->setData(index, static_cast<QDateEdit*>(editor)->date());
}

TNumberDelegate::TNumberDelegate(int minimum, QObject* parent)
    : QStyledItemDelegate(parent), minimum_(minimum) {}

QWidget* TNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* box = new QSpinBox(parent);
    // Values from minimum_ to 9999. A null cell reads as 0, which the spin box raises to minimum_.
    box->setRange(minimum_, 9999);
    return box;
}

void TNumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void TNumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* box = static_cast<QSpinBox*>(editor);
    // Text typed but not yet confirmed is taken in before the value is read.
    box->interpretText();
    model->setData(index, box->value());
}

TChoiceDelegate::TChoiceDelegate(QObject* parent, bool readOnly)
    : QStyledItemDelegate(parent), readOnly_(readOnly) {}

TChoiceDelegate::TChoiceDelegate(std::function<QList<ChoiceEntry>()> source, QObject* parent)
    : QStyledItemDelegate(parent), source_(std::move(source)) {}

QString TChoiceDelegate::displayText(const QVariant& value, const QLocale&) const {
    const QList<ChoiceEntry> entries = Entries();
    const int found = entryIndexOf(entries, value);
    if (found >= 0) {
        const ChoiceEntry& entry = entries.at(found);
        // shownText is preferred over text. An unmatched value is passed to fallbackText, or shown
        // empty.
        return entry.shownText.isEmpty() ? entry.text : entry.shownText;
    }
    return fallbackText ? fallbackText(value) : QString();
}

void TChoiceDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant value = index.data(Qt::EditRole);
    const QList<ChoiceEntry> entries = Entries();
    const int found = entryIndexOf(entries, value);
    QColor swatch = found >= 0 ? entries.at(found).swatch : QColor();
    // fallbackSwatch is asked only when no entry matched. A matched entry without a colour shows
    // no swatch.
    if (found < 0 && fallbackSwatch) {
        swatch = fallbackSwatch(value);
    }
    if (swatch.isValid()) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = swatchIcon(swatch);
        option->decorationSize = QSize(SwatchSize, SwatchSize);
    }
}

QWidget* TChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    // No editor means the cell cannot be edited, whatever its flags say.
    if (readOnly_) {
        return nullptr;
    }
    auto* box = new QComboBox(parent);
    // The entries are read afresh each time a drop-down opens.
    for (const ChoiceEntry& entry : Entries()) {
        if (entry.swatch.isValid()) {
            box->addItem(swatchIcon(entry.swatch), entry.text, entry.value);
        } else {
            box->addItem(entry.text, entry.value);
        }
    }
    return box;
}

// The drop-down holds the entries as they were when it opened.
void TChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    QList<ChoiceEntry> shown;
    // The entries are rebuilt from the box items, so the same matching rule as in the display
    // applies. No match leaves the box with no selection.
    for (int i = 0; i < box->count(); ++i) {
        shown.append({box->itemData(i), box->itemText(i)});
    }
    box->setCurrentIndex(entryIndexOf(shown, index.data(Qt::EditRole)));
}

void TChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    // Without a selection nothing is written, and the cell keeps its value.
    if (box->currentIndex() >= 0) {
        model->setData(index, box->currentData());
    }
}

TColourDelegate::TColourDelegate(std::function<QString()> noColourText, QObject* parent)
    : QStyledItemDelegate(parent), noColourText_(std::move(noColourText)) {}

void TColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    // Whether there is a colour comes from the displayed text; the colour itself comes from the
    // edit value.
    const bool hasColour = !index.data(Qt::DisplayRole).toString().isEmpty();
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The cell's background and selection are drawn first. Text appears only in a cell without a
    // colour, and only when noColourText is set.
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
    // The swatch is inset 3 pixels at the top and left and 4 at the bottom and right, to leave
    // room for the pen. A 100 by 20 cell gives a 93 by 13 rectangle.
    painter->drawRect(option.rect.adjusted(3, 3, -4, -4));
    painter->restore();
}

QColor ColourOfDatabaseValue(std::int32_t value) {
    // The lowest byte is red, the next green, the third blue, and the top byte is ignored.
    // 0x0000FF gives (255,0,0) and 0xFF0000 gives (0,0,255).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace kestova::admin::detail
