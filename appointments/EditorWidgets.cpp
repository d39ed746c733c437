/*
 * Implements the appointment editor's small widgets: a combo box that signals around its pop-up
 * list, a frameless length pop-up, and item delegates for calendar, time and date cells.
 * TDurationPopup is filled by Open and reports through closedUp when hidden; its values are then
 * read with Parts. The delegates build a fresh editor for each edit and copy values between it and
 * the model's EditRole.
 */
#include "appointments/EditorWidgets.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOption>
#include <QTimeEdit>
#include <algorithm>

namespace kestova::appointments {

QString DateEditFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Widens a two-digit year: a short format "dd.MM.yy" becomes "dd.MM.yyyy", while a format that
    // already holds yyyy is kept.
    if (!format.contains(QStringLiteral("yyyy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return format;
}

// ---------------------------------------------------------------- combo box

void TPopupComboBox::showPopup() {
    emit popupOpening();
    QComboBox::showPopup();
}

void TPopupComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Emitted after the base class hides the list, so the list is already gone when slots run.
    emit popupClosed();
}

// ---------------------------------------------------------------- length pop-up

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setKeyboardTracking(true);
    return box;
}

} // namespace

TDurationPopup::TDurationPopup(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GroupBoxDuration"));
    // As a Qt::Popup window it also closes on a click outside, which likewise ends in hideEvent
    // and so in closedUp.
    setWindowFlags(Qt::Popup);
    setAutoFillBackground(true);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(110, 100);
    DauerTage = spin(this, "DauerTage", 100);
    DauerStunden = spin(this, "DauerStunden", 23);
    // The ranges are 0 to 100 days, 0 to 23 hours and 0 to 55 minutes; QSpinBox clamps any value
    // set outside them, so Open with 70 minutes shows 55.
    DauerMinuten = spin(this, "DauerMinuten", 55);
    LabDays = new QLabel(this);
    LabHours = new QLabel(this);
    LabMinutes = new QLabel(this);
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(2);
    layout->setHorizontalSpacing(4);
    layout->addRow(LabDays, DauerTage);
    layout->addRow(LabHours, DauerStunden);
    layout->addRow(LabMinutes, DauerMinuten);
}

void TDurationPopup::Open(const QRect& cell, const scheduling::LengthParts& parts, int minuteStep) {
    // A step of 0 or less becomes 1, since a spin box with step 0 would not move with the arrows.
    DauerMinuten->setSingleStep(std::max(1, minuteStep));
    DauerTage->setValue(parts.days);
    DauerStunden->setValue(parts.hours);
    DauerMinuten->setValue(parts.minutes);
    escaped_ = false;
    // Placed one pixel below the cell's bottom edge, at its left edge; the cell must be in global
    // coordinates because the pop-up is a top-level window.
    move(cell.left(), cell.bottom() + 1);
    show();
    DauerStunden->setFocus();
}

scheduling::LengthParts TDurationPopup::Parts() const {
    return {DauerTage->value(), DauerStunden->value(), DauerMinuten->value()};
}

void TDurationPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Set before hide, so hideEvent, which runs inside hide, already sees it and emits
        // closedUp(false).
        escaped_ = true;
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hide();
        return;
    }
    QGroupBox::keyPressEvent(event);
}

void TDurationPopup::hideEvent(QHideEvent* event) {
    QGroupBox::hideEvent(event);
    emit closedUp(!escaped_);
}

// ---------------------------------------------------------------- cell editors

TCalendarDelegate::TCalendarDelegate(const TEventRowsModel& rows, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows) {}

QWidget* TCalendarDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    for (const scheduling::CalendarOption& calendar : rows_.Calendars()) {
        box->addItem(calendar.name, calendar.id);
    }
    return box;
}

void TCalendarDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    // findData gives -1 for an id that is not in the list, leaving the combo box with no
    // selection; setModelData then writes nothing.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
}

void TCalendarDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() >= 0) {
        model->setData(index, box->currentData());
    }
}

TDateTimeDelegate::TDateTimeDelegate(Kind kind, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind) {}

QWidget* TDateTimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    if (kind_ == Kind::Time) {
        auto* edit = new QTimeEdit(parent);
        edit->setDisplayFormat(QStringLiteral("hh:mm"));
        return edit;
    }
    auto* edit = new QDateEdit(parent);
    // The date editor uses DateEditFormat, so it always shows four-digit years, and it opens a
    // calendar pop-up.
    edit->setDisplayFormat(DateEditFormat());
    edit->setCalendarPopup(true);
    return edit;
}

void TDateTimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (kind_ == Kind::Time) {
        static_cast<QTimeEdit*>(editor)->setTime(index.data(Qt::EditRole).toTime());
    } else {
        static_cast<QDateEdit*>(editor)->setDate(index.data(Qt::EditRole).toDate());
    }
}

void TDateTimeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (kind_ == Kind::Time) {
        model->setData(index, static_cast<QTimeEdit*>(editor)->time());
    } else {
        model->setData(index, static_cast<QDateEdit*>(editor)->date());
    }
}

} // namespace kestova::appointments
