/*
 * Declares the accessor for the scheduler window's shared text table.
 */
#pragma once

#include "lang/LangTable.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELScheduler_Texts();

} // namespace kestova::scheduler
