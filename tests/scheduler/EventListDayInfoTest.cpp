// The appointment list and the day information on a real database: the list's period
// rules for all calendars and for one, an appointment of three calendars, a general
// appointment; the notes' window storing and dropping, and paging through a day's notes.

#include "data/DialogService.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Dayinfo.h"
#include "scheduler/VEL_EventList.h"
#include "scheduling/DayInfo.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"
#include "ui/TextLimits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>

using namespace kestova;
using scheduler::TVELDayinfo;
using scheduler::TVELEventList;
using test::EventTimeout;

namespace {

// A fixed Monday (4 March 2030), well away from today; every appointment seeded in initTestCase
// lies on it or on the Tuesday after it.
const QDate Monday(2030, 3, 4);

// Runs one statement as SYSDBA on the test database file, outside the program connection the tests
// examine.
void run(const std::string& file, const std::string& sql) {
    test::runAsSysdba(file, QString::fromStdString(sql));
}

// Reduces rows to their event ids in row order, so a comparison checks order and duplicates as
// well as which appointments are listed.
std::vector<std::int32_t> eventIds(const std::vector<scheduling::EventListRow>& rows) {
    std::vector<std::int32_t> ids;
    for (const auto& row : rows) {
        ids.push_back(row.eventId);
    }
    return ids;
}

} // namespace

class EventListDayInfoTest : public QObject {
    Q_OBJECT

    std::string file_;
    // The program's own connection, opened once after seeding and shared by every test;
    // ReadEventList, ReadDayNotesOf and the windows all read through it.
    std::unique_ptr<data::TZORFBConnect> connection_;
    // A fresh ScriptedDialogs is made for each test function in init and deleted in cleanup, so
    // each test starts with none of its own dialogs recorded; it is null between tests.
    data::ScriptedDialogs* dialogs_ = nullptr;

