#pragma once
// The user's own calendar selection: which calendars the scheduler shows (checked) and
// in which order (the list's). It lists the scheduler store's calendars in their current
// order; "Speichern" stores the list for the logged-in user and applies it to the store
// at once, "Abbrechen" changes nothing.

#include "data/QX_FBConnect.h"
#include "data/SchedulerStore.h"
#include "scheduling/UserCalendars.h"
#include "ui/VEL_Leer_Modal.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <vector>

namespace kestova::admin {

class TVELUserKalender : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    // The store is the scheduler's; userName is the logged-in user's, as typed at login.
    TVELUserKalender(QWidget* owner, data::TSchedulerStore& store, data::TQXFBConnect& connection,
                     QString userName);

    QLabel* lbl_Hinweis;
    // One checkable entry per calendar: text = caption, Qt::UserRole = resource id.
    QListWidget* Resources;
    QPushButton* Btn_NachOben;
    QPushButton* Btn_NachUnten;
    QPushButton* Btn_AlleAktivieren;
    QPushButton* Btn_AlleDeaktivieren;
    QPushButton* Btn_Speichern;
    QPushButton* Btn_Abbrechen;

    // The list as it stands, in order.
    std::vector<scheduling::UserCalendarEntry> ListedCalendars() const;

protected:
    void retranslate() override;

private:
    void createWidgets();
    void layOutWidgets();
    void connectWidgets();
    void fillList();
    void updateMoveButtons();

    void Btn_NachObenClick();
    void Btn_NachUntenClick();
    void moveSelected(int step);
    void checkAll(bool checked);
    void Btn_SpeichernClick();

    data::TSchedulerStore& store_;
    data::TQXFBConnect& connection_;
    QString userName_;
};

} // namespace kestova::admin
