// The appointment editor on a real database, alone (with a stand-in for the scheduler
// window) and inside the scheduler window: opening new and stored appointments, moving
// a package, the treatment's calendars and note, the page rules, the length pop-up,
// the questions before saving, a refused save, saving, and deleting.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/appointments/EditorFixture.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/ShownScheduler.h"
#include "tests/support/TestServer.h"
#include "ui/TextLimits.h"
#include "ui/ZOR_Images.h"

#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace kestova;
using appointments::TEventRowsModel;
using appointments::TVELEventEdit;
using data::NaiveMs;
using test::EventTimeout;

namespace {

using namespace kestova::test::editor;

constexpr std::int32_t Sono = 502;
// Calendar id of the third inserted OBJECT row, the one the trigger TEST_REFUSE_LABOR matches;
// unlike the other calendars, initTestCase gives it no RESOURCE_WORKTIME row.
constexpr std::int32_t Refusing = 503; // the database refuses its rows
// One day in NaiveMs. For example, Day + 150 * Minute is one day, two hours and thirty minutes,
// which the length column shows as 1:02:30.
constexpr NaiveMs Day = data::MsPerDay;

// Mondays of weeks well away from today; each test keeps to a week of its own.
QDate week(int n) {
    // All tests share one database file, so each test keeps its rows away from the others by using
    // its own week. For example, week(2).addDays(3) is fourteen days after the base Monday plus
    // three, the Thursday of that week.
    return QDate(2030, 3, 4).addDays(7 * n);
}

void run(const std::string& file, const QString& sql) {
    // Executes one statement on the test database file, both for the setup in initTestCase and for
    // deleting rows behind the editor's back.
    test::runAsSysdba(file, sql);
}

std::int64_t number(const std::string& file, const QString& sql) {
    // Reads a single integer result from the test database, such as a count(*) or an LT_EVENTID
    // lookup.
    return test::numberAsSysdba(file, sql);
}

std::vector<std::int32_t> calendarsOf(const TVELEventEdit& editor) {
    // Collects each draft row's calendar in draft order and keeps duplicates, because tests
    // compare exact sequences such as {Weber, Room, Weber, Roth}.
    std::vector<std::int32_t> calendars;
    for (const scheduling::EventRow& row : editor.Draft.rows) {
        calendars.push_back(row.resourceId);
    }
    return calendars;
}

// The editor in its panel, with a stand-in for the window.
struct OpenEditor : EditorInPanel {
    using EditorInPanel::EditorInPanel;
    void choose(std::int32_t treatmentId) {
        // findData gives -1 when no item carries the id, and setCurrentIndex(-1) clears the box.
        // Choosing an item makes the editor run its treatment handling, including any questions
        // the tests queue answers for.
        editor->LCB_SelTreat->setCurrentIndex(editor->LCB_SelTreat->findData(treatmentId));
    }
};

// The scheduler window with everything it works with, shown and loaded.
struct OpenScheduler : test::ShownScheduler {
    using ShownScheduler::ShownScheduler;
    bool loaded() const {
        // initTestCase sets SS_TIMESCALE = 15, so waiting for this scale means the settings have
        // been read. The one-slot length of 09:00 to 09:15 in the double-click test depends on it.
        return ShownScheduler::loaded() && window->cxScheduler->TimeScale() == 15;
    }
    // Returns the window's own editor, so what the window does with it (hiding the panel,
    // resetting EventId) can be checked through this reference.
    TVELEventEdit& editor() const { return *window->EventEdit; }
    // Shows the day in the day view from the time on, with the calendar's cells in reach.
    void showDay(const QDate& day, int hour) {
        // The order matters: first the date, then the day view, then the scroll. After these steps
        // CellRect and EntryRect give rectangles that are on screen.
        window->cxScheduler->GoToDate(day, QTime(hour, 0));
        window->cxBtnViewDayClick();
        window->cxScheduler->ScrollTimeIntoView(at(day, hour, 0));
    }
    // The window acts when the button of the double click is let go.
    void doubleClick(const QRect& rect) {
        // The rectangle is in the scheduler widget's coordinates, so subtracting the viewport's
        // position maps its centre into the viewport, which receives the mouse events.
        QWidget* viewport = window->cxScheduler->viewport();
        QVERIFY(!rect.isEmpty());
        const QPoint point = rect.center() - viewport->pos();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        // This release gives the window the button-up it reacts to, after the double click itself.
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    }
};

} // namespace

// Qt runs each private slot as one test, in declaration order, with init before and cleanup after
// each one. The database from initTestCase is shared by all tests, so each test uses its own ids
// and week.
class EventEditTest : public QObject {
    Q_OBJECT

    std::string file_;
    // A fresh object for each test. Tests queue answers with answer() before the action that asks,
    // and afterwards read the requests back from shown() to check their text, icon and buttons.
    data::ScriptedDialogs* dialogs_ = nullptr;

