/*
 * Implements the helpers the benchmarks share: reading options, the baseline fetch, timing and
 * median, and connection settings for the SYSDBA user. fetchBare attaches, opens the program's
 * appointment statement and walks each raw row buffer by the column offsets the statement reports,
 * with no conversion layer in between. seconds and repeatedSeconds time a callable with the steady
 * clock. parse and intOption both read the command line as a name followed by its value.
 */
#include "bench/BenchCommon.h"

#include "data/VEL_DataModul.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ibase.h>

namespace kestova::bench {

using namespace kestova::data;

// The appointment statement exactly as the program runs it.
const std::string& EventSelect() {
    // A function-local static, so the statement text is built once on the first call and later
    // calls return the same string.
    static const std::string sql = TDM::EventSelectSql().toStdString();
    return sql;
}

Options parse(int argc, char** argv) {
    Options o;
    // Arguments are read as key and value pairs, stepping by two, so "--rows 500 --rounds 2" gives
    // rows 500 and rounds 2. An unknown key skips its value too, and a trailing key with no value
    // is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--database")
            o.database = argv[i + 1];
        else if (key == "--password")
            o.password = argv[i + 1];
        else if (key == "--rows")
            o.rows = std::atoll(argv[i + 1]);
        else if (key == "--rounds")
            o.rounds = std::atoi(argv[i + 1]);
    }
    return o;
}

long long fetchBare(const ConnectParams& params) {
    auto attachment = FbAttachment::connect(params);
    auto tx = attachment.startTransaction();
    FbStatement statement(tx, EventSelect());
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
            // memcpy reads the indicator at any offset without an alignment requirement; a nonzero
            // indicator marks a null column, which is skipped.
            std::memcpy(&isNull, row + c.nullOffset, sizeof isNull);
            if (isNull) {
                continue;
            }
            const unsigned char* p = row + c.offset;
            if (c.type == SQL_VARYING) {
                unsigned short length;
                // A varying column starts with a two-byte length; the characters follow it.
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
    // Ties the summed column values to the result so that the reads have an effect; the count
    // equals the rows read unless the sum is exactly -1.
    return rows + (number == -1 ? 1 : 0);
}

double seconds(const std::function<long long()>& run, long long& rows) {
    const auto start = std::chrono::steady_clock::now();
    // The timed span covers the whole callable, so with fetchBare it includes attaching and
    // preparing the statement.
    rows = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double repeatedSeconds(const std::function<void()>& run, int rounds) {
    const auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        run();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

int intOption(int argc, char** argv, const char* name, int fallback) {
    // Unlike parse, every position is checked, and the first match wins; atoi yields 0 for a value
    // that is not a number.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return std::atoi(argv[i + 1]);
        }
    }
    return fallback;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle value: {1, 2, 3, 4} gives index 2, so 3.
    return v[v.size() / 2];
}

ConnectParams sysdbaParams(const Options& options) {
    ConnectParams params;
    params.database = options.database;
    params.user = "SYSDBA";
    params.password = options.password;
    return params;
}

BenchConnection::BenchConnection(const Options& o) {
    dbName_ = QString::fromStdString(o.database);
    libraryName_ = QStringLiteral("libfbclient.so.2");
    charSet_ = QStringLiteral("UTF8");
    roleName_.clear();
    userName_ = QStringLiteral("SYSDBA");
    password_ = QString::fromStdString(o.password);
}

} // namespace kestova::bench
