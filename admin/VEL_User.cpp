/*
 * Manages Firebird server accounts for the program's users and matches them with PERSONAL rows.
 * accountState sorts a name as ours, foreign or missing; reserved names, and server accounts
 * without a PERSONAL row, count as foreign and are refused. Accounts are created, changed or
 * removed through an account maintenance object, and writing an account ends with granting its
 * role. SaveServerUserWithRecord ties that write to saving the row and removes a freshly created
 * account if either step fails.
 */
#include "admin/VEL_User.h"

#include "admin/VEL_User_Lang.h"
#include "data/CryptFunctions.h"
#include "data/FixedSecrets.h"
#include "data/QX_FBQuery.h"
#include "data/ServerLogin.h"

#include <QRegularExpression>

namespace kestova::admin {

namespace {

constexpr auto ServerAdministrator = "SYSDBA";
constexpr auto FixedAccountName = "OST";
// Only reached when a caller saves a new account without a password; the program's
// own dialogs always supply one.
constexpr auto NewAccountPassword = "480315";

QString userText(const char* id) {
    return TVELUser_Texts().text(QString::fromLatin1(id));
}

// The name as the server stores it, once it is known to be harmless in a statement.
std::string accountName(const QString& userName) {
    // Each name passes IsValidUserName before it reaches a statement or the server, and is
    // upper-cased, so "anna" and "Anna" are one account.
    if (!IsValidUserName(userName)) {
        throw EInvalidUserName(userText("InvalidUserName").arg(userName).toStdString());
    }
    return userName.toUpper().toStdString();
}

[[noreturn]] void refuseForeign(const QString& userName) {
    throw EForeignAccount(userText("ForeignAccount").arg(userName).toStdString());
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// \A and \z anchor the whole string, so "ann a", "anna;" and the empty string fail while "anna_2"
// passes; only ASCII letters, digits and underscores count.
bool IsValidUserName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-zA-Z_]+\\z"));
    return pattern.match(name).hasMatch();
}

bool IsFixedAccount(const QString& name) {
    return sameName(name, QLatin1String(FixedAccountName));
}

bool IsReservedAccount(const QString& name) {
    return IsFixedAccount(name) || sameName(name, QLatin1String(ServerAdministrator));
}

// Service calls log in as the server administrator with the password the connection holds.
TVELUser::TVELUser(data::TQXFBConnect& connection) : connection_(connection) {
    FB_Security.server = connection.ServerName().toStdString();
    FB_Security.clientLibrary = connection.LibraryName().toStdString();
    FB_Security.user = ServerAdministrator;
    FB_Security.password = connection.ServerAdminPassword().toStdString();
}

QString TVELUser::DefaultPassword() {
    return QString::fromLatin1(NewAccountPassword);
}

bool TVELUser::ServerUserExists(const QString& userName) {
    if (userName.isEmpty()) {
        return false;
    }
    const std::string account = accountName(userName);
    return maintenance()->exists(account);
}

// The connection's own parameters are tried first; the service manager with the constructor's
// credentials is used only when OwnAccountMaintenance gives nothing.
std::unique_ptr<data::AccountMaintenance> TVELUser::maintenance() {
    if (auto own = data::OwnAccountMaintenance(connection_.Params())) {
        return own;
    }
    return data::ServiceAccountMaintenance(FB_Security);
}

bool TVELUser::OwnsServerUser(const QString& userName) {
    return accountState(userName) != AccountState::Foreign;
}

// A reserved name is Foreign. A PERSONAL row plus a server account is Ours, and a row without an
// account is Missing. An account without a row is Foreign, and neither is Missing.
TVELUser::AccountState TVELUser::accountState(const QString& userName) {
    accountName(userName); // refuses a name that must not reach the server at all
    if (IsReservedAccount(userName)) {
        return AccountState::Foreign;
    }
    // The row is asked first: for the program's own users it spares the service manager.
    if (personalRowHolds(userName)) {
        return ServerUserExists(userName) ? AccountState::Ours : AccountState::Missing;
    }
    return ServerUserExists(userName) ? AccountState::Foreign : AccountState::Missing;
}

bool TVELUser::personalRowHolds(const QString& userName) {
    data::TQXFBQuery query(connection_);
    query.SQL = QStringLiteral(
        "select count(*) as HOLDERS from PERSONAL where upper(USERNAME) = upper(:USERNAME)");
    query.setParam(QStringLiteral("USERNAME"), userName);
    query.ExecQuery();
    return query.FieldByName(QStringLiteral("HOLDERS")).toLongLong() > 0;
}

// An empty name counts as done. A foreign account is left alone and reported with false, and a
// missing one needs nothing.
bool TVELUser::DeleteServerUser(const QString& userName) {
    if (userName.isEmpty()) {
        return true;
    }
    switch (accountState(userName)) {
    case AccountState::Foreign:
        return false;
    case AccountState::Ours:
        deleteAccount(userName);
        break;
    case AccountState::Missing:
        break;
    }
    return true;
}

// A foreign name throws rather than returning false; otherwise the account is changed when ours
// and created when missing.
bool TVELUser::SaveServerUser(const QString& userName, const QString& password,
                              const QString& roleName, const QString& lastName,
                              const QString& firstName, bool admin) {
    const AccountState state = accountState(userName);
    if (state == AccountState::Foreign) {
        refuseForeign(userName);
    }
    writeAccount({userName, password, roleName, lastName, firstName, admin},
                 state == AccountState::Ours);
    return true;
}

void TVELUser::SaveServerUserWithRecord(const QString& savedUserName, const UserAccount& account,
                                        const std::function<void()>& saveRecord) {
    const AccountState state = accountState(account.userName);
    if (state == AccountState::Foreign) {
        refuseForeign(account.userName);
    }
    // Example: renaming ANNA to BERT, where BERT is missing and ANNA is ours, creates BERT, saves
    // the row and then removes ANNA. If the write or saveRecord throws, a BERT just created is
    // removed, the error is passed on and ANNA stays.
    const bool renamed = !savedUserName.isEmpty() && !sameName(savedUserName, account.userName);
    // Asked while the stored row still holds the old name; after the post no row does.
    const bool replacesOurs = renamed && accountState(savedUserName) == AccountState::Ours;
    try {
        writeAccount(account, state == AccountState::Ours);
        saveRecord();
    } catch (...) {
        if (state == AccountState::Missing) {
            removeAfterFailure(account.userName);
        }
        throw;
    }
    if (replacesOurs) {
        deleteAccount(savedUserName);
    }
}

// An existing account keeps its password unless a new one is typed; a new account gets the typed
// password or DefaultPassword. The server receives what ServerPasswordFor derives from the scheme
// read from the database, the upper-cased name and the typed text.
void TVELUser::writeAccount(const UserAccount& account, bool exists) {
    const std::string name = accountName(account.userName);
    data::AccountChange change{
        name, {}, account.firstName.toStdString(), account.lastName.toStdString()};
    const auto serverPassword = [&](const QString& typed) {
        return data::ServerPasswordFor(data::ReadPasswordScheme(connection_),
                                       QString::fromStdString(name), typed)
            .toStdString();
    };
    const auto accounts = maintenance();
    if (exists) {
        if (!account.password.isEmpty()) {
            change.password = serverPassword(account.password);
        }
        accounts->modify(change, account.admin);
    } else {
        change.password =
            serverPassword(account.password.isEmpty() ? DefaultPassword() : account.password);
        accounts->add(change, account.admin);
    }
    grantRole(account.roleName, name, account.admin);
}

void TVELUser::deleteAccount(const QString& userName) {
    maintenance()->remove(accountName(userName));
}

void TVELUser::removeAfterFailure(const QString& userName) noexcept {
    try {
        if (ServerUserExists(userName)) {
            deleteAccount(userName);
        }
    } catch (const std::exception&) {
        // The error that made us clean up is the one the user needs to see.
    }
}

// The role name is spliced into the statement, so it must pass the same check as user names. The
// account is quoted and admins get WITH ADMIN OPTION, e.g. GRANT ROLE1 TO "ANNA" WITH ADMIN
// OPTION, run on a write transaction that commits on its own.
void TVELUser::grantRole(const QString& roleName, const std::string& account, bool admin) {
    if (!IsValidUserName(roleName)) {
        throw data::UsageError("\"" + roleName.toStdString() + "\" is no role name");
    }
    data::TQXFBQuery grant(connection_);
    grant.SQL = QStringLiteral("GRANT %1 TO \"%2\"%3")
                    .arg(roleName, QString::fromStdString(account),
                         admin ? QStringLiteral(" WITH ADMIN OPTION") : QString());
    grant.UseWriteTransaction = true;
    grant.AutoCommit = true;
    grant.ExecQuery();
}

} // namespace kestova::admin
