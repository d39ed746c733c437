#pragma once
// The pieces the settings pages build their grids from: a dataset model that saves each
// cell as soon as it is left, a header with bands above the captions, the link between a
// view's current row and its dataset's current record, and the cell editors.

#include "data/DataSetModel.h"

#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace kestova::admin::detail {

// Writes every change at once: an edited cell is posted when its editor closes.
class TPostingModel : public data::TDataSetModel {
    Q_OBJECT
public:
    TPostingModel(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                  QObject* parent = nullptr);

    void SetCaptions(const QStringList& captions);
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QStringList captions_;
};

// A grid as the settings pages show them: whole rows selected, edits started by a click on
// the current cell or by typing, Enter moving on to the next cell.
QTableView* NewSettingsGrid(QWidget* parent, const char* name);

// Keeps the view's current row and the dataset's current record together, so details
// follow the row the user picks. viewRowOf/dataRowOf translate through a proxy, if any.
void LinkCurrentRow(QTableView& view, data::TDataSet& dataSet,
                    std::function<int(int)> dataRowOf = {}, std::function<int(int)> viewRowOf = {});

// hh:mm; an emptied editor gives 00:00, which the pages store as no time.
class TTimeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// A date picked in the workstation's short format.
class TDateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// A whole number with a lower bound.
class TNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TNumberDelegate(int minimum, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int minimum_;
};

// One entry of a choice: the stored value and what the user reads (in the drop-down,
// and in the cell unless shownText says otherwise).
struct ChoiceEntry {
    QVariant value;
    QString text;
    QString shownText; // empty: text
    QColor swatch;     // invalid: none
};

// Picks a value of a list the page fills (and refills); the cell shows the entry's text,
// or fallbackText for a value of no entry. readOnly shows without editing.
class TChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TChoiceDelegate(QObject* parent, bool readOnly = false);

    void SetEntries(QList<ChoiceEntry> entries) { entries_ = std::move(entries); }
    const QList<ChoiceEntry>& Entries() const { return entries_; }
    // What a value of no entry shows; given the value.
    std::function<QString(const QVariant&)> fallbackText;
    // The swatch of a value of no entry (an invalid colour for none).
    std::function<QColor(const QVariant&)> fallbackSwatch;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ChoiceEntry* entryOf(const QVariant& value) const;

    QList<ChoiceEntry> entries_;
    bool readOnly_;
};

} // namespace kestova::admin::detail
