#pragma once
// Texts of the holidays page of the settings.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsHolidays_Texts();

} // namespace kestova::admin
