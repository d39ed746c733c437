#pragma once
// Access to the private Firebird server that the test run starts (CTest fixture
// "FbServer") and fresh databases on it.

#include "data/FbSession.h"
#include "data/ZOR_FBConnect.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace kestova::test {

std::string repoDir();
std::string serverRoot();
int serverPort();
// A value of scripts/fbconfig, such as FB_OST_PASSWORD.
std::string serverSetting(const std::string& key);

// Creates (or recreates) a database of the schema named after the test program and
// returns its file path.
std::string createDatabase(const std::string& name);

// "localhost/<port>:<file>"
std::string databaseAddress(const std::string& file);
data::ConnectParams sysdbaParams(const std::string& file);
// A member of staff: an account of the test server holding the role OSTUSER in every
// test database, as a logged-in user works.
data::ConnectParams staffParams(const std::string& file);
// The fixed account the program connects with before a login, asking for the role as
// the program does (the schema does not grant it).
data::ConnectParams fixedAccountParams(const std::string& file);

// Writes Mirtal.INI into the folder, as a clinic's INI names its server, database and
// character set, and returns its path.
QString writeProgramIni(const QString& folder, const QString& server, const QString& database,
                        const QString& charset = "UTF8");

// The program's connection, set up from an INI file as the program reads it, pointing
// at the test database and logged in as the member of staff (not yet connected). The
// server defaults to the test server.
std::unique_ptr<data::TZORFBConnect> programConnection(const std::string& file,
                                                       const QString& charset = "UTF8",
                                                       const QString& server = {});
// The same before anybody logged in: the fixed account of the INI's settings.
std::unique_ptr<data::TZORFBConnect> programConnectionBeforeLogin(const std::string& file,
                                                                  const QString& charset = "UTF8",
                                                                  const QString& server = {});

// Whether the account logs in with that password exactly as given (not derived).
bool logsInWithRawPassword(const std::string& file, const QString& user, const QString& password);

// One statement as SYSDBA over an attachment of its own, committed: what another
// workstation or an administrator does to the database while a test runs.
void runAsSysdba(const std::string& file, const QString& sql);
// The first column of the first row as a number; -1 for NULL or no row.
std::int64_t numberAsSysdba(const std::string& file, const QString& sql);

} // namespace kestova::test
