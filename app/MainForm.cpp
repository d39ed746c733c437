/*
 * Builds the main window with its menus and status bar, and ties the optional windows plugged in
 * by the start-up to their menu items. The first show centres the window, switches to English,
 * creates the scheduler, opens the system information and reads the administrator flag, then
 * enables the items. Timer1 polls a stored procedure every minute. Once it reports a backup or
 * update, Timer1 stops, the user is warned, and the single-shot Timer2 ends the program five
 * minutes later. The language menu stays hidden until Ctrl+Shift+F12 toggles it.
 */
#include "app/MainForm.h"

#include "app/MainForm_Lang.h"
#include "app/VEL_VarConst.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/VEL_DataModul_Lang.h"
#include "data/ZOR_ALLG_FUNC.h"
#include "data/hDosWin.h"
#include "ui/UserGuide.h"
#include "ui/VEL_Info.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

namespace kestova::app {

namespace {

// Looks up one of this window's texts by id in the window's language table.
QString text(const char* id) {
    return MainForm_Texts().text(QString::fromLatin1(id));
}

// The order matches meLanguages and the one-based language numbers that SelectLanguage takes.
const char* const LanguageIds[4] = {"meGerman", "meEnglish", "meRussian", "meCzech"};

} // namespace

TMain::TMain(data::TDM& dm, QWidget* parent)
    : QMainWindow(parent), FDS_Personal(dm.Connection()), dm_(dm) {
    setObjectName(QStringLiteral("TMain"));
    setMinimumSize(1000, 724);
    resize(1000, 724);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(Qt::white);
    setCentralWidget(mdi_);
    // The row is chosen by the :USERNAME parameter that readAdministratorFlag sets.
    FDS_Personal.SelectSQL = QStringLiteral(
        "SELECT PERSONAL_ID, USERNAME, NACHNAME, VORNAME, AKTIV, F_ARZT, F_ANMELDUNG, F_LABOR, "
        "F_DOKU, F_OP, NAME, LOGIN, F_ADMIN, TITEL, FUNKTION_ID_TEXT, FUNKTION_ID FROM PERSONAL "
        "WHERE USERNAME = :USERNAME");
    buildMenus();
    buildStatusBar();
    // These intervals are 60 000 ms and 300 000 ms, that is one minute and five minutes.
    Timer1.setInterval(60'000);
    Timer2.setInterval(300'000);
    Timer2.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TMain::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TMain::Timer2Timer);
    ClockTimer.setInterval(500);
    connect(&ClockTimer, &QTimer::timeout, this, &TMain::updateClock);
    // A half-second tick keeps the shown minute at most half a second behind the real one.
    ClockTimer.start();
    auto* languageKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), this);
    // The application-wide context makes the key work in any active window of the program, not
    // only when the main window itself is active.
    languageKey->setContext(Qt::ApplicationShortcut);
    connect(languageKey, &QShortcut::activated, this, &TMain::ToggleLanguageMenu);
    // The texts are applied here because buildMenus creates every item with an empty text.
    retranslate();
    updateClock();
}

void TMain::buildMenus() {
    mFile_ = menuBar()->addMenu(QString());
    miExit = mFile_->addAction(QString(), this, &QWidget::close);
    mSystem_ = menuBar()->addMenu(QString());
    miSettings = mSystem_->addAction(QString(), this, &TMain::miSettingsClick);
    mPatients = menuBar()->addAction(QString(), this, &TMain::mPatientsClick);
    mReports_ = menuBar()->addMenu(QString());
    miConflicts = mReports_->addAction(QString(), this, &TMain::miConflictsClick);
    mImport_ = menuBar()->addMenu(QString());
    miPatientData = mImport_->addAction(QString(), this, &TMain::miPatientDataClick);
    mHelp_ = menuBar()->addMenu(QString());
    miManual = mHelp_->addAction(QString(), this, &TMain::miManualClick);
    miAbout = mHelp_->addAction(QString(), this, &TMain::miAboutClick);
    mWindow = menuBar()->addMenu(QString());
    connect(mWindow, &QMenu::aboutToShow, this, &TMain::FillWindowMenu);
    // The window menu is hidden. FillWindowMenu rebuilds it each time it opens.
    mWindow->menuAction()->setVisible(false);
    mLanguage = menuBar()->addMenu(QString());
    for (int i = 0; i < 4; ++i) {
        meLanguages[static_cast<std::size_t>(i)] =
            mLanguage->addAction(QString(), this, [this, i] { SelectLanguage(i + 1); });
        meLanguages[static_cast<std::size_t>(i)]->setCheckable(true);
    }
    // German stays ticked only until FormShow selects English.
    meLanguages[0]->setChecked(true);
    mLanguage->menuAction()->setVisible(false);
    // Before anything is plugged in, the functions are empty, so Settings, Patients and Conflicts
    // start disabled.
    enableWindowItems();
}

