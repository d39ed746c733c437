// The patient search box in the scheduler window on a real database: its keys and
// colours, the drop-down, one hit choosing the patient, the current patient and the
// appointment editor, "-", "Neuer Termin" and "Terminliste".

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "patients/CurrentPatient.h"
#include "patients/VEL_PatientList.h"
#include "patients/VEL_PatientManager.h"
#include "patients/VEL_PatientSearch.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/ShownScheduler.h"
#include "tests/support/TestServer.h"
#include "ui/ZOR_Images.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kestova;
using appointments::TVELEventEdit;
using data::NaiveMs;
using patients::TPatientSearchBox;
using patients::TPersonSearchField;
using test::EventTimeout;

namespace {

// Drives the scheduler window's patient search box end to end against a freshly created database.
// initTestCase seeds one staff resource, five persons and one stored patient appointment once, and
// each test then opens its own OpenScheduler, waits until it has loaded, and types, clicks or
// calls window methods before checking the box, the scheduler's current patient and the
// appointment editor. init resets the global current-patient values and creates a fresh
// ScriptedDialogs that cleanup deletes, so queued answers and recorded dialogs belong to one test.
// Modal windows are worked from a zero-delay timer queued before the click that opens them.
constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Anna = 1;    // Müller, Anna
constexpr std::int32_t Joerg = 2;   // Müller-Lang, Jörg
constexpr std::int32_t Max = 3;     // Mueller, Max
constexpr std::int32_t Vera = 4;    // a VIP
constexpr std::int32_t Schmidt = 5; // born on the same day as Anna
// 700 is the SC_EVENTID and 701 the LINKED_TO_RESOURCE_ID of the appointment seeded in
// initTestCase; the store is searched by the entry id, while the editor reports the event id.
constexpr std::int32_t StoredEvent = 700;
constexpr std::int32_t StoredEntry = 701;
// The day of the seeded appointment; at() builds every time on it, so selections and draft starts
// compare in the same NaiveMs form.
const QDate Day(2030, 3, 6);

// Converts a time on Day through data::toNaiveMs, e.g. at(14, 0) is 2030-03-06 14:00, the
// selection start used in theNewAppointmentButton.
NaiveMs at(int hour, int minute) {
    return data::toNaiveMs(Day, QTime(hour, minute));
}

// Runs one SQL statement as SYSDBA on the test database file; the seed rows and the extra
// appointment in closingTheEditorClearsTheCurrentPatient go through here.
void run(const std::string& file, const std::string& sql) {
    test::runAsSysdba(file, QString::fromStdString(sql));
}

// The scheduler window with everything it works with, shown and loaded.
struct OpenScheduler : test::ShownScheduler {
    using ShownScheduler::ShownScheduler;
    // box() and editor() hand out the window's own search box and appointment editor, so every
    // check reads live widget state.
    TPatientSearchBox& box() const { return *window->PatientSearch; }
    TVELEventEdit& editor() const { return *window->EventEdit; }
    QString boxText() const { return box().PopupPersonSuche->text(); }
    // Focuses, clears and fills the field before pressing Return, so each search replaces the
    // previous text instead of appending to it.
    void search(const QString& text) const {
        box().PopupPersonSuche->setFocus();
        box().PopupPersonSuche->clear();
        box().PopupPersonSuche->insert(text); // QTest types only ASCII
        QTest::keyClick(box().PopupPersonSuche, Qt::Key_Return);
    }
    // Reads PERSON_ID of every row of the box's result set in row order, so comparisons also check
    // the order of hits, e.g. {Max, Anna, Joerg} for "m?ller".
    std::vector<std::int32_t> foundPersons() const {
        std::vector<std::int32_t> persons;
        const data::TQXFBDataSet& found = box().dtFindPerson;
        // The column index is looked up by name once, so the loop does not depend on where
        // PERSON_ID sits among the columns.
        const int field = found.FieldByName("PERSON_ID").Index();
        for (int row = 0; row < found.RecordCount(); ++row) {
            persons.push_back(found.valueAt(row, field).toInt());
        }
        return persons;
    }
    // The stored patient appointment of Anna, opened in the editor.
    void openStoredAppointment() const {
        // The store is refreshed first so it holds the seeded entry; QVERIFY and QCOMPARE in this
        // helper return only from the helper, so a failure is recorded but the calling test keeps
        // running.
        window->BringStoreUpToDate();
        const data::StoreEntry* entry = store.FindEntry(StoredEntry);
        QVERIFY(entry);
        // The entry's own patientId and start are passed, so the editor opens Anna's appointment
        // at 10:00; EventId becoming 700 confirms the entry maps to the seeded SCHEDULEREVENT.
        QVERIFY(editor().LoadEvent(entry, entry->patientId, true, entry->start));
        QCOMPARE(editor().EventId, StoredEvent);
    }
    // The editor counts as shown while its background panel is not hidden; EventId stays readable
    // after closing, which closingTheEditorClearsTheCurrentPatient relies on.
    bool editorShown() const { return !window->qxPanEventMaskBG->isHidden(); }
};

} // namespace

