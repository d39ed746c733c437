#include "scheduler/VEL_Scheduler.h"

#include "admin/VEL_UserKalender.h"
#include "data/DialogService.h"
#include "scheduler/VEL_Scheduler_Lang.h"
#include "scheduling/CalendarList.h"
#include "scheduling/UserCalendars.h"
#include "ui/ErrorDisplay.h"
#include "ui/ZOR_Images.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace kestova::scheduler {

namespace {

constexpr int TopBarHeight = 115;
constexpr int PaneWidth = 150;
constexpr int FoldedPaneWidth = 7;
constexpr int EditorWidth = 500;

QPushButton* viewButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFixedSize(36, 30);
    return button;
}

void setViewButtonFont(QPushButton& button, bool active) {
    QFont font = button.font();
    font.setBold(active);
    font.setPointSize(active ? 11 : 9);
    button.setFont(font);
}

} // namespace

TVELScheduler::TVELScheduler(QMdiArea* area, TSchedulerContext context)
    : TVELLeer_MDI(area), Reloader(context.store, context.connection),
      context_(std::move(context)) {
    FormCreate();
}

TVELScheduler::~TVELScheduler() = default;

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
    buildMenu();

    connect(JvOutlookSplitter2, &TOutlookSplitter::clicked, this,
            &TVELScheduler::JvOutlookSplitter2Click);
    connect(&TimerEvent, &QTimer::timeout, this, &TVELScheduler::TimerEventTimer);
    TimerEvent.setInterval(10'000); // until the settings are read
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
    bar->addWidget(PanPatientSearch, 2);
    bar->addWidget(PanDayInfo, 3);
    bar->addWidget(PanWaitingroom, 4);
}

void TVELScheduler::buildNavigationPane() {
    navigationPane_ = new QWidget(this);
    navigationPane_->setFixedWidth(PaneWidth);
    auto* pane = new QVBoxLayout(navigationPane_);
    pane->setContentsMargins(6, 6, 6, 6);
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
    pane->addStretch();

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
    LabLoading = new QLabel(pnSchedulerBG);
    LabLoading->setAlignment(Qt::AlignCenter);
    main->addWidget(LabLoading, 1);
    qxPanEventMaskBG = new QWidget(pnSchedulerBG);
    qxPanEventMaskBG->setFixedWidth(EditorWidth);
    qxPanEventMaskBG->hide();
    main->addWidget(qxPanEventMaskBG);
    pnMainZOR->AlignChild(pnSchedulerBG, ui::TAlign::Client);
}

void TVELScheduler::buildMenu() {
    if (!context_.host) {
        return;
    }
    QMenuBar* bar = context_.host->menuBar();
    mEvents = new QMenu(bar);
    miPrintSchedler = mEvents->addAction(QString());
    miPrintList = mEvents->addAction(QString());
    // After "System", as the frame's own menus come first.
    const QList<QAction*> menus = bar->actions();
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
    cxBtnViewToday->setText(text("IDS_31") +
                            QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    cxMemNoResources->setPlainText(text("cxMemNoResources.1") + "\n" + text("cxMemNoResources.2"));
    LabLoading->setText(text("LabLoading"));
    if (mEvents) {
        mEvents->setTitle(text("mEvents"));
        miPrintSchedler->setText(text("miPrintSchedler"));
        miPrintList->setText(text("miPrintList"));
    }
}

// ---------------------------------------------------------------- opening

void TVELScheduler::showEvent(QShowEvent* event) {
    TVELLeer_MDI::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QMdiSubWindow* frame = subWindow()) {
            frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint |
                                  Qt::WindowMinMaxButtonsHint);
        }
        FormShow();
    }
}

void TVELScheduler::FormShow() {
    // The rest runs once the window is on screen, so the empty window paints at once.
    QMetaObject::invokeMethod(this, &TVELScheduler::CompleteShow, Qt::QueuedConnection);
    context_.store.BeginUpdate();
    struct EndUpdate {
        data::TSchedulerStore& store;
        ~EndUpdate() { store.EndUpdate(); }
    } endUpdate{context_.store};
    context_.store.SetCalendars(scheduling::ReadCalendars(context_.connection));
    Reloader.StartReload();
    context_.workingTimes.LoadWorkingTimes(settings_.timeScaleMinutes);
    ApplyUserCalendarOrder();
}

