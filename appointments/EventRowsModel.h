#pragma once
// The calendar rows of the appointment in the editor, as both of its grids show them:
// one table over the draft's rows, each grid with a view of its own that picks the
// columns, their captions and the order of the rows.

#include "scheduling/EventDraft.h"
#include "scheduling/EventLookups.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

namespace kestova::appointments {

class TEventRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Calendar,
        Group,
        StartDate,
        StartTime,
        EndDate,
        EndTime,
        EndTimeWithDays, // the end's time and how many days later it falls (10:30 +1)
        Length,
        ColumnCount
    };

    explicit TEventRowsModel(scheduling::EventDraft& draft, QObject* parent = nullptr);

    // The calendars a row can be put on; names and groups come from here.
    void SetCalendars(std::vector<scheduling::CalendarOption> calendars);
    const std::vector<scheduling::CalendarOption>& Calendars() const { return calendars_; }
    QString CalendarName(std::int32_t calendarId) const;
    // The draft's rows were replaced, added or removed.
    void Reset();
    // Values of the rows changed, their number did not.
    void RowsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The draft refuses an end before the start; the row then stays as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A row was changed through a grid.
    void rowEdited(int row);

private:
    const scheduling::CalendarOption* findCalendar(std::int32_t calendarId) const;
    QVariant displayValue(const scheduling::EventRow& row, int column) const;
    QVariant editValue(const scheduling::EventRow& row, int column) const;
    bool edit(std::size_t row, int column, const QVariant& value);

    scheduling::EventDraft& draft_;
    std::vector<scheduling::CalendarOption> calendars_;
};

// One grid's view of the rows: its own column captions and, when sorted, the rows by
// start and then by end.
class TEventRowsView : public QSortFilterProxyModel {
    Q_OBJECT
public:
    TEventRowsView(TEventRowsModel& rows, bool sortedByTime, QObject* parent = nullptr);

    void SetHeaderTexts(const QStringList& texts); // by TEventRowsModel::Column
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The draft's row behind a row of this view, -1 for none.
    int DraftRow(const QModelIndex& index) const;
    QModelIndex IndexOfDraftRow(int row, int column) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    TEventRowsModel& rows_;
    QStringList headerTexts_;
};

// Roles beyond Qt's.
constexpr int StartRole = Qt::UserRole + 1; // the row's start, NaiveMs
constexpr int EndRole = Qt::UserRole + 2;   // the row's end, NaiveMs

} // namespace kestova::appointments
