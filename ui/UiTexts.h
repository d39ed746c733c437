#pragma once
// Texts of the shared message boxes and the general error display.

#include "lang/LangTable.h"

namespace kestova::ui {

const lang::TLangTable& UiTexts();

} // namespace kestova::ui
