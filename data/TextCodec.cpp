/*
 * Converts text between QString and the bytes of the connection's character set: UTF-8, Latin-1
 * (ISO8859_1 and NONE) or Windows-1252. The constructor picks the kind from the set's name. For
 * the single-byte sets, encode maps each UTF-16 unit to one byte and throws ConversionError naming
 * the whole character when a unit has no byte. Decode never fails; it maps every byte to one
 * character.
 */
#include "data/TextCodec.h"

#include "data/DbError.h"
#include "data/InputTexts.h"

#include <array>

namespace kestova::data {

namespace {

// Windows-1252 bytes 0x80..0x9F (0 = unassigned there).
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252Byte(char16_t c) {
    // The control range 0x80..0x9F is the only part that differs from Latin-1, so every other byte
    // value is its own code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        // Zero marks an unassigned slot and is skipped so it never matches; a zero character
        // already returned above.
        if (Cp1252High[i] != 0 && Cp1252High[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    // -1 tells encode to refuse the character.
    return -1;
}

// Names the whole character, so a refused emoji shows as itself, not as half of it.
[[noreturn]] void refuse(const QString& text, qsizetype at, const QString& what,
                         const QString& charset) {
    // A high surrogate with a following unit is taken as a pair; a lone one at the end of the text
    // is shown alone.
    const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size();
    const QString character = text.mid(at, pair ? 2 : 1);
    throw ConversionError(characterRefusedText(character, what, charset).toStdString());
}

} // namespace

// The name is upper-cased so "utf8" and "UTF8" both match, and it is kept for refusal messages.
TextCodec::TextCodec(const QString& charsetName) : name_(charsetName.toUpper()) {
    if (name_ == QLatin1String("UTF8") || name_ == QLatin1String("UTF-8")) {
        kind_ = Kind::Utf8;
    } else if (name_ == QLatin1String("ISO8859_1") || name_ == QLatin1String("NONE")) {
        kind_ = Kind::Latin1;
    } else if (name_ == QLatin1String("WIN1252")) {
        kind_ = Kind::Windows1252;
    } else {
        throw UsageError("The character set " + name_.toStdString() + " is not supported");
    }
}

std::string TextCodec::encode(const QString& text, const QString& what) const {
    if (kind_ == Kind::Utf8) {
        const QByteArray bytes = text.toUtf8();
        // UTF-8 carries every character, so nothing is refused here.
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // Surrogates lie above 0xFF and outside the table, so characters beyond the basic plane
        // are refused in both single-byte sets.
        const int b = kind_ == Kind::Latin1 ? (c.unicode() <= 0xFF ? c.unicode() : -1)
                                            : cp1252Byte(c.unicode());
        if (b < 0) {
            refuse(text, at, what, name_);
        }
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

QString TextCodec::decode(const char* bytes, std::size_t length) const {
    const auto size = static_cast<qsizetype>(length);
    if (kind_ == Kind::Utf8) {
        return QString::fromUtf8(bytes, size);
    }
    if (kind_ == Kind::Latin1) {
        return QString::fromLatin1(bytes, size);
    }
    // Each byte becomes one character, and every position is written below before the text is
    // returned.
    QString text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t mapped = b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : b;
        // An unassigned slot keeps the byte's own value as its code point, so decoding never loses
        // a byte.
        text[i] = QChar(mapped ? mapped : b);
    }
    return text;
}

} // namespace kestova::data
