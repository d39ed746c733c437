// The settings window on a real database: the display settings (time scale check,
// saving on "Home" and on leaving the tab, the waiting limit, the standard row), user
// colours, the calendar tab (fixed groups, remembered names, refused rows, calendars
// with appointments), the user tab and what closing tells the scheduler.

#include "admin/SettingsListener.h"
#include "admin/VEL_SchedulerSettings.h"
#include "admin/VEL_SchedulerSettings_Lang.h"
#include "admin/VEL_SettingsCalendars.h"
#include "admin/VEL_SettingsCalendars_Lang.h"
#include "admin/VEL_SettingsUsers.h"
#include "admin/VEL_SettingsUsers_Lang.h"
#include "admin/VEL_UserEdit.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "tests/admin/UserTestSupport.h"
#include "tests/support/GuiWaits.h"
#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace kestova;
using namespace kestova::admin;
using data::DialogAnswer;
using data::ScriptedDialogs;
using data::TDataSetState;

namespace {

// Expected messages are read from the same text tables the windows use, so the checks hold
// whatever the wording.
QString settingsText(const char* id) {
    return TVELSchedulerSettings_Texts().text(QString::fromLatin1(id));
}

QString calendarText(const char* id) {
    return TVELSettingsCalendars_Texts().text(QString::fromLatin1(id));
}

QString userText(const char* id) {
    return TVELSettingsUsers_Texts().text(QString::fromLatin1(id));
}

// Records what the window asked of the scheduler, in order.
class RecordingListener : public ISettingsListener {
public:
    QStringList calls;
    void SchedulerSettingsSaved() override { calls << "saved"; }
    void CheckCalendarsAndShowDay() override { calls << "calendars"; }
    void ReloadWorkingTimes() override { calls << "working times"; }
    void ReapplyUserCalendarOrder() override { calls << "user order"; }
    void ReloadEditorCalendars() override { calls << "editor"; }
    void ReloadAppointments() override { calls << "appointments"; }
};

// Select-all plus Backspace empties the field first, the typed text replaces it, and Return
// commits the entry the way a user would.
void typeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

// Only the texts of the scripted dialogs are compared, in the order they were shown.
QStringList texts(const ScriptedDialogs& dialogs) {
    QStringList shown;
    for (const auto& request : dialogs.shown()) {
        shown << request.text;
    }
    return shown;
}

// Sets a cell through the grid's model, as an edit in the grid does.
void setCell(detail::TSettingsGrid& grid, const char* fieldName, const QVariant& value) {
    // QVERIFY2 reports the unknown field name; when it fails it returns from this helper only.
    const int column = grid.ColumnOf(QString::fromLatin1(fieldName));
    QVERIFY2(column >= 0, fieldName);
    // Writes into the grid's current row, so the caller must first move the data set to the wanted
    // record.
    QVERIFY(grid.ShownModel().setData(grid.ShownModel().index(grid.CurrentRow(), column), value));
}

} // namespace

// One database is created per run and shared by every test. Rows that one test inserts or changes
// stay visible to the tests that run after it.
class SchedulerSettingsTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<test::ProgramConnection> connection_;
    std::unique_ptr<data::TDM> dm_;
    std::unique_ptr<TVELUser> users_;
    RecordingListener listener_;

    // Each test gets a fresh window wired to the recording listener. The window is shown because
    // some checks depend on visibility, focus and the active window.
    std::unique_ptr<TVELSchedulerSettings> openWindow() {
        auto window = std::make_unique<TVELSchedulerSettings>(
            nullptr, TSettingsContext{**connection_, *dm_}, *users_, &listener_);
        window->resize(1000, 700);
        window->show();
        return window;
    }

    // Queries the database file directly rather than through the window's data sets, so the result
    // shows only what was actually written.
    std::int64_t number(const QString& sql) { return test::numberAsSysdba(file_, sql); }

    // Row type 0 is the row the window saves; the standard values sit in row type 1.
    std::int64_t stored(const char* column) {
        return number(QStringLiteral("select %1 from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 0")
                          .arg(QString::fromLatin1(column)));
    }

    void sql(const QString& statement) { test::runAsSysdba(file_, statement); }

