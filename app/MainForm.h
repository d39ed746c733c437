#pragma once
// The main window: the MDI frame with the menu, the status bar with date and time, the
// language switch of the whole program, and the maintenance watch that ends the
// program five minutes after a backup or update was announced.

#include "data/QX_FBDataSet.h"
#include "ui/QtLocalizer.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

namespace kestova::data {
class TDM;
}

namespace kestova::app {

class TMain : public QMainWindow {
    Q_OBJECT
public:
    TMain(data::TDM& dm, QWidget* parent = nullptr);

    // The windows that libraries above the shell supply; the start-up plugs them in.
    // An item whose window is not plugged in stays disabled, so the menu never offers
    // what nothing would open.
    using WindowFactory = std::function<QWidget*(TMain&)>;
    using WindowOpener = std::function<void(TMain&)>;
    // The scheduler window, an MDI child created when the main window is first shown.
    void PlugScheduler(WindowFactory create);
    // The settings window, for administrators: created on first use, then kept and
    // shown again.
    void PlugSettings(WindowFactory create);
    // The patient manager, a modal dialog for one use.
    void PlugPatientManager(WindowOpener open);
    // The conflict report, an MDI child; its item stays disabled while it is open.
    void PlugConflictReport(WindowFactory create);
    // Replaces the information window (tests).
    void PlugInformation(WindowOpener show);

    QMdiArea* MdiArea() const { return mdi_; }
    QLabel* StatusPanel0() const { return status0_; }
    QLabel* DateLabel() const { return dateLabel_; }
    QWidget* SchedulerWindow() const { return scheduler_; }
    QWidget* SettingsWindow() const { return settings_; }
    // F_ADMIN of the user's PERSONAL row, read when the window is first shown.
    bool IsAdministrator() const { return administrator_; }

    QAction* miExit = nullptr;
    QAction* miSettings = nullptr;
    QAction* mPatients = nullptr;
    QAction* miConflicts = nullptr;
    QAction* miPatientData = nullptr;
    QAction* miManual = nullptr;
    QAction* miAbout = nullptr;
    QMenu* mWindow = nullptr;
    QMenu* mLanguage = nullptr;
    std::array<QAction*, 4> meLanguages{}; // German, English, Russian, Czech

    QTimer Timer1; // maintenance watch, every 60 s
    QTimer Timer2; // shutdown, 300 s after the flag was seen
    QTimer ClockTimer;
    data::TQXFBDataSet FDS_Personal;
    ui::TQtLocalizer QtLocalizer; // Qt's own texts in the chosen language

    void SelectLanguage(int language); // 1 German ... 4 Czech
    void ToggleLanguageMenu();
    // Lists the MDI children in the window menu, the active one ticked.
    void FillWindowMenu();

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void miSettingsClick();
    void mPatientsClick();
    void miConflictsClick();
    void miPatientDataClick();
    void miManualClick();
    void miAboutClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void buildMenus();
    void buildStatusBar();
    void retranslate();
    void updateClock();
    void readAdministratorFlag();
    void enableWindowItems();
    void bringToFront(QWidget& window);
    QString helpPath() const;
    void showInformation();

    data::TDM& dm_;
    QMdiArea* mdi_ = nullptr;
    QLabel* status0_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    WindowFactory createScheduler_;
    WindowFactory createSettings_;
    WindowOpener openPatientManager_;
    WindowFactory createConflictReport_;
    WindowOpener showInformation_;
    QPointer<QWidget> scheduler_;
    QPointer<QWidget> settings_;
    QPointer<QWidget> conflictReport_;
    bool administrator_ = false;
    QMenu* mFile_ = nullptr;
    QMenu* mSystem_ = nullptr;
    QMenu* mReports_ = nullptr;
    QMenu* mImport_ = nullptr;
    QMenu* mHelp_ = nullptr;
    bool shown_ = false;
};

} // namespace kestova::app
