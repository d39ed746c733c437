#pragma once
// Texts of the appointment-request window.

#include "lang/LangTable.h"

namespace kestova::appointments {

const lang::TLangTable& TVELEventRequestFM_Texts();

} // namespace kestova::appointments
