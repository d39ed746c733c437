// The CSV import of the memory dataset with a header of 80,000 columns against one of 800,
// both with a few data lines. Prints the ratio of the time per column: it stays near 1
// while the import costs time in proportion to the columns, however many a file has.
//
//   csv_columns_bench [--lines L]

#include "data/ZOR_MER.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace kestova::data;

namespace {

constexpr int ManyColumns = 80'000;
constexpr int FewColumns = 800;

QByteArray csvText(int columns, int lines) {
    QByteArray text;
    for (int c = 0; c < columns; ++c) {
        text += (c ? ";col" : "col") + QByteArray::number(c);
    }
    for (int line = 0; line < lines; ++line) {
        text += '\n';
        for (int c = 0; c < columns; ++c) {
            text += (c ? ";" : "") + QByteArray::number(line * columns + c);
        }
    }
    return text;
}

QString writeCsv(const QTemporaryDir& dir, int columns, int lines) {
    const QString name = dir.filePath(QStringLiteral("columns%1.csv").arg(columns));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(csvText(columns, lines)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
    return name;
}

// Seconds per column for `rounds` imports of the file.
double secondsPerColumn(const QString& fileName, int columns, int rounds) {
    const auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        TZORMerData data;
        data.LoadFromCSV(fileName, '\n', 1);
        if (data.FieldCount() != columns) {
            std::fprintf(stderr, "%d fields instead of %d\n", data.FieldCount(), columns);
            std::exit(1);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return seconds / (static_cast<double>(columns) * rounds);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int lines = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::atoi(argv[i + 1]);
        }
    }
    const QTemporaryDir dir;
    const QString many = writeCsv(dir, ManyColumns, lines);
    const QString few = writeCsv(dir, FewColumns, lines);
    // The same number of columns in both: the small file is imported a hundred times.
    const int fewRounds = ManyColumns / FewColumns;
    std::vector<double> timesMany, timesFew;
    for (int repeat = 0; repeat < 5; ++repeat) { // interleaved, median of five
        timesFew.push_back(secondsPerColumn(few, FewColumns, fewRounds));
        timesMany.push_back(secondsPerColumn(many, ManyColumns, 1));
    }
    const double m = median(timesMany), f = median(timesFew);
    std::printf("data lines: %d\n", lines);
    std::printf("80000 columns: %.0f ns/column, 800 columns: %.0f ns/column\n", m * 1e9, f * 1e9);
    std::printf("80k/800 %.2f\n", m / f);
    return 0;
}