    // Counts DAYINFO rows as SYSDBA, so the count comes from the database rather than from what a
    // window still holds.
    std::int64_t notes() { return test::numberAsSysdba(file_, "select count(*) from DAYINFO"); }

private slots:
    // Seeds once for the whole test case: one staff calendar (1000001), two object calendars (501,
    // 502), one patient, and three appointments placed around the Monday-to-Tuesday midnight.
    void initTestCase() {
        file_ = test::createDatabase("event_list_day_info");
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)",
                 "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (501, "
                 "'OP-Saal', 5)",
                 "insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values (502, "
                 "'Labor', 5)",
                 "insert into PERSON (PERSON_ID, NACHNAME, VORNAME, PATIENT_ID, GESCHLECHT) "
                 "values (77, 'Novak', 'Jana', 'P77', 'w')",
                 // 1: a patient appointment of three calendars on Monday
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                 "SC_PATIENTEVENT, SC_STATUSID, SC_EVENTSUBJECT) values (1, '2030-03-04 09:00', "
                 "'2030-03-04 10:00', 1, 3, 'Punktion')",
                 "insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (1, 77)",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (11, 1, 1000001, '2030-03-04 09:00', "
                 "'2030-03-04 10:00')",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (12, 1, 501, '2030-03-04 09:00', "
                 "'2030-03-04 10:00')",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (13, 1, 502, '2030-03-04 09:00', "
                 "'2030-03-04 10:00')",
                 // 2: a general appointment with a status, Monday evening into Tuesday
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                 "SC_PATIENTEVENT, SC_STATUSID) values (2, '2030-03-04 23:00', "
                 "'2030-03-05 01:00', 0, 3)",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (21, 2, 501, '2030-03-04 23:00', "
                 "'2030-03-05 01:00')",
                 // 3: Tuesday 00:00 sharp
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH) values "
                 "(3, '2030-03-05 00:00', '2030-03-05 00:30')",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (31, 3, 501, '2030-03-05 00:00', "
                 "'2030-03-05 00:30')",
             }) {
            // Each statement runs on its own, in list order, so every link row is inserted after
            // the appointment it names.
            run(file_, sql);
        }
        // Opened only after all rows exist, so every test reads the complete seed.
        connection_ = test::programConnection(file_);
    }

    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // Appointment 1 has rows on three calendars, appointment 2 runs from 23:00 Monday to 01:00
    // Tuesday, and appointment 3 starts at Tuesday 00:00 sharp; each case lists what one calendar
    // shows for the period Monday to Monday.
    void thePeriodRulesOfBothLists() {
        struct Case {
            const char* what;
            std::int32_t calendar;
            std::vector<std::int32_t> listed;
        };
        const std::vector<Case> cases = {
            {"all calendars: once each, none finishing after the day after Monday", 0, {1}},
            {"Dr. Weber: the row beginning on Monday", 1000001, {1}},
            {"the room: every row beginning up to Tuesday 00:00, whatever its end", 501, {1, 2, 3}},
            {"the lab", 502, {1}},
        };
        for (const Case& c : cases) {
            // Calendar 0 means all calendars; with start and finish both Monday, appointment 1
            // must appear once although it has three calendar rows, while 2 (ends 01:00) and 3
            // (ends 00:30) finish after Tuesday 00:00 and are left out.
            const auto rows = scheduling::ReadEventList(*connection_, c.calendar, Monday, Monday);
            QVERIFY2(eventIds(rows) == c.listed, c.what);
        }
        // Moving the finish to Tuesday pushes the limit to Wednesday 00:00, so appointments 2 and
        // 3 join appointment 1 in the all-calendars list, in start order.
        QCOMPARE(eventIds(scheduling::ReadEventList(*connection_, 0, Monday, Monday.addDays(1))),
                 std::vector<std::int32_t>({1, 2, 3}));
    }

    void theWindowShowsYesNoAndStatusAndHandsBackTheChoice() {
        TVELEventList list(*connection_);
        list.show();
        // Entry 0 stands for all calendars and carries the value 0, the same value ReadEventList
        // takes for all calendars.
        QCOMPARE(list.cxLCBResource->itemData(0).toInt(), 0);
        QCOMPARE(list.cxLCBResource->itemText(0), QStringLiteral("ALL RESOURCES"));
        QCOMPARE(list.cxLCBResource->itemText(1), QStringLiteral("Dr. Weber")); // staff first
        // The start date defaults to today; the test then sets the seeded period explicitly.
        QCOMPARE(list.EditStart->date(), QDate::currentDate());
        list.EditStart->setDate(Monday);
        list.EditFinish->setDate(Monday.addDays(1));
        // cxButton1 runs the query for the chosen period; Monday to Tuesday over all calendars
        // gives the three appointments.
        list.cxButton1->click();
        QCOMPARE(list.cxGridEventList->rowCount(), 3);
        const auto cell = [&](int row, int column) {
            return list.cxGridEventList->item(row, column)->text();
        };
        QCOMPARE(cell(0, TVELEventList::PE), QStringLiteral("Yes"));
        // The patient cell joins surname, first name and PATIENT_ID from PERSON 77.
        QCOMPARE(cell(0, TVELEventList::PATIENT), QStringLiteral("Novak Jana; ID: P77"));
        QVERIFY(!cell(0, TVELEventList::STATUS).isEmpty());
        QCOMPARE(cell(1, TVELEventList::PE), QStringLiteral("No"));
        // Appointment 2 has status 3 stored but is a general appointment (SC_PATIENTEVENT 0), and
        // its status cell stays empty.
        QCOMPARE(cell(1, TVELEventList::STATUS), QString());
        QVERIFY(
            list.PrintTitle().startsWith("Appointments for resource: ALL RESOURCES        From "));
        // Choosing a calendar in the box refreshes the grid without another click on cxButton1;
        // room 501 carries all three appointments.
        list.cxLCBResource->setCurrentIndex(list.cxLCBResource->findData(501));
        QCOMPARE(list.cxGridEventList->rowCount(), 3);
        // A double click on row 0 hands back that row's appointment and patient and closes the
        // window as accepted.
        list.cxGridEventListCellDblClick(0);
        QCOMPARE(list.Result().eventId, 1);
        QCOMPARE(list.Result().personId, 77);
        QCOMPARE(list.result(), int(QDialog::Accepted));
    }

    void aNewNoteIsStoredOnlyWithOk() {
        // DAYINFO is shared by all tests in this database, so each note test starts from no notes.
        run(file_, "delete from DAYINFO");
        {
            TVELDayinfo window(*connection_);
            window.show();
            // With no notes listed, deleting is disabled.
            QVERIFY(!window.cxButton1->isEnabled());
            // cxBtnSaveEvtRequest adds the empty row at index 0 that the next line fills in.
            window.cxBtnSaveEvtRequest->click();
            window.cxGrid->item(0, TVELDayinfo::ColText)->setText("Dr. Weber im Urlaub");
            // sBitBtn2 leaves without storing; the enclosing block destroys the window before the
            // count is taken.
            window.sBitBtn2->click();
        }
        QCOMPARE(notes(), 0);
        TVELDayinfo window(*connection_);
        window.show();
        window.cxBtnSaveEvtRequest->click();
        window.cxGrid->item(0, TVELDayinfo::ColText)->setText("Dr. Weber im Urlaub");
        // sBitBtn1 stores the new row; the note is dated today, as the read below shows.
        window.sBitBtn1->click();
        QCOMPARE(notes(), 1);
        const auto stored = scheduling::ReadDayNotesOf(*connection_, QDate::currentDate());
        QCOMPARE(stored.size(), 1u);
        QCOMPARE(stored[0].text, QStringLiteral("Dr. Weber im Urlaub"));
    }

    // A note's cell takes what DA_TEXT holds.
    void aNoteTakesWhatItsColumnHolds() {
        run(file_, "delete from DAYINFO");
        TVELDayinfo window(*connection_);
        window.show();
        window.cxBtnSaveEvtRequest->click();
        const QModelIndex cell = window.cxGrid->model()->index(0, TVELDayinfo::ColText);
        // The delegate's own editor for the text column is built directly, with a default style
        // option, so its settings can be read without opening an edit in the view.
        std::unique_ptr<QWidget> editor(window.cxGrid->itemDelegateForIndex(cell)->createEditor(
            window.cxGrid->viewport(), {}, cell));
        auto* memo = qobject_cast<QPlainTextEdit*>(editor.get());
        QVERIFY(memo);
        // A plain text editor allows line breaks, and it takes up to 500 characters with a scroll
        // bar shown only when needed.
        QCOMPARE(ui::lengthLimit(*memo), 500);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // A note of several lines is written in its cell and kept with its line breaks; its
    // date reads dd.MM.yyyy on every workstation.
    void aNoteOfSeveralLinesIsKept() {
        run(file_, "delete from DAYINFO");
        TVELDayinfo window(*connection_);
        window.show();
        // edit() opens an editor only in a view that is shown, so the test waits until the window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.cxBtnSaveEvtRequest->click();
        const QModelIndex cell = window.cxGrid->model()->index(0, TVELDayinfo::ColText);
        // The editor opens as a child of the grid, which is how findChild finds it on the next
        // line.
        window.cxGrid->edit(cell);
        auto* memo = window.cxGrid->findChild<QPlainTextEdit*>();
        QVERIFY(memo);
        QTest::keyClicks(memo, "Labor geschlossen");
        // Return adds a line break inside the note rather than ending the edit.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Notdienst: Dr. Roth");
        // The editor is still open when OK is clicked, and the stored text below proves that OK
        // takes its pending text too.
        window.sBitBtn1->click();
        const auto stored = scheduling::ReadDayNotesOf(*connection_, QDate::currentDate());
        QCOMPARE(stored.size(), 1u);
        QCOMPARE(stored[0].text, QStringLiteral("Labor geschlossen\nNotdienst: Dr. Roth"));

        // A second window reloads the notes from the database, so the date cell is checked on a
        // stored value.
        TVELDayinfo again(*connection_);
        again.show();
        const QModelIndex date = again.cxGrid->model()->index(0, TVELDayinfo::ColDate);
        const auto* delegate =
            qobject_cast<QStyledItemDelegate*>(again.cxGrid->itemDelegateForIndex(date));
        QVERIFY(delegate);
        // The delegate is given a US English locale and still yields dd.MM.yyyy, so the date text
        // does not follow the locale.
        QCOMPARE(
            delegate->displayText(date.data(), QLocale(QLocale::English, QLocale::UnitedStates)),
            QDate::currentDate().toString("dd.MM.yyyy"));
    }

    void deletingTheLastNoteDisablesDeleting() {
        run(file_, "delete from DAYINFO");
        // The only note is dated Monday, not today, and the window still lists it as its single
        // row.
        run(file_, "insert into DAYINFO (DA_DATE, DA_TEXT) values ('2030-03-04', 'Einzige')");
        TVELDayinfo window(*connection_);
        window.show();
        QVERIFY(window.cxButton1->isEnabled());
        // The current cell chooses the note that cxButton1 deletes.
        window.cxGrid->setCurrentCell(0, 0);
        window.cxButton1->click();
        QCOMPARE(notes(), 0);
        QCOMPARE(window.cxGrid->rowCount(), 0);
        // After the last row goes, deleting is disabled again, as it is for a window opened with
        // no notes.
        QVERIFY(!window.cxButton1->isEnabled());
    }

    void aDaysNotesPageForwardAndWrap() {
        run(file_, "delete from DAYINFO");
        for (const char* text : {"eins", "zwei", "drei"}) {
            run(file_,
                std::string("insert into DAYINFO (DA_DATE, DA_TEXT) values ('2030-03-04', '") +
                    text + "')");
        }
        // A note of Tuesday, which ReadDayNotesOf(Monday) must leave out.
        run(file_, "insert into DAYINFO (DA_DATE, DA_TEXT) values ('2030-03-05', 'anders')");
        scheduling::TDayNotePager pager;
        pager.SetNotes(scheduling::ReadDayNotesOf(*connection_, Monday));
        QStringList seen;
        // Four steps over three notes: the fourth step wraps back to the first, and the notes keep
        // the order they were inserted in.
        for (int i = 0; i < 4; ++i) {
            seen << pager.CurrentText();
            pager.Next();
        }
        QCOMPARE(seen, QStringList({"eins", "zwei", "drei", "eins"}));
        // With no notes, CurrentText gives an empty string, Next does not fail, and the pager
        // reports itself empty.
        pager.SetNotes({});
        QCOMPARE(pager.CurrentText(), QString());
        pager.Next();
        QVERIFY(pager.Empty());
    }
};

QTEST_MAIN(EventListDayInfoTest)
#include "tests/scheduler/EventListDayInfoTest.moc"