// Each private slot is a test function that QTest runs in declaration order, with initTestCase
// once before all of them and init and cleanup around each.
class PatientSearchBoxTest : public QObject {
    Q_OBJECT

    std::string file_;
    // Scripted dialog service for the running test: created in init, deleted in cleanup, and used
    // through answer() to queue replies and shown() to count the dialogs raised.
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void initTestCase() {
        // The German default locale is set before any window is built; the grid check expects
        // birth dates written as 05.03.1980.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ui::TZORImages::instance().SetCurrentUser(QStringLiteral("planer"));
        // One database serves the whole run and nothing is rolled back, so rows a test writes,
        // such as appointment 710, are still there for the tests after it.
        file_ = test::createDatabase("patient_search_box");
        // Seeds Dr. Weber as resource 1000001, five persons whose names, numbers and birth dates
        // keep the searches apart (Müller, Müller-Lang and Mueller; P-1xx against p-7; two persons
        // born 1980-03-05), Vera with VIP set, and appointment 700 for Anna on Weber from 10:00 to
        // 10:30.
        for (const char* sql : {
                 "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
                 "SC_RESOURCE_STAFF_GROUPID) values (1000001, 'Dr. Weber', 2)",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM) "
                 "values (1, 'P-100', 'Müller', 'Anna', '1980-03-05')",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM) "
                 "values (2, 'P-101', 'Müller-Lang', 'Jörg', '1975-12-24')",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM) "
                 "values (3, 'p-7', 'Mueller', 'Max', '1980-03-15')",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM, "
                 "VIP) values (4, 'P-200', 'Vogel', 'Vera', '1966-07-01', 1)",
                 "insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GEBURTSDATUM) "
                 "values (5, 'P-300', 'Schmidt', 'Max', '1980-03-05')",
                 "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                 "SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, "
                 "SC_EVENTOPTIONS, SC_STATUSID, SC_EVENTTYPE) values (700, '2030-03-06 10:00', "
                 "'2030-03-06 10:30', 'Kontrolle', 'Müller, Anna / Kontrolle', 3, 1, 2, 0, 0)",
                 "insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (700, 1)",
                 "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                 "LT_RESOURCEID, BEGINN, ENDE) values (701, 700, 1000001, '2030-03-06 10:00', "
                 "'2030-03-06 10:30')",
                 "update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 15, SS_REFRESHON = 0",
             }) {
            run(file_, sql);
        }
    }

    void init() {
        dialogs_ = new data::ScriptedDialogs;
        // The current-patient values are globals, so each test starts from id 0, number "0" and no
        // text, the same state that a search without hits leaves behind.
        patients::CurrentPatientId = 0;
        patients::CurrentPatientNumber = QStringLiteral("0");
        patients::CurrentPatientText.clear();
    }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // A text ending in an asterisk finds what the text alone finds: names and patient
    // numbers from their beginning, in capitals; several hits open the drop-down.
    void anAsteriskFindsWhatTheTextAloneFinds() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // Both texts must give the same two hits; Max is not among them, so ü does not match ue
        // here, and two hits only open the drop-down, leaving no current patient and a white box.
        for (const QString& text : {QStringLiteral("müller"), QStringLiteral("müller*")}) {
            // The drop-down is closed before each search so DroppedDown() reports only what this
            // search did.
            open.box().CloseUp();
            open.search(text);
            QCOMPARE(open.foundPersons(), std::vector<std::int32_t>({Anna, Joerg}));
            QVERIFY(open.box().DroppedDown());
            // The grid's model and the count label must both reflect the same two rows as the
            // result set.
            QCOMPARE(open.box().QX_cxGrid1->model()->rowCount(), 2);
            QCOMPARE(open.box().LabRowCount->text(), QString("Count: 2"));
            QCOMPARE(open.window->CurrentPatientId(), 0);
            QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
        }
        // "?" stands for any text, and patient numbers count in capitals.
        open.box().CloseUp();
        // "?" covers ü in Müller and ue in Mueller, giving three hits; the expected list puts Max
        // first, so the order returned is checked too.
        open.search("m?ller");
        QCOMPARE(open.foundPersons(), std::vector<std::int32_t>({Max, Anna, Joerg}));
        open.box().CloseUp();
        // Lower-case "p-1" matches P-100 and P-101 but neither p-7 nor P-200 or P-300.
        open.search("p-1");
        QCOMPARE(open.foundPersons(), std::vector<std::int32_t>({Anna, Joerg}));
    }

    // A date part is looked for in the birth date written with a four-digit and with a
    // two-digit year.
    void aDatePartFindsTheBirthDateWithEitherYear_data() {
        // Each row gives a search text and the expected hits in order; the test also expects the
        // drop-down open exactly when more than one person is found.
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<std::int32_t>>("persons");
        QTest::newRow("four-digit year")
            << "05.03.1980" << std::vector<std::int32_t>{Anna, Schmidt};
        QTest::newRow("two-digit year") << "05.03.80" << std::vector<std::int32_t>{Anna, Schmidt};
        // "15.03." matches only Max's 1980-03-15, not the two persons born on 05.03.
        QTest::newRow("day and month") << "15.03." << std::vector<std::int32_t>{Max};
        // A bare year matches the three persons born in 1980.
        QTest::newRow("a year") << "1980" << std::vector<std::int32_t>{Max, Anna, Schmidt};
        // Month and two-digit year: "12.75" matches only Jörg's 1975-12-24.
        QTest::newRow("month and short year") << "12.75" << std::vector<std::int32_t>{Joerg};
    }
    void aDatePartFindsTheBirthDateWithEitherYear() {
        QFETCH(QString, text);
        QFETCH(std::vector<std::int32_t>, persons);
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.search(text);
        QCOMPARE(open.foundPersons(), persons);
        // A single hit chooses the patient without opening the list, so DroppedDown must equal
        // having several hits.
        QCOMPARE(open.box().DroppedDown(), persons.size() > 1);
    }

    // One hit becomes the current patient at once; the box shows its name in white, a VIP
    // with the picture beside it.
    void oneHitChoosesThePatient() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // "mueller" finds only Max, so he becomes current at once and the box shows "surname,
        // first name".
        open.search("mueller");
        QVERIFY(!open.box().DroppedDown());
        QCOMPARE(open.window->CurrentPatientId(), Max);
        // The number is kept as stored, in lower case.
        QCOMPARE(patients::CurrentPatientNumber, QString("p-7"));
        QCOMPARE(open.boxText(), QString("Mueller, Max"));
        QCOMPARE(patients::CurrentPatientText, QString("Mueller, Max"));
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
        QVERIFY(open.box().cxImageVIP->isHidden());
        QCOMPARE(open.editor().PatientId, Max); // the closed editor takes it for the next

        // Vera is a VIP: after a search the picture shows, but the box keeps the normal colour.
        open.search("vogel");
        QCOMPARE(open.window->CurrentPatientId(), Vera);
        QVERIFY(!open.box().cxImageVIP->isHidden());
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
        // Made current in another way, a VIP has the yellow box.
        open.window->SetCurrentPatient(Vera);
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::VipColour);
        // Switching back to Max restores the normal colour and hides the picture, so the VIP look
        // is not left behind.
        open.window->SetCurrentPatient(Max);
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
        QVERIFY(open.box().cxImageVIP->isHidden());
    }

    // No hit colours the box and leaves no current patient; Esc clears the text in
    // another colour, and emptying the text makes the box white again.
    void noHitAndEscColourTheBox() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.search("mueller");
        QCOMPARE(open.window->CurrentPatientId(), Max);
        // "Xaver" matches nobody: Max stops being current, the global number goes back to "0", and
        // the typed text stays in the box.
        open.search("Xaver");
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NotFoundColour);
        QCOMPARE(open.window->CurrentPatientId(), 0);
        QCOMPARE(patients::CurrentPatientNumber, QString("0"));
        QVERIFY(!open.box().DroppedDown());
        QCOMPARE(open.boxText(), QString("Xaver"));

        // The first Esc empties the text and gives the box the cleared colour, different from both
        // the normal and the not-found one.
        QTest::keyClick(open.box().PopupPersonSuche, Qt::Key_Escape);
        QCOMPARE(open.boxText(), QString());
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::ClearedColour);
        QTest::keyClick(open.box().PopupPersonSuche, Qt::Key_Escape); // nothing left to clear
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::ClearedColour);

        open.search("Xaver");
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NotFoundColour);
        // Deleting the whole text by keyboard brings back the normal colour; the check follows the
        // key press directly, without waiting.
        open.box().PopupPersonSuche->selectAll();
        QTest::keyClick(open.box().PopupPersonSuche, Qt::Key_Delete);
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
    }

    // Down opens the drop-down after searching; Enter on a row chooses it, Esc closes the
    // drop-down without choosing.
    void theDropDownChoosesItsCurrentRow() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // Text inserted without Return: Down both runs the search and opens the list, as the hits
        // checked next show.
        open.box().PopupPersonSuche->insert("müller");
        QTest::keyClick(open.box().PopupPersonSuche, Qt::Key_Down);
        QVERIFY(open.box().DroppedDown());
        QCOMPARE(open.foundPersons(), std::vector<std::int32_t>({Anna, Joerg}));
        // Preview line of Anna's row; the seeded persons have no address or phone numbers, so each
        // part shows as "-".
        QCOMPARE(open.box().QX_cxGrid1->previewText(0), QString("-, -   Tel.: -   Mobil: -"));
        // Column 5 of the grid holds the birth date in German format.
        QCOMPARE(open.box().QX_cxGrid1->model()->index(0, 5).data().toString(),
                 QString("05.03.1980"));
        // Esc on the grid closes the list and chooses nobody.
        QTest::keyClick(open.box().QX_cxGrid1, Qt::Key_Escape);
        QVERIFY(!open.box().DroppedDown());
        QCOMPARE(open.window->CurrentPatientId(), 0);

        // PageDown reopens the list over the same hits; Down moves to the second row, Jörg, and
        // Return chooses him and closes the list.
        QTest::keyClick(open.box().PopupPersonSuche, Qt::Key_PageDown);
        QVERIFY(open.box().DroppedDown());
        QTest::keyClick(open.box().QX_cxGrid1, Qt::Key_Down);
        QTest::keyClick(open.box().QX_cxGrid1, Qt::Key_Return);
        QVERIFY(!open.box().DroppedDown());
        QCOMPARE(open.window->CurrentPatientId(), Joerg);
        QCOMPARE(open.boxText(), QString("Müller-Lang, Jörg"));
    }

    // Another patient while the editor shows a stored patient appointment starts a new
    // appointment for that patient; if the user keeps the changed open appointment, the
    // box shows its patient again.
    void anotherPatientWhileAStoredPatientAppointmentIsOpen() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // Opening Anna's stored appointment makes her the current patient and puts her name in the
        // box.
        open.openStoredAppointment();
        QCOMPARE(open.window->CurrentPatientId(), Anna);
        QCOMPARE(open.boxText(), QString("Müller, Anna"));

        // Another patient while the unmodified stored appointment is open turns the editor into a
        // new appointment (EventId 0) whose draft carries Max, and no dialog is raised.
        open.search("mueller");
        QCOMPARE(open.editor().EventId, 0);
        QCOMPARE(open.editor().PatientId, Max);
        QCOMPARE(open.editor().Draft.record.patientId, Max);
        QVERIFY(open.editorShown());
        QCOMPARE(open.window->CurrentPatientId(), Max);
        QCOMPARE(dialogs_->shown().size(), 0);

        // Second round: the subject is changed so the editor is Modified, and Abort is queued
        // before the search raises the question.
        open.openStoredAppointment();
        open.editor().SC_EVENTSUBJECT->setText("Kontrolle und Gespräch");
        QVERIFY(open.editor().Modified);
        dialogs_->answer(data::DialogAnswer::Abort);
        open.search("mueller");
        QCOMPARE(dialogs_->shown().size(), 1);
        // The question shown is the editor's IDS_0 text from its language table.
        QCOMPARE(dialogs_->shown()[0].text,
                 appointments::TVELEventEdit_Texts().text(QStringLiteral("IDS_0")));
        // Abort keeps the stored appointment, its patient and its change, and the box goes back to
        // Anna instead of showing Max.
        QCOMPARE(open.editor().EventId, StoredEvent);
        QCOMPARE(open.editor().PatientId, Anna);
        QVERIFY(open.editor().Modified);
        QCOMPARE(open.window->CurrentPatientId(), Anna);
        QCOMPARE(open.boxText(), QString("Müller, Anna"));
        open.editor().CancelEdit();
    }

    // "-" empties the box and the current patient: a stored patient appointment gives way
    // to a new one without a patient, a new appointment just loses its patient.
    void theDashEmptiesTheSearch() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.openStoredAppointment();
        // "-" on a stored appointment leaves the editor shown, now with a new appointment (EventId
        // 0) and no patient.
        open.box().cxBtnEmptyPatientSearch->click();
        QCOMPARE(open.boxText(), QString());
        QCOMPARE(open.window->CurrentPatientId(), 0);
        QCOMPARE(open.editor().EventId, 0);
        QCOMPARE(open.editor().PatientId, 0);
        QVERIFY(open.editorShown());

        open.search("mueller");
        QCOMPARE(open.editor().EventId, 0);
        QCOMPARE(open.editor().PatientId, Max);
        // "-" on a new appointment only removes its patient; neither click raised a dialog, as the
        // count of 0 shows.
        open.box().cxBtnEmptyPatientSearch->click();
        QCOMPARE(open.editor().EventId, 0);
        QCOMPARE(open.editor().PatientId, 0);
        QCOMPARE(open.window->CurrentPatientId(), 0);
        QCOMPARE(open.box().BoxColour(), TPersonSearchField::NormalColour);
        QCOMPARE(dialogs_->shown().size(), 0);
        open.editor().CancelEdit();
    }

    // Closing the editor clears the current patient without opening anything, also after
    // deleting a changed appointment.
    void closingTheEditorClearsTheCurrentPatient() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.openStoredAppointment();
        // CancelEdit hides the editor and sets EventId to -1, distinct from 0 for a new
        // appointment, and clears the current patient and the box text.
        open.editor().CancelEdit();
        QVERIFY(!open.editorShown());
        QCOMPARE(open.editor().EventId, -1);
        QCOMPARE(open.window->CurrentPatientId(), 0);
        QCOMPARE(open.boxText(), QString());

        // Adds appointment 710 for Max on Weber at 12:00 with resource link 711, then refreshes
        // the store so entry 711 can be found.
        run(file_, "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                   "SC_EVENTSUBJECT, SC_EVENTSTATE, SC_PATIENTEVENT, SC_EVENTOPTIONS, "
                   "SC_STATUSID, SC_EVENTTYPE) values (710, '2030-03-06 12:00', "
                   "'2030-03-06 12:30', 'Beratung', 3, 1, 2, 0, 0)");
        run(file_, "insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (710, 3)");
        run(file_, "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                   "LT_RESOURCEID, BEGINN, ENDE) values (711, 710, 1000001, "
                   "'2030-03-06 12:00', '2030-03-06 12:30')");
        open.window->BringStoreUpToDate();
        const data::StoreEntry* entry = open.store.FindEntry(711);
        QVERIFY(entry);
        QVERIFY(open.editor().LoadEvent(entry, entry->patientId, true, entry->start));
        open.editor().SC_EVENTSUBJECT->setText("Beratung, verschoben");
        // One Yes is queued; the delete question takes it, and the count of 1 shows that the
        // changed subject raised no second question.
        dialogs_->answer(data::DialogAnswer::Yes);
        open.editor().DeleteEvent();
        QCOMPARE(dialogs_->shown().size(), 1); // only whether to delete
        QVERIFY(!open.editorShown());
        QCOMPARE(open.window->CurrentPatientId(), 0);
    }

    // "Neuer Termin" starts a new appointment for the current patient at the start of the
    // selection.
    void theNewAppointmentButton() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        open.search("vogel");
        // Selects 14:00 to 14:30 in Weber's column; the checks cover the resource and the start of
        // the single draft row.
        open.window->SelectTimeRange(Weber, at(14, 0), at(14, 30));
        open.box().sBtnNewEvent->click();
        QVERIFY(open.editorShown());
        QCOMPARE(open.editor().EventId, 0);
        QCOMPARE(open.editor().PatientId, Vera);
        QCOMPARE(open.editor().Draft.rows.size(), 1u);
        QCOMPARE(open.editor().Draft.rows[0].resourceId, Weber);
        QCOMPARE(open.editor().Draft.rows[0].start, at(14, 0));
        open.editor().CancelEdit();
    }

    // "Terminliste" shows the current patient's appointments; the one double-clicked
    // there opens in the editor, and a patient chosen there becomes the current one.
    void theAppointmentListOpensWhatWasChosenThere() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // "p-100" is Anna's number, a single hit; with a current patient the Terminliste button is
        // enabled.
        open.search("p-100");
        QCOMPARE(open.window->CurrentPatientId(), Anna);
        QVERIFY(open.box().cxBtnPatientEventList->isEnabled());
        std::int32_t listed = -1;
        // Queued before the click: when it runs, the lambda waits for the patient list to be the
        // active modal widget, records the person it lists and double-clicks the first appointment
        // row on the current page.
        QTimer::singleShot(0, [&listed] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<patients::TVELPatientList*>(
                                         QApplication::activeModalWidget()) != nullptr,
                                     EventTimeout);
            auto* list =
                qobject_cast<patients::TVELPatientList*>(QApplication::activeModalWidget());
            listed = list->CurrentPersonId;
            list->cxGridEventsCellDblClick(patients::TVELPatientList::CurrentPage, 0);
        });
        // When the click returns, listed holds Anna and the editor shows the stored appointment
        // 700.
        open.box().cxBtnPatientEventList->click();
        QCOMPARE(listed, Anna);
        QVERIFY(open.editorShown());
        QCOMPARE(open.editor().EventId, StoredEvent);
        open.editor().CancelEdit();

        // Second run: Vera is loaded in the list and Close is pressed, which must make her the
        // scheduler's current patient.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<patients::TVELPatientList*>(
                                         QApplication::activeModalWidget()) != nullptr,
                                     EventTimeout);
            auto* list =
                qobject_cast<patients::TVELPatientList*>(QApplication::activeModalWidget());
            list->LoadPatient(Vera);
            list->cxBtnClose->click();
        });
        open.box().cxBtnPatientEventList->click();
        QCOMPARE(open.window->CurrentPatientId(), Vera);
        QCOMPARE(open.boxText(), QString("Vogel, Vera"));
    }

    // The new-patient button opens the patient manager with nobody loaded; the patient
    // taken there becomes the scheduler's current one.
    void theNewPatientButtonOpensThePatientManager() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        std::int32_t loadedAtOpen = -1;
        // Same pattern for the patient manager: the value read on opening must be 0, and Vera,
        // loaded and confirmed with OK, becomes current.
        QTimer::singleShot(0, [&loadedAtOpen] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<patients::TVELPatientManager*>(
                                         QApplication::activeModalWidget()) != nullptr,
                                     EventTimeout);
            auto* manager =
                qobject_cast<patients::TVELPatientManager*>(QApplication::activeModalWidget());
            loadedAtOpen = manager->LoadedPersonId;
            manager->LoadPatient(Vera);
            manager->BtnOK->click();
        });
        open.box().sBtnNewPatient->click();
        QCOMPARE(loadedAtOpen, 0);
        QCOMPARE(open.window->CurrentPatientId(), Vera);
        QCOMPARE(open.boxText(), QString("Vogel, Vera"));
    }

    void theBoxFollowsTheLanguage() {
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        // The hint starts in English, the language this test restores at its end.
        QCOMPARE(open.box().LabSearchHint->text(),
                 QString("(Search by surname, date of birth or patient ID)"));
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
        // Only the first check waits with QTRY in case the texts change after the call returns;
        // once the hint has changed, the other texts are compared directly.
        QTRY_COMPARE_WITH_TIMEOUT(open.box().LabSearchHint->text(),
                                  QString("(Suche nach Name, Geburtsdatum oder Patient ID)"),
                                  EventTimeout);
        QCOMPARE(open.box().cxBtnEmptyPatientSearch->toolTip(), QString("Suche leeren"));
        QCOMPARE(open.box().cxBtnPatientEventList->text(), QString("Terminliste"));
        QCOMPARE(open.box().sBtnNewEvent->text(), QString("Neuer Termin"));
        // Header of grid column 2 is the surname.
        QCOMPARE(open.box().QX_cxGrid1->model()->headerData(2, Qt::Horizontal).toString(),
                 QString("Nachname"));
        // Restores English and waits until a tooltip follows it.
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::English);
        QTRY_COMPARE_WITH_TIMEOUT(open.box().cxBtnPatientEventList->toolTip(),
                                  QString("Appointments list for selected patient"), EventTimeout);
    }
};

// Creates the application object the widgets need and runs the test slots.
QTEST_MAIN(PatientSearchBoxTest)
#include "tests/patients/PatientSearchBoxTest.moc"
