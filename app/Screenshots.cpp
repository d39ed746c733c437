// Writes pictures of the program's windows for people to look at: the login, and the
// main window, the information window and the two user dialogs in each of the four
// languages, the scheduler's views, its two menus, its waiting-room list and the
// waiting-room window, the appointment editor's two pages and its search page with the
// free times found, and the patient search with its drop-down open, as they look against
// the database the INI beside the executable names; also the conflict report, the
// appointment list and the day information, and the settings pages for working times,
// treatments and holidays.
//
//   kestova-screenshots <folder> <user> <password>

#include "admin/VEL_SchedulerSettings.h"
#include "admin/VEL_SettingsCalendars.h"
#include "admin/VEL_SettingsUsers.h"
#include "admin/VEL_User.h"
#include "admin/VEL_UserEdit.h"
#include "admin/VEL_UserKalender.h"
#include "admin/VEL_UserPassword.h"
#include "agenda/SchedulerPrinter.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/VEL_Login.h"
#include "app/VEL_VarConst.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "appointments/VEL_EventRequestForm.h"
#include "appointments/VEL_WaitingroomForm.h"
#include "data/CryptFunctions.h"
#include "data/DialogService.h"
#include "data/QX_FBQuery.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "patients/VEL_PatientList.h"
#include "patients/VEL_PatientManager.h"
#include "patients/VEL_PatientSearch.h"
#include "scheduler/VEL_Dayinfo.h"
#include "scheduler/VEL_EventList.h"
#include "scheduler/VEL_Scheduler.h"
#include "scheduler/VEL_Terminkonflikte.h"
#include "scheduling/AppointmentRequests.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/VEL_Info.h"
#include "ui/ZOR_Images.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

using namespace kestova;

namespace {

QString folder;
// Added to every picture's name: the language of the windows shot once per language.
QString nameSuffix;

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

void save(QWidget& window, const QString& name) {
    settle();
    const QString file = QDir(folder).filePath(name + nameSuffix + ".png");
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// The window with an open pop-up (a menu, a drop-down) drawn where it shows.
void saveWithPopup(QWidget& window, QWidget& popup, const QString& name) {
    settle();
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    painter.drawPixmap(window.mapFromGlobal(popup.pos()), popup.grab());
    painter.end();
    const QString file = QDir(folder).filePath(name + nameSuffix + ".png");
    shot.save(file);
    std::printf("%s\n", qPrintable(file));
}

// The window with an open menu drawn where it shows, then the menu closed.
void saveWithMenu(QWidget& window, QMenu& menu, const QString& name) {
    saveWithPopup(window, menu, name);
    menu.hide();
}

// Grabs a modal dialog once it is up, then closes it.
void grabModal(QDialog& dialog, const QString& name) {
    QTimer::singleShot(200, &dialog, [&dialog, name] {
        save(dialog, name);
        dialog.reject();
    });
    dialog.exec();
}

// A message as the program shows it: grabbed once it is up, then answered.
void grabMessage(const QString& text, data::DialogIcon icon, const QString& name) {
    QTimer::singleShot(200, [name] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            save(*box, name);
            box->close();
        }
    });
    data::showMessage(text, icon);
}

void userDialogs(data::TQXFBConnect& connection, const QString& language) {
    data::TQXFBDataSet staff(connection);
    staff.SelectSQL = "SELECT * FROM PERSONAL";
    staff.Open();
    staff.Locate("USERNAME", "weber");
    staff.Edit();
    admin::TVELUser users(connection);
    admin::TVELUserEdit edit(nullptr, staff, users);
    grabModal(edit, "user-edit-" + language);
    staff.Edit();
    admin::TVELUserPassword password(nullptr, staff, users);
    grabModal(password, "user-password-" + language);
    staff.Cancel();
}

// Until the scheduler window has its first appointments, at most half a minute.
void waitForAppointments(app::TMain& main) {
    QElapsedTimer waited;
    waited.start();
    auto* scheduler = qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow());
    while (waited.elapsed() < 30'000 &&
           (!scheduler || scheduler->Reloader.IsReloading() || !scheduler->HasCalendars())) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        scheduler = qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow());
    }
    settle();
}

