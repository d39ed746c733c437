#pragma once
// The grids of the settings window: a table over a dataset that moves the dataset's
// current record with the selection and shows a record being inserted as one more row,
// and the cell editors its columns use.

#include "data/DataSet.h"
#include "data/DataSetModel.h"

#include <QAbstractProxyModel>
#include <QColor>
#include <QIdentityProxyModel>
#include <QList>
#include <QMetaObject>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace kestova::admin::detail {

// When an edited cell reaches the database.
enum class TSaving {
    EachCell,    // at once, when its editor closes: the page has no save step
    WhenRowLeft, // when another row is chosen or the page saves the row itself
};

// The dataset's columns with captions the page may set, saving as the grid says.
class TSettingsModel : public data::TDataSetModel {
    Q_OBJECT
public:
    TSettingsModel(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns, TSaving saving,
                   QObject* parent = nullptr);

    // Overrides the fields' labels; columns past the list keep theirs. The fields take
    // them as their DisplayLabel too, so a refused value is named as the grid names it.
    void SetCaptions(const QStringList& captions);
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Saves a cell changed outside setData, when cells are saved one by one.
    bool CellChanged();

private:
    void labelFields();

    QStringList captions_;
    TSaving saving_;
};

// The dataset's rows and, while a record is being inserted, that record as one more
// row at the end, so the user sees what is typed into a new row.
class TPendingRowModel : public QIdentityProxyModel {
public:
    TPendingRowModel(TSettingsModel& source, QObject* parent);

    bool IsPendingRow(int row) const { return shown_ && row == sourceModel()->rowCount(); }
    int PendingRow() const { return shown_ ? sourceModel()->rowCount() : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool inserting() const;
    void followState();
    data::TField* fieldOf(const QModelIndex& index) const;

    TSettingsModel& source_;
    bool shown_ = false;
};

// A table over a dataset as the settings pages show them: whole rows selected, edits
// started by a click on the current cell or by typing, Enter moving on to the next cell.
// Choosing a row makes it the dataset's current record, which saves an edit of the row
// left; when that save is refused, the selection goes back to the row being edited.
class TSettingsGrid : public QTableView {
    Q_OBJECT
public:
    TSettingsGrid(const char* name, data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                  TSaving saving, QWidget* parent);

    TSettingsModel& Model() const { return *model_; }
    // The model's rows and a record being inserted; what the view shows unless a proxy
    // sorts or filters it.
    TPendingRowModel& ShownModel() const { return *shown_; }
    // The row of the current record in ShownModel: the pending row while inserting.
    int CurrentRow() const;
    data::TDataSet& DataSet() const { return dataSet_; }
    // The column showing that field; -1 when none does.
    int ColumnOf(const QString& fieldName) const;
    // Shows ShownModel through a sorting or filtering proxy, which the grid takes over.
    void ShowThrough(QAbstractProxyModel* proxy);
    // Columns as wide as their contents, the last one taking the room that is left.
    void FitColumnsToContents();
    // Hands what a refused edit or save threw to the page; unset, the error is shown.
    void setErrorHandler(std::function<void(const std::exception&)> handler);
    // Selects the dataset's current record.
    void followDataSet();

signals:
    // The grid lost the focus to a widget outside it.
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showModel(QAbstractItemModel* model);
    void selectionMoved(const QModelIndex& current);
    void reportError(const std::exception& error) const;
    int viewRowOf(int shownRow) const;
    int shownRowOf(int viewRow) const;

    data::TDataSet& dataSet_;
    TSettingsModel* model_;
    TPendingRowModel* shown_;
    QAbstractProxyModel* proxy_ = nullptr;
    std::vector<QMetaObject::Connection> viewConnections_;
    std::function<void(const std::exception&)> onError_;
    bool following_ = false;
};

// The grid's cells without an editor of their own: a text cell's editor takes no more
// characters than its field holds.
class TTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TTextDelegate(const data::TDataSetModel& model, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    const data::TDataSetModel& model_;
};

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
    QString shownText = {}; // empty: text
    QColor swatch = {};     // invalid: none
};

// Picks a value of a list; the cell shows the entry's text, or fallbackText for a value
// of no entry. The list is either set (and reset) by the page or read from a source each
// time it is needed, so it follows data that changes meanwhile. readOnly shows without
// editing.
class TChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TChoiceDelegate(QObject* parent, bool readOnly = false);
    TChoiceDelegate(std::function<QList<ChoiceEntry>()> source, QObject* parent);

    void SetEntries(QList<ChoiceEntry> entries) { entries_ = std::move(entries); }
    QList<ChoiceEntry> Entries() const { return source_ ? source_() : entries_; }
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
    QList<ChoiceEntry> entries_;
    std::function<QList<ChoiceEntry>()> source_;
    bool readOnly_ = false;
};

// Paints the colour (a database colour value) as a swatch, or a text when there is none.
// It has no editor: the page opens the colour dialog itself.
class TColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TColourDelegate(std::function<QString()> noColourText, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return nullptr;
    }

private:
    std::function<QString()> noColourText_;
};

QColor ColourOfDatabaseValue(std::int32_t value);

} // namespace kestova::admin::detail
