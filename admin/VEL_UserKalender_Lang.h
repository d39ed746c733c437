#pragma once
// Texts of the user's calendar selection.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELUserKalender_Texts();

} // namespace kestova::admin
