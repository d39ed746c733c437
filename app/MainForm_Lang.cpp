/*
 * Builds, once, the main window's language table. Each entry maps a text id to its German,
 * English, Russian and Czech wording, in that order, which matches language numbers 1 to 4. The
 * ids are the menu and item names that retranslate sets. Caption is the window title. IDS_1 to
 * IDS_5 are the messages for the missing user guide, the missing import program, and the backup
 * and update warnings of the maintenance watch.
 */
#include "app/MainForm_Lang.h"

namespace kestova::app {

// Every caller gets the same table, built on the first call.
const lang::TLangTable& MainForm_Texts() {
    // As a function-local static, the table is initialised once, even with concurrent first calls,
    // and lives until the program ends. Its name matches the object name the main window sets for
    // itself.
    static const lang::TLangTable table(
        "TMain",
        {
            {"IDS_1", "Anleitung für den Halvana konnte nicht gefunden werden!",
             "Could not find the user quide.", "Руководство пользователя не найдено.",
             "Uživatelskou příručku se nepodařilo najít."},
            {"IDS_2", "Programm zum Import von Patientendaten",
             "The import program for patient data", "Программа импорта данных пациентов",
             "Program pro import údajů pacientů"},
            {"IDS_3", "nicht gefunden!", "was not found!", "не найдена!", "nebyl nalezen!"},
            {"IDS_4", "Das System muss gesichert werden und wird in 5 Minuten heruntergefahren.",
             "The system must be backuped and will shut down automatically in 5 minutes.",
             "Систему необходимо сохранить, она автоматически завершит работу через 5 минут.",
             "Systém musí být zálohován a za 5 minut se automaticky ukončí."},
            {"IDS_5", "Das System muss upgedated werden und wird in 5 Minuten heruntergefahren.",
             "The system must be updated and will shut down automatically in 5 minutes.",
             "Систему необходимо обновить, она автоматически завершит работу через 5 минут.",
             "Systém musí být aktualizován a za 5 minut se automaticky ukončí."},
            {"Caption", "Kestova  Halvana", "Kestova  Scheduler", "Kestova  Планировщик",
             "Kestova  Plánovač"},
            {"mFile", "Datei", "File", "Файл", "Soubor"},
            {"miExit", "Beenden", "Exit", "Выход", "Konec"},
            {"mSystem", "System", "System", "Система", "Systém"},
            {"miSettings", "Einstellungen", "Settings", "Настройки", "Nastavení"},
            {"mPatients", "Patienten", "Patients", "Пациенты", "Pacienti"},
            {"mReports", "Auswertungen", "Reports", "Отчёты", "Přehledy"},
            {"miConflicts", "Terminkonflikte", "Appointment conflicts", "Конфликты записей",
             "Konflikty termínů"},
            {"mImport", "Importieren", "Import", "Импорт", "Import"},
            {"miPatientData", "Patientendaten", "Patient data", "Данные пациентов",
             "Údaje pacientů"},
            {"mHelp", "Hilfe", "Info", "Справка", "Nápověda"},
            {"miManual", "Handbuch", "User guide", "Руководство пользователя",
             "Uživatelská příručka"},
            {"miAbout", "Über Kestova Halvana", "About Kestova Scheduler",
             "О программе Kestova Планировщик", "O programu Kestova Plánovač"},
            {"mWindow", "Fenster", "Window", "Окна", "Okna"},
            {"mLanguage", "Sprache", "Language", "Язык", "Jazyk"},
            {"meGerman", "Deutsch", "German", "Немецкий", "Němčina"},
            {"meEnglish", "Englisch", "English", "Английский", "Angličtina"},
            {"meRussian", "Russisch", "Russian", "Русский", "Ruština"},
            {"meCzech", "Tschechisch", "Czech", "Чешский", "Čeština"},
        });
    // The returned reference stays valid for the rest of the program.
    return table;
}

} // namespace kestova::app
