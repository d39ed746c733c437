/*
 * Implements the workstation helpers on a POSIX system. CollectSystemInfo fills SystemInfo from
 * uname, /etc/os-release, the user and group databases, statvfs, /proc and a resolver lookup.
 * ExecuteFile maps a Windows-style start request onto running a program directly or handing the
 * file or URL to xdg-open. Start failures are carried as a StartFailure and become a message only
 * in ExecuteFile. The remaining functions reproduce Windows text, number and colour conventions
 * with Qt's string and locale classes.
 */
#include "data/hDosWin.h"

#include "data/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cmath>
#include <cstring>
#include <grp.h>
#include <memory>
#include <netdb.h>
#include <optional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace kestova::data {

namespace {

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields an empty array, which the parsers treat as no data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString withSlashes(QString path) {
    // Backslashes become slashes so that Windows-style paths work with QFileInfo and QDir.
    return path.replace(u'\\', u'/');
}

// ---- workstation facts

QString osReleaseValue(const QByteArray& osRelease, const QByteArray& key) {
    for (const QByteArray& line : osRelease.split('\n')) {
        // Only a line beginning exactly with KEY= matches, so NAME does not match a PRETTY_NAME
        // line; the first match wins.
        if (!line.startsWith(key + '='))
            continue;
        QByteArray value = line.mid(key.size() + 1).trimmed();
        // One pair of matching single or double quotes is stripped, so "Example 1" in quotes
        // yields Example 1; a lone or mismatched quote is kept.
        const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                            value.back() == value.front();
        return QString::fromUtf8(quoted ? value.mid(1, value.size() - 2) : value);
    }
    return {};
}

QString majorMinor(const QString& release) {
    static const QRegularExpression pattern(QStringLiteral("^\\d+\\.\\d+"));
    const QRegularExpressionMatch match = pattern.match(release);
    // Keeps only the leading major.minor of a kernel release, so 5.15.0-generic gives 5.15; text
    // without that form is returned whole.
    return match.hasMatch() ? match.captured(0) : release;
}

QString currentOsText() {
    utsname names{};
    // If uname fails, the system name and release stay empty and osTextFrom falls back further.
    const bool known = uname(&names) == 0;
    return osTextFrom(readSmallFile(QStringLiteral("/etc/os-release")),
                      known ? QString::fromLocal8Bit(names.sysname) : QString(),
                      known ? QString::fromLocal8Bit(names.release) : QString());
}

QString hostName() {
    char name[256] = {};
    // One byte is held back so that the zero-filled buffer still ends in a terminator when the
    // name is truncated.
    gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

QString userName() {
    // The user entry of the real user id is preferred; USER is read only when no entry exists.
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// Whole thousands of blocks, as the information window has always shown disk sizes.
qint64 roundedBytes(unsigned long blockSize, fsblkcnt_t blocks) {
    // The block count is divided by 1000 before multiplying, dropping the remainder: 123456 blocks
    // of 4096 bytes give 123000 × 4096 = 503808000 bytes.
    return static_cast<qint64>(blockSize) * static_cast<qint64>(blocks / 1000) * 1000;
}

void fillDiskSpace(SystemInfo& info) {
    struct statvfs fileSystem {};
    // When statvfs fails, DiskSize and DiskFree keep their default of -1.
    if (statvfs(info.WindowsDir.toLocal8Bit().constData(), &fileSystem) != 0)
        return;
    info.DiskSize = roundedBytes(fileSystem.f_frsize, fileSystem.f_blocks);
    // f_bavail counts the blocks available to unprivileged users, not every free block.
    info.DiskFree = roundedBytes(fileSystem.f_frsize, fileSystem.f_bavail);
}

QString lastIPv4Address(const QString& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // An empty host or a failed lookup gives an empty string; the hints restrict results to IPv4
    // stream entries.
    if (host.isEmpty() || getaddrinfo(host.toLocal8Bit().constData(), nullptr, &hints, &list) != 0)
        return {};
    QString last;
    // Each entry overwrites the previous one, so the result is the last address in the list.
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            last = QString::fromLatin1(text);
    }
    freeaddrinfo(list);
    return last;
}

std::vector<gid_t> groupsOfProcess() {
    // The first call asks only for the count; the count from the second call trims the vector, and
    // a failure (-1) leaves it empty.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    const int count = getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    // The effective group is added because getgroups need not include it.
    groups.push_back(getegid());
    return groups;
}

bool isAdministrator() {
    // Root counts as administrator without any group check.
    if (geteuid() == 0)
        return true;
    static constexpr std::array<const char*, 3> adminGroups{"sudo", "wheel", "admin"};
    for (const gid_t id : groupsOfProcess()) {
        const group* entry = getgrgid(id);
        const auto named = [entry](const char* name) {
            return std::strcmp(entry->gr_name, name) == 0;
        };
        // entry is tested before named runs, because getgrgid returns null for an unknown id and
        // the lambda dereferences it.
        if (entry && std::any_of(adminGroups.begin(), adminGroups.end(), named))
            return true;
    }
    return false;
}

// ---- starting files

enum class StartFailure { FileNotFound, PathNotFound, AccessDenied, InvalidProgram, NoApplication };
using StartResult = std::optional<StartFailure>; // empty: started

QString failureMessage(StartFailure failure) {
    switch (failure) {
    case StartFailure::FileNotFound:
        return QStringLiteral("Specific File not found ...");
    case StartFailure::PathNotFound:
        return QStringLiteral("Specific Path not Found ...");
    case StartFailure::AccessDenied:
        return QStringLiteral("Access denied ...");
    case StartFailure::InvalidProgram:
        return QStringLiteral("EXE-File is not valid for Win95/98 ...");
    case StartFailure::NoApplication:
        return QStringLiteral("No Application found for given File-Extention ...");
    }
    return {};
}

bool isUrl(const QString& file) {
    // At least two letters before the colon, so that a drive letter is no scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(file).hasMatch();
}

bool isProgram(const QFileInfo& target) {
    // Only an executable regular file starting with a #! line or the ELF magic counts as a
    // program; other executable files go to the desktop opener.
    if (!target.isFile() || !target.isExecutable())
        return false;
    QFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("#!") || head == QByteArray("\x7f"
                                                       "ELF");
}

StartResult startProgram(const QFileInfo& program, const QString& parameters,
                         const QString& folder) {
    // Runs detached with the parameters split by shell-like quoting and the folder as working
    // directory; any start failure is reported as InvalidProgram.
    if (QProcess::startDetached(program.absoluteFilePath(), QProcess::splitCommand(parameters),
                                folder))
        return {};
    return StartFailure::InvalidProgram;
}

// Long enough for a desktop's opener to hand the file over and report a missing handler.
constexpr int openerWaitMs = 2000;

StartResult failureOfOpener(const QProcess& opener) {
    // A crash or kill of the opener is treated as no application.
    if (opener.exitStatus() != QProcess::NormalExit)
        return StartFailure::NoApplication;
    // xdg-open: 2 = file missing, 3 = no tool for the file, 4 = the action failed
    switch (opener.exitCode()) {
    case 0:
        return {};
    case 2:
        return StartFailure::FileNotFound;
    // Codes 3, 4 and any other non-zero code all map to NoApplication.
    default:
        return StartFailure::NoApplication;
    }
}

StartResult openWithDesktop(const QString& target, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return StartFailure::NoApplication;
    auto opener = std::make_unique<QProcess>();
    opener->setProgram(program);
    opener->setArguments({target});
    opener->setWorkingDirectory(folder);
    // All three standard streams go to the null device, so the opener neither waits for input nor
    // writes into this program's output.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start();
    if (!opener->waitForStarted())
        return StartFailure::NoApplication;
    // If the opener finishes within the wait, its exit code decides the result.
    if (opener->waitForFinished(openerWaitMs))
        return failureOfOpener(*opener);
    // Without a desktop session xdg-open runs the viewer itself: leave it running.
    QProcess* running = opener.release();
    // The released process deletes itself when it finishes; a start that outlives the wait counts
    // as success.
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return {};
}

StartResult startFile(const QString& file, const QString& parameters, const QString& folder) {
    // URLs skip all file checks and go straight to the desktop opener.
    if (isUrl(file))
        return openWithDesktop(file, folder);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return StartFailure::PathNotFound;
    if (file.trimmed().isEmpty())
        return StartFailure::FileNotFound;
    // A relative file resolves against folder, or against the current directory when folder is
    // empty; an absolute file ignores folder.
    const QFileInfo target(QDir(folder).absoluteFilePath(withSlashes(file)));
    if (!target.exists())
        return target.dir().exists() ? StartFailure::FileNotFound : StartFailure::PathNotFound;
    if (!target.isReadable())
        return StartFailure::AccessDenied;
    // Only programs receive the parameters; files handed to xdg-open get none.
    if (isProgram(target))
        return startProgram(target, parameters, folder);
    return openWithDesktop(target.absoluteFilePath(), folder);
}

// A batch file's console window needs a moment to come up; stay responsive meanwhile.
void letBatchFileStart(const QString& file) {
    const QString suffix = QFileInfo(withSlashes(file)).suffix();
    if (suffix.compare(u"bat", Qt::CaseInsensitive) != 0 &&
        suffix.compare(u"cmd", Qt::CaseInsensitive) != 0)
        return;
    // Fifty rounds of 10 ms keep events flowing for about half a second.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// ---- numbers and colours

double roundToSignificantDigits(double value, int digits) {
    // magnitude is the number of digits before the point, so value must be positive: 1.23456789
    // with 5 digits has magnitude 1 and scale 10^4, giving 1.2346.
    const int magnitude = static_cast<int>(std::floor(std::log10(value))) + 1;
    const double scale = std::pow(10.0, digits - magnitude);
    return std::round(value * scale) / scale;
}

QString workstationNumber(double value) {
    QLocale locale;
    // Clearing OmitGroupSeparator makes the locale's grouping separator always appear, with two
    // decimals.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

QString digitsGroupedByDots(qint64 count) {
    QString digits = QString::number(count);
    const qsizetype firstDigit = digits.startsWith(u'-') ? 1 : 0;
    // Inserts a dot every three digits from the right, stopping before a minus sign: 1023 becomes
    // 1.023 and -1234567 becomes -1.234.567.
    for (qsizetype at = digits.size() - 3; at > firstDigit; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

constexpr std::uint32_t windowsRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Red sits in the low byte and blue in the third, matching the $BBGGRR layout.
    return red | green << 8 | blue << 16;
}

// Windows' standard colour scheme, indexed by system colour number.
constexpr std::array<std::uint32_t, 31> standardSystemColours{
    windowsRgb(212, 208, 200), windowsRgb(58, 110, 165),  windowsRgb(10, 36, 106),
    windowsRgb(128, 128, 128), windowsRgb(212, 208, 200), windowsRgb(255, 255, 255),
    windowsRgb(0, 0, 0),       windowsRgb(0, 0, 0),       windowsRgb(0, 0, 0),
    windowsRgb(255, 255, 255), windowsRgb(212, 208, 200), windowsRgb(212, 208, 200),
    windowsRgb(128, 128, 128), windowsRgb(10, 36, 106),   windowsRgb(255, 255, 255),
    windowsRgb(212, 208, 200), windowsRgb(128, 128, 128), windowsRgb(128, 128, 128),
    windowsRgb(0, 0, 0),       windowsRgb(212, 208, 200), windowsRgb(255, 255, 255),
    windowsRgb(64, 64, 64),    windowsRgb(212, 208, 200), windowsRgb(0, 0, 0),
    windowsRgb(255, 255, 225), windowsRgb(181, 181, 181), windowsRgb(0, 0, 128),
    windowsRgb(166, 202, 240), windowsRgb(192, 192, 192), windowsRgb(10, 36, 106),
    windowsRgb(212, 208, 200)};

std::uint32_t resolvedColour(std::int32_t colour) {
    // Non-negative values are already RGB and pass through unchanged.
    if (colour >= 0)
        return static_cast<std::uint32_t>(colour);
    // The low byte of a negative value indexes the table, so 0x80000005 gives entry 5, white;
    // indexes past the 31 entries give 0, black.
    const std::uint32_t index = static_cast<std::uint32_t>(colour) & 0xFF;
    return index < standardSystemColours.size() ? standardSystemColours[index] : 0;
}

} // namespace

SystemInfo CollectSystemInfo() {
    SystemInfo info;
    info.OSText = currentOsText();
    const QString host = hostName();
    // Only the shown name is cut to 15 characters; the address lookup below uses the full host
    // name.
    info.ComputerName = host.left(15);
    info.WinUserName = userName();
    // WindowsDir still holds its default "/", so the disk figures describe the root file system.
    fillDiskSpace(info);
    info.CDDrives = cdDrivesFrom(readSmallFile(QStringLiteral("/proc/sys/dev/cdrom/info")));
    info.CurrentDir = QDir::currentPath();
    info.IPAddress = lastIPv4Address(host);
    info.IsAdmin = isAdministrator();
    return info;
}

QString osTextFrom(const QByteArray& osRelease, const QString& systemName,
                   const QString& kernelRelease) {
    // Falls from PRETTY_NAME to NAME to the uname system name, then appends the kernel major.minor
    // when known.
    QString name = osReleaseValue(osRelease, "PRETTY_NAME");
    if (name.isEmpty())
        name = osReleaseValue(osRelease, "NAME");
    if (name.isEmpty())
        name = systemName;
    if (name.isEmpty())
        return QStringLiteral("Unbekanntes System");
    const QString version = majorMinor(kernelRelease);
    return version.isEmpty() ? name : name + u' ' + version;
}

QString cdDrivesFrom(const QByteArray& cdromInfo) {
    static const QByteArray key("drive name:");
    for (const QByteArray& line : cdromInfo.split('\n')) {
        if (!line.startsWith(key))
            continue;
        // simplified() collapses tabs and runs of spaces, and removing empty entries drops what a
        // blank list leaves.
        QList<QByteArray> names = line.mid(key.size()).simplified().split(' ');
        names.removeAll(QByteArray());
        // The kernel lists the newest drive first; show them in device order (sr2 < sr10).
        std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
            // Sorting by length first and then by bytes gives numeric order for names that share a
            // prefix, which plain byte order would not.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        QStringList paths;
        for (const QByteArray& name : names)
            paths << QStringLiteral("/dev/") + QString::fromLatin1(name);
        // Only the first "drive name:" line is used, so sr1 sr0 becomes /dev/sr0;/dev/sr1.
        return paths.join(u';');
    }
    return {};
}

bool ExecuteFile(const QString& file, const QString& parameters, const QString& folder) {
    // Backslashes in folder are converted here; those in file are converted inside startFile.
    if (const StartResult failure = startFile(file, parameters, withSlashes(folder))) {
        showMessage(failureMessage(*failure), DialogIcon::Error, DialogButtons::Ok);
        return false;
    }
    // The pause for batch files follows only a successful start.
    letBatchFileStart(file);
    return true;
}

QString IncludeBackslash(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString folder = path.endsWith(u'\\') ? path : path + u'\\';
    // folder.at(1) is in range here: a one-character path without a leading backslash has already
    // grown to two characters.
    const bool rooted = folder.startsWith(u'\\') || folder.at(1) == u':';
    return rooted ? folder : u'\\' + folder;
}

QString ReplaceText(const QString& search, const QString& replacement, const QString& text,
                    bool ignoreCase) {
    // An empty search would match everywhere and an identical replacement changes nothing, so both
    // return text unchanged.
    if (search.isEmpty() || search == replacement)
        return text;
    QString result = text;
    return result.replace(search, replacement,
                          ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString FormatByteSize(qint64 count) {
    static constexpr std::array<std::pair<qint64, const char*>, 3> units{
        {{qint64(1) << 30, " GB"}, {qint64(1) << 20, " MB"}, {qint64(1) << 10, " KB"}}};
    for (const auto& [unitSize, unitName] : units) {
        if (count >= unitSize) {
            // Units are tried from largest to smallest, and five significant digits are kept
            // before the two-decimal format: 1048575 bytes is 1023.999 KB, rounded to 1024.0 and
            // shown as 1,024.00 KB in an English locale.
            const double amount = roundToSignificantDigits(double(count) / double(unitSize), 5);
            return workstationNumber(amount) + QLatin1String(unitName);
        }
    }
    return digitsGroupedByDots(count);
}

QString FormatDateTimeEx(const QString& format, const QString& timeFormat, const QDateTime& value) {
    QString pattern = format;
    // Each q in the format becomes the quarter before Qt reads it; month 5 gives (5 + 2) / 3 = 2.
    pattern.replace(u'q', QString::number((value.date().month() + 2) / 3));
    // A value of exactly midnight counts as having no time of day.
    if (value.time() != QTime(0, 0))
        pattern += timeFormat;
    return QLocale().toString(value, pattern);
}

QString FileDateText(const QString& fileName, const QString& format) {
    const QFileInfo info(withSlashes(fileName));
    if (!info.exists())
        return {};
    const QDateTime written = info.lastModified();
    if (!written.isValid())
        return QStringLiteral("--.--.--");
    const QLocale locale;
    return locale.toString(written,
                           format.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : format);
}

QString YesNoText(bool flag, const QString& languageName) {
    // Only the upper-cased first letter of the language name decides: D selects German words, C
    // selects True/False, and anything else selects English.
    const QChar language = languageName.isEmpty() ? QChar() : languageName.front().toUpper();
    if (language == u'D')
        return flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
    if (language == u'C')
        return flag ? QStringLiteral("True") : QStringLiteral("False");
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool TextMeansYes(const QString& text) {
    const QString trimmed = text.trimmed();
    // The upper-cased first non-blank character must be one of J, W, Y, T, - or 1, so yes, 1 and
    // -1 count while no and 0 do not.
    return !trimmed.isEmpty() && QStringLiteral("JWYT-1").contains(trimmed.front().toUpper());
}

double Luminance(std::int32_t colour) {
    const std::uint32_t rgb = resolvedColour(colour);
    // The weights 0.3, 0.59 and 0.11 add up to 1, so white gives 255 and black gives 0.
    return 0.3 * (rgb & 0xFF) + 0.59 * ((rgb >> 8) & 0xFF) + 0.11 * ((rgb >> 16) & 0xFF);
}

QString CRLF() {
    return QStringLiteral("\r\n");
}

QString CRLFs(int count) {
    // A count of zero or less gives an empty string.
    return CRLF().repeated(count);
}

QString Tabs(int count) {
    return QStringLiteral("\t").repeated(count);
}

} // namespace kestova::data
