/*
 * Holds the texts of the settings window's frame, tabs, general sub-tabs and messages in one table
 * named after the window. Each row is a text id followed by that text in German, English, Russian
 * and Czech, in that order.
 */
#include "admin/VEL_SchedulerSettings_Lang.h"

namespace kestova::admin {

// The table is a function-local static: it is built on the first call and shared by every later
// call. C++ guarantees that this first construction happens once, even when threads call at the
// same time.
const lang::TLangTable& TVELSchedulerSettings_Texts() {
    // Ids mostly repeat the member name of the widget they label, such as BtnHome or tsFarben,
    // while messages use IDS_ numbers. Leading and trailing spaces, as in the group-box titles,
    // are part of the text in every language. IDS_33 names the time-scale steps 5, 10, 15, 20 and
    // 30 in its wording, so a change to the allowed steps means changing all four translations
    // too.
    static const lang::TLangTable table(
        "TVELSchedulerSettings",
        {
            {"Caption", "Einstellungen", "Settings", "Настройки", "Nastavení"},
            {"LabHeader", "EINSTELLUNGEN", "SETTINGS", "НАСТРОЙКИ", "NASTAVENÍ"},
            {"BtnHome", "Home", "Home", "Домой", "Domů"},
            {"tsAllgemein", "Allgemein", "General", "Общие", "Obecné"},
            {"tsKalender", "Kalender", "Calendar", "Календари", "Kalendáře"},
            {"tsArbeitszeiten", "Arbeitszeiten", "Working times", "Рабочее время", "Pracovní doba"},
            {"tsBehandlungen", "Behandlungen", "Treatments", "Процедуры", "Ošetření"},
            {"tsBenutzer", "Benutzer", "User", "Пользователи", "Uživatelé"},
            {"tsHalvana", "Halvana", "Halvana", "Halvana", "Halvana"},
            {"tsFeiertage", "Feiertage", "Holidays", "Праздники", "Svátky"},
            {"tsFarben", "Farben", "Colours", "Цвета", "Barvy"},
            {"tsSonstiges", "Sonstiges", "Other", "Прочее", "Ostatní"},
            // "Halvana"
            {"grpKalenderblatt", " Kalenderblatt ", " Calendar view ", " Вид календаря ",
             " Zobrazení kalendáře "},
            {"LabTimeScale", " Zeitintervall / Zeitskala des Kalenders", " Scheduler time scale ",
             " Временной интервал календаря", " Časové měřítko kalendáře"},
            {"LabMinuten", "Minuten", "Minutes", "минут", "minut"},
            {"cxCBWorkTimeOnly", " Nur Arbeitszeiten anzeigen", " Show only work time ",
             " Показывать только рабочее время", " Zobrazit jen pracovní dobu"},
            {"grpSystem", " System ", " System ", " Система ", " Systém "},
            {"LabRefresh", " Automatische Aktualisierung der Termine",
             " Automatic update of appointments ", " Автоматическое обновление записей",
             " Automatická aktualizace termínů"},
            {"cxCBRefreshOn", "Aktiv", "Active", "Включено", "Aktivní"},
            {"LabSek", "[Sek]", "[Sec]", "[сек]", "[s]"},
            {"LabWaitingLimit", "Wartezeitlimit", "Waiting time limit", "Предел ожидания",
             "Limit čekací doby"},
            {"BtnStandard", "Standard Einstellungen", "Default settings", "Стандартные настройки",
             "Výchozí nastavení"},
            {"BtnSaveSettings", "Einstellungen speichern", "Save settings", "Сохранить настройки",
             "Uložit nastavení"},
            {"LabPreview", "Kalenderblatt - Vorschau", "Scheduler preview",
             "Предпросмотр календаря", "Náhled kalendáře"},
            // "Farben"
            {"BtnNewColor", "Neue Farbe", "New colour", "Новый цвет", "Nová barva"},
            {"BtnDeleteColor", "Farbe löschen", "Delete colour", "Удалить цвет", "Smazat barvu"},
            {"cxCBUserColors", "Nur benutzerdefinierte Farben verwenden",
             "Use only user defined colours", "Использовать только свои цвета",
             "Používat jen vlastní barvy"},
            // "Sonstiges"
            {"grpPatientData", "Patientenverwaltung", "Patient data", "Данные пациентов",
             "Údaje pacientů"},
            {"cxCBAutoPatId", "Patienten ID automatisch erzeugen mit folgender Regel",
             "Generate patient ID automatically with the following rule ",
             "Создавать ID пациента автоматически по правилу",
             "Vytvářet ID pacienta automaticky podle pravidla"},
            // messages
            {"IDS_18", "Fehler bei Übernahme!", "Error by handing over data!",
             "Ошибка при сохранении данных!", "Chyba při převzetí dat!"},
            {"IDS_32", "Fehler beim Zurücksetzen!", "Error by getting default data!",
             "Ошибка при восстановлении стандартных значений!",
             "Chyba při obnovení výchozích hodnot!"},
            {"IDS_33", "Geben Sie 5, 10, 15, 20 oder 30 ein!", "Please enter 5, 10, 15, 20 or 30!",
             "Введите 5, 10, 15, 20 или 30!", "Zadejte 5, 10, 15, 20 nebo 30!"},
            {"IDS_120", "Diese Farbe existiert schon ...", "This color already exists!",
             "Этот цвет уже существует!", "Tato barva již existuje!"},
            {"IDS_124", "Diese Farbe wirklich entfernen?",
             "Do you really want to delete the color?", "Действительно удалить этот цвет?",
             "Opravdu odstranit tuto barvu?"},
        });
    // Callers may keep this reference for the life of the program, since the static is never
    // rebuilt.
    return table;
}

} // namespace kestova::admin
