/*
 * Runs the main appointment window: a top bar of links and headed boxes, a foldable navigation
 * pane with view buttons and a month calendar, and the scheduler control beside its appointment
 * editor. Opening runs in queued stages. showEvent queues FormShow, which loads the calendars,
 * starts the appointment reload and loads the working times, then queues CompleteShow, which reads
 * the settings, checks for calendars and picks the day view. Until the first reload ends, the main
 * area shows a loading note, or a note when there are no calendars. The control asks the window
 * for work time, cell tints and header painting through hooks.
 */
#include "scheduler/VEL_Scheduler.h"

#include "admin/VEL_UserKalender.h"
#include "agenda/SchedulerColors.h"
#include "data/DialogService.h"
#include "patients/CurrentPatient.h"
#include "scheduler/VEL_Scheduler_Lang.h"
#include "scheduling/CalendarList.h"
#include "scheduling/UserCalendars.h"
#include "ui/ZOR_Images.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kestova::scheduler {

namespace {

// Pixel sizes: the top bar has a fixed height, the open pane is at least PaneWidth wide and folds
// to FoldedPaneWidth, and the editor panel has a fixed width.
constexpr int TopBarHeight = 115;
constexpr int PaneWidth = 150;
constexpr int FoldedPaneWidth = 7;
constexpr int EditorWidth = 500;

QPushButton* viewButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // A fixed size, so the three view buttons fit side by side in the narrow pane.
    button->setFixedSize(36, 30);
    return button;
}

// The active view's button is bold at 11 points, and the others are plain at 9.
void setViewButtonFont(QPushButton& button, bool active) {
    QFont font = button.font();
    font.setBold(active);
    font.setPointSize(active ? 11 : 9);
    button.setFont(font);
}

// The window's tints of content cells.
QColor TintColor(scheduling::ContentTint tint) {
    // Light and dark shades for staff and for object calendars, and grey outside working time.
    switch (tint) {
    case scheduling::ContentTint::StaffLight:
        return {255, 255, 236};
    case scheduling::ContentTint::StaffDark:
        return {254, 247, 222};
    case scheduling::ContentTint::ObjectLight:
        return {246, 246, 246};
    case scheduling::ContentTint::ObjectDark:
        return {239, 240, 241};
    case scheduling::ContentTint::NotWorkTime:
        // NotWorkTime breaks out of the switch to the grey returned below, and so does any value
        // not listed.
        break;
    }
    return {192, 192, 192};
}

} // namespace

TVELScheduler::TVELScheduler(QMdiArea* area, TSchedulerContext context)
    : TVELLeer_MDI(area), Reloader(context.store, context.connection), context_(std::move(context)),
      FDS_GetEvent(context_.connection), FDS_GetLinkedTo_ResID(context_.connection) {
    FormCreate();
}

TVELScheduler::~TVELScheduler() {
    // Clears the current-patient hook, so that nothing calls into this window once it is gone.
    patients::SetCurrentPatient = nullptr;
    // The waiting-room grid is hidden only after this window's members are gone, and
    // a hidden grid still measures its cells.
    if (WaitingroomModel) {
        WaitingroomModel->WaitingLimitMinutes = nullptr;
    }
}

QString TVELScheduler::text(const char* id) const {
    return TVELScheduler_Texts().text(QString::fromLatin1(id));
}

// ---------------------------------------------------------------- building

