/*
 * Builds the language table of the shared data module: seven texts keyed IDS_6 to IDS_12, each
 * given in German, English, Russian and Czech, in that order.
 */
#include "data/VEL_DataModul_Lang.h"

namespace kestova::data {

// Hands out a reference to one table that lives until the program ends, so callers may keep the
// reference instead of calling again.
const lang::TLangTable& TDM_Texts() {
    // A function-local static is built on the first call only, and the language makes concurrent
    // first calls build it once. The table is named TDM. Each entry is its key, then one text per
    // language, always in the same language order. IDS_10 ends with a colon and a space in every
    // language, so text appended after it reads on.
    static const lang::TLangTable table(
        "TDM", {
                   {"IDS_6", "Termin liegt außerhalb der Arbeitszeit!",
                    "Appointment is not in working time range!", "Запись вне рабочего времени!",
                    "Termín je mimo pracovní dobu!"},
                   {"IDS_7", "Die Terminart ist in diesem Zeitraum nicht zulässig!",
                    "The appointment type is not valid in this space of time!",
                    "Этот вид записи не допускается в данный промежуток времени!",
                    "Tento druh termínu není v tomto časovém úseku povolen!"},
                   {"IDS_8", "Die maximale Anzahl paralleler Termine ist überschritten!",
                    "The maximal number of parallel appointments exceeded!",
                    "Превышено максимальное число параллельных записей!",
                    "Byl překročen maximální počet souběžných termínů!"},
                   {"IDS_9", "Der Zeitraum ist durch einen internen Termin gesperrt!",
                    "This time period is locked by a general appointment!",
                    "Этот промежуток времени заблокирован внутренней записью!",
                    "Tento časový úsek je blokován interním termínem!"},
                   {"IDS_10", "Lade Arbeitszeiten für: ", "Load working times for: ",
                    "Загрузка рабочего времени для: ", "Načítání pracovní doby pro: "},
                   {"IDS_11", "Das System wird gerade gesichert. Bitte versuchen Sie es später.",
                    "System backup is currently taking place. Please try again later.",
                    "Идёт резервное копирование системы. Пожалуйста, повторите попытку позже.",
                    "Právě probíhá záloha systému. Zkuste to prosím později."},
                   {"IDS_12", "Das System wird gerade upgedated. Bitte versuchen Sie es später.",
                    "The system is currently being updated. Please try again later.",
                    "Идёт обновление системы. Пожалуйста, повторите попытку позже.",
                    "Systém se právě aktualizuje. Zkuste to prosím později."},
               });
    return table;
}

} // namespace kestova::data
