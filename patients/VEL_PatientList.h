#pragma once
// The appointments of one patient: a modal window that shows the current and future
// appointments or all of them, lets the user look up another patient with its search
// field, prints either list, and returns the appointment double-clicked (SelectedLinkId,
// SelectedEventStart) or else the patient chosen (SelectedPersonId).
//
// The search finds the text anywhere in names, patient numbers and birth dates, which
// no index helps with: it runs on a TPersonSearcher, so the window never waits for it.

#include "data/NaiveTime.h"
#include "data/QX_FBConnect.h"
#include "patients/PatientAppointments.h"
#include "patients/PersonSearchField.h"
#include "patients/PersonSearcher.h"
#include "ui/VEL_Leer_Modal.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <cstdint>
#include <map>
#include <vector>

class QPrinter;

namespace kestova::patients {

class TVELPatientList : public ui::TVELLeer_Modal, public TPersonSearchRow {
    Q_OBJECT
public:
    TVELPatientList(QWidget* owner, data::TQXFBConnect& connection);
    ~TVELPatientList() override;

    // The drop-down shows at most this many persons.
    static constexpr int ShownPersons = 500;

    enum EventColumn { Datum, Von, Bis, Behandlung, Betreff, EventColumnCount };
    enum Page { CurrentPage, AllPage };

    // ---- state
    std::int32_t CurrentPersonId = 0;  // whose appointments are shown; 0 for none
    std::int32_t SelectedPersonId = 0; // the patient chosen; 0 for none
    std::int32_t SelectedLinkId = 0;   // the calendar row of the appointment double-clicked
    data::NaiveMs SelectedEventStart = 0;
    std::vector<FoundPerson> Found;
    std::vector<PatientAppointment> Events;    // current and future
    std::vector<PatientAppointment> EventsAll; // all

    // ---- components
    QLabel* LabPatient = SearchField->Caption;
    QTabWidget* cxPageControl;
    QTableWidget* cxGridEvents;
    QTableWidget* cxGridEventsAll;
    QLabel* LabFooterEvents;
    QLabel* LabFooterEventsAll;
    QPushButton* cxBtnPrint;
    QPushButton* cxBtnClose;
    TPersonSearcher* PersonSearcher;

    // ---- operations
    // Shows the person's appointments (0: none) and makes the person the one chosen.
    void LoadPatient(std::int32_t personId);
    // Starts the search; its result arrives later (personsFound).
    void SearchPatient(const QString& text) override;
    // Takes the result list's row as the patient (-1: the first).
    void TakeFoundRow(int row) override;
    // The print-out of the page on display: its title and its list.
    QString PrintTitle() const;
    void PrintDocument(QTextDocument& document) const;
    bool WritePdf(const QString& path) const;

    // ---- handlers
    // Opening the drop-down searches first; the list opens with the result.
    void PopupPersonSuchePropertiesPopup() override;
    void PopupPersonSucheEscaped() override;
    void cxGridEventsCellDblClick(Page page, int row);
    void cxBtnPrintClick();
    void cxBtnCloseClick();

public slots:
    void done(int result) override;

protected:
    void retranslate() override;

private:
    void createSearchRow();
    void createPages();
    void createButtons();
    QTableWidget* createEventGrid();
    void personsFound(const std::vector<FoundPerson>& persons, bool more);
    void searchFailed(const QString& message);
    void showSearchIdle();
    void fillEventGrid(QTableWidget& grid, QLabel& footer,
                       const std::vector<PatientAppointment>& appointments);
    void fillEventGrids();
    void retranslateFound();
    QString text(const char* id) const;

    data::TQXFBConnect& connection_;
    std::map<std::int32_t, QString> treatments_;
    bool openWhenFound_ = false;
    bool more_ = false;
};

} // namespace kestova::patients
