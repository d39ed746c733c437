/*
 * Tests the workstation helpers table by table: path and text helpers, byte-size and date
 * formatting, yes/no words, colour luminance, parsing of os-release text and the kernel CD-ROM
 * list, the collected system facts, and ExecuteFile. Each test walks a const array of cases and
 * streams the failing input into the message. Locale-dependent cases run inside a LocaleScope,
 * which puts back the previous default locale when it is destroyed. In the ExecuteFile tests,
 * FakeOpener makes its folder the whole PATH, so the only xdg-open that can be found is a script
 * that records its argument and exits with a chosen code. The test then reads back the dialogs
 * seen by ScriptedDialogs.
 */
#include "data/DialogService.h"
#include "data/hDosWin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace data = kestova::data;

namespace {

std::string str(const QString& text) {
    return text.toStdString();
}

// Sets the default locale for the lifetime of the object.
class LocaleScope {
public:
    // saved_ is default-constructed before this body runs, so it holds the locale that was the
    // default before the change.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

const QLocale german(QLocale::German, QLocale::Germany);
const QLocale american(QLocale::English, QLocale::UnitedStates);

// ---- text helpers

TEST(DosWin, IncludeBackslash) {
    // A relative name gets a backslash on both sides. A name that already has a drive, a leading
    // backslash or a UNC prefix gets only a trailing one. An empty path stays empty rather than
    // becoming "\".
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"data", "\\data\\"},
        {"data\\", "\\data\\"},
        {"a", "\\a\\"},
        {"C:\\x", "C:\\x\\"},
        {"C:\\x\\", "C:\\x\\"},
        {"C:", "C:\\"},
        {"\\", "\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"/opt/x", "\\/opt/x\\"}, // forward slashes are plain characters here
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(data::IncludeBackslash(c.path)), c.expected) << c.path;
}

// Matching scans left to right and continues after each replacement. In "aaaaa", "aa" matches at 0
// and 2, which leaves one "a" and gives "bba". Case-insensitive matching also folds non-ASCII
// letters such as Ü and ü.
TEST(DosWin, ReplaceText) {
    const struct {
        const char* search;
        const char* replacement;
        const char* text;
        bool ignoreCase;
        const char* expected;
    } cases[] = {
        {"*", "%", "a*b*", false, "a%b%"},
        {"?", "%", "?x?", false, "%x%"},
        {"aa", "b", "aaaaa", false, "bba"}, // occurrences do not overlap
        {"a", "aa", "aba", false, "aabaa"}, // replaced parts are not scanned again
        {"ab", "", "xabyab", false, "xy"},  // removal
        {"", "x", "abc", false, "abc"},     // empty search
        {"b", "b", "abc", false, "abc"},    // search equals replacement
        {"A", "x", "aAa", false, "axa"},    // exact comparison
        {"A", "x", "aAa", true, "xxx"},     // ignoring case
        {"Müller", "M", "MÜLLER müller", true, "M M"},
        {"q", "z", "abc", false, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            str(data::ReplaceText(QString::fromUtf8(c.search), QString::fromUtf8(c.replacement),
                                  QString::fromUtf8(c.text), c.ignoreCase)),
            c.expected)
            << c.search << " in " << c.text;
}

// Below 1024, the exact count is shown with a fixed dot as the grouping sign. From 1024 up, it is
// divided into KB, MB or GB with two locale decimals. For example, 123456789 / 1048576 = 117.737,
// shown as "117,74 MB". There is no unit above GB, so 2^40 shows as 1024 GB.
TEST(DosWin, FormatByteSize) {
    const struct {
        const QLocale& locale;
        qint64 count;
        const char* expected;
    } cases[] = {
        {german, 0, "0"},
        {german, 999, "999"},
        {german, 1023, "1.023"},
        {american, 1023, "1.023"}, // the dot grouping below 1 KB is fixed
        {german, -1, "-1"},        // an unknown disk size
        {german, 1024, "1,00 KB"},
        {german, 1536, "1,50 KB"},
        {american, 1536, "1.50 KB"},
        {german, 1048575, "1.024,00 KB"}, // 1023.999 has five significant digits 1024.0
        {german, qint64(1) << 20, "1,00 MB"},
        {german, 123456789, "117,74 MB"},
        {german, qint64(1) << 30, "1,00 GB"},
        {german, 1325606222430, "1.234,60 GB"}, // 1234.567: five significant digits first
        {american, 1325606222430, "1,234.60 GB"},
        {german, qint64(1) << 40, "1.024,00 GB"},
    };
    // The scope is created inside the loop, so each case gets its own locale and the previous
    // default comes back after each iteration.
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(str(data::FormatByteSize(c.count)), c.expected)
            << c.count << " " << str(c.locale.name());
    }
}

// The second format is appended whenever the time is not exactly midnight. Even one second past
// midnight adds " 00:00", because the minute format drops the seconds. The "q" in the first format
// gives the quarter: 31 March is Q1 and 1 April is Q2.
TEST(DosWin, FormatDateTimeEx) {
    const struct {
        QDateTime value;
        const char* expected;
    } cases[] = {
        {QDateTime(QDate(2024, 1, 31), QTime(0, 0)), "31.01.2024 Q1"},
        {QDateTime(QDate(2024, 3, 31), QTime(0, 0)), "31.03.2024 Q1"},
        {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "01.04.2024 Q2"},
        {QDateTime(QDate(2024, 9, 30), QTime(0, 0)), "30.09.2024 Q3"},
        {QDateTime(QDate(2024, 12, 31), QTime(0, 0)), "31.12.2024 Q4"},
        {QDateTime(QDate(2024, 5, 3), QTime(10, 30)), "03.05.2024 Q2 10:30"},
        {QDateTime(QDate(2024, 5, 3), QTime(0, 0, 1)), "03.05.2024 Q2 00:00"},
    };
    LocaleScope scope(german);
    for (const auto& c : cases)
        EXPECT_EQ(str(data::FormatDateTimeEx("dd.MM.yyyy 'Q'q", " hh:mm", c.value)), c.expected)
            << str(c.value.toString(Qt::ISODate));
}

// The modification time is set explicitly so the expected text does not depend on when the test
// runs. The backslashed copy of the path checks that Windows-style separators still find the file.
TEST(DosWin, FileDateText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("written.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2023, 11, 7), QTime(14, 5)),
                                 QFileDevice::FileModificationTime));
    file.close();
    QString backslashed = path;
    backslashed.replace('/', '\\');

