#pragma once

#include "lang/LangTable.h"

namespace kestova::agenda {

// The scheduler control's own texts: the calendar navigator's hints and the time ruler's
// menu.
const lang::TLangTable& TSchedulerControl_Texts();

} // namespace kestova::agenda