void TMain::FillWindowMenu() {
    // The menu is rebuilt from scratch each time, so closed children drop out.
    mWindow->clear();
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        QAction* item = mWindow->addAction(child->windowTitle(), this,
                                           [this, child] { mdi_->setActiveSubWindow(child); });
        item->setCheckable(true);
        item->setChecked(child == mdi_->activeSubWindow());
    }
}

void TMain::buildStatusBar() {
    status0_ = new QLabel(this);
    dateLabel_ = new QLabel(this);
    dateLabel_->setFixedWidth(150);
    dateLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(status0_, 1);
    statusBar()->addPermanentWidget(dateLabel_);
}

void TMain::updateClock() {
    dateLabel_->setText(
        QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("ddd dd. MMM yyyy hh:mm")));
}

void TMain::retranslate() {
    setWindowTitle(text("Caption"));
    mFile_->setTitle(text("mFile"));
    miExit->setText(text("miExit"));
    mSystem_->setTitle(text("mSystem"));
    miSettings->setText(text("miSettings"));
    mPatients->setText(text("mPatients"));
    mReports_->setTitle(text("mReports"));
    miConflicts->setText(text("miConflicts"));
    mImport_->setTitle(text("mImport"));
    miPatientData->setText(text("miPatientData"));
    mHelp_->setTitle(text("mHelp"));
    miManual->setText(text("miManual"));
    miAbout->setText(text("miAbout"));
    mWindow->setTitle(text("mWindow"));
    mLanguage->setTitle(text("mLanguage"));
    for (int i = 0; i < 4; ++i) {
        meLanguages[static_cast<std::size_t>(i)]->setText(text(LanguageIds[i]));
    }
}

void TMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QMainWindow::changeEvent(event);
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits the centring and FormShow to the first show, not later ones such as after
    // restoring.
    if (!shown_) {
        shown_ = true;
        if (QScreen* screen = this->screen()) {
            // Moves the window so its centre lies on the centre of the screen's available area.
            move(screen->availableGeometry().center() - rect().center());
        }
        FormShow();
    }
}

void TMain::FormShow() {
    Timer1.start();
    SelectLanguage(2); // every run starts in English
    if (createScheduler_) {
        scheduler_ = createScheduler_(*this);
    }
    dm_.FDS_SystemInfo.Open();
    readAdministratorFlag();
    // The items are enabled again now that the administrator flag is known, since Settings depends
    // on it.
    enableWindowItems();
}

// Exactly the name as typed: a login typed in another letter case finds no row.
void TMain::readAdministratorFlag() {
    FDS_Personal.setParam(QStringLiteral("USERNAME"), CurrentUserName);
    FDS_Personal.Open();
    // No row, or an F_ADMIN other than 1, means the user is not an administrator.
    administrator_ = !FDS_Personal.IsEmpty() &&
                     FDS_Personal.FieldByName(QStringLiteral("F_ADMIN")).AsInteger() == 1;
    // The data set is closed straight after the read; only the flag is kept.
    FDS_Personal.Close();
}

void TMain::enableWindowItems() {
    miSettings->setEnabled(administrator_ && createSettings_);
    mPatients->setEnabled(static_cast<bool>(openPatientManager_));
    miConflicts->setEnabled(createConflictReport_ && !conflictReport_);
}

void TMain::PlugScheduler(WindowFactory create) {
    createScheduler_ = std::move(create);
    // Before the first show, FormShow creates the scheduler. After it, a scheduler plugged in late
    // is created here, once.
    if (shown_ && !scheduler_ && createScheduler_) {
        scheduler_ = createScheduler_(*this);
    }
}

void TMain::PlugSettings(WindowFactory create) {
    createSettings_ = std::move(create);
    enableWindowItems();
}

void TMain::PlugPatientManager(WindowOpener open) {
    openPatientManager_ = std::move(open);
    enableWindowItems();
}

void TMain::PlugConflictReport(WindowFactory create) {
    createConflictReport_ = std::move(create);
    enableWindowItems();
}

void TMain::PlugInformation(WindowOpener show) {
    showInformation_ = std::move(show);
}

void TMain::miSettingsClick() {
    // The window is created once and later clicks only bring it forward. Because settings_ is a
    // QPointer, a destroyed window reads as null and a new one is created.
    if (!settings_ && createSettings_) {
        settings_ = createSettings_(*this);
    }
    if (settings_) {
        bringToFront(*settings_);
    }
}

