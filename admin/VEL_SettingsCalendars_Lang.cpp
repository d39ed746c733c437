/*
 * Holds the texts of the calendar tab of the settings window as one table of rows, each a key
 * followed by its German, English, Russian and Czech text. Keys such as LabGroups and BtnNewGroup
 * carry the names of the tab's widgets, the Col keys name grid columns, and the IDS keys hold
 * questions, refusals and the prompts for a missing name, group or group type. The table is built
 * on the first call and the same instance is handed out after that, so every caller reads
 * identical texts.
 */
#include "admin/VEL_SettingsCalendars_Lang.h"

namespace kestova::admin {

// Returns a reference to a function-local static, which C++ constructs once on first use even when
// several threads call at the same time; the reference stays valid until the program ends.
const lang::TLangTable& TVELSettingsCalendars_Texts() {
    // The first argument is the table's name, the same as the tab's class name. Several texts are
    // pieces of one sentence: IDS_20, IDS_86, IDS_87, IDS_88 and IDS_138 end with an opening
    // quote, while IDS_74 and IDS_89 begin with a closing one. A name placed between, say, IDS_138
    // and IDS_74 reads as one sentence, so the spaces and quotes at these ends have to stay as
    // they are in every language.
    static const lang::TLangTable table(
        "TVELSettingsCalendars",
        {
            {"LabGroups", "Gruppen", "Group", "Группы", "Skupiny"},
            {"LabStaff", "Kalender für Mitarbeiter:", "Calendar for staff:",
             "Календари сотрудников:", "Kalendáře pracovníků:"},
            {"LabObjects", "Kalender für Objekte:", "Calendar for objects:", "Календари объектов:",
             "Kalendáře objektů:"},
            {"LabNote",
             "Jedem Kalender muss eine Gruppe zugeordnet werden. Die Gruppen unterscheiden sich "
             "zwischen dem Typ Mitarbeiter (Arzt, Sprech- stundenhilfe, etc.) und Typ Objekt  "
             "(Raum, Gerät).",
             "A group has to be assigned to each calendar. The groups differ in the type staff "
             "(doctor, assistance, etc.) and the type object (room, device).",
             "Каждому календарю должна быть назначена группа. Группы бывают типа «сотрудник» "
             "(врач, ассистент и т. д.) и типа «объект» (помещение, прибор).",
             "Každému kalendáři musí být přiřazena skupina. Skupiny jsou typu pracovník (lékař, "
             "asistentka atd.) a typu objekt (místnost, přístroj)."},
            {"BtnNewGroup", "Neue Gruppe", "New group", "Новая группа", "Nová skupina"},
            {"BtnDeleteGroup", "Gruppe löschen", "Delete group", "Удалить группу",
             "Smazat skupinu"},
            {"BtnNewStaff", "Neuer Kalender", "New calendar", "Новый календарь", "Nový kalendář"},
            {"BtnNewObject", "Neuer Kaleder", "New calendar", "Новый календарь", "Nový kalendář"},
            {"BtnDeleteCalendar", "Kalender löschen", "Delete calendar", "Удалить календарь",
             "Smazat kalendář"},
            {"ColGroupName", "Name", "Name", "Название", "Název"},
            {"ColGroupType", "Gruppen - Typ", "Group type", "Тип группы", "Typ skupiny"},
            {"ColCalendarName", "Kalendername", "Calendar name", "Название календаря",
             "Název kalendáře"},
            {"ColGroup", "Zugehörige Gruppe", "Group", "Группа", "Skupina"},
            {"ColActive", "Aktiver Kalender", "Active calendar", "Активный календарь",
             "Aktivní kalendář"},
            {"ColColour", "Farbe", "Colour", "Цвет", "Barva"},
            {"ColUser", "Benutzer / Personal", "User / personnel", "Пользователь / персонал",
             "Uživatel / personál"},
            {"NoColour", "Es ist keine Farbe gewählt", "No colour chosen", "Цвет не выбран",
             "Není vybrána barva"},
            {"IDS_20", "Möchten Sie den Kalender \"", "Do you want to delete the calendar \"",
             "Удалить календарь \"", "Chcete smazat kalendář \""},
            {"IDS_74", "\" kann nicht gelöscht werden, da Termine vorhanden sind.",
             "\" because there are appointments.", "\" нельзя удалить, так как есть записи.",
             "\" nelze smazat, protože existují termíny."},
            {"IDS_86", "Möchten Sie die Gruppe \"", "Do you really want to delete the group \"",
             "Действительно удалить группу \"", "Opravdu chcete smazat skupinu \""},
            {"IDS_87", "Möchten Sie das Objekt \"", "Do you really want to delete the object \"",
             "Действительно удалить объект \"", "Opravdu chcete smazat objekt \""},
            {"IDS_88", "Das Objekt \"", "You can not delete the object \" ", "Объект \"",
             "Objekt \""},
            {"IDS_89", "\" wirklich löschen?", "\"?", "\"?", "\"?"},
            {"IDS_94", "Fehler beim Löschen!", "Error by deleting!", "Ошибка при удалении!",
             "Chyba při mazání!"},
            {"IDS_127", "Gruppe ist verlinkt und kann nicht gelöscht werden.",
             "Group can not be deleted because there exists linkes.",
             "Группа используется и не может быть удалена.",
             "Skupina je propojena a nelze ji smazat."},
            {"IDS_128", "Die Gruppe kann nicht gelöscht werden, da Verlinkungen vorhanden sind.",
             "You can not delete the group because there are links.",
             "Группу нельзя удалить, так как есть связи.",
             "Skupinu nelze smazat, protože existují propojení."},
            {"IDS_130", "Bitte einen Gruppennamen eingeben!", "Please enter a group name!",
             "Введите название группы!", "Zadejte název skupiny!"},
            {"IDS_132", "Bitte einen Kalendernamen angeben!",
             "Please enter a name for the calendar!", "Введите название календаря!",
             "Zadejte název kalendáře!"},
            {"IDS_134", "Bitte eine Gruppe auswählen!", "Please choose a group!",
             "Выберите группу!", "Vyberte skupinu!"},
            {"IDS_135", "Bitte eine Gruppe auswählen!", "Please select a group!",
             "Выберите группу!", "Vyberte skupinu!"},
            {"IDS_136", "Bitte einen Objektnamen angeben!", "Please enter an object name!",
             "Введите название объекта!", "Zadejte název objektu!"},
            {"IDS_137", "Fehler beim Löschen!", "Error by deleting!", "Ошибка при удалении!",
             "Chyba při mazání!"},
            {"IDS_138", "Der Kalender \"", "You can not delete the calendar \"", "Календарь \"",
             "Kalendář \""},
            {"GroupTypeMissing", "Bitte einen Gruppentyp auswählen!", "Please choose a group type!",
             "Выберите тип группы!", "Vyberte typ skupiny!"},
        });
    // The reference points at the static table, so callers can keep it without copying the rows.
    return table;
}

} // namespace kestova::admin
