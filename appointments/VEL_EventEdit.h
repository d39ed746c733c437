#pragma once
// The appointment editor: a frame inside the scheduler window's editor panel, shown
// and hidden with that panel. Everything the user does to one appointment outside
// dragging goes through it: a new one or a stored one, its patient, subject, treatment
// and note, its calendar rows with their own times, saving with the working-time
// check, and deleting.
//
// It holds the appointment as a draft in memory and writes it only when saved. A
// patient appointment is edited on the first page, an internal one (a meeting, a
// blocked time) on the second; only a new appointment can change its kind.

#include "appointments/EditorWidgets.h"
#include "appointments/EventEditHost.h"
#include "appointments/EventRowsModel.h"
#include "appointments/FreeSlotModels.h"
#include "data/QX_FBConnect.h"
#include "scheduling/AppointmentRequests.h"
#include "scheduling/EventDraft.h"
#include "scheduling/EventLookups.h"
#include "scheduling/EventSaving.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/VEL_Leer_Form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>
#include <optional>

namespace kestova::appointments {

class TVELEventEdit : public ui::TVELLeer_Form {
    Q_OBJECT
public:
    TVELEventEdit(QWidget* panel, IEventEditHost& host, data::TQXFBConnect& connection,
                  const scheduling::TVELArbeitszeit& workingTimes);
    ~TVELEventEdit() override;

    // ---- opening
    // Opens the stored appointment of `event`, or a new one at `start` on the
    // scheduler's selected calendar when `event` is null. Unsaved changes of the
    // appointment in the editor are asked about first. False when nothing was loaded:
    // the user aborted, saving the open appointment failed, or the appointment is gone.
    bool LoadEvent(const data::StoreEntry* event, std::int32_t patientId, bool show,
                   data::NaiveMs start);
    void SetPatient(std::int32_t personId);
    void SetEventStart(data::NaiveMs start);
    bool IsOpen() const { return EventId != -1; }

    // ---- free-slot search
    // Resets the search page and shows it, with the editor's panel: no calendars, no
    // package, no results, from today for 14 days.
    void OpenSearch();
    // The first start on `day` at which the calendar is free for `minutes`; from day part
    // 2 on only starts at 12:00 or later count. None when nothing is free. It searches as
    // the page would, with the page's weekdays, and the page keeps this search's calendar
    // and results; nothing is repainted while it runs.
    std::optional<data::NaiveMs> FindFirstFreeTime(std::int32_t calendarId, int dayPart,
                                                   int minutes, const QDate& day);

    // ---- saving and closing
    // Checks the rows against the working times, asks about conflicts and writes the
    // appointment. False when the user aborted or the database refused; the editor then
    // keeps everything as it was.
    bool SaveEvent(bool patientEvent);
    // Saves and closes; returns whether it was saved.
    bool SaveAndClose(bool patientEvent);
    void LocateSavedEvent();
    void CloseEditor();
    void CancelEdit();
    void DeleteEvent();

    // ---- appointment requests
    // Fills the appointment just opened by LoadEvent from the request: on the slot's
    // calendar at its start, or without a calendar at 08:00. Saving it removes the request.
    void TakeRequest(const scheduling::AppointmentRequest& request,
                     const std::optional<scheduling::TakeOverSlot>& slot);
    // The request the open appointment was made from; 0 for none.
    std::int32_t TakenRequestId = 0;
    // Another window deleted an appointment: the scheduler and the waiting room follow.
    void AppointmentDeletedElsewhere();
    // Hands the open appointment over to the request list as a new request.
    void BtnRequestEvtClick();
    // Offers the time a deleted appointment freed to the requests it suits.
    void OfferFreedTime(const std::vector<scheduling::FreedTime>& freed);

    void UpdateSaveButtons();
    void ComputeEventSpan();
    void ShowEventSpan();

    // ---- the appointment
    scheduling::EventDraft Draft;
    // The treatment the box shows, with what saving needs of it.
    std::optional<scheduling::TreatmentInfo> Treatment;
    std::optional<scheduling::PersonFacts> Person;

