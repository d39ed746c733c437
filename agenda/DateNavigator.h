#pragma once
// The month calendar beside the scheduler: one date at a time, linked to the control
// (choosing a date moves the control there; the control's selection moves the chosen
// date), holidays of the store in colour and the control's shown days marked.

#include <QCalendarWidget>
#include <QPointer>

namespace kestova::data {
class TSchedulerStore;
}

namespace kestova::agenda {

class TSchedulerControl;

class TDateNavigator : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TDateNavigator(QWidget* parent = nullptr);

    // Follows and moves this control; holidays come from its store.
    void LinkTo(TSchedulerControl* control);
    TSchedulerControl* LinkedControl() const { return control_; }

signals:
    // The user chose a date; the linked control has already moved there.
    void dateChosen(const QDate& date);

private:
    void userSelected();
    void follow();
    void refreshFormats();

    QPointer<TSchedulerControl> control_;
    bool following_ = false;
};

} // namespace kestova::agenda
