// The application shell against a real server: the start-up and its endings, the
// login, the main window's rights, its window hooks and window list, language switch,
// language-menu key and the maintenance watch.

#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/VEL_Login.h"
#include "app/VEL_VarConst.h"
#include "app/hCheckApplication.h"
#include "data/CryptFunctions.h"
#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/FixedSecrets.h"
#include "data/VEL_DataModul.h"
#include "tests/admin/UserTestSupport.h"
#include "tests/support/GuiWaits.h"
#include "ui/ErrorDisplay.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/VEL_Info.h"
#include "ui/VEL_Info_Lang.h"
#include "ui/VEL_Leer_MDI.h"
#include "ui/ZOR_Images.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kestova;
using test::EventTimeout;

// Registers lang::Language as a Qt metatype, so that QTest::addColumn and QFETCH can carry it as a
// data column in the language test.
Q_DECLARE_METATYPE(kestova::lang::Language)

namespace {

// Both accounts share Password, but the server only ever receives data::ServerPassword(Password).
// PERSONAL marks AdminUser with F_ADMIN 1 and PlainUser with 0.
const QString AdminUser = QStringLiteral("kt_shadm");
const QString PlainUser = QStringLiteral("kt_shusr");
const QString Password = QStringLiteral("geheim42");

// Commits right after executing, so the change is visible to connections opened later, such as the
// one RunStartup logs in with or the one logsInWithRawPassword opens. If execute throws, the
// commit is never reached.
void runSql(data::TQXFBConnect& connection, const std::string& sql) {
    connection.write_Transaction.handle().execute(sql);
    connection.write_Transaction.Commit();
}

// The update has no where clause, so it sets every row of ZO$UPDATENOW. Each test that writes a
// non-zero flag writes 0 back before its checks, so the next test starts without maintenance.
void setMaintenanceFlag(data::TQXFBConnect& connection, int flag) {
    runSql(connection, "update ZO$UPDATENOW set UPDATENOW = " + std::to_string(flag));
}

// An MDI child such as the scheduler window, which may refuse to close.
class ChildWindow : public ui::TVELLeer_MDI {
public:
    // The base constructor places the window in the given MDI area. The tests later reach its
    // frame through subWindow() to close it.
    ChildWindow(QMdiArea* area, const QString& title) : TVELLeer_MDI(area) {
        setWindowTitle(title);
    }
    // This is public so a test can flip it between two close attempts. Only closeEvent reads it.
    bool refuseToClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event makes the close fail. mainWindowStaysWhileAChildRefusesToClose
        // depends on this to see main.close() return false.
        refuseToClose ? event->ignore() : event->accept();
    }
};

// The main window on the test database as the user sees it after logging in, with its
// maintenance watch stopped.
struct ShownMainWindow {
    // CurrentUserName must be set before TMain is built, because the window takes its
    // administrator right from that name. Timer1 is stopped right after show, so the maintenance
    // watch does not poll during the test.
    ShownMainWindow(const std::string& file, const QString& user)
        : connection(file), dm(*connection) {
        app::CurrentUserName = user;
        main.emplace(dm);
        main->show();
        main->Timer1.stop();
    }
    // Members are built in declaration order: connection first, then dm on it, then main. They are
    // destroyed in reverse, so the window goes before the data module and the connection.
    test::ProgramConnection connection;
    data::TDM dm;
    // Held in an optional so the window can be built in the constructor body, after the user name
    // is set, rather than in the initializer list.
    std::optional<app::TMain> main;
};

