/*
 * Serves the user tab's texts from one table looked up by id, each row giving the German, English,
 * Russian and Czech wording in that order. The question and refusal texts open or close a quote
 * mark, so they read as pieces placed around a user name rather than as whole sentences.
 */
#include "admin/VEL_SettingsUsers_Lang.h"

namespace kestova::admin {

// Callers may keep the returned reference, since the table lives until the program ends.
const lang::TLangTable& TVELSettingsUsers_Texts() {
    // A function-local static, so the table is built on the first call only and every later call
    // returns the same object.
    static const lang::TLangTable table(
        "TVELSettingsUsers",
        {
            {"ColUserName", "Benutzername", "User name", "Имя пользователя", "Uživatelské jméno"},
            {"ColSurname", "Nachname", "Surname", "Фамилия", "Příjmení"},
            {"ColFirstName", "Vorname", "First name", "Имя", "Jméno"},
            {"ColLogin", "Login", "Login", "Вход", "Přihlášení"},
            {"ColAdmin", "Admin", "Admin", "Админ", "Správce"},
            {"LabEmpty", "<Keine Daten vorhanden>", "<No data>", "<Нет данных>", "<Žádná data>"},
            {"BtnNewUser", "Neuer Benutzer", "New user", "Новый пользователь", "Nový uživatel"},
            {"BtnDeleteUser", "Benutzer löschen", "Delete user", "Удалить пользователя",
             "Smazat uživatele"},
            {"IDS_76", "Den Benutzer \"", "Do you really want to delete the user \" ",
             "Действительно удалить пользователя \"", "Opravdu smazat uživatele \""},
            {"IDS_78", "Den Benutzer \"", "You can not delete the user \"", "Пользователя \"",
             "Uživatele \""},
            {"IDS_80", "\" ist in dem System an verschiedenen Stellen verlinkt",
             "\"  because there are links in the system",
             "\" используется в системе в разных местах",
             "\" je v systému na různých místech propojen"},
            {"IDS_81", "und kann nicht gelöscht werden.", ".", "и не может быть удалён.",
             "a nelze jej smazat."},
            {"IDS_84", "\" wirklich löschen?", "\"?", "\"?", "\"?"},
        });
    return table;
}

} // namespace kestova::admin
