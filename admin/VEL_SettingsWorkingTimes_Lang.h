#pragma once
// Texts of the working-times page of the settings.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsWorkingTimes_Texts();

} // namespace kestova::admin
