#pragma once
// The calendar tab of the settings window: the groups, the staff calendars and the
// object calendars. Every calendar belongs to a group of its kind; the server refuses
// rows without a name or a group, and the tab explains the refusal.
//
// Each grid remembers the last name typed into it, so that a name cleared by mistake
// is put back before the row is saved.

#include "admin/SettingsPage.h"
#include "data/QX_FBDataSet.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
}

class TVELSettingsCalendars : public TSettingsPage {
    Q_OBJECT
public:
    TVELSettingsCalendars(TSettingsContext context, QWidget* parent = nullptr);
    ~TVELSettingsCalendars() override;

    void OpenData() override;
    bool CanLeave() override;
    void CloseData() override;

    QLabel* LabGroups;
    QLabel* LabStaff;
    QLabel* LabObjects;
    QLabel* LabNote;
    detail::TSettingsGrid* cxGridGroups;
    detail::TSettingsGrid* cxGridStaff;
    detail::TSettingsGrid* cxGridObjects;
    QPushButton* BtnNewGroup;
    QPushButton* BtnDeleteGroup;
    QPushButton* BtnNewStaff;
    QPushButton* BtnDeleteStaff;
    QPushButton* BtnNewObject;
    QPushButton* BtnDeleteObject;

    data::TQXFBDataSet dtGroups;
    data::TQXFBDataSet dtGroupTypes;
    data::TQXFBDataSet dtStaff;
    data::TQXFBDataSet dtObjects;
    data::TQXFBDataSet dtUsers;

    // The colour dialog of the window. Empty: nothing chosen.
    std::function<std::optional<QColor>()> ChooseColour;

    // The names each grid would put back; empty when none.
    QString RememberedGroupName() const { return groupName_; }
    QString RememberedStaffName() const { return staffName_; }
    QString RememberedObjectName() const { return objectName_; }

    // Each saves the current row when it is being edited; false when the save was
    // refused (the user has been told why).
    bool SaveGroup();
    bool SaveStaff();
    bool SaveObject();

public slots:
    void BtnNewGroupClick();
    void BtnDeleteGroupClick();
    void BtnNewStaffClick();
    void BtnDeleteStaffClick();
    void BtnNewObjectClick();
    void BtnDeleteObjectClick();

protected:
    void retranslate() override;

private:
    void setUpDataSets();
    void setUpGroups();
    void setUpStaff();
    void setUpObjects();
    void createWidgets();
    void layOutWidgets();
    void connectWidgets();
    void rememberNames(data::TDataSet& dataSet, const char* nameField, QString& remembered);
    void updateDeleteButtons();
    void reloadGroupLookups();
    void explainGroupRefusal(const std::exception& error);
    void explainStaffRefusal(const std::exception& error);
    void explainObjectRefusal(const std::exception& error);
    bool saveRow(data::TDataSet& dataSet,
                 void (TVELSettingsCalendars::*explain)(const std::exception&));
    void focusCell(detail::TSettingsGrid& grid, const char* fieldName);
    void chooseColour(detail::TSettingsGrid& grid, const QModelIndex& index,
                      const char* colourField);
    // Null when the check failed.
    std::optional<bool> hasAppointments(qint64 calendarId);

    QString groupName_;
    QString staffName_;
    QString objectName_;
};

} // namespace kestova::admin
