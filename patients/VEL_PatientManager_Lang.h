/*
 * Declares the lookup of the patient manager window's translated texts.
 */
#pragma once

#include "lang/LangTable.h"

namespace kestova::patients {

const lang::TLangTable& TVELPatientManager_Texts();

} // namespace kestova::patients
