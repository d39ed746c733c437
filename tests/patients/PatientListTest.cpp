// The patient list on the test server: the contains search with its wildcards (against
// the manager's starts-with search), its colours and what one, several or no hits do,
// the two appointment lists of the one patient, the double click and the print-out.

#include "data/FbSession.h"
#include "data/QX_FBDataSet.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "patients/PatientSearchSql.h"
#include "patients/VEL_PatientList.h"
#include "patients/VEL_PatientList_Lang.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kestova;
using patients::TPersonSearchField;
using patients::TVELPatientList;
using test::EventTimeout;

namespace {

// Anna and Obermeier both contain "meier", Anna's and Max's birth dates both contain "5.03", and
// "12" is Max's id and part of Petra's birth date. The search cases below depend on these
// overlaps.
constexpr std::int32_t Anna = 1;  // Meier, Anna, MA1, born 05.03.1980
constexpr std::int32_t Max = 2;   // Obermeier, Max, 12, born 15.03.1980
constexpr std::int32_t Petra = 3; // Schulz, Petra, S7, born 24.12.1975

// Anna's appointments: yesterday; earlier today and over; the day after tomorrow without
// a calendar row; next week on two calendars. Max has one tomorrow.
constexpr std::int32_t Yesterday = 500, EarlierToday = 501, NoCalendar = 502, NextWeek = 503;
// An appointment of another patient, which Anna's lists must leave out.
constexpr std::int32_t MaxTomorrow = 510;
// Calendar row ids in LINKED_TO_RESOURCE.
constexpr std::int32_t YesterdayLink = 900, EarlierTodayLink = 901;
// NextWeek's later row (903, 14:15) is inserted before its first row (904, 14:00). The expected
// 904 is therefore neither the lower id nor the first inserted, only the earliest start.
constexpr std::int32_t NextWeekLaterLink = 903, NextWeekFirstLink = 904;

// Builds a quoted SQL timestamp. Hour 9, minute 5 gives '<ISO day> 09:05', quotes included.
QString timestamp(const QDate& day, int hour, int minute) {
    return QStringLiteral("'%1 %2:%3'")
        .arg(day.toString(Qt::ISODate))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

// Event ids in list order, so a comparison checks both the content and the order.
std::vector<std::int32_t> eventIds(const std::vector<patients::PatientAppointment>& list) {
    std::vector<std::int32_t> ids;
    for (const auto& appointment : list) {
        ids.push_back(appointment.eventId);
    }
    return ids;
}

} // namespace

class PatientListTest : public QObject {
    Q_OBJECT

    std::string file_;
    // One program connection serves every window of the run. It is opened in initTestCase.
    std::unique_ptr<data::TZORFBConnect> connection_;
    // Holds the PDFs of the print test and is removed with the test object.
    QTemporaryDir folder_;

    // Fixture rows are written as SYSDBA, not through the program's connection.
    void run(const QString& sql) { test::runAsSysdba(file_, sql); }

    void addPerson(std::int32_t id, const char* patientId, const char* surname,
                   const char* firstName, const char* birth) {
        run(QStringLiteral("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                           "GEBURTSDATUM) values (%1, '%2', '%3', '%4', '%5')")
                .arg(id)
                .arg(patientId, surname, firstName, birth));
    }
    void addAppointment(std::int32_t id, std::int32_t person, const QDate& day, int hour,
                        int minute, const QString& subject, int treatment = 0) {
        // Each appointment lasts one minute and uses its subject as the title too. It is marked as
        // a patient event (SC_PATIENTEVENT 1).
        run(QStringLiteral("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, "
                           "SC_EVENTFINISH, SC_EVENTSUBJECT, SC_EVENTTITLE, SC_PATIENTEVENT) "
                           "values (%1, %2, %3, '%4', '%4', 1)")
                .arg(id)
                .arg(timestamp(day, hour, minute), timestamp(day, hour, minute + 1), subject));
        // A treatment of 0 stores NULL. Only EarlierToday gets treatment 1, "Beratung", which the
        // first test reads in the Behandlung column.
        run(QStringLiteral("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, "
                           "PH_TREATMENTID) values (%1, %2, %3)")
                .arg(id)
                .arg(person)
                .arg(treatment == 0 ? QStringLiteral("null") : QString::number(treatment)));
    }
    void addCalendarRow(std::int32_t link, std::int32_t event, const QDate& day, int hour,
                        int minute) {
        // Every calendar row goes to resource 11.
        run(QStringLiteral("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                           "LT_RESOURCEID, BEGINN, ENDE) values (%1, %2, 11, %3, %4)")
                .arg(link)
                .arg(event)
                .arg(timestamp(day, hour, minute), timestamp(day, hour, minute + 1)));
    }

