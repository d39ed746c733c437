/*
 * The waiting-room window builds its widgets and fills a calendar filter from a query whose "All"
 * row is bound as a parameter. It shows the data module's waiting-room dataset through
 * TWaitingroomModel, with five visible columns. Clicking a row, or opening the context menu on
 * one, stores that row's event id in selectedEventId_. That id enables the show button and the
 * menu. Each menu item passes the id and a status to the host and clears the choice. The show
 * button accepts the dialog, and Execute then asks the host to show that appointment.
 */
#include "appointments/VEL_WaitingroomForm.h"

#include "appointments/VEL_WaitingroomForm_Lang.h"
#include "data/DialogService.h"
#include "ui/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kestova::appointments {

using scheduling::EventStatus;

namespace {

// The calendars of the clinic behind "All", staff calendars first. The text of "All"
// is a parameter, so the list sorts as one.
const char* const CalendarListSql =
    "SELECT ResourceID, ResourceName, GroupID, GroupType FROM ( SELECT 0 as ResourceID, "
    "cast(:ALLNAME as varchar(50)) as ResourceName, 1 as GroupID, 1 as GroupType from "
    "rdb$database UNION SELECT s.SR_RESOURCEID as ResourceID, s.SR_RESOURCENAME as "
    "ResourceName, s.SR_GROUPID as GroupID, g.GR_TYPE as GroupType  FROM "
    "SCHEDULER_RESOURCES_VIEW s Left Join ZO$SC_GROUP g on g.GR_GROUPID = s.SR_GROUPID ) ORDER "
    "BY GroupType DESC, GroupID, ResourceID ";

// Shown first, then the columns kept for the program only.
const QList<data::TDataSetColumn> WindowColumns = {
    {QStringLiteral("WAI_FULLNAME"), {}},
    {QStringLiteral("WAI_EVENTSTART"), {}},
    {QStringLiteral("WAI_TREATMENTTITLE"), {}},
    {QStringLiteral("Resource"), {}},
    {QStringLiteral("Waiting"), {}},
    {QStringLiteral("WAI_PATIENTID"), {}},
    {QStringLiteral("WAI_EVENTID"), {}},
    {QStringLiteral("WAI_START"), {}},
    {QStringLiteral("Waitingtime"), {}},
};
// Only the first five entries of WindowColumns are shown; configureColumns hides columns 5 to 8,
// from WAI_PATIENTID to Waitingtime.
constexpr int VisibleColumns = 5;
// One text id per entry of WindowColumns, in the same order; an empty id gives an empty caption in
// retranslate.
const char* const ColumnCaptions[] = {
    "colPatient", "colEventStart", "colTreatment", "colResource", "colWaiting", "", "",
    "",           "colWaitingtime"};

// Starting widths in pixels; the header stays Interactive, so the user can still resize these
// columns.
constexpr int PatientWidth = 180;
constexpr int TreatmentWidth = 160;

// Adds an action without text; its object name doubles as its key in the text table, which
// retranslate reads back.
QAction* menuItem(QMenu* menu, const char* name) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// The order matters: retranslate writes into the widgets and menu, so they must exist first.
// configureColumns needs the model already set on the grid, so it knows columnCount.
TVELWaitingroomFM::TVELWaitingroomFM(QWidget* owner, data::TDM& dm, IWaitingroomHost& host)
    : ui::TVELLeer_Modal(owner), dtWaitingResources(dm.Connection()), dm_(dm), host_(host) {
    setObjectName(QStringLiteral("TVELWaitingroomFM"));
    dtWaitingResources.setObjectName(QStringLiteral("dtWaitingResources"));
    // The query is set once here; ALLNAME is bound anew on each show in fillCalendarFilter.
    dtWaitingResources.SelectSQL = QString::fromLatin1(CalendarListSql);
    createWidgets();
    createMenu();
    layOutWidgets();
    configureColumns();
    connectWidgets();
    retranslate();
    resize(1000, 480);
}

QString TVELWaitingroomFM::text(const char* id) const {
    return TVELWaitingroomFM_Texts().text(QString::fromLatin1(id));
}

// ---------------------------------------------------------------- building

void TVELWaitingroomFM::createWidgets() {
    PanWaiting = new ui::TZORPanel(this);
    PanWaiting->setObjectName(QStringLiteral("PanWaiting"));
    LabSortByResource = new QLabel(this);
    cxLCBWaitingroomSortByResource = new QComboBox(this);
    cxLCBWaitingroomSortByResource->setObjectName(QStringLiteral("cxLCBWaitingroomSortByResource"));
    cxLCBWaitingroomSortByResource->setMinimumWidth(220);
    cxGridWaitingroom = new TWaitingroomGrid(this);
    cxGridWaitingroom->setObjectName(QStringLiteral("cxGridWaitingroom"));
    WaitingroomModel = new TWaitingroomModel(dm_.dtWaitingroom, WindowColumns, cxGridWaitingroom);
    // The host, not this window: the grid still asks while the window is torn down.
    WaitingroomModel->WaitingLimitMinutes = [&host = host_] { return host.WaitingLimitMinutes(); };
    WaitingroomModel->WaitingTimeBold = true;
    cxGridWaitingroom->setModel(WaitingroomModel);
    cxBtnShowEvent = new QPushButton(this);
    cxBtnShowEvent->setObjectName(QStringLiteral("cxBtnShowEvent"));
    // Without this, a QPushButton in a dialog may become the default button, and Enter would press
    // it.
    cxBtnShowEvent->setAutoDefault(false);
    cxBtnClose = new QPushButton(this);
    cxBtnClose->setObjectName(QStringLiteral("cxBtnClose"));
    cxBtnClose->setAutoDefault(false);
}

void TVELWaitingroomFM::createMenu() {
    pUpInfoWaitinglist = new QMenu(this);
    pUpInfoWaitinglist->setObjectName(QStringLiteral("pUpInfoWaitinglist"));
    pUpWaiInTreatment = menuItem(pUpInfoWaitinglist, "pUpWaiInTreatment");
    pUpWaiEvtFinished = menuItem(pUpInfoWaitinglist, "pUpWaiEvtFinished");
    pUpWaiEvtDiscontinued = menuItem(pUpInfoWaitinglist, "pUpWaiEvtDiscontinued");
    pUpWaiShowEvent = menuItem(pUpInfoWaitinglist, "pUpWaiShowEvent");
    // Hidden but kept, so retranslate still gives it a text.
    pUpWaiShowEvent->setVisible(false); // the button shows the appointment
}

void TVELWaitingroomFM::layOutWidgets() {
    // The panel's bold caption font stays with the caption.
    auto* content = new QWidget(PanWaiting);
    content->setFont(font());
    auto* filter = new QHBoxLayout;
    filter->addWidget(LabSortByResource);
    filter->addWidget(cxLCBWaitingroomSortByResource);
    filter->addStretch();
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(4, 6, 4, 4);
    list->addLayout(filter);
    list->addWidget(cxGridWaitingroom, 1);
    PanWaiting->AlignChild(content, ui::TAlign::Client);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxBtnShowEvent);
    buttons->addWidget(cxBtnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(PanWaiting, 1);
    column->addLayout(buttons);
}

void TVELWaitingroomFM::configureColumns() {
    QHeaderView* header = cxGridWaitingroom->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->resizeSection(0, PatientWidth);
    // The appointment's date and time and the waiting time are read whole, in every
    // language's caption.
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Column 3, the resource, takes the leftover width, because the grid turns off stretching of
    // the last section.
    header->resizeSection(2, TreatmentWidth);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setSectionResizeMode(4, QHeaderView::ResizeToContents);
    // Hides every column from VisibleColumns up to the model's last, for example 5 to 8 with the
    // nine WindowColumns.
    for (int column = VisibleColumns; column < WaitingroomModel->columnCount(); ++column) {
        cxGridWaitingroom->setColumnHidden(column, true);
    }
}

void TVELWaitingroomFM::connectWidgets() {
    // currentIndexChanged also fires when items are cleared or added, which is why
    // fillCalendarFilter blocks this combo's signals.
    connect(cxLCBWaitingroomSortByResource, &QComboBox::currentIndexChanged, this,
            [this] { ui::runGuarded([this] { cxLookupComboBox1PropertiesEditValueChanged(); }); });
    connect(cxGridWaitingroom, &QAbstractItemView::clicked, this,
            &TVELWaitingroomFM::cxGridWaitingroomDBTableView1CellClick);
    connect(cxGridWaitingroom, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // A right-click on a row makes that row current first, so pUpInfoWaitinglistPopup
                // reads it. A click on empty space keeps the earlier current index.
                const QModelIndex under = cxGridWaitingroom->indexAt(at);
                if (under.isValid()) {
                    cxGridWaitingroom->setCurrentIndex(under);
                }
                pUpInfoWaitinglistPopup();
                pUpInfoWaitinglist->popup(cxGridWaitingroom->viewport()->mapToGlobal(at));
            });
    // Each menu action is paired with its handler; the lambda captures the member pointer by
    // value.
    const std::pair<QAction*, void (TVELWaitingroomFM::*)()> items[] = {
        {pUpWaiInTreatment, &TVELWaitingroomFM::pUpWaiInTreatmentClick},
        {pUpWaiEvtFinished, &TVELWaitingroomFM::pUpWaiEvtFinishedClick},
        {pUpWaiEvtDiscontinued, &TVELWaitingroomFM::pUpWaiEvtDiscontinuedClick},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this,
                [this, handler] { ui::runGuarded([&] { (this->*handler)(); }); });
    }
    connect(cxBtnShowEvent, &QPushButton::clicked, this,
            &TVELWaitingroomFM::cxBtnShowEventMouseDown);
    // Closing rejects the dialog, so Execute shows no appointment.
    connect(cxBtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TVELWaitingroomFM::retranslate() {
    setWindowTitle(text("Caption"));
    PanWaiting->setCaptionText(text("PanWaiting"));
    LabSortByResource->setText(text("LabSortByResource"));
    // The "All" item carries data 0, so a language change renames it in place without querying
    // again.
    if (const int all = cxLCBWaitingroomSortByResource->findData(0); all >= 0) {
        cxLCBWaitingroomSortByResource->setItemText(all, text("IDS_1"));
    }
    QStringList captions;
    for (const char* id : ColumnCaptions) {
        captions << (*id ? text(id) : QString());
    }
    WaitingroomModel->SetCaptions(captions);
    cxGridWaitingroom->SetEmptyText(text("WaitingroomEmpty"));
    // Two texts joined by a line break give the button two lines.
    cxBtnShowEvent->setText(text("cxBtnShowEvent.1") + QLatin1Char('\n') +
                            text("cxBtnShowEvent.2"));
    cxBtnClose->setText(text("cxBtnClose"));
    for (QAction* action :
         {pUpWaiInTreatment, pUpWaiEvtFinished, pUpWaiEvtDiscontinued, pUpWaiShowEvent}) {
        // The action's object name is its text key, so renaming an action also needs a matching
        // key in the table.
        action->setText(text(action->objectName().toLatin1().constData()));
    }
}

// ---------------------------------------------------------------- opening and closing

void TVELWaitingroomFM::Execute() {
    // Only the show button accepts the dialog. FormShow and every status change reset the id to
    // -1, so the host is called only for a row chosen in this showing.
    if (exec() == QDialog::Accepted && selectedEventId_ != -1) {
        host_.ShowAppointment(selectedEventId_);
    }
}

void TVELWaitingroomFM::showEvent(QShowEvent* event) {
    ui::TVELLeer_Modal::showEvent(event);
    // A spontaneous show, one sent by the window system such as after a restore, does not refill
    // the filter or reset the choice.
    if (!event->spontaneous()) {
        ui::runGuarded([this] { FormShow(); });
    }
}

void TVELWaitingroomFM::FormShow() {
    fillCalendarFilter();
    // A failed status change leaves the list closed; the window shows it again.
    if (!dm_.dtWaitingroom.Active()) {
        dm_.dtWaitingroom.Open();
    }
    selectedEventId_ = -1;
    UpdateButtons();
}

// The filter shows the calendar the list is filtered by now, as the scheduler window
// may have shown the list filtered since this window last closed.
void TVELWaitingroomFM::fillCalendarFilter() {
    // Blocks signals while the list is rebuilt, so no item change filters the shared waiting-room
    // list.
    const QSignalBlocker quiet(cxLCBWaitingroomSortByResource);
    cxLCBWaitingroomSortByResource->clear();
    dtWaitingResources.Close();
    // Bound on each show, so the "All" row has the current language's name.
    dtWaitingResources.setParam(QStringLiteral("ALLNAME"), text("IDS_1"));
    dtWaitingResources.Open();
    for (dtWaitingResources.First(); !dtWaitingResources.Eof(); dtWaitingResources.Next()) {
        cxLCBWaitingroomSortByResource->addItem(
            dtWaitingResources.FieldByName(QStringLiteral("RESOURCENAME")).AsString(),
            dtWaitingResources.FieldByName(QStringLiteral("RESOURCEID")).AsInteger());
    }
    // If the current filter calendar is no longer listed, findData gives -1 and std::max turns it
    // into index 0. Signals are still blocked, so this does not filter again.
    const int shown = cxLCBWaitingroomSortByResource->findData(dm_.WaitingroomCalendarId());
    cxLCBWaitingroomSortByResource->setCurrentIndex(std::max(shown, 0));
}

void TVELWaitingroomFM::done(int result) {
    // Runs on every way of closing, accept or reject, before the base class ends the dialog.
    FormClose();
    ui::TVELLeer_Modal::done(result);
}

void TVELWaitingroomFM::FormClose() {
    dtWaitingResources.Close();
}

// ---------------------------------------------------------------- the list

void TVELWaitingroomFM::cxLookupComboBox1PropertiesEditValueChanged() {
    // The item data is the calendar id, 0 for "All".
    const std::int32_t calendarId = cxLCBWaitingroomSortByResource->currentData().toInt();
    // If filtering fails, the combo goes back to "All" with its signals blocked, so this handler
    // is not entered a second time.
    if (!dm_.FilterWaitingroom(calendarId)) {
        const QSignalBlocker quiet(cxLCBWaitingroomSortByResource);
        cxLCBWaitingroomSortByResource->setCurrentIndex(
            cxLCBWaitingroomSortByResource->findData(0));
    }
    // A new filter may drop the chosen row, so the choice is cleared.
    selectedEventId_ = -1;
    UpdateButtons();
}

void TVELWaitingroomFM::selectRow(int row) {
    // The column is found by name, so the order of WindowColumns may change. A row of -1 or past
    // the end gives an invalid index and so -1.
    const QModelIndex eventId =
        WaitingroomModel->index(row, WaitingroomModel->ColumnOf(QStringLiteral("WAI_EVENTID")));
    selectedEventId_ = eventId.isValid() ? eventId.data(Qt::EditRole).toInt() : -1;
}

void TVELWaitingroomFM::cxGridWaitingroomDBTableView1CellClick(const QModelIndex& index) {
    selectRow(index.row());
    UpdateButtons();
}

void TVELWaitingroomFM::pUpInfoWaitinglistPopup() {
    // If there is no current index, its row is -1, which clears the choice.
    selectRow(cxGridWaitingroom->currentIndex().row());
}

// The menu is there only while a patient is chosen.
void TVELWaitingroomFM::UpdateButtons() {
    const bool chosen = selectedEventId_ != -1;
    cxBtnShowEvent->setEnabled(chosen);
    // With PreventContextMenu the grid never sends customContextMenuRequested, so the user must
    // left-click a row before right-clicking it.
    cxGridWaitingroom->setContextMenuPolicy(chosen ? Qt::CustomContextMenu
                                                   : Qt::PreventContextMenu);
}

// ---------------------------------------------------------------- statuses

void TVELWaitingroomFM::setStatusOfSelected(EventStatus status) {
    if (selectedEventId_ == -1) {
        return;
    }
    // The id is copied and the choice cleared before the host is called, so the button and menu
    // are off while the status changes.
    const std::int32_t eventId = selectedEventId_;
    selectedEventId_ = -1;
    UpdateButtons();
    host_.ChangeEventStatus(eventId, status);
}

void TVELWaitingroomFM::pUpWaiInTreatmentClick() {
    setStatusOfSelected(EventStatus::InTreatment);
}

void TVELWaitingroomFM::pUpWaiEvtFinishedClick() {
    setStatusOfSelected(EventStatus::Finished);
}

void TVELWaitingroomFM::pUpWaiEvtDiscontinuedClick() {
    // The "discontinued" item maps to EventStatus::Cancelled.
    setStatusOfSelected(EventStatus::Cancelled);
}

// ---------------------------------------------------------------- showing an appointment

void TVELWaitingroomFM::cxBtnShowEventMouseDown() {
    // With no row chosen, a message is shown and the window stays open.
    if (selectedEventId_ == -1) {
        data::showMessage(text("IDS_0"), data::DialogIcon::Information);
        return;
    }
    // accept runs done, and so FormClose, then Execute hands selectedEventId_ to the host.
    accept();
}

} // namespace kestova::appointments
