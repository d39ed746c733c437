#pragma once
// Texts of the shared data module: the appointment checks' messages and the
// maintenance notices of the start-up.

#include "lang/LangTable.h"

namespace kestova::data {

const lang::TLangTable& TDM_Texts();

} // namespace kestova::data
