#pragma once
// Texts of the settings window's calendar tab.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsCalendars_Texts();

} // namespace kestova::admin
