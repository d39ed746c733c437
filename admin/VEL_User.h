#pragma once
// A user of the program is a PERSONAL row and an account of the server's security
// database at once; logging in is opening the database with that account. This module
// keeps the accounts: with the logged-in administrator's own user-administration right
// where their account holds it, else through the service manager as the server
// administrator, attached for one operation at a time; it grants the program's role on
// the program's own connection. Administrators made through their own right get that
// right too, and lose it when they stop being administrators.
//
// It touches only accounts the program owns. The server administrator and the fixed
// account are never ours; any other account is ours when it does not exist yet (we are
// about to create it) or when a PERSONAL row holds its name. Without that rule a new
// user named like the administrator would take over the administrator's password.

#include "data/AccountMaintenance.h"
#include "data/QX_FBConnect.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace kestova::admin {

// A user name with characters other than a-z, A-Z, 0-9 and "_" (or an empty one where a
// name is needed). Raised before anything reaches the server, because the name is
// spliced into a GRANT statement.
class EInvalidUserName : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An account that is not the program's to create or change (see above).
class EForeignAccount : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsValidUserName(const QString& name);
// The fixed account the program connects with before a login, in any letter case.
bool IsFixedAccount(const QString& name);
// The server administrator or the fixed account, in any letter case.
bool IsReservedAccount(const QString& name);

// What a user's server account is to become.
struct UserAccount {
    QString userName;
    QString password; // empty: an existing account keeps its password
    QString roleName;
    QString lastName;
    QString firstName;
    bool admin = false;
};

class TVELUser {
public:
    // Works on the server of that connection and grants on it.
    explicit TVELUser(data::TQXFBConnect& connection);

    // Where and as whom the service manager is attached.
    data::ServiceParams FB_Security;

    bool ServerUserExists(const QString& userName);
    // Whether the program may create, change or delete the account of that name.
    bool OwnsServerUser(const QString& userName);
    // Deletes the account when there is one and it is ours. False when an account of
    // that name exists but is not ours: it is left alone, and the caller may still drop
    // a PERSONAL row that wrongly carries the name.
    bool DeleteServerUser(const QString& userName);
    // Creates or changes the account and grants it the role, with admin option for an
    // administrator; always true. An empty password keeps an existing account's
    // password and gives a new account DefaultPassword(). Throws EForeignAccount for an
    // account that is not ours, before anything is changed.
    bool SaveServerUser(const QString& userName, const QString& password, const QString& roleName,
                        const QString& lastName, const QString& firstName, bool admin);

    // Saves a user's record and its account as one change. The account of the new name
    // is created or changed first, then saveRecord posts the row, and only then is the
    // account of savedUserName (the name the stored row held) deleted when the name
    // changed. When anything up to the post fails, an account created here is removed
    // again and the old account still works; the error is passed on.
    void SaveServerUserWithRecord(const QString& savedUserName, const UserAccount& account,
                                  const std::function<void()>& saveRecord);

    static QString DefaultPassword();

private:
    enum class AccountState { Missing, Ours, Foreign };
    AccountState accountState(const QString& userName);
    bool personalRowHolds(const QString& userName);
    // Adds or modifies the account (an existing one when `exists`) and grants the role.
    void writeAccount(const UserAccount& account, bool exists);
    void deleteAccount(const QString& userName);
    // The logged-in user's own right where they hold it, else the service manager as
    // the server administrator (FB_Security).
    std::unique_ptr<data::AccountMaintenance> maintenance();
    void removeAfterFailure(const QString& userName) noexcept;
    void grantRole(const QString& roleName, const std::string& account, bool admin);

    data::TQXFBConnect& connection_;
};

// The instance of the running program, set by the start-up that owns it.
inline TVELUser* VELUser = nullptr;

} // namespace kestova::admin
