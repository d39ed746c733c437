#pragma once
// Texts of the settings window's user tab.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsUsers_Texts();

} // namespace kestova::admin
