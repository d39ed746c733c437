#pragma once
// Logging in is opening the database as the user's own server account, with the server
// password derived from the typed one under the clinic's password scheme.

#include "data/CryptFunctions.h"
#include "data/QX_FBConnect.h"

namespace kestova::data {

// The clinic's scheme, as the database says (GET_PASSWORD_SCHEME); the original
// derivation on a database that does not know the setting yet. UsageError for a value
// this program does not know: a newer workstation switched to a scheme it cannot
// follow, and logins would only fail.
PasswordScheme ReadPasswordScheme(TQXFBConnect& connection);

enum class LoginOutcome { Refused, LoggedIn, MovedToStrongPassword };

// Opens the connection as that user. Under the strong scheme an account that still
// holds its original derivation logs in with it once, and its password is changed to
// the strong one on that connection; if the server refuses the change, the user is
// logged in all the same and the move is tried again at the next login.
LoginOutcome LogIn(TQXFBConnect& connection, const QString& user, const QString& typedPassword,
                   PasswordScheme scheme);

} // namespace kestova::data
