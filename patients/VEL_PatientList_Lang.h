/*
 * Declares the accessor for the patient list window's shared text table.
 */
#pragma once

#include "lang/LangTable.h"

namespace kestova::patients {

const lang::TLangTable& TVELPatientList_Texts();

} // namespace kestova::patients
