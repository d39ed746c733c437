// The scheduler window's half of the patient search: the search box in the caption
// panel, the program's current patient, and what the appointment editor makes of it.

#include "patients/CurrentPatient.h"
#include "patients/VEL_PatientList.h"
#include "patients/VEL_PatientManager.h"
#include "scheduler/VEL_Scheduler.h"
#include "ui/ErrorDisplay.h"

#include <QVBoxLayout>

namespace kestova::scheduler {

void TVELScheduler::buildPatientSearch() {
    PatientSearch = new patients::TPatientSearchBox(context_.connection, PanPatientSearch->body());
    auto* fill = new QVBoxLayout(PanPatientSearch->body());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PatientSearch);
    connect(PatientSearch, &patients::TPatientSearchBox::patientChosen, this,
            [this](std::int32_t personId) {
                ui::runGuarded([this, personId] { ShowCurrentPatient(personId); });
            });
    connect(PatientSearch, &patients::TPatientSearchBox::emptied, this,
            [this] { ui::runGuarded([this] { ShowCurrentPatient(0); }); });
    connect(PatientSearch, &patients::TPatientSearchBox::eventListClicked, this,
            [this] { ui::runGuarded([this] { cxBtnPatientEventListClick(); }); });
    connect(PatientSearch, &patients::TPatientSearchBox::newEventClicked, this,
            [this] { ui::runGuarded([this] { sBtnNewEventClick(); }); });
    connect(PatientSearch, &patients::TPatientSearchBox::newPatientClicked, this, [this] {
        ui::runGuarded([this] {
            std::int32_t personId = 0;
            patients::OpenPatientManager(this, context_.dm, personId);
        });
    });
    // The patient manager, opened from anywhere, hands its choice to this window.
    patients::SetCurrentPatient = [this](std::int32_t personId) { SetCurrentPatient(personId); };
}

std::int32_t TVELScheduler::CurrentPatientId() const {
    return patients::CurrentPatientId;
}

// Nobody: the search box is emptied first.
void TVELScheduler::SetCurrentPatient(std::int32_t personId) {
    if (personId == 0) {
        PatientSearch->PopupPersonSuche->clear();
    }
    ShowCurrentPatient(personId);
}

void TVELScheduler::ShowCurrentPatient(std::int32_t personId) {
    const std::optional<patients::SearchedPerson> person =
        patients::ReadSearchedPerson(context_.connection, personId);
    if (person && !person->name.isEmpty()) {
        PatientSearch->PopupPersonSuche->setText(person->name);
    }
    patients::CurrentPatientId = person ? person->personId : 0;
    patients::CurrentPatientNumber = person ? person->patientNumber : QStringLiteral("0");
    PatientSearch->ShowVip(person && person->vip);
    const std::int32_t current = patients::CurrentPatientId;
    // Handing the editor the patient it has already would only mark its appointment as
    // changed.
    if (EventEdit->PatientId == 0 && current != 0) {
        EventEdit->SetPatient(current);
    }
    // A stored patient appointment keeps its patient: another one starts a new
    // appointment, and if the user keeps the open one, the box goes back to its patient.
    const bool holdsStoredPatientEvent = !qxPanEventMaskBG->isHidden() && EventEdit->EventId > 0 &&
                                         EventEdit->Draft.record.patientId != 0;
    if (holdsStoredPatientEvent) {
        if (EventEdit->PatientId != current) {
            EventEdit->LoadEvent(nullptr, current, true, SelectionStart());
            if (EventEdit->PatientId != current) {
                SetCurrentPatient(EventEdit->PatientId);
            }
        }
        return;
    }
    if (current != 0) {
        patients::CurrentPatientText = PatientSearch->PopupPersonSuche->text();
    }
    if (EventEdit->PatientId != current) {
        EventEdit->SetPatient(current);
    }
}

// The list hands back an appointment to open, or else the patient chosen in it.
void TVELScheduler::cxBtnPatientEventListClick() {
    patients::TVELPatientList list(this, context_.connection);
    list.LoadPatient(CurrentPatientId());
    list.exec();
    if (list.SelectedLinkId != 0) {
        OpenEntry(list.SelectedLinkId, false);
    } else if (list.SelectedPersonId != 0) {
        ShowCurrentPatient(list.SelectedPersonId);
    }
}

} // namespace kestova::scheduler
