#pragma once
#include "LangTable.h"

namespace kestova::app {
const lang::TLangTable& MainForm_Texts();
}
