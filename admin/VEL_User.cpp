#include "admin/VEL_User.h"

#include "admin/VEL_User_Lang.h"
#include "data/CryptFunctions.h"
#include "data/FixedSecrets.h"
#include "data/QX_FBQuery.h"

#include <QRegularExpression>

namespace kestova::admin {

namespace {

constexpr auto ServerAdministrator = "SYSDBA";
// Only reached when a caller saves a new account without a password; the program's
// own dialogs always supply one.
constexpr auto NewAccountPassword = "480315";

// The name as the server stores it, once it is known to be harmless in a statement.
std::string accountName(const QString& userName) {
    if (!IsValidUserName(userName)) {
        throw EInvalidUserName(
            TVELUser_Texts().text(QStringLiteral("InvalidUserName")).arg(userName).toStdString());
    }
    return userName.toUpper().toStdString();
}

} // namespace

bool IsValidUserName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-zA-Z_]+\\z"));
    return pattern.match(name).hasMatch();
}

TVELUser::TVELUser(data::TQXFBConnect& connection) : connection_(connection) {
    FB_Security.server = connection.ServerName().toStdString();
    FB_Security.clientLibrary = connection.LibraryName().toStdString();
    FB_Security.user = ServerAdministrator;
    FB_Security.password = data::serverAdminPassword().toStdString();
}

QString TVELUser::DefaultPassword() {
    return QString::fromLatin1(NewAccountPassword);
}

bool TVELUser::ServerUserExists(const QString& userName) {
    if (userName.isEmpty()) {
        return false;
    }
    const std::string account = accountName(userName);
    return data::FbService::attach(FB_Security).displayUser(account).size() == 1;
}

bool TVELUser::DeleteServerUser(const QString& userName) {
    if (ServerUserExists(userName)) {
        data::FbService::attach(FB_Security).deleteUser(accountName(userName));
    }
    return true;
}

bool TVELUser::SaveServerUser(const QString& userName, const QString& password,
                              const QString& roleName, const QString& lastName,
                              const QString& firstName, bool admin) {
    const std::string account = accountName(userName);
    const bool exists = ServerUserExists(userName);
    data::AccountChange change{account, {}, firstName.toStdString(), lastName.toStdString()};
    {
        data::FbService service = data::FbService::attach(FB_Security);
        if (exists) {
            if (!password.isEmpty()) {
                change.password = data::ServerPassword(password).toStdString();
            }
            service.modifyUser(change);
        } else {
            change.password =
                data::ServerPassword(password.isEmpty() ? DefaultPassword() : password)
                    .toStdString();
            service.addUser(change);
        }
    }
    grantRole(roleName, account, admin);
    return true;
}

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
