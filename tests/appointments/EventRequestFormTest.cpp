// The appointment-request window on a real database, with the editor in a stand-in for
// the scheduler window: the day filter, entering a request, the patient search on its
// worker, taking a request over into the editor (and stopping when the editor keeps its
// appointment or nothing is free), removing the request when its appointment is saved,
// deleting and cancelling requests, the length of a request's treatment, the editor's
// hand-over of its appointment, and the offer of the time a deleted appointment freed.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventRequestForm.h"
#include "appointments/VEL_EventRequestForm_Lang.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "patients/CurrentPatient.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/appointments/EditorFixture.h"
#include "tests/appointments/RequestWindowWaits.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace kestova;
using appointments::TVELEventEdit;
using appointments::TVELEventRequestFM;
using data::NaiveMs;
using scheduling::AppointmentRequest;
using test::EventTimeout;
using test::OnRequestWindow;

namespace {

using namespace kestova::test::editor;

// Musterfrau and Klein match PERSON_ID 2 and 3 of the persons inserted in initTestCase. The
// patient search and the WAITINGLIST checks compare against these ids.
constexpr std::int32_t Musterfrau = 2;
constexpr std::int32_t Klein = 3;

// Thursdays of weeks well away from today; each test keeps to a week of its own.
QDate week(int n) {
    // Each n moves seven days on from Thursday 2031-06-05, so week(3) is 2031-06-26 and
    // week(3).addDays(1) is a Friday. All tests share one database for the whole run, so a test
    // that reused another's week would see that test's requests and bookings in its day list and
    // its free-time search.
    return QDate(2031, 6, 5).addDays(7 * n);
}

// Runs one statement as SYSDBA on the test database. The seeding helpers below go through it
// rather than through the program's connection, so rows are written outside the form under test.
void run(const std::string& file, const QString& sql) {
    test::runAsSysdba(file, sql);
}

// Opens its own attachment and transaction for a single scalar query and converts the result to an
// integer. A result that cannot be converted gives -1, so a broken query fails a comparison with 0
// or 1 instead of passing as zero.
std::int64_t count(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    return data::toInt(tx.scalar(sql.toStdString())).value_or(-1);
}

QString requestText(const char* id) {
    // Looks up one of the request window's texts by its id, so assertions compare against exactly
    // what the window displays rather than a copied string.
    return appointments::TVELEventRequestFM_Texts().text(QString::fromLatin1(id));
}

QString calendarOrNull(std::int32_t id) {
    // In these tests 0 stands for "no calendar" or "no linked appointment" and is written as SQL
    // NULL. Any other id goes in as its number.
    return id != 0 ? QString::number(id) : QStringLiteral("NULL");
}

void insertRequest(const std::string& file, std::int32_t id, std::int32_t patient, const QDate& day,
                   std::int32_t c1, std::int32_t c2 = 0, int dayPart = 0, int duration = 30,
                   std::int32_t linked = 0) {
    // The %1 placeholder appears twice, so request 101 gets the title 'Wunsch 101'. dayPart goes
    // to WA_TIME and duration, in minutes, to WA_DURATION. For example, insertRequest(..., 401,
    // Muster, day, Weber, Roth, 0, 40) yields a 40-minute request for any part of the day with
    // Roth as alternative, which the editor later shows as 40 * MsPerMinute.
    run(file, QString("insert into WAITINGLIST (WA_WAITINGID, WA_PATIENTID, WA_WAITINGDATE, "
                      "WA_TIME, WA_DURATION, WA_RESOURCEID, WA_RESOURCEID2, WA_WAITINGTITLE, "
                      "WA_LINKEDEVENT) values (%1, %2, '%3', %4, %5, %6, %7, 'Wunsch %1', %8)")
                  .arg(id)
                  .arg(patient)
                  .arg(day.toString(Qt::ISODate))
                  .arg(dayPart)
                  .arg(duration)
                  .arg(calendarOrNull(c1), calendarOrNull(c2), calendarOrNull(linked)));
}

// True only when exactly one WAITINGLIST row has the id; a missing row and a failed query both
// give false.
bool requestExists(const std::string& file, std::int32_t id) {
    return count(file,
                 QString("select count(*) from WAITINGLIST where WA_WAITINGID = %1").arg(id)) == 1;
}

// The calendar is booked on the day between the two times ("HH:mm").
void book(const std::string& file, std::int32_t eventId, std::int32_t calendar, const QDate& day,
          const QString& from, const QString& to) {
    // Both rows get the same day string, so "08:00" to "18:00" on 2031-06-26 becomes '2031-06-26
    // 08:00' to '2031-06-26 18:00' in the appointment and in its calendar link.
    const QString d = day.toString(Qt::ISODate);
    run(file, QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                      "SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, SC_EVENTOPTIONS, "
                      "SC_STATUSID, SC_EVENTTYPE) values (%1, '%2 %3', '%2 %4', 'Voll', 3, "
                      "1, 2, 0, 0)")
                  .arg(eventId)
                  .arg(d, from, to));
    // The LINKED_TO_RESOURCE row ties the booked span to the calendar with the same start and end
    // as the appointment. The free-time searches in the tests expect the calendar to be busy over
    // exactly that span.
    run(file, QString("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                      "LT_RESOURCEID, BEGINN, ENDE) values (NULL, %1, %2, '%3 %4', "
                      "'%3 %5')")
                  .arg(eventId)
                  .arg(calendar)
                  .arg(d, from, to));
}

void bookWholeDay(const std::string& file, std::int32_t eventId, std::int32_t calendar,
                  const QDate& day) {
    // 08:00 to 18:00 is the whole working day seeded in initTestCase for each weekday, so
    // afterwards the calendar has no free time left on that day.
    book(file, eventId, calendar, day, QStringLiteral("08:00"), QStringLiteral("18:00"));
}

// The editor in its panel, and the request window over it.
struct OpenEditor : EditorInPanel {
    using EditorInPanel::EditorInPanel;
    // Builds the request window without a parent, on the fixture's editor and connection, in
    // ListMode unless told otherwise. Each call makes a fresh window that the caller owns through
    // the returned pointer.
    std::unique_ptr<TVELEventRequestFM> form(int mode = TVELEventRequestFM::ListMode) {
        return std::make_unique<TVELEventRequestFM>(nullptr, mode, *editor, *connection);
    }
};

std::vector<std::int32_t> shownIds(const TVELEventRequestFM& form) {
    std::vector<std::int32_t> ids;
    // Ids come in the model's row order, so tests that compare whole vectors also check how the
    // window orders its list.
    for (const AppointmentRequest& request : form.RequestModel->Rows()) {
        ids.push_back(request.id);
    }
    return ids;
}

void selectRow(TVELEventRequestFM& form, std::int32_t id) {
    const auto& rows = form.RequestModel->Rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const AppointmentRequest& r) { return r.id == id; });
    // QVERIFY in a helper returns from the helper only; the failure is still recorded for the
    // running test function.
    QVERIFY(found != rows.end());
    // The tests rely on making a row current in the grid to load that request into the window.
    // After selectRow for request 301, the window is editing and Current holds that request's
    // linked appointment.
    form.cxGrid1->setCurrentIndex(form.RequestModel->index(int(found - rows.begin()), 0));
}

} // namespace

// All test functions run against one database created once in initTestCase. Requests and
// appointments stay in it between functions, which is why each test takes its own week and id
// range. Before every function and data row a fresh set of scripted dialog answers is made.
class EventRequestFormTest : public QObject {
    Q_OBJECT

