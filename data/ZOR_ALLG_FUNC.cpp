/*
 * Text helpers for paths and environment variables.
 */
#include "data/ZOR_ALLG_FUNC.h"

#include <QDir>

namespace kestova::data {

QString CollapseBackslashes(const QString& text) {
    // For two backslashes, srv, two backslashes, a, only the second pair becomes one.
    QString rest = text.mid(2);
    rest.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return text.left(2) + rest;
}

QString GetEnvVar(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString FileSystemPath(const QString& path) {
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(slashed);
}

} // namespace kestova::data
