// The one writer of the load benchmark: a few changes a minute on an attachment of its
// own, as desks saving appointments would make them, so that reloads have changes to
// pick up. Most changes move a random calendar row of an appointment by a quarter of an
// hour; some insert an appointment, as many delete a random one, so the number of
// appointments the benchmark database holds stays what it was.
//
//   bench_writer --database localhost/<port>:<file> --password <sysdba> --rows N --fill-only 1
//       makes the database hold N appointments and ends
//   bench_writer --database localhost/<port>:<file> --password <sysdba>
//       --changes-per-minute C --run-for T
//       changes until T seconds have passed, then prints
//       "writer: updates U, inserts I, deletes D, failed F"

#include "bench/BenchCommon.h"
#include "bench/BenchFill.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

using namespace kestova;
using namespace kestova::data;
using namespace kestova::bench;

namespace {

std::string optionText(int argc, char** argv, const std::string& key) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == key) {
            return argv[i + 1];
        }
    }
    return {};
}

struct WriterCounts {
    int updates = 0;
    int inserts = 0;
    int deletes = 0;
    int failed = 0;
};

class Writer {
public:
    explicit Writer(const ConnectParams& params)
        : attachment_(FbAttachment::connect(params)), random_(std::random_device{}()) {}

    // One change; an insert and a delete alternate among the moves.
    void change(int step) {
        switch (step % 6) {
        case 1:
            insertAppointment();
            ++counts_.inserts;
            break;
        case 4:
            deleteAppointment();
            ++counts_.deletes;
            break;
        default:
            moveCalendarRow();
            ++counts_.updates;
        }
    }

    // An insert not yet matched by a delete would change the number of appointments.
    // A failing delete is not tried again: the next fill puts the number right.
    void balance() {
        while (counts_.deletes < counts_.inserts) {
            deleteAppointment();
            ++counts_.deletes;
        }
    }

    void countFailure() { ++counts_.failed; }
    const WriterCounts& counts() const { return counts_; }

private:
    std::int64_t randomBetween(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, std::max(low, high))(random_);
    }

    // A random row of the table: the first id at or above a random one within its range.
    std::int64_t randomId(FbTransaction& tx, const std::string& table, const std::string& id) {
        const auto low = toInt(tx.scalar("select min(" + id + ") from " + table)).value_or(0);
        const auto high = toInt(tx.scalar("select max(" + id + ") from " + table)).value_or(0);
        return toInt(tx.scalar("select first 1 " + id + " from " + table + " where " + id +
                                   " >= ? order by " + id,
                               {DbValue(randomBetween(low, high))}))
            .value_or(0);
    }

    void moveCalendarRow() {
        auto tx = attachment_.startTransaction();
        const std::int64_t row = randomId(tx, "LINKED_TO_RESOURCE", "LINKED_TO_RESOURCE_ID");
        const std::int64_t minutes = randomBetween(0, 1) == 0 ? -15 : 15;
        tx.execute("update LINKED_TO_RESOURCE set BEGINN = dateadd(? minute to BEGINN), "
                   "ENDE = dateadd(? minute to ENDE) where LINKED_TO_RESOURCE_ID = ?",
                   {DbValue(minutes), DbValue(minutes), DbValue(row)});
        tx.commit();
    }

    void insertAppointment() {
        auto tx = attachment_.startTransaction();
        const auto event =
            toInt(tx.scalar("select coalesce(max(SC_EVENTID), 0) + 1 from SCHEDULEREVENT"))
                .value_or(1);
        tx.execute(
            "execute block (ID integer = ?, D integer = ?, M integer = ?, R integer = ?) as "
            "declare s timestamp; begin "
            "  s = dateadd(:M minute to dateadd(:D day to timestamp '2025-06-02 08:00')); "
            "  insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, "
            "  SC_EVENTTYPE, SC_EVENTOPTIONS, SC_EVENTSUBJECT, SC_EVENTTITLE, SC_LABELCOLOR, "
            "  SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, SC_TYPE, SC_RESOURCESNAMES) values ("
            "  :ID, :s, dateadd(30 minute to :s), 0, 2, 'Blutentnahme', 'Termin ' || :ID, "
            "  65280, 3, 0, 1, 0, 'Bench'); "
            "  insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID, PH_TREATMENTID) "
            "  values (:ID, 900000 + mod(:ID, 2000), 1); "
            "  insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, "
            "  BEGINN, ENDE) values (gen_id(GEN_LINKED_TO_RESOURCE_ID, 1), :ID, :R, :s, "
            "  dateadd(30 minute to :s)); end",
            {DbValue(event), DbValue(randomBetween(0, 699)), DbValue(randomBetween(0, 95) * 5),
             DbValue(9000 + randomBetween(0, 13))});
        tx.commit();
    }

    void deleteAppointment() {
        auto tx = attachment_.startTransaction();
        const std::int64_t event = randomId(tx, "SCHEDULEREVENT", "SC_EVENTID");
        tx.execute("delete from SCHEDULEREVENT where SC_EVENTID = ?", {DbValue(event)});
        tx.commit();
    }

    FbAttachment attachment_;
    std::mt19937_64 random_;
    WriterCounts counts_;
};

void runChanges(Writer& writer, double changesPerMinute, double runFor) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(runFor);
    const auto gap = std::chrono::duration<double>(60.0 / std::max(0.1, changesPerMinute));
    for (int step = 0; Clock::now() + gap < end; ++step) {
        std::this_thread::sleep_for(gap);
        try {
            writer.change(step);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "writer: change failed: %s\n", e.what());
            writer.countFailure();
        }
    }
    try {
        writer.balance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: balancing delete failed: %s\n", e.what());
        writer.countFailure();
    }
}

double optionNumber(int argc, char** argv, const std::string& key, double fallback) {
    const std::string text = optionText(argc, argv, key);
    return text.empty() ? fallback : std::atof(text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const ConnectParams params = sysdbaParams(options);
    if (!optionText(argc, argv, "--fill-only").empty()) {
        std::printf("appointments: %lld\n", ensureAppointments(params, options.rows));
        return 0;
    }
    Writer writer(params);
    runChanges(writer, optionNumber(argc, argv, "--changes-per-minute", 6),
               optionNumber(argc, argv, "--run-for", 60));
    const WriterCounts& c = writer.counts();
    std::printf("writer: updates %d, inserts %d, deletes %d, failed %d\n", c.updates, c.inserts,
                c.deletes, c.failed);
    return 0;
}
