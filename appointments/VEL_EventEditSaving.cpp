// Saving, closing and deleting the appointment in the editor.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "ui/ErrorDisplay.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace kestova::appointments {

using data::NaiveMs;

namespace {

void letTheInterfaceRepaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void TVELEventEdit::setPanelVisible(bool visible) {
    if (QWidget* panel = parentWidget()) {
        panel->setVisible(visible);
    }
}

bool TVELEventEdit::panelVisible() const {
    return parentWidget() && !parentWidget()->isHidden();
}

// ---------------------------------------------------------------- saving

bool TVELEventEdit::SaveEvent(bool patientEvent) {
    commitPendingEdits();
    // Bookings of other workstations since the last reload count in the check.
    host_.BringStoreUpToDate();
    const int typeId = Draft.record.treatmentId != 0 && Treatment ? Treatment->typeId : 0;
    scheduling::BookingRecheck recheck;
    recheck.catchUp = [this] { host_.BringStoreUpToDate(); };
    recheck.check = [this, typeId] {
        return scheduling::CheckDraftRows(workingTimes_, Draft, typeId);
    };
    recheck.accepted = recheck.check();
    if (!recheck.accepted.empty() && !userAcceptsConflicts(recheck.accepted)) {
        return false;
    }
    // Another workstation may book into the same time between the check and the save;
    // the save checks again in its turn and, when it finds more, asks again.
    for (;;) {
        try {
            EventId =
                scheduling::SaveEventDraft(connection_, Draft, saveOptions(patientEvent), &recheck);
            break;
        } catch (const scheduling::BookedMeanwhileError& error) {
            if (!userAcceptsConflicts(error.Conflicts())) {
                return false;
            }
            recheck.accepted = error.Conflicts();
        } catch (const scheduling::EventGoneError&) {
            setPanelVisible(true);
            data::showMessage(text("EventGone"), data::DialogIcon::Information);
            return false;
        } catch (const scheduling::EventChangedError&) {
            setPanelVisible(true);
            data::showMessage(text("EventChanged"), data::DialogIcon::Information);
            return false;
        } catch (const data::DbError& error) {
            // Nothing was written; the user may correct the appointment and save again.
            setPanelVisible(true);
            ui::ShowError(error);
            return false;
        }
    }
    storeChanged();
    removeTakenRequest();
    LocateSavedEvent();
    Modified = false;
    return true;
}

// The take-over promised that the request leaves the list once its appointment exists.
// The appointment is saved whatever happens here, so a failure is only reported.
void TVELEventEdit::removeTakenRequest() {
    const std::int32_t requestId = std::exchange(TakenRequestId, 0);
    if (requestId == 0) {
        return;
    }
    try {
        scheduling::DeleteRequest(connection_, requestId);
    } catch (const data::DbError& error) {
        ui::ShowError(error);
    }
}

bool TVELEventEdit::userAcceptsConflicts(const std::vector<scheduling::RowConflict>& conflicts) {
    setPanelVisible(true); // the save may have started with the editor hidden
    letTheInterfaceRepaint();
    return data::showMessage(conflictText(conflicts), data::DialogIcon::Warning,
                             data::DialogButtons::YesAbort) == data::DialogAnswer::Yes;
}

QString TVELEventEdit::conflictText(const std::vector<scheduling::RowConflict>& conflicts) const {
    QString message = text("IDS_20");
    for (const scheduling::RowConflict& conflict : conflicts) {
        QString calendar = Rows->CalendarName(conflict.resourceId);
        if (calendar.isEmpty()) {
            if (const data::StoreCalendar* known =
                    host_.Store().FindCalendar(conflict.resourceId)) {
                calendar = known->caption;
            }
        }
        message += QStringLiteral("\n\r") + calendar + QStringLiteral(": ") +
                   scheduling::TVELArbeitszeit::CheckResultText(conflict.result);
    }
    return message + QStringLiteral("\n\r") + text("IDS_21");
}

scheduling::SaveOptions TVELEventEdit::saveOptions(bool patientEvent) const {
    scheduling::SaveOptions options;
    options.patientEvent = patientEvent;
    const bool named = Person.has_value() && !PatientNAME->text().isEmpty();
    const bool withTreatment = Draft.record.treatmentId != 0 && Treatment.has_value();
    options.composedTitle = scheduling::ComposedTitle(named ? Person->nameKurz : QString(),
                                                      named && Person->vip, Draft.record.subject,
                                                      withTreatment ? Treatment->title : QString());
    if (withTreatment) {
        options.treatmentColor = Treatment->color;
    }
    return options;
}

// The appointment was written: the store and the other views follow. Whatever goes wrong
// now, the appointment is saved, so it is only reported.
void TVELEventEdit::storeChanged() {
    try {
        host_.BringStoreUpToDate();
    } catch (const data::DbError& error) {
        ui::ShowError(error);
    }
    host_.AppointmentsChanged();
}

bool TVELEventEdit::SaveAndClose(bool patientEvent) {
    if (Draft.rows.empty()) {
        data::showMessage(text("IDS_98"));
        return false;
    }
    if (SaveEvent(patientEvent)) {
        CloseEditor();
        return true;
    }
    setPanelVisible(true);
    return false;
}

void TVELEventEdit::BtnSaveEventClick() {
    SaveAndClose(true);
}

void TVELEventEdit::cxBtnSaveEvtClick() {
    SaveAndClose(false);
}

// ---------------------------------------------------------------- finding the saved entry

// A new appointment has no entry it was opened from: its first row's entry stands in.
const data::StoreEntry* TVELEventEdit::savedEntry() const {
    if (EventId <= 0 || Draft.rows.empty()) {
        return nullptr;
    }
    const scheduling::EventRow& row = Draft.rows.front();
    const NaiveMs from = data::startOfDay(data::dayOf(row.start));
    const data::StoreEntry* found = nullptr;
    host_.Store().ForEachEntry(row.resourceId, from, row.end() + data::MsPerDay,
                               [&](const data::StoreEntry& entry) {
                                   if (entry.eventId == EventId) {
                                       found = &entry;
                                   }
                                   return found == nullptr;
                               });
    return found;
}

void TVELEventEdit::LocateSavedEvent() {
    const std::vector<std::int32_t>& loaded = Draft.LoadedLinkIds();
    if (std::find(loaded.begin(), loaded.end(), ClickedLinkId) == loaded.end()) {
        ClickedLinkId = loaded.empty() ? 0 : loaded.front();
    }
    const data::StoreEntry* entry =
        ClickedLinkId != 0 ? host_.Store().FindEntry(ClickedLinkId) : savedEntry();
    if (!entry) {
        return;
    }
    // Repainting may let a reload replace the store's entries: keep the values.
    const std::int32_t entryId = entry->entryId;
    const QDate day = data::fromNaiveMs(entry->start).date();
    if (day == data::fromNaiveMs(host_.SelectionStart()).date()) {
        return;
    }
    host_.GoToDate(day);
    letTheInterfaceRepaint();
    host_.ScrollEntryIntoView(entryId);
}

// ---------------------------------------------------------------- closing

void TVELEventEdit::CloseEditor() {
    TakenRequestId = 0; // a cancelled take-over keeps its request
    durationRow_ = -1;
    GroupBoxDuration->hide();
    EventId = -1;
    Draft = scheduling::EventDraft();
    Treatment.reset();
    Rows->Reset();
    showRecord();
    setPanelVisible(false);
    Modified = false;
    SpansSeveralSlots = false;
    SpanStart = SpanEnd = 0;
    resetSearchPage();
    // Only once the editor is closed: while it still held a stored patient appointment,
    // the window would answer the cleared patient with a new appointment.
    host_.SetCurrentPatient(0);
    UpdateSaveButtons();
}

void TVELEventEdit::CancelEdit() {
    Modified = false;
    LocateSavedEvent();
    CloseEditor();
}

void TVELEventEdit::cxBtnCancleEventClick() {
    CancelEdit();
}

void TVELEventEdit::DeleteEvent() {
    if (data::showMessage(text("IDS_52"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    const std::vector<scheduling::FreedTime> freed =
        scheduling::DeleteStoredEvent(connection_, EventId);
    host_.WaitingroomChanged();
    storeChanged();
    CloseEditor();
    OfferFreedTime(freed);
}

void TVELEventEdit::BtnDeleteEventClick() {
    DeleteEvent();
}

} // namespace kestova::appointments
