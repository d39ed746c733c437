#pragma once
// Texts of the treatments page of the settings.

#include "lang/LangTable.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsTreatments_Texts();

} // namespace kestova::admin
