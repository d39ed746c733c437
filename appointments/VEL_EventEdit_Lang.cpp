/*
 * Holds the appointment editor's display texts in one shared table named "TVELEventEdit". Each row
 * pairs an id with the same text in German, English, Russian and Czech, in that order. The rows
 * are grouped by where they appear: the three pages, the patient page, the internal page, the grid
 * columns, the length pop-up, the search page, and the messages the editor shows in its dialogs.
 * The table is built on the first call and lives until the program ends, so every caller reads the
 * same rows.
 */
#include "appointments/VEL_EventEdit_Lang.h"

namespace kestova::appointments {

// Returns the editor's text table, built on the first call. Many ids are the object names of the
// editor's widgets, such as cxCheckBoxEventEditFilterTreatment, BtnRequestEvt, cxDBCheckBox1,
// AllDay and GroupBoxDuration. An id with a ".Hint" suffix belongs to the widget named before the
// dot. The IDS_ ids and EventGone/EventChanged have no widget and are looked up directly by the
// editing code. For example, LoadEvent shows EventGone when a stored appointment can no longer be
// read. chooseTreatment joins IDS_79 and IDS_80 with a line break into one question.
const lang::TLangTable& TVELEventEdit_Texts() {
    // A function-local static is constructed only when control first reaches it, and C++ makes
    // that initialisation happen once even if several threads call at the same time. The rows are
    // copied into the table once, not on every lookup. Texts such as "Kalender: " and "Mobil:
    // " keep their trailing spaces, and the patient labels IDS_361 to IDS_372 are handed to
    // PatientInfoLines unchanged. Any padding or separators they carry, such as the leading "; "
    // of IDS_366, therefore show up in the patient box. The embedded "\n" characters split the
    // longer messages over several dialog lines.
    static const lang::TLangTable table(
        "TVELEventEdit",
        {
            // Pages
            {"TS_EventPatient", "Patiententermin", "Patient appointment", "Пациент",
             "Termín pacienta"},
            {"TS_Intern", "Intern / Allgemein", "Internal / general", "Внутренняя",
             "Interní / obecný"},
            {"TS_Search", "Terminsuche", "Search free time", "Поиск времени",
             "Hledání volného termínu"},
            // Patient page
            {"LabOpenPatientManager", "mehr", "more", "ещё", "více"},
            {"BtnRemovePatient.Hint", "Patient entfernen", "Remove Patient", "Убрать пациента",
             "Odebrat pacienta"},
            {"LabSubject", "Betreff:", "Subject:", "Тема:", "Předmět:"},
            {"LabTreatment", "Behandlung:", "Treatment:", "Лечение:", "Ošetření:"},
            {"cxCheckBoxEventEditFilterTreatment",
             "Behandlungen filtern nach verlinkten Kalendern/Ressourcen",
             "Treatments filtered after linked Resources",
             "Фильтровать лечения по связанным календарям",
             "Filtrovat ošetření podle propojených kalendářů"},
            {"LabStart", "Beginn des Patiententermins:", "Start of patient appointment:",
             "Начало записи пациента:", "Začátek termínu pacienta:"},
            {"LabCalendars", "Kalender: ", "Calendars: ", "Календари: ", "Kalendáře: "},
            {"BtnEventSearch", "Termin suchen", "Search free time", "Найти время", "Hledat termín"},
            {"BtnRequestEvt", "Wunschtermin", "Preferred app.\ntime", "Желаемое\nвремя",
             "Požadovaný\ntermín"},
            {"BtnRequestEvt.Hint", "In Wunschterminliste eintragen",
             "Enter in list as preferred date and time", "Внести в список пожеланий",
             "Zapsat do seznamu požadovaných termínů"},
            {"LabNote", "Bermerkung / Info:", "Note:", "Примечание:", "Poznámka:"},
            {"BtnDelete", "Löschen", "Delete", "Удалить", "Smazat"},
            {"BtnSave", "Speichern", "Save", "Сохранить", "Uložit"},
            {"BtnCancel", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
            // Internal page
            {"LabTitle", "Betreff:", "Subject:", "Тема:", "Předmět:"},
            {"cxDBCheckBox1", "Zeit / Kalender sperren", "Lock time / resource",
             "Заблокировать время / календарь", "Zamknout čas / kalendář"},
            {"AllDay", "Ganztägig", "All day", "Весь день", "Celý den"},
            {"LabStartIntern",
             "Beginn des Termins:", "Start of appointment:", "Начало записи:", "Začátek termínu:"},
            {"LabNoteIntern", "Bemerkung / Info:", "Note:", "Примечание:", "Poznámka:"},
            // Grids
            {"ColCalendar", "Kalender", "Calendar", "Календарь", "Kalendář"},
            {"ColResource", "Kalender", "Resource", "Ресурс", "Zdroj"},
            {"ColGroup", "Gruppe", "Group", "Группа", "Skupina"},
            {"ColDate", "Datum", "Date", "Дата", "Datum"},
            {"ColStart", "Start", "Start", "Начало", "Začátek"},
            {"ColFinish", "Ende", "Finish", "Конец", "Konec"},
            {"ColTime", "Zeit", "Time", "Время", "Čas"},
            {"ColDuration", "Dauer [hh:mm]", "Duration", "Длительность", "Trvání"},
            {"BandStart", "Start", "Start", "Начало", "Začátek"},
            {"BandFinish", "Ende", "Finish", "Конец", "Konec"},
            // Length pop-up
            {"GroupBoxDuration", "Dauer", "Duration", "Длительность", "Trvání"},
            {"DauerTage", "Tage", "Days", "Дни", "Dny"},
            {"DauerStunden", "Stunden", "Hours", "Часы", "Hodiny"},
            {"DauerMinuten", "Minuten", "Minutes", "Минуты", "Minuty"},
            // Search page
            {"LabSUAbTag", "Suche ab:", "Search from:", "Искать с:", "Hledat od:"},
            {"LabSUAnzTage", "Für die nächsten ", "For the next", "На ближайшие", "Na příštích"},
            {"LabSUAnzTageEnd", "Tage.", "days. ", "дн.", "dní."},
            {"SUAnzTage.Hint", "Termine werden für die ausgewählte Anzahl der Tage angezeigt ",
             "Appointments will be shown in the range of the choosen number of days.",
             "Время показывается для выбранного числа дней.",
             "Termíny se zobrazí pro zvolený počet dní."},
            {"SUMO", "Mo", "Mon", "Пн", "Po"},
            {"SUDI", "Di", "Tue", "Вт", "Út"},
            {"SUMI", "Mi", "Wed", "Ср", "St"},
            {"SUDO", "Do", "Thu", "Чт", "Čt"},
            {"SUFR", "Fr", "Fri", "Пт", "Pá"},
            {"SUSA", "Sa", "Sat", "Сб", "So"},
            {"SUSO", "So", "Sun", "Вс", "Ne"},
            {"SUFE", "Feiertag", "Holiday", "Праздник", "Svátek"},
            {"SUFE.Hint", "Feiertage", "Holidays", "Праздничные дни", "Svátky"},
            {"LabSUCalendars", "Kalender: ", "Calendar:", "Календарь:", "Kalendář:"},
            {"ColSUDauer", "Dauer in Minuten", "Duration in minutes", "Длительность в минутах",
             "Trvání v minutách"},
            {"ColSUBeginn", "Beginn in Minuten nach Terminbeginn",
             "Start in minutes after start of appointment", "Начало в минутах после начала записи",
             "Začátek v minutách po začátku termínu"},
            {"cxBtnSearchEvent", "Suchen", "Search", "Искать", "Hledat"},
            {"LabSUResult", "Noch nicht vergebene Termine - Freie Zeiten:", "Free appointments:",
             "Ещё не занятое время:", "Dosud neobsazené termíny – volné časy:"},
            {"ColSUTag", "Tag", "Date", "Дата", "Den"},
            {"ColSUZeit", "Zeit", "Time", "Время", "Čas"},
            {"cxBtnSearchClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            {"BtnTakeResult", "Übernehmen", "Take over", "Применить", "Převzít"},
            // Messages
            {"IDS_339",
             "Sollen die Angaben erst als richtigen Termin abgespeichert werden, \ndamit der "
             "Wunschtermin mit dem eingetragenen Termin verlinkt werden kann?",
             "If you save the details in the appointment editor as existing appointment, \nthe "
             "preferred appointment time will be linked to this existing appointment.  \nDo you "
             "want to save the appointment?",
             "Сначала сохранить данные как настоящую запись, \nчтобы связать с ней желаемую "
             "запись?",
             "Uložit údaje nejprve jako skutečný termín, \naby mohl být požadovaný termín s "
             "tímto termínem propojen?"},
            {"IDS_0", "Soll der geöffnete Termin gespeichert werden?",
             "Do you want to save the open appointment?", "Сохранить открытую запись?",
             "Má se otevřený termín uložit?"},
            {"IDS_20", "Es kommt zu Konflikten mit diesem Termin!",
             "There are conflict(s) with the appointment!", "Эта запись вызывает конфликты!",
             "S tímto termínem vznikají konflikty!"},
            {"IDS_21", "Wollen Sie den Termin speichern?", "Do you want to save the appointment?",
             "Сохранить запись?", "Chcete termín uložit?"},
            {"IDS_52", "Möchten Sie den Termin wirklich  löschen?",
             "Do you want to delete the appointment?", "Вы действительно хотите удалить запись?",
             "Opravdu chcete termín smazat?"},
            {"IDS_79",
             "Wollen Sie die schon vorhandenen Kalender mit den Kalendern, \ndie der "
             "Behandlung zugeordnet sind, ersetzen?",
             "Do you want to replace the calendars with the calendars \nwhich are linked to the "
             "treatment?",
             "Заменить уже указанные календари календарями, \nкоторые связаны с лечением?",
             "Chcete nahradit již zadané kalendáře kalendáři, \nkteré jsou přiřazeny k ošetření?"},
            {"IDS_80", "Ansonsten werden die verlinkten Kalender der Tabelle so hinzugefügt.",
             "Otherwise the linked calendars will be added to the calendar list.",
             "Иначе связанные календари будут добавлены в таблицу.",
             "Jinak budou propojené kalendáře přidány do tabulky."},
            {"IDS_88",
             "Soll die zur Behandlung zugeordnete Bemerkung die vorhandene Bemerkung ersetzen? "
             "\nAnsonsten wird sie so hinzugefügt.",
             "Do you want to replace the note with the note linked with the treatment? \nIf "
             "not, the note will be added in the note area.",
             "Заменить имеющееся примечание примечанием, связанным с лечением? \nИначе оно "
             "будет добавлено.",
             "Má poznámka přiřazená k ošetření nahradit stávající poznámku? \nJinak bude "
             "přidána."},
            {"IDS_93", "Alle vorhandenen Kalendereinträge löschen?", "Remove all calender entries?",
             "Удалить все указанные календари?", "Odstranit všechny zadané kalendáře?"},
            {"IDS_98", "Bitte geben Sie mindestens einen Kalender an.",
             "Please select at least one calendar.", "Укажите хотя бы один календарь.",
             "Zadejte prosím alespoň jeden kalendář."},
            {"IDS_103",
             "Möchten Sie einen neuen Termin anlegen? \nAnsonsten wird der geöffnete Termin "
             "geändert.",
             "Do you want to create a new appointment? Otherwise the appointment which is "
             "currently open will be changed.",
             "Создать новую запись? \nИначе будет изменена открытая запись.",
             "Chcete založit nový termín? \nJinak bude změněn otevřený termín."},
            {"IDS_266", "Kein Patient gewählt!", "No patient is selected!", "Пациент не выбран!",
             "Není vybrán žádný pacient!"},
            {"IDS_361", "Geb.:", "Date of birth:", "Дата рожд.:", "Nar.:"},
            {"IDS_364", "Festnetznr.:", "Phone:", "Телефон:", "Telefon:"},
            {"IDS_366", "; Beruflich:", "; Professional:", "; Рабочий:", "; Do zaměstnání:"},
            {"IDS_370", "Mobil:     ", "Mobile:", "Мобильный:", "Mobil:"},
            {"IDS_372", "KV: ", "Insurance:", "Страховка:", "Pojišťovna:"},
            {"EventGone", "Der Termin wurde inzwischen an einem anderen Arbeitsplatz gelöscht.",
             "The appointment has been deleted at another workstation in the meantime.",
             "Тем временем эта запись была удалена на другом рабочем месте.",
             "Termín byl mezitím smazán na jiném pracovišti."},
            {"EventChanged",
             "Der Termin wurde inzwischen an einem anderen Arbeitsplatz geändert. Schließen Sie "
             "ihn und öffnen Sie ihn erneut, um die Änderungen zu sehen.",
             "The appointment has been changed at another workstation in the meantime. Close it "
             "and open it again to see the changes.",
             "Тем временем эта запись была изменена на другом рабочем месте. Закройте её и "
             "откройте снова, чтобы увидеть изменения.",
             "Termín byl mezitím změněn na jiném pracovišti. Zavřete jej a otevřete znovu, "
             "abyste viděli změny."},
        });
    // The reference points at the static object, so it stays valid until program exit. Every call
    // returns the same table, and callers can keep the reference instead of calling again.
    return table;
}

} // namespace kestova::appointments
