/*
 * Keeps two passwords in a reversible 40-digit hex form. Each of 20 bytes is XORed with a fixed
 * key stream and with the previous cipher byte. The two built-in ciphers give the default
 * passwords. ReadSecretsFile and WriteSecretsFile move a pair through an INI file under [Secrets].
 * Reading falls back to a default when a key is absent, and refuses a file others may read or a
 * cipher that does not decode.
 */
#include "data/FixedSecrets.h"

#include "data/DbError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace kestova::data {

namespace {

constexpr int SecretBytes = 20;

// Must match the values of scripts/fbconfig that the servers are set up with.
constexpr const char* FixedUserCipher = "7AE133E73AB25C5F2582A15115334168CA8D8D43";
constexpr const char* ServerAdminCipher = "7EE502F92CE54F112BEDFC3A7E582A03A1E6E628";

// Xorshift steps from a fixed seed produce the key bytes. The bytes are the same on every call, so
// enciphering and deciphering agree.
std::array<unsigned char, SecretBytes> keyStream() {
    std::array<unsigned char, SecretBytes> key{};
    quint32 state = 0x6B657374u;
    for (auto& k : key) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        k = static_cast<unsigned char>(state >> 11);
    }
    return key;
}

} // namespace

QString encipherSecret(const QString& plain) {
    // The password is cut or padded to exactly 20 bytes. decipherSecret later ends the text at the
    // first zero byte.
    QByteArray bytes = plain.toLatin1().left(SecretBytes);
    bytes.resize(SecretBytes, '\0');
    // Each byte is chained to the one before, so the padding does not show the key.
    const auto key = keyStream();
    unsigned char previous = 0;
    for (int i = 0; i < SecretBytes; ++i) {
        previous = static_cast<unsigned char>(bytes[i]) ^ key[i] ^ previous;
        bytes[i] = static_cast<char>(previous);
    }
    // The result is always 40 uppercase hex digits.
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString decipherSecret(const QString& hexDigits) {
    // A wrong length gives an empty string, which secretFrom treats as an undecodable cipher.
    if (hexDigits.size() != 2 * SecretBytes) {
        return {};
    }
    QByteArray bytes = QByteArray::fromHex(hexDigits.toLatin1());
    // fromHex skips characters that are not hex digits. Such input yields fewer than 20 bytes and
    // is rejected here.
    if (bytes.size() != SecretBytes) {
        return {};
    }
    const auto key = keyStream();
    unsigned char previous = 0;
    for (int i = 0; i < SecretBytes; ++i) {
        const auto cipher = static_cast<unsigned char>(bytes[i]);
        bytes[i] = static_cast<char>(cipher ^ key[i] ^ previous);
        // Chaining uses the cipher byte, mirroring encipherSecret, where the output byte becomes
        // previous.
        previous = cipher;
    }
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

QString fixedUserPassword() {
    return decipherSecret(QString::fromLatin1(FixedUserCipher));
}
QString serverAdminPassword() {
    return decipherSecret(QString::fromLatin1(ServerAdminCipher));
}

namespace {

QString secretFrom(const QSettings& file, const char* key, const QString& fallback,
                   const QString& path) {
    // The "Secrets/" group matches the [Secrets] section that WriteSecretsFile writes.
    const QString cipher = file.value(QStringLiteral("Secrets/") + key).toString().trimmed();
    if (cipher.isEmpty()) {
        // A missing or blank key keeps the built-in default.
        return fallback;
    }
    const QString plain = decipherSecret(cipher);
    if (plain.isEmpty()) {
        throw UsageError("The secrets file " + path.toStdString() + " holds no cipher for " + key);
    }
    return plain;
}

} // namespace

InstallationSecrets ReadSecretsFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) {
        throw UsageError("The secrets file " + path.toStdString() +
                         " cannot be read (an absolute path to a readable file is needed)");
    }
    // Any read-for-others bit is refused, while group read is allowed.
    if (info.permissions() & QFileDevice::ReadOther) {
        throw UsageError("The secrets file " + path.toStdString() +
                         " may be read by everybody; make it readable by its group only "
                         "(chmod 640)");
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        throw UsageError("The secrets file " + path.toStdString() + " cannot be read");
    }
    return {secretFrom(file, "FixedUser", fixedUserPassword(), path),
            secretFrom(file, "ServerAdmin", serverAdminPassword(), path)};
}

void WriteSecretsFile(const QString& path, const InstallationSecrets& secrets) {
    for (const QString& password : {secrets.fixedUserPassword, secrets.serverAdminPassword}) {
        // A longer password would be cut, and the file would not hold what was typed.
        if (password.size() > SecretBytes || QString::fromLatin1(password.toLatin1()) != password) {
            throw UsageError("A password for the secrets file may have up to 20 Latin-1 "
                             "characters");
        }
    }
    QFile out(path);
    // Opening truncates the file, then its permissions are set to owner read-write and group read,
    // i.e. 640.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup)) {
        throw UsageError("The secrets file " + path.toStdString() + " cannot be written");
    }
    out.write("[Secrets]\nFixedUser=" + encipherSecret(secrets.fixedUserPassword).toLatin1() +
              "\nServerAdmin=" + encipherSecret(secrets.serverAdminPassword).toLatin1() + "\n");
}

} // namespace kestova::data
