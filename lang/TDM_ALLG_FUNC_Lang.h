#pragma once
// Texts of the general-functions module, which every part of the program may show.

#include "lang/LangTable.h"

namespace kestova::lang {

const TLangTable& TDM_ALLG_FUNC_Texts();

} // namespace kestova::lang