void TMain::bringToFront(QWidget& window) {
    // A window hosted in an MDI sub-window is shown through its frame, which becomes the active
    // child.
    if (auto* child = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        child->show();
        mdi_->setActiveSubWindow(child);
    }
    window.show();
    window.raise();
}

void TMain::mPatientsClick() {
    if (openPatientManager_) {
        openPatientManager_(*this);
    }
}

// The item comes back when the report goes, however it was closed.
void TMain::miConflictsClick() {
    // Only one conflict report exists at a time.
    if (!createConflictReport_ || conflictReport_) {
        return;
    }
    conflictReport_ = createConflictReport_(*this);
    if (conflictReport_) {
        connect(conflictReport_, &QObject::destroyed, this, [this] {
            conflictReport_ = nullptr;
            enableWindowItems();
        });
    }
    // Disables the item while the report is open.
    enableWindowItems();
}

void TMain::miAboutClick() {
    // A plugged-in opener takes the place of the built-in information dialog.
    showInformation_ ? showInformation_(*this) : showInformation();
}

void TMain::SelectLanguage(int language) {
    for (int i = 0; i < 4; ++i) {
        // Ticks exactly the matching item. A number outside 1 to 4 ticks none.
        meLanguages[static_cast<std::size_t>(i)]->setChecked(i + 1 == language);
    }
    lang::LangDispatcher::instance().setActiveLanguage(static_cast<lang::Language>(language));
    // Qt's own texts follow the same language.
    QtLocalizer.Activate(static_cast<lang::Language>(language));
}

void TMain::ToggleLanguageMenu() {
    mLanguage->menuAction()->setVisible(!mLanguage->menuAction()->isVisible());
}

void TMain::Timer1Timer() {
    dm_.SPUpdateNow.StoredProcName = QStringLiteral("GET_UPDATENOW");
    dm_.SPUpdateNow.ExecProc();
    // 0 means nothing has been announced. 2 selects the backup warning, and any other non-zero
    // value the update warning.
    const int flag = dm_.SPUpdateNow.FieldByName(QStringLiteral("UPDATENOW")).toInt();
    if (flag == 0) {
        return;
    }
    // Stopping Timer1 keeps the warning from repeating. Timer2's five minutes count from here.
    Timer1.stop();
    Timer2.start();
    data::showMessage(text(flag == 2 ? "IDS_4" : "IDS_5"), data::DialogIcon::Warning);
}

// Ends every event loop, the open warning's included.
void TMain::Timer2Timer() {
    QCoreApplication::exit(0);
}

void TMain::miPatientDataClick() {
    // The import program is expected next to the executable, named LDTImporter.
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LDTImporter"));
    if (QFileInfo::exists(program)) {
        data::ExecuteFile(program);
        return;
    }
    // The message is the program text, then the quoted path on its own line, then the not-found
    // text.
    data::showMessage(text("IDS_2") + QLatin1Char('\n') + QLatin1Char('"') + program +
                          QLatin1Char('"') + QLatin1Char('\n') + text("IDS_3"),
                      data::DialogIcon::Information);
}

void TMain::miManualClick() {
    ui::OpenUserGuide(helpPath(), text("IDS_1"));
}

QString TMain::helpPath() const {
    // The path is empty while the system information is not open.
    return dm_.FDS_SystemInfo.Active()
               ? dm_.FDS_SystemInfo.FieldByName(QStringLiteral("HILFEPFAD")).AsString()
               : QString();
}

void TMain::showInformation() {
    // Reads one system-information column as text, or an empty string when the data set is not
    // open.
    const auto value = [this](const char* column) {
        return dm_.FDS_SystemInfo.Active()
                   ? dm_.FDS_SystemInfo.FieldByName(QString::fromLatin1(column)).AsString()
                   : QString();
    };
    const data::TQXFBConnect& connection = dm_.Connection();
    ui::TVELInfo info(ui::TVELInfoFacts{helpPath(), value("ZENTRUM_NAME"), connection.ServerName(),
                                        connection.AliasName()},
                      this);
    info.ShowLogo(lang::activeLanguage());
    // The dialog lives on the stack and is destroyed when exec returns.
    info.exec();
}

// The scheduler window asks for confirmation; a child that refuses keeps the program open.
void TMain::closeEvent(QCloseEvent* event) {
    mdi_->closeAllSubWindows();
    // Children still listed after closeAllSubWindows are the ones that refused to close.
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kestova::app
