/*
 * Edits one PERSONAL record in a modal dialog whose line edits and check boxes are linked to the
 * data set's fields. The constructor builds, lays out, binds and captions the widgets, and keeps
 * the user name the record held when the dialog opened. TVELUserPassword writes a new name into
 * the record, and the password chosen there waits in pendingPassword_ until OK. OK checks the
 * required fields, then either posts the row alone or lets TVELUser::SaveServerUserWithRecord post
 * it between the account changes. Cancel, Escape and the close box cancel the record.
 */
#include "admin/VEL_UserEdit.h"

#include "admin/VEL_UserPassword.h"
#include "admin/VEL_User_Lang.h"
#include "data/DialogService.h"
#include "ui/DbFieldLinks.h"
#include "ui/ErrorDisplay.h"
#include "ui/TextLimits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// The role that accountOfRecord puts into every account saved from this dialog.
constexpr auto ProgramRole = "OSTUSER";

// Looks up a caption of this dialog by its id in TVELUserEdit_Texts().
QString text(const QString& id) {
    return TVELUserEdit_Texts().text(id);
}

// Auto-default is off, so a focused button does not become the dialog's default and Enter in a
// field does not press it.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// userNameAtOpen_ is read from the record before any edit. This depends on dataSet_ being
// declared, and so initialised, ahead of it. It is the saved name whose account
// SaveServerUserWithRecord removes when the name has changed.
TVELUserEdit::TVELUserEdit(QWidget* owner, data::TQXFBDataSet& dataSet, TVELUser& serverUsers)
    : ui::TVELLeer_Modal(owner), dataSet_(dataSet), serverUsers_(serverUsers),
      userNameAtOpen_(fieldText("USERNAME")) {
    setObjectName(QStringLiteral("TVELUserEdit"));
    createWidgets();
    layOutWidgets();
    bindWidgets();
    // retranslate needs the widgets, and labelFields inside it copies the label texts it has just
    // set. updateButtons runs last and reads the bound record.
    retranslate();
    updateButtons();
}

void TVELUserEdit::createWidgets() {
    lbl_Username = new QLabel(this);
    ed_Username = new QLineEdit(this);
    ed_Username->setReadOnly(true);
    lbl_Nachname = new QLabel(this);
    ed_Nachname = new QLineEdit(this);
    lbl_Vorname = new QLabel(this);
    ed_Vorname = new QLineEdit(this);
    lbl_Titel = new QLabel(this);
    ed_Titel = new QLineEdit(this);
    grp_Funktion = new QGroupBox(this);
    chk_Admin = new QCheckBox(grp_Funktion);
    chk_Login = new QCheckBox(grp_Funktion);
    Btn_Passwort = plainButton(this, "Btn_Passwort");
    Btn_OK = plainButton(this, "Btn_OK");
    Btn_Abbrechen = plainButton(this, "Btn_Abbrechen");
}

void TVELUserEdit::layOutWidgets() {
    auto* fields = new QFormLayout;
    fields->addRow(lbl_Username, ed_Username);
    fields->addRow(lbl_Nachname, ed_Nachname);
    fields->addRow(lbl_Vorname, ed_Vorname);
    fields->addRow(lbl_Titel, ed_Titel);
    auto* functions = new QHBoxLayout(grp_Funktion);
    functions->addWidget(chk_Admin);
    functions->addWidget(chk_Login);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Passwort);
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Abbrechen);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(grp_Funktion);
    column->addLayout(buttons);
}

void TVELUserEdit::bindWidgets() {
    ui::linkLineEdit(*ed_Username, dataSet_, QStringLiteral("USERNAME"));
    ui::linkLineEdit(*ed_Nachname, dataSet_, QStringLiteral("NACHNAME"));
    ui::linkLineEdit(*ed_Vorname, dataSet_, QStringLiteral("VORNAME"));
    ui::linkLineEdit(*ed_Titel, dataSet_, QStringLiteral("TITEL"));
    ui::linkCheckBox(*chk_Admin, dataSet_, QStringLiteral("F_ADMIN"));
    ui::linkCheckBox(*chk_Login, dataSet_, QStringLiteral("LOGIN"));
    // Both the record's values and its state refresh the buttons, so OK and the password button
    // follow the USERNAME field, which changes only when the password dialog writes it.
    connect(&dataSet_, &data::TDataSet::recordChanged, this, &TVELUserEdit::updateButtons);
    connect(&dataSet_, &data::TDataSet::stateChanged, this, &TVELUserEdit::updateButtons);
    connect(Btn_Passwort, &QPushButton::clicked, this, &TVELUserEdit::Btn_PasswortClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TVELUserEdit::Btn_OKClick);
    // Goes to the reject override, which cancels the record before closing.
    connect(Btn_Abbrechen, &QPushButton::clicked, this, &TVELUserEdit::reject);
}

