/*
 * Holds the texts of the treatments settings page in one table, built on the first call to
 * TVELSettingsTreatments_Texts and kept for the program's life. Each row pairs an id, as the page
 * passes it to text(), with its German, English, Russian and Czech wording, in that order.
 */
#include "admin/VEL_SettingsTreatments_Lang.h"

namespace kestova::admin {

// Every caller gets the same table by reference; the function-local static is built once, and C++
// makes that first construction thread-safe.
const lang::TLangTable& TVELSettingsTreatments_Texts() {
    // The first argument names the table after the page class; ids must match the ones the page
    // looks up, such as the grid captions colTitle to colDauer and the dialog texts IDS_37, IDS_38
    // and IDS_45.
    static const lang::TLangTable table(
        "TVELSettingsTreatments",
        {
            {"Caption", "Behandlungen", "Treatments", "Процедуры", "Výkony"},
            {"IDS_37", "Wollen Sie die Behandlung löschen?", "Do you want to delete the treatment?",
             "Удалить процедуру?", "Chcete smazat výkon?"},
            {"IDS_38", "Wollen Sie den Kalendereintrag löschen?",
             "Do you want to delete the calendar?", "Удалить запись календаря?",
             "Chcete smazat záznam kalendáře?"},
            {"IDS_45", "Bitte Kalender angeben / Zeile ausfüllen!",
             "Please enter a calendar first!", "Сначала укажите календарь!",
             "Nejprve zadejte kalendář!"},
            {"lbl_Hinweis",
             "Pro Behandlung können Kalender verlinkt werden. Wird bei der Terminvergabe eine "
             "Behandlung gewählt, werden die verlinkten Kalender automatisch für den zu "
             "vergebenen Termin eingetragen.",
             "You can link calendars for each treatment.If you create an appointment and you "
             "choose a treatment the linked calendars will be entered automatically.",
             "К каждой процедуре можно привязать календари. Если при записи выбрана процедура, "
             "привязанные календари вносятся в запись автоматически.",
             "Ke každému výkonu lze připojit kalendáře. Zvolíte-li při objednání výkon, "
             "připojené kalendáře se do termínu zapíší automaticky."},
            {"NoColour", "Wählen Sie eine Farbe aus!", "Choose a colour!", "Выберите цвет!",
             "Vyberte barvu!"},
            {"colTitle", "Behandlung", "Treatment", "Процедура", "Výkon"},
            {"colDicom", "DICOM Kennung", "DICOM modality", "Модальность DICOM", "Modalita DICOM"},
            {"colType", "Terminart", "Appointment type", "Вид записи", "Druh termínu"},
            {"colDuration", "Dauer [hh:mm]", "Duration", "Длительность [чч:мм]", "Trvání [hh:mm]"},
            {"colNote", "Bemerkung", "Note", "Примечание", "Poznámka"},
            {"colColour", "Farbe", "Colour", "Цвет", "Barva"},
            {"colCalendar", "Kalender", "Calendar", "Календарь", "Kalendář"},
            {"colGroup", "Gruppe", "Group", "Группа", "Skupina"},
            {"colBeginn", "Beginn in Minuten nach Terminstart",
             "Start in minutes after start of appoinment", "Начало в минутах после начала записи",
             "Začátek v minutách po začátku termínu"},
            {"colDauer", "Dauer in Minuten", "Duration in minutes", "Длительность в минутах",
             "Trvání v minutách"},
            {"BtnNeueBehandlung", "Neue Behandlung", "New treatment", "Новая процедура",
             "Nový výkon"},
            {"BtnBehandlungLoeschen", "Behandlung löschen", "Delete treatment", "Удалить процедуру",
             "Smazat výkon"},
            {"BtnKalenderHinzufuegen", "Kalender hinzufügen", "Add calendar", "Добавить календарь",
             "Přidat kalendář"},
            {"BtnKalenderLoeschen", "Kalender löschen", "Delete calendar", "Удалить календарь",
             "Smazat kalendář"},
        });
    // Returned by reference to the static, so it stays valid after the call.
    return table;
}

} // namespace kestova::admin
