#pragma once
// Texts of the information window.

#include "lang/LangTable.h"

namespace kestova::ui {

const lang::TLangTable& VELInfo_Texts();

} // namespace kestova::ui
