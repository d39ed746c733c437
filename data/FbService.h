#pragma once
// A move-only owner of one attachment to a server's service manager, for the account
// maintenance of the security database. The destructor detaches and never throws.
// Every action reads the service's output to its end before it returns, because the
// service manager refuses the next action while output of the last one is pending.
// Failures become DbError; a server that cannot be reached is an ordinary DbError
// here, since the service attachment is not the program's database connection.

#include "data/DbError.h"
#include "data/FbClient.h"
#include "data/FbHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace kestova::data {

struct ServiceParams {
    std::string server; // "host" or "host/port"; the service manager is reached over TCP
    std::string user;
    std::string password;
    std::string clientLibrary = "libfbclient.so.2";
};

struct ServerAccount {
    std::string name;
    std::string firstName;
    std::string middleName;
    std::string lastName;
};

// What an add or modify sends; an absent value is left as the server has it.
struct AccountChange {
    std::string name;
    std::optional<std::string> password;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
};

class FbService {
public:
    static FbService attach(const ServiceParams& params);

    // Errors of a server that is already gone are swallowed.
    void detach() noexcept { service_.end(); }
    bool isAttached() const { return static_cast<bool>(service_); }

    // The accounts of that name (none or one).
    std::vector<ServerAccount> displayUser(const std::string& name);
    void addUser(const AccountChange& account);
    void modifyUser(const AccountChange& account);
    void deleteUser(const std::string& name);

private:
    FbService(FbClient& client, Firebird::IService* service);
    void startUserAction(unsigned char action, const AccountChange& account);
    void drainLines();
    // Appends the bytes of every isc_info_svc_get_users block until the service has no more.
    std::string readUserBlocks();

    FbClient& client() const { return service_.client(); }

    FbHandle<Firebird::IService> service_;
};

// "<server>:service_mgr", with "localhost" for an empty server so it always goes over TCP.
std::string serviceManagerAddress(const std::string& server);

// The accounts in the bytes of isc_info_svc_get_users blocks; throws DbError when the
// bytes do not follow the layout the server uses.
std::vector<ServerAccount> parseUserBlocks(const std::string& bytes);

} // namespace kestova::data