    // Loads the patient before showing the window. Returns null if the window never becomes
    // exposed, so the caller's QVERIFY(window) fails. A personId of 0 opens the window with no
    // patient, as the search tests need.
    std::unique_ptr<TVELPatientList> openList(std::int32_t personId = Anna) {
        auto window = std::make_unique<TVELPatientList>(nullptr, *connection_);
        window->LoadPatient(personId);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return nullptr;
        }
        return window;
    }
    // Return starts the search, and the check right after it requires the searcher to be running
    // already. QVERIFY returns only from this helper on failure, but the failure is still
    // recorded.
    static void search(TVELPatientList& window, const QString& text) {
        window.PopupPersonSuche->setFocus();
        window.PopupPersonSuche->setText(text);
        QTest::keyClick(window.PopupPersonSuche, Qt::Key_Return);
        QVERIFY(window.PersonSearcher->Searching());
        QTRY_VERIFY_WITH_TIMEOUT(!window.PersonSearcher->Searching(), EventTimeout);
    }
    // Person ids of the hits in the order the search found them.
    static QList<int> foundIds(const TVELPatientList& window) {
        QList<int> ids;
        for (const auto& person : window.Found) {
            ids.append(person.personId);
        }
        return ids;
    }
    static QString text(const char* id) {
        return patients::TVELPatientList_Texts().text(QLatin1String(id));
    }
    // Gives the index of the event in the list, or -1. The double-click test uses it as the grid
    // row, so it relies on the grid rows following the list order.
    static int rowOf(const std::vector<patients::PatientAppointment>& list, std::int32_t event) {
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (list[row].eventId == event) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }

private slots:
    void initTestCase() {
        // German locale and language, because the checks compare dates, times and texts with
        // German strings.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
        file_ = test::createDatabase("patient_list");
        connection_ = test::programConnection(file_);
        addPerson(Anna, "MA1", "Meier", "Anna", "1980-03-05");
        addPerson(Max, "12", "Obermeier", "Max", "1980-03-15");
        addPerson(Petra, "S7", "Schulz", "Petra", "1975-12-24");
        run("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) values (1, "
            "'Beratung')");
        // Every day is relative to today, so the split between current and all appointments is the
        // same on every run.
        const QDate today = QDate::currentDate();
        addAppointment(Yesterday, Anna, today.addDays(-1), 10, 0, "Gestern");
        addCalendarRow(YesterdayLink, Yesterday, today.addDays(-1), 10, 0);
        // 00:01 today is already over at nearly any run time, yet it must still count as current.
        addAppointment(EarlierToday, Anna, today, 0, 1, "Frueh", 1);
        addCalendarRow(EarlierTodayLink, EarlierToday, today, 0, 1);
        // No calendar row at all. The lists must show it anyway, and a double click must return
        // link 0.
        addAppointment(NoCalendar, Anna, today.addDays(2), 9, 0, "Ohne Kalender");
        addAppointment(NextWeek, Anna, today.addDays(7), 14, 0, "Naechste Woche");
        // The later calendar row goes in first. See NextWeekLaterLink.
        addCalendarRow(NextWeekLaterLink, NextWeek, today.addDays(7), 14, 15);
        addCalendarRow(NextWeekFirstLink, NextWeek, today.addDays(7), 14, 0);
        addAppointment(MaxTomorrow, Max, today.addDays(1), 8, 0, "Max morgen");
        QVERIFY(folder_.isValid());
    }

