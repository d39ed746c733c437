#pragma once
// Texts of the refusals of what the user typed: too long for its column, or a
// character the connection cannot carry. They name the field as the window shows it.

#include "lang/LangTable.h"

namespace kestova::data {

const lang::TLangTable& DataInput_Texts();

QString tooLongText(const QString& field, int maxCharacters);
QString characterRefusedText(const QString& character, const QString& field,
                             const QString& charset);

} // namespace kestova::data