    // Counts the stored appointments over the whole shared database. Because earlier tests leave
    // rows behind, tests compare a count taken before the action with one taken after it, not with
    // a fixed number.
    std::int64_t appointments() { return number(file_, "select count(*) from SCHEDULEREVENT"); }

private slots:
    void initTestCase() {
        // The current user is set before any editor is built.
        ui::TZORImages::instance().SetCurrentUser(QStringLiteral("planer"));
        // Created once for the whole run; every later test works on this file.
        file_ = test::createDatabase("event_edit");
        // Template for one working-time row: %1 is the calendar and %2 is MAXTERMINE. All five
        // BEGINN/ENDE pairs run from 08:00 to 18:00. Room gets 1, Weber, Roth and Sono get 2.
        const QString workingTime =
            "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, MO_BEGINN, "
            "MO_ENDE, DI_BEGINN, DI_ENDE, MI_BEGINN, MI_ENDE, DO_BEGINN, DO_ENDE, FR_BEGINN, "
            "FR_ENDE, TERMINARTEN, MAXTERMINE) values (next value for RESOURCE_WORKTIME_ID_GEN, "
            "%1, '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', "
            "'08:00', '18:00', '11111111111111111111', %2)";
        // Order matters: the staff and objects come before the rows that refer to them, and the
        // exception comes before the trigger that raises it. Punktion lasts 01:30 and has two
        // calendar rows: Weber at offset 0 for 30 minutes, and Roth at offset 30 for 60 minutes.
        // Beratung has no calendar rows.
        for (const QString& sql : {
                 QString("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                         "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (1000001, "
                         "'Dr. Weber', 2)"),
                 QString("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                         "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (1000002, "
                         "'Dr. Roth', 2)"),
                 QString("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                         "(501, 'OP-Saal', 5)"),
                 QString("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                         "(502, 'Ultraschall', 6)"),
                 QString("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                         "(503, 'Labor', 6)"),
                 workingTime.arg(Weber).arg(2),
                 workingTime.arg(Roth).arg(2),
                 workingTime.arg(Room).arg(1),
                 workingTime.arg(Sono).arg(2),
                 QString("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                         "TR_TREATMENTDURATION, TR_TREATMENTNOTE, TR_TREATMENTCOLOR, "
                         "TERMINGRUPPE_ID) values (1, 'Punktion', '01:30', 'fasting', 65280, 2)"),
                 QString("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                         "TR_TREATMENTDURATION) values (2, 'Beratung', '00:45')"),
                 QString("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                         "THR_RESOURCEID, BEGINN, DAUER) values (1, 1, 1000001, 0, 30)"),
                 QString("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                         "THR_RESOURCEID, BEGINN, DAUER) values (2, 1, 1000002, 30, 60)"),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                         "GEBURTSDATUM, TEL_PRIVAT, TEL_BERUF, MOBIL_PRIVAT, KRANKENKASSE, VIP) "
                         "values (1, 'P-100', 'Muster', 'Erika', '1980-03-05', '030 1234', "
                         "'030 9876', '0170 555', 'AOK', 1)"),
                 QString("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 15, SS_REFRESHON = 0"),
                 QString("create exception E_TEST_REFUSED 'The calendar takes no appointments'"),
                 QString("grant usage on exception E_TEST_REFUSED to public"),
                 QString("create trigger TEST_REFUSE_LABOR for LINKED_TO_RESOURCE active before "
                         "insert or update position 5 as begin if (new.LT_RESOURCEID = 503) then "
                         "exception E_TEST_REFUSED; end"),
             }) {
            // Each statement runs on its own; a failure here stops the setup before any test runs.
            run(file_, sql);
        }
    }

    // A new dialog script for each test, so shown() starts empty and counts such as size() == 1
    // cover this test only.
    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        // Deleted and set to null, so no test can reach the previous test's answers.
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // A double click into an empty cell starts a new appointment there: one row on the
    // clicked calendar lasting one slot, for the current patient.
    void aDoubleClickIntoAnEmptyCellStartsAnAppointmentThere() {
        OpenScheduler open(file_);
        // The window loads asynchronously, so this waits up to EventTimeout for the settings and
        // data.
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        const QDate day = week(0).addDays(2);
        // The patient is set before the double click, because the new appointment takes the
        // window's current patient when it opens.
        open.window->SetCurrentPatient(Muster);
        open.showDay(day, 9);
        // The click lands in Roth's column, so the single new row goes to Roth and not to a
        // default calendar.
        open.doubleClick(open.window->cxScheduler->CellRect(Roth, at(day, 9, 0)));
        TVELEventEdit& editor = open.editor();
        QVERIFY(!open.window->qxPanEventMaskBG->isHidden());
        // EventId 0 marks an appointment that has not been stored yet.
        QCOMPARE(editor.EventId, 0);
        QCOMPARE(editor.Draft.rows.size(), 1u);
        QCOMPARE(editor.Draft.rows[0].resourceId, Roth);
        QCOMPARE(editor.Draft.rows[0].start, at(day, 9, 0));
        // One slot at the 15-minute scale: 09:00 + 15 minutes = 09:15.
        QCOMPARE(editor.Draft.rows[0].end(), at(day, 9, 15));
        const QModelIndex row = editor.PatientRowsView->index(0, TEventRowsModel::Calendar);
        QCOMPARE(row.data().toString(), QString("Dr. Roth"));
        QCOMPARE(row.siblingAtColumn(TEventRowsModel::Group).data().toString(),
                 QString("Ärztinnen und Ärzte"));
        QCOMPARE(row.siblingAtColumn(TEventRowsModel::EndTimeWithDays).data().toString(),
                 QString("09:15"));
        QCOMPARE(row.siblingAtColumn(TEventRowsModel::Length).data().toString(), QString("00:15"));
        // With a patient present, the patient page is the one shown.
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_EventPatient);
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.PatientNAME->text(), QString("P-100 - Muster, Erika"));
        QCOMPARE(
            editor.PatientInfo->toPlainText().split('\n'),
            QStringList(
                {"Date of birth: " + QLocale().toString(QDate(1980, 3, 5), QLocale::ShortFormat),
                 "Phone: 030 1234; Professional:030 9876", "Mobile: 0170 555", "Insurance: AOK"}));
        // Nothing is stored yet, so there is nothing to delete.
        QVERIFY(!editor.BtnDeletePatientEvent->isEnabled());
        QVERIFY(editor.BtnSavePatientevent->isEnabled());
        // Opening by itself does not count as a change, so closing right away would ask no
        // question.
        QVERIFY(!editor.Modified);

        // Without a patient the box says so, and saving needs a subject.
        editor.BtnRemovePatient->click();
        // Removing the patient also clears the window's current patient, not only the editor's.
        QCOMPARE(open.window->CurrentPatientId(), 0);
        QCOMPARE(editor.PatientId, 0);
        QCOMPARE(editor.PatientInfo->toPlainText(), text("IDS_266"));
        // Without a patient and without a subject, the appointment has nothing to name it by, so
        // saving stays off until a subject is typed.
        QVERIFY(!editor.BtnSavePatientevent->isEnabled());
        editor.SC_EVENTSUBJECT->setText("Telefonat");
        QVERIFY(editor.BtnSavePatientevent->isEnabled());
        QVERIFY(editor.Modified);
    }

    // The start edit moves every row by the same amount; lengths and offsets stay.
    void movingTheStartMovesTheWholePackage() {
        const QDate day = week(1).addDays(1);
        // Three rows with different offsets and lengths: Weber 10:00 to 10:30, Room 10:15 to
        // 11:00, Sono 11:00 to 11:20.
        insertAppointment(file_, 100100, true,
                          {{100101, Weber, at(day, 10, 0), at(day, 10, 30)},
                           {100102, Room, at(day, 10, 15), at(day, 11, 0)},
                           {100103, Sono, at(day, 11, 0), at(day, 11, 20)}});
        OpenEditor open(file_);
        // Opened through the link of the Room row, not the first row, to show that the
        // appointment's start comes from its earliest row.
        QVERIFY(open.open(100102));
        TVELEventEdit& editor = *open.editor;
        QCOMPARE(editor.EventId, 100100);
        QCOMPARE(editor.ClickedLinkId, 100102);
        // EventStart is the earliest row's start (10:00), not the start of the clicked row
        // (10:15).
        QCOMPARE(editor.EventStart, at(day, 10, 0));
        QVERIFY(editor.BtnDeletePatientEvent->isEnabled());
        QCOMPARE(open.host.currentPatient, Muster);
        // DraftRow maps the grid's current index back to the draft, so the view's order may differ
        // from the draft's.
        QCOMPARE(editor.PatientRowsView->DraftRow(editor.GR_linked_to_resourceDB->currentIndex()),
                 1); // the clicked calendar's row is the current one
        QVERIFY(!editor.Modified);

        const auto before = editor.Draft.rows;
        // One day plus thirty minutes, so the rows become 10:30, 10:45 and 11:30 on the next day.
        const NaiveMs shift = Day + 30 * Minute;
        editor.StartEdit->setDateTime(data::fromNaiveMs(at(day, 10, 0) + shift));
        QCOMPARE(editor.Draft.rows.size(), 3u);
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Only the start moves. Length and linkId stay, so saving updates the same link rows
            // instead of creating new ones.
            QCOMPARE(editor.Draft.rows[i].start, before[i].start + shift);
            QCOMPARE(editor.Draft.rows[i].length, before[i].length);
            QCOMPARE(editor.Draft.rows[i].linkId, before[i].linkId);
        }
        QCOMPARE(editor.EventStart, at(day, 10, 0) + shift);
        // The hidden internal start edit is kept in step with the visible one.
        QCOMPARE(data::toNaiveMs(editor.StartEditIntern->dateTime()), at(day, 10, 0) + shift);
        QVERIFY(editor.Modified);
        QCOMPARE(appointments(), number(file_, "select count(*) from SCHEDULEREVENT"));
    }

