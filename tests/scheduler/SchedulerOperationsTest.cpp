// What the user does to appointments in the scheduler window, on a real database: the
// entry and cell menus, status changes with and without the question about the day,
// moving entries by mouse through the editor, the waiting-room list as a drop target
// and its colours, deleting with the Del key, and a click while the editor is open.

#include "agenda/EntryDrag.h"
#include "appointments/VEL_WaitingroomForm.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduler/VEL_Scheduler.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/ShownScheduler.h"
#include "tests/support/TestServer.h"
#include "ui/ZOR_Images.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace kestova;
using data::NaiveMs;
using scheduler::TVELScheduler;
using scheduling::EventStatus;
using test::EventTimeout;

namespace {

// Calendar ids, matching the staff and object rows seeded in initTestCase.
constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Roth = 1000002;
constexpr std::int32_t Room = 501;
// PERSON_ID values of the two seeded patients; 0 is kept for general appointments by
// insertAppointment.
constexpr std::int32_t Muster = 1;
constexpr std::int32_t Schmidt = 2;
// One minute as a NaiveMs, so minute offsets can be added to times built by at().
constexpr NaiveMs Minute = data::MsPerMinute;

// Mondays of weeks well away from today; each test keeps to a week of its own.
QDate week(int n) {
    // Monday of the n-th week after 4 March 2030; for example week(1).addDays(1) is Tuesday 12
    // March 2030.
    return QDate(2030, 3, 4).addDays(7 * n);
}

NaiveMs at(const QDate& day, int hour, int minute = 0) {
    return data::toNaiveMs(day, QTime(hour, minute));
}

// Formats a time as yyyy-MM-dd HH:mm, the format of the inserted literals and also of what
// storedRow reads back, so the two can be compared.
QString sqlTime(NaiveMs ms) {
    return data::fromNaiveMs(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void run(const std::string& file, const QString& sql) {
    test::runAsSysdba(file, sql);
}

// Reads a single number as SYSDBA, such as a count or a status id.
std::int64_t number(const std::string& file, const QString& sql) {
    return test::numberAsSysdba(file, sql);
}

// One calendar row of an appointment: its link id, its calendar and its time span.
struct StoredRow {
    std::int32_t linkId;
    std::int32_t calendarId;
    NaiveMs start, end;
};

// An appointment as another workstation would have saved it; patient 0 makes a general one.
void insertAppointment(const std::string& file, std::int32_t eventId, std::int32_t patientId,
                       const QList<StoredRow>& rows, int statusId = 0) {
    // Rows must not be empty: the appointment's start comes from the first row and its finish from
    // the last row's end, so rows are passed in time order. A patient appointment is stored with
    // SC_EVENTSTATE 3, SC_PATIENTEVENT 1 and a patient title; a general one gets 0, 0 and a team
    // title.
    const bool patientEvent = patientId != 0;
    run(file, QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                      "SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, "
                      "SC_EVENTOPTIONS, SC_STATUSID, SC_EVENTTYPE) values (%1, '%2', '%3', "
                      "'Kontrolle', '%4', %5, %6, 2, %7, 0)")
                  .arg(eventId)
                  .arg(sqlTime(rows.front().start), sqlTime(rows.back().end),
                       patientEvent ? "Patient / Kontrolle" : "Teamrunde")
                  .arg(patientEvent ? 3 : 0)
                  .arg(patientEvent ? 1 : 0)
                  .arg(statusId));
    // Only a patient appointment is linked to a person; a general one has no PATIENT_HAS_EVENT
    // row.
    if (patientEvent) {
        run(file, QString("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values "
                          "(%1, %2)")
                      .arg(eventId)
                      .arg(patientId));
    }
    // Each row gets its own LINKED_TO_RESOURCE record under the id the caller chose, so tests can
    // later read that row by that id.
    for (const StoredRow& row : rows) {
        run(file, QString("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                          "LT_RESOURCEID, BEGINN, ENDE) values (%1, %2, %3, '%4', '%5')")
                      .arg(row.linkId)
                      .arg(eventId)
                      .arg(row.calendarId)
                      .arg(sqlTime(row.start), sqlTime(row.end)));
    }
}

// The calendar and start of a stored calendar row.
std::pair<std::int64_t, QString> storedRow(const std::string& file, std::int32_t linkId) {
    const QString where =
        QString(" from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE_ID = %1").arg(linkId);
    // Reads through an attachment of its own, so the values are what the program wrote to the
    // database and not what the scheduler has in memory.
    auto attachment = data::FbAttachment::connect(test::sysdbaParams(file));
    auto tx = attachment.startTransaction();
    const auto calendar = data::toInt(tx.scalar(("select LT_RESOURCEID" + where).toStdString()));
    const auto begin = data::toText(tx.scalar(
        ("select substring(cast(BEGINN as varchar(30)) from 1 for 16)" + where).toStdString()));
    // A row that is not found reads as calendar 0.
    return {calendar.value_or(0), QString::fromStdString(begin)};
}

std::int64_t statusOf(const std::string& file, std::int32_t eventId) {
    return number(
        file, QString("select SC_STATUSID from SCHEDULEREVENT where SC_EVENTID = %1").arg(eventId));
}

// A hit on a plain cell of one calendar at one time, the form of position the drag hooks receive.
agenda::HitInfo cellAt(std::int32_t calendarId, NaiveMs time) {
    agenda::HitInfo hit;
    hit.area = agenda::HitArea::Cell;
    hit.calendarId = calendarId;
    hit.time = time;
    return hit;
}

// The scheduler window with everything it works with, shown and loaded.
struct OpenScheduler : test::ShownScheduler {
    using ShownScheduler::ShownScheduler;
    bool loaded() const {
        // Loading also counts as finished only once the scheduler shows the 15-minute time scale
        // set in initTestCase, so no test starts on a view still being set up.
        return ShownScheduler::loaded() && window->cxScheduler->TimeScale() == 15;
    }
    const data::StoreEntry& entry(std::int32_t entryId) const {
        // Throws when the store has no such entry, so a test fails at once instead of reading a
        // null entry.
        const data::StoreEntry* found = store.FindEntry(entryId);
        if (!found) {
            throw std::runtime_error("no entry " + std::to_string(entryId));
        }
        return *found;
    }
    // Shows the day in the day view from the hour on.
    void showDay(const QDate& day, int hour) {
        // The date is chosen first and the day view then shows it.
        window->cxScheduler->GoToDate(day, QTime(hour, 0));
        window->cxBtnViewDayClick();
        // From the end of the day back, the hour comes to the top.
        window->cxScheduler->ScrollTimeIntoView(at(day, 23, 45));
        window->cxScheduler->ScrollTimeIntoView(at(day, hour));
    }
    // A right click: what lies there is selected and its menu opens.
    QMenu* rightClick(const QRect& rect) {
        QWidget* viewport = window->cxScheduler->viewport();
        // Entry and cell rectangles are in the scheduler's coordinates; subtracting the viewport's
        // position gives the point inside the viewport.
        const QPoint point = rect.center() - viewport->pos();
        // The click selects whatever lies there. A simulated click does not raise a context menu
        // event, so the next two lines send one to the same point.
        QTest::mouseClick(viewport, Qt::RightButton, {}, point);
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &request);
        // Reports whichever of the two menus opened, entry menu first, or null when neither is
        // visible.
        for (QMenu* menu : {window->schedulerEvtPopUp, window->schedulerPopUp}) {
            if (menu->isVisible()) {
                return menu;
            }
        }
        return nullptr;
    }
    // The waiting-room list's answer to an entry dragged over it, and the drop when taken.
    bool dropOnWaitingroom(std::int32_t entryId) {
        QWidget* target = window->cxGridWaitingroom->viewport();
        // Carries the same entry data that a drag out of the scheduler would carry, offering both
        // a move and a copy.
        const std::unique_ptr<QMimeData> mime = agenda::EntryMimeData(entryId);
        const QPoint point = target->rect().center();
        QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                              {});
        QApplication::sendEvent(target, &enter);
        // As in a real drag, the drop is sent only when the list accepted the entry on entering; a
        // refusal at that point ends the test of this entry.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    // Runs `act` on the waiting-room window the link opens, then closes the window if
    // `act` left it open, so a failed check cannot keep the test waiting. False when
    // no such window came up.
    bool withWaitingroomWindow(const std::function<void(appointments::TVELWaitingroomFM&)>& act) {
        // The click opens a modal window and does not return until that window closes, so the
        // timer's callbacks run inside the modal window's event loop; acted keeps act from running
        // a second time on later ticks.
        bool acted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form =
                qobject_cast<appointments::TVELWaitingroomFM*>(QApplication::activeModalWidget());
            if (!form || acted) {
                return;
            }
            acted = true;
            act(*form);
            if (form->isVisible()) {
                form->reject();
            }
        });
        // Every 20 ms the timer looks for the modal window; it is stopped once the click has
        // returned.
        poll.start(20);
        emit window->JvLabWaitingroom->clicked();
        poll.stop();
        return acted;
    }
    QList<std::int64_t> waitingEvents() {
        QList<std::int64_t> events;
        // Walks the data module's waiting-room dataset row by row and collects WAI_EVENTID in
        // dataset order; this is the list the scheduler's waiting-room panel is built from.
        data::TDataSet& list = dm.dtWaitingroom;
        for (int row = 0; row < list.RecordCount(); ++row) {
            list.setRecNo(row);
            events << list.FieldByName("WAI_EVENTID").AsInteger();
        }
        return events;
    }
};

} // namespace

