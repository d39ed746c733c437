// The scheduler window's waiting-room list: reading it, its menu, dropping entries on it,
// and the links of the top bar.

#include "appointments/VEL_EventRequestForm.h"
#include "appointments/VEL_WaitingroomForm.h"
#include "data/DialogService.h"
#include "scheduler/VEL_Scheduler.h"
#include "ui/ErrorDisplay.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace kestova::scheduler {

using scheduling::EventStatus;

namespace {

constexpr int WaitingroomInterval = 10'000; // ms

const QList<data::TDataSetColumn> PanelColumns = {
    {QStringLiteral("WAI_FULLNAME"), {}},
    {QStringLiteral("Resource"), {}},
    {QStringLiteral("Waiting"), {}},
};

constexpr int PatientMinimumWidth = 110;
constexpr int PatientWidth = 180;
constexpr int ResourceWidth = 150;
constexpr int WaitingWidth = 75;

// The panel is narrow: the calendars take what the name and the waiting time leave.
void sizePanelColumns(appointments::TWaitingroomGrid& grid) {
    QHeaderView* header = grid.horizontalHeader();
    // The calendars a patient waits for are the longest text; they take the room left.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    // The waiting time's caption is longer than its values in most languages; it is
    // shown whole.
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->resizeSection(0, PatientWidth);
    grid.setMinimumWidth(PatientMinimumWidth + ResourceWidth + WaitingWidth +
                         2 * grid.frameWidth());
}

} // namespace

// ---------------------------------------------------------------- building

void TVELScheduler::buildWaitingroom() {
    cxGridWaitingroom = new appointments::TWaitingroomGrid(PanWaitingroom->body());
    cxGridWaitingroom->setObjectName(QStringLiteral("cxGridWaitingroom"));
    WaitingroomModel = new appointments::TWaitingroomModel(context_.dm.dtWaitingroom, PanelColumns,
                                                           cxGridWaitingroom);
    WaitingroomModel->WaitingLimitMinutes = [this] { return settings_.waitingLimitMinutes; };
    cxGridWaitingroom->setModel(WaitingroomModel);
    sizePanelColumns(*cxGridWaitingroom);
    auto* fill = new QVBoxLayout(PanWaitingroom->body());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(cxGridWaitingroom);

    pUpInfoWaitinglist = new QMenu(this);
    pUpInfoWaitinglist->setObjectName(QStringLiteral("pUpInfoWaitinglist"));
    const std::pair<QAction**, const char*> items[] = {
        {&pUpWaiShowEvent, "pUpWaiShowEvent"},
        {&pUpWaiInTreatment, "pUpWaiInTreatment"},
        {&pUpWaiEvtFinished, "pUpWaiEvtFinished"},
        {&pUpWaiEvtDiscontinued, "pUpWaiEvtDiscontinued"},
    };
    for (const auto& [action, name] : items) {
        *action = pUpInfoWaitinglist->addAction(QString());
        (*action)->setObjectName(QString::fromLatin1(name));
    }
    connect(pUpWaiShowEvent, &QAction::triggered, this, &TVELScheduler::pUpWaiShowEventClick);
    connect(pUpWaiInTreatment, &QAction::triggered, this, &TVELScheduler::pUpWaiInTreatmentClick);
    connect(pUpWaiEvtFinished, &QAction::triggered, this, &TVELScheduler::pUpWaiEvtFinishedClick);
    connect(pUpWaiEvtDiscontinued, &QAction::triggered, this,
            &TVELScheduler::pUpWaiEvtDiscontinuedClick);
    connect(cxGridWaitingroom, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                pUpInfoWaitinglist->popup(cxGridWaitingroom->viewport()->mapToGlobal(at));
            });
    connect(cxGridWaitingroom, &QAbstractItemView::doubleClicked, this,
            &TVELScheduler::cxGridWaitingroomDBTableView1CellDblClick);

    cxGridWaitingroom->DragOver = [this](std::int32_t entryId) {
        return cxGridWaitingroomDBTableView1DragOver(entryId);
    };
    cxGridWaitingroom->DragDrop = [this](std::int32_t entryId) {
        cxGridWaitingroomDBTableView1DragDrop(entryId);
    };

    TimerWaitingroom.setInterval(WaitingroomInterval);
    connect(&TimerWaitingroom, &QTimer::timeout, this,
            [this] { ui::runGuarded([this] { TimerWaitingroomTimer(); }); });
}

// ---------------------------------------------------------------- reading

void TVELScheduler::RefreshWaitingRoom() {
    context_.dm.dtWaitingroom.Reopen();
    attachWaitingroomMenu(!context_.dm.dtWaitingroom.IsEmpty());
}

void TVELScheduler::attachWaitingroomMenu(bool attached) {
    cxGridWaitingroom->setContextMenuPolicy(attached ? Qt::CustomContextMenu
                                                     : Qt::PreventContextMenu);
}

bool TVELScheduler::WaitingroomMenuAttached() const {
    return cxGridWaitingroom->contextMenuPolicy() == Qt::CustomContextMenu;
}

// The waiting times grow: the list is read again, its menu stays as it is. Not while
// that menu is open: it acts on the row it was opened on.
void TVELScheduler::TimerWaitingroomTimer() {
    if (pUpInfoWaitinglist->isVisible()) {
        return;
    }
    context_.dm.dtWaitingroom.Reopen();
}

