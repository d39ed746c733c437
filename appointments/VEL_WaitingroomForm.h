#pragma once
// The waiting room in a window of its own: the patients waiting, with their appointment,
// treatment, calendars and how long they have waited, filtered by a calendar if the
// user likes. From here patients go into treatment, or their appointment ends finished
// or cancelled; or the window closes and the opener shows a waiting patient's
// appointment.
//
// The list is the data module's waiting-room list, the one the scheduler window's panel
// shows as well: a calendar chosen here filters both, until it is chosen again.

#include "appointments/WaitingroomGrid.h"
#include "appointments/WaitingroomHost.h"
#include "data/QX_FBDataSet.h"
#include "data/VEL_DataModul.h"
#include "ui/VEL_Leer_Modal.h"
#include "ui/ZOR_Panel.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cstdint>

namespace kestova::appointments {

class TVELWaitingroomFM : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    TVELWaitingroomFM(QWidget* owner, data::TDM& dm, IWaitingroomHost& host);

    // Shows the window modally. When it closes asking for the chosen patient's
    // appointment, the host shows it.
    void Execute();

    // The appointment of the row last chosen; -1 for none.
    std::int32_t SelectedEventId() const { return selectedEventId_; }

    ui::TZORPanel* PanWaiting = nullptr;
    QLabel* LabSortByResource = nullptr;
    // The calendars to filter by, "All" first; item data: the calendar's id (0 for all).
    QComboBox* cxLCBWaitingroomSortByResource = nullptr;
    TWaitingroomGrid* cxGridWaitingroom = nullptr;
    TWaitingroomModel* WaitingroomModel = nullptr;
    QPushButton* cxBtnShowEvent = nullptr;
    QPushButton* cxBtnClose = nullptr;
    QMenu* pUpInfoWaitinglist = nullptr;
    QAction* pUpWaiInTreatment = nullptr;
    QAction* pUpWaiEvtFinished = nullptr;
    QAction* pUpWaiEvtDiscontinued = nullptr;
    QAction* pUpWaiShowEvent = nullptr; // hidden

    // Every calendar of the clinic with its group, staff calendars first.
    data::TQXFBDataSet dtWaitingResources;

public slots:
    void cxLookupComboBox1PropertiesEditValueChanged();
    void cxGridWaitingroomDBTableView1CellClick(const QModelIndex& index);
    void pUpInfoWaitinglistPopup();
    void pUpWaiInTreatmentClick();
    void pUpWaiEvtFinishedClick();
    void pUpWaiEvtDiscontinuedClick();
    void cxBtnShowEventMouseDown();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void createWidgets();
    void createMenu();
    void layOutWidgets();
    void connectWidgets();
    void configureColumns();
    void FormShow();
    void FormClose();
    void fillCalendarFilter();
    void UpdateButtons();
    void selectRow(int row);
    void setStatusOfSelected(scheduling::EventStatus status);
    QString text(const char* id) const;

    data::TDM& dm_;
    IWaitingroomHost& host_;
    std::int32_t selectedEventId_ = -1;
};

} // namespace kestova::appointments
