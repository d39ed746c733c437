/*
 * Reads the clinic's password scheme from the database and logs a user in by opening the
 * connection with a server password derived from the typed one. Under the Pbkdf2 scheme LogIn
 * tries the strong derivation first. If that is refused, it tries the original derivation, and
 * when that opens it rewrites the account's password to the strong one through the write
 * transaction. openAs closes the connection before each attempt, so several passwords can be tried
 * in turn on the same connection object.
 */
#include "data/ServerLogin.h"

#include "data/DbError.h"

#include <QDebug>

namespace kestova::data {

namespace {

// Success is read from Connected() after Open.
bool openAs(TQXFBConnect& connection, const QString& serverPassword) {
    connection.setConnected(false);
    connection.setPassword(serverPassword);
    connection.Open();
    return connection.Connected();
}

// The strong password consists of base64url characters only, so it needs no quoting
// beyond the literal's quotes.
void changeOwnPassword(TQXFBConnect& connection, const QString& serverPassword) {
    connection.guard([&] {
        connection.write_Transaction.handle().execute("ALTER CURRENT USER SET PASSWORD '" +
                                                      serverPassword.toStdString() + "'");
    });
    // The connection object takes the new password only after the commit, so a later reopen uses
    // the password the server now holds.
    connection.write_Transaction.Commit();
    connection.setPassword(serverPassword);
}

} // namespace

PasswordScheme ReadPasswordScheme(TQXFBConnect& connection) {
    const auto value = connection.guard([&]() -> std::optional<std::int64_t> {
        FbTransaction& transaction = connection.Read_Transaction.handle();
        if (toInt(transaction.scalar("select count(*) from rdb$procedures where "
                                     "rdb$procedure_name = 'GET_PASSWORD_SCHEME'")) != 1) {
            return 0;
        }
        return toInt(transaction.scalar("EXECUTE PROCEDURE GET_PASSWORD_SCHEME"));
    });
    // An empty result from guard also maps to Original. The default branch is reached only when a
    // value is present, so *value there always holds a number.
    switch (value.value_or(0)) {
    case 0:
        return PasswordScheme::Original;
    case 1:
        return PasswordScheme::Pbkdf2;
    default:
        throw UsageError("the database asks for password scheme " + std::to_string(*value) +
                         ", which this program does not know");
    }
}

LoginOutcome LogIn(TQXFBConnect& connection, const QString& user, const QString& typedPassword,
                   PasswordScheme scheme) {
    connection.setUserName(user);
    const QString original = ServerPassword(typedPassword);
    if (scheme == PasswordScheme::Original) {
        return openAs(connection, original) ? LoginOutcome::LoggedIn : LoginOutcome::Refused;
    }
    const QString strong = StrongServerPassword(user, typedPassword);
    // A refused strong password may mean the account still holds its original derivation, so that
    // is tried next on the same connection.
    if (openAs(connection, strong)) {
        return LoginOutcome::LoggedIn;
    }
    if (!openAs(connection, original)) {
        return LoginOutcome::Refused;
    }
    try {
        changeOwnPassword(connection, strong);
    } catch (const DbError& e) {
        qWarning().noquote() << "the password of" << user
                             << "stays in the original derivation:" << e.what();
        return LoginOutcome::LoggedIn;
    }
    return LoginOutcome::MovedToStrongPassword;
}

} // namespace kestova::data
