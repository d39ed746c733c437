/*
 * Builds the patient appointment list window's text table once, on the first call, and hands the
 * same table back by reference on every later call. Each entry pairs a text id with one text per
 * language, always in the same column order. Some texts carry a %1 placeholder that the caller
 * fills in. The report titles end in ": " because the search field's text is written straight
 * after them.
 */
#include "patients/VEL_PatientList_Lang.h"

namespace kestova::patients {

const lang::TLangTable& TVELPatientList_Texts() {
    // A function-local static is built only once, on the first call, and C++ makes that first
    // build safe against concurrent callers. The row order is id first, then German, English,
    // Russian and Czech.
    static const lang::TLangTable table(
        "TVELPatientList",
        {
            {"Caption", "Patienten-Terminliste", "Appointments of patient", "Записи пациента",
             "Termíny pacienta"},
            {"LabPatient", "Patient:", "Patient:", "Пациент:", "Pacient:"},
            {"LabSearchHint", "(Suche nach Name, Geburtsdatum oder Patient ID)",
             "(Search by surname, birthday or patient ID)",
             "(Поиск по фамилии, дате рождения или ID пациента)",
             "(Hledání podle příjmení, data narození nebo ID pacienta)"},
            {"Searching", "Suche läuft …", "Searching …", "Идёт поиск …", "Hledá se …"},
            // the result list
            {"ColPatientId", "ID", "ID", "ID", "ID"},
            {"ColTitel", "Titel", "Title", "Титул", "Titul"},
            {"ColNachname", "Nachname", "Surname", "Фамилия", "Příjmení"},
            {"ColVorname", "Vorname", "First name", "Имя", "Jméno"},
            {"ColGeschlecht", "Geschl.", "Sex", "Пол", "Pohlaví"},
            {"ColGeburtsdatum", "Geburtsdatum", "Date of birth", "Дата рождения", "Datum narození"},
            {"FooterFound", "# Gefunden: %1", "# Found: %1", "# Найдено: %1", "# Nalezeno: %1"},
            {"FooterMore", "# Gefunden: mehr als %1 (Suche genauer eingeben)",
             "# Found: more than %1 (narrow the search)", "# Найдено: больше %1 (уточните поиск)",
             "# Nalezeno: více než %1 (upřesněte hledání)"},
            // the appointment lists
            {"TabEvents", "Aktuelle Termine", "Current and future appointments",
             "Текущие и будущие записи", "Aktuální a budoucí termíny"},
            {"TabEventsAll", "Alle Termine", "All appointment ", "Все записи", "Všechny termíny"},
            {"ColDatum", "Datum", "Date", "Дата", "Datum"},
            {"ColVon", "Von (Uhrzeit)", "From (time)", "С (время)", "Od (čas)"},
            {"ColBis", "Bis (Uhrzeit)", "To (time)", "До (время)", "Do (čas)"},
            {"ColBehandlung", "Behandlung", "Treatment", "Лечение", "Ošetření"},
            {"ColBetreff", "Betreff", "Subject", "Тема", "Předmět"},
            {"FooterEvents", "# %1", "# %1", "# %1", "# %1"},
            {"cxBtnPrint", "Drucken", "Print", "Печать", "Tisk"},
            {"cxBtnClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            // report titles, followed by the search field's text
            {"IDS_0",
             "Aktuelle Termine für Patient: ", "Current and future appointments for patient: ",
             "Текущие и будущие записи пациента: ", "Aktuální a budoucí termíny pacienta: "},
            {"IDS_1", "Alle Termine des Patienten: ", "All appointments from patient: ",
             "Все записи пациента: ", "Všechny termíny pacienta: "},
        });
    // The reference stays valid for the rest of the program, so callers may keep it.
    return table;
}

} // namespace kestova::patients
