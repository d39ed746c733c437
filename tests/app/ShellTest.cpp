// The application shell against a real server: the start-up and its endings, the
// login, the main window's rights, language switch, language-menu key and the
// maintenance watch.

#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/VEL_Login.h"
#include "app/VEL_VarConst.h"
#include "app/hCheckApplication.h"
#include "data/CryptFunctions.h"
#include "data/DialogService.h"
#include "data/FixedSecrets.h"
#include "data/VEL_DataModul.h"
#include "tests/admin/UserTestSupport.h"
#include "ui/ErrorDisplay.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/VEL_Info.h"
#include "ui/ZOR_Images.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kestova;

namespace {

const QString AdminUser = QStringLiteral("kt_shadm");
const QString PlainUser = QStringLiteral("kt_shusr");
const QString Password = QStringLiteral("geheim42");

void runSql(data::TQXFBConnect& connection, const std::string& sql) {
    connection.write_Transaction.handle().execute(sql);
    connection.write_Transaction.Commit();
}

void setMaintenanceFlag(data::TQXFBConnect& connection, int flag) {
    runSql(connection, "update ZO$UPDATENOW set UPDATENOW = " + std::to_string(flag));
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private:
    std::string file_;
    QTemporaryDir lockFolder_;
    int starts_ = 0;

    // A login that types into the real fields and presses the real OK button.
    static std::function<int(app::TVELLogin&)> typing(const QString& user, const QString& password,
                                                      int attempts = 1) {
        return [=](app::TVELLogin& login) {
            login.show();
            for (int i = 0; i < attempts && login.result() != QDialog::Accepted; ++i) {
                login.UserField()->clear();
                QTest::keyClicks(login.UserField(), user);
                login.PasswordField()->clear();
                QTest::keyClicks(login.PasswordField(),
                                 i + 1 < attempts ? QString("falsch") : password);
                QTest::mouseClick(login.OkButton(), Qt::LeftButton);
            }
            return login.result();
        };
    }

    app::StartupOptions options(std::function<int(app::TVELLogin&)> login) {
        app::StartupOptions o;
        o.executablePath = QStringLiteral("/opt/kestova/kestova-shell-test");
        // Every start takes its own lock, held until the test program ends.
        o.lockFolder = lockFolder_.filePath(QString::number(++starts_));
        QDir().mkpath(o.lockFolder);
        o.execLogin = std::move(login);
        o.runMessageLoop = [] {
            // The main window is up; the run ends at once.
            const auto windows = QApplication::topLevelWidgets();
            const bool shown = std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
                return qobject_cast<app::TMain*>(w) && w->isVisible();
            });
            return shown ? 0 : 7;
        };
        return o;
    }

