#pragma once
// The program's working window: the calendars of the clinic's staff, rooms and devices
// side by side with their appointments, a navigation pane with the views and a month
// calendar, and a top bar with the links to the windows that work on appointments.
//
// The window opens in two stages: showing it loads the calendars, starts the first
// reload of the appointments and loads the working times; once it is on screen it
// prepares the waiting room, the settings and the day view.
//
// The appointment editor sits in the panel at the right, hidden until an appointment is
// opened; the window is what the editor asks to move the view and to reload. Everything
// the user does to an appointment in the window (opening, deleting, moving it by mouse,
// its patient's status, the waiting room) goes through the editor or the status
// procedure; the window itself writes nothing.

#include "agenda/DateNavigator.h"
#include "agenda/SchedulerControl.h"
#include "agenda/SchedulerPrinter.h"
#include "appointments/EventEditHost.h"
#include "appointments/VEL_EventEdit.h"
#include "appointments/WaitingroomGrid.h"
#include "appointments/WaitingroomHost.h"
#include "data/QX_FBConnect.h"
#include "data/QX_FBQuery.h"
#include "data/QX_FBStoredProc.h"
#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"
#include "data/VEL_DataModul.h"
#include "patients/VEL_PatientSearch.h"
#include "scheduler/SchedulerLayout.h"
#include "scheduling/AppointmentOperations.h"
#include "scheduling/DayInfo.h"
#include "scheduling/SchedulerRules.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/VEL_Leer_MDI.h"
#include "ui/ZOR_Panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

class QMainWindow;
class QMenu;

