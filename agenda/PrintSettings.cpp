/*
 * Reads and writes PrintSettings as an INI file through QSettings, one key per field under the
 * Page, Report, Daily, Weekly and Timeline groups. Loading starts from the caller's settings and
 * replaces a field only when the file's value parses and lies in range, so one bad key leaves the
 * rest intact. Saving clears the file and writes every field again. The file also holds the
 * calendars-per-page helpers and the per-user file path.
 */
#include "agenda/PrintSettings.h"

#include "data/ZOR_ALLG_FUNC.h"
#include "data/hDosWin.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <array>
#include <utility>

namespace kestova::agenda {

namespace {

// Upper limit for calendars per page, used both when reading the file and in SetCalendarsPerPage.
constexpr int MaxCalendarsPerPage = 64;
constexpr double MaxMarginMm = 100.0;
// The same format is used for reading and writing the printed hours.
const QString TimeFormat = QStringLiteral("HH:mm");

// One table serves both directions, so each name written can also be read back.
const std::array<std::pair<PrintStyle, const char*>, 4> StyleNames{{
    {PrintStyle::Daily, "Daily"},
    {PrintStyle::Weekly, "Weekly"},
    {PrintStyle::Timeline, "Timeline"},
    {PrintStyle::Details, "Details"},
}};

QString styleName(PrintStyle style) {
    for (const auto& [value, name] : StyleNames) {
        if (value == style) {
            return QString::fromLatin1(name);
        }
    }
    // Reached only for a value outside the table.
    return QStringLiteral("Daily");
}

PrintStyle styleFromName(const QString& name, PrintStyle fallback) {
    for (const auto& [value, styleText] : StyleNames) {
        // Case-insensitive, so "weekly" also loads Weekly. An empty or unknown name keeps the
        // fallback.
        if (name.compare(QLatin1String(styleText), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return fallback;
}

// A number from the file, or the fallback when it is missing, not a number or out of range.
double readNumber(const QSettings& ini, const QString& key, double fallback, double low,
                  double high) {
    bool ok = false;
    const double value = ini.value(key).toDouble(&ok);
    // Both bounds are inclusive. A missing key gives a value that does not convert, so `ok` stays
    // false and the fallback is used.
    return ok && value >= low && value <= high ? value : fallback;
}

int readCount(const QSettings& ini, const QString& key, int fallback) {
    // The cast truncates: a stored 2.9 gives 2. Anything outside 1 to 64 keeps the fallback.
    return static_cast<int>(readNumber(ini, key, fallback, 1, MaxCalendarsPerPage));
}

bool readFlag(const QSettings& ini, const QString& key, bool fallback) {
    const QVariant value = ini.value(key);
    // Any stored value is converted by QVariant's own rules. Only a missing key keeps the
    // fallback.
    return value.isValid() ? value.toBool() : fallback;
}

QTime readTime(const QSettings& ini, const QString& key, const QTime& fallback) {
    // Text not in the HH:mm form parses to an invalid time, which keeps the fallback.
    const QTime time = QTime::fromString(ini.value(key).toString(), TimeFormat);
    return time.isValid() ? time : fallback;
}

void readPage(const QSettings& ini, PrintSettings& s) {
    // Each field passes its current value as the fallback, so the base settings survive a missing
    // or rejected key. Paper sides must lie between 50 and 2000 mm.
    s.paperMm.setWidth(readNumber(ini, "Page/PaperWidthMm", s.paperMm.width(), 50, 2000));
    s.paperMm.setHeight(readNumber(ini, "Page/PaperHeightMm", s.paperMm.height(), 50, 2000));
    s.landscape = readFlag(ini, "Page/Landscape", s.landscape);
    s.marginsMm.setLeft(readNumber(ini, "Page/MarginLeftMm", s.marginsMm.left(), 0, MaxMarginMm));
    s.marginsMm.setTop(readNumber(ini, "Page/MarginTopMm", s.marginsMm.top(), 0, MaxMarginMm));
    s.marginsMm.setRight(
        readNumber(ini, "Page/MarginRightMm", s.marginsMm.right(), 0, MaxMarginMm));
    s.marginsMm.setBottom(
        readNumber(ini, "Page/MarginBottomMm", s.marginsMm.bottom(), 0, MaxMarginMm));
    s.headerMm = readNumber(ini, "Page/HeaderMm", s.headerMm, 0, MaxMarginMm);
    s.footerMm = readNumber(ini, "Page/FooterMm", s.footerMm, 0, MaxMarginMm);
    s.scaleToFit = readFlag(ini, "Page/ScaleToFit", s.scaleToFit);
}

void readStyles(const QSettings& ini, PrintSettings& s) {
    // The current title is the default for a missing key. Any stored value, even an empty one,
    // replaces it.
    s.reportTitle = ini.value("Report/Title", s.reportTitle).toString();
    const QTime from = readTime(ini, "Report/PrintFrom", s.printFrom);
    const QTime to = readTime(ini, "Report/PrintTo", s.printTo);
    // Both times are accepted together or not at all. Either one may already be its base value if
    // it failed to parse. Example: 08:00 to 00:00 is accepted as running to the end of the day,
    // while 18:00 to 08:00 keeps both base times.
    if (from < to || to == QTime(0, 0)) { // 00:00 is the end of the day
        s.printFrom = from;
        s.printTo = to;
    }
    s.activeStyle = styleFromName(ini.value("Report/ActiveStyle").toString(), s.activeStyle);
    s.dailyCalendarsPerPage = readCount(ini, "Daily/CalendarsPerPage", s.dailyCalendarsPerPage);
    s.weeklyCalendarsPerPage = readCount(ini, "Weekly/CalendarsPerPage", s.weeklyCalendarsPerPage);
    s.timelineCalendarsPerPage =
        readCount(ini, "Timeline/CalendarsPerPage", s.timelineCalendarsPerPage);
    const QString layout = ini.value("Weekly/Layout").toString();
    // Any other text, including a missing key, keeps the current layout.
    if (layout == QLatin1String("OnePage") || layout == QLatin1String("TwoPages")) {
        s.weeklyLayout =
            layout == QLatin1String("OnePage") ? WeeklyLayout::OnePage : WeeklyLayout::TwoPages;
    }
    s.weeklyWeekends = readFlag(ini, "Weekly/Weekends", s.weeklyWeekends);
}

// Writes every field. The layout is written as the same two words that readStyles accepts.
void writeAll(QSettings& ini, const PrintSettings& s) {
    ini.setValue("Report/Title", s.reportTitle);
    ini.setValue("Report/PrintFrom", s.printFrom.toString(TimeFormat));
    ini.setValue("Report/PrintTo", s.printTo.toString(TimeFormat));
    ini.setValue("Report/ActiveStyle", styleName(s.activeStyle));
    ini.setValue("Page/PaperWidthMm", s.paperMm.width());
    ini.setValue("Page/PaperHeightMm", s.paperMm.height());
    ini.setValue("Page/Landscape", s.landscape);
    ini.setValue("Page/MarginLeftMm", s.marginsMm.left());
    ini.setValue("Page/MarginTopMm", s.marginsMm.top());
    ini.setValue("Page/MarginRightMm", s.marginsMm.right());
    ini.setValue("Page/MarginBottomMm", s.marginsMm.bottom());
    ini.setValue("Page/HeaderMm", s.headerMm);
    ini.setValue("Page/FooterMm", s.footerMm);
    ini.setValue("Page/ScaleToFit", s.scaleToFit);
    ini.setValue("Daily/CalendarsPerPage", s.dailyCalendarsPerPage);
    ini.setValue("Weekly/CalendarsPerPage", s.weeklyCalendarsPerPage);
    ini.setValue("Weekly/Layout", s.weeklyLayout == WeeklyLayout::OnePage ? "OnePage" : "TwoPages");
    ini.setValue("Weekly/Weekends", s.weeklyWeekends);
    ini.setValue("Timeline/CalendarsPerPage", s.timelineCalendarsPerPage);
}

} // namespace

WeeklyLayout WeeklyLayoutFor(int calendarsPerPage) {
    // One or two calendars give OnePage; three or more give TwoPages.
    return calendarsPerPage < 3 ? WeeklyLayout::OnePage : WeeklyLayout::TwoPages;
}

void PrintSettings::SetCalendarsPerPage(int count) {
    // The count is clamped to 1 to 64, the range readCount also accepts.
    count = std::clamp(count, 1, MaxCalendarsPerPage);
    dailyCalendarsPerPage = weeklyCalendarsPerPage = timelineCalendarsPerPage = count;
    weeklyLayout = WeeklyLayoutFor(count);
}

int PrintSettings::CalendarsPerPage(PrintStyle style) const {
    // Daily and Details share the daily count. So does any value outside the enum, by falling out
    // of the switch.
    switch (style) {
    case PrintStyle::Weekly:
        return weeklyCalendarsPerPage;
    case PrintStyle::Timeline:
        return timelineCalendarsPerPage;
    case PrintStyle::Daily:
    case PrintStyle::Details:
        break;
    }
    return dailyCalendarsPerPage;
}

PrintSettings LoadPrintSettings(const QString& file, PrintSettings settings) {
    // The given path goes through FileSystemPath before the file is checked or opened.
    const QString path = data::FileSystemPath(file);
    // A missing path, or one that names a folder, returns the base settings unchanged.
    if (!QFileInfo(path).isFile()) {
        return settings;
    }
    const QSettings ini(path, QSettings::IniFormat);
    readPage(ini, settings);
    readStyles(ini, settings);
    return settings;
}

bool SavePrintSettings(const PrintSettings& settings, const QString& file) {
    const QString path = data::FileSystemPath(file);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    // Clearing removes keys left by earlier writes, so the file holds only the keys that writeAll
    // sets.
    ini.clear();
    writeAll(ini, settings);
    // Flushing first means the status reflects the actual write to disk.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString PrintSettingsFile(const QString& storageFolder, const QString& userName) {
    // A folder written with slashes already ends in one; the backslash rule would put
    // another in front of it.
    const QString folder =
        storageFolder.endsWith(u'/') ? storageFolder : data::IncludeBackslash(storageFolder);
    // The parts are joined with backslashes and the whole path is then passed through
    // FileSystemPath.
    return data::FileSystemPath(folder + QStringLiteral("Benutzer\\") + userName +
                                QStringLiteral("\\GridLayouts\\VEL_dxCPrSchedulerLink1"));
}

} // namespace kestova::agenda
