/*
 * Holds the texts of the holiday settings page: rows of a key followed by the German, English,
 * Russian and Czech text. Some texts take arguments. lbl_Hinweis gets the list address in %1, and
 * BadDateLine gets the line number, the file name and the bad value in %1 to %3. IDS_57 and IDS_58
 * are joined around a file name. The table is built on the first call and reused after that.
 */
#include "admin/VEL_SettingsHolidays_Lang.h"

namespace kestova::admin {

const lang::TLangTable& TVELSettingsHolidays_Texts() {
    static const lang::TLangTable table(
        "TVELSettingsHolidays",
        {
            {"Caption", "Feiertage", "Holidays", "Праздники", "Svátky"},
            {"IDS_51", "Wollen Sie den Feiertag löschen?", "Do you want to delete the holiday?",
             "Удалить праздник?", "Chcete smazat svátek?"},
            {"IDS_57", "Bei der Prüfung der Datei ", "With the validation of the file ",
             "При проверке файла ", "Při kontrole souboru "},
            {"IDS_58", " ist ein Fehler aufgetreten.", " an error occured.", " произошла ошибка.",
             " došlo k chybě."},
            {"BadDateLine",
             "Zeile %1 der Datei %2 enthält kein gültiges Datum: \"%3\". Es wurde kein Feiertag "
             "importiert.",
             "Line %1 of the file %2 holds no valid date: \"%3\". No holiday was imported.",
             "Строка %1 файла %2 не содержит допустимой даты: \"%3\". Ни один праздник не "
             "импортирован.",
             "Řádek %1 souboru %2 neobsahuje platné datum: \"%3\". Nebyl importován žádný svátek."},
            {"lbl_Hinweis",
             "Bitte geben Sie die Feiertage ein oder importieren Sie sie als CSV-Datei. <a "
             "href=\"%1\">Gesetzliche Feiertage in Deutschland</a>",
             "Please enter the holidays or import them as a csv-File. <a href=\"%1\">Legal "
             "holidays of Germany</a>",
             "Введите праздники или импортируйте их из файла CSV. <a href=\"%1\">Официальные "
             "праздники Германии</a>",
             "Zadejte svátky nebo je importujte ze souboru CSV. <a href=\"%1\">Státní svátky v "
             "Německu</a>"},
            {"colDatum", "Datum", "Date", "Дата", "Datum"},
            {"colFeiertag", "Feiertag", "Holiday", "Праздник", "Svátek"},
            {"BtnNeuerFeiertag", "Neuer Feiertag", "New holiday", "Новый праздник", "Nový svátek"},
            {"BtnFeiertagLoeschen", "Feiertag löschen", "Delete holiday", "Удалить праздник",
             "Smazat svátek"},
            {"BtnImportieren", "Feiertage importieren", "Import holidays", "Импорт праздников",
             "Importovat svátky"},
            {"FileFilter", "CSV-Dateien (*.csv *.txt);;Alle Dateien (*)",
             "CSV files (*.csv *.txt);;All files (*)", "Файлы CSV (*.csv *.txt);;Все файлы (*)",
             "Soubory CSV (*.csv *.txt);;Všechny soubory (*)"},
        });
    // Returns a reference to the static table, valid until the program ends, so the rows are never
    // copied.
    return table;
}

} // namespace kestova::admin