    // The treatment's calendars meet rows on other calendars: the user decides.
    void choosingATreatmentAsksAboutOtherCalendars_data() {
        // The dialog answers come as ints because QTest columns need a registered type.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("noteAnswer");
        QTest::addColumn<std::vector<std::int32_t>>("calendars");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("treatment");
        QTest::newRow("No keeps them, adds the treatment's")
            << int(data::DialogAnswer::No) << int(data::DialogAnswer::No)
            << std::vector{Weber, Room, Weber, Roth} << "call first fasting" << Punktion;
        QTest::newRow("Yes replaces them")
            << int(data::DialogAnswer::Yes) << int(data::DialogAnswer::Yes)
            << std::vector{Weber, Roth} << "fasting" << Punktion;
        QTest::newRow("Abort leaves all and empties the box")
            << int(data::DialogAnswer::Abort) << int(data::DialogAnswer::Yes)
            << std::vector{Weber, Room} << "call first" << 0;
    }
    void choosingATreatmentAsksAboutOtherCalendars() {
        QFETCH(int, answer);
        QFETCH(int, noteAnswer);
        QFETCH(std::vector<std::int32_t>, calendars);
        QFETCH(QString, note);
        QFETCH(int, treatment);
        const QDate day = week(2).addDays(3);
        OpenEditor open(file_);
        // New appointment at 09:00 for the patient, with one row on the host's default calendar,
        // Weber.
        QVERIFY(open.newAt(at(day, 9, 0), Muster));
        TVELEventEdit& editor = *open.editor;
        editor.dxMemEventInfo->setPlainText("call first");
        // The add button takes the calendar the host reports as selected, so setting it first
        // decides which calendar the new row gets.
        open.host.selectedCalendar = Room;
        editor.BtnEventResourceAdd->click();
        QCOMPARE(calendarsOf(editor), (std::vector{Weber, Room}));

        // Answers are used in the order they were queued: first the calendar question, then the
        // note question.
        dialogs_->answer(data::DialogAnswer(answer));
        dialogs_->answer(data::DialogAnswer(noteAnswer)); // replace the note, or add to it
        open.choose(Punktion);
        QCOMPARE(calendarsOf(editor), calendars);
        QCOMPARE(editor.Draft.record.note, note);
        QCOMPARE(editor.cxmemo->toPlainText(), note);
        QCOMPARE(editor.Draft.record.treatmentId, treatment);
        QCOMPARE(editor.LCB_SelTreat->currentData().toInt(), treatment);
        QVERIFY(!dialogs_->shown().isEmpty());
        // The calendar question joins two language entries with a newline and offers Yes, No and
        // Abort.
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_79") + "\n" + text("IDS_80"));
        QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNoAbort);
        if (treatment == 0) {
            // After Abort, no note question is asked.
            QCOMPARE(dialogs_->shown().size(), 1);
            return;
        }
        // The treatment's rows lie at their offsets from the appointment's start.
        const auto& rows = editor.Draft.rows;
        // Offsets from the treatment: Weber runs 09:00 plus 0 to 30 minutes, ending 09:30; Roth
        // runs plus 30 to 90 minutes, ending 10:30.
        QCOMPARE(rows[rows.size() - 2].start, at(day, 9, 0));
        QCOMPARE(rows[rows.size() - 2].end(), at(day, 9, 30));
        QCOMPARE(rows.back().start, at(day, 9, 30));
        QCOMPARE(rows.back().end(), at(day, 10, 30));
        // The package now runs longer than one 15-minute slot.
        QVERIFY(editor.SpansSeveralSlots);
        // The host's selection is widened to cover the whole package, from 09:00 to 10:30.
        QCOMPARE(open.host.selection.start, at(day, 9, 0));
        QCOMPARE(open.host.selection.finish, at(day, 10, 30));
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(dialogs_->shown()[1].text, text("IDS_88"));
        QVERIFY(editor.Modified);
    }

    // A treatment without calendars gives every row its length.
    void aTreatmentWithoutCalendarsSetsTheLengthOfEveryRow() {
        const QDate day = week(3).addDays(1);
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(day, 9, 0)));
        TVELEventEdit& editor = *open.editor;
        open.host.selectedCalendar = Room;
        editor.BtnEventResourceAdd->click();
        // The second row is moved to 10:00 first, to show that the treatment keeps each row's own
        // start.
        editor.Rows->setData(editor.Rows->index(1, TEventRowsModel::StartTime), QTime(10, 0));
        open.choose(Beratung);
        // Beratung has no calendar rows, so there is no conflict and no question.
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(calendarsOf(editor), (std::vector{Weber, Room}));
        QCOMPARE(editor.Draft.rows[0].start, at(day, 9, 0));
        // Every row keeps its start and takes the treatment's 00:45: 09:00 to 09:45 and 10:00 to
        // 10:45.
        QCOMPARE(editor.Draft.rows[0].end(), at(day, 9, 45));
        QCOMPARE(editor.Draft.rows[1].start, at(day, 10, 0));
        QCOMPARE(editor.Draft.rows[1].end(), at(day, 10, 45));
        QCOMPARE(editor.Draft.record.treatmentId, Beratung);
    }

    // Only a new appointment changes its kind with the page; the search page is open to all.
    void thePagesFollowTheKindOfTheAppointment_data() {
        // 0 opens a new appointment at 10:00; any other value is the link id of a stored row to
        // open.
        QTest::addColumn<int>("stored"); // 0: new, else the entry to open
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("patientEvent");
        QTest::newRow("a stored patient appointment stays one") << 100201 << "TS_Intern"
                                                                << "TS_EventPatient" << true;
        QTest::newRow("a stored internal appointment stays one") << 100211 << "TS_EventPatient"
                                                                 << "TS_Intern" << false;
        QTest::newRow("a new appointment becomes internal") << 0 << "TS_Intern"
                                                            << "TS_Intern" << false;
        QTest::newRow("the search page is open to every appointment") << 100201 << "TS_Search"
                                                                      << "TS_Search" << true;
    }
    void thePagesFollowTheKindOfTheAppointment() {
        QFETCH(int, stored);
        QFETCH(QString, target);
        QFETCH(QString, shown);
        QFETCH(bool, patientEvent);
        const QDate day = week(4).addDays(1);
        // A data-driven test runs its body once per row, while the database persists between rows,
        // so the two appointments are inserted only on the first run.
        if (number(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 100200") == 0) {
            insertAppointment(file_, 100200, true,
                              {{100201, Weber, at(day, 8, 0), at(day, 8, 30)}});
            insertAppointment(file_, 100210, false, {{100211, Roth, at(day, 8, 0), at(day, 9, 0)}});
        }
        OpenEditor open(file_);
        QVERIFY(stored ? open.open(stored) : open.newAt(at(day, 10, 0)));
        TVELEventEdit& editor = *open.editor;
        // The test asks for the target page, and the editor may keep another one; the page
        // actually shown is then compared.
        editor.PageControl->setCurrentWidget(editor.findChild<QWidget*>(target));
        QCOMPARE(editor.PageControl->currentWidget()->objectName(), shown);
        QCOMPARE(editor.Draft.record.patientEvent, patientEvent);
        // Only the new appointment changes its kind when the page changes, and that change counts
        // as a modification; stored ones stay unmodified.
        QCOMPARE(editor.Modified, stored == 0);
        if (stored == 0) {
            // A new internal appointment starts with state 0.
            QCOMPARE(editor.Draft.record.state, 0);
            QVERIFY(!editor.cxBtnSaveEvt->isEnabled()); // an internal appointment needs a title
            editor.TEEvtTitle->setText("Teamrunde");
            QVERIFY(editor.cxBtnSaveEvt->isEnabled());
        }
        if (shown == "TS_Search") {
            editor.cxBtnSearchClose->click(); // leaves the editor altogether
            QVERIFY(!editor.IsOpen());
            QVERIFY(open.panel.isHidden());
        }
    }

    // Subject and note take what SC_EVENTSUBJECT and SC_EVENTNOTE hold; an internal
    // appointment's title is stored as its subject too, so it holds no more than that.
    void theTextsTakeWhatTheirColumnsHold() {
        const QDate day = week(4).addDays(2);
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(day, 11, 0)));
        TVELEventEdit& editor = *open.editor;
        // 100 matches what the comment above says the subject column holds; the internal title
        // shares that limit because it is stored in the same column.
        QCOMPARE(editor.SC_EVENTSUBJECT->maxLength(), 100);
        QCOMPARE(editor.TEEvtTitle->maxLength(), 100);
        for (QPlainTextEdit* memo : {editor.dxMemEventInfo, editor.cxmemo}) {
            // The limit is read through ui::lengthLimit because QPlainTextEdit has no maxLength of
            // its own.
            QCOMPARE(ui::lengthLimit(*memo), 500);
        }
        editor.PageControl->setCurrentWidget(editor.TS_Intern);
        // Focus first, so the text is inserted as if typed and goes through the editor's limit
        // handling.
        editor.cxmemo->setFocus();
        // One character over the 500 limit.
        editor.cxmemo->insertPlainText(QString(501, QLatin1Char('m')));
        QCOMPARE(editor.Draft.record.note.size(), 500);
        // Both memos show the one note in the draft, so the patient page's memo shows what was
        // typed on the internal page.
        QCOMPARE(editor.dxMemEventInfo->toPlainText(), editor.Draft.record.note);
    }

    // The length pop-up shows days, hours and minutes and sets the row's length.
    void theLengthPopupShowsAndSetsTheLength() {
        const QDate day = week(5).addDays(1);
        // One row from 08:00 to 08:00 the next day plus 150 minutes, which ends at 10:30 the next
        // day.
        insertAppointment(file_, 100300, false,
                          {{100301, Roth, at(day, 8, 0), at(day, 8, 0) + Day + 150 * Minute}});
        OpenEditor open(file_);
        QVERIFY(open.open(100301));
        TVELEventEdit& editor = *open.editor;
        const QModelIndex row = editor.InternRowsView->index(0, TEventRowsModel::Length);
        // The length is shown as days:hours:minutes: one day, two hours, thirty minutes.
        QCOMPARE(row.data().toString(), QString("1:02:30"));
        QCOMPARE(row.siblingAtColumn(TEventRowsModel::EndTimeWithDays).data().toString(),
                 QString("10:30 +1"));
        // Opens the length pop-up for row 0 at the given rectangle, as the grid does for its
        // length cell.
        editor.GR_linked_to_resourceDBDAUERPropertiesPopup(0, QRect(10, 10, 80, 20));
        QVERIFY(editor.GroupBoxDuration->isVisible());
        QCOMPARE(editor.DauerTage->value(), 1);
        QCOMPARE(editor.DauerStunden->value(), 2);
        QCOMPARE(editor.DauerMinuten->value(), 30);
        // The minutes step by 15 minutes.
        QCOMPARE(editor.DauerMinuten->singleStep(), 15);
        editor.DauerMinuten->setValue(45);
        editor.GroupBoxDuration->hide();
        // Checked only after the box is hidden, so the test does not depend on whether the value
        // applies on change or on closing. 30 becomes 45 minutes, giving Day + 165 minutes.
        QCOMPARE(editor.Draft.rows[0].length, Day + 165 * Minute);
        QVERIFY(editor.Modified);
        // The host's selection end follows the new length.
        QCOMPARE(open.host.selection.finish, at(day, 8, 0) + Day + 165 * Minute);

        // An end before the start is refused and leaves the row as it was.
        QVERIFY(!editor.Rows->setData(editor.Rows->index(0, TEventRowsModel::EndDate),
                                      day.addDays(-1)));
        // setData returns false, and the length from the pop-up stays unchanged.
        QCOMPARE(editor.Draft.rows[0].length, Day + 165 * Minute);
    }

    // The captions, the grids' headers and the patient box follow the language switch.
    void theEditorFollowsTheLanguage() {
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(week(6), 9, 0)));
        TVELEventEdit& editor = *open.editor;
        // The captions update after the switch by way of the event loop, so the next check waits
        // for them.
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
        QTRY_COMPARE_WITH_TIMEOUT(editor.PageControl->tabText(0), QString("Patiententermin"),
                                  EventTimeout);
        QCOMPARE(editor.PageControl->tabText(1), QString("Intern / Allgemein"));
        QCOMPARE(editor.PatientRowsView->headerData(TEventRowsModel::Length, Qt::Horizontal),
                 QVariant("Dauer [hh:mm]"));
        // With no patient, the patient box shows the German form of its empty text.
        QCOMPARE(editor.PatientInfo->toPlainText(), QString("Kein Patient gewählt!"));
        QCOMPARE(editor.BtnSavePatientevent->text(), QString("Speichern"));
        // English is set back, because later tests compare against English text and slots run in
        // declaration order.
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::English);
        QTRY_COMPARE_WITH_TIMEOUT(editor.PageControl->tabText(0), QString("Patient appointment"),
                                  EventTimeout);
        QCOMPARE(editor.InternRowsView->headerData(TEventRowsModel::Calendar, Qt::Horizontal),
                 QVariant("Resource"));
    }

    // Unsaved changes are asked about before another appointment opens.
    void openingAnotherAppointmentAsksAboutUnsavedChanges() {
        const QDate day = week(6).addDays(1);
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(day, 9, 0)));
        TVELEventEdit& editor = *open.editor;
        // Typing a subject marks the draft as modified.
        editor.SC_EVENTSUBJECT->setText("Kontrolle");
        dialogs_->answer(data::DialogAnswer::Abort);
        // Abort refuses the new opening: the old start, subject and modified flag all stay.
        QVERIFY(!open.newAt(at(day, 11, 0)));
        QCOMPARE(dialogs_->shown().size(), 1);
        // The question offers Yes, No and Abort.
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_0"));
        QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNoAbort);
        QCOMPARE(editor.Draft.rows[0].start, at(day, 9, 0));
        QCOMPARE(editor.SC_EVENTSUBJECT->text(), QString("Kontrolle"));
        QVERIFY(editor.Modified);

        dialogs_->answer(data::DialogAnswer::No);
        // No discards the changes and opens the new cell with an empty, unmodified draft.
        QVERIFY(open.newAt(at(day, 11, 0)));
        QCOMPARE(editor.Draft.rows[0].start, at(day, 11, 0));
        QCOMPARE(editor.SC_EVENTSUBJECT->text(), QString());
        QVERIFY(!editor.Modified);

        // An appointment deleted meanwhile at another desk does not open.
        insertAppointment(file_, 100400, true, {{100401, Weber, at(day, 8, 0), at(day, 8, 30)}});
        // The host's store is brought up to date so that it holds the new entry before the
        // database row is removed.
        open.host.BringStoreUpToDate();
        const data::StoreEntry gone = *open.host.store.FindEntry(100401);
        run(file_, "delete from SCHEDULEREVENT where SC_EVENTID = 100400");
        // Loading checks the database, finds the appointment gone, reports it, and keeps the
        // previous draft.
        QVERIFY(!editor.LoadEvent(&gone, Muster, true, gone.start));
        QCOMPARE(dialogs_->shown().back().text, text("EventGone"));
        QCOMPARE(editor.Draft.rows[0].start, at(day, 11, 0));
        // The stale entry is removed from the store.
        QVERIFY(open.host.store.FindEntry(100401) == nullptr);

        // One deleted at another desk while it is open is not written back on saving.
        insertAppointment(file_, 100410, true, {{100411, Weber, at(day, 8, 0), at(day, 8, 30)}});
        open.host.BringStoreUpToDate();
        const data::StoreEntry opened = *open.host.store.FindEntry(100411);
        QVERIFY(editor.LoadEvent(&opened, Muster, true, opened.start));
        // keyClicks types into the field as a user would, marking the draft as modified.
        QTest::keyClicks(editor.SC_EVENTSUBJECT, QStringLiteral("Kontrolle"));
        run(file_, "delete from SCHEDULEREVENT where SC_EVENTID = 100410");
        const std::int64_t before = appointments();
        // The save finds the appointment gone and writes nothing, so no new row appears and the
        // count stays as it was.
        QVERIFY(!editor.SaveAndClose(true));
        QCOMPARE(dialogs_->shown().back().text, text("EventGone"));
        QCOMPARE(appointments(), before);
        QVERIFY(editor.Modified);
        // The editor stays open with its changes, so the user can still act on them.
        QVERIFY(editor.isVisible());
    }

    void savingWithoutACalendarSaysSoAndWritesNothing() {
        const QDate day = week(7).addDays(1);
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(day, 9, 0), Muster));
        TVELEventEdit& editor = *open.editor;
        // Removes the only row, leaving no calendar.
        editor.BtnEventResourceRemove->click();
        QVERIFY(editor.Draft.rows.empty());
        QVERIFY(!editor.BtnSavePatientevent->isEnabled());
        const std::int64_t before = appointments();
        // SaveAndClose is called directly because the button is disabled; it still refuses and
        // explains why.
        QVERIFY(!editor.SaveAndClose(true));
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_98"));
        QCOMPARE(appointments(), before);
        // The appointment stays unstored and the panel stays open.
        QCOMPARE(editor.EventId, 0);
        QVERIFY(!open.panel.isHidden());
    }

    // Conflicts of several rows make one question; Abort writes nothing.
    void conflictsOfTwoCalendarsMakeOneQuestion() {
        const QDate day = week(8).addDays(4);
        // Room allows one appointment at a time (MAXTERMINE 1), and this booking fills 09:00 to
        // 10:00.
        insertAppointment(file_, 100500, true, {{100501, Room, at(day, 9, 0), at(day, 10, 0)}});
        OpenEditor open(file_);
        QVERIFY(open.newAt(at(day, 19, 0), Muster)); // Weber works until 18:00
        TVELEventEdit& editor = *open.editor;
        // The add button takes this calendar for the second row.
        open.host.selectedCalendar = Room;
        editor.BtnEventResourceAdd->click();
        QVERIFY(editor.Rows->setData(editor.Rows->index(1, TEventRowsModel::StartTime),
                                     QTime(9, 0))); // the room is taken then
        const std::int64_t before = appointments();
        dialogs_->answer(data::DialogAnswer::Abort);
        editor.BtnSavePatientevent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        const data::DialogRequest& question = dialogs_->shown()[0];
        // One message lists each conflicting calendar as "\n\r<name>: <result>" between a heading
        // and a closing line. The wording comes from the same CheckResultText function the check
        // uses.
        QCOMPARE(question.text,
                 text("IDS_20") +
                     "\n\rDr. Weber: " + scheduling::TVELArbeitszeit::CheckResultText(1) +
                     "\n\rOP-Saal: " + scheduling::TVELArbeitszeit::CheckResultText(3) + "\n\r" +
                     text("IDS_21"));
        QCOMPARE(question.icon, data::DialogIcon::Warning);
        // Only Yes or Abort is offered; Abort writes nothing and leaves the editor open.
        QCOMPARE(question.buttons, data::DialogButtons::YesAbort);
        QCOMPARE(appointments(), before);
        QCOMPARE(editor.EventId, 0);
        QVERIFY(!open.panel.isHidden());
    }

    // The database refuses a row: the user sees why, and the editor keeps everything.
    void aRefusedSaveKeepsTheEditorOpenWithItsData() {
        const QDate day = week(9).addDays(1);
        OpenEditor open(file_);
        // Set before opening, so the new appointment's only row lies on the calendar the trigger
        // refuses.
        open.host.selectedCalendar = Refusing;
        QVERIFY(open.newAt(at(day, 9, 0), Muster));
        TVELEventEdit& editor = *open.editor;
        editor.SC_EVENTSUBJECT->setText("Kontrolle");
        const std::int64_t before = appointments();
        // No answer is queued, so the test expects no working-time question, only the error.
        editor.BtnSavePatientevent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        // The database's exception text reaches the user inside an error message.
        QCOMPARE(dialogs_->shown()[0].icon, data::DialogIcon::Error);
        QVERIFY2(dialogs_->shown()[0].text.contains("The calendar takes no appointments"),
                 qPrintable(dialogs_->shown()[0].text));
        QCOMPARE(appointments(), before); // one transaction: not even the appointment row
        QCOMPARE(editor.EventId, 0);
        QVERIFY(!open.panel.isHidden());
        QVERIFY(editor.Modified);
        // The draft keeps its row and subject, so the user can change the calendar and save again.
        QCOMPARE(calendarsOf(editor), (std::vector{Refusing}));
        QCOMPARE(editor.SC_EVENTSUBJECT->text(), QString("Kontrolle"));
        // The host was not told of any change, since nothing was stored.
        QCOMPARE(open.host.changes, 0);
    }

    // What another workstation booked since the last reload counts in the check.
    void aBookingOfAnotherWorkstationCountsInTheCheck() {
        const QDate day = week(10).addDays(1);
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.showDay(day, 14);
        // The selection gives the new appointment its calendar and time: Room, 14:00 to 14:15.
        open.window->cxScheduler->SelectTime(Room, at(day, 14, 0), at(day, 14, 15));
        TVELEventEdit& editor = open.editor();
        QVERIFY(editor.LoadEvent(nullptr, Muster, true, at(day, 14, 0)));
        // Written directly to the database after the window loaded, as a booking from another
        // workstation.
        insertAppointment(file_, 100600, true, {{100601, Room, at(day, 14, 0), at(day, 15, 0)}});
        // The window's store does not know the booking yet.
        QVERIFY(open.store.FindEntry(100601) == nullptr);
        dialogs_->answer(data::DialogAnswer::Abort);
        // The check at saving reads the current bookings and finds the Room full at 14:00; Abort
        // stops the save.
        QVERIFY(!editor.SaveAndClose(true));
        QCOMPARE(dialogs_->shown().size(), 1);
        QVERIFY(dialogs_->shown()[0].text.contains(
            "OP-Saal: " + scheduling::TVELArbeitszeit::CheckResultText(3)));
        // The check's reload also brought the booking into the window's store.
        QVERIFY(open.store.FindEntry(100601) != nullptr);
    }

    // Saved through the window, the appointment is in the scheduler at once, and a double
    // click on its entry opens it again.
    void aSavedAppointmentIsInTheSchedulerAtOnce() {
        const QDate day = week(11).addDays(2);
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.window->SetCurrentPatient(Muster);
        open.showDay(day, 11);
        // The double click opens a new appointment on Weber at 11:00 for the current patient.
        open.doubleClick(open.window->cxScheduler->CellRect(Weber, at(day, 11, 0)));
        TVELEventEdit& editor = open.editor();
        QCOMPARE(editor.EventId, 0);
        editor.SC_EVENTSUBJECT->setText("Kontrolle");
        editor.LCB_SelTreat->setCurrentIndex(editor.LCB_SelTreat->findData(Punktion));
        QVERIFY(dialogs_->shown().isEmpty()); // the row was on one of its calendars already
        // The package is Weber 11:00 to 11:30 and Roth 11:30 to 12:30.
        QCOMPARE(calendarsOf(editor), (std::vector{Weber, Roth}));
        editor.BtnSavePatientevent->click();
        // On failure, value(0) shows the first unexpected dialog's text, or an empty text when
        // there was none.
        QVERIFY2(dialogs_->shown().isEmpty(), qPrintable(dialogs_->shown().value(0).text));
        QVERIFY(open.window->qxPanEventMaskBG->isHidden());
        // After closing, EventId is -1 and the window's current patient is cleared.
        QCOMPARE(editor.EventId, -1);
        QCOMPARE(open.window->CurrentPatientId(), 0);

        // The new event id is found through its Weber row, since the test does not know the id
        // beforehand.
        const std::int64_t eventId =
            number(file_, QString("select LT_EVENTID from LINKED_TO_RESOURCE where BEGINN = '%1' "
                                  "and LT_RESOURCEID = %2")
                              .arg(sqlTime(at(day, 11, 0)))
                              .arg(Weber));
        QVERIFY(eventId > 0);
        std::vector<std::pair<std::int32_t, NaiveMs>> entries;
        for (std::int32_t calendar : {Weber, Roth}) {
            // Walks the store's entries of one calendar on the day. Returning true continues the
            // walk, so every matching entry is collected.
            open.store.ForEachEntry(calendar, at(day, 0, 0), at(day, 23, 0),
                                    [&](const data::StoreEntry& entry) {
                                        if (entry.eventId == eventId) {
                                            entries.emplace_back(entry.calendarId, entry.start);
                                        }
                                        return true;
                                    });
        }
        // The order follows the loop over {Weber, Roth}. The store holds both rows without a
        // reload.
        QCOMPARE(entries, (std::vector<std::pair<std::int32_t, NaiveMs>>{{Weber, at(day, 11, 0)},
                                                                         {Roth, at(day, 11, 30)}}));
        const QString where = QString(" where SC_EVENTID = %1").arg(eventId);
        // Opens its own connection and transaction for each column. The left join keeps the query
        // working for appointments without a patient row.
        auto one = [&](const char* column) {
            auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
            auto tx = attachment.startTransaction();
            return tx.scalar("select " + std::string(column) +
                             " from SCHEDULEREVENT left join PATIENT_HAS_EVENT on PH_EVENTID = "
                             "SC_EVENTID" +
                             where.toStdString());
        };
        // The stored title is made of the VIP mark (PERSON.VIP = 1), the patient's name, the
        // subject and the treatment title, joined with " / ".
        QCOMPARE(data::toText(one("SC_EVENTTITLE")),
                 std::string("VIP - Muster, Erika / Kontrolle / Punktion"));
        // The label colour is taken from the treatment; value_or(0) makes a null value fail the
        // comparison.
        QCOMPARE(data::toInt(one("SC_LABELCOLOR")).value_or(0), 65280);
        QCOMPARE(data::toInt(one("PH_PATIENTID")).value_or(0), Muster);
        QCOMPARE(data::toInt(one("PH_TREATMENTID")).value_or(0), Punktion);

        // The day is shown again, so the entry's rectangle is on screen for the next click.
        open.showDay(day, 11);
        std::int32_t weberEntry = 0;
        // Returning false stops at the first entry starting in the 11:00 minute, which is the
        // Weber row.
        open.store.ForEachEntry(Weber, at(day, 11, 0), at(day, 11, 1),
                                [&](const data::StoreEntry& entry) {
                                    weberEntry = entry.entryId;
                                    return false;
                                });
        open.doubleClick(open.window->cxScheduler->EntryRect(weberEntry));
        // Reopening by double click loads the stored appointment, and the clicked entry's id
        // becomes ClickedLinkId.
        QCOMPARE(editor.EventId, eventId);
        QCOMPARE(editor.ClickedLinkId, weberEntry);
        QCOMPARE(editor.SC_EVENTSUBJECT->text(), QString("Kontrolle"));
        QCOMPARE(editor.LCB_SelTreat->currentText(), QString("Punktion"));
        QCOMPARE(editor.Draft.rows.size(), 2u);
        QCOMPARE(open.window->CurrentPatientId(), Muster);
        QVERIFY(editor.BtnDeletePatientEvent->isEnabled());
    }

    // Deleting asks; only Yes deletes, and the scheduler loses the entries at once.
    void deletingAsksAndTakesTheEntriesOutAtOnce() {
        const QDate day = week(12).addDays(3);
        insertAppointment(file_, 100700, true,
                          {{100701, Weber, at(day, 15, 0), at(day, 15, 30)},
                           {100702, Sono, at(day, 15, 30), at(day, 16, 0)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELEventEdit& editor = open.editor();
        // The appointment is opened through the store's entry of its first row.
        QVERIFY(editor.LoadEvent(open.store.FindEntry(100701), Muster, true, at(day, 15, 0)));
        dialogs_->answer(data::DialogAnswer::No);
        // With No queued, the question is asked but nothing is deleted: both link rows and the
        // EventId stay.
        editor.BtnDeletePatientEvent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_52"));
        // Only Yes and No are offered here.
        QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNo);
        QCOMPARE(number(file_, "select count(*) from LINKED_TO_RESOURCE where LT_EVENTID = 100700"),
                 2);
        QCOMPARE(editor.EventId, 100700);

        dialogs_->answer(data::DialogAnswer::Yes);
        editor.BtnDeletePatientEvent->click();
        // Exactly one more dialog is expected, the question; on failure, the last text shows what
        // else appeared.
        QVERIFY2(dialogs_->shown().size() == 2, qPrintable(dialogs_->shown().last().text));
        QCOMPARE(number(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 100700"), 0);
        QCOMPARE(number(file_, "select count(*) from LINKED_TO_RESOURCE where LT_EVENTID = 100700"),
                 0);
        // Both entries leave the store, not only the one the appointment was opened through.
        QVERIFY(open.store.FindEntry(100701) == nullptr);
        QVERIFY(open.store.FindEntry(100702) == nullptr);
        // The editor closes: EventId is -1 and the panel is hidden.
        QCOMPARE(editor.EventId, -1);
        QVERIFY(open.window->qxPanEventMaskBG->isHidden());
    }
};

// Creates the application object and runs the slots in their declaration order, which the language
// test relies on when it restores English.
QTEST_MAIN(EventEditTest)
#include "tests/appointments/EventEditTest.moc"
