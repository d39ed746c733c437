/*
 * Holds every text of the information window in one static table named TVELInfo, built on the
 * first call and returned by reference afterwards. Each row is an id followed by four texts, in
 * the order German, English, Russian, Czech.
 */
#include "ui/VEL_Info_Lang.h"

namespace kestova::ui {

// Message ids (IDS_n) are the window's historic ones; the other ids name the control or
// list row the text belongs to.
const lang::TLangTable& VELInfo_Texts() {
    // IDS_0 is the same date format in every language and writes months as mm, as QtDateTimeFormat
    // expects. IDS_9 and VersionKey share their words but label different rows: the operating
    // system's version and the program's. The ids are looked up by the text function of
    // VEL_Info.cpp, so renaming one here means renaming it there too.
    static const lang::TLangTable table(
        "TVELInfo",
        {
            {"Caption", "Über Kestova Halvana", "About Kestova Scheduler",
             "О программе Kestova Планировщик", "O programu Kestova Plánovač"},
            {"ProductText",
             "Terminplanung für Kinderwunschzentren: Kalender für Personal, Räume und Geräte, "
             "Wartezimmer und Terminanfragen.",
             "Appointment planning for fertility clinics: calendars of staff, rooms and devices, "
             "waiting room and appointment requests.",
             "Планирование приёмов для центров репродукции: календари персонала, кабинетов и "
             "приборов, зал ожидания и заявки на приём.",
             "Plánování termínů pro centra reprodukční medicíny: kalendáře personálu, místností "
             "a přístrojů, čekárna a žádosti o termín."},
            {"BtnHandbuch", "Handbuch", "User guide", "Руководство", "Příručka"},
            {"BtnClose", "Schließen", "Close", "Закрыть", "Zavřít"},
            {"IDS_0", "dd.mm.yyyy", "dd.mm.yyyy", "dd.mm.yyyy", "dd.mm.yyyy"},
            {"IDS_3", "Allgemein", "General", "Общие сведения", "Obecné"},
            {"IDS_5", "Produktname:", "Product name:", "Название продукта:", "Název produktu:"},
            {"IDS_7", "Kestova Halvana", "Kestova Scheduler", "Kestova Планировщик",
             "Kestova Plánovač"},
            {"VersionKey", "Version:", "Version:", "Версия:", "Verze:"},
            {"IDS_12", "Erstellt am:", "Date of creation:", "Дата создания:", "Datum vytvoření:"},
            {"IDS_58", "Betriebssystem", "Operating system", "Операционная система",
             "Operační systém"},
            {"IDS_9", "Version:", "Version:", "Версия:", "Verze:"},
            {"IDS_63", "Computer:", "Computer:", "Компьютер:", "Počítač:"},
            {"IDS_36", "Benutzer:", "User:", "Пользователь:", "Uživatel:"},
            {"IDS_69", "Administrator:", "Administrator:", "Администратор:", "Administrátor:"},
            {"IDS_72", "IP-Adresse:", "IP-Address:", "IP-адрес:", "IP adresa:"},
            {"IDS_75", "Speicherplatz:", "Hard disc:", "Жёсткий диск:", "Pevný disk:"},
            {"IDS_78", "Freier Speicher:", "Free space:", "Свободное место:", "Volné místo:"},
            {"IDS_81", "CD-Laufwerke:", "CD drive:", "CD-дисководы:", "CD mechaniky:"},
            {"IDS_84", "Verzeichnis:", "Directory:", "Каталог:", "Adresář:"},
            {"IDS_89", "Anleitung für den Halvana konnte nicht gefunden werden!",
             "Could not find the user guide!", "Руководство пользователя не найдено!",
             "Uživatelskou příručku se nepodařilo najít!"},
            {"DbHeading", "Datenbank", "Database", "База данных", "Databáze"},
            {"DbCentre", "Zentrum:", "Clinic:", "Центр:", "Centrum:"},
            {"DbServer", "Server:", "Server:", "Сервер:", "Server:"},
            {"DbDatabase", "Datenbank:", "Database:", "База данных:", "Databáze:"},
        });
    // As a function-local static, the table is built once, and every caller gets the same object.
    return table;
}

} // namespace kestova::ui
