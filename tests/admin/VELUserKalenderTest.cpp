// The calendar selection dialog on a real database: its list, moving and checking,
// saving (refused with nothing checked, failing without a trace) and cancelling.

#include "admin/VEL_UserKalender.h"
#include "admin/VEL_UserKalender_Lang.h"
#include "data/DialogService.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestova;
using namespace kestova::admin;
using data::DbValue;
using data::ScriptedDialogs;
using data::StoreCalendar;
using data::TSchedulerStore;
using scheduling::UserCalendarEntry;

namespace {

// Every test starts the store from these three calendars. Ids 301 and 302 match the staff rows and
// 201 the object row that initTestCase inserts. The last field is the visibility the check boxes
// start from, so Dr. Klein starts unchecked; the expected {true, false, true} vectors below come
// from here.
const std::vector<StoreCalendar> Calendars = {{301, "Dr. Weber", 0x0000FF, 1, true},
                                              {302, "Dr. Klein", 0x00FF00, 1, false},
                                              {201, "OP-Saal", 0x808080, 0, true}};

// Collects the ids in the store's current order, so the tests can tell whether saving reordered
// the store and cancelling did not.
std::vector<std::int32_t> order(const TSchedulerStore& store) {
    std::vector<std::int32_t> ids;
    for (const StoreCalendar& c : store.Calendars()) {
        ids.push_back(c.id);
    }
    return ids;
}

// Collects the visible flags in store order, position by position in the same way as order().
std::vector<bool> visibility(const TSchedulerStore& store) {
    std::vector<bool> shown;
    for (const StoreCalendar& c : store.Calendars()) {
        shown.push_back(c.visible);
    }
    return shown;
}

// Returns the row texts from top to bottom, as the dialog shows them after a move.
QStringList captions(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

} // namespace

// The database is created once for the whole run, while init gives each test a fresh store. Each
// test opens its dialog for a user name of its own, so rows saved by one test never show up in
// another test's rowsOf.
class VELUserKalenderTest : public QObject {
    Q_OBJECT

    std::string file_;
    // The program's own connection, which the dialog writes through; rowsOf reads back over a
    // separate SYSDBA attachment instead.
    std::unique_ptr<data::TZORFBConnect> connection_;
    // Replaced in init before every test, so a reorder or visibility change saved by one test
    // never reaches the next.
    std::unique_ptr<TSchedulerStore> store_;

    // (resource id, pos, sichtbar) of the user's rows, by position.
    std::vector<std::array<std::int64_t, 3>> rowsOf(const QString& user) {
        // Opens its own SYSDBA attachment for each call, independent of the dialog's connection.
        // Each column is dereferenced unchecked, so it expects no NULLs in these three columns.
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        std::vector<std::array<std::int64_t, 3>> rows;
        for (const auto& r : tx.query("select RESOURCE_ID, POS, SICHTBAR from RESOURCE_USER "
                                      "where USERNAME = ? order by POS",
                                      {DbValue(user.toStdString())})) {
            rows.push_back({*data::toInt(r[0]), *data::toInt(r[1]), *data::toInt(r[2])});
        }
        return rows;
    }

    std::unique_ptr<TVELUserKalender> openDialog(const QString& user) {
        // Has no parent and belongs to the returned pointer. show() makes isVisible() meaningful
        // and lets the mouse clicks reach the buttons.
        auto dialog = std::make_unique<TVELUserKalender>(nullptr, *store_, *connection_, user);
        dialog->show();
        return dialog;
    }

private slots:
    void initTestCase() {
        // Runs once per run. Inserts the staff and object rows whose ids the Calendars fixture
        // refers to, and commits them before the program connection is opened.
        file_ = test::createDatabase("vel_user_kalender");
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto tx = attachment.startTransaction();
        tx.execute("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                   "SC_RESOURCE_STAFF_GROUPID) values (301, 'Dr. Weber', 2)");
        tx.execute("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                   "SC_RESOURCE_STAFF_GROUPID) values (302, 'Dr. Klein', 2)");
        tx.execute("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) "
                   "values (201, 'OP-Saal', 5)");
        tx.commit();
        connection_ = test::programConnection(file_);
    }

