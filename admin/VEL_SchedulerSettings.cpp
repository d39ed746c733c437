/*
 * An MDI window of scheduler settings: one tab of general sub-tabs (display, holidays, colours,
 * other), plus calendar, working-time, treatment and user pages. The constructor prepares the
 * window's own datasets, builds, lays out and connects the widgets, and then sets the texts. The
 * first show opens the datasets and every page's data; the close releases them and then runs the
 * listener's reload steps. A tab change asks the page being left whether it may go and puts the
 * tab back on refusal. Display settings are held behind a modified flag and saved on request, when
 * the general tab is left, or on Home; colour and system-info choices are written at once.
 */
#include "admin/VEL_SchedulerSettings.h"

#include "admin/SettingsPages.h"
#include "admin/VEL_SchedulerSettings_Lang.h"
#include "admin/VEL_SettingsCalendars.h"
#include "admin/VEL_SettingsUsers.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DialogService.h"
#include "scheduling/SettingsRules.h"
#include "ui/ErrorDisplay.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// The order must match the addTab calls in createWidgets and the text array in retranslate;
// TabCount is the number of main tabs, used there and in applyTabWidths.
enum Tab { TabGeneral, TabCalendars, TabWorkingTimes, TabTreatments, TabUsers, TabCount };
// Follows the order of the sub-tab addTab loop in createWidgets and of the sub-tab texts in
// retranslate.
enum SubTab { SubTabHalvana, SubTabHolidays, SubTabColours, SubTabOther };

// The tabs share the window's width, less a margin for the frame.
constexpr int TabBarMargin = 50;
// Compared with LANGUAGE_CODE of the system info; when it matches, FormShow hides the "other"
// sub-tab.
constexpr auto GermanInstallation = "ZOR_DE";

QString text(const char* id) {
    return TVELSchedulerSettings_Texts().text(QString::fromLatin1(id));
}

QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

TVELSchedulerSettings::TVELSchedulerSettings(QMdiArea* area, TSettingsContext context,
                                             TVELUser& serverUsers, ISettingsListener* listener)
    : ui::TVELLeer_MDI(area), dtSettings(context.connection), dtUserColors(context.connection),
      dtSystemInfo(context.connection), QRY_ColourExists(context.connection), context_(context),
      serverUsers_(serverUsers), listener_(listener) {
    setObjectName(QStringLiteral("TVELSchedulerSettings"));
    // ChooseColour can be replaced after construction; the calendar page calls it through the
    // lambda set in createWidgets, so any replacement also reaches that page.
    ChooseColour = [this] { return askColour(); };
    // The datasets come first because createColours binds the colour grid to dtUserColors;
    // retranslate comes last because it touches every widget.
    setUpDataSets();
    createWidgets();
    layOutWindow();
    connectWidgets();
    retranslate();
}

TVELSchedulerSettings::~TVELSchedulerSettings() = default;

void TVELSchedulerSettings::setUpDataSets() {
    // The scheduler reads the shared settings dataset whenever it applies them; the
    // standard-settings filter of this window must not reach it, so the window keeps
    // a dataset of its own over the same rows.
    dtSettings.setObjectName(QStringLiteral("dtSettings"));
    // Unfiltered here; BtnStandardClick adds a filter and FormClose removes it.
    dtSettings.SelectSQL = QStringLiteral("SELECT * FROM ZO$SC_SCHEDULER_SETTINGS");

    dtUserColors.setObjectName(QStringLiteral("dtUserColors"));
    dtUserColors.SelectSQL =
        QStringLiteral("SELECT * FROM ZO$USER_COLORS ORDER BY LUMINANZ DESC, ID");
    dtUserColors.InsertSQL =
        QStringLiteral("INSERT INTO ZO$USER_COLORS (ID, KEYFIELD, FARBE, LUMINANZ, NAME) "
                       "VALUES (:ID, :KEYFIELD, :FARBE, :LUMINANZ, :NAME)");
    dtUserColors.DeleteSQL = QStringLiteral("DELETE FROM ZO$USER_COLORS WHERE ID = :OLD_ID");
    dtUserColors.AutoUpdateOptions = {QStringLiteral("ZO$USER_COLORS_ID_GEN"), QStringLiteral("ID"),
                                      true};

    dtSystemInfo.setObjectName(QStringLiteral("dtSystemInfo"));
    dtSystemInfo.SelectSQL = QStringLiteral("SELECT * FROM ZO$SYSTEMINFO");
    dtSystemInfo.UpdateSQL =
        QStringLiteral("UPDATE ZO$SYSTEMINFO SET AUTO_PATID = :AUTO_PATID, AUTO_PATID_REGEL = "
                       ":AUTO_PATID_REGEL, USER_COLORS = :USER_COLORS WHERE ID = :OLD_ID");

    // Used by BtnNewColorClick to refuse a colour whose value is already stored.
    QRY_ColourExists.SQL = QStringLiteral("select * from zo$user_colors where farbe = :FARBE");
}

