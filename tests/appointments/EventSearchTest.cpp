// The editor's search page on a real database, with a stand-in for the scheduler window:
// opening and resetting it, filling the calendars from a package, searching with the
// page's days, showing a result in the scheduler, taking one over into a new or the
// open appointment, the first free time of a day for the request list, closing; and the
// scheduler window's link to it.

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/appointments/EditorFixture.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"
#include "ui/ZOR_Images.h"

#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace kestova;
using appointments::TSearchListModel;
using appointments::TVELEventEdit;
using data::NaiveMs;
using test::EventTimeout;

namespace {

using namespace kestova::test::editor;

// Mondays of weeks well away from today; each test keeps to a week of its own.
QDate week(int n) {
    // Adds n whole weeks to one fixed Monday, so week(0), week(1) and so on never overlap. Each
    // test books and searches only inside its own week, so appointments inserted by one test
    // cannot block the free times that another test expects.
    return QDate(2031, 6, 2).addDays(7 * n);
}

// Runs one SQL statement on the test database as SYSDBA. initTestCase and the cleanup deletes use
// it to set up rows outside the editor.
void run(const std::string& file, const QString& sql) {
    test::runAsSysdba(file, sql);
}

// A calendar row of an appointment as the database holds it, times as text.
struct StoredLink {
    std::int64_t linkId;
    std::int64_t calendarId;
    std::string begin, end;
};

// Reads the calendar rows of one appointment straight from LINKED_TO_RESOURCE, ordered by their
// begin time. The takeover test can then check what was really stored after saving, not what the
// editor holds in memory. BEGINN and ENDE are cast to varchar so they can be compared as text with
// sameTime.
std::vector<StoredLink> storedRows(const std::string& file, std::int64_t eventId) {
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    std::vector<StoredLink> rows;
    for (const auto& r :
         tx.query("select LINKED_TO_RESOURCE_ID, LT_RESOURCEID, cast(BEGINN as varchar(30)), "
                  "cast(ENDE as varchar(30)) from LINKED_TO_RESOURCE where LT_EVENTID = ? "
                  "order by BEGINN",
                  {eventId})) {
        // Column order follows the select list: link id, calendar id, begin text, end text.
        rows.push_back(
            {*data::toInt(r[0]), *data::toInt(r[1]), data::toText(r[2]), data::toText(r[3])});
    }
    return rows;
}

// Compares only the leading part of the stored text with the expected time and zero seconds.
// Anything the database text carries after the seconds is therefore ignored.
bool sameTime(const std::string& stored, NaiveMs expected) {
    return QString::fromStdString(stored).startsWith(sqlTime(expected) + ":00");
}

// The editor in its panel, with a stand-in for the window and the search page at hand.
struct OpenEditor : EditorInPanel {
    using EditorInPanel::EditorInPanel;
    // Selects the package combo entry whose item data is the treatment id. An id that is not in
    // the combo gives findData -1, which clears the selection.
    void choosePackage(std::int32_t treatmentId) {
        editor->SU_Pachage->setCurrentIndex(editor->SU_Pachage->findData(treatmentId));
    }
    // Fills the start day and the number of days, then clicks the search button. The other tests
    // use this as the one step that starts a search.
    void searchFrom(const QDate& from, int days) {
        editor->SUAbTag->setDate(from);
        editor->SUAnzTage->setValue(days);
        editor->cxBtnSearchEvent->click();
    }
    // Makes the result row of one start the current index of the result view. That is how the user
    // focuses a result, which enables the takeover button and moves the scheduler to it.
    void focus(NaiveMs start) {
        editor->GR_SUTerminDB->setCurrentIndex(editor->MEM_SUResult->IndexOfStart(start));
    }
    // Returns the calendar rows of the search list, as the package or the buttons left them.
    std::vector<scheduling::SearchListRow> list() const { return editor->MEM_SUResources->Rows(); }
};

// Treats two search lists as equal when they have the same length and, in order, the same
// calendar, length and offset. The size check comes first because the three-iterator std::equal
// assumes the expected list is at least as long.
bool sameRows(const std::vector<scheduling::SearchListRow>& rows,
              const std::vector<scheduling::SearchListRow>& expected) {
    return rows.size() == expected.size() &&
           std::equal(rows.begin(), rows.end(), expected.begin(), [](const auto& a, const auto& b) {
               return a.resourceId == b.resourceId && a.lengthMinutes == b.lengthMinutes &&
                      a.offsetMinutes == b.offsetMinutes;
           });
}

// Turns the editor's draft rows into (calendar, start) pairs in draft order. Tests can then
// compare the appointment before and after a takeover, or with the rows a package should produce.
std::vector<std::pair<std::int32_t, NaiveMs>> rowsOf(const TVELEventEdit& editor) {
    std::vector<std::pair<std::int32_t, NaiveMs>> rows;
    for (const scheduling::EventRow& row : editor.Draft.rows) {
        rows.emplace_back(row.resourceId, row.start);
    }
    return rows;
}

} // namespace