    // An empty format falls back to the locale's short date, which in German gives a two-digit
    // year. A missing file gives an empty string.
    const struct {
        QString fileName;
        const char* format;
        const char* expected;
    } cases[] = {
        {path, "dd.MM.yyyy", "07.11.2023"},
        {path, "", "07.11.23"}, // the short date format of the workstation
        {path, "yyyy-MM-dd hh:mm", "2023-11-07 14:05"},
        {backslashed, "dd.MM.yyyy", "07.11.2023"},
        {dir.filePath("missing.txt"), "dd.MM.yyyy", ""},
    };
    LocaleScope scope(german);
    for (const auto& c : cases)
        EXPECT_EQ(str(data::FileDateText(c.fileName, c.format)), c.expected)
            << str(c.fileName) << " " << c.format;
}

// The language name is matched regardless of case. "C" and "code" select True/False, and any other
// or empty name falls back to Yes/No.
TEST(DosWin, YesNoText) {
    const struct {
        bool flag;
        const char* language;
        const char* expected;
    } cases[] = {
        {true, "Deutsch", "Ja"},  {false, "Deutsch", "Nein"}, {true, "deutsch", "Ja"},
        {true, "C", "True"},      {false, "code", "False"},   {true, "English", "Yes"},
        {false, "Russian", "No"}, {true, "", "Yes"},          {false, "", "No"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(data::YesNoText(c.flag, c.language)), c.expected)
            << c.flag << " " << c.language;
}

// Surrounding whitespace is ignored, but the whole word must match. "-" counts as yes while "+"
// does not, and "x-yes" is no.
TEST(DosWin, TextMeansYes) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"Ja", true},     {"j", true},      {"wahr", true}, {"Yes", true},   {" yes ", true},
        {"True", true},   {"-", true},      {"1", true},    {"\t1\n", true}, {"Nein", false},
        {"no", false},    {"0", false},     {"+", false},   {"", false},     {"   ", false},
        {"false", false}, {"x-yes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::TextMeansYes(c.text), c.expected) << '"' << c.text << '"';
}

