#pragma once
// What the account tests share: the program's connection on a test database, logging
// in the way the login does, and looking at accounts as the server administrator.

#include "data/ZOR_FBConnect.h"
#include "tests/support/TestServer.h"

#include <QString>
#include <memory>
#include <string>

namespace kestova::test {

// The program's connection, read from an INI file that points at the database, and
// logged in as that account (the server administrator by default).
class ProgramConnection {
public:
    explicit ProgramConnection(const std::string& databaseFile, const QString& server = {});
    data::TZORFBConnect& operator*() { return *connection_; }
    data::TZORFBConnect* operator->() { return connection_.get(); }
    void logInAs(const QString& user, const QString& serverPassword);

private:
    std::unique_ptr<data::TZORFBConnect> connection_;
};

enum class LoginOutcome { Refused, LoggedInWithoutRole, ReadsThroughRole };
const char* toString(LoginOutcome outcome);

// Logs in as the login does (ServerPassword of the typed password, role OSTUSER) and
// reads a view that only the role may read.
LoginOutcome tryLogin(const std::string& databaseFile, const QString& user,
                      const QString& typedPassword);

struct AccountNames {
    QString first, middle, last;
    bool operator==(const AccountNames&) const = default;
};
// The names the security database holds for the account; nullopt without an account.
std::optional<AccountNames> accountNames(const std::string& databaseFile, const QString& user);
// Sets the account's middle name, which the program never sends: it survives a change of
// the account but not its deletion and creation anew.
void markAccount(const std::string& databaseFile, const QString& user, const QString& mark);
// Whether the database records the role OSTUSER for that grantee.
bool holdsProgramRole(const std::string& databaseFile, const QString& grantee);
// Adds a PERSONAL row with that user name, as another workstation would have saved it.
void addPersonalRow(const std::string& databaseFile, const QString& userName,
                    const QString& surname);
// Creates an account as the server administrator, with the password exactly as given:
// an account of the server that no PERSONAL row belongs to.
void createForeignAccount(const std::string& databaseFile, const QString& user,
                          const QString& password);
// Removes the account if it exists and the grants of the program's role and of RDB$ADMIN
// to that name in the database, which outlive the account and would pass to a new
// account of the same name.
void forgetAccount(const std::string& databaseFile, const QString& user);

} // namespace kestova::test