class SchedulerOperationsTest : public QObject {
    Q_OBJECT

    std::string file_;
    data::ScriptedDialogs* dialogs_ = nullptr;

    // The texts of all dialogs shown in the current test, in the order they were shown.
    QStringList shownTexts() const {
        QStringList texts;
        for (const data::DialogRequest& request : dialogs_->shown()) {
            texts << request.text;
        }
        return texts;
    }

private slots:
    void initTestCase() {
        // The current user is set before the database and any window are created.
        ui::TZORImages::instance().SetCurrentUser(QStringLiteral("planer"));
        file_ = test::createDatabase("scheduler_operations");
        // Every calendar works every day, so appointments of today save without a question.
        QString workingTime = "insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID";
        // For each of the seven days a begin and an end column is added to the statement, with
        // 00:00 and 23:59 as values, and %1 is left open for the calendar id that arg fills in
        // below.
        QString times;
        for (const char* day : {"MO", "DI", "MI", "DO", "FR", "SA", "SO"}) {
            workingTime += QString(", %1_BEGINN, %1_ENDE").arg(day);
            times += ", '00:00', '23:59'";
        }
        workingTime += ", TERMINARTEN, MAXTERMINE) values (next value for "
                       "RESOURCE_WORKTIME_ID_GEN, %1" +
                       times + ", '11111111111111111111', 5)";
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
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, NAME) "
                         "values (1, 'P-100', 'Muster', 'Erika', 'Muster, Erika')"),
                 QString("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, NAME) "
                         "values (2, 'P-200', 'Schmidt', 'Jana', 'Schmidt, Jana')"),
                 QString("update ZO$SC_SCHEDULER_SETTINGS set SS_TIMESCALE = 15, SS_REFRESHON = "
                         "0, SS_WAITINGLIMIT = 15"),
             }) {
            run(file_, sql);
        }
    }

    void init() {
        dialogs_ = new data::ScriptedDialogs;
        // Only the waiting room is cleared between tests; appointments stay in the database, so
        // each test uses event ids and a week of its own.
        run(file_, "delete from WAITINGROOM");
    }
    void cleanup() {
        delete dialogs_;
        dialogs_ = nullptr;
    }

    // A patient appointment offers the statuses but its own; a general one only opening and
    // deleting; an empty cell offers new appointments.
    void theMenusFollowWhatLiesUnderThePointer() {
        // Wednesday of week 0: event 100 is a patient appointment with status 2, event 110 a
        // general one, both on Dr. Weber's calendar.
        const QDate day = week(0).addDays(2);
        insertAppointment(file_, 100, Muster, {{101, Weber, at(day, 9), at(day, 9, 30)}}, 2);
        insertAppointment(file_, 110, 0, {{111, Weber, at(day, 11), at(day, 11, 30)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        open.showDay(day, 9);

        QMenu* menu = open.rightClick(window.cxScheduler->EntryRect(101));
        QCOMPARE(menu, window.schedulerEvtPopUp);
        // The right click also selected the appointment under the pointer.
        QCOMPARE(window.SelectedEventId(), 100);
        QCOMPARE(window.poOpenEvent->text(), QString("Edit appointment"));
        QCOMPARE(window.poDeleteEvent->text(), QString("Delete appointment "));
        QVERIFY(window.N1->isVisible() && window.N3->isVisible());
        // With status 2, the status that pUpWaiInTreatment sets later in this file, the treatment
        // item stays visible but disabled, while the other statuses stay available.
        const std::pair<QAction*, bool> patientItems[] = {{window.poWaitingroom, true},
                                                          {window.poTreatment, false},
                                                          {window.poEventFinished, true},
                                                          {window.poEventDiscontinued, true}};
        for (const auto& [item, enabled] : patientItems) {
            QVERIFY2(item->isVisible(), qPrintable(item->text()));
            QCOMPARE(item->isEnabled(), enabled);
        }
        QCOMPARE(window.poTreatment->text(), QString("Patient in treatment"));
        menu->hide();

        menu = open.rightClick(window.cxScheduler->EntryRect(111));
        QCOMPARE(menu, window.schedulerEvtPopUp);
        QCOMPARE(window.SelectedEventId(), 110);
        QVERIFY(window.poOpenEvent->isVisible() && window.poDeleteEvent->isVisible());
        for (QAction* item : {window.N1, window.poWaitingroom, window.poTreatment,
                              window.poEventFinished, window.poEventDiscontinued, window.N3}) {
            QVERIFY(!item->isVisible());
        }
        menu->hide();

        // An empty cell of Dr. Roth at 10:00 opens the cell menu and clears the selection, which
        // reads as -1.
        menu = open.rightClick(window.cxScheduler->CellRect(Roth, at(day, 10)));
        QCOMPARE(menu, window.schedulerPopUp);
        QCOMPARE(window.SelectedEventId(), -1);
        QCOMPARE(window.poNewPatientEvt->text(), QString("New patient appointment "));
        QCOMPARE(window.poNewEvt->text(), QString("New general appointment "));
        menu->hide();
        // A new general appointment opens the editor with event and patient 0, its first row
        // already on the clicked calendar and time.
        window.poNewEvt->trigger();
        QVERIFY(!window.qxPanEventMaskBG->isHidden());
        QCOMPARE(window.EventEdit->EventId, 0);
        QCOMPARE(window.EventEdit->PatientId, 0);
        QCOMPARE(window.EventEdit->Draft.rows.front().resourceId, Roth);
        QCOMPARE(window.EventEdit->Draft.rows.front().start, at(day, 10));
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // From the entry menu a day other than today asks first; from the waiting-room menu
    // nothing is asked. The list, its menu and the scheduler follow at once.
    void aStatusOnAnotherDayAsksButNotFromTheWaitingroom() {
        // Yesterday's appointment on Dr. Weber's calendar and today's on Dr. Roth's, both without
        // a status.
        const QDate today = QDate::currentDate();
        insertAppointment(file_, 200, Muster,
                          {{201, Weber, at(today.addDays(-1), 10), at(today.addDays(-1), 10, 30)}});
        insertAppointment(file_, 210, Schmidt, {{211, Roth, at(today, 10), at(today, 10, 30)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        // The waiting-room menu is attached only while someone is waiting.
        QVERIFY(!window.WaitingroomMenuAttached());

        open.showDay(today.addDays(-1), 10);
        open.rightClick(window.cxScheduler->EntryRect(201))->hide();
        // The answer is set before the question is asked; No leaves both the status and the
        // waiting room as they were.
        dialogs_->answer(data::DialogAnswer::No);
        window.poWaitingroom->trigger();
        QCOMPARE(shownTexts(), QStringList({"Appointment  is not today. Do you really want to "
                                            "move the patient into the waitingroom?"}));
        QCOMPARE(dialogs_->shown().front().buttons, data::DialogButtons::YesNo);
        QCOMPARE(statusOf(file_, 200), 0);
        QVERIFY(open.waitingEvents().isEmpty());

        // Yes writes status 1, the waiting-room status, and the appointment joins the list and its
        // model at once.
        dialogs_->answer(data::DialogAnswer::Yes);
        window.poWaitingroom->trigger();
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(statusOf(file_, 200), 1);
        QCOMPARE(open.entry(201).statusId, 1); // the scheduler knows at once
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({200}));
        QVERIFY(window.WaitingroomMenuAttached());
        QCOMPARE(window.WaitingroomModel->rowCount(), 1);

        // Today nothing is asked.
        open.showDay(today, 10);
        open.rightClick(window.cxScheduler->EntryRect(211))->hide();
        window.poWaitingroom->trigger();
        // The count stays at 2: today's appointment raised no further question.
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({200, 210}));

        // The waiting-room menu acts on the focused row and asks nothing, yesterday's
        // appointment included.
        window.cxGridWaitingroom->setCurrentIndex(window.WaitingroomModel->index(0, 0));
        window.pUpWaiInTreatment->trigger();
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(statusOf(file_, 200), 2);
        QCOMPARE(open.entry(201).statusId, 2);
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({210}));
        window.cxGridWaitingroom->setCurrentIndex(window.WaitingroomModel->index(0, 0));
        // Finishing the last waiting appointment writes status 3, empties the list, detaches the
        // menu and shows the empty-list text.
        window.pUpWaiEvtFinished->trigger();
        QCOMPARE(statusOf(file_, 210), 3);
        QVERIFY(open.waitingEvents().isEmpty());
        QVERIFY(!window.WaitingroomMenuAttached());
        QCOMPARE(window.cxGridWaitingroom->EmptyText(), QString("<Nobody in the waiting room>"));
    }

    // Dropped on another calendar, only the dragged calendar's row changes calendar; the
    // whole appointment moves by as much as the dragged entry, grabbed below its start.
    void aDropOnTheSameDayMovesThroughTheEditor_data() {
        // grabbedMinutes is how far below its start the entry is grabbed, and shiftMinutes how far
        // the whole appointment is expected to move. Second row: grabbed at 9:15 and dropped with
        // the pointer at 11:00, the entry starts at 10:45, which is 105 minutes after 9:00.
        QTest::addColumn<int>("grabbedMinutes");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("pointerHour");
        QTest::addColumn<int>("pointerMinute");
        QTest::addColumn<int>("shiftMinutes");
        QTest::newRow("same time, another calendar") << 0 << Roth << 9 << 0 << 0;
        QTest::newRow("grabbed low, later, another calendar") << 15 << Roth << 11 << 0 << 105;
    }
    void aDropOnTheSameDayMovesThroughTheEditor() {
        QFETCH(int, grabbedMinutes);
        QFETCH(int, target);
        QFETCH(int, pointerHour);
        QFETCH(int, pointerMinute);
        QFETCH(int, shiftMinutes);
        // Each data row runs the test once more, and the static counter gives each run its own
        // week and ids: run 0 uses week(1) and events 300 to 302, run 1 uses week(2) and 310 to
        // 312.
        static int round = 0;
        const QDate day = week(1 + round).addDays(1);
        const std::int32_t eventId = 300 + 10 * round++;
        // The appointment has one row per calendar: Dr. Weber 9:00 to 9:30, then the room 9:30 to
        // 10:00. Only Dr. Weber's row is dragged.
        insertAppointment(file_, eventId, Muster,
                          {{eventId + 1, Weber, at(day, 9), at(day, 9, 30)},
                           {eventId + 2, Room, at(day, 9, 30), at(day, 10)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        agenda::SchedulerHooks& hooks = window.cxScheduler->Hooks;

        const data::StoreEntry dragged = open.entry(eventId + 1);
        // The drag starts on Dr. Weber's row at the grab point, and the window records that row's
        // link as the one dragged.
        QVERIFY(hooks.BeforeDrag(dragged, dragged.start + grabbedMinutes * Minute));
        QVERIFY(window.DragActive);
        QCOMPARE(window.DraggedLinkId, eventId + 1);
        QVERIFY(hooks.DragOver(cellAt(target, at(day, pointerHour, pointerMinute))));
        // A calendar header and the time ruler are refused as drop positions; only cells are
        // accepted.
        agenda::HitInfo header = cellAt(target, at(day, 0));
        header.area = agenda::HitArea::CalendarHeader;
        QVERIFY(!hooks.DragOver(header));
        header.area = agenda::HitArea::TimeRuler;
        header.calendarId = 0;
        QVERIFY(!hooks.DragOver(header));

        // Yes answers the confirmation that the move asks once the drag is over.
        dialogs_->answer(data::DialogAnswer::Yes);
        hooks.AfterDrag(dragged, cellAt(target, at(day, pointerHour, pointerMinute)));
        QVERIFY(!window.DragActive);
        emit window.cxScheduler->dragFinished(); // the move runs once the drag is over
        // The move is done when the dragged link is reset to 0.
        QTRY_COMPARE_WITH_TIMEOUT(window.DraggedLinkId, 0, EventTimeout);
        QCOMPARE(shownTexts(), QStringList({"Do you really want to move the appointment?"}));
        const NaiveMs shift = shiftMinutes * Minute;
        // Only the dragged row changes calendar; the room row keeps its calendar and moves by the
        // same shift, for example from 9:30 to 11:15.
        QCOMPARE(storedRow(file_, eventId + 1),
                 std::make_pair(std::int64_t(target), sqlTime(at(day, 9) + shift)));
        QCOMPARE(storedRow(file_, eventId + 2),
                 std::make_pair(std::int64_t(Room), sqlTime(at(day, 9, 30) + shift)));
        // Still two rows: the move changes rows and neither adds nor removes any.
        QCOMPARE(number(file_, QString("select count(*) from LINKED_TO_RESOURCE where "
                                       "LT_EVENTID = %1")
                                   .arg(eventId)),
                 2);
        QCOMPARE(open.entry(eventId + 1).calendarId, target); // in the scheduler at once
        QCOMPARE(open.entry(eventId + 1).start, at(day, 9) + shift);
        // The editor carries the move and is closed again afterwards: no event is open and its
        // panel is hidden.
        QCOMPARE(window.EventEdit->EventId, -1);
        QVERIFY(window.qxPanEventMaskBG->isHidden());
        // The selection is one 15-minute slot at the entry's new start on the target calendar, for
        // example 10:45 to 11:00 on Dr. Roth's calendar.
        const NaiveMs newStart = at(day, pointerHour, pointerMinute) - grabbedMinutes * Minute;
        QCOMPARE(window.cxScheduler->Selection(),
                 (agenda::TimeSelection{target, newStart, newStart + 15 * Minute}));
    }

    // Another day is refused with a message; so is a move the user does not confirm.
    void aDropOnAnotherDayChangesNothing_data() {
        // The next day is refused with a message before any question is asked. On the same day the
        // question appears, and the answer No changes nothing.
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("message");
        QTest::newRow("the next day")
            << 1 << true << "You can move the appointment only within one day.";
        QTest::newRow("not confirmed")
            << 0 << false << "Do you really want to move the appointment?";
    }
    void aDropOnAnotherDayChangesNothing() {
        QFETCH(int, dayOffset);
        QFETCH(bool, confirmed);
        QFETCH(QString, message);
        const QDate day = week(5).addDays(2);
        static int round = 0;
        // Both data rows use the same week, so the counter gives each run its own event ids, 400
        // and 410.
        const std::int32_t eventId = 400 + 10 * round++;
        insertAppointment(file_, eventId, Muster,
                          {{eventId + 1, Weber, at(day, 9), at(day, 9, 30)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        agenda::SchedulerHooks& hooks = window.cxScheduler->Hooks;
        const data::StoreEntry dragged = open.entry(eventId + 1);
        QVERIFY(hooks.BeforeDrag(dragged, dragged.start));
        dialogs_->answer(confirmed ? data::DialogAnswer::Yes : data::DialogAnswer::No);
        const NaiveMs target = at(day.addDays(dayOffset), 9);
        hooks.AfterDrag(dragged, cellAt(Roth, target));
        emit window.cxScheduler->dragFinished();
        QTRY_COMPARE_WITH_TIMEOUT(window.DraggedLinkId, 0, EventTimeout);
        QCOMPARE(shownTexts(), QStringList({message}));
        // In both cases Dr. Weber's row keeps its calendar and its 9:00 start.
        QCOMPARE(storedRow(file_, eventId + 1),
                 std::make_pair(std::int64_t(Weber), sqlTime(at(day, 9))));
        QCOMPARE(open.entry(eventId + 1).calendarId, Weber);
        QCOMPARE(window.EventEdit->EventId, -1);
        // The selection still goes to the drop cell even though nothing moved.
        QCOMPARE(window.cxScheduler->Selection(),
                 (agenda::TimeSelection{Roth, target, target + 15 * Minute}));
    }

    // An appointment open in the editor is not moved underneath it, and a drop after a
    // refused start does nothing.
    void aDragIsRefusedWhileTheEditorIsOpen() {
        const QDate day = week(6).addDays(3);
        insertAppointment(file_, 500, Muster, {{501, Weber, at(day, 9), at(day, 9, 30)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        agenda::SchedulerHooks& hooks = window.cxScheduler->Hooks;
        // The appointment is opened in the editor, and while it is open a drag of its own row is
        // not started.
        QVERIFY(window.OpenEntry(501, false));
        QVERIFY(!window.qxPanEventMaskBG->isHidden());
        const data::StoreEntry dragged = open.entry(501);
        QVERIFY(!hooks.BeforeDrag(dragged, dragged.start));
        QVERIFY(!window.DragActive);
        // With no drag under way, positions are refused, and a drop changes nothing.
        QVERIFY(!hooks.DragOver(cellAt(Roth, at(day, 10))));
        hooks.AfterDrag(dragged, cellAt(Roth, at(day, 10)));
        QCoreApplication::processEvents(); // a move would be queued
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(storedRow(file_, 501), std::make_pair(std::int64_t(Weber), sqlTime(at(day, 9))));
        // The editor still holds the unmodified appointment.
        QCOMPARE(window.EventEdit->EventId, 500);
        QVERIFY(!window.EventEdit->Modified);

        // Once the edit is cancelled, the same row can be dragged again.
        window.EventEdit->CancelEdit();
        QVERIFY(hooks.BeforeDrag(dragged, dragged.start));
        QVERIFY(window.DragActive);
    }

    // A general appointment is not taken; a patient already waiting is said so; another
    // patient's appointment of today goes in without a question.
    void theWaitingroomTakesPatientAppointmentsOnce() {
        const QDate today = QDate::currentDate();
        // Today: a general appointment in the room, two of Erika Muster's (8:00, already waiting
        // with status 1, and 12:00) and one of Jana Schmidt's.
        insertAppointment(file_, 600, 0, {{601, Room, at(today, 8), at(today, 8, 30)}});
        insertAppointment(file_, 610, Muster, {{611, Weber, at(today, 8), at(today, 8, 30)}}, 1);
        insertAppointment(file_, 620, Muster, {{621, Weber, at(today, 12), at(today, 12, 30)}});
        insertAppointment(file_, 630, Schmidt, {{631, Roth, at(today, 9), at(today, 9, 30)}});
        // Puts appointment 610 into the waiting room; the list then holds it, as checked below.
        run(file_, "execute procedure UPDATE_EVENTSTATUS (1, 610)");
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        agenda::SchedulerHooks& hooks = window.cxScheduler->Hooks;
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({610}));

        QVERIFY(hooks.BeforeDrag(open.entry(601), at(today, 8)));
        // A general appointment is refused as soon as it enters the list.
        QVERIFY(!open.dropOnWaitingroom(601));
        emit window.cxScheduler->dragFinished();

        QVERIFY(hooks.BeforeDrag(open.entry(621), at(today, 12)));
        // The list accepts the drop of Erika Muster's second appointment. Her first is already
        // waiting, so a message follows once the drag is over, and status and list stay unchanged.
        QVERIFY(open.dropOnWaitingroom(621));
        emit window.cxScheduler->dragFinished();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs_->shown().size(), 1, EventTimeout);
        QCOMPARE(shownTexts(), QStringList({"The patient is already in the waiting room!"}));
        QVERIFY(!window.DragActive);
        QCOMPARE(statusOf(file_, 620), 0);
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({610}));

        // Jana Schmidt is not waiting yet, so her appointment of today goes in without a question
        // and gets status 1.
        QVERIFY(hooks.BeforeDrag(open.entry(631), at(today, 9)));
        QVERIFY(open.dropOnWaitingroom(631));
        emit window.cxScheduler->dragFinished();
        QTRY_COMPARE_WITH_TIMEOUT(window.DraggedLinkId, 0, EventTimeout);
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(statusOf(file_, 630), 1);
        QCOMPARE(open.entry(631).statusId, 1);
        QCOMPARE(open.waitingEvents(), QList<std::int64_t>({610, 630}));
        QVERIFY(window.WaitingroomMenuAttached());
    }

    // With a limit of 15 minutes, 16 minutes of waiting are red and 15 black.
    void waitingTimesPastTheLimitAreRed() {
        const QDate today = QDate::currentDate();
        insertAppointment(file_, 700, Muster, {{701, Weber, at(today, 7), at(today, 7, 30)}}, 1);
        insertAppointment(file_, 710, Schmidt, {{711, Roth, at(today, 7), at(today, 7, 30)}}, 1);
        // Arrivals at 11:44 and 11:45 with the clock fixed at 12:00 give 16 and 15 minutes of
        // waiting; only the wait above the 15-minute limit turns red.
        for (const auto& [eventId, patient, cameIn] :
             {std::tuple{700, Muster, QString("11:44")},
              std::tuple{710, Schmidt, QString("11:45")}}) {
            run(file_, QString("insert into WAITINGROOM (WAI_PATIENTID, WAI_EVENTID, WAI_FULLNAME, "
                               "WAI_START, WAI_EVENTSTART) values (%1, %2, 'Patient %1', '%3 %4', "
                               "'%3 07:00')")
                           .arg(patient)
                           .arg(eventId)
                           .arg(today.toString(Qt::ISODate), cameIn));
        }
        OpenScheduler open(file_);
        // The data module's clock is replaced before loading, so waiting times do not depend on
        // the real time of the run.
        open.dm.Clock = [] { return QTime(12, 0); };
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        QCOMPARE(window.Settings().waitingLimitMinutes, 15);
        // The refresh computes the waiting times with the fixed clock.
        window.RefreshWaitingRoom();
        const appointments::TWaitingroomModel& model = *window.WaitingroomModel;
        QCOMPARE(model.rowCount(), 2);
        const int patient = model.ColumnOf("WAI_FULLNAME");
        const int resource = model.ColumnOf("Resource");
        const int waiting = model.ColumnOf("Waiting");
        // The model's columns are patient, calendar and waiting time, in that order.
        QCOMPARE(QList<int>({patient, resource, waiting}), QList<int>({0, 1, 2}));
        const auto cell = [&](int row, int column) { return model.index(row, column); };
        QCOMPARE(cell(0, waiting).data().toString(), QString("00:16"));
        QCOMPARE(cell(0, waiting).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(cell(1, waiting).data().toString(), QString("00:15"));
        QCOMPARE(cell(1, waiting).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // The name comes from WAI_FULLNAME as inserted above, 'Patient ' and the patient id.
        QCOMPARE(cell(0, patient).data().toString(), QString("Patient 1"));
        // The patient's name is bold and the waiting time is not.
        QVERIFY(cell(0, patient).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!cell(0, waiting).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(cell(0, resource).data().toString(), QString("Dr. Weber"));
        QCOMPARE(model.headerData(waiting, Qt::Horizontal).toString(), QString("Waiting time"));
        QVERIFY(window.WaitingroomMenuAttached());
    }

    // The link's window works on the scheduler's own list: a calendar chosen there
    // filters the panel as well, a status set there reaches the scheduler's entries and
    // the panel at once, and "show appointment" opens the chosen patient's appointment
    // in the editor from its first calendar row.
    void theWaitingroomWindowWorksOnTheSchedulersList() {
        const QDate today = QDate::currentDate();
        // The calendar row that starts first is not the first one stored.
        insertAppointment(file_, 1000, Muster,
                          {{1002, Weber, at(today, 7), at(today, 7, 30)},
                           {1001, Room, at(today, 7, 30), at(today, 8)}});
        insertAppointment(file_, 1010, Schmidt, {{1011, Roth, at(today, 8), at(today, 8, 30)}});
        // Both appointments start in the waiting room, so the scheduler's list opens with two
        // rows.
        run(file_, "execute procedure UPDATE_EVENTSTATUS (1, 1000)");
        run(file_, "execute procedure UPDATE_EVENTSTATUS (1, 1010)");
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        QCOMPARE(window.WaitingroomModel->rowCount(), 2);
        // The model row that holds an event, looked up by its WAI_EVENTID value; -1 when no row
        // holds it.
        const auto rowOf = [](appointments::TVELWaitingroomFM& form, std::int32_t eventId) {
            const appointments::TWaitingroomModel& model = *form.WaitingroomModel;
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.index(row, model.ColumnOf("WAI_EVENTID")).data(Qt::EditRole).toInt() ==
                    eventId) {
                    return row;
                }
            }
            return -1;
        };
        // Clicks the middle of the row's first cell, as a user choosing a patient would.
        const auto click = [](appointments::TVELWaitingroomFM& form, int row) {
            QTableView& grid = *form.cxGridWaitingroom;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(form.WaitingroomModel->index(row, 0)).center());
        };

        QVERIFY(open.withWaitingroomWindow([&](appointments::TVELWaitingroomFM& form) {
            QComboBox& filter = *form.cxLCBWaitingroomSortByResource;
            // The filter chosen in the window also shrinks the scheduler's dataset and panel,
            // because both work on the same list; the value 0 shows all calendars again.
            filter.setCurrentIndex(filter.findData(Weber));
            QCOMPARE(open.waitingEvents(), QList<std::int64_t>({1000}));
            QCOMPARE(window.WaitingroomModel->rowCount(), 1);
            filter.setCurrentIndex(filter.findData(0));
            QCOMPARE(window.WaitingroomModel->rowCount(), 2);

            click(form, rowOf(form, 1010));
            QCOMPARE(form.SelectedEventId(), 1010);
            // The status set from the window reaches the database, the scheduler's entry and both
            // models at once.
            form.pUpWaiInTreatment->trigger();
            QCOMPARE(statusOf(file_, 1010), 2);
            QCOMPARE(open.entry(1011).statusId, 2); // the scheduler knows at once
            QCOMPARE(open.waitingEvents(), QList<std::int64_t>({1000}));
            QCOMPARE(window.WaitingroomModel->rowCount(), 1);
            QCOMPARE(form.WaitingroomModel->rowCount(), 1);
            QTest::mouseClick(form.cxBtnClose, Qt::LeftButton);
        }));
        // Closing the window leaves the editor closed, and the menu stays attached for the patient
        // still waiting.
        QVERIFY(window.qxPanEventMaskBG->isHidden());
        QVERIFY(window.WaitingroomMenuAttached());

        QVERIFY(open.withWaitingroomWindow([&](appointments::TVELWaitingroomFM& form) {
            click(form, rowOf(form, 1000));
            // Show appointment closes the window and opens the chosen patient's appointment in the
            // editor.
            QTest::mouseClick(form.cxBtnShowEvent, Qt::LeftButton);
            QVERIFY(!form.isVisible());
        }));
        QCOMPARE(window.EventEdit->EventId, 1000);
        QVERIFY(!window.qxPanEventMaskBG->isHidden());
        // Link 1002 is Dr. Weber's row starting at 7:00, the first by time, although link 1001 was
        // stored first.
        QCOMPARE(window.EventEdit->ClickedLinkId, 1002);
        QVERIFY(dialogs_->shown().isEmpty());
    }

    // Del deletes the selected appointment after the question, without showing a
    // single-calendar appointment in the editor.
    void delDeletesTheSelectedAppointment() {
        const QDate day = week(7).addDays(1);
        insertAppointment(file_, 800, Muster, {{801, Weber, at(day, 9), at(day, 9, 30)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        open.showDay(day, 9);
        // The entry is selected directly, without opening it in the editor.
        window.cxScheduler->SelectEntry(801);
        dialogs_->answer(data::DialogAnswer::No);
        // Shift+Del asks nothing and deletes nothing.
        QTest::keyClick(window.cxScheduler, Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(dialogs_->shown().isEmpty()); // Shift+Del is not Del
        // Del asks first; with No the appointment stays and the editor is not opened.
        QTest::keyClick(window.cxScheduler, Qt::Key_Delete);
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(number(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 800"), 1);
        QVERIFY(window.qxPanEventMaskBG->isHidden());
        QCOMPARE(window.EventEdit->EventId, -1);

        window.cxScheduler->SelectEntry(801);
        // With Yes the appointment is gone from both the database and the scheduler's store, still
        // without the editor being shown.
        dialogs_->answer(data::DialogAnswer::Yes);
        QTest::keyClick(window.cxScheduler, Qt::Key_Delete);
        QCOMPARE(dialogs_->shown().size(), 2);
        QCOMPARE(number(file_, "select count(*) from SCHEDULEREVENT where SC_EVENTID = 800"), 0);
        QVERIFY(open.store.FindEntry(801) == nullptr);
        QVERIFY(window.qxPanEventMaskBG->isHidden());
    }

    // While the editor is open, choosing a time shows the appointment there: its rows
    // move, and the selection spans the appointment's length.
    void aClickWhileTheEditorIsOpenMovesTheAppointmentThere() {
        const QDate day = week(8).addDays(2);
        // Rows: Dr. Weber 9:00 to 9:30, then the room 9:30 to 10:00, one hour in all.
        insertAppointment(
            file_, 900, Muster,
            {{901, Weber, at(day, 9), at(day, 9, 30)}, {902, Room, at(day, 9, 30), at(day, 10)}});
        OpenScheduler open(file_);
        QTRY_VERIFY_WITH_TIMEOUT(open.loaded(), EventTimeout);
        TVELScheduler& window = *open.window;
        open.showDay(day, 9);
        QWidget* viewport = window.cxScheduler->viewport();
        const QPoint entry = window.cxScheduler->EntryRect(901).center() - viewport->pos();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, entry);
        QVERIFY(window.qxPanEventMaskBG->isHidden()); // the double click acts on release
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, entry);
        QCOMPARE(window.EventEdit->EventId, 900);
        QVERIFY(!window.qxPanEventMaskBG->isHidden());
        QVERIFY(window.EventEdit->SpansSeveralSlots);
        QVERIFY(!window.EventEdit->Modified);
        QCOMPARE(window.EventEdit->Draft.rows[0].start, at(day, 9)); // opening moved nothing

        // 11:00 is scrolled into view first so that its cell has a rectangle that can be clicked.
        window.cxScheduler->ScrollTimeIntoView(at(day, 11));
        const QPoint cell =
            window.cxScheduler->CellRect(Weber, at(day, 11)).center() - viewport->pos();
        // The single click at 11:00 on Dr. Weber's calendar moves the open draft: the first row
        // starts at 11:00, the second keeps its 30-minute offset at 11:30, and the selection spans
        // the appointment's hour, 11:00 to 12:00.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
        QCOMPARE(data::toNaiveMs(window.EventEdit->StartEdit->dateTime()), at(day, 11));
        QCOMPARE(window.EventEdit->Draft.rows[0].start, at(day, 11));
        QCOMPARE(window.EventEdit->Draft.rows[1].start, at(day, 11, 30));
        QVERIFY(window.EventEdit->Modified);
        QCOMPARE(window.cxScheduler->Selection(),
                 (agenda::TimeSelection{Weber, at(day, 11), at(day, 12)}));
        // The move is only in the editor: the stored row still starts at 9:00.
        QCOMPARE(storedRow(file_, 901), std::make_pair(std::int64_t(Weber), sqlTime(at(day, 9))));
    }
};

QTEST_MAIN(SchedulerOperationsTest)
#include "tests/scheduler/SchedulerOperationsTest.moc"
