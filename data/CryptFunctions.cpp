/*
 * Derives server passwords from typed passwords by one of two schemes. The first builds a digit
 * string from the character codes, and ServerPassword keeps eight characters of it. The second is
 * a PBKDF2 key encoded as base64url. ServerPasswordFor picks the scheme, and AnsiCode supplies the
 * code each character counts as in the digit string.
 */
#include "data/CryptFunctions.h"

#include <QPasswordDigestor>
#include <array>
#include <limits>
#include <optional>

namespace kestova::data {

namespace {

// Fixed for the life of every installation: changing it changes every server password.
constexpr qint64 CryptKey = 32744903;

// Changing any of these changes every strong server password.
constexpr int StrongRounds = 100000;
constexpr int StrongKeyBytes = 32;
constexpr auto StrongSaltPrefix = "kestova-account:";

// Windows-1252 bytes 0x80..0x9F and the characters they stand for (0 = unassigned).
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Prefixes a number with its digit count: 12345 gives "512345", and 7 gives "17".
QString withLength(qint64 number) {
    const QString digits = QString::number(number);
    return QString::number(digits.size()) + digits;
}

} // namespace

quint32 AnsiCode(char32_t character) {
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        // Zero entries mark unassigned bytes and are skipped. Only the listed characters map to
        // 0x80 plus their index; every other character keeps its code point.
        if (Cp1252High[i] != 0 && Cp1252High[i] == character) {
            return static_cast<quint32>(0x80 + i);
        }
    }
    return static_cast<quint32>(character);
}

QString CryptString(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    const qint64 length = characters.size();
    QString result = withLength(length);
    // Characters go from last to first. n is computed in 64 bits, so a value beyond the 32-bit
    // range turns the whole result into ERROR rather than wrapping.
    for (auto it = characters.crbegin(); it != characters.crend(); ++it) {
        const qint64 n = length * AnsiCode(*it) + CryptKey + length;
        if (n > std::numeric_limits<qint32>::max()) {
            return QStringLiteral("ERROR");
        }
        result += withLength(n);
    }
    return result;
}

QString ServerPassword(const QString& password) {
    const QString digits = CryptString(password);
    // Example: with 20 digits, start is 12 and mid(11, 8) takes characters 12 to 19, counted from
    // 1. Below 9 digits it takes the first 8.
    const qsizetype start = std::max<qsizetype>(digits.size() - 8, 1); // counted from 1
    return digits.mid(start - 1, 8);
}

QString StrongServerPassword(const QString& account, const QString& password) {
    // Upper-casing the account gives the same salt however the name was typed.
    const QByteArray salt = QByteArray(StrongSaltPrefix) + account.toUpper().toUtf8();
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, StrongRounds, StrongKeyBytes);
    return QString::fromLatin1(
        key.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString ServerPasswordFor(PasswordScheme scheme, const QString& account, const QString& password) {
    return scheme == PasswordScheme::Pbkdf2 ? StrongServerPassword(account, password)
                                            : ServerPassword(password);
}

} // namespace kestova::data
