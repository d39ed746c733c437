#pragma once
// The waiting-room list of the scheduler window's top bar: who waits, for which
// calendars and how long, over the data module's waiting-room list. Names are bold; a
// waiting time past the clinic's limit is red. Entries dragged out of the scheduler can
// be dropped on it; the window decides what a drop does.

#include "data/DataSetModel.h"

#include <QTableView>
#include <cstdint>
#include <functional>

namespace kestova::scheduler {

class TWaitingroomModel : public data::TDataSetModel {
    Q_OBJECT
public:
    enum Column { Patient, Resource, Waiting };

    explicit TWaitingroomModel(data::TDataSet& waitingroom, QObject* parent = nullptr);

    // The clinic's waiting limit in minutes, asked whenever a waiting time is drawn.
    std::function<int()> WaitingLimitMinutes;
    void SetCaptions(const QStringList& captions);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList captions_;
};

class TWaitingroomGrid : public QTableView {
    Q_OBJECT
public:
    explicit TWaitingroomGrid(QWidget* parent = nullptr);

    // The patient column takes the room the other two leave; call after setting the model.
    void SizeColumns();
    // Shown in the empty list.
    void SetEmptyText(const QString& text);
    QString EmptyText() const { return emptyText_; }

    // Whether the dragged entry may be dropped here.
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

} // namespace kestova::scheduler
