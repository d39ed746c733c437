/*
 * Builds the login dialog's text table once, on the first call, as a function-local static. Each
 * entry holds a text id and its text in four languages, in the same order on every row: German,
 * English, Russian, Czech. TVELLogin::text picks one of them by its language_.
 */
#include "app/VEL_Login_Lang.h"

namespace kestova::app {

const lang::TLangTable& VEL_Login_Texts() {
    static const lang::TLangTable table(
        "TVELLogin",
        {
            {"IDS_0", "Das System wird gerade gesichert. Bitte versuchen Sie es später.",
             "The system is in backing up the data at the moment. Please try again later.",
             "Сейчас выполняется резервное копирование системы. Пожалуйста, повторите попытку "
             "позже.",
             "Systém se právě zálohuje. Zkuste to prosím později."},
            {"IDS_1", "Das System wird gerade upgedated. Bitte versuchen Sie es später.",
             "The system is in update process at the moment. Please try again later.",
             "Сейчас выполняется обновление системы. Пожалуйста, повторите попытку позже.",
             "Systém se právě aktualizuje. Zkuste to prosím později."},
            {"IDS_3", "Falscher Username / Passwort!", "Incorrect username / password!",
             "Неверное имя пользователя / пароль!", "Nesprávné uživatelské jméno / heslo!"},
            {"IDS_5", "Kestova Halvana", "Kestova Scheduler", "Kestova Планировщик",
             "Kestova Plánovač"},
            {"IDS_7", "v ", "v ", "v ", "v "},
            {"Title", "Halvana Login", "Scheduler Login", "Вход в планировщик",
             "Přihlášení do plánovače"},
            {"UserLabel", "Benutzer", "Username", "Пользователь", "Uživatel"},
            {"PasswordLabel", "Passwort", "Password", "Пароль", "Heslo"},
            {"Cancel", "Abbrechen", "Cancel", "Отмена", "Storno"},
            {"OK", "OK", "OK", "OK", "OK"},
        });
    // The returned reference stays valid until static destruction at exit.
    return table;
}

} // namespace kestova::app