private slots:
    // The data module and the user object both work on the program connection, which is why
    // cleanupTestCase releases them before it.
    void initTestCase() {
        file_ = test::createDatabase("scheduler_settings");
        connection_ = std::make_unique<test::ProgramConnection>(file_);
        dm_ = std::make_unique<data::TDM>(**connection_);
        users_ = std::make_unique<TVELUser>(**connection_);
    }

    // Every test starts from time scale 10, waiting limit 30 and refresh interval 60, with no
    // recorded listener calls; the expected values below rely on these.
    void init() {
        listener_.calls.clear();
        sql("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 10, SS_SHOWWORKTIMEONLY = 1, "
            "SS_WAITINGLIMIT = 30, SS_REFRESHON = 1, SS_REFRESHINTERVAL = 60 where SS_TYPE = 0");
    }

    // 25 is not an offered time scale, so one message appears and both the box and the preview
    // fall back to 10. Entering 20 is then accepted without a further message and marks the
    // settings modified.
    void aTimeScaleNotOfferedIsRefusedAndSetToTen() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        typeInto(*window->cxCBTimeScale->lineEdit(), "25");
        QCOMPARE(texts(dialogs), QStringList{settingsText("IDS_33")});
        QCOMPARE(window->cxCBTimeScale->currentText(), QString("10"));
        QCOMPARE(window->cxSchedulerPreview->TimeScale(), 10);
        typeInto(*window->cxCBTimeScale->lineEdit(), "20");
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(window->cxSchedulerPreview->TimeScale(), 20);
        QVERIFY(window->SettingsModified());
    }

    // Home stores the change without asking anything and hides the window; "saved" is the first
    // call the scheduler receives.
    void homeSavesAChangedTimeScaleWithoutAsking() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        typeInto(*window->cxCBTimeScale->lineEdit(), "30");
        QTest::mouseClick(window->BtnHome, Qt::LeftButton);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(stored("SS_TIMESCALE"), 30);
        QVERIFY(!window->isVisible());
        QCOMPARE(listener_.calls.value(0), QString("saved"));
    }

    // A changed waiting limit alone does not set the modified flag, so leaving the tab keeps 30
    // and 60 stored. When the refresh interval is changed as well, both new values are stored.
    void leavingTheTabSavesOnlyWhatSetsTheModifiedFlag_data() {
        QTest::addColumn<bool>("alsoInterval");
        QTest::addColumn<int>("storedLimit");
        QTest::addColumn<int>("storedInterval");
        QTest::newRow("waiting limit alone") << false << 30 << 60;
        QTest::newRow("with the refresh interval") << true << 45 << 90;
    }

    void leavingTheTabSavesOnlyWhatSetsTheModifiedFlag() {
        QFETCH(bool, alsoInterval);
        ScriptedDialogs dialogs;
        auto window = openWindow();
        window->cxSEWaitingLimit->setValue(45);
        if (alsoInterval) {
            window->cxSERefreshInterval->setValue(90);
        }
        QCOMPARE(window->SettingsModified(), alsoInterval);
        // Switching away from the first tab is what triggers the save; the switch itself must
        // still go through.
        window->PageControl->setCurrentIndex(1);
        QCOMPARE(window->PageControl->currentIndex(), 1);
        QTEST(static_cast<int>(stored("SS_WAITINGLIMIT")), "storedLimit");
        QTEST(static_cast<int>(stored("SS_REFRESHINTERVAL")), "storedInterval");
        QVERIFY(!window->SettingsModified());
    }

    // The standard button loads the type 1 values (15 and 120) into the controls and the preview
    // without marking anything modified. Closing therefore writes nothing to row type 0 and
    // reports no "saved".
    void standardSettingsThenClosingLeavesTheStoredRowsAlone() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        QCOMPARE(window->cxCBTimeScale->currentText(), QString("10"));
        QTest::mouseClick(window->BtnStandard, Qt::LeftButton);
        QCOMPARE(window->cxCBTimeScale->currentText(), QString("15"));
        QCOMPARE(window->cxSERefreshInterval->value(), 120);
        QCOMPARE(window->cxSchedulerPreview->TimeScale(), 15);
        QVERIFY(!window->SettingsModified());
        window->close();
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(stored("SS_TIMESCALE"), 10);
        QCOMPARE(stored("SS_REFRESHINTERVAL"), 60);
        QCOMPARE(number("select SS_TIMESCALE from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 1"), 15);
        QVERIFY(!listener_.calls.contains("saved"));
    }

    // The colour table is emptied so the first add starts from zero rows and the delete button
    // starts disabled.
    void aColourIsAddedOnceAndThenReportedAsExisting() {
        sql("delete from ZO$USER_COLORS");
        ScriptedDialogs dialogs;
        auto window = openWindow();
        QVERIFY(!window->BtnDeleteColor->isEnabled());
        // Replaces the colour dialog with a fixed red, so no modal window blocks the test.
        window->ChooseColour = [] { return QColor(255, 0, 0); };
        QTest::mouseClick(window->BtnNewColor, Qt::LeftButton);
        QVERIFY(dialogs.shown().isEmpty());
        // Luminance is compared within a narrow range because it is a fractional value.
        QCOMPARE(number("select count(*) from ZO$USER_COLORS where FARBE = 255 and NAME = 'clRed' "
                        "and LUMINANZ between 76.49 and 76.51"),
                 1);
        QVERIFY(window->BtnDeleteColor->isEnabled());
        // Adding the same colour again only shows the existing-colour message and leaves one row.
        QTest::mouseClick(window->BtnNewColor, Qt::LeftButton);
        QCOMPARE(texts(dialogs), QStringList{settingsText("IDS_120")});
        QCOMPARE(number("select count(*) from ZO$USER_COLORS"), 1);
    }

    void theOtherSubTabIsHiddenForTheGermanInstallation_data() {
        QTest::addColumn<QString>("languageCode");
        QTest::addColumn<bool>("visible");
        QTest::newRow("ZOR_DE") << "ZOR_DE" << false;
        QTest::newRow("ZOR_AT") << "ZOR_AT" << true;
    }

    // Only the German code hides the fourth sub-tab. The language code is reset afterwards because
    // later tests share the database.
    void theOtherSubTabIsHiddenForTheGermanInstallation() {
        QFETCH(QString, languageCode);
        sql(QStringLiteral("update ZO$SYSTEMINFO set LANGUAGE_CODE = '%1'").arg(languageCode));
        auto window = openWindow();
        QTEST(window->PageControlAllgemein->isTabVisible(3), "visible");
        sql("update ZO$SYSTEMINFO set LANGUAGE_CODE = 'ZOR_DE'");
    }

    // Closing without changes sends exactly these five calls, in this order.
    void closingTellsTheSchedulerInOrder() {
        auto window = openWindow();
        window->close();
        QCOMPARE(listener_.calls, QStringList({"calendars", "working times", "user order", "editor",
                                               "appointments"}));
    }

    // ---------------------------------------------------------------- calendars

    void fixedGroupsStayAndOthersCanBeDeleted_data() {
        // Group 4 is refused with the fixed-group message and stays. Group 7, added by the test,
        // gets a confirmation naming it and is deleted on the queued Yes.
        QTest::addColumn<int>("groupId");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("group 4") << 4 << false;
        QTest::newRow("group 7") << 7 << true;
    }

    void fixedGroupsStayAndOthersCanBeDeleted() {
        QFETCH(int, groupId);
        QFETCH(bool, deleted);
        // update or insert with matching keeps this setup repeatable for both data rows.
        sql("update or insert into ZO$SC_GROUP values (7, 'Sonographie', 1) matching (GR_GROUPID)");
        ScriptedDialogs dialogs;
        dialogs.answer(DialogAnswer::Yes);
        auto window = openWindow();
        TVELSettingsCalendars& page = *window->tsKalender;
        QVERIFY(page.dtGroups.Locate("GR_GROUPID", groupId));
        const QString name = page.dtGroups.FieldByName("GR_GROUPTITLE").AsString();
        QTest::mouseClick(page.BtnDeleteGroup, Qt::LeftButton);
        const QString expected = deleted ? calendarText("IDS_86") + name + calendarText("IDS_89")
                                         : calendarText("IDS_128");
        QCOMPARE(texts(dialogs), QStringList{expected});
        QCOMPARE(number(QStringLiteral("select count(*) from ZO$SC_GROUP where GR_GROUPID = %1")
                            .arg(groupId)),
                 deleted ? 0 : 1);
    }

    // After the name cell is cleared, the page still remembers the last typed name and puts it
    // back on save. The row is stored active under that name without any message, and a new row
    // then starts with no remembered name.
    void aClearedNameIsPutBackBeforeTheRowIsSaved() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        TVELSettingsCalendars& page = *window->tsKalender;
        QTest::mouseClick(page.BtnNewStaff, Qt::LeftButton);
        setCell(*page.cxGridStaff, "SC_RESOURCE_STAFF_NAME", "Dr. Vogel");
        setCell(*page.cxGridStaff, "SC_RESOURCE_STAFF_GROUPID", 2);
        setCell(*page.cxGridStaff, "SC_RESOURCE_STAFF_NAME", "");
        QCOMPARE(page.RememberedStaffName(), QString("Dr. Vogel"));
        QVERIFY(page.SaveStaff());
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(number("select count(*) from SC_RESOURCE_STAFF where SC_RESOURCE_STAFF_NAME = "
                        "'Dr. Vogel' and SC_RESOURCE_STAFF_ACTIVE = 1"),
                 1);
        QTest::mouseClick(page.BtnNewStaff, Qt::LeftButton);
        QVERIFY(page.RememberedStaffName().isEmpty());
        // Cancel drops the pending insert so it does not reach the next test.
        page.dtStaff.Cancel();
    }

    void aRefusedStaffCalendarIsExplained_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("group");
        QTest::addColumn<QString>("message");
        // A missing group and a missing name each have their own message id; in both cases the row
        // stays in Insert and nothing is stored.
        QTest::newRow("no group") << "Dr. Ohne" << QVariant() << "IDS_134";
        QTest::newRow("no name") << "" << QVariant(2) << "IDS_132";
    }

    void aRefusedStaffCalendarIsExplained() {
        QFETCH(QString, name);
        QFETCH(QVariant, group);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        auto window = openWindow();
        TVELSettingsCalendars& page = *window->tsKalender;
        const std::int64_t before = number("select count(*) from SC_RESOURCE_STAFF");
        QTest::mouseClick(page.BtnNewStaff, Qt::LeftButton);
        page.dtStaff.FieldByName("SC_RESOURCE_STAFF_NAME").setValue(name);
        page.dtStaff.FieldByName("SC_RESOURCE_STAFF_GROUPID").setValue(group);
        QVERIFY(!page.SaveStaff());
        QCOMPARE(texts(dialogs), QStringList{calendarText(message.toLatin1().constData())});
        QCOMPARE(page.dtStaff.State(), TDataSetState::Insert);
        QCOMPARE(number("select count(*) from SC_RESOURCE_STAFF"), before);
        page.dtStaff.Cancel();
    }

    // Staff calendar 401 is linked through LINKED_TO_RESOURCE to an appointment in 2020. Even with
    // Yes queued, the deletion is refused with a message naming the calendar, and the row stays.
    void aCalendarWithAPastAppointmentIsKept() {
        sql("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
            "SC_RESOURCE_STAFF_GROUPID) values (401, 'Dr. Alt', 2)");
        sql("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTITLE) "
            "values (9001, '2020-03-02 09:00', '2020-03-02 09:30', 'Kontrolle')");
        sql("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
            "BEGINN, ENDE) values (9001, 9001, 401, '2020-03-02 09:00', '2020-03-02 09:30')");
        ScriptedDialogs dialogs;
        dialogs.answer(DialogAnswer::Yes);
        auto window = openWindow();
        TVELSettingsCalendars& page = *window->tsKalender;
        QVERIFY(page.dtStaff.Locate("SC_RESOURCE_STAFF_ID", 401));
        QTest::mouseClick(page.BtnDeleteStaff, Qt::LeftButton);
        QCOMPARE(texts(dialogs),
                 QStringList{calendarText("IDS_138") + "Dr. Alt" + calendarText("IDS_74")});
        QCOMPARE(number("select count(*) from SC_RESOURCE_STAFF where SC_RESOURCE_STAFF_ID = 401"),
                 1);
    }

    // A group without a type is refused with GroupTypeMissing and left in Insert. Once the type is
    // set, the same save succeeds, and the data module's group list finds the new group too.
    void aNewGroupWithoutTypeIsAskedForTheType() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        TVELSettingsCalendars& page = *window->tsKalender;
        QTest::mouseClick(page.BtnNewGroup, Qt::LeftButton);
        setCell(*page.cxGridGroups, "GR_GROUPTITLE", "Andrologie");
        QVERIFY(!page.SaveGroup());
        QCOMPARE(texts(dialogs), QStringList{calendarText("GroupTypeMissing")});
        QCOMPARE(page.dtGroups.State(), TDataSetState::Insert);
        QCOMPARE(number("select count(*) from ZO$SC_GROUP where GR_GROUPTITLE = 'Andrologie'"), 0);
        setCell(*page.cxGridGroups, "GR_TYPE", 1);
        QVERIFY(page.SaveGroup());
        QCOMPARE(number("select GR_TYPE from ZO$SC_GROUP where GR_GROUPTITLE = 'Andrologie'"), 1);
        QVERIFY(dm_->dtSettingsStaffGroup.Locate("GR_GROUPTITLE", "Andrologie"));
    }

    // Tab 1 holds the calendars. With an unnamed group pending, switching to tab 4 is refused, the
    // page stays on tab 1 and the missing-name message is shown.
    void leavingTheCalendarTabWithANamelessGroupIsRefused() {
        ScriptedDialogs dialogs;
        auto window = openWindow();
        window->PageControl->setCurrentIndex(1);
        TVELSettingsCalendars& page = *window->tsKalender;
        QTest::mouseClick(page.BtnNewGroup, Qt::LeftButton);
        setCell(*page.cxGridGroups, "GR_TYPE", 0);
        // Drops any messages raised while creating the row, so only the refusal is compared.
        dialogs.clear();
        window->PageControl->setCurrentIndex(4);
        QCOMPARE(window->PageControl->currentIndex(), 1);
        QCOMPARE(texts(dialogs), QStringList{calendarText("IDS_130")});
        page.dtGroups.Cancel();
    }

    // Only the name cell is emptied by the key; the type stays.
    void theDeleteKeyEmptiesTheGroupNameCell_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<int>("typeAfter");
        QTest::newRow("name") << "GR_GROUPTITLE"
                              << "" << 1;
        QTest::newRow("type") << "GR_TYPE"
                              << "Sonographie" << 1;
    }

    // The key only reaches the grid once the window is active and the grid has focus, hence the
    // waits. Delete on the name cell empties the title, while on the type cell it changes nothing.
    // Cancelling afterwards leaves the stored group intact, so the key only edits the data set.
    void theDeleteKeyEmptiesTheGroupNameCell() {
        QFETCH(QString, field);
        sql("update or insert into ZO$SC_GROUP values (7, 'Sonographie', 1) matching (GR_GROUPID)");
        ScriptedDialogs dialogs;
        auto window = openWindow();
        window->PageControl->setCurrentIndex(1);
        TVELSettingsCalendars& page = *window->tsKalender;
        detail::TSettingsGrid& grid = *page.cxGridGroups;
        QVERIFY(page.dtGroups.Locate("GR_GROUPID", 7));
        grid.followDataSet();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        grid.setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &grid, test::EventTimeout);
        // Selects the column under test in the data set's current row, which followDataSet has
        // just synced into the grid.
        grid.setCurrentIndex(grid.model()->index(grid.CurrentRow(), grid.ColumnOf(field)));
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(QApplication::focusWidget(), &grid); // no editor was opened
        QCOMPARE(page.dtGroups.FieldByName("GR_GROUPID").AsInteger(), 7);
        QTEST(page.dtGroups.FieldByName("GR_GROUPTITLE").AsString(), "nameAfter");
        QTEST(static_cast<int>(page.dtGroups.FieldByName("GR_TYPE").AsInteger()), "typeAfter");
        QTEST(grid.model()->index(grid.CurrentRow(), 0).data().toString(), "nameAfter");
        QVERIFY(dialogs.shown().isEmpty());
        page.dtGroups.Cancel();
        QCOMPARE(number("select count(*) from ZO$SC_GROUP where GR_GROUPID = 7 and "
                        "GR_GROUPTITLE = 'Sonographie'"),
                 1);
    }

    // ---------------------------------------------------------------- users

    void deletingAUserAsksAndRemovesTheRowAndTheAccountOnYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Yes") << true << false;
        QTest::newRow("No") << false << true;
    }

    // The server account is forgotten before and after the test, so an account left from another
    // run cannot change the outcome. On Yes the PERSONAL row, the server account and the data set
    // row all go; on No all three stay, and the question uses Yes/No buttons.
    void deletingAUserAsksAndRemovesTheRowAndTheAccountOnYes() {
        QFETCH(bool, yes);
        QFETCH(bool, kept);
        const QString account("KT_SDEL");
        test::forgetAccount(file_, account);
        sql("update or insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME, NAME) values "
            "(2003, 'KT_SDEL', 'Loesch', 'Loesch, Lars') matching (PERSONAL_ID)");
        users_->SaveServerUser(account, "Geheim7", "OSTUSER", "Loesch", "Lars", false);
        QVERIFY(users_->ServerUserExists(account));
        ScriptedDialogs dialogs;
        dialogs.answer(yes ? DialogAnswer::Yes : DialogAnswer::No);
        auto window = openWindow();
        TVELSettingsUsers& page = *window->tsBenutzer;
        QVERIFY(page.dtSettingsStaff.Locate("PERSONAL_ID", 2003));
        page.cxGridUsers->followDataSet();
        QVERIFY(page.BtnDeleteUser->isEnabled());
        const QString name = page.dtSettingsStaff.FieldByName("NAME").AsString();
        QTest::mouseClick(page.BtnDeleteUser, Qt::LeftButton);
        QCOMPARE(texts(dialogs), QStringList{userText("IDS_76") + name + userText("IDS_84")});
        QCOMPARE(dialogs.shown()[0].buttons, data::DialogButtons::YesNo);
        QCOMPARE(number("select count(*) from PERSONAL where PERSONAL_ID = 2003"), kept ? 1 : 0);
        QCOMPARE(users_->ServerUserExists(account), kept);
        QCOMPARE(page.dtSettingsStaff.Locate("PERSONAL_ID", 2003), kept);
        test::forgetAccount(file_, account);
        sql("delete from PERSONAL where PERSONAL_ID = 2003");
    }

    void newUserOpensTheUserDialogOnANewRecord_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("stored");
        QTest::newRow("OK") << true << 1;
        QTest::newRow("Cancel") << false << 0;
    }

    void newUserOpensTheUserDialogOnANewRecord() {
        QFETCH(bool, confirmed);
        sql("delete from PERSONAL where USERNAME = 'KT_SNEW'");
        ScriptedDialogs dialogs;
        auto window = openWindow();
        TVELSettingsUsers& page = *window->tsBenutzer;
        const std::int64_t before = number("select count(*) from PERSONAL");
        int shown = 0;
        // Replaces the modal run of the user dialog. The inner lambda returns void so that
        // QCOMPARE and QVERIFY, which return on failure, can be used inside a callback that must
        // return the dialog result.
        page.ExecUserEdit = [&](TVELUserEdit& dialog) {
            ++shown;
            [&] {
                QCOMPARE(page.dtSettingsStaff.State(), TDataSetState::Insert);
                QVERIFY(page.dtSettingsStaff.FieldByName("PERSONAL_ID").AsInteger() > 0);
                QVERIFY(dialog.ed_Nachname->text().isEmpty());
                dialog.show();
                page.dtSettingsStaff.FieldByName("USERNAME").setValue("KT_SNEW");
                QTest::keyClicks(dialog.ed_Nachname, "Neumann");
                QVERIFY(dialog.Btn_OK->isEnabled());
                (confirmed ? dialog.Btn_OK : dialog.Btn_Abbrechen)->click();
            }();
            return dialog.result();
        };
        QTest::mouseClick(page.BtnNewUser, Qt::LeftButton);
        QCOMPARE(shown, 1);
        QVERIFY(dialogs.shown().isEmpty());
        // Once the dialog closes, the data set is back in Browse either way; only OK adds a row.
        QCOMPARE(page.dtSettingsStaff.State(), TDataSetState::Browse);
        QTEST(static_cast<int>(number("select count(*) from PERSONAL where USERNAME = 'KT_SNEW' "
                                      "and NACHNAME = 'Neumann'")),
              "stored");
        QCOMPARE(number("select count(*) from PERSONAL"), before + (confirmed ? 1 : 0));
        sql("delete from PERSONAL where USERNAME = 'KT_SNEW'");
    }

    // Staff calendar 402 points at user 2001 through SC_RESOURCE_STAFF_USERID, so the delete is
    // refused. A single error text is shown, its parts joined with a carriage return, and the row
    // stays.
    void aReferencedUserIsNotDeleted() {
        sql("insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME, NAME) "
            "values (2001, 'KT_REF', 'Referenz', 'Referenz, Rita')");
        sql("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
            "SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_USERID) values (402, 'Rita', 2, 2001)");
        ScriptedDialogs dialogs;
        dialogs.answer(DialogAnswer::Yes);
        auto window = openWindow();
        TVELSettingsUsers& page = *window->tsBenutzer;
        QVERIFY(page.dtSettingsStaff.Locate("PERSONAL_ID", 2001));
        QVERIFY(page.BtnDeleteUser->isEnabled());
        QTest::mouseClick(page.BtnDeleteUser, Qt::LeftButton);
        const QString name = page.dtSettingsStaff.FieldByName("NAME").AsString();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].text,
                 ui::ErrorDisplayText(userText("IDS_78") + name + userText("IDS_80") + "\r" +
                                      userText("IDS_81")));
        QCOMPARE(number("select count(*) from PERSONAL where PERSONAL_ID = 2001"), 1);
    }

    // The "ost" account has its delete button disabled, while a plain user can be deleted.
    void theFixedAccountHasNoDeleteButton() {
        auto window = openWindow();
        TVELSettingsUsers& page = *window->tsBenutzer;
        const auto select = [&](const char* userName) {
            QVERIFY(page.dtSettingsStaff.Locate("USERNAME", QString::fromLatin1(userName)));
            page.cxGridUsers->followDataSet();
        };
        sql("update or insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME) "
            "values (2002, 'KT_FREE', 'Frei') matching (PERSONAL_ID)");
        // Reloads the page so the row inserted through SQL shows up in the data set.
        page.OpenData();
        select("ost");
        QVERIFY(!page.BtnDeleteUser->isEnabled());
        select("KT_FREE");
        QVERIFY(page.BtnDeleteUser->isEnabled());
    }

    // Released in reverse order of creation, since the later objects use the connection.
    void cleanupTestCase() {
        users_.reset();
        dm_.reset();
        connection_.reset();
    }
};

// QTEST_MAIN supplies main and creates the application object the widgets need.
QTEST_MAIN(SchedulerSettingsTest)
#include "tests/admin/SchedulerSettingsTest.moc"
