/*
 * Keeps the message-box title in a function-local static that starts as the product name and is
 * replaced by setApplicationTitle.
 */
#include "ui/ApplicationTitle.h"

namespace kestova::ui {

namespace {

QString& storedTitle() {
    static QString title = QStringLiteral("Kestova Scheduler");
    return title;
}

} // namespace

QString applicationTitle() {
    return storedTitle();
}

void setApplicationTitle(const QString& title) {
    storedTitle() = title;
}

} // namespace kestova::ui
