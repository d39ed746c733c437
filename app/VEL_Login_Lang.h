/*
 * Declares the accessor for the login dialog's four-language text table.
 */
#pragma once
#include "lang/LangTable.h"

namespace kestova::app {
const lang::TLangTable& VEL_Login_Texts();
}
