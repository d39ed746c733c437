/*
 * Reads PDFs back by running poppler's command-line tools as child processes. A local helper
 * starts a tool, waits up to a minute and returns its standard output only on a clean zero exit.
 * The public functions build each tool's arguments and turn that output, or its absence, into
 * text, a page count or a flag.
 */
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

namespace kestova::test {

namespace {

constexpr int ToolTimeout = 60'000; // ms

// The tool's standard output, or nothing when it fails.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, runs past the timeout, crashes or exits nonzero all give nullopt,
    // so callers cannot tell these cases apart.
    if (!process.waitForFinished(ToolTimeout) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace

QString PdfText(const QString& pdf, int page, PdfTextMode mode) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (mode == PdfTextMode::Layout) {
        arguments << QStringLiteral("-layout");
    }
    // A page of 0 or below adds no range, so pdftotext reads every page; page 3 becomes -f 3 -l 3.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    // pdftotext's output file "-" sends the text to standard output, which run() returns.
    arguments << pdf << QStringLiteral("-");
    const std::optional<QByteArray> text = run(QStringLiteral("/usr/bin/pdftotext"), arguments);
    return text ? QString::fromUtf8(*text) : QString();
}

int PdfPageCount(const QString& pdf) {
    const std::optional<QByteArray> info = run(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
    if (!info) {
        return -1;
    }
    // The multiline option lets ^ and $ match at each line of pdfinfo's report, so a line "Pages:
    // 12" gives 12.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+)\s*$)"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(*info));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

bool WriteFirstPagePng(const QString& pdf, const QString& png, int dpi) {
    // pdftoppm takes a root and adds ".png" itself, so "shot.png" becomes the root "shot". A name
    // without the suffix still gets ".png" added, and that is the file checked for.
    QString root = png;
    if (root.endsWith(QStringLiteral(".png"))) {
        root.chop(4);
    }
    // -singlefile writes <root>.png without a page number.
    return run(QStringLiteral("/usr/bin/pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, root})
               .has_value() &&
           QFile::exists(root + QStringLiteral(".png"));
}

} // namespace kestova::test