// The first page of each print style of the work week, as a PDF turned into a PNG.
void printStyles(scheduler::TVELScheduler& window) {
    agenda::TSchedulerPrinter printer(*window.cxScheduler);
    printer.TakeCalendarsPerPage();
    const std::pair<agenda::PrintStyle, QString> styles[] = {
        {agenda::PrintStyle::Daily, "daily"},
        {agenda::PrintStyle::Weekly, "weekly"},
        {agenda::PrintStyle::Timeline, "timeline"},
        {agenda::PrintStyle::Details, "details"}};
    for (const auto& [style, name] : styles) {
        const QString pdf = QDir(folder).filePath("print-" + name + ".pdf");
        if (!printer.WritePdf(style, pdf)) {
            continue;
        }
        const QString png = QDir(folder).filePath("print-" + name);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        QFile::remove(pdf);
        std::printf("%s.png\n", qPrintable(png));
    }
}

// The day, work-week and time-grid views on the next Monday, a busy day of the demo.
void schedulerViews(app::TMain& main) {
    auto* window = qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow());
    if (!window) {
        return;
    }
    QDate monday = QDate::currentDate().addDays(1);
    while (monday.dayOfWeek() != Qt::Monday) {
        monday = monday.addDays(1);
    }
    window->cxScheduler->GoToDate(monday, QTime(8, 0));
    window->cxBtnViewDayClick();
    window->cxScheduler->ScrollTimeIntoView(data::toNaiveMs(monday, QTime(7, 45)));
    save(main, "scheduler-day");
    window->cxBtnViewWeekClick();
    window->cxScheduler->ScrollTimeIntoView(data::toNaiveMs(monday, QTime(7, 45)));
    save(main, "scheduler-week");
    window->cxBtnViewGanttClick();
    save(main, "scheduler-timegrid");
    window->cxBtnViewWeekClick();
    printStyles(*window);
    window->cxBtnViewDayClick();
}

// The first id the statement selects, 0 for none.
std::int32_t firstId(data::TQXFBConnect& connection, const QString& sql) {
    data::TQXFBQuery query(connection);
    query.SQL = sql;
    query.ExecQuery();
    return query.Eof() ? 0 : query.FieldByName(QStringLiteral("ID")).toInt();
}

// The editor's patient page with a stored appointment on three calendars.
void editorPatientPage(app::TMain& main, scheduler::TVELScheduler& window,
                       data::TQXFBConnect& connection, const QString& language) {
    const std::int32_t entryId = firstId(
        connection, "select first 1 min(LINKED_TO_RESOURCE_ID) as ID from LINKED_TO_RESOURCE "
                    "join SCHEDULEREVENT on SC_EVENTID = LT_EVENTID where SC_PATIENTEVENT = 1 and "
                    "BEGINN >= current_date group by LT_EVENTID having count(*) = 3");
    const data::StoreEntry* entry = window.Store().FindEntry(entryId);
    if (!entry) {
        return;
    }
    window.EventEdit->LoadEvent(entry, entry->patientId, true, entry->start);
    save(main, "editor-patient-" + language);
    window.EventEdit->CancelEdit();
}

// The internal page with a new appointment made from a treatment of three calendars.
void editorInternalPage(app::TMain& main, scheduler::TVELScheduler& window,
                        data::TQXFBConnect& connection, const QString& language) {
    const std::int32_t treatmentId =
        firstId(connection, "select first 1 THR_TREATMENTID as ID from SC_TREATMENTS_HAS_RESOURCES "
                            "group by THR_TREATMENTID having count(*) = 3");
    if (treatmentId == 0) {
        return;
    }
    const std::int32_t firstCalendar =
        firstId(connection, QStringLiteral("select first 1 THR_RESOURCEID as ID from "
                                           "SC_TREATMENTS_HAS_RESOURCES where THR_TREATMENTID = "
                                           "%1 order by BEGINN")
                                .arg(treatmentId));
    // On one of the treatment's calendars, so choosing it asks nothing.
    const data::NaiveMs start = window.SelectionStart();
    window.SelectTimeRange(firstCalendar, start, start + 15 * data::MsPerMinute);
    appointments::TVELEventEdit& editor = *window.EventEdit;
    editor.LoadEvent(nullptr, 0, true, start);
    editor.LCB_SelTreat->setCurrentIndex(editor.LCB_SelTreat->findData(treatmentId));
    editor.PageControl->setCurrentWidget(editor.TS_Intern);
    editor.TEEvtTitle->setText(QStringLiteral("Teamrunde"));
    save(main, "editor-internal-" + language);
    editor.CancelEdit();
}

