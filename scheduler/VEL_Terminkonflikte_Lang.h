#pragma once
// Texts of the conflict report.

#include "lang/LangTable.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELTerminkonflikte_Texts();

} // namespace kestova::scheduler
