#pragma once
// The appointment requests ("Wunschtermine"): a patient's wish for an appointment that
// could not be booked at once. The window lists the requests of a day, lets the user
// enter, change and delete them, and turns one into a new appointment in the editor at
// the first free time of its day.
//
// Mode 0 lists requests (opened by the scheduler window, or by the editor after a
// delete freed some time); mode 1 opens on a request the editor has just made from its
// appointment.

#include "data/QX_FBConnect.h"
#include "patients/PersonSearchField.h"
#include "patients/PersonSearcher.h"
#include "scheduling/AppointmentRequests.h"
#include "ui/VEL_Leer_Modal.h"

#include <QAbstractTableModel>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <map>
#include <vector>

namespace kestova::appointments {

class TVELEventEdit;

// The requests the chosen day shows, over the window's list of all requests.
class TRequestListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TRequestListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    enum Column { Date, Patient, Phone, Subject, Duration, Time, Resource, Treatment, Note, Count };

    void SetRows(std::vector<scheduling::AppointmentRequest> rows);
    const std::vector<scheduling::AppointmentRequest>& Rows() const { return rows_; }
    std::function<QString(const scheduling::AppointmentRequest&, int column)> Text;
    QStringList Captions;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<scheduling::AppointmentRequest> rows_;
};

class TVELEventRequestFM : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    enum Mode { ListMode = 0, NewRequestMode = 1 };
    TVELEventRequestFM(QWidget* owner, int mode, TVELEventEdit& editor,
                       data::TQXFBConnect& connection);
    ~TVELEventRequestFM() override;

    // ---- what the callers set before showing it
    int DefaultDuration = 0; // minutes; only the scheduler window sets it
    void SetDate(const QDate& day);
    // Lists only the requests that the time freed on these calendars on `day` suits;
    // returns how many there are.
    int RestrictToFreedTime(const std::vector<std::int32_t>& calendarIds, const QDate& day);
    // Mode 1: the request the editor made from its appointment, stored when it names a
    // patient, and opened for editing.
    void TakeHandedOver(const scheduling::AppointmentRequest& request);

    // ---- state
    int Mode;
    bool EnteringRequest = false;
    // The request shown in the details, with the user's changes; `editing` while they
    // may be posted.
    scheduling::AppointmentRequest Current;
    bool Editing = false;
    bool CurrentChanged = false;
    std::vector<scheduling::AppointmentRequest> Requests; // all loaded, by date
    bool FromDay = false;                                 // the list shows the day and later

    // ---- components
    QLabel* PanCaption;
    TRequestListModel* RequestModel;
    QTableView* cxGrid1;
    QLabel* LabEmpty;
    QPushButton* cxBtnSaveEvtRequest;
    QPushButton* cxBtnDeleteEvtRequest;
    QPushButton* cxBtnSetEvent;
    QPushButton* cxBtnEvtReqCancel;
    QPushButton* JvOutlookSplitter2;
    QWidget* BottomPanel;
    QGroupBox* GroupShow;
    QCalendarWidget* cxReqDateNav1;
    QPushButton* cxBtnViewToday;
    QPushButton* cxBtnEventsFromToday;
    QGroupBox* GroupDetails;
    QLabel* LabDate;
    QDateEdit* cxDBDate;
    QLabel* LabPatient;
    patients::TPersonSearchField* PatientField;
    // the field's parts
    patients::TPersonSearchEdit* cxPopupEdit1;
    QLabel* LabPatientHint;
    QLabel* LabSubject;
    QLineEdit* cxDBTextTitle;
    QLabel* LabResource;
    QComboBox* cxDBLCBSelResource;
    QLabel* LabAlternative;
    QComboBox* cxDBLookupComboBox1;
    QComboBox* cxDBLookupComboBox2;
    QGroupBox* GroupDuration;
    QSpinBox* cxDBTextDuration;
    QLabel* LabTageszeit;
    QComboBox* cxDBCBTageszeit;
    QLabel* LabNote;
    QPlainTextEdit* cxDBMemNOTE;
    QFrame* PopupPanel;
    patients::TPreviewTableView* cxGridFindPerson;
    QStandardItemModel* FoundModel;
    QLabel* LabRowCount;
    patients::TPersonSearcher* PersonSearcher;

    // Colours of the patient box, and of the date handed over by the editor.
    static constexpr QColor NormalColour = patients::TPersonSearchField::NormalColour;
    static constexpr QColor MissingColour = patients::TPersonSearchField::NotFoundColour;
    static constexpr QColor ClearedColour = patients::TPersonSearchField::ClearedColour;
    static const QColor HandedOverDateColour;
    QColor PatientBoxColour() const;

    // ---- operations
    void ApplyDateFilter(bool fromDay);
    void UpdateRequestButtons();
    void EnableRequestDetails(bool enable);
    void SearchRequestPatient(const QString& text);
    void TakeRequestPatient();
    // Posts the request in the details when it is new or changed; false when it could
    // not be posted (the window stays as it is).
    bool PostCurrent();

    // ---- handlers
    void cxReqDateNav1SelectionChanged();
    void cxBtnViewTodayClick();
    void cxBtnEventsFromTodayClick();
    void JvOutlookSplitter2Click();
    void cxGrid1DBTableView1SelectionChanged();
    void cxGrid1DBTableView1CellDblClick();
    void cxBtnSaveEvtRequestClick();
    void cxBtnSetEventClick();
    void cxBtnEvtReqCancelClick();
    void cxBtnDeleteEvtRequestClick();
    void cxDBLCBSelTreatmentPropertiesCloseUp();
    void cxDBDatePropertiesEditValueChanged();
    void cxPopupEdit1PropertiesPopup();
    void cxPopupEdit1Escaped();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void createList();
    void createBottom();
    int openBottomHeight(int classic) const;
    QWidget* createDetails();
    void createPatientField(QWidget* area);
    void layOutWidgets();
    void connectWidgets();
    void connectDetails();
    void FormCreate();
    void FormShow();
    void FormClose();
    void fillCalendarBoxes();
    void showPanelCaption(const QDate& day);
    QString requestText(const scheduling::AppointmentRequest& request, int column) const;
    QString dayPartName(int dayPart) const;
    void showCurrent();
    void clearDetails();
    void setPatientColour(const QColor& colour);
    void highlightInList(std::int32_t id);
    void selectFirstRow();
    void rememberInList(const scheduling::AppointmentRequest& request);
    void expandBottom();
    void takeOver();
    void offerToDeleteLinkedEvent(std::int32_t eventId);
    void personsFound(const std::vector<patients::FoundPerson>& persons, bool more);
    void closeDropDown();
    int currentListRow() const;
    QString text(const char* id) const;
    scheduling::RequestLabels shownLabels() const;

    TVELEventEdit& editor_;
    data::TQXFBConnect& connection_;
    std::map<std::int32_t, QString> calendarNames_;
    std::map<std::int32_t, QString> treatmentTitles_;
    std::vector<patients::FoundPerson> found_;
    bool showingCurrent_ = false;
    bool openWhenFound_ = false;
    int shownRow_ = -1;
};

} // namespace kestova::appointments
