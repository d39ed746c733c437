#pragma once
// Texts of the account maintenance and of its two dialogs.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELUser_Texts();
const lang::TLangTable& TVELUserEdit_Texts();
const lang::TLangTable& TVELUserPassword_Texts();

} // namespace kestova::admin
