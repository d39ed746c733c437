#pragma once
// Texts of the appointment list.

#include "lang/LangTable.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELEventList_Texts();

} // namespace kestova::scheduler
