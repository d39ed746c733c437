#pragma once
// Derivation of server passwords from typed passwords. Login and account
// maintenance both use ServerPassword, which is what lets the server accept a login.

#include <QList>
#include <QString>

namespace kestova::data {

// The digit string of a text: the length L with its digit count in front, then for
// every character from the last to the first L * code + K + L with its digit count
// in front. "ERROR" when a number leaves the 32-bit range.
QString CryptString(const QString& text);

// The 8 characters of CryptString(password) that end one before its last character
// (fewer, from the first character, when it is shorter).
QString ServerPassword(const QString& password);

// How a clinic's server passwords are derived from typed passwords. The original
// derivation keeps 8 digits that depend on little more than the length and the first
// character; the strong one is a real key derivation of the whole password.
enum class PasswordScheme { Original = 0, Pbkdf2 = 1 };

// PBKDF2 with HMAC-SHA-256 over the whole password (UTF-8), salted with the account's
// name as the server stores it (so letter case does not matter), 100,000 rounds: 43
// characters of base64url.
QString StrongServerPassword(const QString& account, const QString& password);

// The server password of that account under the scheme.
QString ServerPasswordFor(PasswordScheme scheme, const QString& account, const QString& password);

// A character's code as the derivation counts it: Windows-1252 for the characters of
// that code page, the Unicode code point for every other character.
quint32 AnsiCode(char32_t character);

} // namespace kestova::data
