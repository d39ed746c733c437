/*
 * Builds the text table of the appointment list once, on the first call, and returns that same
 * table on every later call. Each row is an id followed by its German, English, Russian and Czech
 * wording. The ids named after grid columns must match ColumnIds in the list, which reads the
 * captions in enum order. The IDS_ ids are the fragments the list joins into the print title, the
 * yes and no of the patient column, the entry for all calendars and the empty-date warning.
 */
#include "scheduler/VEL_EventList_Lang.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELEventList_Texts() {
    // IDS_1, IDS_2 and IDS_3 end in a space because PrintTitle puts the calendar name and the
    // dates straight after them.
    static const lang::TLangTable table(
        "TVELEventList",
        {
            {"Caption", "Termin Liste", "Appointments by resource", "Записи по ресурсам",
             "Termíny podle zdrojů"},
            {"LabResource", "Kalender:", "Resource:", "Календарь:", "Kalendář:"},
            {"LabStart", "Zeitraum - von:", "Time period - from:", "Период - с:", "Období - od:"},
            {"LabFinish", "Bis:", "To:", "По:", "Do:"},
            {"cxButton1", "OK", "OK", "OK", "OK"},
            {"cxBtnPrint", "Drucken", "Print", "Печать", "Tisk"},
            {"cxBtnClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            {"cxGridEventListDATE", "Datum", "Date", "Дата", "Datum"},
            {"cxGridEventListSC_EVENTSTART", "Von [hh:mm]", "From [hh:mm]", "С [чч:мм]",
             "Od [hh:mm]"},
            {"cxGridEventListSC_EVENTFINISH", "Bis [hh:mm]", "To [hh:mm]", "До [чч:мм]",
             "Do [hh:mm]"},
            {"cxGridEventListPE", "Patienten Termin", "Patient appoint.", "Запись пациента",
             "Termín pacienta"},
            {"cxGridEventListPATIENT", "Patient", "Patient", "Пациент", "Pacient"},
            {"cxGridEventListGESCHLECHT", "Geschl.", "Sex", "Пол", "Pohlaví"},
            {"cxGridEventListGEBURTSDATUM", "Geb.Datum", "Date of birth", "Дата рожд.",
             "Datum nar."},
            {"cxGridEventListSC_EVENTSUBJECT", "Betreff", "Subject", "Тема", "Předmět"},
            {"cxGridEventListPH_TREATMENTID", "Behandlung", "Treatment", "Лечение", "Ošetření"},
            {"cxGridEventListSTATUS", "Patienten-/ Terminstatus", "Patient / appoint. status",
             "Статус пациента / записи", "Stav pacienta / termínu"},
            {"cxGridEventListResourceNames", "Eingetragene Kalender", "Related calendars",
             "Связанные календари", "Zapsané kalendáře"},
            {"cxGridEventListSC_EVENTID", "SC_EVENTID", "SC_EVENTID", "SC_EVENTID", "SC_EVENTID"},
            {"cxGridEventListKalender", "Kalender", "Calendar", "Календарь", "Kalendář"},
            {"NoData", "<Keine Daten zum Anzeigen>", "<No data to display>",
             "<Нет данных для отображения>", "<Žádná data k zobrazení>"},
            {"IDS_1", "Termine für Kalender: ", "Appointments for resource: ",
             "Записи для календаря: ", "Termíny pro kalendář: "},
            {"IDS_2", "Von ", "From ", "С ", "Od "},
            {"IDS_3", "bis ", "to ", "по ", "do "},
            {"IDS_5", "ALLE KALENDER", "ALL RESOURCES", "ВСЕ КАЛЕНДАРИ", "VŠECHNY KALENDÁŘE"},
            {"IDS_6", "Nein", "No", "Нет", "Ne"},
            {"IDS_7", "Bitte geben Sie ein Datum ein!", "Please select a date!",
             "Пожалуйста, выберите дату!", "Zadejte prosím datum!"},
            {"IDS_8", "Ja", "Yes", "Да", "Ano"},
        });
    // The SC_EVENTID caption is the same in every language; the column it heads starts hidden.
    return table;
}

} // namespace kestova::scheduler
