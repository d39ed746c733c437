#include "admin/detail/SettingsGrid.h"

#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTimeEdit>

namespace kestova::admin::detail {

namespace {

constexpr int SwatchSize = 12;

QIcon swatchIcon(const QColor& colour) {
    QPixmap pixmap(SwatchSize, SwatchSize);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    return QIcon(pixmap);
}

// Views sort and filter through proxies; without one a row is the dataset's row.
int sameRow(int row) {
    return row;
}

// Enter on a cell that is not being edited (the grid itself has the focus, not an editor)
// moves on to the next cell, row after row, as
// filling a grid in from the keyboard expects.
class TEnterMovesOn : public QObject {
public:
    explicit TEnterMovesOn(QTableView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
            QApplication::focusWidget() != &view_ || !view_.model()) {
            return QObject::eventFilter(watched, event);
        }
        moveOn();
        return true;
    }

private:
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

} // namespace

// ---------------------------------------------------------------- model

TPostingModel::TPostingModel(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                             QObject* parent)
    : data::TDataSetModel(dataSet, std::move(columns), parent) {}

void TPostingModel::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant TPostingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < captions_.size()) {
        return captions_.at(section);
    }
    return data::TDataSetModel::headerData(section, orientation, role);
}

bool TPostingModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!data::TDataSetModel::setData(index, value, role)) {
        return false;
    }
    // Posted at once: the grids of the settings have no save button.
    return ui::runGuarded([this] { dataSet()->Post(); });
}

// ---------------------------------------------------------------- views

QTableView* NewSettingsGrid(QWidget* parent, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view->setTabKeyNavigation(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setAlternatingRowColors(true);
    view->setWordWrap(true);
    view->installEventFilter(new TEnterMovesOn(*view));
    return view;
}

void LinkCurrentRow(QTableView& view, data::TDataSet& dataSet, std::function<int(int)> dataRowOf,
                    std::function<int(int)> viewRowOf) {
    if (!dataRowOf) {
        dataRowOf = sameRow;
    }
    if (!viewRowOf) {
        viewRowOf = sameRow;
    }
    auto showCurrent = [&view, &dataSet, viewRowOf] {
        if (dataSet.RecNo() < 0 || !view.model()) {
            return;
        }
        const int row = viewRowOf(dataSet.RecNo());
        if (row >= 0 && view.currentIndex().row() != row) {
            const int column = std::max(view.currentIndex().column(), 0);
            view.setCurrentIndex(view.model()->index(row, column));
        }
    };
    QObject::connect(&dataSet, &data::TDataSet::currentChanged, &view, showCurrent);
    QObject::connect(&dataSet, &data::TDataSet::recordsReset, &view, showCurrent,
                     Qt::QueuedConnection);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                     [&dataSet, dataRowOf](const QModelIndex& current) {
                         const int row = current.isValid() ? dataRowOf(current.row()) : -1;
                         if (row >= 0 && row != dataSet.RecNo()) {
                             ui::runGuarded([&dataSet, row] { dataSet.setRecNo(row); });
                         }
                     });
}

// ---------------------------------------------------------------- cell editors

QWidget* TTimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

void TTimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QTime time = index.data(Qt::EditRole).toTime();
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
    box->setRange(minimum_, 9999);
    return box;
}

void TNumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void TNumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* box = static_cast<QSpinBox*>(editor);
    box->interpretText();
    model->setData(index, box->value());
}

TChoiceDelegate::TChoiceDelegate(QObject* parent, bool readOnly)
    : QStyledItemDelegate(parent), readOnly_(readOnly) {}

const ChoiceEntry* TChoiceDelegate::entryOf(const QVariant& value) const {
    if (!value.isValid() || value.isNull()) {
        return nullptr;
    }
    for (const ChoiceEntry& entry : entries_) {
        if (entry.value == value || entry.value.toString() == value.toString()) {
            return &entry;
        }
    }
    return nullptr;
}

QString TChoiceDelegate::displayText(const QVariant& value, const QLocale&) const {
    if (const ChoiceEntry* entry = entryOf(value)) {
        return entry->shownText.isEmpty() ? entry->text : entry->shownText;
    }
    return fallbackText ? fallbackText(value) : QString();
}

void TChoiceDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant value = index.data(Qt::EditRole);
    const ChoiceEntry* entry = entryOf(value);
    QColor swatch = entry ? entry->swatch : QColor();
    if (!entry && fallbackSwatch) {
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
    if (readOnly_) {
        return nullptr;
    }
    auto* box = new QComboBox(parent);
    for (const ChoiceEntry& entry : entries_) {
        if (entry.swatch.isValid()) {
            box->addItem(swatchIcon(entry.swatch), entry.text, entry.value);
        } else {
            box->addItem(entry.text, entry.value);
        }
    }
    return box;
}

void TChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const ChoiceEntry* entry = entryOf(index.data(Qt::EditRole));
    box->setCurrentIndex(entry ? static_cast<int>(entry - entries_.data()) : -1);
}

void TChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() >= 0) {
        model->setData(index, box->currentData());
    }
}

} // namespace kestova::admin::detail
