/*
 * Serves the working-times page's texts from one table looked up by id, each row giving German,
 * English, Russian and Czech in that order. IDS_0 to IDS_2 caption the bands of the last three
 * kinds of day, and IDS_29 names the general working-times row. IDS_49 and IDS_50 are the warning
 * and the question shown on model deletion.
 */
#include "admin/VEL_SettingsWorkingTimes_Lang.h"

namespace kestova::admin {

// The keys are the ids the page passes to text(). retranslate builds the band ids as "IDS_"
// followed by day − 7, so for days 7, 8 and 9 the rows IDS_0, IDS_1 and IDS_2 must exist.
const lang::TLangTable& TVELSettingsWorkingTimes_Texts() {
    // A function-local static, built once on the first call; every call returns the same table, so
    // the reference can be kept.
    static const lang::TLangTable table(
        "TVELSettingsWorkingTimes",
        {
            {"Caption", "Arbeitszeiten", "Working times", "Рабочее время", "Pracovní doba"},
            {"IDS_0", "Feiertag", "Holiday", "Праздник", "Svátek"},
            // The even and odd days had no English text; they got one, so the bands can be
            // told apart in every language.
            {"IDS_1", "gerade Tage", "even days", "чётные дни", "sudé dny"},
            {"IDS_2", "ungerade Tage", "odd days", "нечётные дни", "liché dny"},
            {"IDS_29", "Allgemeine Arbeitszeit", "General working times", "Общее рабочее время",
             "Obecná pracovní doba"},
            {"IDS_49",
             "Bei den allgemeinen Arbeitszeiten muss mindestens 1 Arbeitsmodell existieren!",
             "There must exist at least 1 working time definition!",
             "Для общего рабочего времени должна существовать хотя бы 1 модель!",
             "U obecné pracovní doby musí existovat alespoň 1 model!"},
            {"IDS_50", "Wollen Sie das Arbeitszeitmodell löschen?",
             "Do you want to delete the working time definition?",
             "Удалить модель рабочего времени?", "Chcete smazat model pracovní doby?"},
            {"IDS_126", "alle Termine", "all appointments ", "все записи", "všechny termíny"},
            {"lbl_Hinweis",
             "Kalender selektieren und in der unteren Tabelle die Arbeitszeiten anlegen.",
             "Select a calendar and define the working times for that resource in the table "
             "below.",
             "Выберите календарь и задайте для него рабочее время в таблице ниже.",
             "Vyberte kalendář a v tabulce níže zadejte jeho pracovní dobu."},
            {"cxLabelArbeitszeiten",
             "Bitte legen Sie die allgemeinen Arbeitszeiten für jeden Wochentag fest. Für "
             "gewählte Zeiten können Sie die Terminarten einschränken. Jeder Kalender kann "
             "abweichende Arbeitszeiten mit mehreren Beginn- und Endzeiten haben. Hat ein "
             "Kalender kein Arbeitszeitmodell, gelten die allgemeinen Arbeitszeiten.",
             "Please set general working times for each weekday. You have the possibility to "
             "specify appointment types for a selected time.You can also define special "
             "working times for each calendar. If there is no working time definition for a "
             "calendar, the general working times will be used.",
             "Задайте общее рабочее время для каждого дня недели. Для выбранного времени можно "
             "ограничить виды записей. Каждый календарь может иметь собственное рабочее время "
             "с несколькими началами и окончаниями. Если у календаря нет модели, действует "
             "общее рабочее время.",
             "Nastavte obecnou pracovní dobu pro každý den v týdnu. Pro zvolené časy můžete "
             "omezit druhy termínů. Každý kalendář může mít vlastní pracovní dobu s několika "
             "začátky a konci. Nemá-li kalendář žádný model, platí obecná pracovní doba."},
            {"colResource", "Mitarbeiter / Objekt", "Staff / Object", "Сотрудник / объект",
             "Pracovník / objekt"},
            {"colGroup", "Gruppe", "Group", "Группа", "Skupina"},
            {"bandTerminarten", "Terminarten", "Appointment types", "Виды записей",
             "Druhy termínů"},
            {"colTerminarten", "Terminarten", "Appointment types", "Виды записей", "Druhy termínů"},
            {"colMaxTermine", "Parallele Termine möglich", "Parallel appointments possible",
             "Возможно параллельных записей", "Možné souběžné termíny"},
            {"colBeginn", "Beginn", "Start", "Начало", "Začátek"},
            {"colEnde", "Ende", "Finish", "Конец", "Konec"},
            {"BtnNeuesModell", "Neues Arbeitszeitmodell", "New working time definition",
             "Новая модель рабочего времени", "Nový model pracovní doby"},
            {"BtnModellLoeschen", "Arbeitszeitmodell löschen", "Delete working time definition",
             "Удалить модель рабочего времени", "Smazat model pracovní doby"},
        });
    // colBeginn and colEnde are reused for each of the ten kinds of day, while the first seven
    // bands take weekday names from the locale rather than from this table. IDS_126 is handed to
    // TerminartenText each time a types cell is painted.
    return table;
}

} // namespace kestova::admin