    // ---- state
    std::int32_t EventId = -1; // -1 closed, 0 new, else the appointment being edited
    std::int32_t PatientId = 0;
    data::NaiveMs EventStart = 0;
    std::int32_t ClickedLinkId = 0;
    std::int32_t SelectedResourceId = 0;
    bool Loading = false;
    bool Modified = false;
    data::NaiveMs SpanStart = 0;
    data::NaiveMs SpanEnd = 0;
    bool SpansSeveralSlots = false;
    // From the start of the last searched package to the end of its last calendar.
    data::NaiveMs PackageLength = 0;
    // The package chosen on the search page, with its appointment group.
    std::optional<scheduling::TreatmentInfo> SearchPackage;

    // ---- components
    QTabWidget* PageControl;
    QWidget* TS_EventPatient;
    QWidget* TS_Intern;
    QWidget* TS_Search;
    // patient page
    QLineEdit* PatientNAME;
    QLabel* cxImagLupe;
    QLabel* LabOpenPatientManager;
    QPushButton* BtnRemovePatient;
    QPlainTextEdit* PatientInfo;
    QLabel* LabSubject;
    QLineEdit* SC_EVENTSUBJECT;
    QLabel* LabTreatment;
    TPopupComboBox* LCB_SelTreat;
    QCheckBox* cxCheckBoxEventEditFilterTreatment;
    QLabel* LabStart;
    QDateTimeEdit* StartEdit;
    QLabel* LabCalendars;
    QPushButton* BtnEventResourceAdd;
    QPushButton* BtnEventResourceRemove;
    QTableView* GR_linked_to_resourceDB;
    QPushButton* BtnEventSearch;
    QPushButton* BtnRequestEvt;
    QLabel* LabNote;
    QPlainTextEdit* dxMemEventInfo;
    QPushButton* BtnDeletePatientEvent;
    QPushButton* BtnSavePatientevent;
    QPushButton* cxBtnCanclePatientevent;
    // internal page
    QLabel* LabTitle;
    QLineEdit* TEEvtTitle;
    QCheckBox* cxDBCheckBox1;
    QCheckBox* AllDay;
    QLabel* LabStartIntern;
    QDateTimeEdit* StartEditIntern;
    QLabel* LabCalendarsIntern;
    QPushButton* cxButton2; // "+"
    QPushButton* cxButton1; // "-"
    QTableView* GR_AllgDB;
    ui::TBandedHeader* GR_AllgDBHeader;
    QLabel* LabNoteIntern;
    QPlainTextEdit* cxmemo;
    QPushButton* cxBtnDeleteEvent;
    QPushButton* cxBtnSaveEvt;
    QPushButton* cxBtnCancelEvt;
    // search page
    QSplitter* SearchSplitter;
    QLabel* LabSUPackage;
    TPopupComboBox* SU_Pachage;
    QLabel* LabSUAbTag;
    QDateEdit* SUAbTag;
    QLabel* LabSUAnzTage;
    QSpinBox* SUAnzTage;
    QLabel* LabSUAnzTageEnd;
    QCheckBox* SUMO;
    QCheckBox* SUDI;
    QCheckBox* SUMI;
    QCheckBox* SUDO;
    QCheckBox* SUFR;
    QCheckBox* SUSA;
    QCheckBox* SUSO;
    QCheckBox* SUFE;
    QLabel* LabSUCalendars;
    QPushButton* BtnSUAdd;
    QPushButton* BtnSUDel;
    QTableView* GR_SUDB;
    QPushButton* cxBtnSearchEvent;
    QLabel* LabSUResult;
    QTreeView* GR_SUTerminDB;
    QPushButton* cxBtnSearchClose;
    QPushButton* BtnTakeResult;
    TSearchListModel* MEM_SUResources;
    TSlotResultModel* MEM_SUResult;
    // length pop-up
    TDurationPopup* GroupBoxDuration;
    QSpinBox* DauerTage;
    QSpinBox* DauerStunden;
    QSpinBox* DauerMinuten;

    TEventRowsModel* Rows;
    TEventRowsView* PatientRowsView;
    TEventRowsView* InternRowsView;

