#pragma once
// The login: a frameless dialog that reconnects the database with the typed account.
// The server checks the password; the dialog only derives it with ServerPassword.

#include "data/CryptFunctions.h"
#include "data/QX_FBStoredProc.h"
#include "lang/LangTable.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestova::app {

class TVELLogin : public QDialog {
    Q_OBJECT
public:
    // `maintenanceFlag` reads the flag through the shared data module's SPUpdateNow.
    TVELLogin(data::TQXFBConnect& connection, std::function<int()> maintenanceFlag,
              QWidget* parent = nullptr);
    ~TVELLogin() override;

    // The dialog's own procedure component, executed by the start-up.
    data::TQXFBStoredProc GET_UPDATENOW;
    int ReadUpdateNow(); // runs GET_UPDATENOW and reads "updatenow"

    QLineEdit* UserField() const { return user_; }
    QLineEdit* PasswordField() const { return password_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* CloseMark() const { return close_; }
    QTimer Timer;

    // Where the last user name is kept between runs (user scope).
    static QString LastUserName();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OkClick();
    void TimerTimer();

private:
    void buildLayout();
    void applyTexts();
    QString text(const char* id) const;

    data::TQXFBConnect& connection_;
    std::function<int()> maintenanceFlag_;
    // Read as the fixed account at the first attempt: after a refused attempt the
    // connection names the refused user.
    std::optional<data::PasswordScheme> passwordScheme_;
    lang::Language language_ = lang::Language::English;
    QLabel* title_ = nullptr;
    QLabel* close_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* userLabel_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPoint dragOffset_;
};

} // namespace kestova::app
