#pragma once
// Every language table of the program, for checks that must see all of them.

#include "lang/LangTable.h"

#include <vector>

namespace kestova::app {

std::vector<const lang::TLangTable*> ProgramTextTables();

} // namespace kestova::app