    // ---- handlers
    void BtnSaveEventClick();
    void cxBtnSaveEvtClick();
    void cxBtnCancleEventClick();
    void BtnDeleteEventClick();
    void BtnEventSearchClick();
    void cxBtnSearchCloseClick();
    void SU_PachagePropertiesEditValueChanged();
    void BtnSUAddClick();
    void BtnSUDelClick();
    void cxBtnSearchEventClick();
    void GR_SUTerminDBFocusedRecordChanged(const QModelIndex& current);
    void BtnTakeResultClick();
    void BtnRemovePatientClick();
    // The magnifier and the "mehr" link: the patient manager chooses the patient.
    void cxImagLupeClick();
    void BtnEventResourceAddClick();
    void BtnEventResourceRemoveClick();
    void LCB_SelTreatPropertiesInitPopup();
    void LCB_SelTreatPropertiesEditValueChanged();
    void StartEditPropertiesEditValueChanged();
    void StartEditPropertiesCloseUp();
    void StartEditInternPropertiesCloseUp();
    void AllDayPropertiesChange();
    // Whether the page may come to the front; a new appointment takes the page's kind.
    bool PageControlPageChanging(QWidget* newPage);
    // Opens the length pop-up for the draft's row below the cell.
    void GR_linked_to_resourceDBDAUERPropertiesPopup(int row, const QRect& cell);
    void GR_linked_to_resourceDBDAUERPropertiesCloseUp(bool accepted);

protected:
    void retranslate() override;

private:
    void createPatientPage();
    void createInternPage();
    void createSearchPage();
    QWidget* createSearchInputs();
    QVBoxLayout* createSearchDays(QWidget* parent);
    void createSearchListGrid(QWidget* parent);
    QWidget* createSearchResults();
    void connectSearchPage();
    void translateSearchPage();
    QTableView* createRowsGrid(QWidget* parent, TEventRowsView* view);
    void connectPatientPage();
    void connectInternPage();
    void connectGrid(QTableView* grid);
    static void sizeGridColumns(QTableView* grid, int groupWidth);
    void translateGrids();
    QString text(const char* id) const;

    // loading
    bool askToSaveOpenAppointment();
    void fillEditorFromDraft();
    void reloadLookups();
    void fillTreatmentBox(const std::vector<scheduling::TreatmentOption>& treatments);
    void showUnfilteredTreatments();
    void showRecord();
    void showPatient();
    void showNote();
    void showAllDayColumns();
    void showPage(QWidget* page);
    void pageChanged(int index);
    void selectRowOfLink(std::int32_t linkId);

    // editing
    void markModified();
    void rowsChanged();
    void subjectEdited(const QString& subject);
    void titleEdited(const QString& title);
    void noteEdited(QPlainTextEdit* memo);
    void lockEdited(bool locked);
    void moveStartTo(data::NaiveMs start);
    int currentDraftRow() const;
    QTableView* shownGrid() const;
    bool chooseTreatment(const scheduling::TreatmentInfo& treatment);
    void takeTreatmentNote(const QString& treatmentNote);
    void commitPendingEdits();
    void commitGridEditor(QTableView* grid);

    // free-slot search
    void resetSearchPage();
    void loadSearchLookups();
    std::array<QCheckBox*, 7> weekdayBoxes() const;
    scheduling::SearchDays searchedDays() const;
    int searchTypeId() const;
    void commitSearchListEdit();
    // Searches with the page's values; with progress the results show as they are found.
    bool runSearch(bool withProgress);
    void showFoundStart(data::NaiveMs start);
    std::optional<data::NaiveMs> chosenResult() const;
    bool openForTakeOver(data::NaiveMs start);
    void buildRowsFromSearch(data::NaiveMs start);

    // saving
    QString conflictText(const std::vector<scheduling::RowConflict>& conflicts) const;
    bool userAcceptsConflicts(const std::vector<scheduling::RowConflict>& conflicts);
    scheduling::SaveOptions saveOptions(bool patientEvent) const;
    void storeChanged();
    void removeTakenRequest();
    const data::StoreEntry* savedEntry() const;
    void setPanelVisible(bool visible);
    bool panelVisible() const;

    IEventEditHost& host_;
    data::TQXFBConnect& connection_;
    const scheduling::TVELArbeitszeit& workingTimes_;
    int shownPage_ = 0;
    int durationRow_ = -1; // the row the length pop-up is open for
    bool treatmentListFiltered_ = false;
};

} // namespace kestova::appointments