    // Only the patient's own appointments; one earlier today that is over already is
    // still current, one of yesterday is not.
    void theListsHoldThePatientsAppointmentsFromTheBeginningOfToday() {
        auto window = openList(Anna);
        QVERIFY(window);
        // The current list starts at the beginning of today, so Yesterday is dropped and
        // EarlierToday kept. The all list adds Yesterday, and both are ordered by start.
        QCOMPARE(eventIds(window->Events),
                 (std::vector<std::int32_t>{EarlierToday, NoCalendar, NextWeek}));
        QCOMPARE(eventIds(window->EventsAll),
                 (std::vector<std::int32_t>{Yesterday, EarlierToday, NoCalendar, NextWeek}));
        QCOMPARE(window->cxGridEvents->rowCount(), 3);
        QCOMPARE(window->cxGridEventsAll->rowCount(), 4);
        // Row 0 is EarlierToday, the only appointment with a treatment.
        QCOMPARE(window->cxGridEvents->item(0, TVELPatientList::Behandlung)->text(),
                 QString("Beratung"));
        // Times are shown as hh:mm, so 0:01 reads "00:01".
        QCOMPARE(window->cxGridEvents->item(0, TVELPatientList::Von)->text(), QString("00:01"));
        // The footer counts the rows of the current list.
        QCOMPARE(window->LabFooterEvents->text(), QString("# 3"));
        // The search box shows "surname, first name" of the loaded patient.
        QCOMPARE(window->PopupPersonSuche->text(), QString("Meier, Anna"));
        QCOMPARE(window->SelectedPersonId, Anna);
        // Loading another patient replaces the lists. Max's list holds only his own appointment.
        window->LoadPatient(Max);
        QCOMPARE(eventIds(window->EventsAll), (std::vector<std::int32_t>{MaxTomorrow}));
    }

