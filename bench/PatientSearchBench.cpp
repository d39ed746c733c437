// What a search of the scheduler window's patient search box costs on a large patient
// table: the search's statement against the plain statement that reads every person and
// writes every birth date (the measure of the hits), both run through the program's
// dataset in the same run, on the same table, with the German short date format.
//
//   patient_search_bench --database localhost/<port>:<file> --password <sysdba>
//                        [--rows N] [--rounds R]
//
// Every search text of the table must give the same rows in the same order with both
// statements; a difference is printed and the program ends with 1. The surname prefix
// and the patient number are timed over R rounds (median); the last line reads
// "literal/ours <x>", the smaller of their two ratios.

#include "bench/BenchCommon.h"
#include "data/QX_FBDataSet.h"
#include "patients/PatientSearchSql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace kestova;
using namespace kestova::bench;

namespace {

// About a thousand surnames: forty stems with twenty-five endings, German, Czech and
// Russian; the patient number is 10000 + PERSON_ID, as the demo numbers them.
const char* const FillPersons =
    "execute block (N integer = ?) as "
    "declare i integer = 1; "
    "begin while (i <= N) do begin "
    "  insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, "
    "  ORT, STRASSE, TEL_PRIVAT, MOBIL_PRIVAT, VIP) values (:i, 10000 + :i, "
    "  decode(mod(:i, 40), 0, 'Müller', 1, 'Schmidt', 2, 'Dvořák', 3, 'Иванов', 4, 'Novák', "
    "  5, 'Weber', 6, 'Smirnov', 7, 'Schneider', 8, 'Öztürk', 9, 'Ärger', 10, 'Fischer', "
    "  11, 'Петров', 12, 'Svoboda', 13, 'Wagner', 14, 'Becker', 15, 'Hoffmann', 16, 'Schäfer', "
    "  17, 'Koch', 18, 'Richter', 19, 'Klein', 20, 'Wolf', 21, 'Schröder', 22, 'Neumann', "
    "  23, 'Schwarz', 24, 'Zimmermann', 25, 'Braun', 26, 'Krüger', 27, 'Hofmann', "
    "  28, 'Hartmann', 29, 'Lange', 30, 'Černý', 31, 'Procházka', 32, 'Кузнецов', "
    "  33, 'Соколов', 34, 'Попов', 35, 'Lehmann', 36, 'Köhler', 37, 'Jäger', 38, 'Vogel', "
    "  'Šimek') || "
    "  decode(mod(:i / 40, 25), 0, '', 1, 'er', 2, 'mann', 3, 'ová', 4, 'ски', 5, '-Lang', "
    "  6, 'ke', 7, 'a', 8, 'ow', 9, 'ich', 10, 'el', 11, 'in', 12, '-Berg', 13, 'i', "
    "  14, 'ing', 15, 'sen', 16, 'ek', 17, 'ová-Nová', 18, 'ius', 19, '-Öhm', 20, 'y', "
    "  21, 'ent', 22, 'ert', 23, 'hold', 'stein'), "
    "  decode(mod(:i, 12), 0, 'Anna', 1, 'Šárka', 2, 'Ольга', 3, 'Jana', 4, 'Katharina', "
    "  5, 'Jörg', 6, 'Lukáš', 7, 'Дмитрий', 8, 'Sophie', 9, 'Marie', 10, 'Jürgen', 'Petra'), "
    "  iif(mod(:i, 3) = 0, 'M', 'W'), "
    "  iif(mod(:i, 50) = 7, null, dateadd(mod(:i * 7919, 29000) day to date '1940-01-01')), "
    "  'Stadt ' || mod(:i, 100), 'Weg ' || mod(:i, 50), '030 ' || :i, null, "
    "  iif(mod(:i, 97) = 0, 1, 0)); "
    "  i = i + 1; end end";

long long ensurePersons(const data::ConnectParams& params, long long persons) {
    auto attachment = data::FbAttachment::connect(params);
    {
        auto tx = attachment.startTransaction();
        if (data::toInt(tx.scalar("select count(*) from PERSON")) == persons) {
            return persons;
        }
    }
    std::fprintf(stderr, "filling %lld persons...\n", persons);
    auto tx = attachment.startTransaction();
    tx.execute("delete from PERSON");
    tx.execute(FillPersons, {data::DbValue(static_cast<std::int64_t>(persons))});
    tx.commit();
    return persons;
}

enum class Timing { Rounds, Once };

struct SearchCase {
    QString text;
    const char* kind;
    Timing timing;
};

// The first two are what the desk types most: a surname's beginning, a patient number
// (of the person in the middle of the table).
std::vector<SearchCase> casesFor(long long persons) {
    const QString number = QString::number(10000 + persons / 2);
    return {
        {"Müllerke", "surname prefix", Timing::Rounds},
        {number, "patient number", Timing::Rounds},
        {"müller*", "surname, asterisk", Timing::Once},
        {"Öztürkow", "surname with umlaut", Timing::Once},
        {"Иванов", "Cyrillic surname", Timing::Once},
        {"Dvořákov", "Czech surname", Timing::Once},
        {"Schmidt-L", "double name", Timing::Once},
        {number.left(number.size() - 1), "patient number prefix", Timing::Once},
        {"5.3.1980", "birth date, short digits", Timing::Once},
        {"05.03.1980", "birth date", Timing::Once},
        {"05.03.80", "birth date, two-digit year", Timing::Once},
        {"19", "digits", Timing::Once},
        {"*", "everybody", Timing::Once},
    };
}

// Every value of every row, in order.
std::vector<QVariantList> rowsOf(const data::TQXFBDataSet& dataSet) {
    std::vector<QVariantList> rows(static_cast<std::size_t>(dataSet.RecordCount()));
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        for (int field = 0; field < dataSet.FieldCount(); ++field) {
            rows[static_cast<std::size_t>(row)].append(dataSet.valueAt(row, field));
        }
    }
    return rows;
}

