// The editor and the appointment requests: handing the open appointment over as a
// request, filling a new appointment from a request, and offering freed time.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "appointments/VEL_EventRequestForm.h"
#include "data/DialogService.h"
#include "ui/ErrorDisplay.h"

namespace kestova::appointments {

void TVELEventEdit::TakeRequest(const scheduling::AppointmentRequest& request,
                                const std::optional<scheduling::TakeOverSlot>& slot) {
    Draft = scheduling::TakeOverDraft(request, slot, host_.TimeScale());
    SelectedResourceId = slot ? slot->calendarId : 0;
    fillEditorFromDraft();
    TakenRequestId = request.id;
    Modified = true;
    // Without a calendar the user adds one first; saving says so if it is forgotten.
    BtnSavePatientevent->setEnabled(true);
}

// Whatever goes wrong now, the appointment is gone, so it is only reported.
void TVELEventEdit::AppointmentDeletedElsewhere() {
    host_.WaitingroomChanged();
    storeChanged();
}

void TVELEventEdit::BtnRequestEvtClick() {
    commitPendingEdits();
    bool saved = false;
    if (EventId > 0) {
        if (!SaveEvent(true)) {
            return;
        }
        saved = true;
    } else if (data::showMessage(text("IDS_339"), data::DialogIcon::Confirmation,
                                 data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        if (!SaveEvent(true)) {
            return;
        }
        saved = true;
    }
    scheduling::HandOverSource source;
    source.day = data::fromNaiveMs(EventStart).date();
    source.eventId = EventId;
    source.patientId = host_.CurrentPatientId();
    source.treatmentText =
        LCB_SelTreat->currentIndex() >= 0 ? LCB_SelTreat->currentText() : QString();
    // A saved patient appointment's title is composed as it is written; the draft
    // still holds the one it was opened with, empty for a new appointment.
    source.title = saved ? saveOptions(true).composedTitle : Draft.record.title;
    source.note = Draft.record.note;
    if (!Draft.rows.empty()) {
        source.firstRow = Draft.rows.front();
    }
    TVELEventRequestFM requests(window(), TVELEventRequestFM::NewRequestMode, *this, connection_);
    requests.TakeHandedOver(scheduling::RequestFromAppointment(source));
    // A request taken over in the window has just filled the editor with its new
    // appointment: closing now would throw that away instead of the saved one.
    const bool filledByTakeOver = requests.exec() == QDialog::Accepted;
    if (saved && !filledByTakeOver) {
        CloseEditor();
    }
}

void TVELEventEdit::OfferFreedTime(const std::vector<scheduling::FreedTime>& freed) {
    if (freed.empty()) {
        return;
    }
    const QDate day = data::fromNaiveMs(freed.front().begin).date();
    TVELEventRequestFM requests(window(), TVELEventRequestFM::ListMode, *this, connection_);
    if (requests.RestrictToFreedTime(scheduling::FreedCalendars(freed), day) > 0) {
        requests.exec();
    }
}

} // namespace kestova::appointments
