#pragma once
// The patient search box of the scheduler window's caption panel: a search edit whose
// drop-down lists the persons found, the hint under it, "-" to empty it, the VIP picture
// and the buttons for the current patient's appointments.
//
// Finding a patient makes it the program's current patient; what that means for the
// appointment editor is the scheduler window's business, so the box only announces the
// chosen person (patientChosen) and the emptied search (emptied).

#include "data/QX_FBDataSet.h"
#include "patients/PersonSearchField.h"
#include "ui/VEL_Leer_Form.h"

#include <QLabel>
#include <QPushButton>
#include <cstdint>

namespace kestova::patients {

class TPatientSearchBox : public ui::TVELLeer_Form, public TPersonSearchRow {
    Q_OBJECT
public:
    explicit TPatientSearchBox(data::TQXFBConnect& connection, QWidget* parent = nullptr);
    ~TPatientSearchBox() override;

    // ---- components
    QPushButton* cxBtnEmptyPatientSearch;
    QLabel* cxImageVIP;
    QPushButton* cxBtnPatientEventList;
    QPushButton* sBtnNewEvent;
    QPushButton* sBtnNewPatient; // opens the patient manager for a new patient
    data::TQXFBDataSet dtFindPerson;

    // ---- operations
    // Runs the search; one hit is chosen at once, several open the drop-down.
    void SearchPatient(const QString& text) override;
    // Announces the person of the row (-1: the data set's current one).
    void TakeFoundRow(int row) override;
    // The box as the current patient has it: its colour, and the VIP picture.
    void ShowVip(bool vip);

    // ---- handlers
    // Opening the drop-down searches first.
    void PopupPersonSuchePropertiesPopup() override;
    void cxBtnEmptyPatientSearchClick();

signals:
    void patientChosen(std::int32_t personId);
    // "-" emptied the box: there is no current patient any more.
    void emptied();
    // "Terminliste": the current patient's appointments are wanted.
    void eventListClicked();
    void newEventClicked();
    void newPatientClicked();

protected:
    void retranslate() override;

private:
    void createSearchRow();
    void createButtonRow();
    void setGridColumns();
    void showRowCount();
    QString text(const char* id) const;
};

} // namespace kestova::patients
