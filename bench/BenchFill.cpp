/*
 * Fills a benchmark database using Firebird execute blocks: one adds 14 calendars and 2000
 * patients unless calendars named Bench already exist, and another adds N appointments, each with
 * its patient link and one to three calendar links. ensureAppointments counts first and refills
 * only when the count differs. The summary trigger is switched off in its own committed
 * transaction, the fill runs in one transaction, and a third transaction switches the trigger back
 * on.
 */
#include "bench/BenchFill.h"

#include <cstdio>

namespace kestova::bench {

namespace {

using data::DbValue;

void addCalendarsAndPatients(data::FbTransaction& tx) {
    // Calendars get ids 9000 to 9013 and persons 900000 to 901999. Names cycle through the lists
    // by mod, so the data mixes accented, Czech and Cyrillic text.
    tx.execute(
        "execute block as declare i integer = 0; begin "
        "if (exists(select 1 from OBJECT where OB_OBJECTNAME starting 'Bench')) then exit; "
        "while (i < 14) do begin "
        "  insert into OBJECT (OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID, COLOR, OB_OBJECTACTIVE) "
        "  values (9000 + :i, 'Bench-Kalender ' || :i, 5, 12345 * :i, 1); i = i + 1; end "
        "i = 0; while (i < 2000) do begin "
        "  insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GESCHLECHT) values ("
        "  900000 + :i, 'B' || :i, decode(mod(:i, 8), 0, 'Müller', 1, 'Schmidt', 2, "
        "  'Dvořáková', 3, 'Иванова', 4, 'Novák', 5, 'Weber-Lüdenscheidt', 6, 'Smirnova', "
        "  'Schneider'), decode(mod(:i, 5), 0, 'Anna', 1, 'Šárka', 2, 'Ольга', 3, 'Jana', "
        "  'Katharina'), 'W'); i = i + 1; end end");
}

void addAppointments(data::FbTransaction& tx, long long count) {
    // Appointment i starts mod(i, 700) days after the base date, plus mod(i*7, 96)*5 minutes,
    // added as a fraction of a day. For example, i = 3 gives day 3 at 08:00 plus 105 minutes,
    // which is 09:45, finishing at 10:15. Appointment i links to calendars 9000 + mod(i + 5k, 14)
    // for k = 0 up to mod(i, 3), each shifted 15k minutes, so i = 2 links to 9002, 9007 and 9012.
    tx.execute(
        "execute block (N integer = ?) as "
        "declare i integer = 0; declare s timestamp; declare k integer; declare c integer; "
        "begin while (i < N) do begin "
        "  s = dateadd(mod(:i, 700) day to timestamp '2025-06-02 08:00') + "
        "      (mod(:i * 7, 96) * 5) / 1440.0; "
        "  insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, "
        "  SC_EVENTOPTIONS, SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTNOTE, SC_LABELCOLOR, "
        "  SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, SC_TYPE, SC_RESOURCESNAMES) values ("
        "  :i + 1, :s, dateadd(30 minute to :s), 0, 2, decode(mod(:i, 4), 0, "
        "'Ultraschallkontrolle',"
        "  1, 'Follikelpunktion', 2, 'Blutentnahme', 'Erstgespräch'), 'Termin ' || :i, "
        "  iif(mod(:i, 3) = 0, 'Bitte nüchtern erscheinen, Überweisung mitbringen', null), "
        "  65280 + mod(:i, 200), 3, mod(:i, 5), 1, 0, 'Bench'); "
        "  insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, PH_TREATMENTID) values ("
        "  :i + 1, 900000 + mod(:i, 2000), mod(:i, 13) + 1); "
        "  k = 0; c = 1 + mod(:i, 3); "
        "  while (k < c) do begin "
        "    insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
        "    BEGINN, ENDE) values (gen_id(GEN_LINKED_TO_RESOURCE_ID, 1), :i + 1, "
        "    9000 + mod(:i + :k * 5, 14), dateadd(:k * 15 minute to :s), "
        "    dateadd(:k * 15 + 30 minute to :s)); k = k + 1; end "
        "  i = i + 1; end end",
        {DbValue(static_cast<std::int64_t>(count))});
}

} // namespace

long long ensureAppointments(const data::ConnectParams& params, long long appointments) {
    auto attachment = data::FbAttachment::connect(params);
    {
        auto tx = attachment.startTransaction();
        // The count runs in a scoped transaction that ends before any change. A database that
        // already holds the requested number of appointments is kept as it is, whatever its
        // content.
        const auto have = data::toInt(tx.scalar("select count(*) from SCHEDULEREVENT"));
        if (have == appointments) {
            return appointments;
        }
    }
    std::fprintf(stderr, "filling %lld appointments...\n", appointments);
    // The summary trigger would re-read every appointment's rows once per row; the
    // fill writes the summary itself.
    auto ddl = attachment.startTransaction();
    // The trigger change is committed before the fill's transaction starts, so the fill runs with
    // the trigger already inactive.
    ddl.execute("alter trigger LINKED_TO_RESOURCE_AIUD inactive");
    ddl.commit();
    auto tx = attachment.startTransaction();
    // Appointment ids run from 1 to N, so the old appointments are removed first.
    tx.execute("delete from SCHEDULEREVENT");
    tx.execute("delete from LINKED_TO_RESOURCE_GONE"); // no workstation needs these
    addCalendarsAndPatients(tx);
    addAppointments(tx, appointments);
    tx.commit();
    auto restore = attachment.startTransaction();
    // The trigger is switched back on only after the fill has committed.
    restore.execute("alter trigger LINKED_TO_RESOURCE_AIUD active");
    restore.commit();
    // This returns the requested number rather than counting again.
    return appointments;
}

} // namespace kestova::bench
