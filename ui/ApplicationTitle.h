#pragma once
// The title of message boxes that name none of their own. The login switches it to the
// product name in the chosen language, so it is a setting rather than a constant.

#include <QString>

namespace kestova::ui {

QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace kestova::ui
