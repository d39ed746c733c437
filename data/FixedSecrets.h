#pragma once
// Passwords the program needs before anybody has logged in (the fixed database
// account) or for account maintenance (the server administrator) are kept in the
// program only enciphered, as 40 hexadecimal digits, and deciphered when used.

#include <QString>

namespace kestova::data {

// Up to 20 characters of Latin-1 text to 40 hexadecimal digits, and back.
QString encipherSecret(const QString& plain);
// An empty text when the digits are not 40 hexadecimal digits.
QString decipherSecret(const QString& hexDigits);

QString fixedUserPassword();   // of the account "ost"
QString serverAdminPassword(); // of SYSDBA, for the security service

} // namespace kestova::data
