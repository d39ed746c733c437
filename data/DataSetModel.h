#pragma once
// Shows a dataset in Qt's item views: one row per visible record, one column per field or
// per chosen field. Reading never moves the dataset's current record; an edit moves it to
// the edited row and leaves the dataset in edit state, so nothing is written until the
// dataset posts (when the window saves, or when an edit moves on to another row).
//
// The dataset announces its changes after making them, so the model keeps the shape it last
// reported (row count, columns) until the next reset, as Qt's views require.

#include "data/DataSet.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <exception>
#include <functional>

namespace kestova::data {

struct TDataSetColumn {
    QString fieldName;
    QString caption; // empty: the field's DisplayLabel, else its name
};

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // One column per field, in field order, following the fields the dataset has at each
    // reset.
    explicit TDataSetModel(TDataSet& dataSet, QObject* parent = nullptr);
    // The given columns; a column whose field the dataset lacks stays empty and read-only.
    TDataSetModel(TDataSet& dataSet, QList<TDataSetColumn> columns, QObject* parent = nullptr);

    // nullptr once the dataset is destroyed.
    TDataSet* dataSet() const { return dataSet_; }
    // The field shown in a column; nullptr when there is none.
    TField* fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the text the field shows (Boolean fields show only their check box).
    // Edit: the value; NULL as an empty value of the field's type, so editors fit the type.
    // CheckState: for Boolean fields, NULL counting as unchecked.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the dataset to the row, enters edit state if browsing and sets the value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Receives what an edit threw (a value that does not fit, a post the database refused
    // when the edit moved on). Unset, the error text is shown as an error message: the
    // views call setData inside their event handlers, where nothing may be thrown.
    std::function<void(const std::exception&)> OnEditError;

signals:
    // The dataset's current record moved; -1 when there is none.
    void currentRowChanged(int row);

private:
    struct Column {
        QString fieldName;
        QString caption;
        int fieldIndex; // -1: the dataset has no such field
    };

    void connectDataSet();
    void resetFromDataSet();
    void refreshShape();
    QList<Column> resolvedColumns() const;
    TField* fieldOf(const QModelIndex& index) const;
    bool isEditable(const TField& field) const;
    void editRow(int row);
    void reportEditError(const std::exception& error) const;
    void onRecordChanged(int row);
    void onDataSetDestroyed();

    QPointer<TDataSet> dataSet_;
    QList<TDataSetColumn> chosenColumns_; // empty: every field
    QList<Column> columns_;
    int rowCount_ = 0;
};

} // namespace kestova::data