private slots:
    void initTestCase() {
        file_ = test::createDatabase("app_shell");
        test::ProgramConnection sysdba(file_);
        for (const QString& user : {AdminUser, PlainUser}) {
            test::forgetAccount(file_, user);
            runSql(*sysdba, "create or alter user " + user.toStdString() + " password '" +
                                data::ServerPassword(Password).toStdString() +
                                "' using plugin Srp");
            runSql(*sysdba, "grant OSTUSER to " + user.toStdString());
        }
        runSql(*sysdba, "insert into PERSONAL (USERNAME, NACHNAME, F_ADMIN) values ('" +
                            AdminUser.toStdString() + "', 'Admin', 1)");
        runSql(*sysdba, "insert into PERSONAL (USERNAME, NACHNAME, F_ADMIN) values ('" +
                            PlainUser.toStdString() + "', 'Plain', 0)");
    }

    void cleanupTestCase() {
        for (const QString& user : {AdminUser, PlainUser}) {
            test::forgetAccount(file_, user);
        }
    }

    void startupEndings_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("cancelLogin");
        QTest::addColumn<int>("ending");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup")
            << 2 << false << int(app::StartupEnding::Maintenance)
            << "System backup is currently taking place. Please try again later.";
        QTest::newRow("update 1")
            << 1 << false << int(app::StartupEnding::Maintenance)
            << "The system is currently being updated. Please try again later.";
        QTest::newRow("update 3")
            << 3 << false << int(app::StartupEnding::Maintenance)
            << "The system is currently being updated. Please try again later.";
        QTest::newRow("login cancelled")
            << 0 << true << int(app::StartupEnding::LoginCancelled) << QString();
    }

    void startupEndings() {
        QFETCH(int, flag);
        QFETCH(bool, cancelLogin);
        QFETCH(int, ending);
        QFETCH(QString, message);
        test::ProgramConnection connection(file_);
        setMaintenanceFlag(*connection, flag);
        connection->setUserName("ost");
        connection->setPassword(data::fixedUserPassword());
        data::ScriptedDialogs dialogs;
        bool loginShown = false;
        const auto result = app::RunStartup(*connection, options([&](app::TVELLogin& login) {
            loginShown = true;
            if (cancelLogin) {
                QTest::mouseClick(login.CancelButton(), Qt::LeftButton);
            }
            return int(QDialog::Rejected);
        }));
        setMaintenanceFlag(*connection, 0);
        QCOMPARE(int(result), ending);
        QCOMPARE(loginShown, cancelLogin);
        QCOMPARE(dialogs.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.shown()[0].text, message);
            QCOMPARE(dialogs.shown()[0].icon, data::DialogIcon::Warning);
        }
    }

    void secondInstanceIsRefused() {
        QTemporaryDir folder;
        QVERIFY(!app::ApplicationIsRunning("Kestova Scheduler", "/x/kestova.bin", folder.path()));
        data::ScriptedDialogs dialogs;
        test::ProgramConnection connection(file_);
        connection->setUserName("ost");
        connection->setPassword(data::fixedUserPassword());
        auto o = options(typing(AdminUser, Password));
        o.executablePath = "/other/place/kestova.exe"; // only the extension differs
        o.lockFolder = folder.path();
        QCOMPARE(int(app::RunStartup(*connection, o)), int(app::StartupEnding::SecondInstance));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].text,
                 QString("Die Anwendung \"Kestova Scheduler\" ist bereits gestartet ..."));
        QCOMPARE(dialogs.shown()[0].icon, data::DialogIcon::Information);
        // Another base name, or a name up to the last of two dots, is another program.
        QVERIFY(!app::ApplicationIsRunning("Kestova Scheduler", "/x/kestova2.bin", folder.path()));
        QCOMPARE(app::InstanceName("/opt/a.b.exe"), QString("a.b"));
        QCOMPARE(app::InstanceName("/opt/kestova"), QString("kestova"));
    }

    void unreachableServerIsReportedAndEndsTheStart() {
        test::ProgramConnection unreachable(file_, QStringLiteral("localhost/1"));
        unreachable->setConnected(false);
        unreachable->setUserName("ost");
        unreachable->setPassword(data::fixedUserPassword());
        data::ScriptedDialogs dialogs;
        bool loginShown = false;
        const auto result = app::RunStartup(*unreachable, options([&](app::TVELLogin&) {
            loginShown = true;
            return int(QDialog::Rejected);
        }));
        QCOMPARE(int(result), int(app::StartupEnding::ServerUnreachable));
        QVERIFY(!loginShown);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].icon, data::DialogIcon::Error);
        QVERIFY(dialogs.shown()[0].text.contains("localhost"));
    }

    // While the login waits, a maintenance that begins ends the program without a word.
    void loginWatchEndsTheProgramWhenMaintenanceBegins() {
        test::ProgramConnection connection(file_);
        connection->setConnected(true); // before any login: the fixed user's connection
        int flag = 0;
        app::TVELLogin login(*connection, [&] { return flag; });
        data::ScriptedDialogs dialogs;
        login.show();
        QCOMPARE(login.Timer.interval(), 10000);
        QVERIFY(login.Timer.isActive());
        login.Timer.setInterval(20);
        QTest::qWait(60);
        QVERIFY(login.isVisible());
        flag = 1;
        QElapsedTimer clock;
        clock.start();
        QTimer guard; // a hang fails instead of waiting; gone with this test
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        const int code = QCoreApplication::exec(); // the watch asks the program to quit
        QCOMPARE(code, 0);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void missingImportProgramAndUserGuideAreReported() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        runSql(*connection, "update ZO$SYSTEMINFO set HILFEPFAD = '/nowhere/Hilfe/Handbuch.pdf'");
        app::TMain main(dm);
        main.show();
        main.Timer1.stop();
        data::ScriptedDialogs dialogs;
        main.miPatientDataClick();
        main.miManualClick();
        QCOMPARE(dialogs.shown().size(), 2);
        const QString importer = QCoreApplication::applicationDirPath() + "/LDTImporter";
        QCOMPARE(dialogs.shown()[0].text,
                 "The import program for patient data\n\"" + importer + "\"\nwas not found!");
        QCOMPARE(dialogs.shown()[0].icon, data::DialogIcon::Information);
        QCOMPARE(dialogs.shown()[1].text, QString("Could not find the user quide."));
    }

    void staleLockOfACrashedInstanceDoesNotBlock() {
        QTemporaryDir folder;
        QFile lock(folder.filePath("kestova.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999\nkestova\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        data::ScriptedDialogs dialogs;
        QVERIFY(!app::ApplicationIsRunning("Kestova Scheduler", "/x/kestova", folder.path()));
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void loginAfterAWrongPasswordShowsTheMainWindow() {
        test::ProgramConnection connection(file_);
        connection->setUserName("ost");
        connection->setPassword(data::fixedUserPassword());
        data::ScriptedDialogs dialogs;
        int exitCode = -1;
        const auto result =
            app::RunStartup(*connection, options(typing(AdminUser, Password, 2)), &exitCode);
        QCOMPARE(int(result), int(app::StartupEnding::Ran));
        QCOMPARE(exitCode, 0); // the main window was visible
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].text, QString("Incorrect username / password!"));
        QCOMPARE(dialogs.shown()[0].icon, data::DialogIcon::Error);
        QCOMPARE(app::CurrentUserName, AdminUser);
        QCOMPARE(ui::TZORImages::instance().UserName(), AdminUser);
        QCOMPARE(app::TVELLogin::LastUserName(), AdminUser);
        QCOMPARE(connection->UserName(), AdminUser);
    }

    void loginOffersTheLastNameAndIgnoresEmptyFields() {
        test::ProgramConnection connection(file_);
        app::TVELLogin login(*connection, [] { return 0; });
        login.UserField()->setText(PlainUser);
        {
            app::TVELLogin destroyed(*connection, [] { return 0; });
            destroyed.UserField()->setText(PlainUser);
        } // the name is kept when the dialog goes
        app::TVELLogin next(*connection, [] { return 0; });
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.UserField()->text(), PlainUser);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next.PasswordField()));
        data::ScriptedDialogs dialogs;
        QTest::mouseClick(next.OkButton(), Qt::LeftButton); // empty password
        QVERIFY(next.isVisible());
        QCOMPARE(dialogs.shown().size(), 0);
        QTest::keyClicks(next.PasswordField(), Password);
        QTest::keyClick(next.PasswordField(), Qt::Key_Return);
        QCOMPARE(next.result(), int(QDialog::Accepted));
    }

    void settingsFollowTheAdministratorFlagOfTheNameAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("administrator") << AdminUser << true;
        QTest::newRow("administrator in capitals") << AdminUser.toUpper() << false;
        QTest::newRow("ordinary user") << PlainUser << false;
    }

    void settingsFollowTheAdministratorFlagOfTheNameAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = typed;
        app::TMain main(dm);
        main.show();
        QCOMPARE(main.miSettings->isEnabled(), enabled);
        QCOMPARE(main.windowTitle(), QString("Kestova  Scheduler"));
        QVERIFY(main.meLanguages[1]->isChecked());
        main.Timer1.stop();
    }

    void languageMenuKeyAndSwitchReachOpenWindows() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        app::TMain main(dm);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(!main.mLanguage->menuAction()->isVisible());
        QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(main.mLanguage->menuAction()->isVisible());
        QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!main.mLanguage->menuAction()->isVisible());

        ui::TVELInfo info(ui::TVELInfoFacts{}, &main);
        info.show();
        const QString englishCaption = info.windowTitle();
        main.meLanguages[2]->trigger(); // Russian
        QTest::qWait(10);               // the switch is posted
        QVERIFY(main.meLanguages[2]->isChecked());
        QVERIFY(!main.meLanguages[0]->isChecked() && !main.meLanguages[1]->isChecked() &&
                !main.meLanguages[3]->isChecked());
        QCOMPARE(main.windowTitle(), QString("Kestova  Планировщик"));
        QVERIFY(info.windowTitle() != englishCaption);
        main.SelectLanguage(2);
        QTest::qWait(10);
        QCOMPARE(info.windowTitle(), englishCaption);
        main.Timer1.stop();
    }

    // The warning is still open when the five minutes are up: the program ends anyway.
    void maintenanceWatchEndsTheProgramWhileTheWarningIsOpen() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        app::TMain main(dm);
        main.show();
        main.Timer1.stop();
        main.Timer1Timer();
        QVERIFY(!main.Timer2.isActive()); // flag 0: nothing happens

        setMaintenanceFlag(*connection, 2);
        ui::MessageBoxDialogs boxes;
        data::setDialogService(&boxes);
        main.Timer2.setInterval(200); // stands for the five minutes
        QString warning;
        QTimer::singleShot(0, &main, [&] { main.Timer1Timer(); });
        QTimer::singleShot(100, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
            }
        });
        QElapsedTimer clock;
        clock.start();
        QTimer guard; // a hang fails instead of waiting; gone with this test
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        const int code = QCoreApplication::exec();
        data::setDialogService(nullptr);
        setMaintenanceFlag(*connection, 0);
        QCOMPARE(code, 0);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(
            warning,
            QString("The system must be backuped and will shut down automatically in 5 minutes."));
        QVERIFY(!main.Timer1.isActive());
    }
};

int main(int argc, char** argv) {
    ui::TKestovaApplication app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/app/ShellTest.moc"
