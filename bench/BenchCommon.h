#pragma once
// What the benchmarks share: options, the appointment statement, the bare fetch that
// serves as the baseline, timing, and the program's connection pointed at the
// benchmark database.

#include "data/FbSession.h"
#include "data/QX_FBConnect.h"

#include <functional>
#include <string>
#include <vector>

namespace kestova::bench {

const std::string& EventSelect();

struct Options {
    std::string database;
    std::string password;
    long long rows = 200000;
    int rounds = 3;
};
Options parse(int argc, char** argv);

// Every column of the appointment statement into a plain variable, the way a
// hand-written loop would; returns the rows read.
long long fetchBare(const data::ConnectParams& params);

double seconds(const std::function<long long()>& run, long long& rows);
// The time of `rounds` runs one after the other.
double repeatedSeconds(const std::function<void()>& run, int rounds);
double median(std::vector<double> values);
// The whole number after `name` on the command line, or the fallback.
int intOption(int argc, char** argv, const char* name, int fallback);

data::ConnectParams sysdbaParams(const Options& options);

// The connection of the program, pointed at the benchmark database as SYSDBA.
class BenchConnection : public data::TQXFBConnect {
public:
    explicit BenchConnection(const Options& options);
};

} // namespace kestova::bench
