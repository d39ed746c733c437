/*
 * Holds the scheduler control's own texts in one table under the name "TSchedulerControl". Each
 * row gives a key, then the same text in four languages, and "%1" in the minutes row takes a
 * number of minutes.
 */
#include "agenda/SchedulerControl_Lang.h"

namespace kestova::agenda {

const lang::TLangTable& TSchedulerControl_Texts() {
    // A function-local static, so the table is built once, on the first call; C++ makes that first
    // initialisation thread-safe. The returned reference stays valid for the rest of the program.
    static const lang::TLangTable table(
        "TSchedulerControl",
        {
            {"navFirst", "Erster Kalender", "First calendar", "Первый календарь", "První kalendář"},
            {"navPreviousPage", "Vorherige Kalender", "Previous calendars", "Предыдущие календари",
             "Předchozí kalendáře"},
            {"navNextPage", "Nächste Kalender", "Next calendars", "Следующие календари",
             "Další kalendáře"},
            {"navLast", "Letzer Kalender", "Last calendar", "Последний календарь",
             "Poslední kalendář"},
            {"navFewer", "Weniger Kalender anzeigen", "Show fewer calendars",
             "Показать меньше календарей", "Zobrazit méně kalendářů"},
            {"navMore", "Mehr Kalender anzeigen", "Show more calendars",
             "Показать больше календарей", "Zobrazit více kalendářů"},
            {"minutes", "%1 Minuten", "%1 minutes", "%1 минут", "%1 minut"},
        });
    return table;
}

} // namespace kestova::agenda
