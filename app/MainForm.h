#pragma once
// The main window: the MDI frame with the menu, the status bar with date and time, the
// language switch of the whole program, and the maintenance watch that ends the
// program five minutes after a backup or update was announced.

#include "data/QX_FBDataSet.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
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

    // Windows that other parts of the program supply; while unset, their items stay
    // disabled (the settings item follows the administrator flag all the same).
    std::function<QWidget*(TMain&)> CreateScheduler;
    std::function<void(TMain&)> OpenSettings;
    std::function<void(TMain&)> OpenPatientManager;
    std::function<void(TMain&)> OpenConflictReport;
    std::function<void(TMain&)> ShowInformation; // replaces the information window (tests)

    QMdiArea* MdiArea() const { return mdi_; }
    QLabel* StatusPanel0() const { return status0_; }
    QLabel* DateLabel() const { return dateLabel_; }
    QWidget* SchedulerWindow() const { return scheduler_; }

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

    void SelectLanguage(int language); // 1 German ... 4 Czech
    void ToggleLanguageMenu();

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void miPatientDataClick();
    void miManualClick();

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
    void applyAdministratorRights();
    QString helpPath() const;
    void showInformation();

    data::TDM& dm_;
    QMdiArea* mdi_ = nullptr;
    QLabel* status0_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QWidget* scheduler_ = nullptr;
    QMenu* mFile_ = nullptr;
    QMenu* mSystem_ = nullptr;
    QMenu* mReports_ = nullptr;
    QMenu* mImport_ = nullptr;
    QMenu* mHelp_ = nullptr;
    bool shown_ = false;
};

} // namespace kestova::app
