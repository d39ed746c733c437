/*
 * Keeps the data-input messages in one table of four languages (German, English, Russian, Czech),
 * keyed by name. It fills their placeholders for the two refusals: a value longer than its column,
 * and a character the connection's character set cannot hold.
 */
#include "data/InputTexts.h"

namespace kestova::data {

const lang::TLangTable& DataInput_Texts() {
    // Built on the first call and shared by every later call, so both helpers read the same table.
    static const lang::TLangTable table(
        "DataInput",
        {
            {"TooLong", "Das Feld „%1“ nimmt höchstens %2 Zeichen auf",
             "The field \"%1\" holds at most %2 characters",
             "Поле «%1» вмещает не более %2 символов", "Pole „%1“ pojme nejvýše %2 znaků"},
            {"CharacterRefused",
             "Das Zeichen „%1“ im Feld „%2“ kann im Zeichensatz %3 der Verbindung nicht "
             "gespeichert werden",
             "The character \"%1\" in the field \"%2\" cannot be stored in the character set %3 "
             "of the connection",
             "Символ «%1» в поле «%2» нельзя сохранить в кодировке соединения %3",
             "Znak „%1“ v poli „%2“ nelze uložit ve znakové sadě spojení %3"},
        });
    return table;
}

QString tooLongText(const QString& field, int maxCharacters) {
    return DataInput_Texts().text(QStringLiteral("TooLong")).arg(field).arg(maxCharacters);
}

QString characterRefusedText(const QString& character, const QString& field,
                             const QString& charset) {
    // The three-argument arg fills %1, %2 and %3 in a single pass, so a field name that itself
    // contains "%2" is not substituted a second time.
    return DataInput_Texts()
        .text(QStringLiteral("CharacterRefused"))
        .arg(character, field, charset);
}

} // namespace kestova::data