// ---------------------------------------------------------------- widgets

void TVELSchedulerSettings::createWidgets() {
    LabHeader = new QLabel(this);
    LabHeader->setObjectName(QStringLiteral("LabHeader"));
    QFont headerFont = LabHeader->font();
    headerFont.setPixelSize(20);
    headerFont.setBold(true);
    LabHeader->setFont(headerFont);
    BtnHome = plainButton(this, "BtnHome");

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    tsAllgemein = new QWidget(PageControl);
    PageControlAllgemein = new QTabWidget(tsAllgemein);
    PageControlAllgemein->setObjectName(QStringLiteral("PageControlAllgemein"));
    tsHalvana = createHalvana();
    // The page is owned by its Qt parent from here on; release gives up the unique_ptr so the page
    // is not deleted twice.
    tsFeiertage = MakeHolidaysPage(context_, PageControlAllgemein).release();
    tsFarben = createColours();
    tsSonstiges = createOther();
    // The cast gives the braced list one element type, QWidget*.
    for (QWidget* page : {tsHalvana, static_cast<QWidget*>(tsFeiertage), tsFarben, tsSonstiges}) {
        PageControlAllgemein->addTab(page, QString());
    }
    auto* general = new QVBoxLayout(tsAllgemein);
    general->addWidget(PageControlAllgemein);

    tsKalender = new TVELSettingsCalendars(context_, PageControl);
    tsKalender->ChooseColour = [this] { return ChooseColour(); };
    tsArbeitszeiten = MakeWorkingTimesPage(context_, PageControl).release();
    tsBehandlungen = MakeTreatmentsPage(context_, PageControl).release();
    tsBenutzer = new TVELSettingsUsers(context_, serverUsers_, PageControl);
    // These are the pages that FormShow opens, FormClose closes and tab changes ask; the holidays
    // page belongs here although it sits on a sub-tab, which pageAt does not know.
    pages_ = {tsFeiertage, tsKalender, tsArbeitszeiten, tsBehandlungen, tsBenutzer};
    for (QWidget* page :
         {tsAllgemein, static_cast<QWidget*>(tsKalender), static_cast<QWidget*>(tsArbeitszeiten),
          static_cast<QWidget*>(tsBehandlungen), static_cast<QWidget*>(tsBenutzer)}) {
        PageControl->addTab(page, QString());
    }
}

