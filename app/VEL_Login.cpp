/*
 * A frameless login dialog that checks the typed account by reconnecting the shared database
 * connection and, once logged in, warns of a running maintenance. The constructor builds
 * fixed-geometry widgets and wires OK, Cancel, Return and a ten-second timer. showEvent starts the
 * timer, switches the texts to English and centres the dialog. OkClick reads the password scheme
 * once, drops the connection and logs in again, while TimerTimer ends the program if maintenance
 * starts while the dialog waits. The last user name is written to user-scope settings on
 * destruction and read back at construction.
 */
#include "app/VEL_Login.h"

#include "app/VEL_Login_Lang.h"
#include "app/VEL_VarConst.h"
#include "data/DialogService.h"
#include "data/ServerLogin.h"
#include "ui/ApplicationTitle.h"
#include "ui/ErrorDisplay.h"
#include "ui/ProductLogo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace kestova::app {

namespace {

constexpr int TopFrameHeight = 30;
const QColor FrameBlue(0, 37, 74);

// The organization and application names are both Mirtal; LastUserName and the destructor must use
// the same pair, or the saved name is not found.
QSettings userSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mirtal"),
                     QStringLiteral("Mirtal"));
}

QFont fieldFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

} // namespace

TVELLogin::TVELLogin(data::TQXFBConnect& connection, std::function<int()> maintenanceFlag,
                     QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), GET_UPDATENOW(connection),
      connection_(connection), maintenanceFlag_(std::move(maintenanceFlag)) {
    setObjectName(QStringLiteral("TVELLogin"));
    GET_UPDATENOW.SQL = QStringLiteral("EXECUTE PROCEDURE GET_UPDATENOW ");
    setFixedSize(385, 286);
    buildLayout();
    user_->setText(LastUserName());
    // Every 10000 ms, once showEvent has started the timer, TimerTimer asks maintenanceFlag_
    // whether a backup or update has begun.
    Timer.setInterval(10000);
    // Errors end at the handler: none may unwind through Qt's event delivery.
    connect(&Timer, &QTimer::timeout, this, [this] { ui::runGuarded([this] { TimerTimer(); }); });
    connect(ok_, &QPushButton::clicked, this, [this] { ui::runGuarded([this] { OkClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(password_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
    applyTexts();
}

// Saves whatever the user field holds at destruction, even after a cancel or a refused login.
TVELLogin::~TVELLogin() {
    QSettings settings = userSettings();
    settings.setValue(QStringLiteral("LastUserName"), user_->text());
}

QString TVELLogin::LastUserName() {
    return userSettings().value(QStringLiteral("LastUserName")).toString();
}

int TVELLogin::ReadUpdateNow() {
    GET_UPDATENOW.ExecProc();
    return GET_UPDATENOW.FieldByName(QStringLiteral("updatenow")).toInt();
}

void TVELLogin::buildLayout() {
    title_ = new QLabel(this);
    title_->setGeometry(12, 0, 260, TopFrameHeight);
    title_->setStyleSheet(QStringLiteral("color: white; font: bold 13px Arial;"));
    close_ = new QLabel(QStringLiteral("x"), this);
    // width() is already 385 here because setFixedSize runs before buildLayout, so the close mark
    // sits at x 359.
    close_->setGeometry(width() - 26, 0, 20, TopFrameHeight);
    close_->setAlignment(Qt::AlignCenter);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral("color: white; font: bold 15px Arial;"));
    close_->installEventFilter(this);
    version_ = new QLabel(this);
    version_->setGeometry(width() - 150, TopFrameHeight + 4, 140, 18);
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setStyleSheet(QStringLiteral("color: rgb(90,90,90); font: 11px Arial;"));
    logo_ = new QLabel(this);
    logo_->setGeometry(18, TopFrameHeight + 16, 220, 64);
    logo_->setAttribute(Qt::WA_TransparentForMouseEvents); // a press drags the dialog

    const auto addField = [this](QLabel*& label, QLineEdit*& field, int top) {
        label = new QLabel(this);
        label->setGeometry(24, top, 90, 28);
        label->setStyleSheet(QStringLiteral("font: 14px Arial; color: rgb(0,37,74);"));
        field = new QLineEdit(this);
        field->setGeometry(120, top, 197, 28);
        field->setFont(fieldFont());
    };
    addField(userLabel_, user_, 130);
    addField(passwordLabel_, password_, 170);
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    cancel_ = new QPushButton(this);
    // From the fixed size, Cancel lands at x 185 and OK at x 281, both at y 242 (286 minus 44).
    cancel_->setGeometry(width() - 200, height() - 44, 88, 28);
    ok_ = new QPushButton(this);
    ok_->setGeometry(width() - 104, height() - 44, 88, 28);
    ok_->setDefault(true);
}

QString TVELLogin::text(const char* id) const {
    return VEL_Login_Texts().text(QString::fromLatin1(id), language_);
}

void TVELLogin::applyTexts() {
    title_->setText(text("Title"));
    userLabel_->setText(text("UserLabel"));
    passwordLabel_->setText(text("PasswordLabel"));
    cancel_->setText(text("Cancel"));
    ok_->setText(text("OK"));
    version_->setText(text("IDS_7") + QCoreApplication::applicationVersion());
}

void TVELLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Timer.start();
    language_ = lang::Language::English; // the login always speaks English
    applyTexts();
    logo_->setPixmap(ui::ProductLogo(lang::activeLanguage(), logo_->size()));
    ui::setApplicationTitle(text("IDS_5"));
    if (QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    (user_->text().isEmpty() ? user_ : password_)->setFocus();
}

void TVELLogin::OkClick() {
    if (!passwordScheme_) {
        passwordScheme_ = data::ReadPasswordScheme(connection_);
    }
    // Disconnects before the empty-field check, so an OK with an empty field also leaves the
    // connection closed, and TimerTimer idle, until a later login succeeds.
    connection_.setConnected(false);
    const QString user = user_->text();
    const QString password = password_->text();
    if (user.isEmpty() || password.isEmpty()) {
        return;
    }
    if (data::LogIn(connection_, user, password, *passwordScheme_) == data::LoginOutcome::Refused) {
        data::showMessage(text("IDS_3"), data::DialogIcon::Error);
        password_->setFocus();
        return;
    }
    // A nonzero flag only warns and does not block the login: 2 shows the backup text IDS_0, and
    // any other nonzero value shows the update text IDS_1.
    if (const int flag = maintenanceFlag_(); flag != 0) {
        data::showMessage(text(flag == 2 ? "IDS_0" : "IDS_1"), data::DialogIcon::Warning);
    }
    CurrentUserName = user;
    accept();
}

// While the dialog waits, a maintenance that begins ends the program without a word.
void TVELLogin::TimerTimer() {
    // Before the first successful login the connection is down, so the flag is not asked.
    if (!connection_.Connected() || maintenanceFlag_() == 0) {
        return;
    }
    Timer.stop();
    // Rejects first so the caller's exec returns, then queues quit to run after the dialog's own
    // loop has unwound.
    reject();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

bool TVELLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == close_ && event->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog has no caption bar: its background, title and logo move it.
void TVELLogin::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Stores the pointer's offset from the frame's corner. For example, a press at global
        // (500,300) with the frame at (400,250) keeps (100,50), so each move places the corner at
        // the pointer minus (100,50).
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
    }
}

void TVELLogin::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - dragOffset_);
        event->accept();
    }
}

void TVELLogin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), TopFrameHeight), FrameBlue);
    p.setPen(FrameBlue);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A 6-pixel stripe along the bottom edge, drawn after the border so that it covers the
    // border's bottom line.
    p.fillRect(QRect(0, height() - 6, width(), 6), QColor(214, 64, 96));
}

} // namespace kestova::app
