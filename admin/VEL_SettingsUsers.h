#pragma once
// The user tab of the settings window: the PERSONAL rows with their login and
// administrator flags. New users and changes go through the user dialog; deleting a
// user removes the server account too, unless the system still refers to the user.

#include "admin/SettingsPage.h"
#include "admin/VEL_User.h"
#include "data/QX_FBDataSet.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace kestova::admin {

namespace detail {
class TSettingsGrid;
}

class TVELUserEdit;

class TVELSettingsUsers : public TSettingsPage {
    Q_OBJECT
public:
    TVELSettingsUsers(TSettingsContext context, TVELUser& serverUsers, QWidget* parent = nullptr);
    ~TVELSettingsUsers() override;

    void OpenData() override;
    bool CanLeave() override;
    void CloseData() override;

    detail::TSettingsGrid* cxGridUsers;
    QLabel* LabEmpty;
    QPushButton* BtnNewUser;
    QPushButton* BtnDeleteUser;

    data::TQXFBDataSet dtSettingsStaff;

    // Shows the user dialog modally; tests answer it.
    std::function<int(TVELUserEdit&)> ExecUserEdit;

public slots:
    void BtnNewUserClick();
    void BtnDeleteUserClick();
    void cxGridUsersDblClick();

protected:
    void retranslate() override;

private:
    void setUpDataSet();
    void createWidgets();
    void connectWidgets();
    void showUserEdit();
    void updateButtons();
    // Refuses, with the reason as the error, when the system still refers to the user.
    void checkUserUnused();

    TVELUser& serverUsers_;
};

} // namespace kestova::admin
