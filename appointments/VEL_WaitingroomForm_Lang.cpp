/*
 * A static table of this window's texts, built on its first use. Each entry is a key followed by
 * four translations. The window looks texts up by key in its text method. The keys must match the
 * ids in ColumnCaptions, the literals used in retranslate, and the menu actions' object names.
 * Column ids left empty in ColumnCaptions need no entry here.
 */
#include "appointments/VEL_WaitingroomForm_Lang.h"

namespace kestova::appointments {

const lang::TLangTable& TVELWaitingroomFM_Texts() {
    // A function-local static is built once, on the first call, and shared by every later call.
    static const lang::TLangTable table(
        "TVELWaitingroomFM",
        {
            {"Caption", "Wartezimmer", "Waiting room", "Зал ожидания", "Čekárna"},
            {"PanWaiting", "Wartende Patienten", "Patients waiting", "Ожидающие пациенты",
             "Čekající pacienti"},
            {"LabSortByResource",
             "Wartende Patienten für (Kalender):", "Patients waiting for resource:",
             "Ожидающие пациенты (календарь):", "Čekající pacienti pro kalendář:"},
            {"colPatient", "Patient", "Patient", "Пациент", "Pacient"},
            {"colEventStart", "Terminstart [Datum / Uhrzeit]", "Appointment begin [date / time]",
             "Начало записи [дата / время]", "Začátek termínu [datum / čas]"},
            {"colTreatment", "Behandlung", "Treatment", "Лечение", "Ošetření"},
            {"colResource", "Ressource", "Resource", "Календарь", "Kalendář"},
            {"colWaiting", "Wartezeit", "Waiting time", "Время ожидания", "Čekací doba"},
            {"colWaitingtime", "Wartez.", "Wait.", "Ожид.", "Čekání"},
            {"WaitingroomEmpty", "<Niemand im Wartezimmer>", "<Nobody in the waiting room>",
             "<В зале ожидания никого нет>", "<V čekárně nikdo není>"},
            {"cxBtnShowEvent.1", "Schließen und ", "Close window and ", "Закрыть окно и ",
             "Zavřít okno a "},
            {"cxBtnShowEvent.2", "Termin anzeigen", "show appointment", "показать запись",
             "zobrazit termín"},
            {"cxBtnClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            {"pUpWaiShowEvent", "Termin aufrufen", "Show appointment", "Открыть запись",
             "Otevřít termín"},
            {"pUpWaiInTreatment", "Patient in Behandlung", "Patient in treatment",
             "Пациент на приёме", "Pacient v ošetření"},
            {"pUpWaiEvtFinished", "Termin abgeschlossen", "Appointment finished",
             "Запись завершена", "Termín ukončen"},
            {"pUpWaiEvtDiscontinued", "Termin abgebrochen", "Appointment cancelled",
             "Запись прервана", "Termín přerušen"},
            {"IDS_0", "Bitte wählen Sie einen Patienten.", "Please select a patient.",
             "Пожалуйста, выберите пациента.", "Vyberte prosím pacienta."},
            {"IDS_1", "Alle", "All", "Все", "Vše"},
        });
    // Returned by reference; the table lives until the program ends.
    return table;
}

} // namespace kestova::appointments
