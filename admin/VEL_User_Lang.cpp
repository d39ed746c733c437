/*
 * Supplies the text tables of the user maintenance and of its edit and password dialogs. Each
 * table is built once in a function-local static and handed out by reference. Every entry pairs an
 * id with four texts, in German, English, Russian and Czech order. The same id can appear in two
 * tables with different wording, so a text has to be changed in the table of the window that shows
 * it.
 */
#include "admin/VEL_User_Lang.h"

namespace kestova::admin {

// The maintenance's own InvalidUserName and ForeignAccount put the affected name in through the %1
// placeholder. The entries with the same ids in the password dialog's table have no placeholder,
// so the two versions are not interchangeable.
const lang::TLangTable& TVELUser_Texts() {
    // A function-local static is constructed on the first call only, with thread-safe
    // initialisation, and lives until program exit. The reference returned here and by the other
    // two functions therefore stays valid for every caller.
    static const lang::TLangTable table(
        "TVELUser",
        {
            {"InvalidUserName",
             "Der Benutzername \"%1\" ist ungültig: erlaubt sind nur die Buchstaben a-z und A-Z, "
             "Ziffern und der Unterstrich.",
             "The user name \"%1\" is invalid: only the letters a-z and A-Z, digits and the "
             "underscore are allowed.",
             "Имя пользователя \"%1\" недопустимо: разрешены только буквы a-z и A-Z, цифры и "
             "знак подчёркивания.",
             "Uživatelské jméno \"%1\" je neplatné: povolena jsou pouze písmena a-z a A-Z, "
             "číslice a podtržítko."},
            {"ForeignAccount",
             "Das Serverkonto \"%1\" gehört keinem Benutzer dieses Programms und wird hier nicht "
             "verändert.",
             "The server account \"%1\" does not belong to a user of this program and is not "
             "changed here.",
             "Учётная запись сервера \"%1\" не принадлежит пользователю этой программы и здесь "
             "не изменяется.",
             "Serverový účet \"%1\" nepatří žádnému uživateli tohoto programu a zde se "
             "nemění."},
        });
    return table;
}

// The list mixes widget captions, named after the widgets (lbl_, chk_, grp_, Btn_), with the
// message id IDS_13. Renaming a widget therefore means renaming its entry as well.
const lang::TLangTable& TVELUserEdit_Texts() {
    static const lang::TLangTable table(
        "TVELUserEdit",
        {
            {"Caption", "Benutzer editieren", "Edit user data", "Редактирование пользователя",
             "Úprava uživatele"},
            {"lbl_Username", "Username", "Username", "Имя пользователя", "Uživatelské jméno"},
            {"lbl_Nachname", "Nachname", "Surname", "Фамилия", "Příjmení"},
            {"lbl_Vorname", "Vorname", "First name", "Имя", "Jméno"},
            {"lbl_Titel", "Titel", "Title", "Титул", "Titul"},
            {"grp_Funktion", "Funktion", "Function", "Функция", "Funkce"},
            {"chk_Admin", "Admin", "Admin", "Администратор", "Správce"},
            {"chk_Login", "Login", "Login", "Вход в систему", "Přihlášení"},
            {"Btn_Passwort", "Username und Passwort ändern", "Change user name and password",
             "Изменить имя пользователя и пароль", "Změnit uživatelské jméno a heslo"},
            {"Btn_OK", "OK", "OK", "OK", "OK"},
            {"Btn_Abbrechen", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
            {"IDS_13", "Bitte geben Sie Username und Nachname ein.",
             "Please enter username and surname.",
             "Пожалуйста, введите имя пользователя и фамилию.",
             "Zadejte prosím uživatelské jméno a příjmení."},
        });
    return table;
}

// The limits named in lbl_Username and lbl_Alt_PW are only words in these texts. Whatever checks
// the dialog applies has to agree with them by hand.
const lang::TLangTable& TVELUserPassword_Texts() {
    static const lang::TLangTable table(
        "TVELUserPassword",
        {
            {"Caption", "Neues Passwort", "New password", "Новый пароль", "Nové heslo"},
            {"lbl_Username", "Username eingeben (max. 8 Zeichen)",
             "Enter username (max. 8 letters)", "Введите имя пользователя (не более 8 символов)",
             "Zadejte uživatelské jméno (max. 8 znaků)"},
            {"lbl_Alt_PW", "Passwort eingeben (mind. 6 Zeichen)", "Enter password (min. 6 letters)",
             "Введите пароль (не менее 6 символов)", "Zadejte heslo (min. 6 znaků)"},
            {"lbl_Neu_PW", "Passwort bestätigen", "Confirm password", "Подтвердите пароль",
             "Potvrďte heslo"},
            {"Btn_OK", "OK", "OK", "OK", "OK"},
            {"Btn_Abbrechen", "Abbrechen", "Cancel", "Отмена", "Zrušit"},
            {"IDS_1", "Username Pflichtangabe", "User name: Mandatory entry",
             "Имя пользователя: обязательное поле", "Uživatelské jméno: povinný údaj"},
            {"IDS_5", "Dieser Benutzername existiert bereits", "This username already exists",
             "Это имя пользователя уже существует", "Toto uživatelské jméno již existuje"},
            {"ForeignAccount",
             "Dieser Benutzername gehört zu einem Serverkonto, das dieses Programm nicht verwaltet",
             "This username belongs to a server account that this program does not manage",
             "Это имя принадлежит учётной записи сервера, которой эта программа не управляет",
             "Toto uživatelské jméno patří serverovému účtu, který tento program nespravuje"},
            {"InvalidUserName",
             "Erlaubt sind nur die Buchstaben a-z und A-Z, Ziffern und der Unterstrich",
             "Only the letters a-z and A-Z, digits and the underscore are allowed",
             "Разрешены только буквы a-z и A-Z, цифры и знак подчёркивания",
             "Povolena jsou pouze písmena a-z a A-Z, číslice a podtržítko"},
        });
    return table;
}

} // namespace kestova::admin
