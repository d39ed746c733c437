// The user dialog and the password dialog on a real database: the OK rules, the name
// check (also against accounts that are not the program's), renaming accounts only when
// the record is saved, cancelling, the fixed account and the four languages.

#include "admin/VEL_User.h"
#include "admin/VEL_UserEdit.h"
#include "admin/VEL_UserPassword.h"
#include "admin/VEL_User_Lang.h"
#include "data/CryptFunctions.h"
#include "data/DialogService.h"
#include "tests/admin/UserTestSupport.h"
#include "tests/support/GuiWaits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kestova;
using namespace kestova::admin;
using data::DialogButtons;
using data::DialogIcon;
using data::ScriptedDialogs;
using data::TDataSetState;
using data::TFieldType;
using data::TQXFBDataSet;
using lang::Language;
using test::LoginOutcome;

// Drives the user dialog and the password dialog through their real widgets and then checks three
// things: the dataset the dialogs edit, the PERSONAL rows as the server stores them, and the
// server accounts with their logins. initTestCase creates the database, one program connection and
// one TVELUser shared by every test, clears any leftover test accounts, and seeds a taken name, an
// own account and an account the program does not manage. init switches back to English before
// each test. Each test builds its own dataset in edit or insert state through staffDataSet and
// gives it to a dialog. When the user dialog opens a modal password dialog, OnNextModal fills it
// in from timer ticks while the dialog's exec() blocks. Registering Language as a metatype lets it
// serve as a QTest data column.
Q_DECLARE_METATYPE(Language)