// The search page after a search for a treatment of three calendars over the week from
// the next Monday, its first free time focused.
void editorSearchPage(app::TMain& main, scheduler::TVELScheduler& window,
                      data::TQXFBConnect& connection, const QString& language) {
    const std::int32_t treatmentId =
        firstId(connection, "select first 1 THR_TREATMENTID as ID from SC_TREATMENTS_HAS_RESOURCES "
                            "group by THR_TREATMENTID having count(*) = 3");
    if (treatmentId == 0) {
        return;
    }
    QDate monday = QDate::currentDate().addDays(1);
    while (monday.dayOfWeek() != Qt::Monday) {
        monday = monday.addDays(1);
    }
    appointments::TVELEventEdit& editor = *window.EventEdit;
    editor.OpenSearch();
    editor.SU_Pachage->setCurrentIndex(editor.SU_Pachage->findData(treatmentId));
    editor.SUAbTag->setDate(monday);
    editor.SUAnzTage->setValue(7);
    editor.cxBtnSearchEvent->click();
    const QModelIndex firstDay = editor.MEM_SUResult->index(0, 0);
    if (firstDay.isValid()) {
        editor.GR_SUTerminDB->setCurrentIndex(editor.MEM_SUResult->index(0, 0, firstDay));
    }
    save(main, "editor-search-" + language);
    editor.CloseEditor();
}

// The entry menu over a patient appointment of the day shown, and the empty-cell menu.
void schedulerMenus(app::TMain& main, scheduler::TVELScheduler& window,
                    data::TQXFBConnect& connection) {
    const QDate day = data::fromNaiveMs(window.SelectionStart()).date();
    const std::int32_t entryId = firstId(
        connection, QStringLiteral("select first 1 LINKED_TO_RESOURCE_ID as ID from "
                                   "LINKED_TO_RESOURCE join SCHEDULEREVENT on SC_EVENTID = "
                                   "LT_EVENTID where SC_PATIENTEVENT = 1 and BEGINN >= '%1' and "
                                   "BEGINN < '%2' order by BEGINN")
                        .arg(day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)));
    const data::StoreEntry* entry = window.Store().FindEntry(entryId);
    if (!entry) {
        return;
    }
    window.ScrollEntryIntoView(entryId);
    settle();
    agenda::TSchedulerControl& control = *window.cxScheduler;
    const QRect shown = control.EntryRect(entryId);
    control.SelectTime(entry->calendarId, entry->start, entry->start + 15 * data::MsPerMinute);
    control.SelectEntry(entryId);
    emit control.contextMenuRequested(control.HitTest(shown.center()),
                                      control.mapToGlobal(shown.center()));
    saveWithMenu(main, *window.schedulerEvtPopUp, "scheduler-entry-menu");

    const QPoint free = shown.topLeft() + QPoint(shown.width() / 2, -8);
    const agenda::HitInfo cell = control.HitTest(free);
    if (cell.area == agenda::HitArea::Cell && cell.time) {
        control.SelectTime(cell.calendarId, *cell.time, *cell.time + 15 * data::MsPerMinute);
        emit control.contextMenuRequested(cell, control.mapToGlobal(free));
        saveWithMenu(main, *window.schedulerPopUp, "scheduler-cell-menu");
    }
}