    void aDoubleClickReturnsTheAppointmentsFirstCalendarRow_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("link");
        // The expected link is the earliest calendar row, 0 when there is none, and Yesterday's on
        // the all page.
        QTest::newRow("two calendar rows")
            << int(TVELPatientList::CurrentPage) << NextWeek << NextWeekFirstLink;
        QTest::newRow("no calendar row") << int(TVELPatientList::CurrentPage) << NoCalendar << 0;
        QTest::newRow("all, yesterday")
            << int(TVELPatientList::AllPage) << Yesterday << YesterdayLink;
    }
    void aDoubleClickReturnsTheAppointmentsFirstCalendarRow() {
        QFETCH(int, page);
        QFETCH(int, event);
        QFETCH(int, link);
        auto window = openList(Anna);
        QVERIFY(window);
        // The page decides which grid and which list the click and the checks use.
        window->cxPageControl->setCurrentIndex(page);
        QTableWidget* grid =
            page == TVELPatientList::CurrentPage ? window->cxGridEvents : window->cxGridEventsAll;
        const auto& list =
            page == TVELPatientList::CurrentPage ? window->Events : window->EventsAll;
        const int row = rowOf(list, event);
        QVERIFY(row >= 0);
        // A double click on an appointment must close the window as Accepted.
        QSignalSpy closed(window.get(), &QDialog::finished);
        const QPoint cell =
            grid->visualRect(grid->model()->index(row, TVELPatientList::Betreff)).center();
        // The view takes a double click only on the cell the press went to.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, EventTimeout);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // For NextWeek this is 904, the 14:00 row, not 903, which was inserted first.
        QCOMPARE(window->SelectedLinkId, link);
        // The start of the appointment as the list holds it.
        QCOMPARE(window->SelectedEventStart, list[static_cast<std::size_t>(row)].start);
        QCOMPARE(window->SelectedPersonId, Anna);
    }

    // "*" and "?" stand for any run of characters; the list finds the text anywhere, the
    // manager's statement only at the beginning.
    void theListFindsAnywhereTheManagerFromTheBeginning_data() {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QList<int>>("contains");
        QTest::addColumn<QList<int>>("startsWith");
        // "meier" anywhere finds Anna and Obermeier. Starting with it finds only Meier.
        QTest::newRow("surname") << "meier" << QList<int>{Anna, Max} << QList<int>{Anna};
        QTest::newRow("star") << "s*z" << QList<int>{Petra} << QList<int>{Petra};
        // "?" stands for a run of characters like "*", so "m?r" matches "Meier" and, anywhere in
        // the text, "Obermeier".
        QTest::newRow("question mark is a run")
            << "m?r" << QList<int>{Anna, Max} << QList<int>{Anna};
        // The list finds Max by his id "12" and Petra by "24.12.1975". The manager's search finds
        // only the id that starts with "12".
        QTest::newRow("id or birth date") << "12" << QList<int>{Max, Petra} << QList<int>{Max};
        // "5.03" lies inside 05.03.1980 and 15.03.1980 but starts neither, so the manager finds
        // nobody.
        QTest::newRow("birth date part") << "5.03" << QList<int>{Anna, Max} << QList<int>{};
        QTest::newRow("whole birth date") << "24.12.1975" << QList<int>{Petra} << QList<int>{Petra};
        QTest::newRow("nobody") << "xyz" << QList<int>{} << QList<int>{};
    }
    void theListFindsAnywhereTheManagerFromTheBeginning() {
        QFETCH(QString, searched);
        QFETCH(QList<int>, contains);
        QFETCH(QList<int>, startsWith);
        // No patient is loaded, so that a single hit shows its own load.
        auto window = openList(0);
        QVERIFY(window);
        search(*window, searched);
        QCOMPARE(foundIds(*window), contains);
        // Closes the result list before the manager's statement runs on the same connection.
        window->CloseUp();

        data::TQXFBDataSet manager(*connection_);
        // Same row limit as the list uses.
        patients::OpenPatientSearch(manager, patients::BuildStartsWithPatientSearchSql(
                                                 searched, TVELPatientList::ShownPersons));
        QList<int> started;
        for (int row = 0; row < manager.RecordCount(); ++row) {
            // Person ids in the order the statement returns them.
            started.append(manager.valueAt(row, manager.FieldByName("PERSON_ID").Index()).toInt());
        }
        QCOMPARE(started, startsWith);
    }

    void aSearchFindingNobodyPaintsRedAndKeepsTheLists() {
        auto window = openList(Anna);
        QVERIFY(window);
        search(*window, "xyz");
        // Finding nobody paints the box red and clears the selection, but keeps the loaded patient
        // and its lists.
        QCOMPARE(window->BoxColour(), TPersonSearchField::NotFoundColour);
        QCOMPARE(window->SelectedPersonId, 0);
        QCOMPARE(window->CurrentPersonId, Anna);
        QCOMPARE(window->cxGridEventsAll->rowCount(), 4);
        QVERIFY(!window->DroppedDown());
        // Esc clears the text, emptying it paints white.
        QTest::keyClick(window->PopupPersonSuche, Qt::Key_Escape);
        QCOMPARE(window->PopupPersonSuche->text(), QString());
        QCOMPARE(window->BoxColour(), TPersonSearchField::ClearedColour);
        // Emptying a non-empty text, unlike Esc, gives the normal colour.
        window->PopupPersonSuche->setText("a");
        window->PopupPersonSuche->clear();
        QCOMPARE(window->BoxColour(), TPersonSearchField::NormalColour);
    }

    // A single hit loads the patient at once without the drop-down, writes the name into the box
    // and keeps the normal colour. Petra has no appointments, so the grid is empty.
    void oneHitLoadsAtOnceTwoOpenTheListOnTheFirstRow() {
        auto window = openList(0);
        QVERIFY(window);
        search(*window, "schulz");
        QVERIFY(!window->DroppedDown());
        QCOMPARE(window->SelectedPersonId, Petra);
        QCOMPARE(window->CurrentPersonId, Petra);
        QCOMPARE(window->PopupPersonSuche->text(), QString("Schulz, Petra"));
        QCOMPARE(window->BoxColour(), TPersonSearchField::NormalColour);
        QCOMPARE(window->cxGridEventsAll->rowCount(), 0);

        // Two hits open the drop-down with the first row current and the count in the footer.
        // Nobody is selected until a row is chosen.
        search(*window, "meier");
        QTRY_VERIFY_WITH_TIMEOUT(window->DroppedDown(), EventTimeout);
        QCOMPARE(window->SelectedPersonId, 0);
        QCOMPARE(window->QX_cxGrid1->currentIndex().row(), 0);
        QCOMPARE(window->LabRowCount->text(), QString("# Gefunden: 2"));
        // The preview line of a row is the info text of its hit.
        QCOMPARE(window->QX_cxGrid1->previewText(0), window->Found[0].info);
        // Down then Return chooses the second hit. That closes the list, selects Max and loads his
        // appointments.
        QTest::keyClick(window->QX_cxGrid1, Qt::Key_Down);
        QTest::keyClick(window->QX_cxGrid1, Qt::Key_Return);
        QVERIFY(!window->DroppedDown());
        QCOMPARE(window->SelectedPersonId, Max);
        QCOMPARE(window->PopupPersonSuche->text(), QString("Obermeier, Max"));
        QCOMPARE(eventIds(window->EventsAll), (std::vector<std::int32_t>{MaxTomorrow}));
    }

    void thePrintPreviewsPdfHoldsTheTitleAndTheRows_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("absent");
        // The current page has EarlierToday with its treatment and the appointment without a
        // calendar row, but not yesterday's. The all page includes yesterday's, and Max's
        // appointment is on neither.
        QTest::newRow("current") << int(TVELPatientList::CurrentPage)
                                 << "Aktuelle Termine für Patient: Meier, Anna"
                                 << QStringList{"Frueh", "Beratung", "Ohne Kalender",
                                                "Naechste Woche"}
                                 << QStringList{"Gestern"};
        QTest::newRow("all") << int(TVELPatientList::AllPage)
                             << "Alle Termine des Patienten: Meier, Anna"
                             << QStringList{"Gestern", "Frueh", "Naechste Woche"}
                             << QStringList{"Max morgen"};
    }
    void thePrintPreviewsPdfHoldsTheTitleAndTheRows() {
        QFETCH(int, page);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, absent);
        auto window = openList(Anna);
        QVERIFY(window);
        window->cxPageControl->setCurrentIndex(page);
        const QString pdf = folder_.filePath(QStringLiteral("list%1.pdf").arg(page));
        bool printed = false;
        // The print button opens a modal preview, and mouseClick does not return until it closes.
        // This zero-delay timer runs inside that modal loop: it waits for the dialog and its first
        // page, sends the printer to a PDF file, prints and rejects the dialog.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()) != nullptr,
                EventTimeout);
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 0, EventTimeout);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            preview->print();
            printed = true;
            dialog->reject();
        });
        // A failed wait inside the lambda returns from it and leaves the preview open. This later
        // timer closes any modal widget still open, so the click below returns and the test fails
        // instead of hanging.
        QTimer::singleShot(3 * EventTimeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        QTest::mouseClick(window->cxBtnPrint, Qt::LeftButton);
        // Set only when the lambda got through printing.
        QVERIFY(printed);
        const QString printedText = test::PdfText(pdf);
        QVERIFY2(printedText.contains(title), qPrintable(printedText));
        for (const QString& row : rows) {
            QVERIFY2(printedText.contains(row), qPrintable(row));
        }
        for (const QString& row : absent) {
            QVERIFY2(!printedText.contains(row), qPrintable(row));
        }
    }

    // Starts from German and checks that the captions follow a language switch without reopening
    // the window. The title is waited for, the other captions are read at once.
    void theWindowFollowsTheLanguage() {
        auto window = openList(Anna);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Patienten-Terminliste"));
        QCOMPARE(window->cxPageControl->tabText(1), QString("Alle Termine"));
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::English);
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QString("Appointments of patient"),
                                  EventTimeout);
        QCOMPARE(window->cxPageControl->tabText(0), QString("Current and future appointments"));
        QCOMPARE(window->LabSearchHint->text(),
                 QString("(Search by surname, birthday or patient ID)"));
        QCOMPARE(window->cxBtnClose->text(), QString("Close"));
        // Restores German, because the language is held by a shared instance and later tests
        // compare German strings.
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
    }
};

QTEST_MAIN(PatientListTest)
#include "tests/patients/PatientListTest.moc"
