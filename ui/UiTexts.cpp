#include "ui/UiTexts.h"

namespace kestova::ui {

const lang::TLangTable& UiTexts() {
    // German has one word for both Abort and Cancel; no box shows both.
    static const lang::TLangTable table(
        "UiTexts", {
                       {"BtnOk", "OK", "OK", "OK", "OK"},
                       {"BtnYes", "Ja", "Yes", "Да", "Ano"},
                       {"BtnNo", "Nein", "No", "Нет", "Ne"},
                       {"BtnAbort", "Abbrechen", "Abort", "Прервать", "Přerušit"},
                       {"BtnCancel", "Abbrechen", "Cancel", "Отмена", "Storno"},
                       {"UnknownError", "Unbekannter Fehler", "Unknown error", "Неизвестная ошибка",
                        "Neznámá chyba"},
                   });
    return table;
}

} // namespace kestova::ui
