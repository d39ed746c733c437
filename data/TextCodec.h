#pragma once
// Text crossing the connection is encoded in the connection's character set. A
// character that set cannot carry is refused with an error naming the field or
// parameter, never replaced by a question mark.

#include <QString>
#include <string>

namespace kestova::data {

class TextCodec {
public:
    // UTF8, ISO8859_1, WIN1252 and NONE (read as ISO8859_1); throws UsageError otherwise.
    explicit TextCodec(const QString& charsetName);

    std::string encode(const QString& text, const QString& what) const;
    QString decode(const char* bytes, std::size_t length) const;
    // Bytes one character may take in a column of this set (column widths in characters).
    int bytesPerCharacter() const { return kind_ == Kind::Utf8 ? 4 : 1; }
    const QString& name() const { return name_; }

private:
    enum class Kind { Utf8, Latin1, Windows1252 };
    Kind kind_;
    QString name_;
};

} // namespace kestova::data