namespace kestova::scheduler {

// What the window works with; all of it outlives the window.
struct TSchedulerContext {
    data::TDM& dm;
    data::TQXFBConnect& connection;
    data::TSchedulerStore& store;
    scheduling::TVELArbeitszeit& workingTimes;
    // Panel 0 of the main window's status bar: the text, and whether it warns (bold red).
    std::function<void(const QString& text, bool warning)> statusText;
    // The frame whose menu bar gets the window's "Termine" menu; may be null.
    QMainWindow* host = nullptr;
};

enum class TSchedulerView { Day, WorkWeek, TimeGrid };

class TVELScheduler : public ui::TVELLeer_MDI,
                      public appointments::IEventEditHost,
                      public appointments::IWaitingroomHost {
    Q_OBJECT
public:
    TVELScheduler(QMdiArea* area, TSchedulerContext context);
    ~TVELScheduler() override;

    // Re-reads the clinic's scheduler settings and applies them.
    void ApplySchedulerSettings();
    // Re-reads the calendars; shows the calendars or the note that there are none.
    void CheckResourcesPresent();
    // The logged-in user's calendar order and visibility.
    void ApplyUserCalendarOrder();

    // ---- appointment operations
    // Reads the waiting-room list again; its menu is there only while someone waits.
    void RefreshWaitingRoom();
    bool WaitingroomMenuAttached() const;
    // The selected entry when exactly one is selected.
    const data::StoreEntry* SelectedEntry() const;
    // The selected entry's appointment; -1 when there is none.
    std::int32_t SelectedEventId() const;
    // The appointment's calendar row that starts first; 0 when it has none.
    std::int32_t FirstLinkId(std::int32_t eventId);
    // Opens the entry's appointment in the editor, hidden when quietly; false when there
    // is no such entry or the editor did not load it.
    bool OpenEntry(std::int32_t entryId, bool quietly);
    // Sets the status through the database and brings the scheduler up to date at once.
    void UpdateEventStatus(std::int32_t eventId, scheduling::EventStatus status);

    const scheduling::SchedulerSettings& Settings() const { return settings_; }
    TSchedulerView ActiveView() const { return view_; }
    bool WeekMode() const { return view_ == TSchedulerView::WorkWeek; }
    bool HasCalendars() const { return hasCalendars_; }

    // Top bar
    QFrame* pnTopBG = nullptr;
    TLinkLabel* JvLabWaitingroom = nullptr;
    TLinkLabel* LabEventRequest = nullptr;
    TLinkLabel* JvLabPrintScheduler = nullptr;
    TLinkLabel* JvLabEventSearch = nullptr;
    TLinkLabel* JvLabDayInfo = nullptr;
    THeadedBox* PanPatientSearch = nullptr;
    patients::TPatientSearchBox* PatientSearch = nullptr;
    THeadedBox* PanDayInfo = nullptr;
    THeadedBox* PanWaitingroom = nullptr;
    // Today's day information in the top bar
    QLabel* LabInfoDay = nullptr; // PanDayInfo's heading
    QPlainTextEdit* cxDBMemDAYINFO = nullptr;
    QWidget* cxSpinBtnDayInfos = nullptr;
    QToolButton* cxSpinBtnDayInfosLeft = nullptr;
    QToolButton* cxSpinBtnDayInfosRight = nullptr;
    TOutlookSplitter* JvOutlookSplitterInfoBox = nullptr;
    const scheduling::TDayNotePager& DayNotes() const { return dayNotes_; }
    // Navigation pane
    QWidget* pnNavigation = nullptr;
    QLabel* LabResources = nullptr;
    QPushButton* cxBtnResources = nullptr;
    QPushButton* cxBtnAllResources = nullptr;
    QLabel* LabView = nullptr;
    QPushButton* cxBtnViewDay = nullptr;
    QPushButton* cxBtnViewWeek = nullptr;
    QPushButton* cxBtnViewGantt = nullptr;
    QPushButton* cxBtnViewToday = nullptr;
    agenda::TDateNavigator* cxDateNavigator = nullptr;
    TOutlookSplitter* JvOutlookSplitter2 = nullptr;
    // Main area
    ui::TZORPanel* pnMainZOR = nullptr;
    QWidget* pnSchedulerBG = nullptr;
    agenda::TSchedulerControl* cxScheduler = nullptr;
    QPlainTextEdit* cxMemNoResources = nullptr;
    QWidget* qxPanEventMaskBG = nullptr;
    appointments::TVELEventEdit* EventEdit = nullptr;
    QMenu* mEvents = nullptr;
    QAction* miPrintSchedler = nullptr;
    QAction* miPrintList = nullptr;
    QAction* erminlistenachResourcen1 = nullptr;
    // The entry menu and the empty-cell menu of the scheduler
    QMenu* schedulerEvtPopUp = nullptr;
    QAction* poOpenEvent = nullptr;
    QAction* poDeleteEvent = nullptr;
    QAction* N1 = nullptr;
    QAction* poWaitingroom = nullptr;
    QAction* poTreatment = nullptr;
    QAction* poEventFinished = nullptr;
    QAction* poEventDiscontinued = nullptr;
    QAction* N3 = nullptr;
    QMenu* schedulerPopUp = nullptr;
    QAction* poNewPatientEvt = nullptr;
    QAction* poNewEvt = nullptr;
    // The waiting-room list and its menu
    appointments::TWaitingroomGrid* cxGridWaitingroom = nullptr;
    appointments::TWaitingroomModel* WaitingroomModel = nullptr;
    QMenu* pUpInfoWaitinglist = nullptr;
    QAction* pUpWaiShowEvent = nullptr;
    QAction* pUpWaiInTreatment = nullptr;
    QAction* pUpWaiEvtFinished = nullptr;
    QAction* pUpWaiEvtDiscontinued = nullptr;
    QTimer TimerWaitingroom; // reads the waiting room again every ten seconds

    QTimer TimerEvent; // periodic reload of the appointments
    data::TStoreReloader Reloader;
    // Shown instead of the calendars until the appointments are first loaded.
    QWidget* pnLoading = nullptr;
    QLabel* LabLoading = nullptr;

public slots:
    void cxBtnViewDayClick();
    void cxBtnViewWeekClick();
    void cxBtnViewGanttClick();
    void cxBtnViewTodayClick();
    void cxBtnResourcesClick();
    void cxBtnAllResourcesClick();
    void JvOutlookSplitter2Click();
    void TimerEventTimer();
    void cxDateNavigatorSelectionChanged();
    void JvLabPrintSchedulerClick();
    void miPrintSchedlerClick();
    void miPrintListClick();
    void cxSchedulerSelectionChanged();
    void cxSchedulerCustomDrawContent();
    void cxSchedulerMouseMove(const kestova::agenda::HitInfo& hit);
    // ---- appointment operations
    void schedulerEvtPopUpPopup();
    void poOpenEventClick();
    void poDeleteEventClick();
    void poWaitingroomClick();
    void poTreatmentClick();
    void poEventFinishedClick();
    void poEventDiscontinuedClick();
    void poNewPatientEvtClick();
    void poNewEvtClick();
    void sBtnNewEventClick();
    void cxSchedulerKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cxSchedulerContextPopup(const kestova::agenda::HitInfo& hit, const QPoint& globalPos);
    // A double click acts when the button is let go.
    void cxSchedulerDblClick(const kestova::agenda::HitInfo& hit);
    void cxSchedulerMouseUp(const kestova::agenda::HitInfo& hit, Qt::MouseButton button);
    void cxSchedulerClick(const kestova::agenda::HitInfo& hit);
    // ---- the waiting room and the links
    void pUpWaiShowEventClick();
    void pUpWaiInTreatmentClick();
    void pUpWaiEvtFinishedClick();
    void pUpWaiEvtDiscontinuedClick();
    void cxGridWaitingroomDBTableView1CellDblClick();
    void TimerWaitingroomTimer();
    void JvLabWaitingroomClick();
    void LabEventRequestClick();
    void JvLabEventSearchClick();
    void JvLabDayInfoClick();
    // Reads today's notes again and shows the first.
    void ReadDayInfo();
    void cxSpinBtnDayInfosPropertiesEditValueChanged();
    void JvOutlookSplitterInfoBoxClick();
    void erminlistenachResourcen1Click();

public:
    // Makes the person (0: nobody) the current patient, shows it in the search box and
    // hands it to the appointment editor.
    void ShowCurrentPatient(std::int32_t personId);
    // "Terminliste": the current patient's appointments; opens the one double-clicked
    // there, or else makes the patient chosen there the current one.
    void cxBtnPatientEventListClick();

    // ---- drag hooks of the scheduler and the waiting-room list
    bool cxSchedulerBeforeDragEvent(const data::StoreEntry& entry, data::NaiveMs timeUnderPointer);
    bool cxSchedulerDragOver(const agenda::HitInfo& target);
    void cxSchedulerAfterDragEvent(const data::StoreEntry& entry, const agenda::HitInfo& target);
    bool cxGridWaitingroomDBTableView1DragOver(std::int32_t entryId);
    void cxGridWaitingroomDBTableView1DragDrop(std::int32_t entryId);

    // ---- the state of a drag and a double click
    std::int32_t DraggedLinkId = 0; // the entry being dragged, 0 for none
    data::NaiveMs DragOffset = 0;   // from the entry's start to where it was grabbed
    bool DragActive = false;        // a drag this window allowed is under way
    bool DoubleClicked = false;     // the last click in the scheduler was a double click

    // ---- what the waiting-room window asks of the window
    int WaitingLimitMinutes() const override;
    // The status, then the waiting-room list with its menu.
    void ChangeEventStatus(std::int32_t eventId, scheduling::EventStatus status) override;
    // Closes the editor and opens the appointment's first calendar row in it.
    void ShowAppointment(std::int32_t eventId) override;

    // ---- what the appointment editor asks of the window
    std::int32_t SelectedCalendarId() const override;
    int TimeScale() const override;
    const data::TSchedulerStore& Store() const override;
    void GoToDate(const QDate& date) override;
    void SelectTimeRange(std::int32_t calendarId, data::NaiveMs start,
                         data::NaiveMs finish) override;
    data::NaiveMs SelectionStart() const override;
    void ScrollEntryIntoView(std::int32_t entryId) override;
    void ScrollTimeIntoView(data::NaiveMs time) override;
    std::int32_t CurrentPatientId() const override;
    void SetCurrentPatient(std::int32_t personId) override;
    void BringStoreUpToDate() override;
    void AppointmentsChanged() override;
    void WaitingroomChanged() override { RefreshWaitingRoom(); }

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void CompleteShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    void buildTopBar();
    void buildNavigationPane();
    void buildMainArea();
    void buildMenu();
    void buildPatientSearch();
    void buildSchedulerMenus();
    void buildWaitingroom();
    void buildDayInfo();
    void dtDayinfoAfterOpen();
    void PanDayInfoResize();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wireOperations();
    void retranslateOperations();
    void markActiveViewButton();
    void updateMainArea();
    void firstLoadOver();
    void wireSchedulerHooks();
    bool cxSchedulerIsWorkTime(std::int32_t calendarId, data::NaiveMs time) const;
    std::optional<QColor> cxSchedulerStylesGetContentStyle(std::int32_t calendarId,
                                                           data::NaiveMs time, int position) const;
    bool cxSchedulerCustomDrawResourceHeader(QPainter& painter, const QRect& rect,
                                             const data::StoreCalendar& calendar) const;
    QDate selectionStartDate() const;
    void selectWorkWeekOf(const QDate& day);
    void goToNow();
    agenda::PrintTexts printTexts() const;
    QString printSettingsFile();
    void reloadFailed(const QString& message);
    bool serverIsGone();
    QString text(const char* id) const;

    // operations
    bool editorShown() const;
    const data::StoreEntry* findEntry(std::int32_t entryId);
    void followSelectionInEditor();
    bool pointerOverEntry() const;
    void selectForWindow(std::int32_t calendarId, data::NaiveMs start, data::NaiveMs finish);
    void setStatusFromMenu(scheduling::EventStatus status);
    void setStatusOfWaitingPatient(scheduling::EventStatus status);
    std::int32_t focusedWaitingEventId();
    std::vector<std::int32_t> waitingPatients();
    void moveDroppedEntry(const data::StoreEntry& entry, std::int32_t targetCalendar,
                          data::NaiveMs newStart);
    void putIntoWaitingroom(const data::StoreEntry& entry);
    void attachWaitingroomMenu(bool attached);
    void statusChanged();

    TSchedulerContext context_;
    scheduling::TDayNotePager dayNotes_;
    data::TQXFBQuery FDS_GetEvent;
    data::TQXFBQuery FDS_GetLinkedTo_ResID;
    scheduling::SchedulerSettings settings_;
    TSchedulerView view_ = TSchedulerView::Day;
    bool hasCalendars_ = false;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool firstLoadDone_ = false;
    bool calendarsChecked_ = false;
    bool reportingReloadFailure_ = false;
    // The window moves the selection itself (for the editor, after a drop): the editor
    // does not follow it.
    bool windowSelecting_ = false;
    QWidget* navigationPane_ = nullptr;
    int openPaneWidth_ = 150;
    // One for the window's life, so print settings carry over within a session.
    std::unique_ptr<agenda::TSchedulerPrinter> printer_;
};

} // namespace kestova::scheduler
