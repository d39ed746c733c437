#pragma once
// The product logo, one per language as the about and login windows show it: the calendar
// glyph beside the product name of that language.

#include "lang/LangTable.h"

#include <QPixmap>

namespace kestova::ui {

QString ProductLogoName(lang::Language language);
QPixmap ProductLogo(lang::Language language, const QSize& size);

} // namespace kestova::ui
