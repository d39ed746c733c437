// Fetching every appointment row (the scheduler's appointment statement) three ways in
// one run: a bare loop over the Firebird OO API reading each column into plain
// variables (the baseline), our dataset (open and fetch all), and Qt's QIBASE driver
// (forward-only query). Prints the median of several interleaved rounds and, on its
// last line, the ratios ours/bare and qibase/ours.
//
//   fetch_bench --database localhost/<port>:<file> --password <sysdba> [--rows N] [--rounds R]

#include "BenchFill.h"
#include "FbSession.h"
#include "QX_FBDataSet.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ibase.h>

using namespace kestova;
using namespace kestova::data;

namespace {

const char* const EventSelect =
    "SELECT LINKED_TO_RESOURCE_ID, SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, "
    "SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTSUBJECT, coalesce(person.patient_id|| ' - ','') || "
    "SC_EVENTTITLE as SC_EVENTTITLE, SC_LABELCOLOR, SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, "
    "SC_EVENTNOTE, SC_PARENTID, SC_RECURRENCEINDEX, SC_RECURRENCEINFO, PH_PATIENTID, "
    "PH_TREATMENTID FROM EVENT_VIEW left join person on EVENT_VIEW.ph_patientid=person.person_id";

struct Options {
    std::string database;
    std::string password;
    int rows = 200000;
    int rounds = 3;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--database") o.database = argv[i + 1];
        else if (key == "--password") o.password = argv[i + 1];
        else if (key == "--rows") o.rows = std::atoi(argv[i + 1]);
        else if (key == "--rounds") o.rounds = std::atoi(argv[i + 1]);
    }
    return o;
}

// Every column into a plain variable, the way a hand-written loop would.
long long fetchBare(const ConnectParams& params) {
    auto attachment = FbAttachment::connect(params);
    auto tx = attachment.startTransaction();
    FbStatement statement(tx, EventSelect);
    const auto columns = statement.columns();
    auto cursor = statement.openCursor({});
    long long rows = 0;
    std::string text;
    long long number = 0;
    ISC_TIMESTAMP stamp{};
    while (cursor.nextRaw()) {
        const unsigned char* row = cursor.buffer();
        for (const ColumnInfo& c : columns) {
            short isNull;
            std::memcpy(&isNull, row + c.nullOffset, sizeof isNull);
            if (isNull) {
                continue;
            }
            const unsigned char* p = row + c.offset;
            if (c.type == SQL_VARYING) {
                unsigned short length;
                std::memcpy(&length, p, sizeof length);
                text.assign(reinterpret_cast<const char*>(p) + 2, length);
            } else if (c.type == SQL_LONG) {
                int v;
                std::memcpy(&v, p, sizeof v);
                number += v;
            } else if (c.type == SQL_SHORT) {
                short v;
                std::memcpy(&v, p, sizeof v);
                number += v;
            } else if (c.type == SQL_TIMESTAMP) {
                std::memcpy(&stamp, p, sizeof stamp);
            } else if (c.type == SQL_BLOB) {
                text = tx.readBlob(p);
            }
        }
        ++rows;
    }
    return rows + (number == -1 ? 1 : 0);
}

// Our dataset: open and fetch all, as the scheduler's appointment dataset does.
long long fetchOurs(TQXFBConnect& connection) {
    TQXFBDataSet events(connection);
    events.SelectSQL = EventSelect;
    events.Open();
    return events.RecordCount();
}

long long fetchQibase() {
    QSqlQuery query(QSqlDatabase::database("bench"));
    query.setForwardOnly(true);
    if (!query.exec(EventSelect)) {
        std::fprintf(stderr, "qibase: %s\n", qPrintable(query.lastError().text()));
        return -1;
    }
    const int columns = query.record().count();
    long long rows = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i) {
            (void)query.value(i);
        }
        ++rows;
    }
    return rows;
}

double seconds(const std::function<long long()>& run, long long& rows) {
    const auto start = std::chrono::steady_clock::now();
    rows = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The connection of the program, pointed at the benchmark database as SYSDBA.
class BenchConnection : public TQXFBConnect {
public:
    BenchConnection(const Options& o) {
        dbName_ = QString::fromStdString(o.database);
        libraryName_ = QStringLiteral("libfbclient.so.2");
        charSet_ = QStringLiteral("UTF8");
        roleName_.clear();
        userName_ = QStringLiteral("SYSDBA");
        password_ = QString::fromStdString(o.password);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    ConnectParams params;
    params.database = options.database;
    params.user = "SYSDBA";
    params.password = options.password;

    const long long appointments = bench::ensureAppointments(params, options.rows);
    std::printf("appointments: %lld\n", appointments);

    QSqlDatabase qibase = QSqlDatabase::addDatabase("QIBASE", "bench");
    qibase.setDatabaseName(QString::fromStdString(options.database));
    qibase.setUserName("SYSDBA");
    qibase.setPassword(QString::fromStdString(options.password));
    qibase.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    const bool haveQibase = qibase.open();
    if (!haveQibase) {
        std::fprintf(stderr, "qibase: %s\n", qPrintable(qibase.lastError().text()));
    }

    BenchConnection connection(options);
    std::vector<double> bare, ours, peer;
    long long rows = 0, oursRows = 0, peerRows = 0;
    for (int round = 0; round < options.rounds; ++round) {
        bare.push_back(seconds([&] { return fetchBare(params); }, rows));
        ours.push_back(seconds([&] { return fetchOurs(connection); }, oursRows));
        if (haveQibase) {
            peer.push_back(seconds(fetchQibase, peerRows));
        }
    }
    const double b = median(bare), o = median(ours), q = haveQibase ? median(peer) : 0;
    std::printf("rows: bare %lld, ours %lld, qibase %lld\n", rows, oursRows, peerRows);
    std::printf("seconds (median of %d): bare %.3f, ours %.3f, qibase %.3f\n", options.rounds, b, o,
                q);
    std::printf("ours/bare %.2f  qibase/ours %.2f\n", o / b, haveQibase ? q / o : 0.0);
    return rows == oursRows ? 0 : 1;
}