// The request list on the first day with at least two requests, and the window as the
// editor's hand-over opens it, with a copy of the first of them handed over. The copy is
// stored as a hand-over stores it and removed again, so the database stays as it was.
void eventRequests(scheduler::TVELScheduler& window, data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral(
        "select first 1 cast(WA.WA_WAITINGDATE as date) as REQUEST_DAY from WAITINGLIST WA join "
        "PERSON "
        "p on p.PERSON_ID = WA.WA_PATIENTID group by 1 having count(*) >= 2 order by 1");
    query.ExecQuery();
    if (query.Eof()) {
        return;
    }
    const QDate day = query.FieldByName(QStringLiteral("REQUEST_DAY")).toDate();
    query.Close();
    {
        appointments::TVELEventRequestFM list(&window, appointments::TVELEventRequestFM::ListMode,
                                              *window.EventEdit, connection);
        list.DefaultDuration = window.TimeScale();
        list.SetDate(day);
        grabModal(list, "event-requests");
    }
    appointments::TVELEventRequestFM handed(
        &window, appointments::TVELEventRequestFM::NewRequestMode, *window.EventEdit, connection);
    handed.SetDate(day);
    const auto shown = std::find_if(handed.Requests.begin(), handed.Requests.end(),
                                    [day](const auto& request) { return request.date == day; });
    if (shown == handed.Requests.end()) {
        return;
    }
    scheduling::AppointmentRequest copy = *shown;
    copy.id = 0;
    handed.TakeHandedOver(copy); // stores the copy, as a hand-over does; removed below
    const std::int32_t stored = handed.Current.id;
    grabModal(handed, "event-request-new");
    if (stored != 0) {
        scheduling::DeleteRequest(connection, stored);
    }
}

// The waiting room as the scheduler's panel and as its own window, with a patient in
// it: a patient of the first day ahead with patient appointments when nobody waits. A
// patient put in for the pictures is taken out again, so the database stays as it was.
void waitingroom(app::TMain& main, scheduler::TVELScheduler& window, data::TDM& dm,
                 data::TQXFBConnect& connection) {
    const auto saveBoth = [&] {
        save(main, "scheduler-waitingroom");
        appointments::TVELWaitingroomFM form(&window, dm, window);
        grabModal(form, "waitingroom");
    };
    window.RefreshWaitingRoom();
    if (window.WaitingroomModel->rowCount() > 0) {
        saveBoth();
        return;
    }
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral(
        "select first 1 SC_EVENTID, coalesce(SC_STATUSID, 0) as STATUS from SCHEDULEREVENT "
        "where SC_PATIENTEVENT = 1 and SC_EVENTSTART >= current_date order by SC_EVENTSTART");
    query.ExecQuery();
    if (query.Eof()) {
        return;
    }
    const std::int32_t eventId = query.FieldByName(QStringLiteral("SC_EVENTID")).toInt();
    const auto status =
        static_cast<scheduling::EventStatus>(query.FieldByName(QStringLiteral("STATUS")).toInt());
    query.Close();
    window.ChangeEventStatus(eventId, scheduling::EventStatus::Waiting);
    saveBoth();
    window.ChangeEventStatus(eventId, status);
}

// The patient search with its drop-down open on the patients whose names begin with the
// demo's most common two letters.
void patientSearch(app::TMain& main, scheduler::TVELScheduler& window,
                   data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral("select first 1 substring(NAME from 1 for 2) as BEGINNING from "
                               "PERSON where PERSON_ID > 0 group by 1 order by count(*) desc");
    query.ExecQuery();
    if (query.Eof()) {
        return;
    }
    patients::TPatientSearchBox& box = *window.PatientSearch;
    box.PopupPersonSuche->setText(query.FieldByName(QStringLiteral("BEGINNING")).toString());
    box.SearchPatient(box.PopupPersonSuche->text());
    if (box.DroppedDown()) {
        saveWithPopup(main, *box.PopupPanel, "patient-search");
    }
    box.CloseUp();
    box.cxBtnEmptyPatientSearch->click();
}