// Each slot runs on one shared database built once in initTestCase. Tests stay apart only through
// their own week or their own appointment ids.
class EventSearchTest : public QObject {
    Q_OBJECT

    std::string file_;
    // Owned by the test. A fresh object is made before every test function, and before every data
    // row, so shown() counts only the dialogs of that run.
    data::ScriptedDialogs* dialogs_ = nullptr;

private slots:
    // Sets up two staff calendars and one object calendar, each working 08:00 to 18:00 on Monday
    // to Friday with no Saturday or Sunday times. The package Punktion lasts 90 minutes: Weber
    // from minute 0 for 30 minutes, Roth from minute 30 for 60. Beratung lasts 45 minutes with no
    // calendars of its own. A 15-minute time scale puts results on a quarter-hour grid.
    void initTestCase() {
        ui::TZORImages::instance().SetCurrentUser(QStringLiteral("planer"));
        file_ = test::createDatabase("event_search");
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
                 QString("insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID) values "
                         "(501, 'OP-Saal', 5)"),
                 workingTime.arg(Weber),
                 workingTime.arg(Roth),
                 workingTime.arg(Room),
                 QString("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                         "TR_TREATMENTDURATION, TERMINGRUPPE_ID) values (1, 'Punktion', "
                         "'01:30', 2)"),
                 QString("insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE, "
                         "TR_TREATMENTDURATION) values (2, 'Beratung', '00:45')"),
                 QString("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                         "THR_RESOURCEID, BEGINN, DAUER) values (1, 1, 1000001, 0, 30)"),
                 QString("insert into SC_TREATMENTS_HAS_RESOURCES (THR_ID, THR_TREATMENTID, "
                         "THR_RESOURCEID, BEGINN, DAUER) values (2, 1, 1000002, 30, 60)"),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                         "GEBURTSDATUM) values (1, 'P-100', 'Muster', 'Erika', '1980-03-05')"),
                 QString("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 15, SS_REFRESHON = 0"),
             }) {
            run(file_, sql);
        }
    }

    // QtTest calls init before each test function and cleanup after it, once per data row in
    // data-driven tests.
    void init() { dialogs_ = new data::ScriptedDialogs; }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // Every opening starts from an empty page: from today for 14 days, no package.
    void openingTheSearchResetsThePage() {
        // The editor opens on the shared database, placed in its panel.
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        editor.OpenSearch();
        QVERIFY(!open.panel.isHidden());
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_Search);
        for (QCheckBox* box : {editor.SUMO, editor.SUDI, editor.SUMI, editor.SUDO, editor.SUFR}) {
            QVERIFY(box->isChecked());
        }
        for (QCheckBox* box : {editor.SUSA, editor.SUSO, editor.SUFE}) {
            QVERIFY(!box->isChecked());
        }
        // A first search fills the page, so the second OpenSearch has something to reset.
        open.choosePackage(Punktion);
        open.searchFrom(week(0), 3);
        QVERIFY(editor.MEM_SUResult->DayCount() > 0);

        // Opening again must clear the calendar list and the results, and bring back the default
        // start day, day count and empty package. The reset must not ask the user anything.
        editor.OpenSearch();
        QCOMPARE(editor.MEM_SUResources->rowCount(), 0);
        QCOMPARE(editor.MEM_SUResult->DayCount(), 0);
        QCOMPARE(editor.SUAbTag->date(), QDate::currentDate());
        QCOMPARE(editor.SUAnzTage->value(), 14);
        QCOMPARE(editor.SU_Pachage->currentIndex(), -1);
        QVERIFY(!editor.SearchPackage);
        QVERIFY(!editor.BtnTakeResult->isEnabled());
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // A package lists its calendars with their lengths and offsets; rows already listed
    // go only when the user says so. A package without calendars gives every row its
    // length.
    void choosingAPackageFillsTheCalendars_data() {
        // answer is what ScriptedDialogs replies to the question about the rows already listed.
        // calendars is the list of calendar ids expected afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<std::vector<std::int32_t>>("calendars");
        // Yes: the hand-added Room row is dropped and only the package's two calendars remain.
        QTest::newRow("Yes removes the listed calendar")
            << int(data::DialogAnswer::Yes) << std::vector{Weber, Roth};
        // No: the Room row stays first and the package's calendars are added after it.
        QTest::newRow("No keeps it")
            << int(data::DialogAnswer::No) << std::vector{Room, Weber, Roth};
    }
    void choosingAPackageFillsTheCalendars() {
        QFETCH(int, answer);
        QFETCH(std::vector<std::int32_t>, calendars);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        editor.OpenSearch();
        // BtnSUAdd adds the calendar that the host reports as selected. A hand-added row has no
        // length and no offset yet.
        open.host.selectedCalendar = Room;
        editor.BtnSUAdd->click();
        QVERIFY(sameRows(open.list(), {{Room, std::nullopt, std::nullopt}}));
        const QModelIndex name = editor.MEM_SUResources->index(0, TSearchListModel::Calendar);
        QCOMPARE(name.data().toString(), QString("OP-Saal"));

        // The reply has to be set before choosePackage, because the question comes up while the
        // selection changes.
        dialogs_->answer(data::DialogAnswer(answer));
        open.choosePackage(Punktion);
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_93"));
        QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNo);
        // Collects the calendar ids of the list in order, so both data rows can be checked with
        // one compare.
        std::vector<std::int32_t> listed;
        for (const auto& row : open.list()) {
            listed.push_back(row.resourceId);
        }
        QCOMPARE(listed, calendars);
        // Checks the package rows from the end, because Room comes first only in the No row. The
        // second-last row gets Weber's 30 minutes at offset 0. The last row gets Roth's 60 minutes
        // at offset 30.
        const auto rows = open.list();
        QCOMPARE(rows[rows.size() - 2].lengthMinutes, std::optional<int>(30));
        QCOMPARE(rows[rows.size() - 2].offsetMinutes, std::optional<int>(0));
        QCOMPARE(rows.back().lengthMinutes, std::optional<int>(60));
        QCOMPARE(rows.back().offsetMinutes, std::optional<int>(30));

        // Beratung has no calendars of its own, so nothing is asked and the dialog count stays at
        // 1. Every row already listed takes its 45 minutes as length.
        open.choosePackage(Beratung);
        QCOMPARE(dialogs_->shown().size(), 1); // nothing to ask: no calendars of its own
        for (const auto& row : open.list()) {
            QCOMPARE(row.lengthMinutes, std::optional<int>(45));
        }
        QCOMPARE(editor.SearchPackage->id, Beratung);

        // "-" removes the current row.
        editor.GR_SUDB->setCurrentIndex(editor.MEM_SUResources->index(0, 0));
        // After the switch to Beratung the list still has as many rows as calendars, so removing
        // one leaves one fewer.
        editor.BtnSUDel->click();
        QCOMPARE(open.list().size(), calendars.size() - 1);
    }

    // The results lie on the slot grid, only on the checked weekdays, grouped by day,
    // each start free for every calendar at its offset.
    void searchingShowsTheFreeStartsByDay() {
        // Roth is booked 10:00 to 11:00 on this week's Monday. That booking is the only thing that
        // blocks any Monday start.
        const QDate monday = week(1);
        insertAppointment(file_, 200100, true,
                          {{200101, Roth, at(monday, 10, 0), at(monday, 11, 0)}});
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        editor.OpenSearch();
        // Searching with no package and no calendars must show a message and produce no days.
        editor.cxBtnSearchEvent->click();
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->shown()[0].text, text("IDS_98"));
        QCOMPARE(editor.MEM_SUResult->DayCount(), 0);

        open.choosePackage(Punktion);
        int inserted = 0; // the results show one by one while the search runs
        // Counts every inserted row, both day rows and start rows, to check that results are added
        // to the model as the search runs, not in one reset.
        connect(editor.MEM_SUResult, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        // The search runs Friday, Saturday, Sunday and Monday. Saturday and Sunday are unchecked,
        // so two day rows are expected.
        open.searchFrom(monday.addDays(-3), 4); // Friday to Monday, the weekend unchecked
        QCOMPARE(editor.MEM_SUResult->DayCount(), 2);
        // Two day rows plus one inserted row per start.
        QCOMPARE(inserted, 2 + static_cast<int>(editor.MEM_SUResult->Starts().size()));
        const QModelIndex friday = editor.MEM_SUResult->index(0, 0);
        QVERIFY(friday.data().toString().startsWith(text("ColSUTag") + ": "));
        QVERIFY(editor.GR_SUTerminDB->isExpanded(friday));
        // The last start must end by 18:00, so 90 minutes before that is 16:30. From 08:00 to
        // 16:30 in 15-minute steps gives 8.5 × 4 + 1 = 35 rows.
        QCOMPARE(editor.MEM_SUResult->rowCount(friday), 35); // 08:00 to 16:30
        QCOMPARE(editor.MEM_SUResult->index(0, 0, friday).data().toString(), QString("08:00"));

        // Each check below works out Roth's need from the start. Start 08:30: Roth 09:00 to 10:00,
        // free. Start 08:45: Roth 09:15 to 10:15, which overlaps the 10:00 booking. Start 10:15:
        // Roth 10:45 to 11:45, which overlaps the booking until 11:00.
        const std::vector<NaiveMs> starts = editor.MEM_SUResult->Starts();
        const auto found = [&](int hour, int minute) {
            return std::find(starts.begin(), starts.end(), at(monday, hour, minute)) !=
                   starts.end();
        };
        // Roth is needed from 30 to 89 minutes after the start and is busy 10:00 to 11:00.
        QVERIFY(found(8, 30));
        QVERIFY(!found(8, 45));
        QVERIFY(!found(9, 0));
        QVERIFY(!found(10, 15));
        QVERIFY(found(10, 30)); // Roth from 11:00, when the appointment has ended
        QCOMPARE(starts.back(), at(monday, 16, 30));
        // PackageLength is the whole package span: 30 minutes offset plus 60 minutes on Roth, so
        // 90 minutes.
        QCOMPARE(editor.PackageLength, 90 * Minute);
        // A search alone focuses no start, so nothing can be taken over yet.
        QVERIFY(!editor.BtnTakeResult->isEnabled());
    }

    // A focused time shows its package in the scheduler; a day cannot be taken over.
    void focusingAResultShowsItInTheScheduler() {
        // The Tuesday has no bookings, so 10:30 is among the results.
        const QDate tuesday = week(2).addDays(1);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        editor.OpenSearch();
        open.choosePackage(Punktion);
        open.searchFrom(tuesday, 1);
        // Focusing 10:30 must send the scheduler to that day and time. It must also select the
        // first package calendar from 10:30 to the package end, 10:30 + 90 minutes = 12:00.
        open.focus(at(tuesday, 10, 30));
        QVERIFY(editor.BtnTakeResult->isEnabled());
        QCOMPARE(open.host.shownDate, tuesday);
        QCOMPARE(open.host.scrolledTime, at(tuesday, 10, 30));
        QCOMPARE(open.host.selection.calendarId, Weber);
        QCOMPARE(open.host.selection.start, at(tuesday, 10, 30));
        QCOMPARE(open.host.selection.finish, at(tuesday, 12, 0));

        // Index (0, 0) at the top level is the day row itself, not a start under it.
        editor.GR_SUTerminDB->setCurrentIndex(editor.MEM_SUResult->index(0, 0));
        QVERIFY(!editor.BtnTakeResult->isEnabled());
        // The button is enabled by hand to show that takeover itself refuses a day row. The editor
        // must stay closed and stay on the search page.
        editor.BtnTakeResult->setEnabled(true);
        editor.BtnTakeResult->click(); // a day row takes nothing over
        QVERIFY(!editor.IsOpen());
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_Search);
    }

    // The result goes into a new appointment, or the open stored one as the user says.
    void takingOverAResult_data() {
        // opened is the calendar row id of the stored appointment that is loaded first, or 0 for
        // none. answer is the reply to IDS_103, or -1 when the test also checks that no dialog
        // appears. eventId -2 means the open appointment must not change.
        QTest::addColumn<int>("opened");   // 0: nothing open, else the entry opened
        QTest::addColumn<int>("answer");   // to IDS_103, -1 when it must not be asked
        QTest::addColumn<bool>("package"); // the package chosen, else the list filled by hand
        QTest::addColumn<int>("eventId");  // of the appointment afterwards; -2 stays the same
        QTest::newRow("nothing open: a new appointment of the package") << 0 << -1 << true << 0;
        QTest::newRow("nothing open: a new appointment of the listed calendars")
            << 0 << -1 << false << 0;
        // No moves the stored appointment 200300 to the result time and replaces its calendars
        // with the package's.
        QTest::newRow("stored, No: it moves and takes the package's calendars")
            << 200301 << int(data::DialogAnswer::No) << true << 200300;
        QTest::newRow("stored, Yes: a new appointment")
            << 200301 << int(data::DialogAnswer::Yes) << true << 0;
        // Abort leaves the stored appointment open and unchanged, and the editor stays on the
        // search page.
        QTest::newRow("stored, Abort: nothing changes")
            << 200301 << int(data::DialogAnswer::Abort) << true << -2;
    }
    void takingOverAResult() {
        QFETCH(int, opened);
        QFETCH(int, answer);
        QFETCH(bool, package);
        QFETCH(int, eventId);
        const QDate monday = week(3);
        const QDate wednesday = monday.addDays(2);
        // Every data row starts from the same stored appointment: Weber 08:00 to 08:30 and Room
        // 08:30 to 09:00 on Monday. The delete removes what an earlier data row may have saved or
        // moved.
        run(file_, "delete from SCHEDULEREVENT where SC_EVENTID = 200300");
        insertAppointment(file_, 200300, true,
                          {{200301, Weber, at(monday, 8, 0), at(monday, 8, 30)},
                           {200302, Room, at(monday, 8, 30), at(monday, 9, 0)}});
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        // The takeover is expected to put this patient into the appointment.
        open.host.currentPatient = Muster;
        if (opened) {
            QVERIFY(open.open(opened));
        }
        // Taken before the search, so the Abort row can show that the draft rows did not change.
        const auto before = rowsOf(editor);
        editor.OpenSearch();
        if (package) {
            open.choosePackage(Punktion);
        } else {
            // In the hand-filled case Room gets offset 10 and length 20. The result at start s
            // then places Room from s + 10 to s + 30.
            open.host.selectedCalendar = Room;
            editor.BtnSUAdd->click();
            editor.MEM_SUResources->setData(
                editor.MEM_SUResources->index(0, TSearchListModel::Offset), 10);
            editor.MEM_SUResources->setData(
                editor.MEM_SUResources->index(0, TSearchListModel::Length), 20);
        }
        // Wednesday has no bookings, so 10:30 is a result for both the package and the Room row.
        open.searchFrom(wednesday, 1);
        const NaiveMs start = at(wednesday, 10, 30);
        open.focus(start);
        // The reply is set only when a dialog is expected. In the other rows an empty
        // ScriptedDialogs lets the test check that nothing was shown.
        if (answer >= 0) {
            dialogs_->answer(data::DialogAnswer(answer));
        }
        editor.BtnTakeResult->click();

        if (answer >= 0) {
            QCOMPARE(dialogs_->shown().size(), 1);
            QCOMPARE(dialogs_->shown()[0].text, text("IDS_103"));
            QCOMPARE(dialogs_->shown()[0].buttons, data::DialogButtons::YesNoAbort);
        } else {
            QVERIFY(dialogs_->shown().isEmpty());
        }
        // Abort must leave the id, the rows, the page and the unmodified state exactly as before
        // the click.
        if (eventId == -2) {
            QCOMPARE(editor.EventId, 200300);
            QCOMPARE(rowsOf(editor), before);
            QCOMPARE(editor.PageControl->currentWidget(), editor.TS_Search);
            QVERIFY(!editor.Modified);
            return;
        }
        // A new appointment has id 0. The No row keeps 200300, both in the editor and in the draft
        // record.
        QCOMPARE(editor.EventId, eventId);
        QCOMPARE(editor.Draft.record.eventId, eventId);
        QCOMPARE(editor.EventStart, start);
        QCOMPARE(data::toNaiveMs(editor.StartEdit->dateTime()), start);
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_EventPatient);
        QCOMPARE(editor.PatientId, Muster);
        QVERIFY(editor.Modified);
        // The package gives Weber at s and Roth at s + 30 for 60 minutes, and it sets the
        // treatment both in the draft and in the treatment combo.
        if (package) {
            QCOMPARE(rowsOf(editor), (std::vector<std::pair<std::int32_t, NaiveMs>>{
                                         {Weber, start}, {Roth, start + 30 * Minute}}));
            QCOMPARE(editor.Draft.rows[1].length, 60 * Minute);
            QCOMPARE(editor.Draft.record.treatmentId, Punktion);
            QCOMPARE(editor.LCB_SelTreat->currentData().toInt(), Punktion);
        } else {
            QCOMPARE(rowsOf(editor),
                     (std::vector<std::pair<std::int32_t, NaiveMs>>{{Room, start + 10 * Minute}}));
            QCOMPARE(editor.Draft.rows[0].length, 20 * Minute);
        }
        // Only the row that moves the stored appointment is saved and read back.
        if (eventId != 200300) {
            return;
        }
        // Saved, the stored appointment lies at the new time on the package's calendars.
        editor.BtnSavePatientevent->click();
        QVERIFY(!editor.IsOpen());
        // Rows come back ordered by begin, so Weber comes first at s, then Roth ending at s + 90.
        const std::vector<StoredLink> stored = storedRows(file_, 200300);
        QCOMPARE(stored.size(), 2u);
        QCOMPARE(stored[0].calendarId, std::int64_t{Weber});
        QVERIFY(sameTime(stored[0].begin, start));
        QCOMPARE(stored[1].calendarId, std::int64_t{Roth});
        QVERIFY(sameTime(stored[1].end, start + 90 * Minute));
        // The new calendar row ids differ from 200301 and 200302, so the old rows were deleted and
        // new ones inserted, not updated in place.
        for (const StoredLink& link : stored) {
            QVERIFY(link.linkId != 200301 && link.linkId != 200302); // replaced, not moved
        }
    }

    // "Termin suchen" on the patient page searches for the appointment's treatment.
    void searchingFromTheAppointmentTakesItsTreatment() {
        // Thursday of a week no other test books.
        const QDate thursday = week(4).addDays(3);
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        // Loads an appointment for patient Muster at 09:00 Thursday. LoadEvent must succeed before
        // the treatment is chosen.
        QVERIFY(editor.LoadEvent(nullptr, Muster, true, at(thursday, 9, 0)));
        editor.LCB_SelTreat->setCurrentIndex(editor.LCB_SelTreat->findData(Punktion));
        // Clears whatever loading and the treatment choice may have shown, so the check below sees
        // only dialogs caused by the search button.
        dialogs_->clear();
        // The search must take over the appointment's treatment as package and list Weber and Roth
        // with their lengths and offsets. It must not ask about rows, and it must leave the
        // appointment open.
        editor.BtnEventSearch->click();
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_Search);
        QCOMPARE(editor.SU_Pachage->currentData().toInt(), Punktion);
        QVERIFY(sameRows(open.list(), {{Weber, 30, 0}, {Roth, 60, 30}}));
        QVERIFY(dialogs_->shown().isEmpty());
        QVERIFY(editor.IsOpen()); // the appointment stays in the editor
    }

    // The request list's question: the first free time of one calendar on one day.
    void findingTheFirstFreeTimeOfADay_data() {
        // weekday counts from the Tuesday of week 5, so 1 is that Tuesday and 5 is the Saturday.
        // dayPart is handed unchanged to FindFirstFreeTime. hour -1 means no free time is
        // expected.
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("dayPart");
        QTest::addColumn<int>("hour"); // -1: nothing free
        QTest::addColumn<int>("minute");
        QTest::newRow("day part 0: after the morning's appointment") << 1 << 0 << 9 << 0;
        QTest::newRow("day part 1: the same") << 1 << 1 << 9 << 0;
        // Room is busy 12:00 to 12:30, so the first 30-minute time from noon is 12:30.
        QTest::newRow("day part 2: at or after noon") << 1 << 2 << 12 << 30;
        // No Saturday working time is set in initTestCase, so nothing is free that day.
        QTest::newRow("a Saturday without working time") << 5 << 0 << -1 << 0;
    }
    void findingTheFirstFreeTimeOfADay() {
        QFETCH(int, weekday);
        QFETCH(int, dayPart);
        QFETCH(int, hour);
        QFETCH(int, minute);
        const QDate tuesday = week(5).addDays(1);
        // Deleting both ids first lets every data row insert the same two Room bookings: 08:00 to
        // 09:00 and 12:00 to 12:30.
        run(file_, "delete from SCHEDULEREVENT where SC_EVENTID in (200500, 200510)");
        insertAppointment(file_, 200500, true,
                          {{200501, Room, at(tuesday, 8, 0), at(tuesday, 9, 0)}});
        insertAppointment(file_, 200510, true,
                          {{200511, Room, at(tuesday, 12, 0), at(tuesday, 12, 30)}});
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        const QDate day = tuesday.addDays(weekday - 1);
        int inserted = 0; // all results at once, nothing shown one by one
        // No row may be inserted into the result model on the way. The test checks that
        // FindFirstFreeTime fills its results without showing them one by one.
        connect(editor.MEM_SUResult, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        // Asks for a 30-minute slot on Room. Day parts 0 and 1 give 09:00, right after the morning
        // booking.
        const std::optional<NaiveMs> first = editor.FindFirstFreeTime(Room, dayPart, 30, day);
        QCOMPARE(inserted, 0);
        if (hour < 0) {
            QCOMPARE(first, std::nullopt);
        } else {
            QCOMPARE(first, std::optional<NaiveMs>(at(day, hour, minute)));
        }
        // The page keeps what was searched.
        QVERIFY(sameRows(open.list(), {{Room, 30, 0}}));
        QCOMPARE(editor.SUAnzTage->value(), 1);
        QCOMPARE(editor.SUAbTag->date(), day);
        // All results lie on the asked day. There is one day row when something is free and none
        // on the Saturday.
        for (NaiveMs start : editor.MEM_SUResult->Starts()) {
            QCOMPARE(data::fromNaiveMs(start).date(), day);
        }
        QCOMPARE(editor.MEM_SUResult->DayCount(), hour < 0 ? 0 : 1);
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // Closing the page closes the editor and empties the page. Changes made to the open
    // appointment before the search are saved or dropped as the user says; Abort keeps
    // the editor open on the search. Without changes nothing is asked.
    void closingTheSearchClosesTheEditor_data() {
        // changed edits the subject after loading. answer is the reply to IDS_0, or -1 when no
        // dialog is allowed. closes says whether the editor and its panel must end up closed.
        // storedSubject is what the database must hold afterwards. eventId gives each data row its
        // own appointment.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer"); // to IDS_0, -1 when it must not be asked
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("storedSubject");
        QTest::addColumn<int>("eventId");
        QTest::newRow("unchanged") << false << -1 << true << "vorher" << 200600;
        QTest::newRow("Yes saves")
            << true << int(data::DialogAnswer::Yes) << true << "geändert" << 200610;
        QTest::newRow("No drops") << true << int(data::DialogAnswer::No) << true << "vorher"
                                  << 200620;
        QTest::newRow("Abort stays")
            << true << int(data::DialogAnswer::Abort) << false << "vorher" << 200630;
    }
    void closingTheSearchClosesTheEditor() {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, storedSubject);
        QFETCH(int, eventId);
        const QDate monday = week(6);
        // 200600, 200610, 200620 and 200630 give hours 8, 9, 10 and 11. The four bookings on Weber
        // then do not overlap on the shared Monday.
        const int hour = 8 + (eventId - 200600) / 10; // one hour of its own for each row
        insertAppointment(file_, eventId, true,
                          {{eventId + 1, Weber, at(monday, hour, 0), at(monday, hour, 30)}});
        // Every appointment starts with the subject vorher, so a stored geändert can only come
        // from saving on close.
        test::runAsSysdba(file_, QString("update SCHEDULEREVENT set SC_EVENTSUBJECT = 'vorher' "
                                         "where SC_EVENTID = %1")
                                     .arg(eventId));
        OpenEditor open(file_);
        TVELEventEdit& editor = *open.editor;
        QVERIFY(open.open(eventId + 1));
        if (changed) {
            editor.SC_EVENTSUBJECT->setText("geändert");
            QVERIFY(editor.Modified);
        }
        editor.OpenSearch();
        // A chosen package gives the page something that closing must empty.
        open.choosePackage(Punktion);
        if (answer >= 0) {
            dialogs_->answer(data::DialogAnswer(answer));
        }
        // The close button is expected to ask only when the appointment was modified.
        editor.cxBtnSearchClose->click();

        QCOMPARE(dialogs_->shown().size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(dialogs_->shown()[0].text, text("IDS_0"));
        }
        // When the editor closes, the panel is hidden, the calendar list and SearchPackage are
        // cleared. With Abort all of these stay as they were.
        QCOMPARE(!editor.IsOpen(), closes);
        QCOMPARE(open.panel.isHidden(), closes);
        QCOMPARE(editor.MEM_SUResources->rowCount() == 0, closes);
        QCOMPARE(!editor.SearchPackage, closes);
        // Counts matching rows in the database. Exactly one means the subject was saved or kept as
        // the data row expects.
        const auto subject = test::numberAsSysdba(
            file_, QString("select count(*) from SCHEDULEREVENT where SC_EVENTID = %1 "
                           "and SC_EVENTSUBJECT = '%2'")
                       .arg(eventId)
                       .arg(storedSubject));
        QCOMPARE(subject, 1);
        // Leaves no shown dialogs behind before cleanup deletes the object.
        dialogs_->clear();
    }

    // \"Freien Termin suchen\" in the scheduler window opens the editor on its search page.
    void theSchedulersLinkOpensTheSearch() {
        // Builds the scheduler window on a program connection with its data module, store and
        // working times, the way the program starts it.
        auto connection = test::programConnection(file_);
        data::TDM dm(*connection);
        data::TSchedulerStore store;
        scheduling::TVELArbeitszeit workingTimes(*connection, store);
        workingTimes.LoadTypeNames();
        scheduler::TVELScheduler window(
            nullptr, scheduler::TSchedulerContext{dm, *connection, store, workingTimes, {}});
        window.resize(1400, 900);
        window.show();
        // The window loads in the background. The test waits until reloading has finished,
        // calendars are present and the 15-minute scale from the settings is in effect, because
        // the clicks below depend on all three.
        QTRY_VERIFY_WITH_TIMEOUT(!window.Reloader.IsReloading() && window.HasCalendars() &&
                                     window.cxScheduler->TimeScale() == 15,
                                 EventTimeout);
        // The event mask panel stays hidden until the search link is clicked.
        QVERIFY(window.qxPanEventMaskBG->isHidden());
        // The clicked signal is emitted directly instead of using a mouse click.
        emit window.JvLabEventSearch->clicked();
        QVERIFY(!window.qxPanEventMaskBG->isHidden());
        // The window's own editor must open on the search page with no appointment loaded.
        TVELEventEdit& editor = *window.EventEdit;
        QCOMPARE(editor.PageControl->currentWidget(), editor.TS_Search);
        QVERIFY(!editor.IsOpen());

        // A result taken over is shown in the scheduler as a new appointment.
        const QDate thursday = week(7).addDays(3);
        // Uses the same steps as OpenEditor's helpers, but on the window's editor: the Punktion
        // package for one Thursday.
        editor.SU_Pachage->setCurrentIndex(editor.SU_Pachage->findData(Punktion));
        editor.SUAbTag->setDate(thursday);
        editor.SUAnzTage->setValue(1);
        editor.cxBtnSearchEvent->click();
        const NaiveMs start = at(thursday, 9, 0);
        // Focusing 09:00 must move the scheduler's selection to that start.
        editor.GR_SUTerminDB->setCurrentIndex(editor.MEM_SUResult->IndexOfStart(start));
        QCOMPARE(window.cxScheduler->SelectionStart(), start);
        // With nothing open, no dialog comes up. The takeover gives a new appointment with id 0,
        // Weber at 09:00 and Roth 30 minutes later.
        editor.BtnTakeResult->click();
        QCOMPARE(editor.EventId, 0);
        QCOMPARE(rowsOf(editor), (std::vector<std::pair<std::int32_t, NaiveMs>>{
                                     {Weber, start}, {Roth, start + 30 * Minute}}));
    }
};

// QTEST_MAIN provides main, which builds the application and runs every private slot of
// EventSearchTest.
QTEST_MAIN(EventSearchTest)
#include "tests/appointments/EventSearchTest.moc"