    void init() {
        store_ = std::make_unique<TSchedulerStore>();
        store_->SetCalendars(Calendars);
    }

    // The list mirrors the store's order and check states. Row 0 is current on opening, and each
    // item carries its calendar id under Qt::UserRole.
    void theListShowsTheStoresCalendarsWithTheFirstSelected() {
        auto dialog = openDialog("liste");
        QCOMPARE(captions(*dialog->Resources), QStringList({"Dr. Weber", "Dr. Klein", "OP-Saal"}));
        QCOMPARE(dialog->ListedCalendars(),
                 (std::vector<UserCalendarEntry>{{301, true}, {302, false}, {201, true}}));
        QCOMPARE(dialog->Resources->currentRow(), 0);
        QCOMPARE(dialog->Resources->item(0)->data(Qt::UserRole).toInt(), 301);
        QCOMPARE(dialog->windowTitle(),
                 TVELUserKalender_Texts().text("Caption", lang::Language::English));
    }

    // Each row gives the starting row, the direction, the captions expected afterwards and the row
    // expected to be current. For example, "middle up" starts on Dr. Klein at row 1, moves it to
    // row 0, and the selection follows it to 0. The two unchanged rows try a move at the end the
    // button points to.
    void movingKeepsTheSelectionAndStopsAtTheEnds_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("selected");
        const QStringList unchanged{"Dr. Weber", "Dr. Klein", "OP-Saal"};
        QTest::newRow("first up") << 0 << true << unchanged << 0;
        QTest::newRow("last down") << 2 << false << unchanged << 2;
        QTest::newRow("middle up")
            << 1 << true << QStringList{"Dr. Klein", "Dr. Weber", "OP-Saal"} << 0;
        QTest::newRow("first down")
            << 0 << false << QStringList{"Dr. Klein", "Dr. Weber", "OP-Saal"} << 1;
        QTest::newRow("last up") << 2 << true << QStringList{"Dr. Weber", "OP-Saal", "Dr. Klein"}
                                 << 1;
    }
    void movingKeepsTheSelectionAndStopsAtTheEnds() {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(QStringList, captions);
        QFETCH(int, selected);
        auto dialog = openDialog("bewegen");
        dialog->Resources->setCurrentRow(row);
        // The button is disabled at the end it points to; the click does nothing then.
        QPushButton* button = up ? dialog->Btn_NachOben : dialog->Btn_NachUnten;
        QTest::mouseClick(button, Qt::LeftButton);
        // The qualified name reaches the helper function, because QFETCH declared a local named
        // captions that hides it.
        QCOMPARE(::captions(*dialog->Resources), captions);
        QCOMPARE(dialog->Resources->currentRow(), selected);
        QCOMPARE(dialog->Resources->item(selected)->isSelected(), true);
        // Check states travel with their calendars.
        QCOMPARE(dialog->Resources->item(captions.indexOf("Dr. Klein"))->checkState(),
                 Qt::Unchecked);
    }

    void activatingAndDeactivatingAll() {
        auto dialog = openDialog("alle");
        // Checks every box, including Dr. Klein's, which started unchecked; the next click then
        // clears all three.
        QTest::mouseClick(dialog->Btn_AlleAktivieren, Qt::LeftButton);
        QCOMPARE(dialog->ListedCalendars(),
                 (std::vector<UserCalendarEntry>{{301, true}, {302, true}, {201, true}}));
        QTest::mouseClick(dialog->Btn_AlleDeaktivieren, Qt::LeftButton);
        QCOMPARE(dialog->ListedCalendars(),
                 (std::vector<UserCalendarEntry>{{301, false}, {302, false}, {201, false}}));
    }

