/*
 * Finds and reads the program's connection settings, then supplies the one process-wide
 * connection. The constructor reads the settings at once. FindIniFile chooses the INI file, and
 * ReadSettingsFrom fills in the server, database, client library, alias, character set and wire
 * encryption from its section. It also sets the fixed account, whose passwords a secrets file
 * named in the INI file may replace. ZOR_FB creates the connection on first use and, when an
 * application object exists, registers CloseZOR_FB to run at its destruction.
 */
#include "data/ZOR_FBConnect.h"

#include "data/DbError.h"
#include "data/FixedSecrets.h"
#include "data/detail/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kestova::data {

namespace {

constexpr auto IniName = "Mirtal.INI";
constexpr auto Section = "Torvane";
constexpr auto LoopbackHost = "localhost";

QString executableDir() {
    // Without an application object there is no program folder to ask, so the current working
    // folder is used.
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    return QDir::currentPath();
}

// The clinic-wide folder named by the system-scope setting PFAD.
QString clinicFolder() {
    QSettings settings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("MIRTALKO"));
    const QString folder = settings.value(QStringLiteral("PFAD")).toString();
    return folder.isEmpty() ? QStringLiteral("/opt") : folder;
}

} // namespace

TZORFBConnect::TZORFBConnect() {
    ReadSettings();
}

QString TZORFBConnect::FindIniFile(const QString& executableDir) {
    const QString besideProgram = QDir(executableDir).filePath(QString::fromLatin1(IniName));
    if (QFileInfo::exists(besideProgram)) {
        return besideProgram;
    }
    const QString clinicWide = clinicFolder() + QStringLiteral("/MirtalKO/") + IniName;
    if (QFileInfo::exists(clinicWide)) {
        return clinicWide;
    }
    // Returned even when it does not exist, so ReadSettingsFrom then takes every default.
    return qEnvironmentVariable("ProgramFiles") + QStringLiteral("/MirtalKO-DEMO/") + IniName;
}

void TZORFBConnect::ReadSettings() {
    TQXFBConnect::ReadSettings();
    ReadSettingsFrom(FindIniFile(executableDir()));
}

void TZORFBConnect::ReadSettingsFrom(const QString& iniFileName) {
    iniFileName_ = iniFileName;
    const IniFile ini(iniFileName_);
    const QString section = QString::fromLatin1(Section);
    serverName_ = ini.value(section, QStringLiteral("Server"), QString::fromLatin1(LoopbackHost));
    // With no keys set this gives localhost:ART; with Server=db1 and DBAlias=main it gives
    // db1:main.
    dbName_ = ini.value(section, QStringLiteral("Server"), QString::fromLatin1(LoopbackHost)) +
              QLatin1Char(':') +
              ini.value(section, QStringLiteral("DBAlias"), QStringLiteral("ART"));
    libraryName_ =
        ini.value(section, QStringLiteral("ClientLib"), QStringLiteral("libfbclient.so.2"));
    aliasName_ = ini.value(section, QStringLiteral("DBAlias"), QStringLiteral("art"));
    charSet_ = ini.value(section, QStringLiteral("CHARSET"), QStringLiteral("ISO8859_1"));
    wireCrypt_ = ini.value(section, QStringLiteral("WireCrypt")).trimmed();
    userName_ = QStringLiteral("ost");
    password_ = fixedUserPassword();
    serverAdminPassword_ = serverAdminPassword();
    // Cleared before the secrets file is read, so an error from an earlier read does not outlive a
    // reload.
    settingsError_.clear();
    const QString secretsFile = ini.value(section, QStringLiteral("SecretsFile")).trimmed();
    if (!secretsFile.isEmpty()) {
        try {
            const InstallationSecrets secrets = ReadSecretsFile(secretsFile);
            password_ = secrets.fixedUserPassword;
            serverAdminPassword_ = secrets.serverAdminPassword;
        } catch (const UsageError& e) {
            settingsError_ = QString::fromStdString(e.what());
        }
    }
}

// Never destroyed: by the time static objects die, the client library may already
// have shut down. The program closes the connection itself while the library still
// works (CloseZOR_FB, run when the application object goes away).
TZORFBConnect& ZOR_FB() {
    static TZORFBConnect* connection = [] {
        auto* created = new TZORFBConnect;
        // Registered only when an application object exists; otherwise nothing here closes the
        // connection.
        if (QCoreApplication::instance()) {
            qAddPostRoutine(&CloseZOR_FB);
        }
        return created;
    }();
    return *connection;
}

void CloseZOR_FB() noexcept {
    try {
        ZOR_FB().setConnected(false); // commits both transactions
    } catch (...) {
        // a server that is gone has nothing left to commit
    }
}

} // namespace kestova::data
