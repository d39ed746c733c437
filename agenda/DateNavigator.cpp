/*
 * Keeps a month calendar in step with a scheduler control: choosing a date moves the control and
 * emits dateChosen, while the control's selection changes move the chosen date back, with
 * following_ stopping the two from looping. refreshFormats repaints the control's shown days and
 * the store's holidays whenever the selection, layout or store changes.
 */
#include "agenda/DateNavigator.h"

#include "agenda/SchedulerColors.h"
#include "agenda/SchedulerControl.h"
#include "ui/VEL_Styles.h"

#include <QTextCharFormat>

namespace kestova::agenda {

namespace {

// Background of the days the control currently shows.
const QColor ShownDay(214, 232, 250);

} // namespace

TDateNavigator::TDateNavigator(QWidget* parent) : QCalendarWidget(parent) {
    setSelectionMode(QCalendarWidget::SingleSelection);
    setGridVisible(false);
    if (const ui::VEL_Styles::Style* header =
            ui::VEL_Styles::Find(QStringLiteral("dateNavigatorHeader"))) {
        QTextCharFormat format;
        format.setBackground(header->Color.value_or(Qt::white));
        format.setForeground(header->TextColor.value_or(Qt::black));
        setHeaderTextFormat(format);
    }
    connect(this, &QCalendarWidget::selectionChanged, this, &TDateNavigator::userSelected);
}

void TDateNavigator::LinkTo(TSchedulerControl* control) {
    // Drops every connection to the previous control and its store; a null control leaves the
    // calendar unlinked with its formats untouched.
    if (control_ != nullptr) {
        disconnect(control_, nullptr, this, nullptr);
        disconnect(&control_->Store(), nullptr, this, nullptr);
    }
    control_ = control;
    if (control_ == nullptr) {
        return;
    }
    connect(control_, &TSchedulerControl::selectionChanged, this, &TDateNavigator::follow);
    connect(control_, &TSchedulerControl::layoutChanged, this, &TDateNavigator::refreshFormats);
    connect(&control_->Store(), &data::TSchedulerStore::changed, this,
            &TDateNavigator::refreshFormats);
    follow();
}

void TDateNavigator::userSelected() {
    // Ignores the selection change that follow makes itself.
    if (following_ || control_ == nullptr) {
        return;
    }
    const QDate date = selectedDate();
    control_->GoToDate(date);
    emit dateChosen(date);
}

void TDateNavigator::follow() {
    const QDate date = data::dateOfDay(data::dayOf(control_->SelectionStart()));
    following_ = true;
    setSelectedDate(date);
    following_ = false;
    refreshFormats();
}

void TDateNavigator::refreshFormats() {
    setDateTextFormat(QDate(), QTextCharFormat()); // clears every date's format
    if (control_ == nullptr) {
        return;
    }
    for (const QDate& date : control_->SelectedDays()) {
        QTextCharFormat format;
        format.setBackground(ShownDay);
        setDateTextFormat(date, format);
    }
    for (const QDate& date : control_->Store().HolidayDates()) {
        // Starts from the day's existing format so a shown holiday keeps its background and only
        // gains the text colour and bold weight.
        QTextCharFormat format = dateTextFormat(date);
        format.setForeground(SchedulerColors::HolidayText);
        format.setFontWeight(QFont::Bold);
        setDateTextFormat(date, format);
    }
}

} // namespace kestova::agenda
