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
// opened; the window is what the editor asks to move the view and to reload.

#include "agenda/DateNavigator.h"
#include "agenda/SchedulerControl.h"
#include "agenda/SchedulerPrinter.h"
#include "appointments/EventEditHost.h"
#include "appointments/VEL_EventEdit.h"
#include "data/QX_FBConnect.h"
#include "data/QX_FBStoredProc.h"
#include "data/SchedulerStore.h"
#include "data/StoreReloader.h"
#include "data/VEL_DataModul.h"
#include "patients/VEL_PatientSearch.h"
#include "scheduler/SchedulerLayout.h"
#include "scheduling/SchedulerRules.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/VEL_Leer_MDI.h"
#include "ui/ZOR_Panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

class TVELScheduler : public ui::TVELLeer_MDI, public appointments::IEventEditHost {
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
    // Until the appointment menus come: an entry opens its appointment, an empty cell a
    // new one there for the current patient.
    void cxSchedulerDblClick(const kestova::agenda::HitInfo& hit);
    // A new appointment for the current patient at the start of the selection.
    void sBtnNewEventClick();

public:
    // Makes the person (0: nobody) the current patient, shows it in the search box and
    // hands it to the appointment editor.
    void ShowCurrentPatient(std::int32_t personId);

public:
    // ---- what the appointment editor asks of the window
    std::int32_t SelectedCalendarId() const override;
    int TimeScale() const override;
    const data::TSchedulerStore& Store() const override;
    void GoToDate(const QDate& date) override;
    void SelectTimeRange(std::int32_t calendarId, data::NaiveMs start,
                         data::NaiveMs finish) override;
    data::NaiveMs SelectionStart() const override;
    void ScrollEntryIntoView(std::int32_t entryId) override;
    std::int32_t CurrentPatientId() const override;
    void SetCurrentPatient(std::int32_t personId) override;
    void BringStoreUpToDate() override;
    void AppointmentsChanged() override;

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
    QString text(const char* id) const;

    TSchedulerContext context_;
    scheduling::SchedulerSettings settings_;
    TSchedulerView view_ = TSchedulerView::Day;
    bool hasCalendars_ = false;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool firstLoadDone_ = false;
    bool calendarsChecked_ = false;
    bool reportingReloadFailure_ = false;
    QWidget* navigationPane_ = nullptr;
    int openPaneWidth_ = 150;
    // One for the window's life, so print settings carry over within a session.
    std::unique_ptr<agenda::TSchedulerPrinter> printer_;
};

} // namespace kestova::scheduler
