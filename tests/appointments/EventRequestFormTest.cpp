// The appointment-request window on a real database, with the editor in a stand-in for
// the scheduler window: the day filter, entering a request, the patient search on its
// worker, taking a request over into the editor (and stopping when the editor keeps its
// appointment), removing the request when its appointment is saved, and which requests
// a freed time is offered to.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventRequestForm.h"
#include "appointments/VEL_EventRequestForm_Lang.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "patients/CurrentPatient.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/appointments/EditorFixture.h"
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

namespace {

using namespace kestova::test::editor;

constexpr std::int32_t Musterfrau = 2;
constexpr std::int32_t Klein = 3;

// Thursdays of weeks well away from today; each test keeps to a week of its own.
QDate week(int n) {
    return QDate(2031, 6, 5).addDays(7 * n);
}

void run(const std::string& file, const QString& sql) {
    test::runAsSysdba(file, sql);
}

std::int64_t count(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    return data::toInt(tx.scalar(sql.toStdString())).value_or(-1);
}

QString requestText(const char* id) {
    return appointments::TVELEventRequestFM_Texts().text(QString::fromLatin1(id));
}

QString calendarOrNull(std::int32_t id) {
    return id != 0 ? QString::number(id) : QStringLiteral("NULL");
}

void insertRequest(const std::string& file, std::int32_t id, std::int32_t patient, const QDate& day,
                   std::int32_t c1, std::int32_t c2 = 0, int dayPart = 0, int duration = 30,
                   std::int32_t linked = 0) {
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

bool requestExists(const std::string& file, std::int32_t id) {
    return count(file,
                 QString("select count(*) from WAITINGLIST where WA_WAITINGID = %1").arg(id)) == 1;
}

// The calendar is booked from 08:00 to 18:00 on the day.
void bookWholeDay(const std::string& file, std::int32_t eventId, std::int32_t calendar,
                  const QDate& day) {
    const QString d = day.toString(Qt::ISODate);
    run(file, QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                      "SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, SC_EVENTOPTIONS, "
                      "SC_STATUSID, SC_EVENTTYPE) values (%1, '%2 08:00', '%2 18:00', 'Voll', 3, "
                      "1, 2, 0, 0)")
                  .arg(eventId)
                  .arg(d));
    run(file, QString("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                      "LT_RESOURCEID, BEGINN, ENDE) values (NULL, %1, %2, '%3 08:00', "
                      "'%3 18:00')")
                  .arg(eventId)
                  .arg(calendar)
                  .arg(d));
}

// The editor in its panel, and the request window over it.
struct OpenEditor : EditorInPanel {
    using EditorInPanel::EditorInPanel;
    std::unique_ptr<TVELEventRequestFM> form(int mode = TVELEventRequestFM::ListMode) {
        return std::make_unique<TVELEventRequestFM>(nullptr, mode, *editor, *connection);
    }
};

std::vector<std::int32_t> shownIds(const TVELEventRequestFM& form) {
    std::vector<std::int32_t> ids;
    for (const AppointmentRequest& request : form.RequestModel->Rows()) {
        ids.push_back(request.id);
    }
    return ids;
}

void selectRow(TVELEventRequestFM& form, std::int32_t id) {
    const auto& rows = form.RequestModel->Rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const AppointmentRequest& r) { return r.id == id; });
    QVERIFY(found != rows.end());
    form.cxGrid1->setCurrentIndex(form.RequestModel->index(int(found - rows.begin()), 0));
}

} // namespace

class EventRequestFormTest : public QObject {
    Q_OBJECT

