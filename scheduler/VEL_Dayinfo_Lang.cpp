/*
 * Builds the text table of the day information window once, on the first call, and returns that
 * same table on every later call. Each row holds an id followed by its German, English, Russian
 * and Czech wording; the window looks texts up by id, and for its buttons and columns the ids are
 * the widget and column names.
 */
#include "scheduler/VEL_Dayinfo_Lang.h"

namespace kestova::scheduler {

const lang::TLangTable& TVELDayinfo_Texts() {
    static const lang::TLangTable table(
        "TVELDayinfo",
        {
            {"Caption", "Tagesinfo", "Message of the day", "Информация дня", "Zpráva dne"},
            {"ColDate", "Datum", "Date", "Дата", "Datum"},
            {"ColText", "Information", "Information", "Информация", "Informace"},
            {"NoData", "<Keine Daten zum Anzeigen>", "<No data to display>",
             "<Нет данных для отображения>", "<Žádná data k zobrazení>"},
            {"cxBtnSaveEvtRequest", "Neue Tagesinfo", "New message", "Новое сообщение",
             "Nová zpráva"},
            {"cxButton1", "Tagesinfo löschen", "Delete message", "Удалить сообщение",
             "Smazat zprávu"},
            {"sBitBtn1", "OK", "OK", "OK", "OK"},
            {"sBitBtn2", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
        });
    return table;
}

} // namespace kestova::scheduler