// The weights are 0.3 for red, 0.59 for green and 0.11 for blue, applied to the bytes of a colour
// whose low byte is red. Full red gives 0.3 × 255 = 76.5. Values with the top byte set are looked
// up as system colours instead of being split into bytes.
TEST(DosWin, Luminance) {
    const struct {
        std::int32_t colour;
        double expected;
    } cases[] = {
        {0x000000, 0.0},
        {0xFFFFFF, 255.0},
        {0x0000FF, 76.5},   // red is the low byte
        {0x00FF00, 150.45}, // green
        {0xFF0000, 28.05},  // blue
        {0x102030, 0.3 * 0x30 + 0.59 * 0x20 + 0.11 * 0x10},
        {std::int32_t(0xFF000005), 255.0},  // system colour "window"
        {std::int32_t(0xFF000008), 0.0},    // system colour "window text"
        {std::int32_t(0xFF00000F), 208.32}, // system colour "button face"
    };
    for (const auto& c : cases)
        EXPECT_NEAR(data::Luminance(c.colour), c.expected, 1e-9) << std::hex << c.colour;
}

// Negative counts give an empty string, just as zero does.
TEST(DosWin, LineEndsAndTabs) {
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {data::CRLF(), "\r\n"},           {data::CRLFs(0), ""},  {data::CRLFs(1), "\r\n"},
        {data::CRLFs(3), "\r\n\r\n\r\n"}, {data::CRLFs(-2), ""}, {data::Tabs(0), ""},
        {data::Tabs(2), "\t\t"},          {data::Tabs(-1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.actual), c.expected);
}

// ---- workstation facts

TEST(DosWin, OsTextFromOsReleaseAndKernel) {
    // PRETTY_NAME wins over NAME, and single or double quotes are stripped. The kernel release is
    // cut to major.minor, so "6.1.0-18-amd64" becomes "6.1". Without os-release text, the system
    // name is used. If everything is empty, the German fallback text is returned.
    const struct {
        const char* osRelease;
        const char* systemName;
        const char* release;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Linux",
         "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm) 6.1"},
        {"NAME='Fedora Linux'\nVERSION_ID=39\n", "Linux", "6.5.6-300.fc39.x86_64",
         "Fedora Linux 6.5"},
        {"PRETTY_NAME=Alpine\n", "Linux", "5.15", "Alpine 5.15"},
        {"", "Linux", "6.1.0", "Linux 6.1"},
        {"", "Linux", "", "Linux"},
        {"", "", "", "Unbekanntes System"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(data::osTextFrom(c.osRelease, c.systemName, c.release)), c.expected)
            << c.osRelease;
}

