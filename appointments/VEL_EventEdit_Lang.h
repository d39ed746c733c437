#pragma once
// Texts of the appointment editor.

#include "lang/LangTable.h"

namespace kestova::appointments {

const lang::TLangTable& TVELEventEdit_Texts();

} // namespace kestova::appointments
