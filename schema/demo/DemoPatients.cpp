/*
 * Generates a reproducible list of demo patients and writes them as PERSON inserts. makePatients
 * runs a PatientFactory that draws every choice from one shared DemoRandom. Each woman is built
 * first and, with a 30% chance, is followed by a partner copied from her. Because the draws always
 * happen in the same order, the same seed and date give the same patients. E-mail local parts come
 * from names passed through a transliteration table. writePatients turns each patient into one
 * column row, adds insurance columns when present, and sets the person-id generator to the highest
 * id written.
 */
#include "schema/demo/DemoPatients.h"

#include "schema/demo/DemoNames.h"

#include <QHash>

namespace kestova::demo {

namespace {

// The lambda runs once and pairs each lowercase Cyrillic letter with the Latin spelling at the
// same position. Both lists hold 33 entries, and a shorter Latin list would index past its end.
// The empty strings drop ъ and ь.
const QHash<QChar, QString>& latinSpellings() {
    static const QHash<QChar, QString> spellings = [] {
        QHash<QChar, QString> map;
        const QString cyrillic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        const QStringList latin = {"a",  "b",  "v",  "g",  "d",    "e", "e", "zh", "z", "i",  "y",
                                   "k",  "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f",
                                   "kh", "ts", "ch", "sh", "shch", "",  "y", "",   "e", "yu", "ya"};
        for (qsizetype i = 0; i < cyrillic.size(); ++i) {
            map.insert(cyrillic[i], latin[i]);
        }
        // Umlauts and ß are spelled out explicitly: NFD would reduce ä to a plain a, and ß has no
        // decomposition, so it would be lost.
        map.insert(QChar(u'ä'), "ae");
        map.insert(QChar(u'ö'), "oe");
        map.insert(QChar(u'ü'), "ue");
        map.insert(QChar(u'ß'), "ss");
        return map;
    }();
    return spellings;
}

// The name as it can appear in an e-mail address: Cyrillic transliterated, umlauts
// spelled out, other accents dropped, anything else but letters left out.
QString asciiName(const QString& name) {
    // The name is lowercased first, so the table needs only lowercase keys. For example "Jördis"
    // becomes "joerdis", "Фёдорова" becomes "fedorova" and "O'Connor" becomes "oconnor".
    QString ascii;
    for (const QChar c : name.toLower()) {
        if (latinSpellings().contains(c)) {
            ascii += latinSpellings().value(c);
            continue;
        }
        // NFD splits a letter such as š into s plus a combining caron. The range test keeps the s
        // and drops the mark, so "Šárka" becomes "sarka".
        for (const QChar base : QString(c).normalized(QString::NormalizationForm_D)) {
            if (base >= QLatin1Char('a') && base <= QLatin1Char('z')) {
                ascii += base;
            }
        }
    }
    return ascii;
}

// Each digit is '0' plus a draw from 0 to 9. A count of 0 returns an empty string and consumes no
// draws.
QString digits(DemoRandom& random, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QChar('0' + random.below(10));
    }
    return text;
}

// Random digit groups joined by blanks. Drawn one after the other here, because the
// order in which function arguments are evaluated is not fixed, and the demo must be.
QString digitGroups(DemoRandom& random, const QList<int>& sizes) {
    // For example, sizes {2, 3, 3} give a string like "12 345 678".
    QStringList groups;
    for (int size : sizes) {
        groups << digits(random, size);
    }
    return groups.join(QLatin1Char(' '));
}

// Holds a reference to the caller's DemoRandom, which must outlive the factory. woman() sets
// lastOrigin_ and partnerOf() dereferences it, so a partner can only be made right after his
// woman.
class PatientFactory {
public:
    PatientFactory(const QDate& today, DemoRandom& random) : today_(today), random_(random) {}
    QList<Patient> make(int total);

private:
    Patient woman(int personId);
    Patient partnerOf(const Patient& woman, int personId);
    const NameOrigin& origin();
    QDate birthDate(int firstYear, int lastYear);
    void giveAddress(Patient& patient, bool czech);
    QString mobile(bool czech);
    QString email(const Patient& patient);
    void giveExtras(Patient& patient);
    Insurance insurance(const Patient& patient);

