#pragma once
// Sets a user's name and password. On OK the name is written into the record's
// USERNAME; the typed password stays in cxME_Alt_PW for the caller, which turns it
// into the server account. A name is accepted only when no other PERSONAL row has
// it and its server account, if there is one, is the program's own.

#include "admin/VEL_User.h"
#include "data/QX_FBDataSet.h"
#include "ui/VEL_Leer_Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestova::admin {

class TVELUserPassword : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    // The record of the dataset is in edit or insert state; serverUsers tells which
    // names belong to accounts that are not the program's.
    TVELUserPassword(QWidget* owner, data::TQXFBDataSet& dataSet, TVELUser& serverUsers);

    QLabel* lbl_Username;
    QLineEdit* username;
    QLabel* lbl_Alt_PW;
    QLineEdit* cxME_Alt_PW;
    QLabel* lbl_Neu_PW;
    QLineEdit* cxME_Neu_PW;
    QPushButton* Btn_OK;
    QPushButton* Btn_Abbrechen;
    // Finds another PERSONAL row with the entered name in any letter case.
    data::TQXFBDataSet fds_check_user;

    bool UserNameValid() const { return nameChecked_ && problemId_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    void createWidgets();
    void layOutWidgets();
    void connectWidgets();

    void usernamePropertiesChange();
    QString userNameProblem(const QString& name);
    bool userNameTaken(const QString& name);
    void showUserNameState();
    bool passwordsAgree() const;
    // The rule of a key release in a password field.
    void enableOkWithLength();
    // The rule of a change of the first password's value.
    void enableOkWithoutLength();
    void Btn_OKClick();

    data::TQXFBDataSet& dataSet_;
    TVELUser& serverUsers_;
    // The message id of what is wrong with the name; empty when it is valid or its
    // check failed (then nameChecked_ stays false).
    QString problemId_;
    bool nameChecked_ = false;
};

} // namespace kestova::admin
