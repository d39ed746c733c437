#pragma once
// The patient search box of the scheduler window's caption panel: a search edit whose
// drop-down lists the persons found, the hint under it, "-" to empty it, the VIP picture
// and the buttons for the current patient's appointments.
//
// Finding a patient makes it the program's current patient; what that means for the
// appointment editor is the scheduler window's business, so the box only announces the
// chosen person (patientChosen) and the emptied search (emptied).

#include "data/DataSetModel.h"
#include "data/QX_FBDataSet.h"
#include "patients/PreviewTableView.h"
#include "ui/VEL_Leer_Form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace kestova::patients {

// The search edit: a click selects its text; the button at its end opens the list.
class TPersonSearchEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPersonSearchEdit(QWidget* parent = nullptr);
    QAction* DropDownButton = nullptr;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TPatientSearchBox : public ui::TVELLeer_Form {
    Q_OBJECT
public:
    explicit TPatientSearchBox(data::TQXFBConnect& connection, QWidget* parent = nullptr);
    ~TPatientSearchBox() override;

    // Colours of the search edit.
    static const QColor NormalColour;   // also when the text is emptied
    static const QColor NotFoundColour; // the search found nobody
    static const QColor ClearedColour;  // the text was cleared with Esc
    static const QColor VipColour;      // the current patient is a VIP

    // ---- components
    TPersonSearchEdit* PopupPersonSuche;
    QLabel* LabSearchHint;
    QPushButton* cxBtnEmptyPatientSearch;
    QLabel* cxImageVIP;
    QPushButton* cxBtnPatientEventList;
    QPushButton* sBtnNewEvent;
    QPushButton* sBtnNewPatient; // opens the patient manager for a new patient
    // the drop-down: the grid of the persons found with their count under it
    QFrame* PopupPanel;
    TPreviewTableView* QX_cxGrid1;
    QLabel* LabRowCount;
    data::TQXFBDataSet dtFindPerson;

    // ---- operations
    // Runs the search; one hit is chosen at once, several open the drop-down.
    void SearchPatient(const QString& text);
    // Announces the person of the drop-down grid's current row.
    void SelectFoundPatient();
    // The box as the current patient has it: its colour, and the VIP picture.
    void ShowVip(bool vip);
    QColor BoxColour() const;
    bool DroppedDown() const;
    void CloseUp();

    // ---- handlers
    // Returns whether the key was consumed.
    bool PopupPersonSucheKeyDown(int key);
    void PopupPersonSuchePropertiesChange();
    // Opening the drop-down searches first.
    void PopupPersonSuchePropertiesPopup();
    void PopupPersonSucheClick();
    void cxGrid1DBTableView1DblClick();
    bool cxGrid1DBTableView1KeyPress(int key);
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createSearchRow();
    void createButtonRow();
    void createDropDown();
    void setGridColumns();
    void setBoxColour(const QColor& colour);
    void showDropDown();
    void showRowCount();
    QString text(const char* id) const;

    data::TDataSetModel* gridModel_ = nullptr;
};

} // namespace kestova::patients