struct Run {
    double seconds = 0;
    std::vector<QVariantList> rows;
};

Run search(data::TQXFBConnect& connection, const patients::PatientSearchStatement& statement,
           int rounds) {
    std::vector<double> times;
    Run run;
    for (int round = 0; round < rounds; ++round) {
        data::TQXFBDataSet dataSet(connection);
        QElapsedTimer clock;
        clock.start();
        patients::OpenPatientSearch(dataSet, statement);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (round == 0) {
            run.rows = rowsOf(dataSet);
        }
    }
    run.seconds = median(times);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = parse(argc, argv);
    std::printf("persons: %lld\n", ensurePersons(sysdbaParams(options), options.rows));
    const QLocale german(QLocale::German, QLocale::Germany);
    BenchConnection connection(options);
    connection.setConnected(true);

    bool same = true;
    double smallestRatio = 0;
    bool firstTimed = true;
    std::printf("%-28s %-12s %8s %12s %12s %10s\n", "case", "text", "hits", "literal ms", "ours ms",
                "ratio");
    for (const SearchCase& searchCase : casesFor(options.rows)) {
        const QString& text = searchCase.text;
        const int rounds = searchCase.timing == Timing::Rounds ? options.rounds : 1;
        const Run literal =
            search(connection, patients::PlainPatientSearchSql(text, german), rounds);
        const Run ours = search(connection, patients::BuildPatientSearchSql(text, german), rounds);
        const double ratio = literal.seconds / std::max(ours.seconds, 1e-6);
        std::printf("%-28s %-12s %8zu %12.1f %12.1f %10.1f\n", searchCase.kind, qPrintable(text),
                    ours.rows.size(), literal.seconds * 1000, ours.seconds * 1000, ratio);
        if (literal.rows != ours.rows) {
            std::printf("DIFFERENT RESULTS for \"%s\": literal %zu rows, ours %zu rows\n",
                        qPrintable(text), literal.rows.size(), ours.rows.size());
            same = false;
        }
        if (searchCase.timing == Timing::Rounds) {
            smallestRatio = firstTimed ? ratio : std::min(smallestRatio, ratio);
            firstTimed = false;
        }
        std::fflush(stdout);
    }
    std::printf("rounds of the timed cases: %d (median)\n", options.rounds);
    std::printf("literal/ours %.1f\n", smallestRatio);
    return same ? 0 : 1;
}
