/*
 * Supplies the fixed word lists that the demo patients are built from: names by family origin,
 * apostrophe surnames, places, streets, insurers, notes, blood groups and referrers. Each public
 * accessor keeps its list in a function-local static that is built on the first call and returned
 * by const reference, so every call returns the same object at the same address. PatientFactory
 * relies on that address when it compares an origin with czechNames(). DemoRandom picks entries by
 * index, so reordering, adding or removing an entry changes the generated demo for the same seed.
 */
#include "schema/demo/DemoNames.h"

namespace kestova::demo {

namespace {

// German surnames do not change with sex, so both forms of each pair hold the same string, and a
// partner who keeps his wife's surname keeps it unchanged. An empty list gives an empty result.
QList<Surname> sameForBoth(const QStringList& names) {
    QList<Surname> surnames;
    for (const QString& name : names) {
        surnames.append({name, name});
    }
    return surnames;
}

// The braces follow NameOrigin's field order: nationality, female first names, male first names,
// surnames. Swapping the two first-name lists would give women male names without any compiler
// error.
NameOrigin makeGermanNames() {
    return {
        QStringLiteral("deutsch"),
        {"Anna",     "Julia",      "Katharina", "Laura",     "Lena",    "Sarah",    "Lisa",
         "Sophie",   "Johanna",    "Miriam",    "Stefanie",  "Sabine",  "Claudia",  "Nicole",
         "Melanie",  "Jessica",    "Christina", "Franziska", "Carolin", "Vanessa",  "Jana",
         "Kerstin",  "Anja",       "Tanja",     "Sandra",    "Bärbel",  "Maren",    "Jördis",
         "Annegret", "Friederike", "Lea",       "Hannah",    "Marie",   "Charlotte"},
        {"Thomas",    "Michael",   "Andreas", "Stefan",   "Christian", "Markus", "Daniel", "Tobias",
         "Sebastian", "Alexander", "Florian", "Matthias", "Jürgen",    "Björn",  "Sören",  "Jörg",
         "Lukas",     "Philipp",   "Felix",   "Moritz",   "Niklas",    "Tim"},
        sameForBoth({"Müller",     "Schmidt", "Schneider", "Fischer",  "Meyer",   "Wagner",
                     "Becker",     "Schulz",  "Hoffmann",  "Schäfer",  "Koch",    "Bauer",
                     "Richter",    "Klein",   "Wolf",      "Schröder", "Neumann", "Schwarz",
                     "Zimmermann", "Braun",   "Krüger",    "Hartmann", "Lange",   "Werner",
                     "Krause",     "Lehmann", "Köhler",    "Herrmann", "König",   "Walter",
                     "Fuchs",      "Möller",  "Weiß",      "Jung",     "Hahn",    "Vogel",
                     "Günther",    "Winkler", "Lorenz",    "Böhm",     "Jäger",   "Groß",
                     "Seidel",     "Kühn",    "Pohl",      "Engel",    "Voigt",   "Heß"}),
    };
}

// Each pair is written female first, as in Surname. PatientFactory::partnerOf finds the male form
// by matching the woman's female spelling, so "Иванова" gives her partner "Иванов".
QList<Surname> russianSurnames() {
    return {{"Иванова", "Иванов"},     {"Смирнова", "Смирнов"},   {"Кузнецова", "Кузнецов"},
            {"Попова", "Попов"},       {"Васильева", "Васильев"}, {"Петрова", "Петров"},
            {"Соколова", "Соколов"},   {"Михайлова", "Михайлов"}, {"Новикова", "Новиков"},
            {"Фёдорова", "Фёдоров"},   {"Морозова", "Морозов"},   {"Волкова", "Волков"},
            {"Алексеева", "Алексеев"}, {"Лебедева", "Лебедев"},   {"Семёнова", "Семёнов"},
            {"Егорова", "Егоров"},     {"Павлова", "Павлов"},     {"Козлова", "Козлов"},
            {"Степанова", "Степанов"}, {"Николаева", "Николаев"}, {"Орлова", "Орлов"},
            {"Андреева", "Андреев"},   {"Макарова", "Макаров"},   {"Захарова", "Захаров"}};
}

NameOrigin makeRussianNames() {
    return {
        QStringLiteral("russisch"),
        {"Ольга", "Наталья", "Екатерина", "Анастасия", "Мария", "Татьяна", "Ирина", "Елена",
         "Светлана", "Юлия", "Анна", "Дарья", "Ксения", "Алёна", "Марина", "Виктория", "Полина"},
        {"Алексей", "Дмитрий", "Сергей", "Андрей", "Иван", "Михаил", "Николай", "Владимир", "Павел",
         "Артём", "Максим", "Евгений"},
        russianSurnames(),
    };
}

// Pairs are female first, as in Surname. The male form is not always the female one shortened:
// "Marková" pairs with "Marek" and "Vaňková" with "Vaněk", so partnerOf needs this explicit table.
QList<Surname> czechSurnames() {
    return {{"Nováková", "Novák"},      {"Svobodová", "Svoboda"},    {"Novotná", "Novotný"},
            {"Dvořáková", "Dvořák"},    {"Černá", "Černý"},          {"Procházková", "Procházka"},
            {"Kučerová", "Kučera"},     {"Veselá", "Veselý"},        {"Horáková", "Horák"},
            {"Němcová", "Němec"},       {"Marková", "Marek"},        {"Pospíšilová", "Pospíšil"},
            {"Hájková", "Hájek"},       {"Králová", "Král"},         {"Jelínková", "Jelínek"},
            {"Růžičková", "Růžička"},   {"Benešová", "Beneš"},       {"Fialová", "Fiala"},
            {"Sedláčková", "Sedláček"}, {"Doležalová", "Doležal"},   {"Zemanová", "Zeman"},
            {"Kolářová", "Kolář"},      {"Navrátilová", "Navrátil"}, {"Čermáková", "Čermák"},
            {"Vaňková", "Vaněk"},       {"Křížová", "Kříž"}};
}

// Czech women also get a 30% chance of a Czech address in PatientFactory::woman. The other origins
// always get a German one.
NameOrigin makeCzechNames() {
    return {
        QStringLiteral("tschechisch"),
        {"Šárka", "Jana", "Petra", "Lucie", "Kateřina", "Tereza", "Markéta", "Veronika", "Zuzana",
         "Eva", "Hana", "Lenka", "Michaela", "Barbora", "Klára", "Alžběta", "Radka", "Anežka"},
        {"Jiří", "Petr", "Tomáš", "Jan", "Martin", "Pavel", "Lukáš", "Jakub", "Ondřej", "Michal",
         "Vojtěch", "Radek", "Zdeněk", "Josef"},
        czechSurnames(),
    };
}

} // namespace

// The static is built once, and since C++11 that first build is thread-safe. Later calls return
// the same object, which is what makes comparisons by address with these accessors hold.
const NameOrigin& germanNames() {
    static const NameOrigin names = makeGermanNames();
    return names;
}

const NameOrigin& russianNames() {
    static const NameOrigin names = makeRussianNames();
    return names;
}

const NameOrigin& czechNames() {
    static const NameOrigin names = makeCzechNames();
    return names;
}

// Both forms are the same string. partnerOf searches this list as well, so a partner who keeps
// such a surname keeps it unchanged.
const QList<Surname>& apostropheSurnames() {
    static const QList<Surname> names = {
        {"O'Connor", "O'Connor"}, {"D'Amico", "D'Amico"}, {"Dell'Orto", "Dell'Orto"}};
    return names;
}

// Postcodes are text so that leading zeros such as "01067" survive. The area code is put in front
// of a six-digit number to form the landline in giveAddress.
const QList<Place>& germanPlaces() {
    static const QList<Place> places = {
        {"01067", "Dresden", "Deutschland", "0351"},
        {"01069", "Dresden", "Deutschland", "0351"},
        {"01097", "Dresden", "Deutschland", "0351"},
        {"01099", "Dresden", "Deutschland", "0351"},
        {"01187", "Dresden", "Deutschland", "0351"},
        {"01277", "Dresden", "Deutschland", "0351"},
        {"01309", "Dresden", "Deutschland", "0351"},
        {"01445", "Radebeul", "Deutschland", "0351"},
        {"01662", "Meißen", "Deutschland", "03521"},
        {"01796", "Pirna", "Deutschland", "03501"},
        {"01705", "Freital", "Deutschland", "0351"},
        {"01640", "Coswig", "Deutschland", "03523"},
        {"01587", "Riesa", "Deutschland", "03525"},
        {"02625", "Bautzen", "Deutschland", "03591"},
        {"02826", "Görlitz", "Deutschland", "03581"},
        {"09111", "Chemnitz", "Deutschland", "0371"},
        {"09599", "Freiberg", "Deutschland", "03731"},
        {"04109", "Leipzig", "Deutschland", "0341"},
        {"08056", "Zwickau", "Deutschland", "0375"},
        {"01809", "Heidenau", "Deutschland", "03529"},
    };
    return places;
}

// The area code is empty here. giveAddress never uses it for these places because Czech patients
// get a "+420 4…" landline instead.
const QList<Place>& czechPlaces() {
    static const QList<Place> places = {
        {"405 02", "Děčín", "Tschechien", ""},
        {"400 01", "Ústí nad Labem", "Tschechien", ""},
        {"460 01", "Liberec", "Tschechien", ""},
        {"110 00", "Praha", "Tschechien", ""},
    };
    return places;
}

const QStringList& germanStreets() {
    static const QStringList streets = {
        "Hauptstraße",          "Bahnhofstraße",    "Schillerstraße",  "Goethestraße",
        "Lindenallee",          "Am Markt",         "Gartenstraße",    "Bergstraße",
        "Königsbrücker Straße", "Leipziger Straße", "Bautzner Straße", "Fröbelstraße",
        "Wiener Straße",        "Rosenweg",         "Birkenweg",       "Mühlweg",
        "Kirchgasse",           "Am Großen Garten", "Löbtauer Straße", "Hüblerstraße"};
    return streets;
}

const QStringList& czechStreets() {
    static const QStringList streets = {"Masarykova", "Husova",  "Palackého",
                                        "Nádražní",   "Žižkova", "Komenského"};
    return streets;
}

// PatientFactory::insurance draws from this list only for billing "K".
const QStringList& statutoryInsurers() {
    static const QStringList insurers = {
        "AOK PLUS", "Techniker Krankenkasse", "BARMER", "DAK-Gesundheit", "IKK classic", "KKH"};
    return insurers;
}

// This list is drawn only for billing "P". Those patients get a "PV-" policy number and no insured
// id.
const QStringList& privateInsurers() {
    static const QStringList insurers = {"Debeka", "DKV", "Allianz Private Krankenversicherung",
                                         "SIGNAL IDUNA"};
    return insurers;
}

// giveExtras gives about 10% of women one of these notes. A partner's copy is always cleared.
const QStringList& patientNotes() {
    static const QStringList notes = {
        "Bitte nur vormittags anrufen",
        "Dolmetscherin für Russisch beim Erstgespräch",
        "Spricht Tschechisch und etwas Deutsch",
        "Latexallergie",
        "Kostenzusage der Krankenkasse liegt vor",
        "Partner arbeitet im Schichtdienst",
        "Befunde der Frauenärztin angefordert",
        "Nicht auf dem Handy anrufen, nur per E-Mail",
    };
    return notes;
}

// Drawn with a 30% chance, separately for each woman and each partner. The partner's group is
// never copied from the woman's.
const QStringList& bloodGroups() {
    static const QStringList groups = {"0 Rh+", "0 Rh-", "A Rh+", "A Rh-", "B Rh+", "AB Rh+"};
    return groups;
}

// Patients store the id, not the list index, as referrerId, and it is written as ZUWEISER_1_ID.
// pick ignores the status, so the inactive entry can also be assigned.
const QList<Referrer>& referrers() {
    static const QList<Referrer> list = {
        {1, "aktiv", "Dr. med.", "Hübner", "Christiane", "0351 8102233"},
        {2, "aktiv", "Dr. med.", "Lindner", "Thomas", "0351 4719900"},
        {3, "aktiv", "Dipl.-Med.", "Schäfer", "Ute", "03501 528810"},
        {4, "aktiv", "Dr. med.", "Kowalski", "Ewa", "0371 3349120"},
        {5, "aktiv", "", "Nováková", "Jitka", "+420 412 517 300"},
        {6, "inaktiv", "Prof. Dr. med.", "Große", "Reinhard", "0341 9723400"},
    };
    return list;
}

} // namespace kestova::demo
