/*
 * Turns a fuzzer's raw bytes into what the targets need: FuzzInput hands out leading bytes as
 * options and then the unread remainder, ScratchFile keeps bytes in a temporary file for its own
 * lifetime, and require aborts on a broken expectation.
 */
#include "fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kestova::fuzz {

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

std::uint8_t FuzzInput::takeByte() {
    // used_ never passes size_, so rest() is empty once the input is used up.
    return used_ < size_ ? data_[used_++] : 0;
}

int FuzzInput::takeSkipCount() {
    const auto byte = takeByte();
    // Three bytes map to the int extremes; any other reads as signed, e.g. 0x05 gives 5 and 0xfe
    // gives -2.
    switch (byte) {
    case 0x7f:
        return INT_MAX;
    case 0x80:
        return INT_MIN;
    case 0x7e:
        return INT_MAX - 1;
    default:
        return static_cast<std::int8_t>(byte);
    }
}

QByteArray FuzzInput::rest() const {
    return QByteArray(reinterpret_cast<const char*>(data_ + used_),
                      static_cast<qsizetype>(size_ - used_));
}

ScratchFile::ScratchFile(const QString& name, const QByteArray& contents)
    : path_(QDir::temp().filePath(
          QStringLiteral("kestova-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name))) {
    QFile file(path_);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write scratch file");
    require(file.write(contents) == contents.size(), "cannot write scratch file");
}

ScratchFile::~ScratchFile() {
    QFile::remove(path_);
}

void require(bool condition, const char* message) {
    if (!condition) {
        std::fprintf(stderr, "fuzz expectation failed: %s\n", message);
        std::abort();
    }
}

} // namespace kestova::fuzz
