#pragma once
// A read-only INI file as Windows programs write them: sections and keys are
// matched without regard to letter case, ";" starts a comment line.

#include <QHash>
#include <QString>

namespace kestova::data {

class IniFile {
public:
    explicit IniFile(const QString& fileName); // a missing file reads as empty
    // The value, or the default when the section or key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

private:
    QHash<QString, QString> values_; // "section\nkey" in lower case
};

} // namespace kestova::data
