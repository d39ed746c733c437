#pragma once
// Edits one user record. The caller puts the record into insert or edit state; this
// dialog posts it on OK and cancels it otherwise. Name and password are chosen
// through TVELUserPassword; the server account follows only when the record is saved,
// so cancelling leaves every account as it was and a failed save keeps the old login.

#include "admin/VEL_User.h"
#include "data/QX_FBDataSet.h"
#include "ui/VEL_Leer_Modal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestova::admin {

class TVELUserEdit : public ui::TVELLeer_Modal {
    Q_OBJECT
public:
    TVELUserEdit(QWidget* owner, data::TQXFBDataSet& dataSet, TVELUser& serverUsers);

    QLabel* lbl_Username;
    QLineEdit* ed_Username; // shown only: the name changes through Btn_Passwort
    QLabel* lbl_Nachname;
    QLineEdit* ed_Nachname;
    QLabel* lbl_Vorname;
    QLineEdit* ed_Vorname;
    QLabel* lbl_Titel;
    QLineEdit* ed_Titel;
    QGroupBox* grp_Funktion;
    QCheckBox* chk_Admin;
    QCheckBox* chk_Login;
    QPushButton* Btn_Passwort;
    QPushButton* Btn_OK;
    QPushButton* Btn_Abbrechen;

public slots:
    // Cancel, Escape and the close box all drop the record's changes.
    void reject() override;

protected:
    void retranslate() override;

private:
    void createWidgets();
    void layOutWidgets();
    void bindWidgets();
    void updateButtons();

    void Btn_PasswortClick();
    void Btn_OKClick();
    void saveUser();
    UserAccount accountOfRecord() const;
    QString fieldText(const char* fieldName) const;
    void labelFields();

    data::TQXFBDataSet& dataSet_;
    TVELUser& serverUsers_;
    QString userNameAtOpen_;
    // The password chosen in this session, given to the account when the record is saved.
    QString pendingPassword_;
};

} // namespace kestova::admin