// The appointment of the row the list's cursor is on; 0 when there is none.
std::int32_t TVELScheduler::focusedWaitingEventId() {
    data::TDataSet& waitingroom = context_.dm.dtWaitingroom;
    if (!waitingroom.Active() || waitingroom.IsEmpty()) {
        return 0;
    }
    const QModelIndex focused = cxGridWaitingroom->currentIndex();
    if (focused.isValid() && focused.row() < waitingroom.RecordCount()) {
        waitingroom.setRecNo(focused.row());
    }
    return waitingroom.FieldByName(QStringLiteral("WAI_EVENTID")).AsInteger();
}

std::vector<std::int32_t> TVELScheduler::waitingPatients() {
    std::vector<std::int32_t> patients;
    data::TDataSet& waitingroom = context_.dm.dtWaitingroom;
    if (!waitingroom.Active()) {
        return patients;
    }
    for (waitingroom.First(); !waitingroom.Eof(); waitingroom.Next()) {
        patients.push_back(waitingroom.FieldByName(QStringLiteral("WAI_PATIENTID")).AsInteger());
    }
    return patients;
}

// ---------------------------------------------------------------- menu

void TVELScheduler::pUpWaiShowEventClick() {
    const std::int32_t eventId = focusedWaitingEventId();
    if (eventId == 0) {
        return;
    }
    ShowAppointment(eventId);
}

// The editor gives up what it holds: the user asked for the waiting patient's appointment.
void TVELScheduler::ShowAppointment(std::int32_t eventId) {
    EventEdit->CloseEditor();
    const std::int32_t linkId = FirstLinkId(eventId);
    if (!findEntry(linkId)) {
        data::showMessage(text("NoResources"), data::DialogIcon::Information);
        return;
    }
    OpenEntry(linkId, false);
}

// The patient is in the practice: no question about the day.
void TVELScheduler::setStatusOfWaitingPatient(EventStatus status) {
    const std::int32_t eventId = focusedWaitingEventId();
    if (eventId == 0) {
        return;
    }
    ChangeEventStatus(eventId, status);
}

int TVELScheduler::WaitingLimitMinutes() const {
    return settings_.waitingLimitMinutes;
}

void TVELScheduler::ChangeEventStatus(std::int32_t eventId, EventStatus status) {
    UpdateEventStatus(eventId, status);
    RefreshWaitingRoom();
}

void TVELScheduler::pUpWaiInTreatmentClick() {
    setStatusOfWaitingPatient(EventStatus::InTreatment);
}

void TVELScheduler::pUpWaiEvtFinishedClick() {
    setStatusOfWaitingPatient(EventStatus::Finished);
}

void TVELScheduler::pUpWaiEvtDiscontinuedClick() {
    setStatusOfWaitingPatient(EventStatus::Cancelled);
}

void TVELScheduler::cxGridWaitingroomDBTableView1CellDblClick() {
    pUpWaiShowEventClick();
}

// ---------------------------------------------------------------- dropping

bool TVELScheduler::cxGridWaitingroomDBTableView1DragOver(std::int32_t) {
    const data::StoreEntry* dragged = context_.store.FindEntry(DraggedLinkId);
    return dragged && dragged->patientEvent;
}

void TVELScheduler::cxGridWaitingroomDBTableView1DragDrop(std::int32_t) {
    const data::StoreEntry* dragged = context_.store.FindEntry(DraggedLinkId);
    if (!dragged) {
        return;
    }
    const data::StoreEntry entry = *dragged;
    // Asked once the drag is over.
    QMetaObject::invokeMethod(
        this, [this, entry] { ui::runGuarded([&] { putIntoWaitingroom(entry); }); },
        Qt::QueuedConnection);
}

void TVELScheduler::putIntoWaitingroom(const data::StoreEntry& entry) {
    std::int32_t patientId = 0;
    FDS_GetEvent.setParam(QStringLiteral("EVENTID"), entry.eventId);
    FDS_GetEvent.ExecQuery();
    if (!FDS_GetEvent.Eof()) {
        patientId = FDS_GetEvent.FieldByName(QStringLiteral("PH_PATIENTID")).toInt();
    }
    FDS_GetEvent.Close();
    switch (scheduling::WaitingroomDropFor(patientId, waitingPatients(),
                                           data::fromNaiveMs(entry.start).date(),
                                           QDate::currentDate())) {
    case scheduling::WaitingroomDrop::AlreadyWaiting:
        data::showMessage(text("IDS_9"));
        DragActive = false;
        return;
    case scheduling::WaitingroomDrop::AskFirst:
        if (data::showMessage(text("IDS_217"), data::DialogIcon::Confirmation,
                              data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
            return;
        }
        break;
    case scheduling::WaitingroomDrop::PutIn:
        break;
    }
    if (entry.eventId != 0) {
        UpdateEventStatus(entry.eventId, EventStatus::Waiting);
        RefreshWaitingRoom();
    }
    DraggedLinkId = 0;
}

// ---------------------------------------------------------------- links

// The waiting-room window works on the list this window shows: whatever it changed, the
// list's menu follows once it has closed.
void TVELScheduler::JvLabWaitingroomClick() {
    ui::runGuarded([this] {
        appointments::TVELWaitingroomFM waitingroom(this, context_.dm, *this);
        waitingroom.Execute();
        RefreshWaitingRoom();
    });
}

// The requests of the day the month calendar shows; a new one lasts one slot of the day
// view.
void TVELScheduler::LabEventRequestClick() {
    ui::runGuarded([this] {
        appointments::TVELEventRequestFM requests(this, appointments::TVELEventRequestFM::ListMode,
                                                  *EventEdit, context_.connection);
        requests.DefaultDuration = TimeScale();
        requests.SetDate(cxDateNavigator->selectedDate());
        requests.exec();
    });
}

} // namespace kestova::scheduler
