#pragma once
// A user of the program is a PERSONAL row and an account of the server's security
// database at once; logging in is opening the database with that account. This module
// keeps the accounts: it reaches the service manager as the server administrator,
// attached for one operation at a time, and grants the program's role on the
// program's own connection.

#include "data/FbService.h"
#include "data/QX_FBConnect.h"

#include <QString>
#include <stdexcept>

namespace kestova::admin {

// A user name with characters other than a-z, A-Z, 0-9 and "_" (or an empty one where a
// name is needed). Raised before anything reaches the server, because the name is
// spliced into a GRANT statement.
class EInvalidUserName : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsValidUserName(const QString& name);

class TVELUser {
public:
    // Works on the server of that connection and grants on it.
    explicit TVELUser(data::TQXFBConnect& connection);

    // Where and as whom the service manager is attached.
    data::ServiceParams FB_Security;

    bool ServerUserExists(const QString& userName);
    // Deletes the account when there is one; always true.
    bool DeleteServerUser(const QString& userName);
    // Creates or changes the account and grants it the role, with admin option for an
    // administrator; always true. An empty password keeps an existing account's
    // password and gives a new account DefaultPassword().
    bool SaveServerUser(const QString& userName, const QString& password, const QString& roleName,
                        const QString& lastName, const QString& firstName, bool admin);

    static QString DefaultPassword();

private:
    void grantRole(const QString& roleName, const std::string& account, bool admin);

    data::TQXFBConnect& connection_;
};

// The instance of the running program, set by the start-up that owns it.
inline TVELUser* VELUser = nullptr;

} // namespace kestova::admin