QWidget* TVELSchedulerSettings::createHalvana() {
    auto* page = new QWidget(PageControlAllgemein);
    grpKalenderblatt = new QGroupBox(page);
    LabTimeScale = new QLabel(grpKalenderblatt);
    cxCBTimeScale = new QComboBox(grpKalenderblatt);
    cxCBTimeScale->setObjectName(QStringLiteral("cxCBTimeScale"));
    // Editable so that other scales can be typed; cxCBTimeScalePropertiesChange checks whatever is
    // entered.
    cxCBTimeScale->setEditable(true);
    cxCBTimeScale->setInsertPolicy(QComboBox::NoInsert);
    for (const int minutes : scheduling::TimeScaleChoices) {
        cxCBTimeScale->addItem(QString::number(minutes));
    }
    LabTimeScaleUnit = new QLabel(grpKalenderblatt);
    cxCBWorkTimeOnly = new QCheckBox(grpKalenderblatt);
    cxCBWorkTimeOnly->setObjectName(QStringLiteral("cxCBWorkTimeOnly"));
    auto* view = new QGridLayout(grpKalenderblatt);
    view->addWidget(LabTimeScale, 0, 0);
    view->addWidget(cxCBTimeScale, 0, 1);
    view->addWidget(LabTimeScaleUnit, 0, 2);
    view->addWidget(cxCBWorkTimeOnly, 1, 0, 1, 3);
    view->setColumnStretch(3, 1);

    grpSystem = new QGroupBox(page);
    LabRefresh = new QLabel(grpSystem);
    cxCBRefreshOn = new QCheckBox(grpSystem);
    cxCBRefreshOn->setObjectName(QStringLiteral("cxCBRefreshOn"));
    // The refresh interval runs from 1 second to 86400 seconds, which is one day.
    cxSERefreshInterval = spinBox(grpSystem, "cxSERefreshInterval", 1, 86400);
    LabSek = new QLabel(grpSystem);
    LabWaitingLimit = new QLabel(grpSystem);
    cxSEWaitingLimit = spinBox(grpSystem, "cxSEWaitingLimit", 1, 60);
    LabWaitingLimitUnit = new QLabel(grpSystem);
    auto* system = new QGridLayout(grpSystem);
    system->addWidget(LabRefresh, 0, 0, 1, 4);
    system->addWidget(cxCBRefreshOn, 1, 0);
    system->addWidget(cxSERefreshInterval, 1, 1);
    system->addWidget(LabSek, 1, 2);
    system->addWidget(LabWaitingLimit, 2, 0);
    system->addWidget(cxSEWaitingLimit, 2, 1);
    system->addWidget(LabWaitingLimitUnit, 2, 2);
    system->setColumnStretch(3, 1);

    BtnStandard = plainButton(page, "BtnStandard");
    BtnSaveSettings = plainButton(page, "BtnSaveSettings");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnStandard);
    buttons->addWidget(BtnSaveSettings);
    buttons->addStretch();

    LabPreview = new QLabel(page);
    cxSchedulerPreview = new agenda::TSchedulerControl(previewStore_, page);
    cxSchedulerPreview->setObjectName(QStringLiteral("cxSchedulerPreview"));
    cxSchedulerPreview->SetView(agenda::ViewKind::Day);
    cxSchedulerPreview->setMinimumSize(260, 240);

    auto* controls = new QVBoxLayout;
    controls->addWidget(grpKalenderblatt);
    controls->addWidget(grpSystem);
    controls->addLayout(buttons);
    controls->addStretch();
    auto* preview = new QVBoxLayout;
    preview->addWidget(LabPreview);
    preview->addWidget(cxSchedulerPreview, 1);
    auto* row = new QHBoxLayout(page);
    row->addLayout(controls, 1);
    row->addLayout(preview, 1);
    return page;
}

