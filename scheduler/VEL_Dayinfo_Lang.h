#pragma once
// Texts of the day information window.

#include "lang/LangTable.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELDayinfo_Texts();

} // namespace kestova::scheduler
