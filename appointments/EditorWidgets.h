#pragma once
// Small widgets of the appointment editor: a combo box that hears when its list is
// about to open, the length pop-up with days, hours and minutes, and the editors of the
// calendar rows' cells.

#include "appointments/EventRowsModel.h"
#include "ui/BandedHeader.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <vector>

class QLabel;
class QSpinBox;

namespace kestova::appointments {

// The workstation's short date format with a four-digit year, for date edits.
QString DateEditFormat();

class TPopupComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
    void hidePopup() override;

signals:
    // Before the list opens, so its items can be chosen anew.
    void popupOpening();
    void popupClosed();
};

// The length of a row in days, hours and minutes, shown as a small pop-up below the
// cell. Closing it, except with Escape, takes its values.
class TDurationPopup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDurationPopup(QWidget* parent);

    QLabel* LabDays;
    QLabel* LabHours;
    QLabel* LabMinutes;
    QSpinBox* DauerTage;
    QSpinBox* DauerStunden;
    QSpinBox* DauerMinuten;

    // Opens below `cell` (global coordinates) with the length's parts; the minutes
    // move by `minuteStep`.
    void Open(const QRect& cell, const scheduling::LengthParts& parts, int minuteStep);
    scheduling::LengthParts Parts() const;

signals:
    void closedUp(bool accepted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool escaped_ = false;
};

// Picks a calendar of the model's list.
class TCalendarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TCalendarDelegate(const TEventRowsModel& rows, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    const TEventRowsModel& rows_;
};

// A time of day (hh:mm) or a date.
class TDateTimeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Kind { Time, Date };
    TDateTimeDelegate(Kind kind, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Kind kind_;
};

} // namespace kestova::appointments
