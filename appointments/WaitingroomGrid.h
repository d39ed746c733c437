#pragma once
// The waiting-room list as the scheduler window's panel and the waiting-room window show
// it: who waits, for which calendars and how long, over the data module's waiting-room
// list. Names are bold; a waiting time past the clinic's limit is red. Entries dragged
// out of the scheduler can be dropped on the grid; its owner decides what a drop does.

#include "data/DataSetModel.h"

#include <QTableView>
#include <cstdint>
#include <functional>

namespace kestova::appointments {

class TWaitingroomModel : public data::TDataSetModel {
    Q_OBJECT
public:
    // The columns shown, in order; the patient's name (WAI_FULLNAME) is drawn bold and
    // the waiting time (Waiting) black or red.
    TWaitingroomModel(data::TDataSet& waitingroom, QList<data::TDataSetColumn> columns,
                      QObject* parent = nullptr);

    // The clinic's waiting limit in minutes, asked whenever a waiting time is drawn.
    std::function<int()> WaitingLimitMinutes;
    // The waiting time is drawn bold as well.
    bool WaitingTimeBold = false;

    // The column that shows the field; -1 when none does.
    int ColumnOf(const QString& fieldName) const;
    void SetCaptions(const QStringList& captions);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<data::TDataSetColumn> columns_;
    QStringList captions_;
};

class TWaitingroomGrid : public QTableView {
    Q_OBJECT
public:
    explicit TWaitingroomGrid(QWidget* parent = nullptr);

    // Shown in the empty list.
    void SetEmptyText(const QString& text);
    QString EmptyText() const { return emptyText_; }

    // Whether the dragged entry may be dropped here; unset, nothing may.
    std::function<bool(std::int32_t entryId)> DragOver;
    // The entry was dropped here; the scheduler keeps it where it is.
    std::function<void(std::int32_t entryId)> DragDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool accepts(const QMimeData* mime) const;

    QString emptyText_;
};

} // namespace kestova::appointments