void TVELUserEdit::retranslate() {
    setWindowTitle(text("Caption"));
    // Each label is paired with its text id, so one loop captions all four.
    const std::pair<QLabel*, const char*> labels[] = {{lbl_Username, "lbl_Username"},
                                                      {lbl_Nachname, "lbl_Nachname"},
                                                      {lbl_Vorname, "lbl_Vorname"},
                                                      {lbl_Titel, "lbl_Titel"}};
    for (const auto& [label, id] : labels) {
        label->setText(text(id));
    }
    // Runs after the labels have their texts, because it copies those captions into the fields'
    // display labels.
    labelFields();
    grp_Funktion->setTitle(text("grp_Funktion"));
    chk_Admin->setText(text("chk_Admin"));
    chk_Login->setText(text("chk_Login"));
    Btn_Passwort->setText(text("Btn_Passwort"));
    Btn_OK->setText(text("Btn_OK"));
    Btn_Abbrechen->setText(text("Btn_Abbrechen"));
}

// A name the database cannot take is named as the dialog captions it.
void TVELUserEdit::labelFields() {
    const std::pair<const char*, QLabel*> captions[] = {{"USERNAME", lbl_Username},
                                                        {"NACHNAME", lbl_Nachname},
                                                        {"VORNAME", lbl_Vorname},
                                                        {"TITEL", lbl_Titel}};
    for (const auto& [fieldName, label] : captions) {
        // A field that the data set does not have is skipped.
        if (data::TField* field = dataSet_.FindField(QString::fromLatin1(fieldName))) {
            field->DisplayLabel = ui::fieldLabel(label->text());
        }
    }
}

// FieldByName is used unchecked, so the field must exist in the data set.
QString TVELUserEdit::fieldText(const char* fieldName) const {
    return dataSet_.FieldByName(QString::fromLatin1(fieldName)).AsString();
}

void TVELUserEdit::updateButtons() {
    const QString userName = fieldText("USERNAME");
    // OK needs a user name, and the name can only come from the password dialog.
    Btn_OK->setEnabled(!userName.isEmpty());
    // IsFixedAccount ignores letter case, so no spelling of the fixed account can get a password
    // from here.
    Btn_Passwort->setEnabled(!IsFixedAccount(userName));
}

// The password dialog writes the new name into the record itself when it is accepted. Here only
// its first password field is read, and an empty one changes nothing.
void TVELUserEdit::Btn_PasswortClick() {
    TVELUserPassword dialog(this, dataSet_, serverUsers_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString password = dialog.cxME_Alt_PW->text();
    if (!password.isEmpty()) {
        // Kept until the record is saved, so cancelling this dialog leaves the server untouched.
        // Choosing a password also sets LOGIN and AKTIV on the record.
        pendingPassword_ = password;
        dataSet_.FieldByName(QStringLiteral("LOGIN")).setValue(true);
        dataSet_.FieldByName(QStringLiteral("AKTIV")).setValue(true);
    }
}

void TVELUserEdit::Btn_OKClick() {
    // Both the user name and the surname are required. Focus moves only to the surname, because
    // the user name field is read-only.
    const bool surnameMissing = fieldText("NACHNAME").isEmpty();
    if (fieldText("USERNAME").isEmpty() || surnameMissing) {
        data::showMessage(text("IDS_13"), data::DialogIcon::Warning, data::DialogButtons::Ok);
        if (surnameMissing) {
            ed_Nachname->setFocus();
        }
        return;
    }
    // Errors from saving are handed to ui::runGuarded and do not leave this slot.
    ui::runGuarded([this] { saveUser(); });
    // Once the record is stored the dialog is done, even when removing the account of
    // the old name failed afterwards (the error has been shown).
    if (dataSet_.State() == data::TDataSetState::Browse) {
        accept();
    }
}

void TVELUserEdit::saveUser() {
    // With no password chosen in this session, only the row is posted and no server account is
    // touched.
    if (pendingPassword_.isEmpty()) {
        dataSet_.Post();
        return;
    }
    // The account of the new name is written first, the post runs inside, and the old name's
    // account is removed only after the post has succeeded.
    serverUsers_.SaveServerUserWithRecord(userNameAtOpen_, accountOfRecord(),
                                          [this] { dataSet_.Post(); });
}

// Built from the record's current values. F_ADMIN decides whether the role is granted with admin
// option.
UserAccount TVELUserEdit::accountOfRecord() const {
    return {fieldText("USERNAME"),
            pendingPassword_,
            QString::fromLatin1(ProgramRole),
            fieldText("NACHNAME"),
            fieldText("VORNAME"),
            dataSet_.FieldByName(QStringLiteral("F_ADMIN")).AsBoolean()};
}

// The record is cancelled before the dialog closes. Nothing has reached the server before a save,
// so dropping pendingPassword_ with the dialog is all that is needed.
void TVELUserEdit::reject() {
    dataSet_.Cancel();
    TVELLeer_Modal::reject();
}

} // namespace kestova::admin
