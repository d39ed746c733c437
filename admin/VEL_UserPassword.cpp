/*
 * Chooses a user name and a password for a PERSONAL record in a modal dialog. A validator and the
 * column's width limit the name. Every change to the name runs usernamePropertiesChange, which
 * stores a problem id from userNameProblem and colours the field. OK is enabled only when the name
 * has no problem and both password fields agree; key releases also require six characters. On OK
 * the name is written into the record, and the caller reads the password from cxME_Alt_PW.
 */
#include "admin/VEL_UserPassword.h"

#include "admin/VEL_User_Lang.h"
#include "ui/ErrorDisplay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// Applied only by enableOkWithLength, which runs on key release in a password field and after each
// name check.
constexpr int MinimumPasswordLength = 6;
// Background for a name that has a problem; a valid name gets white.
const QColor InvalidNameColor(255, 128, 128);

// Looks up a caption of this dialog by its id in TVELUserPassword_Texts().
QString text(const QString& id) {
    return TVELUserPassword_Texts().text(id);
}

} // namespace

TVELUserPassword::TVELUserPassword(QWidget* owner, data::TQXFBDataSet& dataSet,
                                   TVELUser& serverUsers)
    : ui::TVELLeer_Modal(owner), fds_check_user(dataSet.Connection(), this), dataSet_(dataSet),
      serverUsers_(serverUsers) {
    setObjectName(QStringLiteral("TVELUserPassword"));
    // Both sides are uppercased, so names match in any letter case. The record's own row is
    // excluded by PERSONAL_ID, so a user keeping their own name is not counted as taken.
    fds_check_user.SelectSQL = QStringLiteral(
        "select personal.personal_id from personal where "
        "upper(personal.username)=upper(:username) and personal.personal_id<>:personal_id");
    createWidgets();
    layOutWidgets();
    retranslate();
    // The stored name is filled in before the signals are connected, so the check is not run
    // through textChanged. It runs once, explicitly, just below.
    username->setText(dataSet_.FieldByName(QStringLiteral("USERNAME")).AsString());
    connectWidgets();
    ui::runGuarded([this] { usernamePropertiesChange(); });
    // OK starts disabled, whatever the first check left, until the passwords are typed.
    Btn_OK->setEnabled(false);
}

void TVELUserPassword::createWidgets() {
    lbl_Username = new QLabel(this);
    username = new QLineEdit(this);
    username->setObjectName(QStringLiteral("username"));
    // Any character outside 0-9, a-z, A-Z and _ is refused while typing. An empty field is still
    // allowed during editing, and userNameProblem reports it.
    username->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-zA-Z_]+")), username));
    // The caption asks for 8 characters; the column's width is the real limit.
    const int width = dataSet_.FieldByName(QStringLiteral("USERNAME")).Size();
    // A size of zero or less sets no limit.
    if (width > 0) {
        username->setMaxLength(width);
    }
    lbl_Alt_PW = new QLabel(this);
    cxME_Alt_PW = new QLineEdit(this);
    cxME_Alt_PW->setObjectName(QStringLiteral("cxME_Alt_PW"));
    lbl_Neu_PW = new QLabel(this);
    cxME_Neu_PW = new QLineEdit(this);
    cxME_Neu_PW->setObjectName(QStringLiteral("cxME_Neu_PW"));
    for (QLineEdit* password : {cxME_Alt_PW, cxME_Neu_PW}) {
        password->setEchoMode(QLineEdit::Password);
        // Key releases in both password fields reach eventFilter, which applies the length rule.
        password->installEventFilter(this);
    }
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Abbrechen = new QPushButton(this);
    Btn_Abbrechen->setObjectName(QStringLiteral("Btn_Abbrechen"));
    // Enter belongs to the confirmation field alone, never to a default button.
    for (QPushButton* button : {Btn_OK, Btn_Abbrechen}) {
        button->setAutoDefault(false);
    }
}

void TVELUserPassword::layOutWidgets() {
    auto* column = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{lbl_Username, username, lbl_Alt_PW,
                                                           cxME_Alt_PW, lbl_Neu_PW, cxME_Neu_PW}) {
        column->addWidget(widget);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Abbrechen);
    column->addLayout(buttons);
}

