#pragma once
// What the fuzz targets share: options taken from the first input bytes, the rest of the
// input as a file for readers that only open files by name, and a failed expectation that
// ends the run so libFuzzer keeps the input that broke it.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace kestova::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size);

    // The next byte, or 0 once the input is used up.
    std::uint8_t takeByte();
    char takeChar() { return static_cast<char>(takeByte()); }
    // A skip count for the CSV reader: small counts of either sign mostly, and now and then
    // the extremes of int.
    int takeSkipCount();
    QByteArray rest() const;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// A file of its own for this process, written on construction and removed on destruction.
class ScratchFile {
public:
    ScratchFile(const QString& name, const QByteArray& contents);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// Aborts with the message when the condition is false.
void require(bool condition, const char* message);

} // namespace kestova::fuzz