// Only the "drive name:" line counts, and its tab-separated names get "/dev/" in front. They are
// ordered by number, so sr10 comes after sr2, and joined with ";". An empty name list gives "".
TEST(DosWin, CdDrivesFromKernelList) {
    const struct {
        const char* info;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\ndrive name:\n", ""},
        {"CD-ROM information\n\ndrive name:\t\tsr0\ndrive speed:\t\t24\n", "/dev/sr0"},
        {"drive name:\t\tsr10\tsr2\tsr0\ndrive speed:\t1\t1\t1\n", "/dev/sr0;/dev/sr2;/dev/sr10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(data::cdDrivesFrom(c.info)), c.expected) << c.info;
}

// These checks hold on any Linux machine. The computer name is cut to 15 characters. Disk size and
// free space come out as multiples of 1000, and the free space never exceeds the size. The CD list
// and IP address may be empty, but if present they must have the shapes that cdDrivesFrom and
// dotted IPv4 give.
TEST(DosWin, CollectSystemInfoDescribesThisMachine) {
    const data::SystemInfo info = data::CollectSystemInfo();
    EXPECT_EQ(info.WindowsDir, "/");
    EXPECT_EQ(info.OSKind, 255);
    EXPECT_FALSE(info.OSText.isEmpty());
    EXPECT_NE(info.OSText, "Unbekanntes System");
    EXPECT_EQ(info.ComputerName, QSysInfo::machineHostName().left(15));
    EXPECT_FALSE(info.WinUserName.isEmpty());
    EXPECT_EQ(info.CurrentDir, QDir::currentPath());
    EXPECT_GT(info.DiskSize, 0);
    EXPECT_EQ(info.DiskSize % 1000, 0);
    EXPECT_EQ(info.DiskFree % 1000, 0);
    EXPECT_GE(info.DiskFree, 0);
    EXPECT_LE(info.DiskFree, info.DiskSize);
    EXPECT_TRUE(info.CDDrives.isEmpty() ||
                QRegularExpression("^/dev/\\w+(;/dev/\\w+)*$").match(info.CDDrives).hasMatch())
        << str(info.CDDrives);
    EXPECT_TRUE(info.IPAddress.isEmpty() ||
                QRegularExpression("^\\d{1,3}(\\.\\d{1,3}){3}$").match(info.IPAddress).hasMatch())
        << str(info.IPAddress);
    // Only root is certain to count as an administrator, so nothing is checked for other users.
    if (geteuid() == 0) {
        EXPECT_TRUE(info.IsAdmin);
    }
}

// ---- starting files

// A folder with a stand-in for xdg-open on the PATH that records what it was asked to open
// and ends with a chosen exit code.
class FakeOpener {
public:
    // PATH is saved before it is replaced and is restored by the destructor. Until then, the fake
    // folder is the only place programs are looked up. A negative exit code writes no script, so
    // no xdg-open exists at all.
    explicit FakeOpener(int exitCode) : savedPath_(qgetenv("PATH")) {
        if (exitCode >= 0)
            writeScript(bin_.filePath("xdg-open"),
                        QString("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                            .arg(record_.filePath("opened"))
                            .arg(exitCode));
        qputenv("PATH", bin_.path().toLocal8Bit());
    }
    ~FakeOpener() { qputenv("PATH", savedPath_); }

    // Reading back empty means the opener was never run, or was run but could not write its
    // record.
    QString opened() const {
        QFile file(record_.filePath("opened"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                              : QString();
    }

    // The script needs an execute bit, or starting it would fail as if no opener existed.
    static void writeScript(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLocal8Bit());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

private:
    QTemporaryDir bin_;
    QTemporaryDir record_;
    QByteArray savedPath_;
};

constexpr int noOpener = -1;

// Each case builds a fresh opener and dialog recorder, so neither the PATH nor the recorded
// dialogs carry over between cases. The checks show that missing files, folders and empty names
// are rejected before the opener is started. Exit code 3 from the opener means no application, 2
// means the file was not found, and a missing opener is reported like exit code 3.
TEST(DosWin, ExecuteFileReportsFailuresAndOpensDocuments) {
    QTemporaryDir dir;
    const QString document = dir.filePath("letter.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString file;
        QString folder;
        int openerExit;
        bool started;
        const char* message; // empty: none
        QString opened;      // what the opener must have been given
    } cases[] = {
        {"missing file",
         dir.filePath("missing.pdf"),
         {},
         0,
         false,
         "Specific File not found ...",
         {}},
        {"missing folder",
         dir.filePath("gone/letter.pdf"),
         {},
         0,
         false,
         "Specific Path not Found ...",
         {}},
        {"missing working folder",
         document,
         dir.filePath("gone"),
         0,
         false,
         "Specific Path not Found ...",
         {}},
        {"empty name", "", {}, 0, false, "Specific File not found ...", {}},
        {"opened", document, {}, 0, true, "", document},
        {"relative to folder", "letter.pdf", dir.path(), 0, true, "", document},
        {"backslashes", QString(document).replace('/', '\\'), {}, 0, true, "", document},
        {"no handler",
         document,
         {},
         3,
         false,
         "No Application found for given File-Extention ...",
         document},
        {"opener misses file", document, {}, 2, false, "Specific File not found ...", document},
        {"no opener",
         document,
         {},
         noOpener,
         false,
         "No Application found for given File-Extention ...",
         {}},
    };
    // When a message is expected, exactly one error dialog with only an OK button must have been
    // shown.
    for (const auto& c : cases) {
        FakeOpener opener(c.openerExit);
        data::ScriptedDialogs dialogs;
        EXPECT_EQ(data::ExecuteFile(c.file, {}, c.folder), c.started) << c.name;
        EXPECT_EQ(opener.opened(), c.opened) << c.name;
        if (*c.message == '\0') {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), 1) << c.name;
        EXPECT_EQ(str(dialogs.shown()[0].text), c.message) << c.name;
        EXPECT_EQ(dialogs.shown()[0].icon, data::DialogIcon::Error) << c.name;
        EXPECT_EQ(dialogs.shown()[0].buttons, data::DialogButtons::Ok) << c.name;
    }
}

// The parameter string is split with double quotes respected, so $1 is "first" and $2 is "second
// part". The script writes ran.txt relative to its working directory, which must therefore be the
// given folder. The loop polls for up to 5 seconds until the file has content, because ExecuteFile
// returns without waiting for the program.
TEST(DosWin, ExecuteFileRunsProgramsWithParametersInTheFolder) {
    QTemporaryDir dir;
    const QString program = dir.filePath("tool.sh");
    FakeOpener::writeScript(program, "#!/bin/sh\necho \"$2|$1\" > ran.txt\n");
    data::ScriptedDialogs dialogs;

    ASSERT_TRUE(data::ExecuteFile(program, "first \"second part\"", dir.path()));

    QFile ran(dir.filePath("ran.txt"));
    QElapsedTimer waited;
    waited.start();
    while (ran.size() == 0 && waited.elapsed() < 5000)
        QThread::msleep(20);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), "second part|first");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The super-user reads every file, so as root the check runs in a child process
// that has become an ordinary user first.
bool accessDeniedIsReported(const QString& locked) {
    // Besides the one error dialog, an empty opened() shows that the unreadable file never reached
    // the opener.
    FakeOpener opener(0);
    data::ScriptedDialogs dialogs;
    return !data::ExecuteFile(locked) && dialogs.shown().size() == 1 &&
           dialogs.shown()[0].text == QStringLiteral("Access denied ...") &&
           dialogs.shown()[0].icon == data::DialogIcon::Error && opener.opened().isEmpty();
}

TEST(DosWin, ExecuteFileOfUnreadableFileReportsAccessDenied) {
    QTemporaryDir dir;
    // The folder stays enterable and readable for other users, so the child that runs under
    // another id can still reach the file inside it.
    QFile(dir.path())
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString locked = dir.filePath("locked.pdf");
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With write permission for the owner only, nobody but root can read the file.
    file.setPermissions(QFileDevice::WriteOwner);
    if (geteuid() != 0) {
        EXPECT_TRUE(accessDeniedIsReported(locked));
        return;
    }
    // Root can read every file, so the check runs in a forked child that first gives up its
    // privileges.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed before the user id, because after setuid to an ordinary user the
        // process may no longer change its group.
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && accessDeniedIsReported(locked);
        // _exit ends the child without running the copied test framework's exit handlers or static
        // destructors. The parent learns the result only from the exit status.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