QWidget* TVELSchedulerSettings::createColours() {
    auto* page = new QWidget(PageControlAllgemein);
    cxGridColors = new detail::TSettingsGrid(
        "cxGridColors", dtUserColors,
        {{QStringLiteral("FARBE"), QString()}, {QStringLiteral("NAME"), QString()}},
        detail::TSaving::WhenRowLeft, page);
    cxGridColors->FitColumnsToContents();
    // The grid is read-only; colours are added and removed only by the buttons beside it.
    cxGridColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridColors->horizontalHeader()->hide();
    // Column 0, FARBE, is drawn by the colour delegate.
    cxGridColors->setItemDelegateForColumn(0, new detail::TColourDelegate({}, cxGridColors));
    BtnNewColor = plainButton(page, "BtnNewColor");
    BtnDeleteColor = plainButton(page, "BtnDeleteColor");
    cxCBUserColors = new QCheckBox(page);
    cxCBUserColors->setObjectName(QStringLiteral("cxCBUserColors"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnNewColor);
    buttons->addWidget(BtnDeleteColor);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(cxGridColors, 1);
    row->addLayout(buttons);
    auto* column = new QVBoxLayout(page);
    column->addLayout(row, 1);
    column->addWidget(cxCBUserColors);
    return page;
}

QWidget* TVELSchedulerSettings::createOther() {
    auto* page = new QWidget(PageControlAllgemein);
    grpPatientData = new QGroupBox(page);
    cxCBAutoPatId = new QCheckBox(grpPatientData);
    cxCBAutoPatId->setObjectName(QStringLiteral("cxCBAutoPatId"));
    cxLCBPatIdRule = new QComboBox(grpPatientData);
    cxLCBPatIdRule->setObjectName(QStringLiteral("cxLCBPatIdRule"));
    auto* group = new QHBoxLayout(grpPatientData);
    group->addWidget(cxCBAutoPatId);
    group->addWidget(cxLCBPatIdRule, 1);
    auto* column = new QVBoxLayout(page);
    column->addWidget(grpPatientData);
    column->addStretch();
    return page;
}

void TVELSchedulerSettings::layOutWindow() {
    auto* header = new QHBoxLayout;
    header->addWidget(LabHeader);
    header->addStretch();
    header->addWidget(BtnHome);
    auto* column = new QVBoxLayout(this);
    column->addLayout(header);
    column->addWidget(PageControl, 1);
}

void TVELSchedulerSettings::connectWidgets() {
    // Wraps a member handler so that each click runs it through ui::runGuarded.
    const auto guarded = [this](void (TVELSchedulerSettings::*handler)()) {
        return [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(BtnHome, &QPushButton::clicked, this, guarded(&TVELSchedulerSettings::BtnHomeClick));
    connect(BtnSaveSettings, &QPushButton::clicked, this,
            guarded(&TVELSchedulerSettings::BtnSaveSettingsClick));
    connect(BtnStandard, &QPushButton::clicked, this,
            guarded(&TVELSchedulerSettings::BtnStandardClick));
    // The scale is checked both when an item is picked from the list and when typed text is
    // finished.
    connect(cxCBTimeScale, &QComboBox::activated, this,
            &TVELSchedulerSettings::cxCBTimeScalePropertiesChange);
    connect(cxCBTimeScale->lineEdit(), &QLineEdit::editingFinished, this,
            &TVELSchedulerSettings::cxCBTimeScalePropertiesChange);
    connect(cxCBWorkTimeOnly, &QCheckBox::clicked, this,
            &TVELSchedulerSettings::cxCBWorkTimeOnlyClick);
    connect(cxCBRefreshOn, &QCheckBox::clicked, this, &TVELSchedulerSettings::cxCBRefreshOnClick);
    // valueChanged also fires when fillHalvana sets the value, so the handler tests filling_.
    connect(cxSERefreshInterval, &QSpinBox::valueChanged, this,
            &TVELSchedulerSettings::cxSERefreshIntervalChange);
    connect(BtnNewColor, &QPushButton::clicked, this,
            guarded(&TVELSchedulerSettings::BtnNewColorClick));
    connect(BtnDeleteColor, &QPushButton::clicked, this,
            guarded(&TVELSchedulerSettings::BtnDeleteColorClick));
    connect(cxCBUserColors, &QCheckBox::clicked, this,
            guarded(&TVELSchedulerSettings::cxCBUserColorsClick));
    connect(cxCBAutoPatId, &QCheckBox::clicked, this,
            guarded(&TVELSchedulerSettings::cxCBAutoPatIdClick));
    connect(cxLCBPatIdRule, &QComboBox::activated, this,
            guarded(&TVELSchedulerSettings::cxLCBPatIdRuleChange));
    // Not wrapped: the tab handlers guard each of their steps themselves, because a refusal must
    // still put the tab back.
    connect(PageControl, &QTabWidget::currentChanged, this,
            &TVELSchedulerSettings::PageControlChange);
    connect(PageControlAllgemein, &QTabWidget::currentChanged, this,
            &TVELSchedulerSettings::PageControlAllgemeinChange);
}

void TVELSchedulerSettings::retranslate() {
    setWindowTitle(text("Caption"));
    LabHeader->setText(text("LabHeader"));
    BtnHome->setText(text("BtnHome"));
    const char* tabs[] = {"tsAllgemein", "tsKalender", "tsArbeitszeiten", "tsBehandlungen",
                          "tsBenutzer"};
    // Relies on the array holding exactly TabCount names.
    for (int i = 0; i < TabCount; ++i) {
        PageControl->setTabText(i, text(tabs[i]));
    }
    const char* subTabs[] = {"tsHalvana", "tsFeiertage", "tsFarben", "tsSonstiges"};
    // 4 is the number of sub-tabs, SubTabHalvana to SubTabOther.
    for (int i = 0; i < 4; ++i) {
        PageControlAllgemein->setTabText(i, text(subTabs[i]));
    }
    grpKalenderblatt->setTitle(text("grpKalenderblatt"));
    LabTimeScale->setText(text("LabTimeScale"));
    LabTimeScaleUnit->setText(text("LabMinuten"));
    cxCBWorkTimeOnly->setText(text("cxCBWorkTimeOnly"));
    grpSystem->setTitle(text("grpSystem"));
    LabRefresh->setText(text("LabRefresh"));
    cxCBRefreshOn->setText(text("cxCBRefreshOn"));
    LabSek->setText(text("LabSek"));
    LabWaitingLimit->setText(text("LabWaitingLimit"));
    LabWaitingLimitUnit->setText(text("LabMinuten"));
    BtnStandard->setText(text("BtnStandard"));
    BtnSaveSettings->setText(text("BtnSaveSettings"));
    LabPreview->setText(text("LabPreview"));
    BtnNewColor->setText(text("BtnNewColor"));
    BtnDeleteColor->setText(text("BtnDeleteColor"));
    cxCBUserColors->setText(text("cxCBUserColors"));
    grpPatientData->setTitle(text("grpPatientData"));
    cxCBAutoPatId->setText(text("cxCBAutoPatId"));
}

// ---------------------------------------------------------------- opening and closing

void TVELSchedulerSettings::showEvent(QShowEvent* event) {
    ui::TVELLeer_MDI::showEvent(event);
    // opened_ lets FormShow run only on the first show; later show events keep whatever the user
    // has edited.
    if (!opened_) {
        opened_ = true;
        ui::runGuarded([this] { FormShow(); });
    }
}

void TVELSchedulerSettings::FormShow() {
    dtSettings.Open();
    dtSystemInfo.Open();
    const bool germanInstallation =
        dtSystemInfo.FieldByName(QStringLiteral("LANGUAGE_CODE")).AsString() ==
        QLatin1String(GermanInstallation);
    PageControlAllgemein->setTabVisible(SubTabOther, !germanInstallation);
    // Needs dtSettings open, which happens just above.
    fillHalvana();
    dtUserColors.Open();
    {
        const QSignalBlocker quietColours(cxCBUserColors);
        const QSignalBlocker quietPatId(cxCBAutoPatId);
        // Checked only when the stored value is exactly 1; NULL or any other number leaves it
        // unchecked.
        cxCBUserColors->setChecked(
            dtSystemInfo.FieldByName(QStringLiteral("USER_COLORS")).AsInteger() == 1);
        cxCBAutoPatId->setChecked(
            dtSystemInfo.FieldByName(QStringLiteral("AUTO_PATID")).AsInteger() == 1);
    }
    // Must follow the opening of dtSystemInfo, because it reads AUTO_PATID_REGEL from it.
    fillPatIdRules();
    for (TSettingsPage* page : pages_) {
        page->OpenData();
    }
    updateColourButtons();
    PageControl->setCurrentIndex(TabGeneral);
    PageControlAllgemein->setCurrentIndex(SubTabHalvana);
    // The working-times page is told once here that it was entered, although its tab is not the
    // current one; later entries come through PageControlChange.
    tsArbeitszeiten->Entered();
    // Tab widths depend on the window's width, which is known once the window is shown.
    applyTabWidths();
}

void TVELSchedulerSettings::closeEvent(QCloseEvent* event) {
    // closed_ makes FormClose run once, and opened_ keeps a window that was never shown from
    // closing datasets it never opened; the event is accepted in every case.
    if (!closed_ && opened_) {
        closed_ = true;
        ui::runGuarded([this] { FormClose(); });
    }
    event->accept();
}

void TVELSchedulerSettings::FormClose() {
    // The answer is ignored: pending edits on the user page are posted, but the window closes
    // either way.
    tsBenutzer->CanLeave();
    dtSettings.Close();
    // The standard-settings filter is dropped after closing, so the next show reads every row
    // again.
    dtSettings.setFiltered(false);
    dtSettings.OnFilterRecord = nullptr;
    dtUserColors.Close();
    dtSystemInfo.Close();
    for (TSettingsPage* page : pages_) {
        page->CloseData();
    }
    // These are the group lookups that reloadGroupLookupFor reopened on entering the working-time
    // and treatment tabs.
    context_.dm.dtSettingsStaffGroup.Close();
    context_.dm.dtSettingsObjectGroup.Close();
    if (!listener_) {
        return;
    }
    // The calls follow the order ISettingsListener requires.
    listener_->CheckCalendarsAndShowDay();
    listener_->ReloadWorkingTimes();
    listener_->ReapplyUserCalendarOrder();
    listener_->ReloadEditorCalendars();
    listener_->ReloadAppointments();
}

void TVELSchedulerSettings::BtnHomeClick() {
    // Unsaved display settings are written before the window goes.
    saveIfModified();
    // Inside an MDI frame, the frame is closed so that it disappears with the window; either way
    // closeEvent then runs FormClose.
    if (QMdiSubWindow* frame = subWindow()) {
        frame->close();
    } else {
        close();
    }
}

// ---------------------------------------------------------------- tabs

TSettingsPage* TVELSchedulerSettings::pageAt(int index) const {
    // The general tab has no single page and gives nullptr; leavePage deals with it separately.
    switch (index) {
    case TabCalendars:
        return tsKalender;
    case TabWorkingTimes:
        return tsArbeitszeiten;
    case TabTreatments:
        return tsBehandlungen;
    case TabUsers:
        return tsBenutzer;
    default:
        return nullptr;
    }
}

bool TVELSchedulerSettings::leavePage(int index) {
    if (index == TabGeneral) {
        // The holidays page is asked only when its sub-tab is the current one; display settings
        // are saved on leaving the general tab whichever sub-tab was shown.
        if (currentSubTab_ == SubTabHolidays && !tsFeiertage->CanLeave()) {
            return false;
        }
        saveIfModified();
        return true;
    }
    TSettingsPage* page = pageAt(index);
    // A tab without a page can always be left.
    return !page || page->CanLeave();
}

// The change has happened when Qt tells; a refusal puts the tab back.
void TVELSchedulerSettings::PageControlChange(int index) {
    if (index == currentTab_) {
        return;
    }
    bool mayLeave = false;
    // If leavePage throws, mayLeave stays false and the tab goes back.
    ui::runGuarded([&] { mayLeave = leavePage(currentTab_); });
    if (!mayLeave) {
        // Blocked so that moving the tab back does not call this handler again.
        const QSignalBlocker quiet(PageControl);
        PageControl->setCurrentIndex(currentTab_);
        return;
    }
    currentTab_ = index;
    // The lookup is reopened before the page's Entered, so that the page sees the current groups.
    ui::runGuarded([this, index] { reloadGroupLookupFor(index); });
    if (TSettingsPage* page = pageAt(index)) {
        ui::runGuarded([page] { page->Entered(); });
    }
}

void TVELSchedulerSettings::PageControlAllgemeinChange(int index) {
    if (index == currentSubTab_) {
        return;
    }
    // Only the holidays sub-tab can refuse; moving away from the display sub-tab to another
    // sub-tab saves nothing. An exception in CanLeave leaves mayLeave true here.
    bool mayLeave = true;
    if (currentSubTab_ == SubTabHolidays) {
        ui::runGuarded([&] { mayLeave = tsFeiertage->CanLeave(); });
    }
    if (!mayLeave) {
        const QSignalBlocker quiet(PageControlAllgemein);
        PageControlAllgemein->setCurrentIndex(currentSubTab_);
        return;
    }
    currentSubTab_ = index;
    if (index == SubTabHolidays) {
        ui::runGuarded([this] { tsFeiertage->Entered(); });
    }
}

// Groups may have changed on the calendar tab: working times choose among staff
// groups, treatments among object groups.
void TVELSchedulerSettings::reloadGroupLookupFor(int index) {
    // Other tabs reload nothing.
    if (index == TabWorkingTimes) {
        context_.dm.dtSettingsStaffGroup.Reopen();
    } else if (index == TabTreatments) {
        context_.dm.dtSettingsObjectGroup.Reopen();
    }
}

void TVELSchedulerSettings::resizeEvent(QResizeEvent* event) {
    ui::TVELLeer_MDI::resizeEvent(event);
    applyTabWidths();
}

void TVELSchedulerSettings::applyTabWidths() {
    // A 600 px wide control gives (600 − 50) / 5 = 110 px per tab; below 250 px the 40 px minimum
    // holds.
    const int width = std::max((PageControl->width() - TabBarMargin) / TabCount, 40);
    PageControl->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; }").arg(width));
}

// ---------------------------------------------------------------- "Halvana"

scheduling::SchedulerSettings TVELSchedulerSettings::ShownSettings() const {
    scheduling::SchedulerSettings settings;
    // Text that is no number gives 0.
    settings.timeScaleMinutes = cxCBTimeScale->currentText().toInt();
    settings.workTimeOnly = cxCBWorkTimeOnly->isChecked();
    settings.waitingLimitMinutes = cxSEWaitingLimit->value();
    settings.refreshOn = cxCBRefreshOn->isChecked();
    settings.refreshIntervalSeconds = cxSERefreshInterval->value();
    return settings;
}

void TVELSchedulerSettings::fillHalvana() {
    // Reads the current row of dtSettings, which is the standard row while BtnStandardClick's
    // filter is set.
    const scheduling::SchedulerSettings settings = scheduling::SettingsOfRow(dtSettings);
    // filling_ tells the change handlers that the values come from the dataset and not from the
    // user.
    filling_ = true;
    cxCBTimeScale->setCurrentText(QString::number(settings.timeScaleMinutes));
    // A stored scale that is not offered is shown in the combo box, but the preview keeps its
    // previous scale.
    if (scheduling::IsOfferedTimeScale(settings.timeScaleMinutes)) {
        cxSchedulerPreview->SetTimeScale(settings.timeScaleMinutes);
    }
    cxCBWorkTimeOnly->setChecked(settings.workTimeOnly);
    cxSchedulerPreview->SetWorkTimeOnly(settings.workTimeOnly);
    cxSERefreshInterval->setValue(settings.refreshIntervalSeconds);
    cxCBRefreshOn->setChecked(settings.refreshOn);
    cxSEWaitingLimit->setValue(settings.waitingLimitMinutes);
    cxSERefreshInterval->setEnabled(settings.refreshOn);
    filling_ = false;
    // Values just read count as unchanged.
    settingsModified_ = false;
}

void TVELSchedulerSettings::cxCBTimeScalePropertiesChange() {
    if (filling_) {
        return;
    }
    // Compared with the preview's scale rather than the stored one, so finishing an edit without
    // changing the text is no change.
    const int shownScale = cxSchedulerPreview->TimeScale();
    bool isNumber = false;
    const int minutes = cxCBTimeScale->currentText().trimmed().toInt(&isNumber);
    if (isNumber && minutes == shownScale) {
        return; // the same value entered again
    }
    settingsModified_ = true;
    // Text that is no number, or a number that is not an offered scale, brings up the message, and
    // both the combo box and the preview fall back to FallbackTimeScale.
    if (isNumber && scheduling::IsOfferedTimeScale(minutes)) {
        cxSchedulerPreview->SetTimeScale(minutes);
        return;
    }
    data::showMessage(text("IDS_33"));
    cxCBTimeScale->setCurrentText(QString::number(scheduling::FallbackTimeScale));
    cxSchedulerPreview->SetTimeScale(scheduling::FallbackTimeScale);
}

// clicked comes only from the user, not from setChecked, so no filling_ test is needed; the same
// holds for cxCBRefreshOnClick.
void TVELSchedulerSettings::cxCBWorkTimeOnlyClick() {
    cxSchedulerPreview->SetWorkTimeOnly(cxCBWorkTimeOnly->isChecked());
    settingsModified_ = true;
}

void TVELSchedulerSettings::cxCBRefreshOnClick() {
    cxSERefreshInterval->setEnabled(cxCBRefreshOn->isChecked());
    settingsModified_ = true;
}

void TVELSchedulerSettings::cxSERefreshIntervalChange() {
    if (!filling_) {
        settingsModified_ = true;
    }
}

void TVELSchedulerSettings::saveSettings() {
    try {
        // The values are saved from the widgets, not from dtSettings; the listener is told before
        // the window's own dataset is read again.
        scheduling::SaveSchedulerSettings(context_.connection, ShownSettings());
        if (listener_) {
            listener_->SchedulerSettingsSaved();
        }
        // Reopening rereads the saved rows; a standard filter that was set stays in force until
        // FormClose.
        dtSettings.Close();
        dtSettings.Open();
    } catch (const std::exception&) {
        data::showMessage(text("IDS_18"));
    }
    // The flag is cleared even when saving failed, so the same edits are not tried again on
    // leaving the tab or on Home.
    settingsModified_ = false;
}

void TVELSchedulerSettings::saveIfModified() {
    if (settingsModified_) {
        saveSettings();
    }
}

void TVELSchedulerSettings::BtnSaveSettingsClick() {
    // Saves even when nothing has changed.
    saveSettings();
}

// The standard row stays chosen until the window closes; nothing is stored before the
// user saves.
void TVELSchedulerSettings::BtnStandardClick() {
    try {
        dtSettings.Close();
        // Only rows with SS_TYPE 1 pass the filter.
        dtSettings.OnFilterRecord = [](const data::TDataSet& row) {
            return row.FieldByName(QStringLiteral("SS_TYPE")).AsInteger() == 1;
        };
        dtSettings.setFiltered(true);
        dtSettings.Open();
        // fillHalvana clears the modified flag, so the standard values shown are written only when
        // the user changes something or presses save.
        fillHalvana();
    } catch (const std::exception&) {
        data::showMessage(text("IDS_32"));
    }
}

// ---------------------------------------------------------------- "Farben"

std::optional<QColor> TVELSchedulerSettings::askColour() {
    // The dialog starts at white; cancelling gives an invalid colour and so no choice.
    const QColor colour = QColorDialog::getColor(Qt::white, this);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

void TVELSchedulerSettings::BtnNewColorClick() {
    const std::optional<QColor> chosen = ChooseColour();
    if (!chosen) {
        return;
    }
    const std::int32_t value =
        scheduling::WindowsColour(chosen->red(), chosen->green(), chosen->blue());
    QRY_ColourExists.setParam(QStringLiteral("FARBE"), value);
    QRY_ColourExists.ExecQuery();
    // Any row found means that the colour is already stored.
    const bool exists = !QRY_ColourExists.Eof();
    QRY_ColourExists.Close();
    if (exists) {
        data::showMessage(text("IDS_120"), data::DialogIcon::Information);
        return;
    }
    dtUserColors.Append();
    dtUserColors.FieldByName(QStringLiteral("FARBE")).setValue(value);
    // Brightness and name are both derived from the chosen value; the brightness sets the colour's
    // place in the list, which is sorted by LUMINANZ descending.
    dtUserColors.FieldByName(QStringLiteral("LUMINANZ"))
        .setValue(scheduling::ColourLuminance(value));
    dtUserColors.FieldByName(QStringLiteral("NAME")).setValue(scheduling::ColourName(value));
    dtUserColors.Post();
    // The list is sorted by brightness: read it again so the new colour takes its place.
    const QVariant id = dtUserColors.FieldByName(QStringLiteral("ID")).Value();
    dtUserColors.Reopen();
    dtUserColors.Locate(QStringLiteral("ID"), id);
    updateColourButtons();
}

void TVELSchedulerSettings::BtnDeleteColorClick() {
    // Nothing to delete, and no question asked.
    if (dtUserColors.IsEmpty()) {
        return;
    }
    if (data::showMessage(text("IDS_124"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    // The current row is deleted right after the yes, with no later save step.
    dtUserColors.Delete();
    updateColourButtons();
}

void TVELSchedulerSettings::updateColourButtons() {
    // Also run from FormShow once the colours are open.
    BtnDeleteColor->setEnabled(dtUserColors.Active() && !dtUserColors.IsEmpty());
}

void TVELSchedulerSettings::cxCBUserColorsClick() {
    // Written at once, apart from the display settings' save.
    storeSystemInfo("USER_COLORS", cxCBUserColors->isChecked() ? 1 : 0);
}

// ---------------------------------------------------------------- "Sonstiges"

void TVELSchedulerSettings::storeSystemInfo(const char* fieldName, const QVariant& value) {
    // Without an open system-info row nothing is written; the change goes to the current row and
    // is posted immediately.
    if (!dtSystemInfo.Active() || dtSystemInfo.IsEmpty()) {
        return;
    }
    dtSystemInfo.Edit();
    dtSystemInfo.FieldByName(QString::fromLatin1(fieldName)).setValue(value);
    dtSystemInfo.Post();
}

void TVELSchedulerSettings::fillPatIdRules() {
    const QSignalBlocker quiet(cxLCBPatIdRule);
    cxLCBPatIdRule->clear();
    data::TQXFBQuery rules(context_.connection);
    rules.SQL = QStringLiteral("select * from zo$auto_patid_regeln Order by keyfield");
    rules.ExecQuery();
    for (; !rules.Eof(); rules.Next()) {
        // Each item carries KEYFIELD as its data, which findData below and cxLCBPatIdRuleChange
        // rely on.
        cxLCBPatIdRule->addItem(rules.FieldByName(QStringLiteral("NAME")).toString(),
                                rules.FieldByName(QStringLiteral("KEYFIELD")));
    }
    const QVariant chosen = dtSystemInfo.FieldByName(QStringLiteral("AUTO_PATID_REGEL")).Value();
    // A NULL rule shows no selection; a stored key with no matching rule also gives -1 through
    // findData.
    cxLCBPatIdRule->setCurrentIndex(chosen.isNull() ? -1 : cxLCBPatIdRule->findData(chosen));
}

void TVELSchedulerSettings::cxCBAutoPatIdClick() {
    storeSystemInfo("AUTO_PATID", cxCBAutoPatId->isChecked() ? 1 : 0);
}

void TVELSchedulerSettings::cxLCBPatIdRuleChange() {
    // Stores the chosen rule's KEYFIELD; activated fires only on the user's own choice, not on the
    // filling above.
    storeSystemInfo("AUTO_PATID_REGEL", cxLCBPatIdRule->currentData());
}

} // namespace kestova::admin
