// Fetching every appointment row (the scheduler's appointment statement) three ways in
// one run: a bare loop over the Firebird OO API reading each column into plain
// variables (the baseline), our dataset (open and fetch all), and Qt's QIBASE driver
// (forward-only query). Prints the median of several interleaved rounds and, on its
// last line, the ratios ours/bare and qibase/ours.
//
//   fetch_bench --database localhost/<port>:<file> --password <sysdba> [--rows N] [--rounds R]

#include "bench/BenchCommon.h"
#include "bench/BenchFill.h"
#include "data/FbSession.h"
#include "data/QX_FBDataSet.h"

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
using namespace kestova::bench;

namespace {

// Our dataset: open and fetch all, as the scheduler's appointment dataset does.
long long fetchOurs(TQXFBConnect& connection) {
    TQXFBDataSet events(connection);
    events.SelectSQL = QString::fromStdString(EventSelect());
    events.Open();
    return events.RecordCount();
}

long long fetchQibase() {
    QSqlQuery query(QSqlDatabase::database("bench"));
    query.setForwardOnly(true);
    if (!query.exec(QString::fromStdString(EventSelect()))) {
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    const ConnectParams params = sysdbaParams(options);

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