    // Used only for the insurance dates, the card-read day and the validity year.
    QDate today_;
    DemoRandom& random_;
    const NameOrigin* lastOrigin_ = nullptr; // the partner comes from the same family background
};

// Ids are consecutive: each woman gets the current size plus one and her partner the next id. A
// couple added last can overshoot, so for total 3, two single women followed by a couple give 4
// patients.
QList<Patient> PatientFactory::make(int total) {
    QList<Patient> patients;
    while (patients.size() < total) {
        Patient first = woman(int(patients.size()) + 1);
        if (random_.percent(30)) {
            Patient partner = partnerOf(first, first.personId + 1);
            first.partnerId = partner.personId;
            patients << first << partner;
        } else {
            patients << first;
        }
    }
    // Five draws that may hit the same patient twice. A draw that lands on a man sets vip to
    // false, so at most five women become VIP.
    for (int i = 0; i < 5; ++i) {
        Patient& patient = patients[random_.below(int(patients.size()))];
        patient.vip = patient.isWoman();
    }
    return patients;
}

// roll is 0–99: below 60 is German (60%), 60–79 is Russian (20%) and 80–99 is Czech (20%).
const NameOrigin& PatientFactory::origin() {
    const int roll = random_.below(100);
    if (roll < 60) {
        return germanNames();
    }
    return roll < 80 ? russianNames() : czechNames();
}

// The percent(1) draw is always taken. A foreign name means German first names, an apostrophe
// surname and an empty nationality, and lastOrigin_ then points to the German names.
Patient PatientFactory::woman(int personId) {
    // A few families from elsewhere, with German first names, for surnames like O'Connor.
    const bool foreignName = random_.percent(1);
    const NameOrigin& from = foreignName ? germanNames() : origin();
    Patient patient;
    patient.personId = personId;
    patient.sex = QStringLiteral("W");
    patient.surname =
        (foreignName ? random_.pick(apostropheSurnames()) : random_.pick(from.surnames)).female;
    patient.firstName = random_.pick(from.femaleFirstNames);
    patient.nationality = foreignName ? QString() : from.nationality;
    patient.birthDate = birthDate(1978, 1998);
    lastOrigin_ = &from;
    // && short-circuits, so the 30% draw for a Czech address happens only for Czech-origin women.
    // This keeps the sequence of draws different by origin.
    giveAddress(patient, &from == &czechNames() && random_.percent(30));
    giveExtras(patient);
    return patient;
}

// The woman is copied so the couple shares address, landline and nationality. The fields that
// belong to her alone are then redrawn or cleared.
Patient PatientFactory::partnerOf(const Patient& woman, int personId) {
    const NameOrigin& from = *lastOrigin_;
    Patient partner = woman;
    partner.personId = personId;
    partner.partnerId = woman.personId;
    partner.sex = QStringLiteral("M");
    partner.firstName = random_.pick(from.maleFirstNames);
    // With a 65% chance he keeps her surname, otherwise he gets the male form of a random surname
    // of the same origin.
    partner.surname = random_.percent(65) ? woman.surname : random_.pick(from.surnames).male;
    // Turns a kept female form into its male form, so "Nováková" becomes "Novák". After the first
    // match his surname no longer equals hers, so later entries do not change it again.
    for (const Surname& surname : from.surnames + apostropheSurnames()) {
        if (surname.female == woman.surname && partner.surname == woman.surname) {
            partner.surname = surname.male;
        }
    }
    // His year is hers shifted by -3 to +6 and clamped to 1975–2000. For example, a woman born in
    // 1998 with a +6 draw gives 2004, which is clamped to 2000.
    const int year = qBound(1975, woman.birthDate.year() + random_.between(-3, 6), 2000);
    partner.birthDate = birthDate(year, year);
    // The country is either Germany or Czechia, so a partner living abroad gets a Czech mobile.
    partner.mobile = mobile(woman.country != QLatin1String("Deutschland"));
    partner.email = email(partner);
    partner.vip = false;
    partner.note.clear();
    partner.bloodGroup = random_.percent(30) ? random_.pick(bloodGroups()) : QString();
    // The partner never carries insurance, and his blood group above is drawn on its own rather
    // than copied.
    partner.insurance.reset();
    return partner;
}

// The span is inclusive: from 1 January of the first year, adding 0 up to daysTo days reaches 31
// December of the last year.
QDate PatientFactory::birthDate(int firstYear, int lastYear) {
    const QDate first(firstYear, 1, 1);
    const qint64 days = first.daysTo(QDate(lastYear, 12, 31));
    return first.addDays(random_.below(int(days) + 1));
}

// House numbers run from 1 to 120, and one in ten gets a suffix a, b or c. The Czech landline
// looks like "+420 412 345 678", the German one like "0351 123456".
void PatientFactory::giveAddress(Patient& patient, bool czech) {
    const Place& place = random_.pick(czech ? czechPlaces() : germanPlaces());
    patient.street = random_.pick(czech ? czechStreets() : germanStreets());
    patient.houseNumber = QString::number(random_.between(1, 120));
    if (random_.percent(10)) {
        patient.houseNumber += QChar('a' + random_.below(3));
    }
    patient.postcode = place.postcode;
    patient.city = place.city;
    patient.country = place.country;
    patient.phone = czech ? QStringLiteral("+420 4") + digitGroups(random_, {2, 3, 3})
                          : place.areaCode + QLatin1Char(' ') + digits(random_, 6);
    patient.mobile = mobile(czech);
    patient.email = email(patient);
}

// A Czech number looks like "+420 612 345 678" or "+420 7…". A German one is a prefix plus eight
// digits, such as "0176 12345678".
QString PatientFactory::mobile(bool czech) {
    if (czech) {
        const QString first = random_.percent(50) ? QStringLiteral("6") : QStringLiteral("7");
        return QStringLiteral("+420 ") + first + digitGroups(random_, {2, 3, 3});
    }
    static const QStringList prefixes = {"0151", "0152", "0157", "0160",
                                         "0162", "0170", "0172", "0176"};
    const QString prefix = random_.pick(prefixes);
    return prefix + QLatin1Char(' ') + digits(random_, 8);
}

QString PatientFactory::email(const Patient& patient) {
    static const QStringList domains = {"example.com", "example.org", "example.net"};
    QString local = asciiName(patient.firstName) + QLatin1Char('.') + asciiName(patient.surname);
    if (random_.percent(40)) {
        local += QString::number(patient.birthDate.year() % 100).rightJustified(2, '0');
    }
    return local + QLatin1Char('@') + random_.pick(domains);
}

// Each extra is an independent draw, always taken in this order. Fields that are not drawn keep 0
// or stay empty.
void PatientFactory::giveExtras(Patient& patient) {
    if (random_.percent(35)) {
        patient.referrerId = random_.pick(referrers()).id;
    }
    if (random_.percent(60)) {
        patient.informationFrom = random_.between(1, 4);
    }
    if (random_.percent(10)) {
        patient.note = random_.pick(patientNotes());
    }
    if (random_.percent(30)) {
        patient.bloodGroup = random_.pick(bloodGroups());
    }
    if (random_.percent(25)) {
        patient.insurance = insurance(patient);
    }
}

// roll is drawn even for patients abroad, who always get "S", so the sequence of draws does not
// depend on the country. Otherwise 0–59 gives "K", 60–89 gives "P" and 90–99 gives "S".
Insurance PatientFactory::insurance(const Patient& patient) {
    Insurance data;
    const int roll = random_.below(100);
    const bool abroad = patient.country != QLatin1String("Deutschland");
    data.billing = abroad ? "S" : roll < 60 ? "K" : roll < 90 ? "P" : "S";
    // "V" is listed twice, so it is drawn twice as often as each of the other keys.
    data.maritalStatus = random_.pick(QStringList{"V", "V", "L", "P", "G"});
    data.cardRead = today_.addDays(-random_.between(10, 300));
    if (data.billing == QLatin1String("K")) {
        data.insurer = random_.pick(statutoryInsurers());
        // "10" plus seven digits makes a nine-character insurer number. The insured id is one
        // letter and nine digits and also serves as the policy number.
        data.insurerNumber = QStringLiteral("10") + digits(random_, 7);
        const QChar letter('A' + random_.below(26));
        data.insuredId = letter + digits(random_, 9);
        data.policyNumber = data.insuredId;
        data.status = random_.percent(80) ? "1" : "3";
        data.validUntil = QDate(today_.year() + random_.between(1, 4), 12, 31);
    } else if (data.billing == QLatin1String("P")) {
        data.insurer = random_.pick(privateInsurers());
        data.policyNumber = QStringLiteral("PV-") + digits(random_, 8);
    }
    return data;
}

// KV_LAND is "D" only when an insurer is set, that is for "K" and "P". The card-read date is
// written only for "K", and every other case gets NULL.
SqlRow insuranceColumns(const Insurance& data) {
    return {
        {"ABRECHNUNGSART", sqlText(data.billing)},
        {"KRANKENKASSE", sqlText(data.insurer)},
        {"KV_NR", sqlText(data.policyNumber)},
        {"KIK_ID", sqlText(data.insurerNumber)},
        {"VERSICHERTEN_ID", sqlText(data.insuredId)},
        {"KV_STATUS", sqlText(data.status)},
        {"KV_FAMILIENSTAND", sqlText(data.maritalStatus)},
        {"KV_LAND", sqlText(data.insurer.isEmpty() ? QString() : QStringLiteral("D"))},
        {"KV_DT_EINLESEN", data.billing == "K" ? sqlDate(data.cardRead) : "NULL"},
        {"KV_GUELTIG_BIS", data.validUntil.isValid() ? sqlDate(data.validUntil) : "NULL"},
    };
}

// The patient number is 10000 plus the person id, so id 7 becomes "10007". Z1_BENACHRICHTIGUNG is
// 1 exactly when a referrer is set, and ACTIV is always 1.
SqlRow personColumns(const Patient& patient) {
    return {
        {"PERSON_ID", QString::number(patient.personId)},
        {"PATIENT_ID", sqlText(patient.patientNumber())},
        {"PARTNER_ID", sqlIdOrNull(patient.partnerId)},
        {"NACHNAME", sqlText(patient.surname)},
        {"VORNAME", sqlText(patient.firstName)},
        {"GESCHLECHT", sqlText(patient.sex)},
        {"GEBURTSDATUM", sqlDate(patient.birthDate)},
        {"STRASSE", sqlText(patient.street)},
        {"HAUSNR", sqlText(patient.houseNumber)},
        {"PLZ", sqlText(patient.postcode)},
        {"ORT", sqlText(patient.city)},
        {"LAND", sqlText(patient.country)},
        {"TEL_PRIVAT", sqlText(patient.phone)},
        {"MOBIL_PRIVAT", sqlText(patient.mobile)},
        {"EMAIL", sqlText(patient.email)},
        {"NATIONALITAET", sqlText(patient.nationality)},
        {"BLUTGRUPPE", sqlText(patient.bloodGroup)},
        {"NOTE", sqlText(patient.note)},
        {"ZUWEISER_1_ID", sqlIdOrNull(patient.referrerId)},
        {"Z1_BENACHRICHTIGUNG", patient.referrerId != 0 ? "1" : "0"},
        {"INFORMATION_FROM_ID", sqlIdOrNull(patient.informationFrom)},
        {"VIP", patient.vip ? "1" : "0"},
        {"ACTIV", "1"},
    };
}

} // namespace

// The factory is temporary, but the shared DemoRandom stays advanced, so later draws from it
// continue after the patients.
QList<Patient> makePatients(int total, const QDate& today, DemoRandom& random) {
    return PatientFactory(today, random).make(total);
}

// The insurance columns join the person row, so each patient is a single insert. The generator is
// set to the highest id written, or to 0 for an empty list.
void writePatients(SqlScript& script, const QList<Patient>& patients) {
    script.comment(QStringLiteral("Patients; couples point at each other through PARTNER_ID"));
    int lastId = 0;
    for (const Patient& patient : patients) {
        SqlRow row = personColumns(patient);
        if (patient.insurance) {
            row += insuranceColumns(*patient.insurance);
        }
        script.insert(QStringLiteral("PERSON"), row);
        lastId = std::max(lastId, patient.personId);
    }
    script.setGenerator(QStringLiteral("GEN_PERSON_ID"), lastId);
}

} // namespace kestova::demo
