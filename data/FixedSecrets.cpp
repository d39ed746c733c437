#include "data/FixedSecrets.h"

#include <QByteArray>
#include <array>

namespace kestova::data {

namespace {

constexpr int SecretBytes = 20;

// Must match the values of scripts/fbconfig that the servers are set up with.
constexpr const char* FixedUserCipher = "7AE133E73AB25C5F2582A15115334168CA8D8D43";
constexpr const char* ServerAdminCipher = "7EE502F92CE54F112BEDFC3A7E582A03A1E6E628";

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
    QByteArray bytes = plain.toLatin1().left(SecretBytes);
    bytes.resize(SecretBytes, '\0');
    // Each byte is chained to the one before, so the padding does not show the key.
    const auto key = keyStream();
    unsigned char previous = 0;
    for (int i = 0; i < SecretBytes; ++i) {
        previous = static_cast<unsigned char>(bytes[i]) ^ key[i] ^ previous;
        bytes[i] = static_cast<char>(previous);
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString decipherSecret(const QString& hexDigits) {
    if (hexDigits.size() != 2 * SecretBytes) {
        return {};
    }
    QByteArray bytes = QByteArray::fromHex(hexDigits.toLatin1());
    if (bytes.size() != SecretBytes) {
        return {};
    }
    const auto key = keyStream();
    unsigned char previous = 0;
    for (int i = 0; i < SecretBytes; ++i) {
        const auto cipher = static_cast<unsigned char>(bytes[i]);
        bytes[i] = static_cast<char>(cipher ^ key[i] ^ previous);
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

} // namespace kestova::data
