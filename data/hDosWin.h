#pragma once
// Operating-system and text helpers shared by the windows: starting files with their
// associated program, folder and text helpers, number and date formatting, and the
// workstation facts of the information window. The text helpers keep their Windows
// behaviour on backslashes; functions that touch files accept both separators.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace kestova::data {

struct SystemInfo {
    QString WindowsDir = QStringLiteral("/"); // the operating system's folder
    int OSKind = 255;                         // 255: none of the Windows platforms
    QString OSText;                           // distribution name and kernel major.minor
    QString ComputerName;                     // host name, at most 15 characters
    QString WinUserName;
    qint64 DiskSize = -1; // of the file system of WindowsDir; -1 if it cannot be queried
    qint64 DiskFree = -1;
    QString CDDrives; // device paths joined with ";"; empty without CD drives
    QString CurrentDir;
    QString IPAddress; // last IPv4 address of the host name; empty if it does not resolve
    bool IsAdmin = false;
};

SystemInfo CollectSystemInfo();

// Steps of CollectSystemInfo that read system files, separate so they can be checked with
// fixed input. osRelease is the content of /etc/os-release (may be empty).
QString osTextFrom(const QByteArray& osRelease, const QString& systemName,
                   const QString& kernelRelease);
// cdromInfo is the content of /proc/sys/dev/cdrom/info (may be empty).
QString cdDrivesFrom(const QByteArray& cdromInfo);

// Opens the file with its associated program, or runs it when it is a program itself
// (then with the parameters). A relative file name counts from folder when one is given.
// Failures are shown as an error message; returns whether the start succeeded.
bool ExecuteFile(const QString& file, const QString& parameters = {}, const QString& folder = {});

// "data" -> "\data\", "C:\x" -> "C:\x\"; network paths keep their leading pair.
QString IncludeBackslash(const QString& path);
// Replaces every occurrence from left to right without rescanning replaced parts.
QString ReplaceText(const QString& search, const QString& replacement, const QString& text,
                    bool ignoreCase = false);
// Below 1024 the grouped digits without unit, else KB, MB or GB in the workstation's
// number format.
QString FormatByteSize(qint64 count);
// Qt date-time format; "q" stands for the quarter. The time format is appended only when
// the value has a time of day.
QString FormatDateTimeEx(const QString& format, const QString& timeFormat, const QDateTime& value);
// The file's last-write date; the workstation's short date format when format is empty.
QString FileDateText(const QString& fileName, const QString& format = {});
QString YesNoText(bool flag, const QString& languageName);
bool TextMeansYes(const QString& text);
// 0 to 255 for a Windows colour value ($BBGGRR; negative values are system colours).
double Luminance(std::int32_t colour);

QString CRLF();
QString CRLFs(int count);
QString Tabs(int count);

} // namespace kestova::data
