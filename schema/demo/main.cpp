// kestova-demo-sql: writes the SQL that fills a fresh Kestova database with a
// demonstration clinic. Feed it to isql-fb, e.g. through scripts/fbdb sql.

#include "schema/demo/DemoScript.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTime>
#include <cstdio>
#include <optional>

using kestova::demo::DemoOptions;

namespace {

// Declares --help and three value options; the third entry of each option names its value in the
// help text.
void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Writes an SQL script for isql-fb that fills a freshly created Kestova database "
        "with a demonstration fertility clinic.");
    parser.addHelpOption();
    parser.addOption({"today", "The demo's today (default: the current date).", "YYYY-MM-DD"});
    parser.addOption({"now", "The time of day the demo is made at (default: now).", "HH:MM"});
    parser.addOption({"storage", "The document storage folder for the system settings.", "DIR"});
}

// Returns nullopt and fills error at the first value that does not parse; an unset option falls
// back to the current date or time.
std::optional<DemoOptions> readOptions(const QCommandLineParser& parser, QString& error) {
    DemoOptions options;
    // With Qt::ISODate, anything that is not a date such as 2026-03-14 gives an invalid QDate,
    // which is caught below.
    options.today = parser.isSet("today") ? QDate::fromString(parser.value("today"), Qt::ISODate)
                                          : QDate::currentDate();
    if (!options.today.isValid()) {
        error = "--today needs a date like 2026-03-14, not '" + parser.value("today") + "'";
        return std::nullopt;
    }
    const QTime now = parser.isSet("now") ? QTime::fromString(parser.value("now"), "HH:mm")
                                          : QTime::currentTime();
    if (!now.isValid()) {
        error = "--now needs a time like 09:45, not '" + parser.value("now") + "'";
        return std::nullopt;
    }
    // Seconds are dropped: 09:45 gives 9*60+45 = 585.
    options.nowMinute = now.hour() * 60 + now.minute();
    // value returns an empty string when --storage is absent, which tells the script to keep the
    // schema's paths.
    options.storageDir = parser.value("storage");
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kestova-demo-sql");
    QCommandLineParser parser;
    addOptions(parser);
    // process handles --help and unknown options itself and exits before the checks below run.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "kestova-demo-sql: unexpected argument %s\n",
                     qPrintable(parser.positionalArguments().first()));
        // Exit code 2 means a bad command line, 1 means writing the script failed, and 0 means
        // success.
        return 2;
    }
    QString error;
    const std::optional<DemoOptions> options = readOptions(parser, error);
    if (!options) {
        std::fprintf(stderr, "kestova-demo-sql: %s\n", qPrintable(error));
        return 2;
    }
    const QByteArray sql = kestova::demo::buildDemoScript(*options).toUtf8();
    // Success needs every byte written and a successful flush, so a closed pipe or a full disk
    // ends with exit code 1.
    const bool written = std::fwrite(sql.constData(), 1, sql.size(), stdout) == size_t(sql.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
