#pragma once
// What the grids of the settings window share: a table view that moves its dataset's
// current record with the selection, a column that picks an id from a list, and a
// column that shows a colour.

#include "data/DataSet.h"
#include "data/DataSetModel.h"

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace kestova::admin::detail {

struct LookupEntry {
    QVariant id;
    QString text;
};

// The dataset's rows and, while a record is being inserted, that record as one more
// row at the end, so the user sees what is typed into a new row.
class TPendingRowModel : public QIdentityProxyModel {
public:
    TPendingRowModel(data::TDataSetModel& source, QObject* parent);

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

    data::TDataSetModel& source_;
    bool shown_ = false;
};

// A table over a dataset. Choosing a row makes it the dataset's current record, which
// saves an edit of the row left; when that save is refused, the selection goes back to
// the row being edited.
class TSettingsGrid : public QTableView {
    Q_OBJECT
public:
    TSettingsGrid(data::TDataSet& dataSet, QList<data::TDataSetColumn> columns,
                  QWidget* parent = nullptr);

    data::TDataSetModel& Model() const { return *model_; }
    // What the view shows: the model's rows and a record being inserted.
    TPendingRowModel& ShownModel() const { return *shown_; }
    // The row of the current record as shown: the pending row while inserting.
    int CurrentRow() const;
    data::TDataSet& DataSet() const { return dataSet_; }
    // The column showing that field; -1 when none does.
    int ColumnOf(const QString& fieldName) const;
    // Hands what a refused edit or save threw to the page.
    void setErrorHandler(std::function<void(const std::exception&)> handler);
    // Selects the dataset's current record.
    void followDataSet();

signals:
    // The grid lost the focus to a widget outside it.
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void selectionMoved(const QModelIndex& current);

    data::TDataSet& dataSet_;
    data::TDataSetModel* model_;
    TPendingRowModel* shown_;
    std::function<void(const std::exception&)> onError_;
    bool following_ = false;
};

// Shows the text of the entry whose id the cell holds and edits it with a drop-down.
class TLookupDelegate : public QStyledItemDelegate {
public:
    TLookupDelegate(std::function<std::vector<LookupEntry>()> entries, QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    std::function<std::vector<LookupEntry>()> entries_;
};

// Paints the colour (a database colour value) as a swatch, or a text when there is none.
// It has no editor: the page opens the colour dialog itself.
class TColourDelegate : public QStyledItemDelegate {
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