// Collects the action texts in menu order. An empty menu gives an empty list.
QStringList titlesOf(const QList<QAction*>& items) {
    QStringList titles;
    for (const QAction* item : items) {
        titles << item->text();
    }
    return titles;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private:
    // The database path from test::createDatabase, which every test uses.
    std::string file_;
    // Each start's lock folder lies below this directory, which is removed when the test object is
    // destroyed.
    QTemporaryDir lockFolder_;
    // Gives each start a fresh subfolder name: the first options() call uses "1", the second "2",
    // and so on.
    int starts_ = 0;

    // A login that types into the real fields and presses the real OK button.
    static std::function<int(app::TVELLogin&)> typing(const QString& user, const QString& password,
                                                      int attempts = 1) {
        // The lambda copies user, password and attempts. With attempts 2, try i=0 types "falsch"
        // because 1<2, and try i=1 types the password because 2<2 is false. The loop stops early
        // once the dialog is accepted, and the dialog's own result is returned.
        return [=](app::TVELLogin& login) {
            login.show();
            for (int i = 0; i < attempts && login.result() != QDialog::Accepted; ++i) {
                // Each field is cleared first, because keyClicks appends to whatever the dialog
                // already holds, such as a prefilled last user name.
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
        // Creates the numbered folder before it is handed to the start.
        QDir().mkpath(o.lockFolder);
        o.execLogin = std::move(login);
        // Instead of running an event loop, this returns 0 if a visible TMain is among the
        // top-level widgets and 7 otherwise. The start passes this back through its exit-code
        // argument.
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
        // The database is created once and used by every test.
        file_ = test::createDatabase("app_shell");
        test::ProgramConnection sysdba(file_);
        for (const QString& user : {AdminUser, PlainUser}) {
            // Any existing account is forgotten first, so a rerun can create the user again. The
            // account is then created with the derived server password through the Srp plugin and
            // granted OSTUSER.
            test::forgetAccount(file_, user);
            runSql(*sysdba, "create or alter user " + user.toStdString() + " password '" +
                                data::ServerPassword(Password).toStdString() +
                                "' using plugin Srp");
            runSql(*sysdba, "grant OSTUSER to " + user.toStdString());
        }
        // These PERSONAL rows decide who counts as administrator in the main window.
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
        // Each row holds the ZO$UPDATENOW value, whether the login is cancelled, the expected
        // StartupEnding and the expected warning. Flags 1 and 3 give the update text and flag 2
        // gives the backup text. Flag 0 with a cancel reaches the login and shows nothing.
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
        // The start first connects as user "ost" with the fixed password. The actual user only
        // logs in later, through the login dialog.
        connection->setUserName("ost");
        connection->setPassword(data::fixedUserPassword());
        // Dialogs asked for while this object lives are recorded in shown(), which the checks
        // below read.
        data::ScriptedDialogs dialogs;
        bool loginShown = false;
        // The callback always returns Rejected, and in the cancel row it also presses Cancel. When
        // a maintenance flag is set the callback must never run, which loginShown proves.
        const auto result = app::RunStartup(*connection, options([&](app::TVELLogin& login) {
            loginShown = true;
            if (cancelLogin) {
                QTest::mouseClick(login.CancelButton(), Qt::LeftButton);
            }
            return int(QDialog::Rejected);
        }));
        // Reset before the comparisons, because a failing QCOMPARE leaves the test function and
        // would otherwise leave the flag set for later tests.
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
        // This first call finds nothing and takes the lock in the folder. That is why the start
        // below, using the same folder, ends as SecondInstance.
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
        // The name is cut at the last dot, so "a.b.exe" gives "a.b". A path with no dot keeps its
        // whole base name.
        QCOMPARE(app::InstanceName("/opt/a.b.exe"), QString("a.b"));
        QCOMPARE(app::InstanceName("/opt/kestova"), QString("kestova"));
    }

    void unreachableServerIsReportedAndEndsTheStart() {
        // Port 1 on localhost, with the connection marked as not connected. The start must report
        // an error naming the host and must never reach the login.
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
        int polls = 0;
        // The second argument is the poll the login watch calls. It counts each call and returns
        // the current flag, so the test decides what the watch sees.
        app::TVELLogin login(*connection, [&] {
            ++polls;
            return flag;
        });
        data::ScriptedDialogs dialogs;
        login.show();
        // The default ten-second interval is checked first. It is then cut to 20 ms so the polls
        // come quickly.
        QCOMPARE(login.Timer.interval(), 10000);
        QVERIFY(login.Timer.isActive());
        login.Timer.setInterval(20);
        const int pollsBefore = polls;
        // Three polls with flag 0 leave the dialog open, showing that a zero flag alone ends
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(polls >= pollsBefore + 3, EventTimeout);
        QVERIFY(login.isVisible());
        flag = 1;
        QElapsedTimer clock;
        clock.start();
        QTimer guard; // a hang fails instead of waiting; gone with this test
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(EventTimeout);
        // Setting flag 1 makes the watch quit the loop with code 0. If it never quits, the guard
        // exits with 99, so the QCOMPARE below fails instead of hanging.
        const int code = QCoreApplication::exec(); // the watch asks the program to quit
        QCOMPARE(code, 0);
        QVERIFY(clock.elapsed() < EventTimeout);
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void missingImportProgramAndUserGuideAreReported() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        // Points the help path at a file that does not exist, so the manual item has nothing to
        // open.
        runSql(*connection, "update ZO$SYSTEMINFO set HILFEPFAD = '/nowhere/Hilfe/Handbuch.pdf'");
        app::TMain main(dm);
        main.show();
        main.Timer1.stop();
        data::ScriptedDialogs dialogs;
        // Both handlers report through the dialog service. The import message names LDTImporter in
        // the application's own directory.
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
        // The lock names this machine's host. The test expects such a file not to count as a
        // running instance and not to raise any dialog.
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
        // A successful login passes the name everywhere it is read: the global user name, the
        // image store, the login's remembered name and the connection's user.
        QCOMPARE(app::CurrentUserName, AdminUser);
        QCOMPARE(ui::TZORImages::instance().UserName(), AdminUser);
        QCOMPARE(app::TVELLogin::LastUserName(), AdminUser);
        QCOMPARE(connection->UserName(), AdminUser);

        // After the login, hints come at once and stay long enough to read.
        QLabel label("Raum 2");
        label.setToolTip("Ultraschall, 2. Stock");
        // Asks the label's style for the tooltip wake-up delay. After login it must equal
        // HintWakeUpDelay.
        QCOMPARE(label.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &label),
                 app::HintWakeUpDelay);
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
        // Only after a tooltip event reaches the label does its toolTipDuration take
        // HintDisplayTime.
        QApplication::sendEvent(&label, &hint);
        QCOMPARE(label.toolTipDuration(), app::HintDisplayTime);
        QCOMPARE(app::HintWakeUpDelay, 50);
        QCOMPARE(app::HintDisplayTime, 20000);
    }

    // The clinic switched to strong passwords: the user types the same password, the
    // login moves the account, and the original derivation no longer opens it.
    void underTheStrongSchemeTheLoginMovesALegacyAccount() {
        test::ProgramConnection connection(file_);
        // Scheme 1 is switched on before the start, so the login itself moves PlainUser's password
        // to the strong derivation.
        runSql(*connection, "update ZO$SYSTEMINFO set PASSWORD_SCHEME = 1");
        connection->setUserName("ost");
        connection->setPassword(data::fixedUserPassword());
        data::ScriptedDialogs dialogs;
        const auto result = app::RunStartup(*connection, options(typing(PlainUser, Password)));
        const QString strong = data::StrongServerPassword(PlainUser, Password);
        // Both login probes run before the restore. Each tries the raw server password through its
        // own connection.
        const bool strongTaken = test::logsInWithRawPassword(file_, PlainUser, strong);
        const bool originalTaken =
            test::logsInWithRawPassword(file_, PlainUser, data::ServerPassword(Password));
        // Restored through a fresh connection before any check, so a failing comparison cannot
        // leave the account on the strong password or the scheme on 1.
        test::ProgramConnection restore(file_);
        runSql(*restore, "update ZO$SYSTEMINFO set PASSWORD_SCHEME = 0");
        runSql(*restore, "alter user " + PlainUser.toStdString() + " password '" +
                             data::ServerPassword(Password).toStdString() + "'");
        QCOMPARE(int(result), int(app::StartupEnding::Ran));
        QCOMPARE(dialogs.shown().size(), 0);
        QVERIFY(strongTaken);
        QVERIFY(!originalTaken);
    }

    // A character set the program cannot carry is a fault of the setup: it is neither
    // taken for an unreachable server nor for a wrong password.
    void faultsOfTheProgramAreNotTakenForDatabaseFailures() {
        // The connection uses the character set WIN1251. The start must throw UsageError before
        // the login and without any dialog. A plain Open must also throw and leave the connection
        // closed.
        auto connection = test::programConnection(file_, "WIN1251");
        data::ScriptedDialogs dialogs;
        bool loginShown = false;
        QVERIFY_THROWS_EXCEPTION(data::UsageError,
                                 app::RunStartup(*connection, options([&](app::TVELLogin&) {
                                     loginShown = true;
                                     return int(QDialog::Rejected);
                                 })));
        QVERIFY(!loginShown);
        QCOMPARE(dialogs.shown().size(), 0);
        QVERIFY_THROWS_EXCEPTION(data::UsageError, connection->Open());
        QVERIFY(!connection->Connected());
    }

    void loginOffersTheLastNameAndIgnoresEmptyFields() {
        test::ProgramConnection connection(file_);
        // This first dialog stays alive with PlainUser typed in. The inner one is destroyed with
        // the same name typed in.
        app::TVELLogin login(*connection, [] { return 0; });
        login.UserField()->setText(PlainUser);
        {
            app::TVELLogin destroyed(*connection, [] { return 0; });
            destroyed.UserField()->setText(PlainUser);
        } // the name is kept when the dialog goes
        app::TVELLogin next(*connection, [] { return 0; });
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next, EventTimeout));
        // A new dialog offers the remembered name and puts focus on the password field.
        QCOMPARE(next.UserField()->text(), PlainUser);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next.PasswordField()));
        data::ScriptedDialogs dialogs;
        // With an empty password, OK neither closes the dialog nor reports anything.
        QTest::mouseClick(next.OkButton(), Qt::LeftButton); // empty password
        QVERIFY(next.isVisible());
        QCOMPARE(dialogs.shown().size(), 0);
        QTest::keyClicks(next.PasswordField(), Password);
        // Return in the password field accepts the dialog just as the OK button does.
        QTest::keyClick(next.PasswordField(), Qt::Key_Return);
        QCOMPARE(next.result(), int(QDialog::Accepted));
    }

    void settingsFollowTheAdministratorFlagOfTheNameAsTyped_data() {
        // The capitalised name is not administrator, because the right is looked up by the name
        // exactly as typed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("administrator") << AdminUser << true;
        QTest::newRow("administrator in capitals") << AdminUser.toUpper() << false;
        QTest::newRow("ordinary user") << PlainUser << false;
    }

    // Until a settings window is plugged in, nobody gets the item.
    void settingsFollowTheAdministratorFlagOfTheNameAsTyped() {
        QFETCH(QString, typed);
        QFETCH(bool, administrator);
        ShownMainWindow shown(file_, typed);
        app::TMain& main = *shown.main;
        QCOMPARE(main.IsAdministrator(), administrator);
        // Even for the administrator, the settings item stays disabled until a factory is plugged
        // in.
        QVERIFY(!main.miSettings->isEnabled());
        // The factory creates the settings window inside the main window's MDI area.
        main.PlugSettings([](app::TMain& owner) { return new ChildWindow(owner.MdiArea(), "S"); });
        QCOMPARE(main.miSettings->isEnabled(), administrator);
        QCOMPARE(main.windowTitle(), QString("Kestova  Scheduler"));
        QVERIFY(main.meLanguages[1]->isChecked());
    }

    void settingsWindowIsKeptAndShownAgain() {
        ShownMainWindow shown(file_, AdminUser);
        app::TMain& main = *shown.main;
        int created = 0;
        // The factory counts its calls, so reuse can be told apart from a fresh window.
        main.PlugSettings([&](app::TMain& owner) {
            ++created;
            return new ChildWindow(owner.MdiArea(), "Einstellungen");
        });
        main.miSettings->trigger();
        QPointer<QWidget> settings = main.SettingsWindow();
        QVERIFY(settings);
        QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible(), EventTimeout);
        // A second trigger while the window exists shows the same window again and does not call
        // the factory.
        main.miSettings->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(main.SettingsWindow(), settings.data());

        static_cast<ChildWindow*>(settings.data())->subWindow()->close();
        // The QPointer becomes null only once the window is actually deleted, which may happen
        // after close returns; hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!settings, EventTimeout);
        main.miSettings->trigger(); // a closed one is made anew
        QCOMPARE(created, 2);
        QVERIFY(main.SettingsWindow());
    }

    void schedulerIsCreatedWhenTheMainWindowFirstShows() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        app::TMain main(dm);
        int created = 0;
        // Plugging in does not call the factory. The first show calls it once, and hiding then
        // showing again does not call it again.
        main.PlugScheduler([&](app::TMain& owner) {
            ++created;
            return new ChildWindow(owner.MdiArea(), "Terminplaner");
        });
        QCOMPARE(created, 0);
        main.show();
        main.Timer1.stop();
        QCOMPARE(created, 1);
        QVERIFY(main.SchedulerWindow());
        QTRY_VERIFY_WITH_TIMEOUT(main.SchedulerWindow()->isVisible(), EventTimeout);
        main.hide();
        main.show();
        QCOMPARE(created, 1);
    }

    void patientAndConflictItemsFollowTheirWindows() {
        ShownMainWindow shown(file_, PlainUser);
        app::TMain& main = *shown.main;
        QVERIFY(!main.mPatients->isEnabled());
        QVERIFY(!main.miConflicts->isEnabled());

        int managersOpened = 0;
        // The patient item is enabled once a handler is plugged in, and each trigger calls that
        // handler.
        main.PlugPatientManager([&](app::TMain&) { ++managersOpened; });
        QVERIFY(main.mPatients->isEnabled());
        main.mPatients->trigger();
        QCOMPARE(managersOpened, 1);

        QPointer<ChildWindow> report;
        main.PlugConflictReport([&](app::TMain& owner) {
            report = new ChildWindow(owner.MdiArea(), "Terminkonflikte");
            return report.data();
        });
        QVERIFY(main.miConflicts->isEnabled());
        main.miConflicts->trigger();
        QVERIFY(report);
        // While a report exists the item stays disabled. It is re-enabled only after the report is
        // closed and deleted.
        QVERIFY(!main.miConflicts->isEnabled()); // one report at a time
        QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), EventTimeout);
        report->subWindow()->close();
        QTRY_VERIFY_WITH_TIMEOUT(main.miConflicts->isEnabled(), EventTimeout);
        QVERIFY(!report);
    }

    void windowMenuListsTheChildWindows() {
        ShownMainWindow shown(file_, PlainUser);
        app::TMain& main = *shown.main;
        auto* scheduler = new ChildWindow(main.MdiArea(), "Terminplaner");
        auto* report = new ChildWindow(main.MdiArea(), "Terminkonflikte");
        QTRY_VERIFY_WITH_TIMEOUT(scheduler->isVisible() && report->isVisible(), EventTimeout);
        main.MdiArea()->setActiveSubWindow(report->subWindow());

        // The window list is rebuilt when the menu is about to show, so the signal is emitted by
        // hand here.
        emit main.mWindow->aboutToShow();
        const QList<QAction*> items = main.mWindow->actions();
        // Titles appear in creation order. Only the active sub-window is checked, and triggering
        // an entry activates its window.
        QCOMPARE(titlesOf(items), QStringList({"Terminplaner", "Terminkonflikte"}));
        QVERIFY(!items[0]->isChecked() && items[1]->isChecked());
        items[0]->trigger();
        QCOMPARE(main.MdiArea()->activeSubWindow(), scheduler->subWindow());

        report->subWindow()->close();
        // The wait covers the closed sub-window leaving the area's list before the menu is
        // rebuilt.
        QTRY_COMPARE_WITH_TIMEOUT(main.MdiArea()->subWindowList().size(), 1, EventTimeout);
        emit main.mWindow->aboutToShow();
        QCOMPARE(titlesOf(main.mWindow->actions()), QStringList({"Terminplaner"}));
    }

    // The scheduler window asks before it closes; while it refuses, the program stays.
    void mainWindowStaysWhileAChildRefusesToClose() {
        ShownMainWindow shown(file_, PlainUser);
        app::TMain& main = *shown.main;
        auto* scheduler = new ChildWindow(main.MdiArea(), "Terminplaner");
        auto* report = new ChildWindow(main.MdiArea(), "Terminkonflikte");
        QTRY_VERIFY_WITH_TIMEOUT(scheduler->isVisible() && report->isVisible(), EventTimeout);
        scheduler->refuseToClose = true;
        // The main window closes only if every child accepts. One refusing child keeps it and all
        // its children open.
        QVERIFY(!main.close());
        QVERIFY(main.isVisible());
        QVERIFY(scheduler->isVisible());
        scheduler->refuseToClose = false;
        QVERIFY(main.close());
        QVERIFY(!main.isVisible());
    }

    void languageMenuKeyAndSwitchReachOpenWindows() {
        test::ProgramConnection connection(file_);
        data::TDM dm(*connection);
        app::CurrentUserName = PlainUser;
        app::TMain main(dm);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main, EventTimeout));
        QVERIFY(!main.mLanguage->menuAction()->isVisible());
        // Ctrl+Shift+F12 toggles the language menu's visibility: the first press shows it and the
        // second hides it.
        QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(main.mLanguage->menuAction()->isVisible());
        QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!main.mLanguage->menuAction()->isVisible());

        // An information window owned by the main window. Its caption is recorded before the
        // switch so it can be compared afterwards.
        ui::TVELInfo info(ui::TVELInfoFacts{}, &main);
        info.show();
        const QString englishCaption = info.windowTitle();
        main.meLanguages[2]->trigger(); // Russian
        QVERIFY(main.meLanguages[2]->isChecked());
        QVERIFY(!main.meLanguages[0]->isChecked() && !main.meLanguages[1]->isChecked() &&
                !main.meLanguages[3]->isChecked());
        // The switch is posted: the windows follow once the event loop turns.
        QTRY_COMPARE_WITH_TIMEOUT(main.windowTitle(), QString("Kestova  Планировщик"),
                                  EventTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(info.windowTitle() != englishCaption, EventTimeout);
        // Going back through SelectLanguage(2) must restore the recorded caption.
        main.SelectLanguage(2);
        QTRY_COMPARE_WITH_TIMEOUT(info.windowTitle(), englishCaption, EventTimeout);
        // Unlike ShownMainWindow, this test stops Timer1 only at its end.
        main.Timer1.stop();
    }

    void languageReachesQtTextsAndTheAboutItem_data() {
        // Each row holds a language, the expected text of the About item and whether Qt's own
        // texts change. For English they stay untranslated.
        QTest::addColumn<lang::Language>("language");
        QTest::addColumn<QString>("about");
        QTest::addColumn<bool>("qtTranslated");
        QTest::newRow("German") << lang::Language::German << "Über Kestova Halvana" << true;
        QTest::newRow("English") << lang::Language::English << "About Kestova Scheduler" << false;
        QTest::newRow("Russian") << lang::Language::Russian << "О программе Kestova Планировщик"
                                 << true;
        QTest::newRow("Czech") << lang::Language::Czech << "O programu Kestova Plánovač" << true;
    }

    // The menu item names the information window exactly as its caption does, and Qt's
    // own texts (a text field's context menu) switch along.
    void languageReachesQtTextsAndTheAboutItem() {
        QFETCH(lang::Language, language);
        QFETCH(QString, about);
        QFETCH(bool, qtTranslated);
        ShownMainWindow shown(file_, PlainUser);
        app::TMain& main = *shown.main;
        // Before any switch, Qt's own texts are untranslated.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString("&Undo"));
        main.SelectLanguage(int(language));
        QTRY_COMPARE_WITH_TIMEOUT(main.miAbout->text(), about, EventTimeout);
        QCOMPARE(ui::VELInfo_Texts().text("Caption", language), about);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo") != "&Undo", qtTranslated);
        // Switching back to 2 leaves Qt's texts untranslated again, so each row starts from the
        // same state.
        main.SelectLanguage(2);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString("&Undo"));
    }

    // The warning is still open when the five minutes are up: the program ends anyway.
    void maintenanceWatchEndsTheProgramWhileTheWarningIsOpen() {
        ShownMainWindow shown(file_, PlainUser);
        app::TMain& main = *shown.main;
        // A direct tick while the flag is 0 leaves Timer2 inactive.
        main.Timer1Timer();
        QVERIFY(!main.Timer2.isActive()); // flag 0: nothing happens

        setMaintenanceFlag(*shown.connection, 2);
        // Real message boxes are installed as the dialog service, so the warning opens a genuine
        // modal box that stays open during the run.
        ui::MessageBoxDialogs boxes;
        data::setDialogService(&boxes);
        main.Timer2.setInterval(1000); // stands for the five minutes
        QString warning;
        // Queued so the tick runs inside the exec below. The lookout then reads the open box every
        // 10 ms without closing it.
        QTimer::singleShot(0, &main, [&] { main.Timer1Timer(); });
        QTimer lookout; // notes the warning while it is open, and leaves it open
        connect(&lookout, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
            }
        });
        lookout.start(10);
        QElapsedTimer clock;
        clock.start();
        QTimer guard; // a hang fails instead of waiting; gone with this test
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(EventTimeout);
        // The loop ends with code 0 once the watch ends the program, or with 99 from the guard if
        // it never does.
        const int code = QCoreApplication::exec();
        lookout.stop();
        // Dialog service and flag are reset before the checks, so a failing comparison leaves no
        // side effects behind.
        data::setDialogService(nullptr);
        setMaintenanceFlag(*shown.connection, 0);
        QCOMPARE(code, 0);
        QVERIFY(clock.elapsed() < EventTimeout);
        QCOMPARE(
            warning,
            QString("The system must be backuped and will shut down automatically in 5 minutes."));
        QVERIFY(!main.Timer1.isActive());
    }
};

int main(int argc, char** argv) {
    // The application object is created before the test object, so the widgets built by the tests
    // have an application. qExec runs the private slots in their declaration order.
    ui::TKestovaApplication app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/app/ShellTest.moc"
