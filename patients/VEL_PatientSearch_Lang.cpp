/*
 * Holds the search box's texts under the table name "TPatientSearch": each entry is an id followed
 * by its German, English, Russian and Czech text, and TPatientSearchBox::text looks them up by id.
 * Ids ending in ".Hint" are tooltips, the Col ids are the captions of the found-persons columns,
 * and FooterCount keeps the placeholder %1 for the row count in every language.
 */
#include "patients/VEL_PatientSearch_Lang.h"

namespace kestova::patients {

const lang::TLangTable& TPatientSearch_Texts() {
    // A function-local static builds the table on the first call, and every later call returns
    // that same table.
    static const lang::TLangTable table(
        "TPatientSearch",
        {
            {"LabSearchHint", "(Suche nach Name, Geburtsdatum oder Patient ID)",
             "(Search by surname, date of birth or patient ID)",
             "(Поиск по фамилии, дате рождения или ID пациента)",
             "(Hledání podle příjmení, data narození nebo ID pacienta)"},
            {"cxBtnEmptyPatientSearch", "-", "-", "-", "-"},
            {"cxBtnEmptyPatientSearch.Hint", "Suche leeren", "Empty selection", "Очистить поиск",
             "Vyprázdnit hledání"},
            {"cxImageVIP.Hint", "VIP", "VIP", "VIP", "VIP"},
            {"cxBtnPatientEventList", "Terminliste", "Appointment list", "Список записей",
             "Seznam termínů"},
            {"cxBtnPatientEventList.Hint", "Terminliste des ausgewählten Patienten",
             "Appointments list for selected patient", "Список записей выбранного пациента",
             "Seznam termínů vybraného pacienta"},
            {"sBtnNewEvent", "Neuer Termin", "New appointment", "Новая запись", "Nový termín"},
            {"sBtnNewPatient", "Neuer Patient", "New patient", "Новый пациент", "Nový pacient"},
            {"ColPatientId", "ID", "ID", "ID", "ID"},
            {"ColTitel", "Titel", "Title", "Титул", "Titul"},
            {"ColNachname", "Nachname", "Surname", "Фамилия", "Příjmení"},
            {"ColVorname", "Vorname", "First name", "Имя", "Jméno"},
            {"ColGeschlecht", "Geschl.", "Sex", "Пол", "Pohlaví"},
            {"ColGeburtsdatum", "Geburtsdatum", "Date of birth", "Дата рождения", "Datum narození"},
            {"FooterCount", "Anzahl: %1", "Count: %1", "Количество: %1", "Počet: %1"},
        });
    return table;
}

} // namespace kestova::patients
