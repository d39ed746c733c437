#pragma once
// Texts of the waiting-room window.

#include "lang/LangTable.h"

namespace kestova::appointments {

const lang::TLangTable& TVELWaitingroomFM_Texts();

} // namespace kestova::appointments
