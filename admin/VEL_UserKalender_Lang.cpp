/*
 * Holds the captions and the message of the calendar selection dialog in one language table. Each
 * row pairs an id, used by VEL_UserKalender.cpp, with texts in German, English, Russian and Czech,
 * in that order.
 */
#include "admin/VEL_UserKalender_Lang.h"

namespace kestova::admin {

const lang::TLangTable& TVELUserKalender_Texts() {
    // The table is a function-local static, built once on the first call and initialised in a
    // thread-safe way as C++ requires. Every later call returns the same object.
    static const lang::TLangTable table(
        "TVELUserKalender",
        {
            {"Caption", "Kalenderauswahl", "Calendar selection", "Выбор календарей",
             "Výběr kalendářů"},
            {"lbl_Hinweis",
             "Angehakte Kalender zeigt der Terminplaner an, in der Reihenfolge dieser Liste.",
             "The scheduler shows the checked calendars, in the order of this list.",
             "Планировщик показывает отмеченные календари в порядке этого списка.",
             "Plánovač zobrazuje zaškrtnuté kalendáře v pořadí tohoto seznamu."},
            {"Btn_NachOben", "nach oben", "move up", "вверх", "nahoru"},
            {"Btn_NachUnten", "nach unten", "move down", "вниз", "dolů"},
            {"Btn_AlleAktivieren", "Alle aktivieren", "Activate all", "Включить все",
             "Aktivovat vše"},
            {"Btn_AlleDeaktivieren", "Alle deaktivieren", "Deactivate all", "Отключить все",
             "Deaktivovat vše"},
            {"Btn_Speichern", "Speichern", "Save", "Сохранить", "Uložit"},
            {"Btn_Abbrechen", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
            {"IDS_7", "Es muss mindestens 1 Kalender ausgewählt werden!",
             "You must select at least one calendar!", "Необходимо выбрать хотя бы один календарь!",
             "Musí být vybrán alespoň jeden kalendář!"},
        });
    // Returned by reference. The static lives until the program ends, so callers may keep the
    // reference.
    return table;
}

} // namespace kestova::admin