void TVELUserPassword::connectWidgets() {
    // The name check queries the database and the server, so it runs under ui::runGuarded.
    connect(username, &QLineEdit::textChanged, this,
            [this] { ui::runGuarded([this] { usernamePropertiesChange(); }); });
    // Typing in the first field rechecks agreement without the length rule. The key release that
    // follows applies the rule.
    connect(cxME_Alt_PW, &QLineEdit::textChanged, this, &TVELUserPassword::enableOkWithoutLength);
    // Enter in the confirmation field presses OK only when OK is enabled, because no button is a
    // default.
    connect(cxME_Neu_PW, &QLineEdit::returnPressed, this, [this] {
        if (Btn_OK->isEnabled()) {
            Btn_OK->click();
        }
    });
    // OK runs under ui::runGuarded, so an error stays inside the slot.
    connect(Btn_OK, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { Btn_OKClick(); }); });
    connect(Btn_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TVELUserPassword::retranslate() {
    setWindowTitle(text("Caption"));
    lbl_Username->setText(text("lbl_Username"));
    lbl_Alt_PW->setText(text("lbl_Alt_PW"));
    lbl_Neu_PW->setText(text("lbl_Neu_PW"));
    Btn_OK->setText(text("Btn_OK"));
    Btn_Abbrechen->setText(text("Btn_Abbrechen"));
    // Refreshes the tooltip as well, so the name's problem text follows the current language.
    showUserNameState();
}

bool TVELUserPassword::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && (watched == cxME_Alt_PW || watched == cxME_Neu_PW)) {
        enableOkWithLength();
    }
    // The event is always passed on to the base class, so the filter never swallows a key.
    return TVELLeer_Modal::eventFilter(watched, event);
}

void TVELUserPassword::usernamePropertiesChange() {
    // A name that turns invalid must not leave OK enabled from the passwords before,
    // and neither must a check that failed.
    nameChecked_ = false;
    problemId_.clear();
    // The scope guard runs on a normal return and when userNameProblem throws, so the colour and
    // OK are refreshed either way. After a throw, nameChecked_ stays false and problemId_ stays
    // empty.
    const auto showState = qScopeGuard([this] {
        showUserNameState();
        enableOkWithLength();
    });
    problemId_ = userNameProblem(username->text());
    nameChecked_ = true;
}

// Returns an empty string for a usable name, otherwise a text id for the tooltip. Local checks
// come first, then the PERSONAL query, and the account lookup on the server comes last.
QString TVELUserPassword::userNameProblem(const QString& name) {
    if (name.isEmpty()) {
        return QStringLiteral("IDS_1");
    }
    // A stored name may predate the field's character rule.
    if (!IsValidUserName(name)) {
        return QStringLiteral("InvalidUserName");
    }
    // The server administrator and the fixed account are refused in any letter case, without
    // asking the database.
    if (IsReservedAccount(name)) {
        return QStringLiteral("ForeignAccount");
    }
    // Another PERSONAL row already holds the name in some letter case.
    if (userNameTaken(name)) {
        return QStringLiteral("IDS_5");
    }
    // An existing server account that no PERSONAL row holds is not the program's, so its name is
    // refused.
    return serverUsers_.OwnsServerUser(name) ? QString() : QStringLiteral("ForeignAccount");
}

bool TVELUserPassword::userNameTaken(const QString& name) {
    fds_check_user.setParam(QStringLiteral("username"), name);
    fds_check_user.setParam(QStringLiteral("personal_id"),
                            dataSet_.FieldByName(QStringLiteral("PERSONAL_ID")).Value());
    // Reopen runs the query again with the new parameters. Any row returned means another record
    // holds the name.
    fds_check_user.Reopen();
    return !fds_check_user.IsEmpty();
}

void TVELUserPassword::showUserNameState() {
    QPalette palette = username->palette();
    // Only the Base role changes, so the field keeps the rest of the style's palette.
    palette.setColor(QPalette::Base, UserNameValid() ? QColor(Qt::white) : InvalidNameColor);
    username->setPalette(palette);
    username->setToolTip(problemId_.isEmpty() ? QString() : text(problemId_));
}

bool TVELUserPassword::passwordsAgree() const {
    const QString first = cxME_Alt_PW->text();
    const QString second = cxME_Neu_PW->text();
    // Two empty fields do not count as agreeing.
    return !first.isEmpty() && !second.isEmpty() && first == second;
}

void TVELUserPassword::enableOkWithLength() {
    // The length is measured on the first field, which equals the second whenever they agree. For
    // example, "abc12" has five characters and keeps OK disabled.
    Btn_OK->setEnabled(cxME_Alt_PW->text().size() >= MinimumPasswordLength && passwordsAgree() &&
                       UserNameValid());
}

void TVELUserPassword::enableOkWithoutLength() {
    Btn_OK->setEnabled(passwordsAgree() && UserNameValid());
}

void TVELUserPassword::Btn_OKClick() {
    // The record is put into edit before its USERNAME field is written. The password is not stored
    // in the record.
    dataSet_.Edit();
    dataSet_.FieldByName(QStringLiteral("USERNAME")).setValue(username->text());
    accept();
}

} // namespace kestova::admin