// The patient manager with a patient loaded, and with the marks a new patient without
// its mandatory entries gets on OK. Nothing is saved.
void patientManager(app::TMain& main, data::TDM& dm, data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral("select first 1 PERSON_ID from PERSON where PERSON_ID > 0 and "
                               "GEBURTSDATUM is not null order by PERSON_ID");
    query.ExecQuery();
    if (query.Eof()) {
        return;
    }
    {
        patients::TVELPatientManager manager(&main, dm);
        manager.LoadPatient(query.FieldByName(QStringLiteral("PERSON_ID")).toInt());
        grabModal(manager, "patient-manager");
    }
    patients::TVELPatientManager manager(&main, dm);
    QTimer::singleShot(200, &manager, [&manager] {
        manager.BtnNewPatientClick();
        manager.FDS_SetPerson.FieldByName(QStringLiteral("NACHNAME")).setValue("Muster");
        {
            data::ScriptedDialogs quiet; // the message about the missing entries
            manager.BtnOKClick();
        }
        save(manager, "patient-manager-invalid");
        manager.FDS_SetPerson.Cancel();
        manager.reject();
    });
    manager.exec();
}

// The appointment list of the patient with the most appointments.
void patientList(app::TMain& main, data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral("select first 1 PH_PATIENTID from PATIENT_HAS_EVENT where "
                               "PH_PATIENTID > 0 group by 1 order by count(*) desc");
    query.ExecQuery();
    if (query.Eof()) {
        return;
    }
    patients::TVELPatientList list(&main, connection);
    list.LoadPatient(query.FieldByName(QStringLiteral("PH_PATIENTID")).toInt());
    grabModal(list, "patient-list");
}

} // namespace

// The conflict report after a check of its default period, the appointment list, the
// day information window, and the scheduler's top bar with today's notes (the panel is
// there only when the database has notes for today).
void reportWindows(app::TMain& main, data::TQXFBConnect& connection) {
    main.miConflicts->trigger();
    settle();
    if (auto* report = main.findChild<scheduler::TVELTerminkonflikte*>()) {
        report->parentWidget()->showMaximized(); // its frame in the area
        report->BtnPruefen->click();
        QElapsedTimer waited;
        waited.start();
        while (report->Checking() && waited.elapsed() < 60'000) {
            QApplication::processEvents();
        }
        settle();
        save(*report, "conflict-report");
        report->BtnCloseClick();
        settle();
    }
    scheduler::TVELEventList list(connection, &main);
    list.resize(1300, 700);
    // The window opens on today; the next days are the ones with appointments to show.
    // The picture is taken once they are read, however long that takes.
    QTimer::singleShot(100, &list, [&list] {
        list.EditStart->setDate(QDate::currentDate().addDays(1));
        list.EditFinish->setDate(QDate::currentDate().addDays(3));
        list.cxButton1Click();
        save(list, "event-list");
        list.reject();
    });
    list.exec();
    scheduler::TVELDayinfo dayInfo(connection, &main);
    grabModal(dayInfo, "day-info");
    save(main, "scheduler-day-info");
}

