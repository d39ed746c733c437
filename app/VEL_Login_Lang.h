#pragma once
#include "LangTable.h"

namespace kestova::app {
const lang::TLangTable& VEL_Login_Texts();
}