    std::string file_;
    // Created in init and deleted in cleanup. Tests queue answers with answer() in the order the
    // questions come and read back what was shown, so every shown() count also checks how many
    // questions were asked.
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void initTestCase() {
        // createDatabase is called once per run; everything seeded below is shared by all tests.
        file_ = test::createDatabase("event_requests");
        // Monday to Friday, 08:00 to 18:00, for one calendar, filled per calendar with arg(). The
        // Thursdays from week() and the Fridays one day later fall on these working days.
        const QString workingTime =
            "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, MO_BEGINN, "
            "MO_ENDE, DI_BEGINN, DI_ENDE, MI_BEGINN, MI_ENDE, DO_BEGINN, DO_ENDE, FR_BEGINN, "
            "FR_ENDE, TERMINARTEN, MAXTERMINE) values (next value for RESOURCE_WORKTIME_ID_GEN, "
            "%1, '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', "
            "'08:00', '18:00', '11111111111111111111', 1)";
        // Two calendars with working time, three patients, the scheduler settings and one
        // treatment lasting '01:30'. Later tests read the patients' names, birth dates and
        // PATIENT_IDs back through the patient search, and the last test reads the treatment's
        // length.
        for (const QString& sql : {
                 QString("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                         "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (1000001, "
                         "'Dr. Weber', 2)"),
                 QString("insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                         "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values (1000002, "
                         "'Dr. Roth', 2)"),
                 workingTime.arg(Weber),
                 workingTime.arg(Roth),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                         "GEBURTSDATUM) values (1, 'P-100', 'Muster', 'Erika', '1980-03-05')"),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                         "GEBURTSDATUM) values (2, 'P-200', 'Musterfrau', 'Eva', '1975-11-20')"),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                         "GEBURTSDATUM) values (3, 'P-300', 'Klein', 'Ida', '1990-01-15')"),
                 QString("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 15, SS_REFRESHON = 0"),
                 QString("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                         "TR_TREATMENTDURATION) values (1, 'Punktion', '01:30')"),
             }) {
            run(file_, sql);
        }
    }

    // A new dialog script for each test function or data row, so answers left over by one test
    // cannot be used up by the next.
    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        // Setting the pointer to nullptr after the delete means no later code reaches the freed
        // script through dialogs_.
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // The day shows its requests only; "from the chosen day" shows later ones too, by
    // date, and the caption keeps the chosen day.
    void theDayFilterAndTheDayAndLater() {
        // week(0) is 2031-06-05. Request 102 lies two days later, on the Saturday, so it appears
        // only once later days are included.
        const QDate day = week(0);
        insertRequest(file_, 101, Muster, day, Weber);
        insertRequest(file_, 102, Klein, day.addDays(2), Roth);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        QCOMPARE(shownIds(*form), (std::vector<std::int32_t>{101}));
        QVERIFY(form->cxBtnSetEvent->isEnabled());
        form->cxBtnEventsFromToday->click();
        // With later days included, 102 follows 101 because the list is ordered by date. The
        // caption still names the chosen day, as IDS_3 followed by 05.06.2031.
        QCOMPARE(shownIds(*form), (std::vector<std::int32_t>{101, 102}));
        QCOMPARE(form->PanCaption->text(), requestText("IDS_3") + day.toString("dd.MM.yyyy"));
        // Patients are shown as "surname, given name", read from the PERSON row inserted for
        // Muster.
        QCOMPARE(form->RequestModel->Rows().front().name, QStringLiteral("Muster, Erika"));
        // a day without requests
        form->SetDate(day.addDays(1));
        // The selection handler is called after SetDate so the list is read for the new day.
        // Request 102 lies one day further on, yet the count is 0, so after this call only the new
        // day's requests are listed.
        form->cxReqDateNav1SelectionChanged();
        QCOMPARE(form->RequestModel->rowCount(), 0);
        // With no row there is nothing to take over or delete, so both buttons are off.
        QVERIFY(!form->cxBtnSetEvent->isEnabled());
        QVERIFY(!form->cxBtnDeleteEvtRequest->isEnabled());
    }

    // A new request takes the day and the default length; without a patient it cannot
    // be saved, the window stays in entry with the values; with one it is stored.
    void enteringARequestNeedsAPatient() {
        const QDate day = week(1);
        OpenEditor open(file_);
        auto form = open.form();
        // DefaultDuration is set before the new request is started; the duration check below shows
        // that the entered request takes it as its length.
        form->DefaultDuration = 15;
        form->SetDate(day);
        form->show();
        // This button starts entering a new request for the selected day, with part of the day 0.
        form->cxBtnSaveEvtRequest->click();
        QVERIFY(form->EnteringRequest);
        QCOMPARE(form->Current.date, day);
        QCOMPARE(form->Current.dayPart, 0);
        QCOMPARE(form->cxDBTextDuration->value(), 15);
        form->cxDBTextTitle->setText(QStringLiteral("Kontrolle"));
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand. Without it
        // the typed title would not reach Current, and the title check after the failed save would
        // not hold.
        emit form->cxDBTextTitle->textEdited(form->cxDBTextTitle->text());
        // No patient has been chosen yet, so the save must show exactly one dialog, IDS_28. The
        // window stays in entry, the patient box is marked with MissingColour, and the typed title
        // is kept.
        form->cxBtnSetEvent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown().front().text, requestText("IDS_28"));
        QVERIFY(form->EnteringRequest);
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::MissingColour);
        QCOMPARE(form->Current.title, QStringLiteral("Kontrolle"));

        form->cxPopupEdit1->setText(QStringLiteral("Klein"));
        // The search runs on a worker thread, so the patient id is polled until the result arrives
        // or EventTimeout runs out.
        form->SearchRequestPatient(form->cxPopupEdit1->text());
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        form->cxBtnSetEvent->click();
        QVERIFY(!form->EnteringRequest);
        // Klein is person 3. The stored row has the 15 minutes from DefaultDuration, WA_TIME 0 for
        // the whole day, and the chosen day as its date.
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_PATIENTID = 3 "
                                      "and WA_DURATION = 15 and WA_TIME = 0 and "
                                      "WA_WAITINGTITLE = 'Kontrolle' and WA_WAITINGDATE = '%1'")
                                  .arg(day.toString(Qt::ISODate))),
                 1);
        QCOMPARE(form->RequestModel->rowCount(), 1);
    }

    // Title and note take what WA_WAITINGTITLE and WA_WAITINGNOTE hold, and no more.
    void aRequestTakesWhatItsColumnsHold() {
        // A Friday rather than week(1) itself, so the count below cannot meet the request stored
        // by the previous test.
        const QDate day = week(1).addDays(1);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        form->cxBtnSaveEvtRequest->click();
        QCOMPARE(form->cxDBTextTitle->maxLength(), 80);
        // 81 key presses against a limit of 80 leave 80 characters, as many as the test expects
        // WA_WAITINGTITLE to store.
        QTest::keyClicks(form->cxDBTextTitle, QString(81, QLatin1Char('t')));
        QCOMPARE(form->cxDBTextTitle->text().size(), 80);
        form->cxDBMemNOTE->setFocus();
        QTest::keyClicks(form->cxDBMemNOTE, "Bitte ");
        // insertPlainText does not go through key handling, so this checks that the 500-character
        // cap also holds for inserted text. "Bitte " takes 6 characters and only 494 of the 600
        // 'n' fit, which is why the text still starts with "Bitte n".
        form->cxDBMemNOTE->insertPlainText(QString(600, QLatin1Char('n')));
        QCOMPARE(form->cxDBMemNOTE->toPlainText().size(), 500);
        QVERIFY(form->cxDBMemNOTE->toPlainText().startsWith("Bitte n"));
        form->cxPopupEdit1->setText(QStringLiteral("Klein"));
        form->SearchRequestPatient(form->cxPopupEdit1->text());
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        form->cxBtnSetEvent->click();
        // An empty list shows the save went through without any question or warning.
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_WAITINGDATE = "
                                      "'%1' and char_length(WA_WAITINGTITLE) = 80 and "
                                      "char_length(WA_WAITINGNOTE) = 500")
                                  .arg(day.toString(Qt::ISODate))),
                 1);
    }

    // The search runs on its worker: the birth date without leading zeros, a name part
    // anywhere; one hit becomes the request's patient and drops its booked appointment.
    void thePatientSearchOnItsWorker() {
        const QDate day = week(2);
        // The request is linked to appointment 999, which is not booked. The test only needs the
        // link to be set so it can see the search drop it.
        insertRequest(file_, 301, Klein, day, Weber, 0, 0, 30, 999);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 301);
        QVERIFY(form->Editing);
        QCOMPARE(form->Current.linkedEvent, 999);

        // Muster was born on 1980-03-05, yet the zero-padded form finds nobody: the box turns
        // MissingColour, no rows are found and no current patient is set.
        form->SearchRequestPatient(QStringLiteral("05.03.1980"));
        QTRY_COMPARE_WITH_TIMEOUT(form->PatientBoxColour(), TVELEventRequestFM::MissingColour,
                                  EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 0);
        QCOMPARE(patients::CurrentPatientId, 0);

        // Without leading zeros the same date finds exactly Muster. The single hit fills Current,
        // clears the linked appointment, shows "Muster, Erika" in the normal colour and counts one
        // row in the footer.
        form->SearchRequestPatient(QStringLiteral("5.3.1980"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Muster, EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 1);
        QCOMPARE(form->Current.linkedEvent, scheduling::NoLinkedEvent);
        QCOMPARE(form->cxPopupEdit1->text(), QStringLiteral("Muster, Erika"));
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::NormalColour);
        QCOMPARE(form->LabRowCount->text(), requestText("FooterCount").arg(1));

        // "uste" occurs in both "Muster" and "Musterfrau", so two hits come back and the popup
        // list opens. The popup is hidden so the next search starts without it.
        form->SearchRequestPatient(QStringLiteral("uste"));
        QTRY_COMPARE_WITH_TIMEOUT(form->FoundModel->rowCount(), 2, EventTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(form->PopupPanel->isVisible(), EventTimeout);
        form->PopupPanel->hide();

        // A search given up with Esc is not delivered.
        form->SearchRequestPatient(QStringLiteral("Klein"));
        // Esc right after starting the search ends it: the searcher no longer runs and the box
        // takes ClearedColour.
        QTest::keyClick(form->cxPopupEdit1, Qt::Key_Escape);
        QVERIFY(!form->PersonSearcher->Searching());
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::ClearedColour);
        // "P-300" is Klein's PATIENT_ID from initTestCase, so finding Klein by it shows that the
        // search also matches that column.
        form->SearchRequestPatient(QStringLiteral("P-300"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 1);
    }

    // The first calendar is booked all day: the alternative's first free time is taken,
    // for the request's length; saving the appointment removes the request.
    void takeOverFindsTheAlternativeAndSavingRemovesTheRequest() {
        const QDate day = week(3);
        // Weber is booked from 08:00 to 18:00, the whole working day, so only the alternative,
        // Roth, can take the request.
        bookWholeDay(file_, 4001, Weber, day);
        insertRequest(file_, 401, Muster, day, Weber, Roth, 0, 40);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 401);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        // A successful take-over hides the window. The editor then holds one row on Roth from
        // 08:00, the start of Roth's working day, lasting the request's 40 minutes.
        form->cxBtnSetEvent->click();
        QVERIFY(!form->isVisible());
        TVELEventEdit& editor = *open.editor;
        QCOMPARE(editor.SelectedResourceId, Roth);
        QCOMPARE(editor.Draft.rows.size(), std::size_t(1));
        QCOMPARE(editor.Draft.rows[0].resourceId, Roth);
        QCOMPARE(editor.Draft.rows[0].start, at(day, 8, 0));
        QCOMPARE(editor.Draft.rows[0].length, 40 * data::MsPerMinute);
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.TakenRequestId, 401);
        // The request survives the take-over itself. Only saving the appointment, which remembers
        // it as TakenRequestId 401, removes it.
        QVERIFY(requestExists(file_, 401));
        QVERIFY(editor.SaveAndClose(true));
        QVERIFY(!requestExists(file_, 401));
    }

    // An empty first calendar with an alternative searches the alternative; cancelling
    // the appointment keeps the request.
    void anEmptyFirstCalendarSearchesTheAlternativesAndCancelKeepsTheRequest() {
        const QDate day = week(4);
        // No first calendar, Roth as alternative, and the afternoon as part of the day; Roth has
        // nothing booked on that day.
        insertRequest(file_, 501, Muster, day, 0, Roth, scheduling::AfternoonPart, 30);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 501);
        dialogs_->answer(data::DialogAnswer::Yes);
        form->cxBtnSetEvent->click();
        TVELEventEdit& editor = *open.editor;
        QCOMPARE(editor.Draft.rows.size(), std::size_t(1));
        QCOMPARE(editor.Draft.rows[0].resourceId, Roth);
        // On a free calendar the test expects the afternoon search to start at 12:00.
        QCOMPARE(editor.Draft.rows[0].start, at(day, 12, 0));
        // Cancelling clears TakenRequestId, so nothing removes the request afterwards.
        editor.CancelEdit();
        QCOMPARE(editor.TakenRequestId, 0);
        QVERIFY(requestExists(file_, 501));
    }

    // Abort at the editor's question about its changed appointment: nothing is poured
    // into it, the window stays open and the request stays.
    void takeOverStopsWhenTheEditorKeepsItsAppointment() {
        const QDate day = week(5);
        insertRequest(file_, 601, Klein, day, Weber, 0, 0, 30);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        // Before the window opens, the editor gets an appointment for Muster at 09:00 on the next
        // day. Changing its subject marks it modified, so a take-over has to ask about it first.
        QVERIFY(editor.LoadEvent(nullptr, Muster, true, at(day.addDays(1), 9, 0)));
        editor.SC_EVENTSUBJECT->setText(QStringLiteral("geändert"));
        QVERIFY(editor.Modified);
        // A copy of the first row, kept to prove that the start is unchanged after the aborted
        // take-over.
        const auto before = editor.Draft.rows.front();
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 601);
        dialogs_->answer(data::DialogAnswer::Yes);   // IDS_12
        dialogs_->answer(data::DialogAnswer::Abort); // the editor's IDS_0
        // Both scripted answers are used, so two dialogs are shown. Because the editor's question
        // was aborted, the window stays visible, the editor keeps its patient, subject and start,
        // and no request is taken.
        form->cxBtnSetEvent->click();
        QCOMPARE(dialogs_->shown().size(), 2);
        QVERIFY(form->isVisible());
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.Draft.record.subject, QStringLiteral("geändert"));
        QCOMPARE(editor.Draft.rows.front().start, before.start);
        QCOMPARE(editor.TakenRequestId, 0);
        QVERIFY(requestExists(file_, 601));
        // Clears the changed state this test created, so the editor ends the test unmodified.
        editor.Modified = false;
    }

    // A booked appointment of the request is asked about; Yes deletes it before the search.
    void aBookedAppointmentIsDeletedOnYes() {
        const QDate day = week(6);
        // The request's linked appointment 7001 fills Weber's whole day, so no time would be free
        // unless it is deleted.
        bookWholeDay(file_, 7001, Weber, day);
        insertRequest(file_, 701, Muster, day, Weber, 0, 0, 30, 7001);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 701);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        dialogs_->answer(data::DialogAnswer::Yes); // delete the booked one
        // With both answers Yes, the booked appointment is deleted before the free-time search.
        // Event 7001 is gone, the host counts one waiting-room change, and Weber's day is free
        // again from 08:00.
        form->cxBtnSetEvent->click();
        QCOMPARE(count(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 7001"), 0);
        QCOMPARE(open.host.waitingroomChanges, 1);
        // the day is free again: the request gets the first time of it
        QCOMPARE(open.editor->Draft.rows.front().start, at(day, 8, 0));
    }

    // The freed time is offered only to requests of that day whose first calendar is a
    // freed one or none, or whose alternative is a freed one.
    void freedTimeSuitsOnlyMatchingRequests() {
        const QDate day = week(7);
        // Five requests for Muster: 801 on Weber, 802 without a calendar, 803 on Roth with Weber
        // as alternative, 804 on Roth only, and 805 on Weber a day later. With Weber freed on the
        // day, only 801, 802 and 803 may be offered.
        insertRequest(file_, 801, Muster, day, Weber);
        insertRequest(file_, 802, Muster, day, 0);
        insertRequest(file_, 803, Muster, day, Roth, Weber);
        insertRequest(file_, 804, Muster, day, Roth);
        insertRequest(file_, 805, Muster, day.addDays(1), Weber);
        // The free-time query is called directly on the program's connection, with no window
        // involved.
        auto connection = test::programConnection(file_);
        std::vector<std::int32_t> ids;
        for (const auto& r : scheduling::ReadRequestsForFreedTime(*connection, {Weber}, day)) {
            ids.push_back(r.id);
        }
        // Sorted because the check must not depend on the order in which the query returns its
        // rows.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (std::vector<std::int32_t>{801, 802, 803}));
        // day.addDays(2) has no request at all, so the result is empty.
        QVERIFY(scheduling::ReadRequestsForFreedTime(*connection, {Weber}, day.addDays(2)).empty());
    }

    // The calendar is booked from noon on: an afternoon request finds nothing, says so
    // and leaves the window open and the editor closed; a morning or all-day request
    // takes 08:00.
    void onlyTheMorningIsFree_data() {
        // dayPart is written to WA_TIME; found tells whether the search is expected to find free
        // time.
        QTest::addColumn<int>("dayPart");
        QTest::addColumn<bool>("found");
        QTest::newRow("afternoon") << scheduling::AfternoonPart << false;
        QTest::newRow("morning") << scheduling::MorningPart << true;
        QTest::newRow("all day") << 0 << true;
    }
    void onlyTheMorningIsFree() {
        QFETCH(int, dayPart);
        QFETCH(bool, found);
        // Each row takes its week, request id and booking id from its part of the day; 0 gives
        // week 8, request 900 and booking 9000. The parts must stay distinct so that no two rows
        // share a week.
        const QDate day = week(8 + dayPart);
        const std::int32_t id = 900 + dayPart;
        // Weber is busy from noon to the end of the working day, so only 08:00 to 12:00 is free.
        book(file_, 9000 + dayPart, Weber, day, QStringLiteral("12:00"), QStringLiteral("18:00"));
        insertRequest(file_, id, Muster, day, Weber, 0, dayPart, 30);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, id);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        form->cxBtnSetEvent->click();
        // Whatever the outcome, the request is still stored, because nothing was saved in the
        // editor.
        QVERIFY(requestExists(file_, id));
        // Afternoon case: after the IDS_12 answer, a second dialog, IDS_18 with an information
        // icon, reports that nothing is free. The window stays open with its take-over button on,
        // and the editor stays closed with its panel hidden, no rows and no taken request.
        if (!found) {
            QCOMPARE(dialogs_->shown().size(), 2);
            QCOMPARE(dialogs_->shown()[1].text, requestText("IDS_18"));
            QCOMPARE(dialogs_->shown()[1].icon, data::DialogIcon::Information);
            QVERIFY(form->isVisible());
            QVERIFY(!editor.IsOpen());
            QVERIFY(open.panel.isHidden());
            QCOMPARE(editor.TakenRequestId, 0);
            QVERIFY(editor.Draft.rows.empty());
            QVERIFY(form->cxBtnSetEvent->isEnabled());
            return;
        }
        // Morning or whole-day case: only IDS_12 was asked. The window hides and the editor opens
        // with one Weber row at 08:00, the first free time, and remembers the request.
        QCOMPARE(dialogs_->shown().size(), 1);
        QVERIFY(!form->isVisible());
        QVERIFY(editor.IsOpen());
        QCOMPARE(editor.Draft.rows.size(), std::size_t(1));
        QCOMPARE(editor.Draft.rows[0].resourceId, Weber);
        QCOMPARE(editor.Draft.rows[0].start, at(day, 8, 0));
        QCOMPARE(editor.TakenRequestId, id);
        editor.CancelEdit();
    }

    // Without calendars the appointment opens at 08:00 of the day without rows; saving
    // it asks for a calendar first, and once one is added it is stored and the request
    // leaves the list.
    void aRequestWithoutCalendarsOpensAtEightWithoutRows() {
        const QDate day = week(11);
        // Neither a calendar nor an alternative, with the afternoon as part of the day and 40
        // minutes. The test expects the editor to open at 08:00 on the day anyway.
        insertRequest(file_, 1101, Muster, day, 0, 0, scheduling::AfternoonPart, 40);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 1101);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        form->cxBtnSetEvent->click();
        QVERIFY(!form->isVisible());
        // EventId 0 marks a new, unsaved appointment. There are no rows in the draft or the
        // calendar grid and no selected calendar, yet saving is enabled.
        QCOMPARE(editor.EventId, 0);
        QVERIFY(!open.panel.isHidden());
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.StartEdit->dateTime().date(), day);
        QCOMPARE(editor.StartEdit->dateTime().time(), QTime(8, 0));
        QVERIFY(editor.Draft.rows.empty());
        QCOMPARE(editor.GR_linked_to_resourceDB->model()->rowCount(), 0);
        QCOMPARE(editor.SelectedResourceId, 0);
        QCOMPARE(editor.TakenRequestId, 1101);
        QVERIFY(editor.BtnSavePatientevent->isEnabled());

        // The first save shows IDS_98 as the second dialog and stores nothing: EventId stays 0 and
        // the request remains.
        editor.BtnSavePatientevent->click();
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(dialogs_->shown()[1].text, text("IDS_98"));
        QCOMPARE(editor.EventId, 0);
        QVERIFY(requestExists(file_, 1101));

        editor.BtnEventResourceAdd->click(); // the scheduler's selected calendar
        QCOMPARE(editor.GR_linked_to_resourceDB->model()->rowCount(), 1);
        // With one calendar row, the save goes through without a new dialog and the editor closes.
        // Weber is then linked to a new appointment for Muster at 08:00, and the request leaves
        // WAITINGLIST.
        editor.BtnSavePatientevent->click();
        QCOMPARE(dialogs_->shown().size(), 2);
        QVERIFY(!editor.IsOpen());
        QCOMPARE(count(file_, QString("select count(*) from LINKED_TO_RESOURCE l join "
                                      "PATIENT_HAS_EVENT ph on ph.PH_EVENTID = l.LT_EVENTID "
                                      "where ph.PH_PATIENTID = %1 and l.LT_RESOURCEID = %2 and "
                                      "l.BEGINN = '%3 08:00'")
                                  .arg(Muster)
                                  .arg(Weber)
                                  .arg(day.toString(Qt::ISODate))),
                 1);
        QVERIFY(!requestExists(file_, 1101));
    }

    // A new request in the window the editor opened for its hand-over lasts nothing
    // until the user says otherwise: only the scheduler gives it a length.
    void aNewRequestInTheHandOverWindowLastsNothing() {
        const QDate day = week(12);
        // Stored appointment 1201 with one Weber row from 09:00 to 09:45, opened in the editor so
        // that its hand-over button can be used.
        insertAppointment(file_, 1201, true, {{12011, Weber, at(day, 9, 0), at(day, 9, 45)}});
        OpenEditor open(file_);
        QVERIFY(open.open(12011));
        int enteredDuration = -1;
        // The callback runs on the request window once the hand-over shows it. Everything is
        // clicked, checked or recorded inside it because the window is created by the editor, not
        // by the test.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            form.cxBtnSaveEvtRequest->click();
            QVERIFY(form.EnteringRequest);
            // Recorded inside the callback. The expected value is 0 even though the editor's
            // appointment lasts 45 minutes.
            enteredDuration = form.cxDBTextDuration->value();
            form.SearchRequestPatient(QStringLiteral("Klein"));
            QTRY_COMPARE_WITH_TIMEOUT(form.Current.patientId, Klein, EventTimeout);
            form.cxBtnSetEvent->click();
            QVERIFY(!form.EnteringRequest);
        });
        open.editor->BtnRequestEvt->click();
        QVERIFY(onWindow.shown());
        QCOMPARE(enteredDuration, 0);
        // The stored request has WA_DURATION 0 and WA_TIME 0 on the appointment's day.
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_PATIENTID = %1 "
                                      "and WA_WAITINGDATE = '%2' and WA_DURATION = 0 and "
                                      "WA_TIME = 0")
                                  .arg(Klein)
                                  .arg(day.toString(Qt::ISODate))),
                 1);
    }

    // The hand-over: a new appointment is saved first only on Yes, a stored one always;
    // the request is linked to the appointment exactly when it was saved, and only then
    // does the editor close. The window opens on the request with the appointment's
    // values; a saved appointment gives the title it was saved with.
    void theEditorHandsItsAppointmentOver_data() {
        QTest::addColumn<int>("weekNo");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("answer"); // to IDS_339, when asked
        QTest::addColumn<int>("duration");
        // duration is the length the window should show: 15 for the new appointments made by
        // newAt, and 45 for the stored row from 09:00 to 09:45.
        QTest::newRow("new, not saved") << 13 << false << int(data::DialogAnswer::No) << 15;
        QTest::newRow("new, saved") << 14 << false << int(data::DialogAnswer::Yes) << 15;
        QTest::newRow("stored") << 15 << true << int(data::DialogAnswer::Yes) << 45;
    }
    void theEditorHandsItsAppointmentOver() {
        QFETCH(int, weekNo);
        QFETCH(bool, stored);
        QFETCH(int, answer);
        QFETCH(int, duration);
        const QDate day = week(weekNo);
        // Only the "new, not saved" row ends up unsaved; a stored appointment counts as saved
        // without any question.
        const bool saved = stored || answer == int(data::DialogAnswer::Yes);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        if (stored) {
            // For week 15 this stores appointment 1500 with row 1501 on Weber from 09:00 to 09:45.
            insertAppointment(file_, 100 * weekNo, true,
                              {{100 * weekNo + 1, Weber, at(day, 9, 0), at(day, 9, 45)}});
            QVERIFY(open.open(100 * weekNo + 1));
        } else {
            open.host.currentPatient = Muster; // the scheduler's patient gets the new one
            QVERIFY(open.newAt(at(day, 9, 0), Muster));
            // Queued for IDS_339, which the test expects only for a new appointment. For a stored
            // one nothing is queued, and the shown() check below expects no dialog.
            dialogs_->answer(data::DialogAnswer(answer));
        }
        QCOMPARE(open.host.currentPatient, Muster);
        editor.SC_EVENTSUBJECT->setText(QStringLiteral("Nachkontrolle"));
        editor.dxMemEventInfo->setPlainText(QStringLiteral("nüchtern kommen"));
        // Requests 9013 to 9015 are for Klein on Roth. Listed ahead of the handed request, they
        // keep the highlighted-row check below from passing just because the first row is current.
        insertRequest(file_, 9000 + weekNo, Klein, day, Roth); // listed before the handed one

        std::int32_t handedId = 0, highlightedId = -1;
        int mode = -1;
        bool editing = false;
        QDate shownDate;
        QColor dateColour;
        std::int32_t shownCalendar = 0;
        int shownDuration = -1;
        QString shownPatient, shownNote;
        bool detailsEnabled = false;
        // Everything the window shows is copied out while it is open. The cancel at the end closes
        // the window so that BtnRequestEvt->click() can return.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            mode = form.Mode;
            editing = form.Editing;
            shownDate = form.cxDBDate->date();
            dateColour = form.cxDBDate->palette().color(QPalette::Base);
            shownCalendar = form.cxDBLCBSelResource->currentData().toInt();
            shownDuration = form.cxDBTextDuration->value();
            shownPatient = form.cxPopupEdit1->text();
            shownNote = form.cxDBMemNOTE->toPlainText();
            detailsEnabled = form.cxDBTextTitle->isEnabled();
            handedId = form.Current.id;
            const QModelIndex highlighted = form.cxGrid1->currentIndex();
            // 0 marks "no current row", so the comparison with the non-zero handedId fails if
            // nothing is highlighted.
            highlightedId = highlighted.isValid()
                                ? form.RequestModel->Rows().at(std::size_t(highlighted.row())).id
                                : 0;
            form.cxBtnEvtReqCancel->click();
        });
        editor.BtnRequestEvt->click();
        QVERIFY(onWindow.shown());
        if (stored) {
            QVERIFY(dialogs_->shown().isEmpty());
        } else {
            QCOMPARE(dialogs_->shown().size(), 1);
            QCOMPARE(dialogs_->shown()[0].text, text("IDS_339"));
            QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNo);
        }
        // Whether or not a question was asked, the window opens in NewRequestMode and editing. It
        // shows the editor's day, Weber, the expected length, the scheduler's patient Muster and
        // the editor's note, and the date field takes HandedOverDateColour.
        QCOMPARE(mode, int(TVELEventRequestFM::NewRequestMode));
        QVERIFY(editing);
        QVERIFY(detailsEnabled);
        QCOMPARE(shownDate, day);
        QCOMPARE(dateColour, TVELEventRequestFM::HandedOverDateColour);
        QCOMPARE(shownCalendar, Weber);
        QCOMPARE(shownDuration, duration);
        QCOMPARE(shownPatient, QStringLiteral("Muster, Erika"));
        QCOMPARE(shownNote, QStringLiteral("nüchtern kommen"));
        QVERIFY(handedId != 0);
        QCOMPARE(highlightedId, handedId); // the list shows which request is on display

        // Finds the event booked on Weber at 09:00 on the day; in the unsaved case it must return
        // no row.
        const QString booked = QString("select LT_EVENTID from LINKED_TO_RESOURCE where "
                                       "LT_RESOURCEID = %1 and BEGINN = '%2 09:00'")
                                   .arg(Weber)
                                   .arg(day.toString(Qt::ISODate));
        // Ends in "and " so that each check appends one last condition, either on the linked event
        // or on the title.
        const QString request =
            QString("select count(*) from WAITINGLIST where WA_PATIENTID = %1 and "
                    "WA_WAITINGDATE = '%2' and WA_RESOURCEID = %3 and WA_DURATION = %4 and "
                    "WA_TIME = 0 and WA_WAITINGNOTE = 'nüchtern kommen' and ")
                .arg(Muster)
                .arg(day.toString(Qt::ISODate))
                .arg(Weber)
                .arg(duration);
        if (saved) {
            // The request points at the appointment the editor saved at 09:00, and its title
            // equals that appointment's SC_EVENTTITLE; after that the editor is closed.
            QCOMPARE(count(file_, request + "WA_LINKEDEVENT = (" + booked + ")"), 1);
            // the title the appointment was saved with
            QCOMPARE(count(file_, request + "WA_WAITINGTITLE = (select SC_EVENTTITLE from "
                                            "SCHEDULEREVENT where SC_EVENTID = WA_LINKEDEVENT)"),
                     1);
            QVERIFY(!editor.IsOpen());
        } else {
            // Unsaved case: the request is stored with no linked event and nothing is booked at
            // 09:00. The editor stays open on its new appointment.
            QCOMPARE(count(file_, request + "WA_LINKEDEVENT is null"), 1);
            QCOMPARE(count(file_, "select count(*) from (" + booked + ")"), 0);
            QCOMPARE(editor.EventId, 0);
            QVERIFY(!open.panel.isHidden());
            editor.Modified = false;
        }
    }

    // The handed-over request taken over at once fills the editor with a new appointment
    // at the first free time, and the editor stays open with it, the booked one kept.
    void theHandedOverRequestTakenOverStaysInTheEditor() {
        const QDate day = week(27);
        // Appointment 2700 with row 2701 on Weber from 09:00 to 09:45; its 45 minutes become the
        // handed request's length.
        insertAppointment(file_, 2700, true, {{2701, Weber, at(day, 9, 0), at(day, 9, 45)}});
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        QVERIFY(open.open(2701));
        std::int32_t requestId = 0;
        bool takenOver = false;
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            requestId = form.Current.id;
            form.cxBtnSetEvent->click();
            // The window hides when the take-over succeeds, so its visibility right after the
            // click tells whether it did.
            takenOver = !form.isVisible();
        });
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        dialogs_->answer(data::DialogAnswer::No);  // keep the booked appointment
        editor.BtnRequestEvt->click();
        QVERIFY(onWindow.shown());
        // Two questions were asked: whether to take over, and whether to delete the booked
        // appointment, answered No. The editor holds a new appointment for Muster from 08:00
        // lasting 45 minutes, while appointment 2700 remains.
        QVERIFY(takenOver);
        QVERIFY(requestId != 0);
        QCOMPARE(dialogs_->shown().size(), 2);
        QVERIFY(editor.IsOpen());
        QVERIFY(!open.panel.isHidden());
        QCOMPARE(editor.EventId, 0);
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.TakenRequestId, requestId);
        QCOMPARE(editor.Draft.rows.size(), std::size_t(1));
        QCOMPARE(editor.Draft.rows[0].start, at(day, 8, 0));
        QCOMPARE(editor.Draft.rows[0].length, 45 * data::MsPerMinute);
        QCOMPARE(count(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 2700"), 1);
        // Cancelling the taken-over appointment leaves the handed-over request stored.
        editor.CancelEdit();
        QVERIFY(requestExists(file_, requestId));
    }

    // Without a current patient the handed-over request cannot be stored yet: the window
    // opens on it as a request being entered, with the day's list. Cancelling it stores
    // nothing; with a patient chosen it is saved, linked to nothing. Either way the
    // window closes afterwards.
    void aHandOverWithoutAPatientIsEnteredFurther_data() {
        QTest::addColumn<int>("weekNo");
        QTest::addColumn<bool>("choosePatient");
        QTest::newRow("cancelled") << 28 << false;
        QTest::newRow("patient chosen") << 29 << true;
    }
    void aHandOverWithoutAPatientIsEnteredFurther() {
        QFETCH(int, weekNo);
        QFETCH(bool, choosePatient);
        const QDate day = week(weekNo);
        // 2801 or 2901 for weeks 28 and 29. This Klein request on Weber is the only one listed
        // when the window opens.
        const std::int32_t waiting = 100 * weekNo + 1;
        insertRequest(file_, waiting, Klein, day, Weber);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        // No patient is given and the host has no current patient, so the hand-over has nobody to
        // store the request for.
        QVERIFY(open.newAt(at(day, 9, 0)));
        QCOMPARE(open.host.currentPatient, 0);
        editor.SC_EVENTSUBJECT->setText(QStringLiteral("Rückruf")); // savable without patient
        QVERIFY(editor.BtnRequestEvt->isEnabled());
        dialogs_->answer(data::DialogAnswer::No); // IDS_339
        bool entering = false;
        QString saveCaption, cancelCaption;
        std::vector<std::int32_t> listed, listedAfter;
        bool closed = false;
        // The same cancel button first ends entry or follows the save, then closes the window;
        // listedAfter is read between the two clicks.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            entering = form.EnteringRequest;
            saveCaption = form.cxBtnSetEvent->text();
            cancelCaption = form.cxBtnEvtReqCancel->text();
            listed = shownIds(form);
            if (choosePatient) {
                form.SearchRequestPatient(QStringLiteral("Musterfrau"));
                QTRY_COMPARE_WITH_TIMEOUT(form.Current.patientId, Musterfrau, EventTimeout);
                form.cxBtnSetEvent->click();
            } else {
                form.cxBtnEvtReqCancel->click();
            }
            listedAfter = shownIds(form);
            form.cxBtnEvtReqCancel->click(); // closes the window
            closed = !form.isVisible();
        });
        editor.BtnRequestEvt->click();
        QVERIFY(onWindow.shown());
        QVERIFY(entering);
        QCOMPARE(saveCaption, requestText("IDS_10"));
        QCOMPARE(cancelCaption, requestText("IDS_11"));
        QVERIFY(closed);
        QCOMPARE(listed, (std::vector<std::int32_t>{waiting}));
        // A saved request joins the day's list, giving two ids when a patient was chosen and one
        // after cancelling.
        QCOMPARE(listedAfter.size(), std::size_t(choosePatient ? 2 : 1));
        QCOMPARE(dialogs_->shown().size(), 1); // IDS_339 only
        const QString others = QString("select count(*) from WAITINGLIST where WA_WAITINGDATE = "
                                       "'%1' and WA_WAITINGID <> %2")
                                   .arg(day.toString(Qt::ISODate))
                                   .arg(waiting);
        // Counts the day's rows other than the seeded one: when a patient was chosen there is one,
        // for Musterfrau on Weber without a linked event; otherwise there are none.
        QCOMPARE(count(file_, others), choosePatient ? 1 : 0);
        QCOMPARE(count(file_, others + QString(" and WA_PATIENTID = %1 and WA_RESOURCEID = %2 "
                                               "and WA_LINKEDEVENT is null")
                                           .arg(Musterfrau)
                                           .arg(Weber)),
                 choosePatient ? 1 : 0);
        QCOMPARE(editor.EventId, 0);
        editor.Modified = false;
    }

    // A hand-over whose save the user aborts at the conflict question opens nothing and
    // stores no request; the editor keeps its appointment.
    void aHandOverStopsWhenItsSaveIsAborted() {
        const QDate day = week(25);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        open.host.currentPatient = Muster;
        // 19:00 lies after Weber's working day, so saving raises the conflict question, whose
        // buttons are Yes and Abort.
        QVERIFY(open.newAt(at(day, 19, 0), Muster)); // Weber works until 18:00
        dialogs_->answer(data::DialogAnswer::Yes);   // IDS_339
        dialogs_->answer(data::DialogAnswer::Abort); // the conflict
        OnRequestWindow onWindow([](TVELEventRequestFM&) {});
        editor.BtnRequestEvt->click();
        // The abort stops the hand-over before the window opens. No request is stored for the day,
        // and the editor keeps its unsaved appointment at 19:00.
        QVERIFY(!onWindow.shown());
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(dialogs_->shown()[1].buttons, data::DialogButtons::YesAbort);
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_WAITINGDATE = "
                                      "'%1'")
                                  .arg(day.toString(Qt::ISODate))),
                 0);
        QCOMPARE(editor.EventId, 0);
        QVERIFY(!open.panel.isHidden());
        QCOMPARE(editor.Draft.rows.front().start, at(day, 19, 0));
        editor.Modified = false;
    }

    // Deleting an appointment offers its freed time in the request window, which opens
    // only when a request of that day suits it and lists only those.
    void deletingOffersTheFreedTimeOnlyToSuitingRequests_data() {
        QTest::addColumn<int>("weekNo");
        QTest::addColumn<int>("calendar1");
        QTest::addColumn<int>("calendar2");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("offered");
        // The freed time is Weber's, so the request is offered on Weber, without a calendar, or
        // with Weber as alternative. It is not offered on Roth alone or a day later.
        QTest::newRow("its calendar") << 16 << int(Weber) << 0 << 0 << true;
        QTest::newRow("no calendar") << 17 << 0 << 0 << 0 << true;
        QTest::newRow("its calendar as alternative") << 18 << int(Roth) << int(Weber) << 0 << true;
        QTest::newRow("another calendar") << 19 << int(Roth) << 0 << 0 << false;
        QTest::newRow("another day") << 20 << int(Weber) << 0 << 1 << false;
    }
    void deletingOffersTheFreedTimeOnlyToSuitingRequests() {
        QFETCH(int, weekNo);
        QFETCH(int, calendar1);
        QFETCH(int, calendar2);
        QFETCH(int, dayOffset);
        QFETCH(bool, offered);
        const QDate day = week(weekNo);
        // Week 16 gives appointment 1600, its Weber row 1601 from 09:00 to 09:30, the varying
        // request 1602 and the Roth request 1603.
        const std::int32_t eventId = 100 * weekNo;
        insertAppointment(file_, eventId, true,
                          {{eventId + 1, Weber, at(day, 9, 0), at(day, 9, 30)}});
        insertRequest(file_, eventId + 2, Klein, day.addDays(dayOffset), calendar1, calendar2);
        insertRequest(file_, eventId + 3, Klein, day, Roth); // never suits
        OpenEditor open(file_);
        QVERIFY(open.open(eventId + 1));
        std::vector<std::int32_t> listed;
        QDate listedDay;
        int mode = -1;
        // Records the list, its day and the mode, then closes the window so that the delete can
        // finish.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            listed = shownIds(form);
            listedDay = form.cxReqDateNav1->selectedDate();
            mode = form.Mode;
            form.cxBtnEvtReqCancel->click();
        });
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_52
        // Once the appointment is gone and the editor closed, the window appears only if the freed
        // Weber time suits request eventId + 2. It then opens in ListMode on the day and lists
        // that request alone, without the Roth one.
        open.editor->BtnDeletePatientEvent->click();
        QCOMPARE(count(file_, QString("select count(*) from SCHEDULEREVENT where SC_EVENTID = %1")
                                  .arg(eventId)),
                 0);
        QVERIFY(!open.editor->IsOpen());
        QCOMPARE(onWindow.shown(), offered);
        if (offered) {
            QCOMPARE(mode, int(TVELEventRequestFM::ListMode));
            QCOMPARE(listedDay, day);
            QCOMPARE(listed, (std::vector<std::int32_t>{eventId + 2}));
        }
    }

    // The day is booked but for the deleted appointment: the request taken over from
    // the offer gets exactly the freed time, and saving it removes the request.
    void theOfferedRequestTakesTheFreedTime() {
        const QDate day = week(26);
        // Weber is busy 08:00 to 09:00 and 09:30 to 18:00. The half hour from 09:00 to 09:30 held
        // by appointment 2600 is the only time that can become free.
        book(file_, 2610, Weber, day, QStringLiteral("08:00"), QStringLiteral("09:00"));
        book(file_, 2611, Weber, day, QStringLiteral("09:30"), QStringLiteral("18:00"));
        insertAppointment(file_, 2600, true, {{2601, Weber, at(day, 9, 0), at(day, 9, 30)}});
        insertRequest(file_, 2602, Klein, day, Weber, 0, 0, 30);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        QVERIFY(open.open(2601));
        bool takenOver = false;
        // Inside the offer window the request is made current and taken over; the window hiding
        // marks a successful take-over.
        OnRequestWindow onWindow([&](TVELEventRequestFM& form) {
            selectRow(form, 2602);
            form.cxBtnSetEvent->click();
            takenOver = !form.isVisible();
        });
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_52
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        // Deleting asks IDS_52 and the take-over then asks IDS_12, both answered Yes by the
        // script.
        editor.BtnDeletePatientEvent->click();
        QVERIFY(onWindow.shown());
        QVERIFY(takenOver);
        QCOMPARE(editor.EventId, 0);
        QCOMPARE(editor.PatientId, Klein);
        QCOMPARE(editor.Draft.rows.size(), std::size_t(1));
        QCOMPARE(editor.Draft.rows[0].resourceId, Weber);
        // The new appointment is not yet stored (EventId 0). It starts at 09:00, the freed time,
        // and lasts the request's 30 minutes.
        QCOMPARE(editor.Draft.rows[0].start, at(day, 9, 0));
        QCOMPARE(editor.Draft.rows[0].length, 30 * data::MsPerMinute);
        QVERIFY(editor.SaveAndClose(true));
        // Still only the two answered questions, because the freed slot meets no booking and
        // saving raises no conflict.
        QCOMPARE(dialogs_->shown().size(), 2); // no conflict to ask about
        QVERIFY(!requestExists(file_, 2602));
        QCOMPARE(count(file_, QString("select count(*) from LINKED_TO_RESOURCE l join "
                                      "PATIENT_HAS_EVENT ph on ph.PH_EVENTID = l.LT_EVENTID "
                                      "where ph.PH_PATIENTID = %1 and l.LT_RESOURCEID = %2 and "
                                      "l.BEGINN = '%3 09:00' and l.ENDE = '%3 09:30'")
                                  .arg(Klein)
                                  .arg(Weber)
                                  .arg(day.toString(Qt::ISODate))),
                 1);
    }

    // Deleting asks first; No keeps the request, Yes removes it from the database and
    // the list and makes the first row current with the details empty.
    void deletingARequestAsksAndMakesTheFirstRowCurrent() {
        const QDate day = week(21);
        insertRequest(file_, 2101, Muster, day, Weber);
        insertRequest(file_, 2102, Klein, day, Roth);
        insertRequest(file_, 2103, Musterfrau, day, Roth);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        QCOMPARE(form->RequestModel->rowCount(), 3);
        // Uses the second row's id in the window's own order rather than a fixed id, since that
        // order is not the insertion order.
        const std::int32_t deleted = form->RequestModel->Rows().at(1).id;
        selectRow(*form, deleted);
        // No to IDS_24, so nothing is deleted and the list keeps its three rows.
        dialogs_->answer(data::DialogAnswer::No);
        form->cxBtnDeleteEvtRequest->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown()[0].text, requestText("IDS_24"));
        QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNo);
        QVERIFY(requestExists(file_, deleted));
        QCOMPARE(form->RequestModel->rowCount(), 3);

        dialogs_->answer(data::DialogAnswer::Yes);
        form->cxBtnDeleteEvtRequest->click();
        // After Yes the request is gone from the database and the list. The first row is current
        // but not loaded: not editing, with the title off and empty, while taking over stays
        // possible.
        QVERIFY(!requestExists(file_, deleted));
        const std::vector<std::int32_t> left = shownIds(*form);
        QCOMPARE(left.size(), std::size_t(2));
        QVERIFY(std::find(left.begin(), left.end(), deleted) == left.end());
        QCOMPARE(form->cxGrid1->currentIndex().row(), 0);
        QVERIFY(!form->Editing);
        QVERIFY(!form->cxDBTextTitle->isEnabled());
        QVERIFY(form->cxDBTextTitle->text().isEmpty());
        QVERIFY(form->cxBtnSetEvent->isEnabled());
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_WAITINGDATE = "
                                      "'%1'")
                                  .arg(day.toString(Qt::ISODate))),
                 2);

        // The day's last request gone, there is nothing to take over or delete.
        for (int left = 2; left > 0; --left) {
            dialogs_->answer(data::DialogAnswer::Yes);
            form->cxBtnDeleteEvtRequest->click();
            QCOMPARE(form->RequestModel->rowCount(), left - 1);
        }
        QVERIFY(!form->cxBtnSetEvent->isEnabled());
        QVERIFY(!form->cxBtnDeleteEvtRequest->isEnabled());
        QVERIFY(form->cxBtnEvtReqCancel->isEnabled());
        QVERIFY(form->LabEmpty->isVisible());
    }

    // Cancelling a new request stores nothing and brings the list back with its first
    // row current; only then does the same button close the window.
    void cancellingANewRequestStoresNothing() {
        const QDate day = week(22);
        insertRequest(file_, 2201, Muster, day, Weber);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        // Entering a new request renames the buttons to IDS_10 and IDS_11 and locks the grid.
        form->cxBtnSaveEvtRequest->click();
        QVERIFY(form->EnteringRequest);
        QCOMPARE(form->cxBtnSetEvent->text(), requestText("IDS_10"));
        QCOMPARE(form->cxBtnEvtReqCancel->text(), requestText("IDS_11"));
        QVERIFY(!form->cxGrid1->isEnabled());
        QTest::keyClicks(form->cxDBTextTitle, "Verworfen");
        form->SearchRequestPatient(QStringLiteral("Klein"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);

        // The first cancel ends entry without a question and stores nothing. The day's list
        // returns with row 0 current, the grid enabled and the list captions IDS_38 and IDS_39.
        form->cxBtnEvtReqCancel->click();
        QVERIFY(!form->EnteringRequest);
        QVERIFY(form->isVisible());
        QCOMPARE(count(file_, "select count(*) from WAITINGLIST where WA_WAITINGTITLE = "
                              "'Verworfen'"),
                 0);
        QCOMPARE(shownIds(*form), (std::vector<std::int32_t>{2201}));
        QCOMPARE(form->cxGrid1->currentIndex().row(), 0);
        QVERIFY(form->cxGrid1->isEnabled());
        QCOMPARE(form->cxBtnSetEvent->text(), requestText("IDS_38"));
        QCOMPARE(form->cxBtnEvtReqCancel->text(), requestText("IDS_39"));
        QVERIFY(dialogs_->shown().isEmpty());

        // Now in list mode, the same button closes the window, and the discarded title is still
        // not stored.
        form->cxBtnEvtReqCancel->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(count(file_, "select count(*) from WAITINGLIST where WA_WAITINGTITLE = "
                              "'Verworfen'"),
                 0);
    }

    // Choosing the part of the day puts the length of the request's treatment (01:30)
    // into the duration, stored when the window closes; without a treatment it stays.
    void choosingThePartOfTheDayTakesTheTreatmentsLength_data() {
        QTest::addColumn<int>("weekNo");
        QTest::addColumn<int>("treatment");
        QTest::addColumn<int>("duration");
        // The treatment seeded in initTestCase lasts '01:30', which is 90 minutes; without a
        // treatment the request keeps its 30.
        QTest::newRow("01:30") << 23 << int(Punktion) << 90;
        QTest::newRow("no treatment") << 24 << 0 << 30;
    }
    void choosingThePartOfTheDayTakesTheTreatmentsLength() {
        QFETCH(int, weekNo);
        QFETCH(int, treatment);
        QFETCH(int, duration);
        const QDate day = week(weekNo);
        const std::int32_t id = 100 * weekNo;
        insertRequest(file_, id, Muster, day, Weber, 0, 0, 30);
        if (treatment != 0) {
            // Ties the request to that treatment only in the first row.
            run(file_, QString("update WAITINGLIST set WA_TREATMENTID = %1 where WA_WAITINGID = %2")
                           .arg(treatment)
                           .arg(id));
        }
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, id);
        QCOMPARE(form->cxDBTextDuration->value(), 30);
        // Up moves the combo to another entry. The test requires it to be a real part of the day,
        // not 0, so that the treatment's length is applied.
        QTest::keyClick(form->cxDBCBTageszeit, Qt::Key_Up); // the next part of the day
        const int dayPart = form->cxDBCBTageszeit->currentData().toInt();
        QVERIFY(dayPart != 0);
        QCOMPARE(form->Current.dayPart, dayPart);
        QCOMPARE(form->cxDBTextDuration->value(), duration);
        // The duration and the part of the day reach WAITINGLIST only when the window closes. The
        // count checks WA_DURATION of 90 or 30 and WA_TIME equal to the chosen part.
        form->close();
        QVERIFY(!form->isVisible());
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_WAITINGID = %1 "
                                      "and WA_DURATION = %2 and WA_TIME = %3")
                                  .arg(id)
                                  .arg(duration)
                                  .arg(dayPart)),
                 1);
    }
};

// QTEST_MAIN builds the application and runs the private slots: initTestCase once, then init and
// cleanup around each test function and each data row.
QTEST_MAIN(EventRequestFormTest)
#include "tests/appointments/EventRequestFormTest.moc"