// The settings window with each of its tabs: the general tab's "Halvana" sub-tab with its
// preview and its holidays, calendars, working times, treatments and users; closed without
// telling the scheduler anything.
void settingsWindow(app::TMain& main, data::TDM& dm, data::TQXFBConnect& connection) {
    admin::TVELUser users(connection);
    auto* settings =
        new admin::TVELSchedulerSettings(main.MdiArea(), {connection, dm}, users, nullptr);
    settle();
    save(main, "settings-halvana");
    const std::pair<QWidget*, const char*> generalTabs[] = {
        {settings->tsFeiertage, "settings-holidays"},
        {settings->tsFarben, "settings-colours"},
        {settings->tsSonstiges, "settings-other"}};
    for (const auto& [tab, name] : generalTabs) {
        const int index = settings->PageControlAllgemein->indexOf(tab);
        if (settings->PageControlAllgemein->isTabVisible(index)) {
            settings->PageControlAllgemein->setCurrentIndex(index);
            save(main, QString::fromLatin1(name));
        }
    }
    const std::pair<QWidget*, const char*> tabs[] = {
        {settings->tsKalender, "settings-calendars"},
        {settings->tsArbeitszeiten, "settings-workingtimes"},
        {settings->tsBehandlungen, "settings-treatments"},
        {settings->tsBenutzer, "settings-users"}};
    for (const auto& [tab, name] : tabs) {
        settings->PageControl->setCurrentWidget(tab);
        save(main, QString::fromLatin1(name));
    }
    if (QMdiSubWindow* frame = settings->subWindow()) {
        frame->close();
    }
    settle();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestova-screenshots <folder> <user> <password>\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    ui::installMessageBoxDialogs();
    data::TQXFBConnect& connection = data::ZOR_FB();
    data::TDM dm(connection);
    data::DM = &dm;
    dm.Open();

    app::TVELLogin login(connection, [] { return 0; });
    login.show();
    save(login, "login");
    login.hide();

    connection.setConnected(false);
    connection.setUserName(QString::fromLocal8Bit(argv[2]));
    connection.setPassword(data::ServerPassword(QString::fromLocal8Bit(argv[3])));
    connection.setConnected(true);
    app::CurrentUserName = QString::fromLocal8Bit(argv[2]);

    ui::TZORImages::instance().SetCurrentUser(app::CurrentUserName);

    data::TSchedulerStore store;
    scheduling::TVELArbeitszeit workingTimes(connection, store);
    workingTimes.LoadTypeNames();
    app::TMain main(dm);
    app::PlugSchedulerWindow(
        main, {dm, connection, store, workingTimes, app::StatusPanelText(main), &main});
    main.resize(1400, 900);
    main.show();
    waitForAppointments(main);
    main.StatusPanel0()->setText(QStringLiteral("Kestova Scheduler"));
    const std::pair<int, QString> languages[] = {
        {1, "german"}, {2, "english"}, {3, "russian"}, {4, "czech"}};
    for (const auto& [number, language] : languages) {
        main.SelectLanguage(number);
        save(main, "main-" + language);
        ui::TVELInfo info(
            ui::TVELInfoFacts{dm.FDS_SystemInfo.FieldByName("HILFEPFAD").AsString(),
                              dm.FDS_SystemInfo.FieldByName("ZENTRUM_NAME").AsString(),
                              connection.ServerName(), connection.AliasName()},
            &main);
        info.ShowLogo(lang::activeLanguage());
        grabModal(info, "information-" + language);
        userDialogs(connection, language);
        admin::TVELUserKalender calendars(&main, store, connection, app::CurrentUserName);
        grabModal(calendars, "user-calendars-" + language);
    }
    if (auto* window = qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow())) {
        for (const auto& [number, language] : languages) {
            main.SelectLanguage(number);
            editorPatientPage(main, *window, connection, language);
            editorInternalPage(main, *window, connection, language);
            editorSearchPage(main, *window, connection, language);
        }
    }
    main.SelectLanguage(2);
    schedulerViews(main);
    // The other windows in every language: English without a suffix, the others with it.
    for (const auto& [number, language] : languages) {
        main.SelectLanguage(number);
        nameSuffix = language == "english" ? QString() : "-" + language;
        if (auto* window = qobject_cast<scheduler::TVELScheduler*>(main.SchedulerWindow())) {
            schedulerMenus(main, *window, connection);
            waitingroom(main, *window, dm, connection);
            eventRequests(*window, connection);
            patientSearch(main, *window, connection);
            reportWindows(main, connection);
        }
        settingsWindow(main, dm, connection);
        // Another workstation changed the appointment while the editor held it.
        grabMessage(appointments::TVELEventEdit_Texts().text(QStringLiteral("EventChanged")),
                    data::DialogIcon::Information, "message-event-changed");
        patientManager(main, dm, connection);
        patientList(main, connection);
    }
    nameSuffix.clear();
    data::CloseZOR_FB();
    return 0;
}