namespace {

// Background colour the dialogs give a rejected name. nameCheck expects exactly this colour for
// rejected names and plain white for accepted ones.
const QColor InvalidNameColor(255, 128, 128);

// Acts on the next modal dialog of type T while the code under test waits in its exec().
// When none shows in time, any modal dialog is rejected so that no test hangs; the
// polling ends with the owner, so it never reaches into a later test.
template <typename T> class OnNextModal {
public:
    // Polling starts here, so the object must exist before the click that opens the dialog. That
    // click blocks inside exec(), and the timer ticks run in exec()'s nested event loop.
    explicit OnNextModal(std::function<void(T&)> action) {
        state_->action = std::move(action);
        state_->elapsed.start();
        poll(state_);
    }
    // Setting done ends the timer chain at its next tick. The State itself stays alive through the
    // lambda's own shared_ptr copy, so a tick still pending after destruction reads valid memory.
    ~OnNextModal() { state_->done = true; }
    OnNextModal(const OnNextModal&) = delete;
    OnNextModal& operator=(const OnNextModal&) = delete;
    // Read after the blocking click has returned. False means no T became the active modal widget
    // before the timeout.
    bool acted() const { return state_->acted; }

private:
    // Shared through shared_ptr by the owner and the one pending timer lambda, so it lives as long
    // as whichever holds it longer.
    struct State {
        std::function<void(T&)> action;
        QElapsedTimer elapsed;
        bool acted = false;
        bool done = false;
    };

    // Looks for the dialog every few milliseconds, for as long as a loaded machine may
    // take to open it.
    static void poll(std::shared_ptr<State> state) {
        // Each tick schedules at most one successor, so only one timer is ever pending.
        QTimer::singleShot(PollInterval, [state] {
            if (state->done) {
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<T*>(modal)) {
                // Marks the chain finished before running the action and schedules no further
                // tick, so the action runs exactly once.
                state->done = state->acted = true;
                state->action(*dialog);
            } else if (state->elapsed.hasExpired(test::EventTimeout)) {
                if (auto* other = qobject_cast<QDialog*>(modal)) {
                    other->reject();
                }
            } else {
                poll(state);
            }
        });
    }

    // Ten milliseconds between looks. The total wait is bounded by test::EventTimeout, not by a
    // count of ticks.
    static constexpr int PollInterval = 10; // ms
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Types into an edit key by key; true when OK was enabled after any of the keys.
bool typeWatchingOk(QLineEdit& edit, const QString& text, const QPushButton& ok) {
    // Checking after every key catches an OK that is on only in passing. Example: with abc123 in
    // the first field, typing abc1234 into the second turns OK on at the sixth key and off at the
    // seventh, so this returns true while the final state is off.
    bool everEnabled = false;
    for (const QChar c : text) {
        QTest::keyClicks(&edit, QString(c));
        everEnabled = everEnabled || ok.isEnabled();
    }
    return everEnabled;
}

// Deleting with a key press instead of setText goes through the same key handling as a user's
// edit, so checks that run per key fire. For empty text only the deletion happens.
void replaceText(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

// Fills the password dialog as a user would and confirms it with the OK button.
void confirmNameAndPassword(TVELUserPassword& dialog, const QString& name,
                            const QString& password) {
    // The same password goes into both fields because OK needs them equal, as the
    // passwordDialogOkRules rows show. Alt_PW is the entry field and Neu_PW the confirmation.
    replaceText(*dialog.username, name);
    QTest::keyClicks(dialog.cxME_Alt_PW, password);
    QTest::keyClicks(dialog.cxME_Neu_PW, password);
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
}

// Looks only at the Base role, the one the dialogs recolour for invalid names.
bool isRed(const QLineEdit& edit) {
    return edit.palette().color(QPalette::Base) == InvalidNameColor;
}

} // namespace

// All slots share file_, connection_ and users_, set up once. The seeded KT_DOWN, KT_DTAKEN and
// KT_DALIEN must stay unchanged for the later tests, so no test saves changes to them.
class VELUserDialogsTest : public QObject {
    Q_OBJECT

    std::string file_;
    // Declared before users_, so it is destroyed after users_ has released the connection it
    // yields.
    std::unique_ptr<test::ProgramConnection> connection_;
    std::unique_ptr<TVELUser> users_;
    // Every server account the tests may create or rename to. forgetAccounts removes them before
    // the run, so leftovers from an aborted earlier run cannot make ServerUserExists or a login
    // give the wrong answer, and removes them again at the end. KT_DTAKEN only gets a row, and
    // KT_DNEU and KT_DFREE are only typed into dialogs whose record is never saved.
    const QStringList accounts_ = {"KT_DCASE", "KT_DOLD",  "KT_DNEW1",  "KT_DCANCEL",
                                   "KT_DOK",   "KT_DFAIL", "KT_DALIEN", "KT_DOWN",
                                   "KT_DOLD2", "KT_DMID",  "KT_DFIN",   "KT_DOLD3",
                                   "KT_DNEW3", "KT_DPW",   "KT_DLOCK",  "KT_DLOCKN"};

    // The users' dataset as the settings window sets it up.
    std::unique_ptr<TQXFBDataSet> staffDataSet() {
        // The column list drives both the insert and the update statements. Keeping it identical
        // to what the settings window uses means the dialogs write exactly those fields.
        auto ds = std::make_unique<TQXFBDataSet>(**connection_);
        const QString columns = "PERSONAL_ID, USERNAME, NACHNAME, VORNAME, TITEL, AKTIV, LOGIN, "
                                "F_ADMIN, F_ARZT, F_ANMELDUNG, F_LABOR, F_DOKU, F_OP, "
                                "SP_LM_SICHTBAR, SHOWQMINLISTEN, FUNKTION_ID, FUNKTION_ID_TEXT, "
                                "EXEVERSION";
        QStringList values, assignments;
        // Splitting on ", " needs that exact separator in columns. For example, "PERSONAL_ID,
        // USERNAME" yields ":PERSONAL_ID, :USERNAME" for values and "PERSONAL_ID = :PERSONAL_ID,
        // USERNAME = :USERNAME" for assignments.
        for (const QString& column : columns.split(", ")) {
            values << ":" + column;
            assignments << column + " = :" + column;
        }
        ds->SelectSQL = "SELECT * FROM PERSONAL";
        ds->InsertSQL = "INSERT INTO PERSONAL (" + columns + ") VALUES (" + values.join(", ") + ")";
        ds->UpdateSQL = "UPDATE PERSONAL SET " + assignments.join(", ") +
                        " WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->DeleteSQL = "DELETE FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->RefreshSQL = "SELECT * FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID";
        ds->AutoUpdateOptions = {"PERSONAL_ID_GEN", "PERSONAL_ID", true};
        for (const char* flag : {"AKTIV", "LOGIN", "F_ADMIN", "F_ARZT", "F_ANMELDUNG", "F_LABOR",
                                 "F_DOKU", "F_OP", "SP_LM_SICHTBAR", "SHOWQMINLISTEN"}) {
            // Declaring the flag columns as Boolean fields is what lets the tests read LOGIN and
            // AKTIV with AsBoolean.
            ds->AddField(flag, TFieldType::Boolean);
        }
        // Opened before returning, so callers can Locate or Append at once.
        ds->Open();
        return ds;
    }

    std::unique_ptr<TQXFBDataSet> editing(const QString& userName) {
        auto ds = staffDataSet();
        // qFatal aborts the whole run rather than one test, because a missing seeded row means the
        // setup itself is broken.
        if (!ds->Locate("USERNAME", userName)) {
            qFatal("no PERSONAL row %s", qPrintable(userName));
        }
        ds->Edit();
        return ds;
    }

    std::unique_ptr<TQXFBDataSet> inserting() {
        auto ds = staffDataSet();
        ds->Append();
        return ds;
    }

    void addPerson(const QString& userName, const QString& surname) {
        // Writes only a PERSONAL row; no server account is created.
        test::addPersonalRow(file_, userName, surname);
    }

    // An account of the program with its row, as an earlier session left it.
    void addUser(const QString& userName, const QString& password) {
        // The account comes first and is tagged "kept" through markAccount, then its row is added
        // with LOGIN and AKTIV left at 0. The renaming tests read the tag back as
        // accountNames(...)->middle to tell an account changed in place from one made anew.
        users_->SaveServerUser(userName, password, "OSTUSER", "Alt", "", false);
        test::markAccount(file_, userName.toUpper(), "kept");
        addPerson(userName, "Alt");
    }

    bool logsIn(const QString& userName, const QString& password) {
        // Any outcome other than ReadsThroughRole counts as a failed login.
        return test::tryLogin(file_, userName, password) == LoginOutcome::ReadsThroughRole;
    }

    // Opens the password dialog of the user dialog and confirms that name and password.
    void changeNameAndPassword(TVELUserEdit& dialog, const QString& name, const QString& password) {
        // The watcher must exist before the click, because mouseClick blocks until the password
        // dialog's exec() returns. QVERIFY returns only from this helper, so a failure is recorded
        // but the calling test goes on.
        OnNextModal<TVELUserPassword> change(
            [&](TVELUserPassword& d) { confirmNameAndPassword(d, name, password); });
        QTest::mouseClick(dialog.Btn_Passwort, Qt::LeftButton);
        QVERIFY(change.acted());
    }

    // The stored row of that user name in any letter case: "USERNAME|NACHNAME|LOGIN|AKTIV".
    QString storedRow(const QString& userName) {
        // A separate sysdba attachment reads the row as the server holds it, not as the test's
        // dataset caches it. Comparing with upper on both sides finds "kt_dcase" even when the row
        // holds "KT_DCASE".
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto transaction = attachment.startTransaction();
        const auto rows = transaction.query("select USERNAME, NACHNAME, LOGIN, AKTIV from "
                                            "PERSONAL where upper(USERNAME) = upper(?)",
                                            {userName.toStdString()});
        // An empty string means no row. Tests use this to prove a row was never written.
        if (rows.empty()) {
            return {};
        }
        QStringList cells;
        // Only the first matching row is joined. For a row saved by addUser this gives, for
        // example, "KT_DOLD|Alt|0|0".
        for (const auto& cell : rows[0]) {
            cells << QString::fromStdString(data::toText(cell));
        }
        return cells.join('|');
    }

    void forgetAccounts() {
        for (const QString& name : accounts_) {
            test::forgetAccount(file_, name);
        }
    }

    void switchLanguage(Language language) {
        // Changes the language while the dialogs stay open, so their texts must follow it.
        lang::LangDispatcher::instance().setActiveLanguage(language);
        // Delivers events already posted by the switch before the caller compares texts. The
        // tooltip test still waits with QTRY.
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase() {
        file_ = test::createDatabase("vel_user_dialogs");
        connection_ = std::make_unique<test::ProgramConnection>(file_);
        users_ = std::make_unique<TVELUser>(**connection_);
        // Clears accounts before seeding, so KT_DOWN is recreated fresh even if an earlier run
        // left it behind.
        forgetAccounts();
        addPerson("KT_DTAKEN", "Vergeben");
        addPerson("KT_DOWN", "Eigen");
        // KT_DOWN gets both a row and an account. KT_DTAKEN only has a row, and KT_DALIEN only an
        // account made outside the program. These are the cases the "account without row" rows in
        // nameCheck rely on.
        users_->SaveServerUser("KT_DOWN", "Eigen12", "OSTUSER", "Eigen", "", false);
        test::createForeignAccount(file_, "KT_DALIEN", "Fremd123");
    }
    void cleanupTestCase() { forgetAccounts(); }
    // Many tests compare English texts and several switch the language, so each test starts from
    // English.
    void init() { switchLanguage(Language::English); }

    // ---------------------------------------------------------- password dialog

    void passwordDialogOkRules_data() {
        // "enabledWhileTyping" is whether OK came on after any key of the second password.
        // "confirmable" is its state after the last key. OK needs six or more equal characters,
        // matching case, and a name that is non-empty, not another row's in any letter case, and
        // not OST or the server administrator.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("enabledWhileTyping");
        QTest::addColumn<bool>("confirmable");
        QTest::newRow("six equal") << "KT_DNEU"
                                   << "abc123"
                                   << "abc123" << true << true;
        QTest::newRow("five equal") << "KT_DNEU"
                                    << "abc12"
                                    << "abc12" << false << false;
        QTest::newRow("letter case differs") << "KT_DNEU"
                                             << "Abc123"
                                             << "abc123" << false << false;
        QTest::newRow("second runs past") << "KT_DNEU"
                                          << "abc123"
                                          << "abc1234" << true << false;
        QTest::newRow("no name") << ""
                                 << "abc123"
                                 << "abc123" << false << false;
        QTest::newRow("taken in other case") << "kt_dTaken"
                                             << "abc123"
                                             << "abc123" << false << false;
        QTest::newRow("fixed account") << "OST"
                                       << "abc123"
                                       << "abc123" << false << false;
        QTest::newRow("server administrator") << "sysdba"
                                              << "abc123"
                                              << "abc123" << false << false;
    }
    void passwordDialogOkRules() {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, enabledWhileTyping);
        QFETCH(bool, confirmable);
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        // A new record with an empty name starts with OK off.
        QVERIFY(!dialog.Btn_OK->isEnabled());
        QTest::keyClicks(dialog.username, name);
        // OK must stay off while only the first password is typed, in every row, since the
        // confirmation is still empty.
        QVERIFY(!typeWatchingOk(*dialog.cxME_Alt_PW, first, *dialog.Btn_OK));
        QCOMPARE(typeWatchingOk(*dialog.cxME_Neu_PW, second, *dialog.Btn_OK), enabledWhileTyping);
        QCOMPARE(dialog.Btn_OK->isEnabled(), confirmable);

        // Return in the confirmation field tries to accept. For rows that cannot be confirmed, the
        // dialog must stay visible and USERNAME stay empty.
        QTest::keyClick(dialog.cxME_Neu_PW, Qt::Key_Return);
        QCOMPARE(dialog.result() == QDialog::Accepted, confirmable);
        QCOMPARE(dialog.isVisible(), !confirmable);
        QCOMPARE(ds->FieldByName("USERNAME").AsString(), confirmable ? name : QString());
        // The entry field keeps its text after accepting; the dialog does not clear it.
        QCOMPARE(dialog.cxME_Alt_PW->text(), first);
    }

    void aChangeOfTheFirstPasswordSkipsTheLengthUntilTheNextKeyRelease() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        QTest::keyClicks(dialog.username, "KT_DNEU");
        // Five characters, one short of the minimum, so OK stays off.
        QTest::keyClicks(dialog.cxME_Neu_PW, "abcde");
        QVERIFY(!dialog.Btn_OK->isEnabled());
        // setText sends no key events. OK comes on with five equal characters, because the length
        // check is skipped until the next key release on this field.
        dialog.cxME_Alt_PW->setText("abcde");
        QVERIFY(dialog.Btn_OK->isEnabled());
        // Even End, which changes nothing, releases a key and brings back the six-character
        // minimum.
        QTest::keyClick(dialog.cxME_Alt_PW, Qt::Key_End);
        QVERIFY(!dialog.Btn_OK->isEnabled());
    }

    void aNameTurningInvalidDisablesOk() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        // One letter short of the seeded KT_DTAKEN, so the name is still free and OK comes on.
        QTest::keyClicks(dialog.username, "KT_DTAKE");
        QTest::keyClicks(dialog.cxME_Alt_PW, "abc123");
        QTest::keyClicks(dialog.cxME_Neu_PW, "abc123");
        QVERIFY(dialog.Btn_OK->isEnabled());
        QTest::keyClicks(dialog.username, "n"); // now KT_DTAKEN, another row's name
        QVERIFY(!dialog.Btn_OK->isEnabled());
        // Return with OK off must not accept.
        QTest::keyClick(dialog.cxME_Neu_PW, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
    }

    void nameCheck_data() {
        // An empty hintId means the name is accepted; otherwise it is the id of the expected
        // tooltip. The edited record is KT_DOWN, so its own name in other letters is accepted,
        // while KT_DTAKEN is rejected in any case. sysdba, Ost and KT_DALIEN are server accounts
        // the program does not manage and get the ForeignAccount hint.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hintId");
        QTest::newRow("empty") << ""
                               << "IDS_1";
        QTest::newRow("another row's") << "KT_DTAKEN"
                                       << "IDS_5";
        QTest::newRow("another row's in other case") << "kt_dtaken"
                                                     << "IDS_5";
        QTest::newRow("the record's own in other case") << "kt_down"
                                                        << "";
        QTest::newRow("unused") << "KT_DFREE"
                                << "";
        QTest::newRow("server administrator") << "sysdba"
                                              << "ForeignAccount";
        QTest::newRow("server administrator in capitals") << "SYSDBA"
                                                          << "ForeignAccount";
        QTest::newRow("fixed account") << "Ost"
                                       << "ForeignAccount";
        QTest::newRow("account without row") << "KT_DALIEN"
                                             << "ForeignAccount";
        QTest::newRow("account without row in other case") << "kt_dAlien"
                                                           << "ForeignAccount";
    }
    void nameCheck() {
        QFETCH(QString, name);
        QFETCH(QString, hintId);
        auto ds = editing("KT_DOWN");
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        QVERIFY(dialog.UserNameValid()); // checked on opening
        // Replaces the valid opening name, so each row starts from an accepted state.
        replaceText(*dialog.username, name);
        QCOMPARE(dialog.username->text(), name);
        QCOMPARE(dialog.UserNameValid(), hintId.isEmpty());
        QCOMPARE(isRed(*dialog.username), !hintId.isEmpty());
        // An accepted name gets a white background, not just any colour other than red.
        QCOMPARE(dialog.username->palette().color(QPalette::Base),
                 hintId.isEmpty() ? QColor(Qt::white) : InvalidNameColor);
        QCOMPARE(dialog.username->toolTip(),
                 hintId.isEmpty() ? QString() : TVELUserPassword_Texts().text(hintId));
    }

    void aStoredNameWithOtherCharactersIsMarkedWithoutAnError() {
        ScriptedDialogs messages;
        auto ds = inserting();
        // The name is stored before the dialog is built, so the check runs in the constructor. The
        // ü is flagged with a tooltip only, and ScriptedDialogs records no message box.
        ds->FieldByName("USERNAME").setValue(QString::fromUtf8("Müller"));
        TVELUserPassword dialog(nullptr, *ds, *users_);
        QVERIFY(!dialog.UserNameValid());
        QVERIFY(isRed(*dialog.username));
        QCOMPARE(dialog.username->toolTip(),
                 QString("Only the letters a-z and A-Z, digits and the underscore are allowed"));
        QCOMPARE(messages.shown().size(), 0);
    }

    void theForeignAccountHintFollowsTheLanguage() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        QTest::keyClicks(dialog.username, "sysdba");
        switchLanguage(Language::German);
        // Polls for up to 10000 ms, since the tooltip may be updated only after further events.
        QTRY_COMPARE_WITH_TIMEOUT(
            dialog.username->toolTip(),
            QString("Dieser Benutzername gehört zu einem Serverkonto, das dieses Programm nicht "
                    "verwaltet"),
            10000);
    }

