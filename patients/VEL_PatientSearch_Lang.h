/*
 * Declares the access to the search box's texts in each language.
 */
#pragma once

#include "lang/LangTable.h"

namespace kestova::patients {

const lang::TLangTable& TPatientSearch_Texts();

} // namespace kestova::patients
