/*
 * Helpers for the account tests that reach a test database either the way the program does or as
 * the server administrator. ProgramConnection wraps the program's own connection, starts it as
 * SYSDBA and can be switched to another account with logInAs. tryLogin repeats the program's login
 * with role OSTUSER and tells three outcomes apart: refused, logged in without the role's rights,
 * and reading through the role. Each remaining helper opens its own SYSDBA attachment and
 * transaction to read or change accounts, grants or PERSONAL rows. forgetAccount removes both the
 * server account and its grants, so a later account of that name does not inherit them.
 */
#include "tests/admin/UserTestSupport.h"

#include "data/CryptFunctions.h"
#include "data/FbService.h"

namespace kestova::test {

// The connection is built by programConnection with character set UTF8 and the given server. The
// SYSDBA password is taken from the test server's settings.
ProgramConnection::ProgramConnection(const std::string& databaseFile, const QString& server)
    : connection_(programConnection(databaseFile, "UTF8", server)) {
    logInAs(QStringLiteral("SYSDBA"), QString::fromStdString(serverSetting("FB_SYSDBA_PASSWORD")));
}

void ProgramConnection::logInAs(const QString& user, const QString& serverPassword) {
    // The connection is set disconnected before the name and password change, so the new
    // credentials are not swapped under an open session.
    connection_->setConnected(false);
    connection_->setUserName(user);
    connection_->setPassword(serverPassword);
}

// The final return covers a value outside the three enumerators, where the switch falls through.
const char* toString(LoginOutcome outcome) {
    switch (outcome) {
    case LoginOutcome::Refused:
        return "refused";
    case LoginOutcome::LoggedInWithoutRole:
        return "logged in without role";
    case LoginOutcome::ReadsThroughRole:
        return "reads through role";
    }
    return "?";
}

LoginOutcome tryLogin(const std::string& databaseFile, const QString& user,
                      const QString& typedPassword) {
    // The parameters copy the login: the typed password passes through data::ServerPassword and
    // role OSTUSER is requested.
    data::ConnectParams params;
    params.database = databaseAddress(databaseFile);
    params.user = user.toStdString();
    params.password = data::ServerPassword(typedPassword).toStdString();
    params.role = "OSTUSER";
    // The attachment is held in an optional so it can be created inside the first try and used
    // after it. Only connect's DbError counts as a refusal.
    std::optional<data::FbAttachment> attachment;
    try {
        attachment.emplace(data::FbAttachment::connect(params));
    } catch (const data::DbError&) {
        return LoginOutcome::Refused;
    }
    // Counting SCHEDULER_RESOURCES_VIEW succeeds only with the role's rights. A DbError here means
    // the session exists but cannot read through the role.
    try {
        data::FbTransaction transaction = attachment->startTransaction();
        transaction.scalar("select count(*) from SCHEDULER_RESOURCES_VIEW");
        return LoginOutcome::ReadsThroughRole;
    } catch (const data::DbError&) {
        return LoginOutcome::LoggedInWithoutRole;
    }
}

// The name is passed as given, while dropAccount and revokeRoles upper-case it. No row gives
// nullopt, and only the first row is used. Each field is turned into text by data::toText.
std::optional<AccountNames> accountNames(const std::string& databaseFile, const QString& user) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    const auto rows =
        transaction.query("select sec$first_name, sec$middle_name, sec$last_name from sec$users "
                          "where sec$user_name = ?",
                          {user.toStdString()});
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto text = [](const data::DbValue& v) {
        return QString::fromStdString(data::toText(v));
    };
    return AccountNames{text(rows[0][0]), text(rows[0][1]), text(rows[0][2])};
}

void markAccount(const std::string& databaseFile, const QString& user, const QString& mark) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    // The user name and mark are placed into the statement text by QString::arg, and the commit
    // makes the change visible to other attachments.
    transaction.execute(
        QStringLiteral("alter user %1 middlename '%2'").arg(user, mark).toStdString());
    transaction.commit();
}

bool holdsProgramRole(const std::string& databaseFile, const QString& grantee) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    // A count that data::toInt cannot turn into a number reads as zero through value_or(0), and so
    // as no role.
    return data::toInt(transaction.scalar("select count(*) from rdb$user_privileges where "
                                          "rdb$user = ? and rdb$relation_name = 'OSTUSER'",
                                          {grantee.toStdString()}))
               .value_or(0) > 0;
}

void addPersonalRow(const std::string& databaseFile, const QString& userName,
                    const QString& surname) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    // The key comes from generator PERSONAL_ID_GEN, raised by one for each row.
    transaction.execute("insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME) values "
                        "(gen_id(PERSONAL_ID_GEN, 1), ?, ?)",
                        {userName.toStdString(), surname.toStdString()});
    transaction.commit();
}

void createForeignAccount(const std::string& databaseFile, const QString& user,
                          const QString& password) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    // The password goes in untransformed, unlike tryLogin, which passes the typed text through
    // data::ServerPassword first.
    transaction.execute(
        QStringLiteral("create user %1 password '%2'").arg(user, password).toStdString());
    transaction.commit();
}

namespace {

// This uses the services API of the test server on localhost as SYSDBA. The account is deleted
// only when displayUser returns something, so a name without an account is passed over.
void dropAccount(const QString& user) {
    data::ServiceParams params;
    params.server = "localhost/" + std::to_string(serverPort());
    params.user = "SYSDBA";
    params.password = serverSetting("FB_SYSDBA_PASSWORD");
    data::FbService service = data::FbService::attach(params);
    if (!service.displayUser(user.toUpper().toStdString()).empty()) {
        service.deleteUser(user.toUpper().toStdString());
    }
}

// The program's role and the user-administration right in the database.
void revokeRoles(const std::string& databaseFile, const QString& user) {
    auto attachment = data::FbAttachment::connect(sysdbaParams(databaseFile));
    auto transaction = attachment.startTransaction();
    // Each distinct pair of role and grantor is read, trimmed because the system columns come back
    // padded.
    const auto grants = transaction.query(
        "select distinct trim(rdb$relation_name), trim(rdb$grantor) from rdb$user_privileges "
        "where rdb$user = ? and rdb$relation_name in ('OSTUSER', 'RDB$ADMIN')",
        {user.toUpper().toStdString()});
    for (const auto& grant : grants) {
        // Each revoke names its original grantor with "granted by", so grants made by another user
        // are removed too.
        transaction.execute("revoke " + data::toText(grant[0]) + " from \"" +
                            user.toUpper().toStdString() + "\" granted by \"" +
                            data::toText(grant[1]) + "\"");
    }
    transaction.commit();
}

} // namespace

// The account is dropped first and its grants revoked after; each step opens its own connection.
void forgetAccount(const std::string& databaseFile, const QString& user) {
    dropAccount(user);
    revokeRoles(databaseFile, user);
}

} // namespace kestova::test