    void aNewRecordsEmptyNameIsMarkedOnOpening() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        // Marked by the constructor alone, without show().
        QVERIFY(isRed(*dialog.username));
        QCOMPARE(dialog.username->toolTip(), QString("User name: Mandatory entry"));
    }

    void theNameTakesOnlyLettersDigitsAndUnderscore() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        dialog.show();
        // Of "kt-d. x" only k, t, d and x are kept. The ä sent next is dropped. Of "_1\"';" only _
        // and 1 pass, which gives "ktdx_1".
        QTest::keyClicks(dialog.username, "kt-d. x");
        QTest::sendKeyEvent(QTest::Click, dialog.username, Qt::Key_Adiaeresis,
                            QString::fromUtf8("ä"), Qt::NoModifier);
        QTest::keyClicks(dialog.username, "_1\"';");
        QCOMPARE(dialog.username->text(), QString("ktdx_1"));
    }

    // ---------------------------------------------------------- user dialog

    void renaming_data() {
        // "letter case only" renames kt_dcase to KT_DCASE, and the test expects the old name to
        // still find the account, which keeps its "kept" tag. "another name" expects KT_DOLD gone
        // and KT_DNEW1 as an account without the tag.
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("sameAccount");
        QTest::newRow("letter case only") << "kt_dcase"
                                          << "KT_DCASE" << true;
        QTest::newRow("another name") << "KT_DOLD"
                                      << "KT_DNEW1" << false;
    }
    void renaming() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, sameAccount);
        ScriptedDialogs messages;
        addUser(oldName, "Altes12");
        auto ds = editing(oldName);
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();

        changeNameAndPassword(dialog, newName, "Neues12");
        QCOMPARE(messages.shown().size(), 0);
        // The record holds the change; the server has not seen it yet.
        QCOMPARE(ds->State(), TDataSetState::Edit);
        QCOMPARE(ds->FieldByName("USERNAME").AsString(), newName);
        // The password dialog sets LOGIN and AKTIV in the record, not only the name.
        QVERIFY(ds->FieldByName("LOGIN").AsBoolean() && ds->FieldByName("AKTIV").AsBoolean());
        // Before OK the stored row keeps the old name with LOGIN and AKTIV 0. The old password
        // still logs in and the new one does not.
        QCOMPARE(storedRow(oldName), oldName + "|Alt|0|0");
        QVERIFY(logsIn(oldName, "Altes12"));
        QVERIFY(!logsIn(newName, "Neues12"));

        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.shown().size(), 0);
        // After OK the row carries the new name with flags 1 and 1, while NACHNAME stays "Alt".
        QCOMPARE(storedRow(newName), newName + "|Alt|1|1");
        QVERIFY(logsIn(newName, "Neues12"));
        QVERIFY(!logsIn(oldName, "Altes12"));
        QCOMPARE(users_->ServerUserExists(oldName), sameAccount);
        // The tag survives only when the original account was kept rather than replaced.
        QCOMPARE(test::accountNames(file_, newName.toUpper())->middle,
                 sameAccount ? QString("kept") : QString());
    }

    // Only the last name and password take effect on OK. KT_DMID never becomes an account, and
    // KT_DOLD2 is removed.
    void renamingTwiceThenOkLeavesOnlyTheFinalAccount() {
        ScriptedDialogs messages;
        addUser("KT_DOLD2", "Altes12");
        auto ds = editing("KT_DOLD2");
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        changeNameAndPassword(dialog, "KT_DMID", "Mitte12");
        changeNameAndPassword(dialog, "KT_DFIN", "Ende123");
        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.shown().size(), 0);
        QCOMPARE(storedRow("KT_DFIN"), QString("KT_DFIN|Alt|1|1"));
        QVERIFY(logsIn("KT_DFIN", "Ende123"));
        QVERIFY(!users_->ServerUserExists("KT_DMID"));
        QVERIFY(!users_->ServerUserExists("KT_DOLD2"));
    }

    void cancellingLeavesTheAccountsAsTheyWere_data() {
        // "new user" starts from an insert with no account. "password only" keeps the name, so
        // after cancelling, KT_DPW must still exist with its old password.
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::newRow("new user") << ""
                                  << "KT_DCANCEL";
        QTest::newRow("renamed") << "KT_DOLD3"
                                 << "KT_DNEW3";
        QTest::newRow("password only") << "KT_DPW"
                                       << "KT_DPW";
    }
    void cancellingLeavesTheAccountsAsTheyWere() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        ScriptedDialogs messages;
        if (!oldName.isEmpty()) {
            addUser(oldName, "Altes12");
        }
        auto ds = oldName.isEmpty() ? inserting() : editing(oldName);
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        // A surname is typed as well, so cancelling must also drop a plain record change.
        QTest::keyClicks(dialog.ed_Nachname, "Storno");
        changeNameAndPassword(dialog, newName, "Storno1");
        QTest::mouseClick(dialog.Btn_Abbrechen, Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ds->State(), TDataSetState::Browse);
        QCOMPARE(messages.shown().size(), 0);
        // The password set in the dialog never becomes usable, whichever case.
        QVERIFY(!logsIn(newName, "Storno1"));
        if (oldName.isEmpty()) {
            QCOMPARE(storedRow(newName), QString());
            QVERIFY(!users_->ServerUserExists(newName));
        } else {
            QCOMPARE(storedRow(oldName), oldName + "|Alt|0|0");
            QVERIFY(logsIn(oldName, "Altes12"));
            // The name stored with the account still reads "Alt", not the typed "Storno".
            QCOMPARE(test::accountNames(file_, oldName)->last, QString("Alt"));
            // The new name exists as an account only when it equals the old one.
            QCOMPARE(users_->ServerUserExists(newName), newName == oldName);
        }
    }

    void aFailingSaveKeepsTheOldAccountWorking() {
        ScriptedDialogs messages;
        addUser("KT_DLOCK", "Altes12");
        auto ds = editing("KT_DLOCK");
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        changeNameAndPassword(dialog, "KT_DLOCKN", "Neues12");
        {
            // Another workstation holds the row, so the record cannot be saved.
            auto other = data::FbAttachment::connect(test::sysdbaParams(file_));
            auto holding = other.startTransaction();
            // The update stays uncommitted while OK is clicked, so the dataset's own update of the
            // row conflicts. rollback frees the row only after the click has returned.
            holding.execute("update PERSONAL set VORNAME = 'Anderswo' where USERNAME = 'KT_DLOCK'");
            QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
            holding.rollback();
        }
        // The failure gives exactly one error message, keeps the dialog open in Edit state and
        // applies no account change, so the user can simply retry.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].icon, DialogIcon::Error);
        QVERIFY(dialog.isVisible());
        QCOMPARE(ds->State(), TDataSetState::Edit);
        QCOMPARE(storedRow("KT_DLOCK"), QString("KT_DLOCK|Alt|0|0"));
        QVERIFY(logsIn("KT_DLOCK", "Altes12"));
        QVERIFY(!users_->ServerUserExists("KT_DLOCKN"));

        // Once the row is free again, the same change goes through.
        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The successful retry adds no further message.
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(logsIn("KT_DLOCKN", "Neues12"));
        QVERIFY(!users_->ServerUserExists("KT_DLOCK"));
    }

    void everyWayOfCancellingDropsTheRecordChanges_data() {
        // Cancel button, Escape and closing the window must all reject and drop the record change.
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close box";
    }
    void everyWayOfCancellingDropsTheRecordChanges() {
        QFETCH(QString, way);
        auto ds = editing("KT_DOWN");
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        QTest::keyClicks(dialog.ed_Vorname, "Verworfen");
        QCOMPARE(ds->FieldByName("VORNAME").AsString(), QString("Verworfen"));
        if (way == "button") {
            QTest::mouseClick(dialog.Btn_Abbrechen, Qt::LeftButton);
        } else if (way == "escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            // close() on a visible QDialog goes through closeEvent, which rejects just as the
            // close box does.
            dialog.close();
        }
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ds->State(), TDataSetState::Browse);
        // VORNAME reads empty again, so the typed text was discarded and the stored row is
        // untouched.
        QCOMPARE(ds->FieldByName("VORNAME").AsString(), QString());
        QCOMPARE(storedRow("KT_DOWN"), QString("KT_DOWN|Eigen|0|0"));
    }

    void okNeedsAUserNameAndTheSurname() {
        ScriptedDialogs messages;
        auto ds = inserting();
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        // A new empty record has OK off but the password button on, so a name can be chosen first.
        QVERIFY(!dialog.Btn_OK->isEnabled());
        QVERIFY(dialog.Btn_Passwort->isEnabled());
        OnNextModal<TVELUserPassword> password(
            [](TVELUserPassword& d) { confirmNameAndPassword(d, "KT_DOK", "Passt12"); });
        QTest::mouseClick(dialog.Btn_Passwort, Qt::LeftButton);
        QVERIFY(password.acted());
        QVERIFY(dialog.Btn_OK->isEnabled());
        QVERIFY(!users_->ServerUserExists("KT_DOK")); // made when the record is saved

        // Focus is parked on the password button, so the later check shows the dialog moved it to
        // the surname field.
        dialog.Btn_Passwort->setFocus();
        QCOMPARE(dialog.focusWidget(), dialog.Btn_Passwort);
        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
        // With a name but no surname, OK shows one warning, keeps the dialog open and leaves the
        // record in Insert state.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].text, QString("Please enter username and surname."));
        QCOMPARE(messages.shown()[0].icon, DialogIcon::Warning);
        QCOMPARE(messages.shown()[0].buttons, DialogButtons::Ok);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), dialog.ed_Nachname);
        QCOMPARE(ds->State(), TDataSetState::Insert);

        QTest::keyClicks(dialog.ed_Nachname, "Okay");
        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.shown().size(), 1);
        // Saving writes the row with LOGIN and AKTIV set and creates the account with the typed
        // surname.
        QCOMPARE(storedRow("KT_DOK"), QString("KT_DOK|Okay|1|1"));
        QVERIFY(logsIn("KT_DOK", "Passt12"));
        QCOMPARE(test::accountNames(file_, "KT_DOK")->last, QString("Okay"));
    }

    void theFixedAccountsNameAndPasswordCannotBeChanged_data() {
        // Only "ost" in any letter case is locked. "ost2" shows the match is exact, not a prefix.
        // An empty name leaves the password button on but OK off.
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("changeable");
        QTest::newRow("ost") << "ost" << false;
        QTest::newRow("OST") << "OST" << false;
        QTest::newRow("Ost") << "Ost" << false;
        QTest::newRow("ost2") << "ost2" << true;
        QTest::newRow("empty") << "" << true;
    }
    void theFixedAccountsNameAndPasswordCannotBeChanged() {
        QFETCH(QString, userName);
        QFETCH(bool, changeable);
        auto ds = inserting();
        TVELUserEdit dialog(nullptr, *ds, *users_);
        // Setting another name first makes sure the button starts enabled, so the change that
        // follows is what disables it.
        ds->FieldByName("USERNAME").setValue("KT_DOTHER");
        QVERIFY(dialog.Btn_Passwort->isEnabled());
        ds->FieldByName("USERNAME").setValue(userName); // followed while the dialog is open
        QCOMPARE(dialog.Btn_Passwort->isEnabled(), changeable);
        QCOMPARE(dialog.Btn_OK->isEnabled(), !userName.isEmpty());
    }

    void theFixedAccountsRecordOpensWithoutNameAndPasswordChange() {
        // The created database has a row named "ost"; otherwise editing would abort the run.
        auto ds = editing("ost");
        TVELUserEdit dialog(nullptr, *ds, *users_);
        dialog.show();
        QVERIFY(!dialog.Btn_Passwort->isEnabled());
        QVERIFY(dialog.Btn_OK->isEnabled());
        QCOMPARE(dialog.ed_Username->text(), QString("ost"));
        QVERIFY(dialog.ed_Username->isReadOnly());
    }

    void anAccountErrorAtSavingIsShownAndLeavesNeitherAccountNorRow() {
        ScriptedDialogs messages;
        // A member of staff holds the role without admin option, so the GRANT fails.
        const data::ConnectParams staff = test::staffParams(file_);
        // A second connection logged in as staff gives a TVELUser whose account calls run with
        // staff rights only.
        test::ProgramConnection asStaff(file_);
        asStaff.logInAs(QString::fromStdString(staff.user), QString::fromStdString(staff.password));
        TVELUser refusingUsers(*asStaff);
        auto ds = inserting();
        TVELUserEdit dialog(nullptr, *ds, refusingUsers);
        dialog.show();
        QTest::keyClicks(dialog.ed_Nachname, "Fehler");
        changeNameAndPassword(dialog, "KT_DFAIL", "Fehler1");
        QCOMPARE(messages.shown().size(), 0);
        QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].icon, DialogIcon::Error);
        QVERIFY(dialog.isVisible());
        QCOMPARE(ds->State(), TDataSetState::Insert);
        // The row was never committed, and the dataset is still in Insert state for a retry.
        QCOMPARE(storedRow("KT_DFAIL"), QString());
        QVERIFY(!users_->ServerUserExists("KT_DFAIL")); // made, then removed again
    }

    // ---------------------------------------------------------- languages

    void everyTextExistsInEveryLanguage_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("TVELUser") << "TVELUser";
        QTest::newRow("TVELUserEdit") << "TVELUserEdit";
        QTest::newRow("TVELUserPassword") << "TVELUserPassword";
    }
    void everyTextExistsInEveryLanguage() {
        QFETCH(QString, table);
        const lang::TLangTable& texts = table == "TVELUser"       ? TVELUser_Texts()
                                        : table == "TVELUserEdit" ? TVELUserEdit_Texts()
                                                                  : TVELUserPassword_Texts();
        // Guards against passing trivially on an empty table. Each id must have a German, English,
        // Russian and Czech text.
        QVERIFY(!texts.ids().isEmpty());
        for (const QString& id : texts.ids()) {
            for (Language language :
                 {Language::German, Language::English, Language::Russian, Language::Czech}) {
                QVERIFY2(texts.hasText(id, language), qPrintable(id));
            }
        }
    }

    void captionsFollowTheLanguage_data() {
        // Captions are compared only in German and English.
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("userDialog");
        QTest::addColumn<QStringList>("passwordDialog");
        QTest::newRow("German")
            << Language::German
            << QStringList{"Benutzer editieren",           "Username", "Nachname", "Funktion",
                           "Username und Passwort ändern", "Abbrechen"}
            << QStringList{"Neues Passwort", "Username eingeben (max. 8 Zeichen)",
                           "Passwort eingeben (mind. 6 Zeichen)", "Passwort bestätigen",
                           "Username Pflichtangabe"};
        QTest::newRow("English") << Language::English
                                 << QStringList{"Edit user data",
                                                "Username",
                                                "Surname",
                                                "Function",
                                                "Change user name and password",
                                                "Cancel"}
                                 << QStringList{"New password", "Enter username (max. 8 letters)",
                                                "Enter password (min. 6 letters)",
                                                "Confirm password", "User name: Mandatory entry"};
    }
    void captionsFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QStringList, userDialog);
        QFETCH(QStringList, passwordDialog);
        auto ds = inserting();
        TVELUserEdit edit(nullptr, *ds, *users_);
        TVELUserPassword password(nullptr, *ds, *users_);
        edit.show();
        password.show();
        // Switching to a different language first makes the switch to the target a real change,
        // even for English, which init has already made active.
        switchLanguage(language == Language::German ? Language::Czech : Language::German);
        switchLanguage(language);
        QCOMPARE((QStringList{edit.windowTitle(), edit.lbl_Username->text(),
                              edit.lbl_Nachname->text(), edit.grp_Funktion->title(),
                              edit.Btn_Passwort->text(), edit.Btn_Abbrechen->text()}),
                 userDialog);
        QCOMPARE((QStringList{password.windowTitle(), password.lbl_Username->text(),
                              password.lbl_Alt_PW->text(), password.lbl_Neu_PW->text(),
                              password.username->toolTip()}),
                 passwordDialog);
    }

    void passwordFieldsAreMasked() {
        auto ds = inserting();
        TVELUserPassword dialog(nullptr, *ds, *users_);
        // Both password fields hide what is typed.
        QCOMPARE(dialog.cxME_Alt_PW->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.cxME_Neu_PW->echoMode(), QLineEdit::Password);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and QApplication::activeModalWidget need.
QTEST_MAIN(VELUserDialogsTest)
#include "tests/admin/VELUserDialogsTest.moc"
