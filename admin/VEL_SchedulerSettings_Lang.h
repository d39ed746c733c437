#pragma once
// Texts of the settings window: its frame, the tabs and the general settings.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSchedulerSettings_Texts();

} // namespace kestova::admin
