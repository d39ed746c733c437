#include "ui/UserGuide.h"

#include "data/DialogService.h"
#include "data/ZOR_ALLG_FUNC.h"
#include "data/hDosWin.h"

#include <QFileInfo>

namespace kestova::ui {

namespace {

// Up to and including the last separator; both kinds, because the setting may have been
// written on either platform.
QString folderPart(const QString& path) {
    const qsizetype last = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.left(last + 1);
}

} // namespace

QString UserGuideFile(const QString& helpPath) {
    const QString folder = folderPart(helpPath);
    // A folder that ends in a slash is already a folder path; the backslash rule would
    // turn "/opt/hilfe/" into "\/opt/hilfe/\".
    const QString folderPath = folder.endsWith(u'/') ? folder : data::IncludeBackslash(folder);
    return folderPath + QStringLiteral("Handbuch.pdf");
}

bool OpenUserGuide(const QString& helpPath, const QString& missingMessage) {
    const QString guide = data::FileSystemPath(UserGuideFile(helpPath));
    if (!QFileInfo::exists(guide)) {
        data::showMessage(missingMessage);
        return false;
    }
    return data::ExecuteFile(guide);
}

} // namespace kestova::ui