void TVELScheduler::CompleteShow() {
    cxBtnViewToday->setText(text("IDS_31") +
                            QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    context_.dm.spClearWaitingroom.ExecProc();
    context_.dm.dtTreatment.Close();
    context_.dm.dtTreatment.Open();
    ApplySchedulerSettings();
    CheckResourcesPresent();
    cxBtnViewDayClick();
}

void TVELScheduler::ApplySchedulerSettings() {
    data::TQXFBDataSet& stored = context_.dm.dtSchedulerSetting;
    stored.Close();
    stored.Open();
    scheduling::SchedulerSettings settings;
    if (!stored.IsEmpty()) {
        settings.timeScaleMinutes = stored.FieldByName("SS_TIMESCALE").AsInteger();
        settings.workTimeOnly = stored.FieldByName("SS_SHOWWORKTIMEONLY").AsInteger() == 1;
        settings.waitingLimitMinutes = stored.FieldByName("SS_WAITINGLIMIT").AsInteger();
        settings.refreshOn = stored.FieldByName("SS_REFRESHON").AsInteger() == 1;
        settings.refreshIntervalSeconds = stored.FieldByName("SS_REFRESHINTERVAL").AsInteger();
    }
    stored.Close();
    settings_ = settings;
    if (const int interval = settings_.ReloadIntervalMs(); interval > 0) {
        TimerEvent.start(interval);
    } else {
        TimerEvent.stop();
    }
}

void TVELScheduler::CheckResourcesPresent() {
    const auto read = scheduling::ReadCalendars(context_.connection);
    context_.store.SetCalendars(scheduling::MergeCalendars(context_.store.Calendars(), read));
    hasCalendars_ = !read.empty();
    showNoCalendarsNote(!hasCalendars_);
    cxBtnResources->setEnabled(hasCalendars_);
}

void TVELScheduler::showNoCalendarsNote(bool none) {
    cxMemNoResources->setVisible(none);
    LabLoading->setVisible(!none && !firstLoadDone_);
}

void TVELScheduler::ApplyUserCalendarOrder() {
    scheduling::ApplyUserCalendarOrder(context_.connection, context_.store,
                                       ui::TZORImages::instance().UserName());
}

void TVELScheduler::firstLoadOver() {
    if (firstLoadDone_) {
        return;
    }
    firstLoadDone_ = true;
    LabLoading->hide();
}

void TVELScheduler::reloadFailed(const QString& message) {
    data::showError(message);
}

// ---------------------------------------------------------------- buttons

void TVELScheduler::markActiveViewButton() {
    setViewButtonFont(*cxBtnViewDay, view_ == TSchedulerView::Day);
    setViewButtonFont(*cxBtnViewWeek, view_ == TSchedulerView::WorkWeek);
    setViewButtonFont(*cxBtnViewGantt, view_ == TSchedulerView::TimeGrid);
}

void TVELScheduler::cxBtnViewDayClick() {
    view_ = TSchedulerView::Day;
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewWeekClick() {
    view_ = TSchedulerView::WorkWeek;
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewGanttClick() {
    view_ = TSchedulerView::TimeGrid;
    markActiveViewButton();
}

void TVELScheduler::cxBtnViewTodayClick() {}

void TVELScheduler::cxBtnResourcesClick() {
    admin::TVELUserKalender dialog(this, context_.store, context_.connection,
                                   ui::TZORImages::instance().UserName());
    dialog.exec();
}

void TVELScheduler::cxBtnAllResourcesClick() {
    scheduling::ShowAllCalendars(context_.connection, context_.store,
                                 ui::TZORImages::instance().UserName());
}

void TVELScheduler::JvOutlookSplitter2Click() {
    const bool open = navigationPane_->width() != PaneWidth;
    navigationPane_->setFixedWidth(open ? PaneWidth : FoldedPaneWidth);
    pnNavigation->setVisible(open);
    JvOutlookSplitter2->setPaneOpen(open);
}

void TVELScheduler::TimerEventTimer() {
    Reloader.StartReload();
}

// ---------------------------------------------------------------- activating and closing

bool TVELScheduler::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return TVELLeer_MDI::event(event);
}

void TVELScheduler::FormActivate() {
    if (QMdiSubWindow* frame = subWindow(); frame && !frame->isMaximized()) {
        frame->showMaximized();
    }
}

bool TVELScheduler::FormCloseQuery() {
    return data::showMessage(text("IDS_209"), data::DialogIcon::Confirmation,
                             data::DialogButtons::YesNo) == data::DialogAnswer::Yes;
}

void TVELScheduler::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TVELScheduler::FormClose() {
    TimerEvent.stop();
    context_.dm.dtTreatment.Close();
}

} // namespace kestova::scheduler
