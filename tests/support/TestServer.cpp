/*
 * Helpers for tests against a Firebird server started by ctest, whose root folder and the
 * repository are named by environment variables. createDatabase runs a script to make a fresh
 * database, then gives a shared staff account the OSTUSER role in it. Connection parameters for
 * SYSDBA, the staff account and the fixed account all point at that file through the server's
 * port. The program's own connection class is configured through a temporary settings file.
 */
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kestova::test {

namespace {

// An unset variable and an empty one both throw.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        throw std::runtime_error(std::string("environment variable ") + name +
                                 " is not set; run the test through ctest");
    }
    return value;
}

// Reads the whole file; an unopenable file throws.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr auto StaffUser = "KT_STAFF";
constexpr auto StaffPassword = "Staff2026";

// A null count reads as 0, so the account counts as missing.
bool staffAccountExists(data::FbAttachment& attachment) {
    auto transaction = attachment.startTransaction();
    return data::toInt(transaction.scalar("select count(*) from sec$users where sec$user_name = ?",
                                          {std::string(StaffUser)}))
               .value_or(0) > 0;
}

// Accounts belong to the server, grants to the database. Test programs create their
// databases side by side, so a second creation of the account may fail: it exists then.
void giveStaffAccountTheRole(const std::string& file) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(file));
    if (!staffAccountExists(attachment)) {
        try {
            auto transaction = attachment.startTransaction();
            transaction.execute(std::string("create user ") + StaffUser + " password '" +
                                StaffPassword + "' using plugin Srp");
            transaction.commit();
        } catch (const data::DbError&) {
            // Another test program may have created the account between the check and the create.
            // If it exists now, the failure is ignored; otherwise it is rethrown.
            if (!staffAccountExists(attachment)) {
                throw;
            }
        }
    }
    auto transaction = attachment.startTransaction();
    transaction.execute(std::string("grant OSTUSER to ") + StaffUser);
    transaction.commit();
}

} // namespace

std::string repoDir() {
    return environment("KESTOVA_REPO");
}
std::string serverRoot() {
    return environment("KESTOVA_TEST_SERVER_ROOT");
}
// stoi skips leading whitespace and stops at the trailing newline; a non-numeric file throws.
int serverPort() {
    return std::stoi(readFile(serverRoot() + "/port"));
}

std::string serverSetting(const std::string& key) {
    const std::string config = readFile(repoDir() + "/scripts/fbconfig");
    std::smatch match;
    // The key must start the file or follow a newline, so key "X" matches "X=1" but not "AX=1".
    // The value is the rest of the line.
    if (!std::regex_search(config, match, std::regex("(^|\n)" + key + "=([^\n]*)"))) {
        throw std::runtime_error(key + " missing in scripts/fbconfig");
    }
    return match[2];
}

std::string createDatabase(const std::string& name) {
    const std::string file = serverRoot() + "/db/" + name + ".fdb";
    // Paths are wrapped in single quotes for the shell, and --replace overwrites a database of the
    // same name.
    const std::string command = "'" + repoDir() + "/scripts/fbdb' create --replace --root '" +
                                serverRoot() + "' --database '" + file + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("creating the test database failed: " + command);
    }
    giveStaffAccountTheRole(file);
    return file;
}

std::string databaseAddress(const std::string& file) {
    // Port 3050 and file /r/db/a.fdb give "localhost/3050:/r/db/a.fdb".
    return "localhost/" + std::to_string(serverPort()) + ":" + file;
}

data::ConnectParams sysdbaParams(const std::string& file) {
    data::ConnectParams params;
    params.database = databaseAddress(file);
    params.user = "SYSDBA";
    // The password is read from scripts/fbconfig on each call.
    params.password = serverSetting("FB_SYSDBA_PASSWORD");
    return params;
}

data::ConnectParams staffParams(const std::string& file) {
    data::ConnectParams params;
    params.database = databaseAddress(file);
    params.user = StaffUser;
    params.password = StaffPassword;
    params.role = "OSTUSER";
    return params;
}

data::ConnectParams fixedAccountParams(const std::string& file) {
    data::ConnectParams params = staffParams(file);
    // Same database and role as the staff account, but with the user and password taken from
    // scripts/fbconfig.
    params.user = serverSetting("FB_OST_USER");
    params.password = serverSetting("FB_OST_PASSWORD");
    return params;
}

QString writeProgramIni(const QString& folder, const QString& server, const QString& database,
                        const QString& charset) {
    // The file is closed when out leaves scope, which happens before the caller reads it.
    const QString ini = QDir(folder).filePath("Mirtal.INI");
    QFile out(ini);
    if (!out.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + ini.toStdString());
    }
    out.write(QString("[Torvane]\nServer=%1\nDBAlias=%2\nCHARSET=%3\n")
                  .arg(server, database, charset)
                  .toUtf8());
    return ini;
}

std::unique_ptr<data::TZORFBConnect>
programConnection(const std::string& file, const QString& charset, const QString& server) {
    auto connection = programConnectionBeforeLogin(file, charset, server);
    // Credentials are set after the settings are read.
    connection->setUserName(QString::fromLatin1(StaffUser));
    connection->setPassword(QString::fromLatin1(StaffPassword));
    return connection;
}

std::unique_ptr<data::TZORFBConnect> programConnectionBeforeLogin(const std::string& file,
                                                                  const QString& charset,
                                                                  const QString& server) {
    // The folder and its settings file are deleted when this function returns, so ReadSettingsFrom
    // must read them first.
    QTemporaryDir dir;
    // An empty server means the local test server on its current port.
    const QString host = server.isEmpty() ? QString("localhost/%1").arg(serverPort()) : server;
    auto connection = std::make_unique<data::TZORFBConnect>();
    connection->ReadSettingsFrom(
        writeProgramIni(dir.path(), host, QString::fromStdString(file), charset));
    return connection;
}

bool logsInWithRawPassword(const std::string& file, const QString& user, const QString& password) {
    data::ConnectParams params = sysdbaParams(file);
    params.user = user.toStdString();
    params.password = password.toStdString();
    // The attachment is dropped at once. Any DbError, such as a wrong password, gives false.
    try {
        data::FbAttachment::connect(params);
        return true;
    } catch (const data::DbError&) {
        return false;
    }
}

// Each call opens its own attachment and commits only if execute does not throw.
void runAsSysdba(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(file));
    auto transaction = attachment.startTransaction();
    transaction.execute(sql.toStdString());
    transaction.commit();
}

std::int64_t numberAsSysdba(const std::string& file, const QString& sql) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(file));
    auto transaction = attachment.startTransaction();
    // Never committed: the transaction only reads. A result that is not an integer gives -1.
    return data::toInt(transaction.scalar(sql.toStdString())).value_or(-1);
}

} // namespace kestova::test