    std::string file_;
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    void initTestCase() {
        file_ = test::createDatabase("event_requests");
        const QString workingTime =
            "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID, MO_BEGINN, "
            "MO_ENDE, DI_BEGINN, DI_ENDE, MI_BEGINN, MI_ENDE, DO_BEGINN, DO_ENDE, FR_BEGINN, "
            "FR_ENDE, TERMINARTEN, MAXTERMINE) values (next value for RESOURCE_WORKTIME_ID_GEN, "
            "%1, '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', '08:00', '18:00', "
            "'08:00', '18:00', '11111111111111111111', 1)";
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
             }) {
            run(file_, sql);
        }
    }

    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // The day shows its requests only; "from the chosen day" shows later ones too, by
    // date, and the caption keeps the chosen day.
    void theDayFilterAndTheDayAndLater() {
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
        QCOMPARE(shownIds(*form), (std::vector<std::int32_t>{101, 102}));
        QCOMPARE(form->PanCaption->text(), requestText("IDS_3") + day.toString("dd.MM.yyyy"));
        QCOMPARE(form->RequestModel->Rows().front().name, QStringLiteral("Muster, Erika"));
        // a day without requests
        form->SetDate(day.addDays(1));
        form->cxReqDateNav1SelectionChanged();
        QCOMPARE(form->RequestModel->rowCount(), 0);
        QVERIFY(!form->cxBtnSetEvent->isEnabled());
        QVERIFY(!form->cxBtnDeleteEvtRequest->isEnabled());
    }

    // A new request takes the day and the default length; without a patient it cannot
    // be saved, the window stays in entry with the values; with one it is stored.
    void enteringARequestNeedsAPatient() {
        const QDate day = week(1);
        OpenEditor open(file_);
        auto form = open.form();
        form->DefaultDuration = 15;
        form->SetDate(day);
        form->show();
        form->cxBtnSaveEvtRequest->click();
        QVERIFY(form->EnteringRequest);
        QCOMPARE(form->Current.date, day);
        QCOMPARE(form->Current.dayPart, 0);
        QCOMPARE(form->cxDBTextDuration->value(), 15);
        form->cxDBTextTitle->setText(QStringLiteral("Kontrolle"));
        emit form->cxDBTextTitle->textEdited(form->cxDBTextTitle->text());
        form->cxBtnSetEvent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown().front().text, requestText("IDS_28"));
        QVERIFY(form->EnteringRequest);
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::MissingColour);
        QCOMPARE(form->Current.title, QStringLiteral("Kontrolle"));

        form->cxPopupEdit1->setText(QStringLiteral("Klein"));
        form->SearchRequestPatient(form->cxPopupEdit1->text());
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        form->cxBtnSetEvent->click();
        QVERIFY(!form->EnteringRequest);
        QCOMPARE(count(file_, QString("select count(*) from WAITINGLIST where WA_PATIENTID = 3 "
                                      "and WA_DURATION = 15 and WA_TIME = 0 and "
                                      "WA_WAITINGTITLE = 'Kontrolle' and WA_WAITINGDATE = '%1'")
                                  .arg(day.toString(Qt::ISODate))),
                 1);
        QCOMPARE(form->RequestModel->rowCount(), 1);
    }

    // Title and note take what WA_WAITINGTITLE and WA_WAITINGNOTE hold, and no more.
    void aRequestTakesWhatItsColumnsHold() {
        const QDate day = week(1).addDays(1);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        form->cxBtnSaveEvtRequest->click();
        QCOMPARE(form->cxDBTextTitle->maxLength(), 80);
        QTest::keyClicks(form->cxDBTextTitle, QString(81, QLatin1Char('t')));
        QCOMPARE(form->cxDBTextTitle->text().size(), 80);
        form->cxDBMemNOTE->setFocus();
        QTest::keyClicks(form->cxDBMemNOTE, "Bitte ");
        form->cxDBMemNOTE->insertPlainText(QString(600, QLatin1Char('n')));
        QCOMPARE(form->cxDBMemNOTE->toPlainText().size(), 500);
        QVERIFY(form->cxDBMemNOTE->toPlainText().startsWith("Bitte n"));
        form->cxPopupEdit1->setText(QStringLiteral("Klein"));
        form->SearchRequestPatient(form->cxPopupEdit1->text());
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        form->cxBtnSetEvent->click();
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
        insertRequest(file_, 301, Klein, day, Weber, 0, 0, 30, 999);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 301);
        QVERIFY(form->Editing);
        QCOMPARE(form->Current.linkedEvent, 999);

        form->SearchRequestPatient(QStringLiteral("05.03.1980"));
        QTRY_COMPARE_WITH_TIMEOUT(form->PatientBoxColour(), TVELEventRequestFM::MissingColour,
                                  EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 0);
        QCOMPARE(patients::CurrentPatientId, 0);

        form->SearchRequestPatient(QStringLiteral("5.3.1980"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Muster, EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 1);
        QCOMPARE(form->Current.linkedEvent, scheduling::NoLinkedEvent);
        QCOMPARE(form->cxPopupEdit1->text(), QStringLiteral("Muster, Erika"));
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::NormalColour);
        QCOMPARE(form->LabRowCount->text(), requestText("FooterCount").arg(1));

        form->SearchRequestPatient(QStringLiteral("uste"));
        QTRY_COMPARE_WITH_TIMEOUT(form->FoundModel->rowCount(), 2, EventTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(form->PopupPanel->isVisible(), EventTimeout);
        form->PopupPanel->hide();

        // A search given up with Esc is not delivered.
        form->SearchRequestPatient(QStringLiteral("Klein"));
        QTest::keyClick(form->cxPopupEdit1, Qt::Key_Escape);
        QVERIFY(!form->PersonSearcher->Searching());
        QCOMPARE(form->PatientBoxColour(), TVELEventRequestFM::ClearedColour);
        form->SearchRequestPatient(QStringLiteral("P-300"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Current.patientId, Klein, EventTimeout);
        QCOMPARE(form->FoundModel->rowCount(), 1);
    }

    // The first calendar is booked all day: the alternative's first free time is taken,
    // for the request's length; saving the appointment removes the request.
    void takeOverFindsTheAlternativeAndSavingRemovesTheRequest() {
        const QDate day = week(3);
        bookWholeDay(file_, 4001, Weber, day);
        insertRequest(file_, 401, Muster, day, Weber, Roth, 0, 40);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 401);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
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
        QVERIFY(requestExists(file_, 401));
        QVERIFY(editor.SaveAndClose(true));
        QVERIFY(!requestExists(file_, 401));
    }

    // An empty first calendar with an alternative searches the alternative; cancelling
    // the appointment keeps the request.
    void anEmptyFirstCalendarSearchesTheAlternativesAndCancelKeepsTheRequest() {
        const QDate day = week(4);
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
        QCOMPARE(editor.Draft.rows[0].start, at(day, 12, 0));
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
        QVERIFY(editor.LoadEvent(nullptr, Muster, true, at(day.addDays(1), 9, 0)));
        editor.SC_EVENTSUBJECT->setText(QStringLiteral("geändert"));
        QVERIFY(editor.Modified);
        const auto before = editor.Draft.rows.front();
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 601);
        dialogs_->answer(data::DialogAnswer::Yes);   // IDS_12
        dialogs_->answer(data::DialogAnswer::Abort); // the editor's IDS_0
        form->cxBtnSetEvent->click();
        QCOMPARE(dialogs_->shown().size(), 2);
        QVERIFY(form->isVisible());
        QCOMPARE(editor.PatientId, Muster);
        QCOMPARE(editor.Draft.record.subject, QStringLiteral("geändert"));
        QCOMPARE(editor.Draft.rows.front().start, before.start);
        QCOMPARE(editor.TakenRequestId, 0);
        QVERIFY(requestExists(file_, 601));
        editor.Modified = false;
    }

    // A booked appointment of the request is asked about; Yes deletes it before the search.
    void aBookedAppointmentIsDeletedOnYes() {
        const QDate day = week(6);
        bookWholeDay(file_, 7001, Weber, day);
        insertRequest(file_, 701, Muster, day, Weber, 0, 0, 30, 7001);
        OpenEditor open(file_);
        auto form = open.form();
        form->SetDate(day);
        form->show();
        selectRow(*form, 701);
        dialogs_->answer(data::DialogAnswer::Yes); // IDS_12
        dialogs_->answer(data::DialogAnswer::Yes); // delete the booked one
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
        insertRequest(file_, 801, Muster, day, Weber);
        insertRequest(file_, 802, Muster, day, 0);
        insertRequest(file_, 803, Muster, day, Roth, Weber);
        insertRequest(file_, 804, Muster, day, Roth);
        insertRequest(file_, 805, Muster, day.addDays(1), Weber);
        auto connection = test::programConnection(file_);
        std::vector<std::int32_t> ids;
        for (const auto& r : scheduling::ReadRequestsForFreedTime(*connection, {Weber}, day)) {
            ids.push_back(r.id);
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (std::vector<std::int32_t>{801, 802, 803}));
        QVERIFY(scheduling::ReadRequestsForFreedTime(*connection, {Weber}, day.addDays(2)).empty());
    }
};

QTEST_MAIN(EventRequestFormTest)
#include "tests/appointments/EventRequestFormTest.moc"
