#pragma once
// The two lists of the editor's search page: the package's calendars as the user fills
// them in (each with its length and its offset after the start), and the free starts a
// search found, grouped by day.

#include "appointments/EventRowsModel.h"
#include "scheduling/FreeSlotSearch.h"

#include <QAbstractItemModel>
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <optional>
#include <vector>

namespace kestova::appointments {

class TSearchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Calendar, Length, Offset, ColumnCount };

    // Calendar names come from the editor's list of calendars.
    TSearchListModel(const TEventRowsModel& calendars, QObject* parent = nullptr);

    const std::vector<scheduling::SearchListRow>& Rows() const { return rows_; }
    void SetRows(std::vector<scheduling::SearchListRow> rows);
    void Append(const scheduling::SearchListRow& row);
    void Remove(int row);
    void Clear() { SetRows({}); }
    // Rows without a length get this many minutes.
    void FillMissingLengths(int minutes);

    void SetHeaderTexts(const QStringList& texts); // by Column

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TEventRowsModel& calendars_;
    std::vector<scheduling::SearchListRow> rows_;
    QStringList headerTexts_;
};

// Whole minutes in a spin box.
class TMinutesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TMinutesDelegate(int minimum, int maximum, int step, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int minimum_, maximum_, step_;
};

// Free starts under one row per day, in time order. Starts arrive in ascending order,
// one by one while a search runs or all at once.
class TSlotResultModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TSlotResultModel(QObject* parent = nullptr);

    void Clear();
    void Append(data::NaiveMs start);
    void SetStarts(const std::vector<data::NaiveMs>& starts);
    std::vector<data::NaiveMs> Starts() const;
    // The start of a time row; none for a day row or no row.
    std::optional<data::NaiveMs> StartOf(const QModelIndex& index) const;
    QModelIndex IndexOfStart(data::NaiveMs start) const;
    int DayCount() const { return static_cast<int>(days_.size()); }

    // Captions: the day rows start with the first ("Date: ..."), the column is the second.
    void SetTexts(const QString& day, const QString& time);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Day {
        std::int32_t day = 0;
        std::vector<data::NaiveMs> starts;
    };
    std::vector<Day> days_;
    QString dayCaption_, timeCaption_;
};

} // namespace kestova::appointments
