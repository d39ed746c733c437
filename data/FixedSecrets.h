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

// An installation's own passwords, enciphered like the compiled-in ones, so that the
// program file alone gives nobody the server's keys. The file is an INI
//   [Secrets]
//   FixedUser=<40 hexadecimal digits>
//   ServerAdmin=<40 hexadecimal digits>
// owned by the workstation's administrators and readable by the group of the program's
// users only; a key left out keeps the compiled-in value. Throws UsageError naming the
// file when it cannot be read, everybody may read it, or a value is no cipher.
struct InstallationSecrets {
    QString fixedUserPassword;
    QString serverAdminPassword;
};
InstallationSecrets ReadSecretsFile(const QString& path);
// Writes such a file with the mode 0640; throws UsageError naming it when that fails.
void WriteSecretsFile(const QString& path, const InstallationSecrets& secrets);

} // namespace kestova::data
