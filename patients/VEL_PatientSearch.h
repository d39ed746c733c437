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

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cstdint>

namespace kestova::patients {

class TPatientSearchBox : public ui::TVELLeer_Form {
    Q_OBJECT
public:
    explicit TPatientSearchBox(data::TQXFBConnect& connection, QWidget* parent = nullptr);
    ~TPatientSearchBox() override;

    // ---- components
    TPersonSearchField* SearchField =
        new TPersonSearchField(TPersonSearchField::HintPlace::Below, this);
    // the field's parts
    TPersonSearchEdit* PopupPersonSuche = SearchField->Edit;
    QLabel* LabSearchHint = SearchField->Hint;
    QPushButton* cxBtnEmptyPatientSearch;
    QLabel* cxImageVIP;
    QPushButton* cxBtnPatientEventList;
    QPushButton* sBtnNewEvent;
    QPushButton* sBtnNewPatient; // opens the patient manager for a new patient
    // the drop-down: the grid of the persons found with their count under it
    QFrame* PopupPanel = SearchField->DropDown;
    TPreviewTableView* QX_cxGrid1 = SearchField->Grid;
    QLabel* LabRowCount = SearchField->Footer;
    data::TQXFBDataSet dtFindPerson;

    // ---- operations
    // Runs the search; one hit is chosen at once, several open the drop-down.
    void SearchPatient(const QString& text);
    // Announces the person of the drop-down grid's current row.
    void SelectFoundPatient();
    // The box as the current patient has it: its colour, and the VIP picture.
    void ShowVip(bool vip);
    QColor BoxColour() const { return SearchField->Colour(); }
    bool DroppedDown() const { return SearchField->DroppedDown(); }
    void CloseUp() { SearchField->CloseUp(); }

    // ---- handlers
    // Opening the drop-down searches first.
    void PopupPersonSuchePropertiesPopup();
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
