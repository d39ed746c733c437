/*
 * Builds the conflict report's text table once and hands every caller the same instance. Each
 * entry pairs a key with four translations, given in the same language order in every entry. Keys
 * beginning with GR_ name grid columns. IDS_ keys are message texts. Leading and trailing spaces
 * inside the texts are part of the stored values.
 */
#include "scheduler/VEL_Terminkonflikte_Lang.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELTerminkonflikte_Texts() {
    // A function-local static is built on the first call only, and C++ makes that first
    // construction thread-safe; later calls skip the initializer entirely.
    static const lang::TLangTable table(
        "TVELTerminkonflikte",
        {
            {"Caption", "Terminkonflikte", "Conflicts of appointments", "Конфликты записей",
             "Konflikty termínů"},
            {"LabPruefzeitraum",
             "Prüfzeitraum:", "Validate period:", "Период проверки:", "Období kontroly:"},
            {"LabBis", "bis", " to ", "по", "do"},
            {"BtnHeute", "Heute", "Today", "Сегодня", "Dnes"},
            {"AW_Objekte", " Ausgewählte Kalender ", " Choosen calendars  ",
             " Выбранные календари ", " Vybrané kalendáře "},
            {"BtnPruefen", "Auf Konflikte prüfen", "Check conflicts ", "Проверить конфликты",
             "Zkontrolovat konflikty"},
            {"BtnAbbrechen", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
            {"cxButton1", "Home", "Home", "Домой", "Domů"},
            {"BtnClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            {"GR_KonfliktDBSR_GROUP", "Gruppe", "Group", "Группа", "Skupina"},
            {"GR_KonfliktDBSR_RESOURCENAME", "Kalender", "Calendar", "Календарь", "Kalendář"},
            {"GR_KonfliktDBSC_EVENTSTARTTag", "Tag", "Date ", "День", "Den"},
            {"GR_KonfliktDBSC_EVENTSTART", "Beginn", "Start ", "Начало", "Začátek"},
            {"GR_KonfliktDBSC_EVENTFINISH", "Ende", "Finish ", "Конец", "Konec"},
            {"GR_KonfliktDBSC_EVENTTITLE", "Kalendereintrag", "Calendar entry ", "Запись календаря",
             "Záznam kalendáře"},
            {"GR_KonfliktDBSC_EVENTNOTE", "Bemerkungen", "Note", "Примечания", "Poznámky"},
            {"GR_KonfliktDBLINKED_TO_RESOURCE_ID", "Meldung", "Message", "Сообщение", "Hlášení"},
            {"IDS_1", "Kalendereinträge werden geladen", "Calendar entries are loaded",
             "Загружаются записи календаря", "Načítají se záznamy kalendáře"},
            {"IDS_7", "Kalendereintrag ", "Calendar entry", "Запись календаря ",
             "Záznam kalendáře "},
            {"IDS_8", " von ", " to", " из ", " z "},
            {"IDS_10", "Konflikte werden geladen", "Conflicts are loaded", "Загружаются конфликты",
             "Načítají se konflikty"},
        });
    // The reference stays valid for the rest of the program because it refers to the static, not
    // to a temporary.
    return table;
}

} // namespace kestova::scheduler
