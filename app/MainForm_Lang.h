/*
 * Declares the accessor for the main window's language table.
 */
#pragma once
#include "lang/LangTable.h"

namespace kestova::app {
const lang::TLangTable& MainForm_Texts();
}
