#pragma once
// Where the maintenance of server accounts goes. An administrator whose own account
// holds Firebird's user-administration right (the admin role of the security database
// and RDB$ADMIN in the clinic's database) changes accounts on an attachment of their
// own with role RDB$ADMIN, with CREATE/ALTER/DROP USER, and the server administrator's
// password is never used. Everybody else goes through the service manager as the
// server administrator, as the program always did.

#include "data/FbService.h"
#include "data/FbSession.h"

#include <memory>
#include <string>

namespace kestova::data {

class AccountMaintenance {
public:
    virtual ~AccountMaintenance() = default;
    virtual bool exists(const std::string& name) = 0;
    // Adds an account; a user administrator gets the right to keep accounts in turn,
    // where the way of maintenance can give it.
    virtual void add(const AccountChange& account, bool userAdministrator) = 0;
    // Changes an account; where the way of maintenance can, gives or takes the right
    // to keep accounts.
    virtual void modify(const AccountChange& account, bool userAdministrator) = 0;
    virtual void remove(const std::string& name) = 0;
    // Whether this way uses the server administrator's password.
    virtual bool asServerAdministrator() const = 0;
};

// The service manager, attached as that user for one operation at a time. It gives
// and takes no user-administration right: the program's connection cannot grant
// RDB$ADMIN.
std::unique_ptr<AccountMaintenance> ServiceAccountMaintenance(const ServiceParams& params);

// The logged-in user's own attachment (their parameters, with role RDB$ADMIN), or
// nullptr when their account does not hold the user-administration right.
std::unique_ptr<AccountMaintenance> OwnAccountMaintenance(const ConnectParams& login);

} // namespace kestova::data
