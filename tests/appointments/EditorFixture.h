#pragma once
// What the tests of the appointment editor share: the calendars and the patient their
// databases hold, appointments stored as another workstation would store them, a
// stand-in for the scheduler window and the editor in its panel.

#include "appointments/VEL_EventEdit.h"
#include "agenda/SchedulerTypes.h"
#include "appointments/VEL_EventEdit_Lang.h"
#include "data/NaiveTime.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "scheduling/VEL_Arbeitszeit.h"
#include "tests/support/TestServer.h"

#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace kestova::test::editor {

using data::NaiveMs;

constexpr std::int32_t Weber = 1000001;
constexpr std::int32_t Roth = 1000002;
constexpr std::int32_t Room = 501; // one appointment at a time
constexpr std::int32_t Muster = 1;
constexpr std::int32_t Punktion = 1; // Weber at 0 for 30 minutes, Roth at 30 for 60
constexpr std::int32_t Beratung = 2; // no calendars, 45 minutes
constexpr NaiveMs Minute = data::MsPerMinute;

inline NaiveMs at(const QDate& day, int hour, int minute) {
    return data::toNaiveMs(day, QTime(hour, minute));
}

inline QString sqlTime(NaiveMs ms) {
    return data::fromNaiveMs(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

inline QString text(const char* id) {
    return appointments::TVELEventEdit_Texts().text(QString::fromLatin1(id));
}

struct StoredRow {
    std::int32_t linkId;
    std::int32_t calendarId;
    NaiveMs start, end;
};

// An appointment as another workstation would have saved it: a patient appointment of
// Muster, or an internal one.
inline void insertAppointment(const std::string& file, std::int32_t eventId, bool patientEvent,
                              const QList<StoredRow>& rows) {
    runAsSysdba(file,
                QString("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
                        "SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTSTATE, SC_PATIENTEVENT, "
                        "SC_EVENTOPTIONS, SC_STATUSID, SC_EVENTTYPE) values (%1, '%2', '%3', "
                        "'Kontrolle', '%4', %5, %6, 2, 0, 0)")
                    .arg(eventId)
                    .arg(sqlTime(rows.front().start), sqlTime(rows.front().end),
                         patientEvent ? "Muster, Erika / Kontrolle" : "Teamrunde")
                    .arg(patientEvent ? 3 : 2)
                    .arg(patientEvent ? 1 : 0));
    if (patientEvent) {
        runAsSysdba(file, QString("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) "
                                  "values (%1, %2)")
                              .arg(eventId)
                              .arg(Muster));
    }
    for (const StoredRow& row : rows) {
        runAsSysdba(file,
                    QString("insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, "
                            "LT_RESOURCEID, BEGINN, ENDE) values (%1, %2, %3, '%4', '%5')")
                        .arg(row.linkId)
                        .arg(eventId)
                        .arg(row.calendarId)
                        .arg(sqlTime(row.start), sqlTime(row.end)));
    }
}

// The scheduler window as far as the editor sees it; it remembers what it was asked.
struct FakeHost : appointments::IEventEditHost {
    explicit FakeHost(data::TQXFBConnect& connection) : connection(connection) {}

    std::int32_t SelectedCalendarId() const override { return selectedCalendar; }
    int TimeScale() const override { return 15; }
    const data::TSchedulerStore& Store() const override { return store; }
    void GoToDate(const QDate& date) override { shownDate = date; }
    void SelectTimeRange(std::int32_t calendarId, NaiveMs start, NaiveMs finish) override {
        selection = {calendarId, start, finish};
    }
    NaiveMs SelectionStart() const override { return selection.start; }
    void ScrollEntryIntoView(std::int32_t entryId) override { scrolledTo = entryId; }
    void ScrollTimeIntoView(NaiveMs time) override { scrolledTime = time; }
    std::int32_t CurrentPatientId() const override { return currentPatient; }
    void SetCurrentPatient(std::int32_t personId) override { currentPatient = personId; }
    void BringStoreUpToDate() override { store.Reload(connection, data::TDM::StoreSelectSql()); }
    void AppointmentsChanged() override { ++changes; }
    void WaitingroomChanged() override { ++waitingroomChanges; }

    data::TQXFBConnect& connection;
    data::TSchedulerStore store;
    std::int32_t selectedCalendar = Weber;
    agenda::TimeSelection selection;
    QDate shownDate;
    std::int32_t scrolledTo = 0;
    NaiveMs scrolledTime = 0;
    std::int32_t currentPatient = 0;
    int changes = 0;
    int waitingroomChanges = 0;
};

// The editor in its hidden panel, with a stand-in for the window, working times of a
// 15-minute grid and the store loaded.
struct EditorInPanel {
    explicit EditorInPanel(const std::string& file)
        : connection(programConnection(file)), host(*connection),
          workingTimes(*connection, host.store) {
        workingTimes.LoadTypeNames();
        workingTimes.LoadWorkingTimes(15);
        host.BringStoreUpToDate();
        auto* fill = new QVBoxLayout(&panel);
        editor = new appointments::TVELEventEdit(&panel, host, *connection, workingTimes);
        fill->addWidget(editor);
        panel.resize(500, 800);
        panel.hide();
    }
    bool newAt(NaiveMs start, std::int32_t patientId = 0) {
        return editor->LoadEvent(nullptr, patientId, true, start);
    }
    // Opens the appointment of a calendar row as a double click on it would.
    bool open(std::int32_t entryId) {
        host.BringStoreUpToDate();
        const data::StoreEntry* entry = host.store.FindEntry(entryId);
        return entry && editor->LoadEvent(entry, entry->patientId, true, entry->start);
    }

    std::unique_ptr<data::TZORFBConnect> connection;
    FakeHost host;
    scheduling::TVELArbeitszeit workingTimes;
    QWidget panel;
    appointments::TVELEventEdit* editor = nullptr;
};

} // namespace kestova::test::editor
