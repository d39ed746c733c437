/*
 * Implements the two ways of keeping server accounts behind the AccountMaintenance interface, each
 * handed out by its own factory. ServiceMaintenance attaches to the service manager anew for every
 * operation and ignores the user-administration flag. OwnMaintenance keeps one attachment opened
 * with role RDB$ADMIN and runs CREATE, ALTER and DROP USER statements, with names and values
 * quoted by doubling. OwnAccountMaintenance returns an OwnMaintenance only after checking that the
 * session really carries the role and the admin flag.
 */
#include "data/AccountMaintenance.h"

namespace kestova::data {

namespace {

class ServiceMaintenance : public AccountMaintenance {
public:
    explicit ServiceMaintenance(ServiceParams params) : params_(std::move(params)) {}

    bool exists(const std::string& name) override {
        // An account exists when the service reports exactly one user for the name.
        return FbService::attach(params_).displayUser(name).size() == 1;
    }
    void add(const AccountChange& account, bool) override {
        FbService::attach(params_).addUser(account);
    }
    void modify(const AccountChange& account, bool) override {
        FbService::attach(params_).modifyUser(account);
    }
    void remove(const std::string& name) override { FbService::attach(params_).deleteUser(name); }
    bool asServerAdministrator() const override { return true; }

private:
    ServiceParams params_;
};

// Between those quotes, with every quote inside doubled.
std::string quoted(const std::string& text, char quote) {
    // Example: O'Hara quoted with a single quote becomes 'O''Hara', so a quote inside the text
    // does not end the literal.
    std::string result(1, quote);
    for (const char c : text) {
        result += c;
        if (c == quote) {
            result += quote;
        }
    }
    return result + quote;
}

std::string quotedName(const std::string& name) {
    // Double quotes make the name a delimited identifier, so it reaches the server with its case
    // and characters as given.
    return quoted(name, '"');
}

std::string literal(const std::string& text) {
    return quoted(text, '\'');
}

// The clauses of CREATE/ALTER USER for what the change carries.
std::string accountClauses(const AccountChange& account) {
    std::string clauses;
    // Only the parts the change carries become clauses. An empty result means there is nothing to
    // alter.
    if (account.password) {
        clauses += " PASSWORD " + literal(*account.password);
    }
    if (account.firstName) {
        clauses += " FIRSTNAME " + literal(*account.firstName);
    }
    if (account.lastName) {
        clauses += " LASTNAME " + literal(*account.lastName);
    }
    return clauses;
}

class OwnMaintenance : public AccountMaintenance {
public:
    explicit OwnMaintenance(FbAttachment attachment) : attachment_(std::move(attachment)) {}

    bool exists(const std::string& name) override {
        auto transaction = attachment_.startTransaction();
        return toInt(transaction.scalar("select count(*) from sec$users where sec$user_name = ?",
                                        {name})) == 1;
    }
    void add(const AccountChange& account, bool userAdministrator) override {
        auto transaction = attachment_.startTransaction();
        // Creating the account is committed on its own, before the right is set, so a failure
        // while granting leaves the account in place.
        transaction.execute("CREATE USER " + quotedName(account.name) + accountClauses(account));
        transaction.commit();
        setUserAdministrator(account.name, userAdministrator);
    }
    void modify(const AccountChange& account, bool userAdministrator) override {
        const std::string clauses = accountClauses(account);
        // A change with no password and no names skips ALTER USER, which would have no clauses,
        // but still sets the right.
        if (!clauses.empty()) {
            auto transaction = attachment_.startTransaction();
            transaction.execute("ALTER USER " + quotedName(account.name) + clauses);
            transaction.commit();
        }
        setUserAdministrator(account.name, userAdministrator);
    }
    // The grant in this database would outlive the account and pass to the next
    // account of the name.
    void remove(const std::string& name) override {
        auto transaction = attachment_.startTransaction();
        // The revoke and the drop share one transaction and become permanent together at the
        // commit.
        transaction.execute("REVOKE RDB$ADMIN FROM " + quotedName(name));
        transaction.execute("DROP USER " + quotedName(name));
        transaction.commit();
    }
    bool asServerAdministrator() const override { return false; }

private:
    // Both halves of the right, in the security database and in this database; taking
    // a right that is not held is no error.
    void setUserAdministrator(const std::string& name, bool userAdministrator) {
        auto transaction = attachment_.startTransaction();
        if (userAdministrator) {
            transaction.execute("ALTER USER " + quotedName(name) + " GRANT ADMIN ROLE");
            transaction.execute("GRANT RDB$ADMIN TO " + quotedName(name));
        } else {
            transaction.execute("ALTER USER " + quotedName(name) + " REVOKE ADMIN ROLE");
            transaction.execute("REVOKE RDB$ADMIN FROM " + quotedName(name));
        }
        transaction.commit();
    }

    FbAttachment attachment_;
};

bool holdsUserAdministration(FbAttachment& attachment) {
    auto transaction = attachment.startTransaction();
    const auto rows =
        transaction.query("select trim(current_role), (select count(*) from sec$users "
                          "where sec$user_name = current_user and sec$admin) from rdb$database");
    return !rows.empty() && toText(rows[0][0]) == "RDB$ADMIN" && toInt(rows[0][1]) == 1;
}

} // namespace

std::unique_ptr<AccountMaintenance> ServiceAccountMaintenance(const ServiceParams& params) {
    return std::make_unique<ServiceMaintenance>(params);
}

std::unique_ptr<AccountMaintenance> OwnAccountMaintenance(const ConnectParams& login) {
    ConnectParams params = login;
    // The role is only asked for at connect. Whether the session really carries it is known only
    // after holdsUserAdministration.
    params.role = "RDB$ADMIN";
    params.charset = "UTF8"; // names in any script, whatever the workstation's setting
    FbAttachment attachment = FbAttachment::connect(params);
    // Without both halves of the right, the attachment is not kept and the caller gets nullptr.
    if (!holdsUserAdministration(attachment)) {
        return nullptr;
    }
    return std::make_unique<OwnMaintenance>(std::move(attachment));
}

} // namespace kestova::data
