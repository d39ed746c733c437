// What the user does to appointments in the scheduler window: the entry and cell menus,
// opening, creating and deleting, the patient status, clicks and double clicks while the
// editor is open, and moving an entry by mouse.

#include "data/DbError.h"
#include "data/DialogService.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/EventStatus.h"
#include "ui/ErrorDisplay.h"

#include <QCursor>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <functional>

namespace kestova::scheduler {

using data::NaiveMs;
using scheduling::EventStatus;

namespace {

// Runs after the event being handled, so a drag has ended before anything is asked.
void later(QObject* context, std::function<void()> action) {
    // Handles what the user does with appointments in the scheduler control. buildSchedulerMenus
    // creates the entry and cell menus and connects their items; wireOperations attaches the drag
    // hooks, the control's signals and the top-bar links; retranslateOperations sets item texts.
    // Menu and key actions find the selected entry and then open it in EventEdit, delete it or
    // write a new status, after which the store and waiting room are brought up to date. A double
    // click only sets a flag, and the mouse release acts on it. A drag records the entry and the
    // grab offset and holds the reloader's swap; the drop is handled through a queued call that
    // moves the appointment through the editor and then selects the target time.
    QMetaObject::invokeMethod(
        context, [action = std::move(action)] { ui::runGuarded(action); }, Qt::QueuedConnection);
}

QAction* menuItem(QMenu* menu, const char* name) {
    // The text starts empty; retranslateOperations looks it up by the object name, so the name
    // must also be a text key.
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// ---------------------------------------------------------------- building

void TVELScheduler::buildSchedulerMenus() {
    // The parameter names EVENTID and lt_eventid must match the names later given to setParam; the
    // second query returns only the earliest linked resource.
    FDS_GetEvent.SQL = QStringLiteral("SELECT * FROM EVENT_VIEW where SC_EVENTID=:EVENTID");
    FDS_GetLinkedTo_ResID.SQL =
        QStringLiteral("select first 1 linked_to_resource_id from linked_to_resource where "
                       "lt_eventid=:lt_eventid order by beginn");
    schedulerEvtPopUp = new QMenu(this);
    schedulerEvtPopUp->setObjectName(QStringLiteral("schedulerEvtPopUp"));
    poOpenEvent = menuItem(schedulerEvtPopUp, "poOpenEvent");
    poDeleteEvent = menuItem(schedulerEvtPopUp, "poDeleteEvent");
    // Shown beside the item; the scheduler's own key handling deletes.
    poDeleteEvent->setShortcut(QKeySequence(Qt::Key_Delete));
    poDeleteEvent->setShortcutContext(Qt::WidgetShortcut);
    N1 = schedulerEvtPopUp->addSeparator();
    poWaitingroom = menuItem(schedulerEvtPopUp, "poWaitingroom");
    poTreatment = menuItem(schedulerEvtPopUp, "poTreatment");
    poEventFinished = menuItem(schedulerEvtPopUp, "poEventFinished");
    poEventDiscontinued = menuItem(schedulerEvtPopUp, "poEventDiscontinued");
    N3 = schedulerEvtPopUp->addSeparator();

    schedulerPopUp = new QMenu(this);
    schedulerPopUp->setObjectName(QStringLiteral("schedulerPopUp"));
    poNewPatientEvt = menuItem(schedulerPopUp, "poNewPatientEvt");
    poNewEvt = menuItem(schedulerPopUp, "poNewEvt");

    // Each action is connected to its handler; the table keeps the actions and the handlers
    // paired.
    const std::pair<QAction*, void (TVELScheduler::*)()> items[] = {
        {poOpenEvent, &TVELScheduler::poOpenEventClick},
        {poDeleteEvent, &TVELScheduler::poDeleteEventClick},
        {poWaitingroom, &TVELScheduler::poWaitingroomClick},
        {poTreatment, &TVELScheduler::poTreatmentClick},
        {poEventFinished, &TVELScheduler::poEventFinishedClick},
        {poEventDiscontinued, &TVELScheduler::poEventDiscontinuedClick},
        {poNewPatientEvt, &TVELScheduler::poNewPatientEvtClick},
        {poNewEvt, &TVELScheduler::poNewEvtClick},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
    for (QMenu* menu : {schedulerEvtPopUp, schedulerPopUp}) {
        // Both menus refresh the status items before they appear, and errors there go through
        // runGuarded.
        connect(menu, &QMenu::aboutToShow, this,
                [this] { ui::runGuarded([this] { schedulerEvtPopUpPopup(); }); });
    }
}

void TVELScheduler::wireOperations() {
    agenda::SchedulerHooks& hooks = cxScheduler->Hooks;
    // The result decides whether a drag may start at all; DragOver then decides, for each place,
    // whether a drop is allowed there.
    hooks.BeforeDrag = [this](const data::StoreEntry& entry, NaiveMs time) {
        return cxSchedulerBeforeDragEvent(entry, time);
    };
    hooks.DragOver = [this](const agenda::HitInfo& target) { return cxSchedulerDragOver(target); };
    hooks.AfterDrag = [this](const data::StoreEntry& entry, const agenda::HitInfo& target) {
        cxSchedulerAfterDragEvent(entry, target);
    };
    // However a drag ends, this clears the drag state and releases the hold taken in
    // cxSchedulerBeforeDragEvent.
    connect(cxScheduler, &agenda::TSchedulerControl::dragFinished, this, [this] {
        DragActive = false;
        Reloader.HoldSwap(false);
    });
    connect(cxScheduler, &agenda::TSchedulerControl::contextMenuRequested, this,
            &TVELScheduler::cxSchedulerContextPopup);
    connect(cxScheduler, &agenda::TSchedulerControl::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                ui::runGuarded([&] { cxSchedulerKeyDown(key, modifiers); });
            });
    connect(cxScheduler, &agenda::TSchedulerControl::doubleClicked, this,
            &TVELScheduler::cxSchedulerDblClick);
    connect(cxScheduler, &agenda::TSchedulerControl::mouseReleased, this,
            [this](const agenda::HitInfo& hit, Qt::MouseButton button) {
                ui::runGuarded([&] { cxSchedulerMouseUp(hit, button); });
            });
    connect(cxScheduler, &agenda::TSchedulerControl::clicked, this,
            &TVELScheduler::cxSchedulerClick);

    const std::pair<TLinkLabel*, void (TVELScheduler::*)()> links[] = {
        {JvLabWaitingroom, &TVELScheduler::JvLabWaitingroomClick},
        {LabEventRequest, &TVELScheduler::LabEventRequestClick},
        {JvLabPrintScheduler, &TVELScheduler::JvLabPrintSchedulerClick},
        {JvLabEventSearch, &TVELScheduler::JvLabEventSearchClick},
        {JvLabDayInfo, &TVELScheduler::JvLabDayInfoClick},
    };
    for (const auto& [link, handler] : links) {
        connect(link, &TLinkLabel::clicked, this, handler);
    }
}

void TVELScheduler::retranslateOperations() {
    for (QAction* action : {poOpenEvent, poDeleteEvent, poWaitingroom, poTreatment, poEventFinished,
                            poEventDiscontinued, poNewPatientEvt, poNewEvt, pUpWaiShowEvent,
                            pUpWaiInTreatment, pUpWaiEvtFinished, pUpWaiEvtDiscontinued}) {
        // Each action's object name is its text key, so every action listed here needs a name.
        action->setText(text(action->objectName().toLatin1().constData()));
    }
    WaitingroomModel->SetCaptions({text("colPatient"), text("colResource"), text("colWaiting")});
    cxGridWaitingroom->SetEmptyText(text("WaitingroomEmpty"));
}

// ---------------------------------------------------------------- selection

bool TVELScheduler::editorShown() const {
    // isHidden checks the widget's own flag, so the editor counts as shown even when an ancestor
    // is hidden.
    return !qxPanEventMaskBG->isHidden();
}

const data::StoreEntry* TVELScheduler::SelectedEntry() const {
    return cxScheduler->SelectedEntry();
}

std::int32_t TVELScheduler::SelectedEventId() const {
    const data::StoreEntry* entry = SelectedEntry();
    // Gives -1 when nothing is selected or the entry has no event id (0); callers test for a value
    // above 0.
    return entry && entry->eventId != 0 ? entry->eventId : -1;
}

std::int32_t TVELScheduler::FirstLinkId(std::int32_t eventId) {
    FDS_GetLinkedTo_ResID.setParam(QStringLiteral("lt_eventid"), eventId);
    FDS_GetLinkedTo_ResID.ExecQuery();
    // Gives 0 when the event has no linked resource. The dataset is closed afterwards, so the next
    // call runs the query again.
    const std::int32_t linkId =
        FDS_GetLinkedTo_ResID.Eof()
            ? 0
            : FDS_GetLinkedTo_ResID.FieldByName(QStringLiteral("LINKED_TO_RESOURCE_ID")).toInt();
    FDS_GetLinkedTo_ResID.Close();
    return linkId;
}

// An entry saved at another desk a moment ago may not have reached the store yet.
const data::StoreEntry* TVELScheduler::findEntry(std::int32_t entryId) {
    // Id 0 returns null without looking in the store. On a miss, the reloader catches up once and
    // the lookup is repeated; if the entry is still missing, the result is null.
    if (entryId == 0) {
        return nullptr;
    }
    if (const data::StoreEntry* entry = context_.store.FindEntry(entryId)) {
        return entry;
    }
    Reloader.CatchUp();
    return context_.store.FindEntry(entryId);
}

bool TVELScheduler::OpenEntry(std::int32_t entryId, bool quietly) {
    const data::StoreEntry* found = findEntry(entryId);
    if (!found) {
        return false;
    }
    const data::StoreEntry entry = *found; // the store may be reloaded while the editor asks
    // quietly is passed inverted as the editor's show flag, and the result is the editor's own
    // success.
    return EventEdit->LoadEvent(&entry, CurrentPatientId(), !quietly, entry.start);
}

void TVELScheduler::selectForWindow(std::int32_t calendarId, NaiveMs start, NaiveMs finish) {
    // windowSelecting_ is set only while SelectTime runs, so followSelectionInEditor ignores
    // selections made by code; the rollback restores the old value on any exit.
    const QScopedValueRollback windowSelecting(windowSelecting_, true);
    cxScheduler->SelectTime(calendarId, start, finish);
}

bool TVELScheduler::pointerOverEntry() const {
    const QPoint at = cxScheduler->mapFromGlobal(QCursor::pos());
    // A pointer outside the control counts as not over an entry, without a hit test.
    return cxScheduler->rect().contains(at) &&
           cxScheduler->HitTest(at).area == agenda::HitArea::Entry;
}

// The appointment in the editor follows the user's choice of a time: it is shown where it
// would lie if it started there.
void TVELScheduler::followSelectionInEditor() {
    // Nothing follows while code is selecting, while the editor is hidden or not open, or while it
    // is loading.
    if (windowSelecting_ || !editorShown() || !EventEdit->IsOpen() || EventEdit->Loading) {
        return;
    }
    // An appointment spanning several slots keeps its start when the pointer is over an entry.
    if (EventEdit->SpansSeveralSlots && pointerOverEntry()) {
        return;
    }
    const NaiveMs start = cxScheduler->SelectionStart();
    // A start of 0 means there is no selection. An equal start is skipped: with a selection at
    // 09:00 and the editor already at 09:00, nothing is written.
    if (start == 0 || data::toNaiveMs(EventEdit->StartEdit->dateTime()) == start) {
        return;
    }
    EventEdit->StartEdit->setDateTime(data::fromNaiveMs(start));
}

// ---------------------------------------------------------------- menus

void TVELScheduler::cxSchedulerContextPopup(const agenda::HitInfo& hit, const QPoint& globalPos) {
    // Other hit areas get no menu.
    if (hit.area == agenda::HitArea::Entry) {
        schedulerEvtPopUp->popup(globalPos);
    } else if (hit.area == agenda::HitArea::Cell) {
        schedulerPopUp->popup(globalPos);
    }
}

void TVELScheduler::schedulerEvtPopUpPopup() {
    scheduling::StatusMenu menu;
    // If no event is selected or its row is missing, the default StatusMenu decides the items'
    // visibility and enablement.
    if (const std::int32_t eventId = SelectedEventId(); eventId > 0) {
        FDS_GetEvent.setParam(QStringLiteral("EVENTID"), eventId);
        FDS_GetEvent.ExecQuery();
        if (!FDS_GetEvent.Eof()) {
            menu = scheduling::StatusMenuFor(
                FDS_GetEvent.FieldByName(QStringLiteral("SC_PATIENTEVENT")).toInt() != 0,
                FDS_GetEvent.FieldByName(QStringLiteral("SC_STATUSID")).toInt());
        }
        FDS_GetEvent.Close();
    }
    // The separators follow the same visible flag as the status items they frame.
    for (QAction* separator : {N1, N3}) {
        separator->setVisible(menu.visible);
    }
    const std::pair<QAction*, EventStatus> items[] = {
        {poWaitingroom, EventStatus::Waiting},
        {poTreatment, EventStatus::InTreatment},
        {poEventFinished, EventStatus::Finished},
        {poEventDiscontinued, EventStatus::Cancelled},
    };
    for (const auto& [action, status] : items) {
        action->setVisible(menu.visible);
        action->setEnabled(menu.IsEnabled(status));
    }
}

void TVELScheduler::poOpenEventClick() {
    if (const data::StoreEntry* entry = SelectedEntry()) {
        OpenEntry(entry->entryId, false);
    }
}

// An appointment on several calendars is shown while the user confirms, so it is clear
// what goes; one on a single calendar is deleted without opening the editor.
void TVELScheduler::poDeleteEventClick() {
    const data::StoreEntry* entry = SelectedEntry();
    if (!entry) {
        return;
    }
    // The id is kept because OpenEntry may reload the store, which can leave the selected entry's
    // pointer dangling.
    const std::int32_t entryId = entry->entryId;
    data::TQXFBDataSet& rows = context_.dm.dtResourcesForEvent;
    rows.Close();
    rows.setParam(QStringLiteral("EVENTID"), SelectedEventId());
    rows.Open();
    // One calendar row makes quietly true, so the editor loads without showing; two or more rows
    // show the appointment while the user confirms.
    const bool quietly = rows.RecordCount() < 2;
    rows.Close();
    if (!OpenEntry(entryId, quietly)) {
        return;
    }
    EventEdit->DeleteEvent();
    if (EventEdit->IsOpen() && !editorShown()) {
        EventEdit->CloseEditor(); // kept: nothing stays loaded out of sight
    }
}

void TVELScheduler::poNewPatientEvtClick() {
    // nullptr makes a new appointment at the selection start for the current patient;
    // poNewEvtClick passes 0 as the patient instead.
    EventEdit->LoadEvent(nullptr, CurrentPatientId(), true, cxScheduler->SelectionStart());
}

void TVELScheduler::poNewEvtClick() {
    EventEdit->LoadEvent(nullptr, 0, true, cxScheduler->SelectionStart());
}

void TVELScheduler::sBtnNewEventClick() {
    poNewPatientEvtClick();
}

// "Freien Termin suchen": the editor's search page, with or without an appointment open.
void TVELScheduler::JvLabEventSearchClick() {
    ui::runGuarded([this] { EventEdit->OpenSearch(); });
}

void TVELScheduler::cxSchedulerKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Shift, Ctrl and Alt count, so Delete with the keypad flag still deletes, but
    // Shift+Delete does nothing.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Delete && held == Qt::NoModifier) {
        poDeleteEventClick();
    }
}

// ---------------------------------------------------------------- status

void TVELScheduler::UpdateEventStatus(std::int32_t eventId, EventStatus status) {
    // The status is written before statusChanged refreshes the store and the views.
    scheduling::UpdateEventStatus(context_.dm, eventId, status);
    statusChanged();
}

// The status is written; the store follows at once, and what fails now is only reported.
void TVELScheduler::statusChanged() {
    // Only a DbError is shown here; AppointmentsChanged runs after a shown error as well as after
    // success.
    try {
        BringStoreUpToDate();
    } catch (const data::DbError& error) {
        ui::ShowError(error);
    }
    AppointmentsChanged();
}

void TVELScheduler::setStatusFromMenu(EventStatus status) {
    // The day comes from the selection start. An empty question needs no confirmation; a non-empty
    // one is a text key, and only Yes goes on.
    const QDate day = data::fromNaiveMs(cxScheduler->SelectionStart()).date();
    const QString question = scheduling::NotTodayQuestion(status, day, QDate::currentDate());
    if (!question.isEmpty() &&
        data::showMessage(text(question.toLatin1().constData()), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    UpdateEventStatus(SelectedEventId(), status);
    RefreshWaitingRoom();
}

void TVELScheduler::poWaitingroomClick() {
    setStatusFromMenu(EventStatus::Waiting);
}

void TVELScheduler::poTreatmentClick() {
    setStatusFromMenu(EventStatus::InTreatment);
}

void TVELScheduler::poEventFinishedClick() {
    setStatusFromMenu(EventStatus::Finished);
}

void TVELScheduler::poEventDiscontinuedClick() {
    setStatusFromMenu(EventStatus::Cancelled);
}

// ---------------------------------------------------------------- clicks

void TVELScheduler::cxSchedulerDblClick(const agenda::HitInfo&) {
    // Only sets the flag; cxSchedulerMouseUp acts on the release that follows.
    DoubleClicked = true;
}

void TVELScheduler::cxSchedulerMouseUp(const agenda::HitInfo& hit, Qt::MouseButton) {
    // A release without a preceding double click is ignored, and the flag is cleared before
    // acting, so one double click acts once.
    if (!DoubleClicked) {
        return;
    }
    DoubleClicked = false;
    if (hit.area == agenda::HitArea::Entry) {
        // The store is searched without catching up here, so an entry not yet in the store does
        // nothing.
        if (const data::StoreEntry* found = context_.store.FindEntry(hit.entryId)) {
            const data::StoreEntry entry = *found;
            EventEdit->LoadEvent(&entry, CurrentPatientId(), true, entry.start);
        }
    } else if (!editorShown() && hit.IsOverCalendarTime() && hit.time) {
        EventEdit->LoadEvent(nullptr, CurrentPatientId(), true, *hit.time);
    } else if (editorShown()) {
        cxSchedulerClick(hit);
    }
}

// An appointment longer than a slot shows its whole length from the chosen time on.
void TVELScheduler::cxSchedulerClick(const agenda::HitInfo&) {
    // For example, SpanStart 09:00 and SpanEnd 09:45 give 45 minutes, so choosing 10:00 selects
    // 10:00 to 10:45 on the same calendar.
    if (!editorShown() || !EventEdit->SpansSeveralSlots) {
        return;
    }
    const NaiveMs span = EventEdit->SpanEnd - EventEdit->SpanStart;
    if (span == 0) {
        return;
    }
    const agenda::TimeSelection selection = cxScheduler->Selection();
    cxScheduler->SelectTime(selection.calendarId, selection.start, selection.start + span);
}

// ---------------------------------------------------------------- moving by mouse

bool TVELScheduler::cxSchedulerBeforeDragEvent(const data::StoreEntry& entry,
                                               NaiveMs timeUnderPointer) {
    if (editorShown()) {
        DragActive = false; // an open appointment is not moved underneath the editor
        // Returning false refuses the drag.
        return false;
    }
    DragActive = true;
    DraggedLinkId = entry.entryId;
    // An entry starting at 09:00 grabbed at 09:30 gives an offset of 30 minutes, which
    // DroppedStart takes off the drop time.
    DragOffset = timeUnderPointer - entry.start;
    Reloader.HoldSwap(true); // the dragged entry stays where the drag found it
    return true;
}

bool TVELScheduler::cxSchedulerDragOver(const agenda::HitInfo& target) {
    // A drop is allowed only while a drag started here is active and the target is calendar time.
    return DragActive && target.IsOverCalendarTime();
}

void TVELScheduler::cxSchedulerAfterDragEvent(const data::StoreEntry&,
                                              const agenda::HitInfo& target) {
    if (!DragActive) {
        // DragActive is already false when the drag was refused or the drop was already handled.
        return;
    }
    DragActive = false;
    const data::StoreEntry* dragged = context_.store.FindEntry(DraggedLinkId);
    // The entry is looked up again by its id. A drop without a time, or on no calendar or an
    // unknown calendar, clears the id and ends the move.
    if (!dragged || target.calendarId == 0 || !target.time ||
        !context_.store.FindCalendar(target.calendarId)) {
        DraggedLinkId = 0;
        return;
    }
    // The entry is copied because the queued lambda runs after this event, when the store pointer
    // may no longer hold.
    const data::StoreEntry entry = *dragged;
    const NaiveMs newStart = scheduling::DroppedStart(*target.time, DragOffset);
    const std::int32_t targetCalendar = target.calendarId;
    later(this, [this, entry, targetCalendar, newStart] {
        moveDroppedEntry(entry, targetCalendar, newStart);
    });
}

// The editor moves the appointment: every row by the same time, the dragged calendar's
// rows to the target calendar, and saving checks the working times as always.
void TVELScheduler::moveDroppedEntry(const data::StoreEntry& entry, std::int32_t targetCalendar,
                                     NaiveMs newStart) {
    // Runs on every return, refusals included. It selects one time-scale step at the target and
    // clears DraggedLinkId: with a scale of 15 and a start of 10:00, it selects 10:00 to 10:15.
    const auto showDrop = qScopeGuard([&] {
        selectForWindow(targetCalendar, newStart,
                        newStart + cxScheduler->TimeScale() * data::MsPerMinute);
        DraggedLinkId = 0;
    });
    // A move to another day is refused with a message.
    if (!scheduling::IsSameDay(newStart, entry.start)) {
        data::showMessage(text("IDS_8"));
        return;
    }
    if (data::showMessage(text("IDS_7"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    // Loads without showing, with patient 0 and start 0; if loading fails, only the guard runs.
    if (!EventEdit->LoadEvent(&entry, 0, false, 0)) {
        return;
    }
    // The dragged row may start after the appointment: the appointment moves as far.
    const NaiveMs appointmentStart = EventEdit->EventStart + (newStart - entry.start);
    // An appointment at 09:00 whose dragged row moves from 09:30 to 10:30 is shifted 60 minutes,
    // so it starts at 10:00.
    EventEdit->StartEdit->setDateTime(data::fromNaiveMs(appointmentStart));
    // Only the rows on the dragged entry's calendar change calendar, and the row view is then
    // reset to the draft.
    scheduling::MoveRowsToCalendar(EventEdit->Draft.rows, entry.calendarId, targetCalendar);
    EventEdit->Rows->Reset();
    // Saved with the draft's own patient flag, and the editor is closed.
    EventEdit->SaveAndClose(EventEdit->Draft.record.patientEvent);
}

} // namespace kestova::scheduler
