#pragma once
// The settings window: calendars and groups, working times, treatments, users and the
// general settings (the scheduler's display and refresh, holidays, user colours and
// patient ids), one tab each. Administrators open it from the main window; there is
// one at a time.
//
// Leaving the general tab, and "Home", save changed display settings without asking;
// a changed waiting limit alone waits for an explicit save. Closing the window tells
// the scheduler what to read again.

#include "admin/SettingsListener.h"
#include "admin/SettingsPage.h"
#include "admin/VEL_User.h"
#include "agenda/SchedulerControl.h"
#include "data/QX_FBDataSet.h"
#include "data/QX_FBQuery.h"
#include "data/SchedulerStore.h"
#include "scheduling/SchedulerRules.h"
#include "ui/VEL_Leer_MDI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <optional>

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
}

class TVELSettingsCalendars;
class TVELSettingsUsers;

class TVELSchedulerSettings : public ui::TVELLeer_MDI {
    Q_OBJECT
public:
    // The listener may be null (nothing else to tell).
    TVELSchedulerSettings(QMdiArea* area, TSettingsContext context, TVELUser& serverUsers,
                          ISettingsListener* listener);
    ~TVELSchedulerSettings() override;

    // Header
    QLabel* LabHeader;
    QPushButton* BtnHome;
    // The tabs, in this order
    QTabWidget* PageControl;
    QWidget* tsAllgemein;
    TVELSettingsCalendars* tsKalender;
    TSettingsPage* tsArbeitszeiten;
    TSettingsPage* tsBehandlungen;
    TVELSettingsUsers* tsBenutzer;
    // Sub-tabs of "Allgemein"
    QTabWidget* PageControlAllgemein;
    QWidget* tsHalvana;
    TSettingsPage* tsFeiertage;
    QWidget* tsFarben;
    QWidget* tsSonstiges;
    // "Halvana"
    QGroupBox* grpKalenderblatt;
    QLabel* LabTimeScale;
    QComboBox* cxCBTimeScale;
    QLabel* LabTimeScaleUnit;
    QCheckBox* cxCBWorkTimeOnly;
    QGroupBox* grpSystem;
    QLabel* LabRefresh;
    QCheckBox* cxCBRefreshOn;
    QSpinBox* cxSERefreshInterval;
    QLabel* LabSek;
    QLabel* LabWaitingLimit;
    QSpinBox* cxSEWaitingLimit;
    QLabel* LabWaitingLimitUnit;
    QPushButton* BtnStandard;
    QPushButton* BtnSaveSettings;
    QLabel* LabPreview;
    agenda::TSchedulerControl* cxSchedulerPreview;
    // "Farben"
    detail::TSettingsGrid* cxGridColors;
    QPushButton* BtnNewColor;
    QPushButton* BtnDeleteColor;
    QCheckBox* cxCBUserColors;
    // "Sonstiges"
    QGroupBox* grpPatientData;
    QCheckBox* cxCBAutoPatId;
    QComboBox* cxLCBPatIdRule;

    // The settings row shown, the user colours, the installation settings.
    data::TQXFBDataSet dtSettings;
    data::TQXFBDataSet dtUserColors;
    data::TQXFBDataSet dtSystemInfo;
    data::TQXFBQuery QRY_ColourExists;

    // The colour dialog; tests answer it. Empty: nothing chosen.
    std::function<std::optional<QColor>()> ChooseColour;

    // Unsaved changes on "Halvana".
    bool SettingsModified() const { return settingsModified_; }
    // The settings as the controls show them.
    scheduling::SchedulerSettings ShownSettings() const;

public slots:
    void BtnHomeClick();
    void BtnSaveSettingsClick();
    void BtnStandardClick();
    void cxCBTimeScalePropertiesChange();
    void cxCBWorkTimeOnlyClick();
    void cxCBRefreshOnClick();
    void cxSERefreshIntervalChange();
    void BtnNewColorClick();
    void BtnDeleteColorClick();
    void cxCBUserColorsClick();
    void cxCBAutoPatIdClick();
    void cxLCBPatIdRuleChange();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createWidgets();
    QWidget* createHalvana();
    QWidget* createColours();
    QWidget* createOther();
    void layOutWindow();
    void connectWidgets();
    void setUpDataSets();

    void FormShow();
    void FormClose();
    void fillHalvana();
    void saveSettings();
    // Saves changed display settings, as leaving "Allgemein" does.
    void saveIfModified();
    bool leavePage(int index);
    void PageControlChange(int index);
    void PageControlAllgemeinChange(int index);
    TSettingsPage* pageAt(int index) const;
    void reloadGroupLookupFor(int index);
    void applyTabWidths();
    void updateColourButtons();
    void storeSystemInfo(const char* fieldName, const QVariant& value);
    void fillPatIdRules();
    std::optional<QColor> askColour();

    TSettingsContext context_;
    TVELUser& serverUsers_;
    ISettingsListener* listener_;
    std::vector<TSettingsPage*> pages_;
    // The preview shows an empty day: a store of its own with nothing in it.
    data::TSchedulerStore previewStore_;
    bool settingsModified_ = false;
    bool filling_ = false;
    bool opened_ = false;
    bool closed_ = false;
    int currentTab_ = 0;
    int currentSubTab_ = 0;
};

} // namespace kestova::admin
