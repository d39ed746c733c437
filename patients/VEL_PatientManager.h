#pragma once
// The patient manager: the modal window in which patients are looked up, created,
// edited and deleted. A search field with a drop-down list finds a patient; the tabs
// show the PERSON row, which is written only when the user says so (OK, or Yes to the
// save question that every action leaving a changed record asks first).
//
// The window returns the patient chosen (SelectedPersonId); OpenPatientManager makes
// that patient the program's current patient.

#include "data/DataSetModel.h"
#include "data/QX_FBDataSet.h"
#include "data/VEL_DataModul.h"
#include "patients/PatientRecordRules.h"
#include "patients/PersonSearchField.h"
#include "ui/VEL_Leer_Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <functional>

namespace kestova::patients {

// The gender choice; opening its list starts editing the record.
class TGenderChoice : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnPopup;
    void showPopup() override;
};

class TVELPatientManager : public ui::TVELLeer_Modal, public TPersonSearchRow {
    Q_OBJECT
public:
    TVELPatientManager(QWidget* owner, data::TDM& dm);
    ~TVELPatientManager() override;

    // The drop-down shows at most this many persons.
    static constexpr int ShownPersons = 500;
    // The entries' colours: filled in, and a mandatory one missing.
    static constexpr QColor NormalColour = TPersonSearchField::NormalColour;
    static const QColor InvalidColour;

    // ---- state
    std::int32_t SelectedPersonId = 0; // the person returned; 0 for none
    std::int32_t LoadedPersonId = 0;   // the person on display
    const bool AutomaticIds;           // fixed when the window is created
    bool SavedOnOk = false;            // OK saved pending changes

    // ---- components
    QLabel* LabPatient = SearchField->Caption;
    QTabWidget* pcPatient;
    QTabWidget* pcKasse;
    QTabWidget* pcKontakt;
    QMap<QString, QLineEdit*> Edits;       // by column
    QMap<QString, QPlainTextEdit*> Memos;  // by column
    QMap<QString, QComboBox*> LookupBoxes; // by column
    QMap<QString, QLabel*> Captions;       // by text id
    TGenderChoice* cbGeschlecht;
    QCheckBox* chkVIP;
    std::array<QCheckBox*, 3> chkBenachrichtigung{};
    std::array<QLabel*, 3> LabReferrerName{};
    std::array<QLabel*, 3> LabReferrerPhone{};
    QPushButton* BtnNewPatient;
    QPushButton* BtnDeletePatient;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    data::TQXFBDataSet FDS_SetPerson;
    data::TQXFBDataSet dtFindPerson;
    data::TQXFBDataSet FDS_Zuweiser;
    data::TQXFBDataSet FDS_Abrechnungsart;
    data::TQXFBDataSet FDS_Familienstand;
    data::TQXFBDataSet FDS_InformationFrom;

    // ---- operations
    void LoadPatient(std::int32_t personId);
    void SearchPatient(const QString& text) override;
    // Loads the person of the row (-1: the first).
    void TakeFoundRow(int row) override;
    // The save question; false when the caller must stop.
    bool AskToSave();
    // Marks the missing mandatory entries and says so; true when none is missing.
    bool RecordValid();
    void GeneratePatientId();
    bool Pending() const;
    QColor ColourOf(const QWidget* widget) const;
    QLineEdit* Edit(const char* column) const { return Edits.value(QLatin1String(column)); }

    // ---- handlers
    void BtnNewPatientClick();
    void BtnDeletePatientClick();
    void BtnOKClick();
    void BtnCancelClick();
    void PopupPersonSuchePropertiesPopup() override;

public slots:
    // Escape and the close box act as "Abbrechen".
    void reject() override;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void createSearchRow();
    void createTabs();
    QWidget* createPatientPage();
    QWidget* createReferrerPage();
    QWidget* createNotePage();
    QWidget* createInsurancePage();
    QWidget* createBankPage();
    QWidget* createPrivateContactPage();
    QWidget* createProfessionalContactPage();
    QWidget* createReferrerContactPage();
    QWidget* createAdditionalPage();
    void createButtons();
    void setUpDataSets();
    void openLookups();
    void bindFields();
    void setGridColumns();

    QLabel* caption(QWidget* page, const QString& id);
    QLineEdit* lineEdit(QWidget* page, const char* column);
    QPlainTextEdit* memo(QWidget* page, const char* column);
    QComboBox* lookupBox(QWidget* page, const char* column);
    void linkDateEdit(QLineEdit& edit, const QString& column);
    void linkMemo(QPlainTextEdit& memo, const QString& column);
    void labelFields();
    void linkLookupBox(QComboBox& box, const QString& column, data::TQXFBDataSet& list,
                       const QString& keyField, const QString& shownField);
    void fillLookupBox(QComboBox& box, data::TQXFBDataSet& list, const QString& keyField,
                       const QString& shownField);

    void ensureEditing();
    void showRowCount();
    void setColour(QWidget* widget, const QColor& colour);
    void markIfFilled(QWidget* widget, bool filled);
    void showGenderOfRecord();
    void writeGender();
    bool saveRecord();
    void reportRefusedSave();
    void setCurrentPatientText();
    void showReferrerContacts();
    void updateDeleteButton();
    std::int32_t personIdOfRecord() const;
    QString fieldText(const char* column) const;
    bool checkProcedure(const QString& name, std::int32_t personId);
    QString text(const QString& id) const;

    data::TDM& dm_;
};

// Shows the manager for the person (0: none) and returns the one chosen through
// personId, which then becomes the program's current patient. True when OK saved
// pending changes. The first form uses the program's shared data module.
bool OpenPatientManager(QWidget* owner, std::int32_t& personId);
bool OpenPatientManager(QWidget* owner, data::TDM& dm, std::int32_t& personId);
// The same for callers that must tell a choice from none: the person chosen, 0 for none.
std::int32_t ChoosePatient(QWidget* owner, std::int32_t personId);

} // namespace kestova::patients