void TVELScheduler::FormCreate() {
    setObjectName(QStringLiteral("TVELScheduler"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTopBar();
    layout->addWidget(pnTopBG);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    buildNavigationPane();
    body->addWidget(navigationPane_);
    JvOutlookSplitter2 = new TOutlookSplitter(this);
    body->addWidget(JvOutlookSplitter2);
    buildMainArea();
    body->addWidget(pnMainZOR, 1);
    layout->addLayout(body, 1);
    // The menu needs a host main window, and the waiting room and the operations are built after
    // the widgets they use.
    buildMenu();
    buildSchedulerMenus();
    buildWaitingroom();
    wireOperations();

    connect(JvOutlookSplitter2, &TOutlookSplitter::clicked, this,
            &TVELScheduler::JvOutlookSplitter2Click);
    // The timer is only given an interval here, not started; ApplySchedulerSettings starts it or
    // stops it.
    connect(&TimerEvent, &QTimer::timeout, this, &TVELScheduler::TimerEventTimer);
    TimerEvent.setInterval(10'000); // until the settings are read
    // Every finished reload reaches firstLoadOver, which acts only on the first one.
    connect(&Reloader, &data::TStoreReloader::reloadFinished, this, &TVELScheduler::firstLoadOver);
    connect(&Reloader, &data::TStoreReloader::reloadFailed, this, &TVELScheduler::reloadFailed);
}

void TVELScheduler::buildTopBar() {
    pnTopBG = new QFrame(this);
    pnTopBG->setFixedHeight(TopBarHeight);
    auto* bar = new QHBoxLayout(pnTopBG);
    bar->setContentsMargins(8, 6, 8, 6);
    auto* links = new QVBoxLayout;
    links->setSpacing(2);
    // The five links are created in this order, from top to bottom.
    for (TLinkLabel** link : {&JvLabWaitingroom, &LabEventRequest, &JvLabPrintScheduler,
                              &JvLabEventSearch, &JvLabDayInfo}) {
        *link = new TLinkLabel(pnTopBG);
        links->addWidget(*link);
    }
    links->addStretch();
    bar->addLayout(links);
    bar->addSpacing(12);
    PanPatientSearch = new THeadedBox(pnTopBG);
    PanDayInfo = new THeadedBox(pnTopBG);
    PanWaitingroom = new THeadedBox(pnTopBG);
    buildPatientSearch();
    buildDayInfo();
    // By stretch factor, patient search and waiting room share the spare width in the ratio 2 to
    // 4, while the day info box and the splitter keep their size hints.
    bar->addWidget(PanPatientSearch, 2);
    bar->addWidget(PanDayInfo);
    bar->addWidget(JvOutlookSplitterInfoBox);
    bar->addWidget(PanWaitingroom, 4);
}

void TVELScheduler::buildNavigationPane() {
    navigationPane_ = new QWidget(this);
    auto* pane = new QVBoxLayout(navigationPane_);
    pane->setContentsMargins(3, 6, 3, 6);
    pnNavigation = new QWidget(navigationPane_);
    auto* buttons = new QGridLayout(pnNavigation);
    buttons->setContentsMargins(0, 0, 0, 0);
    LabResources = new QLabel(pnNavigation);
    cxBtnResources = new QPushButton(pnNavigation);
    cxBtnAllResources = new QPushButton(pnNavigation);
    buttons->addWidget(LabResources, 0, 0, 1, 3);
    buttons->addWidget(cxBtnResources, 1, 0, 1, 2);
    buttons->addWidget(cxBtnAllResources, 1, 2);
    LabView = new QLabel(pnNavigation);
    buttons->addWidget(LabView, 2, 0, 1, 3);
    cxBtnViewDay = viewButton(pnNavigation);
    cxBtnViewWeek = viewButton(pnNavigation);
    cxBtnViewGantt = viewButton(pnNavigation);
    buttons->addWidget(cxBtnViewDay, 3, 0);
    buttons->addWidget(cxBtnViewWeek, 3, 1);
    buttons->addWidget(cxBtnViewGantt, 3, 2);
    cxBtnViewToday = new QPushButton(pnNavigation);
    buttons->addWidget(cxBtnViewToday, 4, 0, 1, 3);
    pane->addWidget(pnNavigation);
    cxDateNavigator = new agenda::TDateNavigator(navigationPane_);
    // Seven columns must fit the narrow pane: small digits, one-letter day names.
    cxDateNavigator->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cxDateNavigator->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    QFont small = cxDateNavigator->font();
    small.setPixelSize(11);
    cxDateNavigator->setFont(small);
    pane->addWidget(cxDateNavigator);
    pane->addStretch();
    // At least its usual width, wider where the month calendar needs it to stay whole.
    openPaneWidth_ = std::max(PaneWidth, cxDateNavigator->sizeHint().width() + 6);
    // A fixed width rather than a splitter: JvOutlookSplitter2Click switches between this width
    // and the folded width by comparing against openPaneWidth_.
    navigationPane_->setFixedWidth(openPaneWidth_);
    connect(cxDateNavigator, &agenda::TDateNavigator::dateChosen, this,
            &TVELScheduler::cxDateNavigatorSelectionChanged);

    connect(cxBtnResources, &QPushButton::clicked, this, &TVELScheduler::cxBtnResourcesClick);
    connect(cxBtnAllResources, &QPushButton::clicked, this, &TVELScheduler::cxBtnAllResourcesClick);
    connect(cxBtnViewDay, &QPushButton::clicked, this, &TVELScheduler::cxBtnViewDayClick);
    connect(cxBtnViewWeek, &QPushButton::clicked, this, &TVELScheduler::cxBtnViewWeekClick);
    connect(cxBtnViewGantt, &QPushButton::clicked, this, &TVELScheduler::cxBtnViewGanttClick);
    connect(cxBtnViewToday, &QPushButton::clicked, this, &TVELScheduler::cxBtnViewTodayClick);
}

void TVELScheduler::buildMainArea() {
    pnMainZOR = new ui::TZORPanel(this);
    pnSchedulerBG = new QWidget(pnMainZOR);
    auto* main = new QHBoxLayout(pnSchedulerBG);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    cxMemNoResources = new QPlainTextEdit(pnSchedulerBG);
    cxMemNoResources->setReadOnly(true);
    cxMemNoResources->hide();
    main->addWidget(cxMemNoResources, 1);
    pnLoading = new QWidget(pnSchedulerBG);
    auto* loading = new QVBoxLayout(pnLoading);
    loading->addStretch();
    LabLoading = new QLabel(pnLoading);
    LabLoading->setAlignment(Qt::AlignCenter);
    loading->addWidget(LabLoading);
    auto* busy = new QProgressBar(pnLoading);
    busy->setRange(0, 0); // runs to and fro: the number of appointments is not known yet
    busy->setTextVisible(false);
    busy->setFixedWidth(240);
    loading->addWidget(busy, 0, Qt::AlignHCenter);
    loading->addStretch();
    main->addWidget(pnLoading, 1);
    cxScheduler = new agenda::TSchedulerControl(context_.store, pnSchedulerBG);
    // Hidden until the first reload ends; updateMainArea decides which of the note, the loading
    // panel and the control is shown.
    cxScheduler->hide();
    main->addWidget(cxScheduler, 1);
    cxDateNavigator->LinkTo(cxScheduler);
    // The printer is bound to the control and is owned by the window through the unique pointer.
    printer_ = std::make_unique<agenda::TSchedulerPrinter>(*cxScheduler);
    wireSchedulerHooks();
    qxPanEventMaskBG = new QWidget(pnSchedulerBG);
    qxPanEventMaskBG->setFixedWidth(EditorWidth);
    qxPanEventMaskBG->hide();
    main->addWidget(qxPanEventMaskBG);
    // The editor receives the window itself, and calls back into it through GoToDate,
    // SelectTimeRange and the scroll methods below.
    EventEdit = new appointments::TVELEventEdit(qxPanEventMaskBG, *this, context_.connection,
                                                context_.workingTimes);
    auto* editorFill = new QVBoxLayout(qxPanEventMaskBG);
    editorFill->setContentsMargins(0, 0, 0, 0);
    editorFill->addWidget(EventEdit);
    pnMainZOR->AlignChild(pnSchedulerBG, ui::TAlign::Client);
}

void TVELScheduler::buildMenu() {
    // Without a host there is no menu bar and no menu; retranslate checks mEvents before it sets
    // the menu texts.
    if (!context_.host) {
        return;
    }
    QMenuBar* bar = context_.host->menuBar();
    mEvents = new QMenu(bar);
    miPrintSchedler = mEvents->addAction(QString());
    miPrintList = mEvents->addAction(QString());
    erminlistenachResourcen1 = mEvents->addAction(QString());
    connect(miPrintSchedler, &QAction::triggered, this, &TVELScheduler::miPrintSchedlerClick);
    connect(miPrintList, &QAction::triggered, this, &TVELScheduler::miPrintListClick);
    connect(erminlistenachResourcen1, &QAction::triggered, this,
            &TVELScheduler::erminlistenachResourcen1Click);
    // After "System", as the frame's own menus come first.
    const QList<QAction*> menus = bar->actions();
    // With two menus or fewer, the null anchor appends the new menu at the end.
    bar->insertMenu(menus.size() > 2 ? menus[2] : nullptr, mEvents);
}

void TVELScheduler::retranslate() {
    setWindowTitle(text("Caption"));
    JvLabWaitingroom->setText(text("JvLabWaitingroom"));
    LabEventRequest->setText(text("LabEventRequest"));
    JvLabPrintScheduler->setText(text("JvLabPrintScheduler"));
    JvLabEventSearch->setText(text("JvLabEventSearch"));
    JvLabDayInfo->setText(text("JvLabDayInfo"));
    PanPatientSearch->heading()->setText(text("Label1"));
    PanDayInfo->heading()->setText(text("LabInfoDay"));
    PanWaitingroom->heading()->setText(text("LabInfoWaitList"));
    LabResources->setText(text("LabResources"));
    cxBtnResources->setText(text("cxBtnResources"));
    cxBtnAllResources->setText(text("cxBtnAllResources"));
    LabView->setText(text("LabView"));
    cxBtnViewDay->setText(text("cxBtnViewDay"));
    cxBtnViewDay->setToolTip(text("cxBtnViewDay.Hint"));
    cxBtnViewWeek->setText(text("cxBtnViewWeek"));
    cxBtnViewWeek->setToolTip(text("cxBtnViewWeek.Hint"));
    cxBtnViewGantt->setText(text("cxBtnViewGantt"));
    cxBtnViewGantt->setToolTip(text("cxBtnViewGantt.Hint"));
    // The button carries today's date, and CompleteShow sets it again when opening, in case the
    // date has changed since.
    cxBtnViewToday->setText(text("IDS_31") +
                            QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The two parts of the no-calendars note are joined with a line break.
    cxMemNoResources->setPlainText(text("cxMemNoResources.1") + "\n" + text("cxMemNoResources.2"));
    LabLoading->setText(text("LabLoading"));
    if (mEvents) {
        mEvents->setTitle(text("mEvents"));
        miPrintSchedler->setText(text("miPrintSchedler"));
        miPrintList->setText(text("miPrintList"));
        erminlistenachResourcen1->setText(text("erminlistenachResourcen1"));
    }
    retranslateOperations();
}

// ---------------------------------------------------------------- opening

void TVELScheduler::showEvent(QShowEvent* event) {
    TVELLeer_MDI::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The sub-window's frame flags are set once, on the first show.
        if (QMdiSubWindow* frame = subWindow()) {
            frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint |
                                  Qt::WindowMinMaxButtonsHint);
        }
        // Queued: loading lets events through to show its progress, and events run
        // inside a show still in progress reach widgets the show is iterating over.
        QMetaObject::invokeMethod(this, &TVELScheduler::FormShow, Qt::QueuedConnection);
    }
}

void TVELScheduler::FormShow() {
    updateMainArea();
    {
        // The store changes below happen inside one TStoreUpdate scope, which ends before
        // CompleteShow is queued.
        const data::TStoreUpdate update(context_.store);
        context_.store.SetCalendars(scheduling::ReadCalendars(context_.connection));
        // This only starts the reload; its end arrives later as reloadFinished, or reloadFailed on
        // failure.
        Reloader.StartReload();
        // The working-time load shows its progress and lets events through meanwhile;
        // the second stage is queued after it, so it never runs in the middle of it.
        context_.workingTimes.LoadWorkingTimes(settings_.timeScaleMinutes);
        // The user's calendar order is applied to the calendars that were just set.
        ApplyUserCalendarOrder();
    }
    // The rest runs once the window is on screen, so the empty window paints at once.
    QMetaObject::invokeMethod(this, &TVELScheduler::CompleteShow, Qt::QueuedConnection);
}

void TVELScheduler::CompleteShow() {
    cxBtnViewToday->setText(text("IDS_31") +
                            QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The waiting room is cleared by the procedure before the first refresh, and its timer starts
    // only after that refresh.
    context_.dm.spClearWaitingroom.ExecProc();
    RefreshWaitingRoom();
    TimerWaitingroom.start();
    // Closing and reopening rereads the treatments.
    context_.dm.dtTreatment.Close();
    context_.dm.dtTreatment.Open();
    // The settings come first, so the time scale and the work-time setting are in place before the
    // day view is chosen.
    ApplySchedulerSettings();
    CheckResourcesPresent();
    cxBtnViewDayClick();
    ReadDayInfo();
}

void TVELScheduler::ApplySchedulerSettings() {
    data::TQXFBDataSet& stored = context_.dm.dtSchedulerSetting;
    stored.Close();
    stored.Open();
    scheduling::SchedulerSettings settings;
    // An empty settings table leaves every field at the defaults of SchedulerSettings.
    if (!stored.IsEmpty()) {
        settings.timeScaleMinutes = stored.FieldByName("SS_TIMESCALE").AsInteger();
        // The flags are stored as integers, and only 1 counts as on; any other value reads as off.
        settings.workTimeOnly = stored.FieldByName("SS_SHOWWORKTIMEONLY").AsInteger() == 1;
        settings.waitingLimitMinutes = stored.FieldByName("SS_WAITINGLIMIT").AsInteger();
        settings.refreshOn = stored.FieldByName("SS_REFRESHON").AsInteger() == 1;
        settings.refreshIntervalSeconds = stored.FieldByName("SS_REFRESHINTERVAL").AsInteger();
    }
    stored.Close();
    settings_ = settings;
    cxScheduler->SetTimeScale(settings_.timeScaleMinutes);
    cxScheduler->SetWorkTimeOnly(settings_.workTimeOnly);
    // A positive interval restarts the timer with that many milliseconds, and zero or less stops
    // it.
    if (const int interval = settings_.ReloadIntervalMs(); interval > 0) {
        TimerEvent.start(interval);
    } else {
        TimerEvent.stop();
    }
}

void TVELScheduler::CheckResourcesPresent() {
    const auto read = scheduling::ReadCalendars(context_.connection);
    // The calendars read are merged into the store's list rather than replacing it, while
    // hasCalendars_ depends only on what the database returned.
    context_.store.SetCalendars(scheduling::MergeCalendars(context_.store.Calendars(), read));
    hasCalendars_ = !read.empty();
    // Before this first check updateMainArea never shows the no-calendars note; from here on it
    // can.
    calendarsChecked_ = true;
    updateMainArea();
    cxBtnResources->setEnabled(hasCalendars_);
}

// The note when there are no calendars, else the calendars once the appointments are
// in, and the loading note until then.
void TVELScheduler::updateMainArea() {
    // For example, checked with no calendars shows only the note; calendars before the first load
    // show the loading panel; after the first load the control shows.
    const bool none = calendarsChecked_ && !hasCalendars_;
    cxMemNoResources->setVisible(none);
    pnLoading->setVisible(!none && !firstLoadDone_);
    cxScheduler->setVisible(!none && firstLoadDone_);
}

void TVELScheduler::ApplyUserCalendarOrder() {
    scheduling::ApplyUserCalendarOrder(context_.connection, context_.store,
                                       ui::TZORImages::instance().UserName());
}

void TVELScheduler::firstLoadOver() {
    // Later reloads also signal reloadFinished, but only the first switches the main area and
    // jumps to now.
    if (firstLoadDone_) {
        return;
    }
    firstLoadDone_ = true;
    updateMainArea();
    // The jump to now is made only when there are calendars to show.
    if (hasCalendars_) {
        goToNow();
    }
}

// One message at a time: while the user reads it, the periodic reload keeps trying,
// and a server that stays away must not pile up boxes.
void TVELScheduler::reloadFailed(const QString& message) {
    if (reportingReloadFailure_) {
        return;
    }
    // The rollback clears the flag on every exit from this function, including the early return
    // below.
    const QScopedValueRollback reporting(reportingReloadFailure_, true);
    if (serverIsGone()) {
        return; // the connection has told the user, and the program is ending
    }
    data::showError(message);
}

// The reload reads on its own attachment; whether the server itself is gone is the
// program's connection's to tell, with its one message and the program's end.
bool TVELScheduler::serverIsGone() {
    try {
        // The query reads a system table that always holds one row, so a failure comes from the
        // connection or the server and not from the data.
        context_.connection.guard([this] {
            context_.connection.Read_Transaction.handle().scalar("select 1 from rdb$database");
        });
    } catch (const data::SilentAbort&) {
        // A SilentAbort from the guard is taken as the server being gone.
        return true;
    } catch (const data::DbError&) {
        // the server answers, if only with an error: the reload's own message tells more
    }
    return false;
}

// ---------------------------------------------------------------- buttons

void TVELScheduler::markActiveViewButton() {
    setViewButtonFont(*cxBtnViewDay, view_ == TSchedulerView::Day);
    setViewButtonFont(*cxBtnViewWeek, view_ == TSchedulerView::WorkWeek);
    setViewButtonFont(*cxBtnViewGantt, view_ == TSchedulerView::TimeGrid);
}

QDate TVELScheduler::selectionStartDate() const {
    const std::vector<QDate> days = cxScheduler->SelectedDays();
    const data::NaiveMs start = cxScheduler->SelectionStart();
    // A selection start of 0 means no selection; then the first selected day is used, or today if
    // no day is selected.
    if (start != 0) {
        return data::fromNaiveMs(start).date();
    }
    return days.empty() ? QDate::currentDate() : days.front();
}

void TVELScheduler::selectWorkWeekOf(const QDate& day) {
    const auto week =
        scheduling::WorkDaysOfWeek(day, context_.store.WorkDays(), QLocale().firstDayOfWeek());
    // An empty result, such as a week without work days, leaves the selection as it was; comparing
    // first keeps cxSchedulerSelectionChanged, which calls back here in the week view, from
    // selecting a week it already shows.
    if (!week.empty() && week != cxScheduler->SelectedDays()) {
        cxScheduler->SelectDays(week);
    }
}

void TVELScheduler::cxBtnViewDayClick() {
    // view_ is set first, so that markActiveViewButton and the hooks see the new view.
    view_ = TSchedulerView::Day;
    const QDate day = selectionStartDate();
    cxScheduler->SetView(agenda::ViewKind::Day);
    cxScheduler->SelectDays({day});
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewWeekClick() {
    view_ = TSchedulerView::WorkWeek;
    const QDate day = selectionStartDate();
    // The work week is the day view spread over several selected days, not a view kind of its own.
    cxScheduler->SetView(agenda::ViewKind::Day);
    selectWorkWeekOf(day);
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewGanttClick() {
    view_ = TSchedulerView::TimeGrid;
    // The time grid keeps whatever days were selected before.
    cxScheduler->SetView(agenda::ViewKind::TimeGrid);
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewTodayClick() {
    goToNow();
}

void TVELScheduler::goToNow() {
    const QDateTime now = QDateTime::currentDateTime();
    cxScheduler->GoToDate(now.date(), now.time());
    // In the week view, the whole work week around today is selected, not only today.
    if (view_ == TSchedulerView::WorkWeek) {
        selectWorkWeekOf(now.date());
    }
    // Scrolls to the current time and then repaints the control.
    cxScheduler->ScrollTimeIntoView(data::toNaiveMs(now.date(), now.time()));
    cxScheduler->Refresh();
}

// The control has moved to the chosen date already; the week view keeps whole weeks.
void TVELScheduler::cxDateNavigatorSelectionChanged() {
    if (view_ == TSchedulerView::WorkWeek) {
        selectWorkWeekOf(cxDateNavigator->selectedDate());
    }
}

void TVELScheduler::cxSchedulerSelectionChanged() {
    if (view_ == TSchedulerView::WorkWeek) {
        selectWorkWeekOf(selectionStartDate());
    }
    followSelectionInEditor();
}

void TVELScheduler::cxSchedulerCustomDrawContent() {
    pnMainZOR->setCaptionText(scheduling::SelectedDaysCaption(cxScheduler->SelectedDays(),
                                                              text("IDS_29"), text("IDS_13")));
    const std::vector<QDate> days = cxScheduler->SelectedDays();
    // The month calendar follows the control's first day, with signals blocked so that the change
    // does not come back as dateChosen.
    if (!days.empty() && cxDateNavigator->selectedDate() != days.front()) {
        const QSignalBlocker quiet(cxDateNavigator);
        cxDateNavigator->setSelectedDate(days.front());
    }
}

void TVELScheduler::cxBtnResourcesClick() {
    // The dialog is modal, so the window waits here until the user closes it.
    admin::TVELUserKalender dialog(this, context_.store, context_.connection,
                                   ui::TZORImages::instance().UserName());
    dialog.exec();
}

void TVELScheduler::cxBtnAllResourcesClick() {
    scheduling::ShowAllCalendars(context_.connection, context_.store,
                                 ui::TZORImages::instance().UserName());
}

void TVELScheduler::JvOutlookSplitter2Click() {
    // Any width other than the open one counts as folded, so the click opens: 7 px opens to
    // openPaneWidth_, and openPaneWidth_ folds to 7.
    const bool open = navigationPane_->width() != openPaneWidth_;
    navigationPane_->setFixedWidth(open ? openPaneWidth_ : FoldedPaneWidth);
    // Only the button block is hidden; the month calendar stays and is cut off by the folded
    // width.
    pnNavigation->setVisible(open);
    JvOutlookSplitter2->setPaneOpen(open);
}

void TVELScheduler::TimerEventTimer() {
    if (cxScheduler->IsDragging()) {
        return; // the dragged entry must stay where the drag found it
    }
    // Only what changed since the last reload; the reloader reads everything when it
    // cannot trust the changes.
    Reloader.StartDeltaReload();
}

// ---------------------------------------------------------------- the control's hooks

void TVELScheduler::wireSchedulerHooks() {
    agenda::SchedulerHooks& hooks = cxScheduler->Hooks;
    // The hooks capture this, and the control is a child widget of the window.
    hooks.IsWorkTime = [this](std::int32_t calendar, data::NaiveMs time) {
        return cxSchedulerIsWorkTime(calendar, time);
    };
    hooks.ContentStyle = [this](std::int32_t calendar, data::NaiveMs time, int position) {
        return cxSchedulerStylesGetContentStyle(calendar, time, position);
    };
    hooks.DrawResourceHeader = [this](QPainter& painter, const QRect& rect,
                                      const data::StoreCalendar& calendar) {
        return cxSchedulerCustomDrawResourceHeader(painter, rect, calendar);
    };
    connect(cxScheduler, &agenda::TSchedulerControl::selectionChanged, this,
            &TVELScheduler::cxSchedulerSelectionChanged);
    connect(cxScheduler, &agenda::TSchedulerControl::contentDrawn, this,
            &TVELScheduler::cxSchedulerCustomDrawContent);
    connect(cxScheduler, &agenda::TSchedulerControl::mouseMoved, this,
            &TVELScheduler::cxSchedulerMouseMove);
}

bool TVELScheduler::cxSchedulerIsWorkTime(std::int32_t calendarId, data::NaiveMs time) const {
    // Calendar id 0 never has working time, so cells without a calendar count as outside it.
    return calendarId != 0 && context_.workingTimes.IsWorkTimeAt(calendarId, time);
}

std::optional<QColor> TVELScheduler::cxSchedulerStylesGetContentStyle(std::int32_t calendarId,
                                                                      data::NaiveMs time,
                                                                      int position) const {
    const data::StoreCalendar* calendar = context_.store.FindCalendar(calendarId);
    // For a calendar the store does not know, no colour is returned.
    if (!calendar) {
        return std::nullopt;
    }
    return TintColor(scheduling::ContentTintOf(cxSchedulerIsWorkTime(calendarId, time),
                                               calendar->groupType, position));
}

bool TVELScheduler::cxSchedulerCustomDrawResourceHeader(QPainter& painter, const QRect& rect,
                                                        const data::StoreCalendar& calendar) const {
    // Returns false in the time-grid view, so the header is not drawn here.
    if (view_ == TSchedulerView::TimeGrid) {
        return false;
    }
    painter.fillRect(rect, agenda::SchedulerColors::DayBorder);
    // A 6 px strip on the left and a 1 px edge on the other sides keep the border colour; a
    // rectangle too small for that is filled whole.
    QRect coloured = rect.adjusted(6, 1, -1, -1);
    if (coloured.isEmpty()) {
        coloured = rect;
    }
    const QColor fill = agenda::WindowsColor(calendar.color, agenda::SchedulerColors::DayBorder);
    painter.fillRect(coloured, fill);
    // Dark fills, with a lightness below 110 of 255, get white text, and all others get black.
    painter.setPen(fill.lightness() < 110 ? Qt::white : Qt::black);
    const QRect textArea = coloured.adjusted(2, 0, -2, 0);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // A caption that would need more lines than the header holds stays on one line,
    // shortened, rather than spilling out of the header.
    if (painter.fontMetrics().boundingRect(textArea, flags, calendar.caption).height() >
        textArea.height()) {
        painter.drawText(
            textArea, Qt::AlignCenter,
            painter.fontMetrics().elidedText(calendar.caption, Qt::ElideRight, textArea.width()));
    } else {
        painter.drawText(textArea, flags, calendar.caption);
    }
    return true;
}

void TVELScheduler::cxSchedulerMouseMove(const agenda::HitInfo& hit) {
    // The hint is reset on every move, so no hint outlasts the cell it belongs to.
    cxScheduler->SetHintText(QString());
    cxScheduler->SetHintsEnabled(false);
    const auto status = [this](const QString& message, bool warning) {
        if (context_.statusText) {
            context_.statusText(message, warning);
        }
    };
    // Outside the calendar time cells, or when there is no time, the status line is cleared.
    if (!hit.IsOverCalendarTime() || !hit.time) {
        status(QString(), false);
        return;
    }
    const scheduling::TypeMask allowed =
        context_.workingTimes.GetAllowedTypes(hit.calendarId, *hit.time);
    const QString hint =
        scheduling::AllowedTypesHint(allowed, context_.workingTimes.TypeNames(), text("IDS_4"));
    // A non-empty hint is shown as a warning in the status line and as the control's hint.
    status(hint, !hint.isEmpty());
    if (!hint.isEmpty()) {
        cxScheduler->SetHintText(hint);
        cxScheduler->SetHintsEnabled(true);
    }
}

// ---------------------------------------------------------------- the appointment editor

std::int32_t TVELScheduler::SelectedCalendarId() const {
    return cxScheduler->Selection().calendarId;
}

int TVELScheduler::TimeScale() const {
    return cxScheduler->TimeScale();
}

const data::TSchedulerStore& TVELScheduler::Store() const {
    return context_.store;
}

// The editor moves the view to its appointment: that is no choice of a new start.
void TVELScheduler::GoToDate(const QDate& date) {
    // The flag returns to its former value when the function ends, whichever way it ends.
    const QScopedValueRollback windowSelecting(windowSelecting_, true);
    cxScheduler->GoToDate(date);
    if (view_ == TSchedulerView::WorkWeek) {
        selectWorkWeekOf(date);
    }
}

void TVELScheduler::SelectTimeRange(std::int32_t calendarId, data::NaiveMs start,
                                    data::NaiveMs finish) {
    selectForWindow(calendarId, start, finish);
}

data::NaiveMs TVELScheduler::SelectionStart() const {
    return cxScheduler->SelectionStart();
}

void TVELScheduler::ScrollEntryIntoView(std::int32_t entryId) {
    const data::StoreEntry* entry = context_.store.FindEntry(entryId);
    if (!entry) {
        return;
    }
    const QScopedValueRollback windowSelecting(windowSelecting_, true);
    cxScheduler->ScrollCalendarIntoView(entry->calendarId);
    // Lets the control handle the calendar scroll before scrolling to the entry, while user input
    // is held back so that no click lands in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    cxScheduler->ScrollEntryIntoView(entryId);
}

void TVELScheduler::ScrollTimeIntoView(data::NaiveMs time) {
    const QScopedValueRollback windowSelecting(windowSelecting_, true);
    cxScheduler->ScrollTimeIntoView(time);
}

void TVELScheduler::BringStoreUpToDate() {
    // Catches the store up with the reloader, unlike AppointmentsChanged, which starts a delta
    // reload.
    Reloader.CatchUp();
}

void TVELScheduler::AppointmentsChanged() {
    Reloader.StartDeltaReload();
}

// ---------------------------------------------------------------- printing

agenda::PrintTexts TVELScheduler::printTexts() const {
    agenda::PrintTexts texts;
    texts.page = text("PrintPage");
    texts.date = text("PrintDate");
    texts.time = text("PrintTime");
    texts.calendar = text("PrintCalendar");
    texts.caption = text("PrintCaption");
    texts.message = text("PrintMessage");
    texts.noEntries = text("PrintNoEntries");
    return texts;
}

QString TVELScheduler::printSettingsFile() {
    // The settings file depends on both the storage path and the user name.
    return agenda::PrintSettingsFile(context_.dm.GetStoragePath(),
                                     ui::TZORImages::instance().UserName());
}

// The user's own print settings: read before the preview, kept afterwards.
void TVELScheduler::JvLabPrintSchedulerClick() {
    printer_->Texts = printTexts();
    printer_->PreviewWithSettingsFile(this, printSettingsFile());
}

void TVELScheduler::miPrintSchedlerClick() {
    printer_->Texts = printTexts();
    // The calendars per page are taken before the preview is built.
    printer_->TakeCalendarsPerPage();
    printer_->Preview(this);
}

void TVELScheduler::miPrintListClick() {
    printer_->Texts = printTexts();
    printer_->PreviewList(this);
}

// ---------------------------------------------------------------- activating and closing

bool TVELScheduler::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // FormActivate runs before the base class handles the activation.
        FormActivate();
    }
    return TVELLeer_MDI::event(event);
}

void TVELScheduler::FormActivate() {
    QMdiSubWindow* frame = subWindow();
    // The main window's activation reaches every child; only the scheduler's own turn as
    // the active window counts, or it would push itself over the window the user opened.
    if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() != frame) {
        return;
    }
    if (frame && !frame->isMaximized()) {
        frame->showMaximized();
    }
    // Every activation after the first load moves the view to the current time.
    if (firstLoadDone_ && hasCalendars_) {
        goToNow();
    }
}

bool TVELScheduler::FormCloseQuery() {
    // Closing asks for confirmation, and only Yes lets the window close.
    return data::showMessage(text("IDS_209"), data::DialogIcon::Confirmation,
                             data::DialogButtons::YesNo) == data::DialogAnswer::Yes;
}

void TVELScheduler::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        // Ignoring the event keeps the window open, and none of the cleanup in FormClose runs.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TVELScheduler::FormClose() {
    // The timers are stopped so that neither reload nor waiting-room refresh runs for a window
    // that is closing.
    TimerEvent.stop();
    TimerWaitingroom.stop();
    context_.dm.dtTreatment.Close();
}

} // namespace kestova::scheduler