    // With every box cleared, Save shows message IDS_7 without an icon, keeps the dialog open,
    // writes no rows, emits no changed signal and leaves the store's visibility as it was.
    void savingWithNothingCheckedIsRefused() {
        // Records the messages the dialog shows, so the test can read them back through shown().
        ScriptedDialogs messages;
        auto dialog = openDialog("keiner");
        QSignalSpy changed(store_.get(), &TSchedulerStore::changed);
        QTest::mouseClick(dialog->Btn_AlleDeaktivieren, Qt::LeftButton);
        QTest::mouseClick(dialog->Btn_Speichern, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).text, TVELUserKalender_Texts().text("IDS_7"));
        QCOMPARE(messages.shown().at(0).icon, data::DialogIcon::None);
        QVERIFY(dialog->isVisible());
        QVERIFY(rowsOf("keiner").empty());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(visibility(*store_), (std::vector<bool>{true, false, true}));
    }

    void savingStoresTheListAndAppliesIt() {
        ScriptedDialogs messages;
        auto dialog = openDialog("sichern");
        QSignalSpy changed(store_.get(), &TSchedulerStore::changed);
        // Trace: OP-Saal moves from row 2 to row 1, giving Weber, OP-Saal, Klein. Then Weber (row
        // 0) is unchecked and Klein (now row 2) is checked.
        dialog->Resources->setCurrentRow(2);
        QTest::mouseClick(dialog->Btn_NachOben, Qt::LeftButton); // OP-Saal before Dr. Klein
        dialog->Resources->item(0)->setCheckState(Qt::Unchecked);
        dialog->Resources->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog->Btn_Speichern, Qt::LeftButton);

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        // POS follows the list position from 0, and SICHTBAR is 1 for checked and 0 for unchecked:
        // Weber 0/0, OP-Saal 1/1, Klein 2/1.
        QCOMPARE(rowsOf("sichern"),
                 (std::vector<std::array<std::int64_t, 3>>{{301, 0, 0}, {201, 1, 1}, {302, 2, 1}}));
        // The store takes the same order and visibility, and changed fires exactly once for the
        // whole save.
        QCOMPARE(order(*store_), (std::vector<std::int32_t>{301, 201, 302}));
        QCOMPARE(visibility(*store_), (std::vector<bool>{false, true, true}));
        QCOMPARE(changed.count(), 1);
    }

    void cancellingChangesNothing() {
        auto dialog = openDialog("abbruch");
        QSignalSpy changed(store_.get(), &TSchedulerStore::changed);
        // Moves Dr. Weber down and checks everything. Cancel then has to discard both changes.
        QTest::mouseClick(dialog->Btn_NachUnten, Qt::LeftButton);
        QTest::mouseClick(dialog->Btn_AlleAktivieren, Qt::LeftButton);
        QTest::mouseClick(dialog->Btn_Abbrechen, Qt::LeftButton);

        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QVERIFY(rowsOf("abbruch").empty());
        QCOMPARE(order(*store_), (std::vector<std::int32_t>{301, 302, 201}));
        QCOMPARE(visibility(*store_), (std::vector<bool>{true, false, true}));
        QCOMPARE(changed.count(), 0);
    }

    // A name longer than the column fails at the first row: the error is shown, the
    // dialog stays open and neither table nor store change.
    void aFailingSaveIsShownAndLeavesEverythingAsItWas() {
        ScriptedDialogs messages;
        // Twenty-three characters long, written as one word so that only its length can make the
        // insert fail.
        const QString tooLong = "ein_viel_zu_langer_name";
        auto dialog = openDialog(tooLong);
        QSignalSpy changed(store_.get(), &TSchedulerStore::changed);
        QTest::mouseClick(dialog->Btn_AlleAktivieren, Qt::LeftButton);
        QTest::mouseClick(dialog->Btn_Speichern, Qt::LeftButton);

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).icon, data::DialogIcon::Error);
        QVERIFY(dialog->isVisible());
        // The store must not be left in its updating state after the failed save.
        QVERIFY(!store_->Updating());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(visibility(*store_), (std::vector<bool>{true, false, true}));
        // Also checks that nothing was stored under the first ten characters of the name.
        QVERIFY(rowsOf(tooLong.left(10)).empty());
    }

    // Releases the program connection once every test has run.
    void cleanupTestCase() { connection_.reset(); }
};

QTEST_MAIN(VELUserKalenderTest)
#include "tests/admin/VELUserKalenderTest.moc"
