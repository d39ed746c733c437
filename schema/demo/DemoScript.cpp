/*
 * Builds the whole demo SQL script from a fixed seed. It first creates a clinic layout, a
 * generated patient list and an agenda planned around the given day and minute. It then writes
 * them in turn as setup tables, patients and agenda rows into one SqlScript, whose text ends with
 * a commit.
 */
#include "schema/demo/DemoScript.h"

#include "schema/demo/AgendaSql.h"
#include "schema/demo/ClinicAgenda.h"
#include "schema/demo/ClinicSql.h"
#include "schema/demo/DemoPatients.h"
#include "schema/demo/DemoRandom.h"

#include <QTime>

namespace kestova::demo {

namespace {

// Fixed, so the same day always produces the same clinic.
constexpr quint64 Seed = 0x4B4553544F5641ULL;
constexpr int PatientCount = 300;

void writeSetup(SqlScript& script, const Clinic& clinic, const DemoOptions& options) {
    writeCalendarsAndUsers(script, clinic);
    writeWorkTimes(script, clinic);
    writeTreatments(script, clinic);
    // Holidays are written for the demo's current year and the year after it.
    writeHolidays(script, options.today.year(), options.today.year() + 1);
    writeReferrers(script);
    writeUserColors(script);
    writeSystemInfo(script, options.storageDir);
}

void writeAgenda(SqlScript& script, const Agenda& agenda, const QDate& today) {
    writeAppointments(script, agenda.appointments);
    writeWaitingRoom(script, agenda.appointments, today);
    writeRequests(script, agenda.requests);
    writeDayNotes(script, agenda.notes);
}

} // namespace

QString buildDemoScript(const DemoOptions& options) {
    // One random source feeds both patient generation and agenda planning. Swapping those calls,
    // or adding a draw between them, changes every value produced after that point.
    DemoRandom random(Seed);
    const Clinic clinic = buildClinic();
    const QList<Patient> patients = makePatients(PatientCount, options.today, random);
    const Agenda agenda = planAgenda(clinic, patients, options.today, options.nowMinute, random);

    SqlScript script;
    // Seconds from midnight are formatted as hours and minutes: nowMinute 585 gives "09:45".
    const QString madeAt = QTime(0, 0).addSecs(options.nowMinute * 60).toString("HH:mm");
    script.comment(QStringLiteral("Demo content of Kestova Scheduler for %1, made at %2")
                       .arg(options.today.toString(Qt::ISODate), madeAt));
    writeSetup(script, clinic, options);
    writePatients(script, patients);
    writeAgenda(script, agenda, options.today);
    return script.text();
}

} // namespace kestova::demo
