/*
 * Parses the file once in the constructor into a flat hash keyed by the lower-cased section, a
 * newline and the lower-cased key, so value() needs a single lookup.
 */
#include "data/detail/IniFile.h"

#include <QFile>
#include <QTextStream>

namespace kestova::data {

IniFile::IniFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=" or starting with it are skipped; keys before any section fall under
        // the empty section, and a repeated key keeps its last value.
        if (equals > 0) {
            const QString key = line.left(equals).trimmed().toLower();
            values_.insert(section + QLatin1Char('\n') + key, line.mid(equals + 1).trimmed());
        }
    }
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    return values_.value(section.toLower() + QLatin1Char('\n') + key.toLower(), fallback);
}

} // namespace kestova::data
