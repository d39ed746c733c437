/*
 * Holds the scheduler window's display texts in one table named "TVELScheduler", built on the
 * first call and handed out by reference afterwards. Each row pairs a text id with four texts,
 * written in the order German, English, Russian, Czech, so a new row needs all four in that order.
 */
#include "scheduler/VEL_Scheduler_Lang.h"

namespace kestova::scheduler {

// The table is a function-local static: it is built once, on the first call, with initialisation
// that is thread-safe in C++11 and later. It lives until the program ends, so callers may keep the
// returned reference.
const lang::TLangTable& TVELScheduler_Texts() {
    // Each row here holds an id and then exactly four texts. Ids with a ".Hint" suffix are rows of
    // their own next to the id they extend. Several texts end in a colon and a space, and that
    // ending is part of the stored text. The view buttons' single letters are the same in all four
    // languages.
    static const lang::TLangTable table(
        "TVELScheduler",
        {
            {"IDS_4", "Nur: ", "Only: ", "Только: ", "Pouze: "},
            {"IDS_13", "Ausgewählter Zeitraum: ", "Selected time period:", "Выбранный период: ",
             "Vybrané období: "},
            {"IDS_29",
             "Ausgewähltes Datum: ", "Selected date: ", "Выбранная дата: ", "Vybrané datum: "},
            {"IDS_31", "Heute: ", "Today: ", "Сегодня: ", "Dnes: "},
            {"IDS_209", "Kestova Halvana beenden?",
             "Are you sure you wish to quit Kestova Scheduler?",
             "Вы действительно хотите завершить Kestova Планировщик?",
             "Opravdu chcete ukončit Kestova Plánovač?"},
            {"Caption", "Terminplaner", "Scheduler", "Планировщик", "Plánovač"},
            {"JvLabWaitingroom", "Wartezimmer", "Waiting room", "Зал ожидания", "Čekárna"},
            {"LabEventRequest", "Wunschtermine", "Appointment requests", "Пожелания записи",
             "Žádosti o termín"},
            {"JvLabPrintScheduler", "Kalender drucken", "Print calendar", "Печать календаря",
             "Tisk kalendáře"},
            {"JvLabEventSearch", "Freien Termin suchen", "Find a free slot",
             "Найти свободное время", "Hledat volný termín"},
            {"JvLabDayInfo", "Tagesinfo", "Day information", "Информация дня", "Informace dne"},
            {"Label1", "Patientensuche", "Patient search", "Поиск пациента", "Hledání pacienta"},
            {"LabInfoDay", "Tagesinfo", "Day information", "Информация дня", "Informace dne"},
            {"LabInfoWaitList", "Wartezimmer", "Waiting room", "Зал ожидания", "Čekárna"},
            {"LabResources",
             "Kalender Auswahl:", "Calendar selection:", "Выбор календарей:", "Výběr kalendářů:"},
            {"cxBtnResources", "Definieren", "Define", "Настроить", "Nastavit"},
            {"cxBtnAllResources", "Alle", "All", "Все", "Vše"},
            {"LabView", "Ansicht: ", "View: ", "Вид: ", "Zobrazení: "},
            {"cxBtnViewDay", "T", "T", "T", "T"},
            {"cxBtnViewDay.Hint", "Tagesansicht", "Daily view", "Дневной вид", "Denní zobrazení"},
            {"cxBtnViewWeek", "W", "W", "W", "W"},
            {"cxBtnViewWeek.Hint", "Ansicht als Arbeitswoche", "Work week view", "Рабочая неделя",
             "Pracovní týden"},
            {"cxBtnViewGantt", "Z", "Z", "Z", "Z"},
            {"cxBtnViewGantt.Hint", "Ansicht als Zeitstrahl", "Time grid view", "Временная шкала",
             "Časová osa"},
            {"cxMemNoResources.1", "Es sind keine Ressourcen vorhanden oder aktiv.",
             "There are no resources or they aren't active. ",
             "Нет календарей или ни один из них не активен.",
             "Nejsou k dispozici žádné kalendáře nebo nejsou aktivní."},
            {"cxMemNoResources.2", "Bitte in Einstellungen Kalender anlegen oder aktivieren.",
             "Please create or activate calendars in program settings.",
             "Создайте или активируйте календари в настройках программы.",
             "Vytvořte nebo aktivujte kalendáře v nastavení programu."},
            {"LabLoading", "Termine werden geladen …", "Loading appointments …",
             "Загрузка записей …", "Načítání termínů …"},
            {"mEvents", "Termine", "Appointments", "Записи", "Termíny"},
            {"miPrintSchedler", "Kalender drucken", "Print calendar", "Печать календаря",
             "Tisk kalendáře"},
            {"miPrintList", "Terminliste drucken", "Print appointment list",
             "Печать списка записей", "Tisk seznamu termínů"},
        });
    // Every call returns this same object, never a copy.
    return table;
}

} // namespace kestova::scheduler
