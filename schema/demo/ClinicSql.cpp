/*
 * Turns a Clinic into SQL statements appended to a SqlScript: users and their server accounts,
 * staff and object calendars, working-time windows, and treatments with their calendar parts, plus
 * holidays, referring practices, user colours and system settings. Each public write function
 * first adds a comment line and then its statements. The anonymous helpers each build one row from
 * column/value pairs, with text passed through sqlText, times through sqlTime and colours through
 * windowsColor. Where explicit ids are inserted, setGenerator is then called with the highest id
 * written for that generator.
 */
#include "schema/demo/ClinicSql.h"

#include "data/CryptFunctions.h"
#include "schema/demo/DemoNames.h"
#include "schema/demo/GermanHolidays.h"

#include <QDir>
#include <algorithm>

namespace kestova::demo {

namespace {

// Column-name prefixes indexed by DayKind, so their order must match the enum. There are ten
// entries for the ten day kinds before DayKindCount.
const QStringList DayColumnPrefixes = {"MO", "DI", "MI", "DO", "FR", "SA", "SO", "FE", "GE", "UN"};

// Length of the type string written for each window: one character for each appointment type id
// from 1 to 20.
constexpr int AppointmentTypeCount = 20;

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

int colorOf(const Calendar& calendar) {
    return windowsColor(calendar.rgb);
}

// Staff calendars go to the staff resource table and may carry an owning user. Object calendars go
// to OBJECT, which has no owner column, so ownerId is ignored for them.
void writeCalendar(SqlScript& script, const Calendar& calendar, int ownerId) {
    const QString id = QString::number(calendar.id);
    const QString group = QString::number(calendar.groupId);
    const QString color = QString::number(colorOf(calendar));
    if (calendar.staff) {
        script.insert("SC_RESOURCE_STAFF", {{"SC_RESOURCE_STAFF_ID", id},
                                            {"SC_RESOURCE_STAFF_NAME", sqlText(calendar.name)},
                                            {"SC_RESOURCE_STAFF_ACTIVE", "1"},
                                            {"SC_RESOURCE_STAFF_GROUPID", group},
                                            {"SC_RESOURCE_STAFF_COLOR", color},
                                            {"SC_RESOURCE_STAFF_USERID", sqlIdOrNull(ownerId)}});
    } else {
        script.insert("OBJECT", {{"OB_OBJECTID", id},
                                 {"OB_OBJECTNAME", sqlText(calendar.name)},
                                 {"OB_GROUPID", group},
                                 {"COLOR", color},
                                 {"OB_OBJECTACTIVE", "1"}});
    }
}

// flag() turns the role booleans into the "1"/"0" strings the columns take. AKTIV and LOGIN are
// written as 1 for every user.
void writeUser(SqlScript& script, const User& user) {
    script.insert("PERSONAL", {{"PERSONAL_ID", QString::number(user.personalId)},
                               {"USERNAME", sqlText(user.username)},
                               {"NACHNAME", sqlText(user.surname)},
                               {"VORNAME", sqlText(user.firstName)},
                               {"TITEL", sqlText(user.title)},
                               {"AKTIV", "1"},
                               {"LOGIN", "1"},
                               {"F_ADMIN", flag(user.admin)},
                               {"F_ARZT", flag(user.doctor)},
                               {"F_ANMELDUNG", flag(user.reception)}});
}

// Quoted in upper case: the name then means the same as unquoted, and a name that is a
// keyword of the server's SQL ("admin" is one) still parses.
QString accountName(const User& user) {
    return QLatin1Char('"') + user.username.toUpper() + QLatin1Char('"');
}

// The server never sees the typed password, only what ServerPassword makes of it.
void writeServerAccount(SqlScript& script, const User& user) {
    const QString serverPassword = data::ServerPassword(user.password);
    script.add(QStringLiteral("create or alter user %1 password %2 firstname %3 lastname %4 "
                              "using plugin Srp")
                   .arg(accountName(user), sqlText(serverPassword), sqlText(user.firstName),
                        sqlText(user.surname)));
    // Admins receive the role with admin option, so they can grant it to others. All other users
    // get the plain grant.
    script.add(
        QStringLiteral("grant OSTUSER to %1%2")
            .arg(accountName(user), user.admin ? QStringLiteral(" with admin option") : QString()));
}

// Dr. Weber sees her own calendar first and does not need the reception's.
void writeCalendarOrder(SqlScript& script) {
    using namespace CalendarId;
    // Pairs of calendar and visibility. The list position counted from 1 becomes POS, so Dr.
    // Weber's calendar is 1 and the reception calendar is 5, hidden.
    const QList<QPair<int, bool>> order = {{DrWeber, true},
                                           {OperatingTheatre, true},
                                           {EmbryologyLab, true},
                                           {TransferRoom, true},
                                           {Reception, false}};
    for (qsizetype pos = 0; pos < order.size(); ++pos) {
        script.insert("RESOURCE_USER", {{"USERNAME", sqlText("weber")},
                                        {"RESOURCE_ID", QString::number(order[pos].first)},
                                        {"POS", QString::number(pos + 1)},
                                        {"SICHTBAR", flag(order[pos].second)}});
    }
}

// Builds twenty '0' characters and sets a '1' at index type - 1 for each allowed type. A window
// for types 1 and 6 gets '1' as its first and sixth characters.
QString appointmentTypes(const WorkWindow& window) {
    QString types(AppointmentTypeCount, QLatin1Char('0'));
    for (int type : window.types) {
        types[type - 1] = QLatin1Char('1');
    }
    return types;
}

void writeWorkWindow(SqlScript& script, const WorkWindow& window) {
    // The id value is an expression that the server evaluates, so the row holds the generator call
    // instead of a number.
    SqlRow row = {{"RESOURCE_WORKTIME_ID", "next value for RESOURCE_WORKTIME_ID_GEN"},
                  {"RESOURCE_ID", QString::number(window.calendarId)}};
    for (int kind = 0; kind < DayKindCount; ++kind) {
        const TimeRange& range = window.ranges[kind];
        // Day kinds without hours are left out of the insert entirely, with no column for them at
        // all.
        if (range.isSet()) {
            row << qMakePair(DayColumnPrefixes[kind] + "_BEGINN", sqlTime(range.from));
            row << qMakePair(DayColumnPrefixes[kind] + "_ENDE", sqlTime(range.to));
        }
    }
    row << qMakePair(QStringLiteral("TERMINARTEN"), sqlText(appointmentTypes(window)));
    row << qMakePair(QStringLiteral("MAXTERMINE"), QString::number(window.maxParallel));
    script.insert("RESOURCE_WORKTIME", row);
}

void writeTreatment(SqlScript& script, const Treatment& treatment) {
    const QString id = QString::number(treatment.id);
    // The duration comes from Treatment::duration, which is the furthest end of any part, and is
    // written through sqlTime. The treatment's appointment type also serves as TERMINGRUPPE_ID.
    script.insert("SC_TREATMENTS",
                  {{"TR_TREATMENTID", id},
                   {"TR_TREATMENTTITLE", sqlText(treatment.title)},
                   {"TR_TREATMENTDURATION", sqlTime(treatment.duration())},
                   {"TR_TREATMENTNOTE", sqlText(treatment.note)},
                   {"TR_TREATMENTCOLOR", QString::number(windowsColor(treatment.rgb))},
                   {"TERMINGRUPPE_ID", QString::number(treatment.type)},
                   {"TR_DICOM", sqlText(treatment.dicom)}});
    // One row per part, with the offset and the minutes as plain numbers, unlike the treatment's
    // total duration.
    for (const TreatmentPart& part : treatment.parts) {
        script.insert("SC_TREATMENTS_HAS_RESOURCES",
                      {{"THR_ID", "next value for SC_TREATMENTS_HAS_RES_ID_GEN"},
                       {"THR_TREATMENTID", id},
                       {"THR_RESOURCEID", QString::number(part.calendarId)},
                       {"BEGINN", QString::number(part.offset)},
                       {"DAUER", QString::number(part.duration)}});
    }
}

struct UserColor {
    quint32 rgb;
    QString name;
};

// Weighted sum of the colour channels with weights 0.299, 0.587 and 0.114, to three decimals. For
// 0xE53935: 229·0.299 + 57·0.587 + 53·0.114 = 107.972.
QString luminance(quint32 rgb) {
    const double red = (rgb >> 16) & 0xFF;
    const double green = (rgb >> 8) & 0xFF;
    const double blue = rgb & 0xFF;
    return QString::number(0.299 * red + 0.587 * green + 0.114 * blue, 'f', 3);
}

} // namespace

// Writes the users and their accounts first, then the calendars, then Dr. Weber's calendar order,
// and finally moves both id generators.
void writeCalendarsAndUsers(SqlScript& script, const Clinic& clinic) {
    script.comment(QStringLiteral("Users, their server accounts and the calendars"));
    // Object calendars draw from the same generator as users, so one maximum covers both. User ids
    // up to 110 and object ids up to 107 give 110.
    int lastPersonalId = 0;
    for (const User& user : clinic.users) {
        writeUser(script, user);
        writeServerAccount(script, user);
        lastPersonalId = std::max(lastPersonalId, user.personalId);
    }
    int lastStaffId = 0;
    for (const Calendar& calendar : clinic.calendars) {
        // Only Dr. Weber's calendar is tied to a user, and every other calendar gets 0.
        // clinic.user throws if there is no "weber" user.
        const bool weberOwns = calendar.id == CalendarId::DrWeber;
        writeCalendar(script, calendar, weberOwns ? clinic.user("weber").personalId : 0);
        // Chooses which running maximum to raise: staff ids feed SC_RESOURCE_ID_GEN and object ids
        // feed PERSONAL_ID_GEN. With the demo data this gives 1000007 and 110.
        int& last = calendar.staff ? lastStaffId : lastPersonalId;
        last = std::max(last, calendar.id);
    }
    writeCalendarOrder(script);
    script.setGenerator("SC_RESOURCE_ID_GEN", lastStaffId);
    script.setGenerator("PERSONAL_ID_GEN", lastPersonalId);
}

void writeWorkTimes(SqlScript& script, const Clinic& clinic) {
    script.comment(QStringLiteral("Working-time models; calendar 0 keeps the general one"));
    for (const WorkWindow& window : clinic.windows) {
        writeWorkWindow(script, window);
    }
}

void writeTreatments(SqlScript& script, const Clinic& clinic) {
    script.comment(QStringLiteral("Treatments and the calendars each one occupies"));
    int lastId = 0;
    for (const Treatment& treatment : clinic.treatments) {
        writeTreatment(script, treatment);
        lastId = std::max(lastId, treatment.id);
    }
    // With the demo treatments lastId is 13. With an empty list it stays 0.
    script.setGenerator("SC_TREATMENT_ID_GEN", lastId);
}

void writeHolidays(SqlScript& script, int firstYear, int lastYear) {
    script.comment(QStringLiteral("Public holidays"));
    // The year range is inclusive, so a firstYear after lastYear writes nothing.
    for (int year = firstYear; year <= lastYear; ++year) {
        for (const PublicHoliday& holiday : germanHolidays(year)) {
            script.insert("FEIERTAGE", {{"FEIERTAGE_ID", "next value for FEIERTAGE_ID_GEN"},
                                        {"DATUM", sqlDate(holiday.date)},
                                        {"BEZEICHNUNG", sqlText(holiday.name)}});
        }
    }
}

void writeReferrers(SqlScript& script) {
    script.comment(QStringLiteral("Referring practices"));
    for (const Referrer& referrer : referrers()) {
        script.insert("ZUWEISER", {{"ZUWEISER_ID", QString::number(referrer.id)},
                                   {"STATUS", sqlText(referrer.status)},
                                   {"TITEL", sqlText(referrer.title)},
                                   {"NACHNAME", sqlText(referrer.surname)},
                                   {"VORNAME", sqlText(referrer.firstName)},
                                   {"TEL_BERUF", sqlText(referrer.phone)}});
    }
}

void writeUserColors(SqlScript& script) {
    script.comment(QStringLiteral("Colours users can give appointments"));
    const QList<UserColor> colors = {{0xE53935, "Dringend"},
                                     {0xFB8C00, "Rückruf"},
                                     {0x8E24AA, "Studie"},
                                     {0x43A047, "Selbstzahler"},
                                     {0x1E88E5, "Dolmetscher"}};
    // KEYFIELD counts from 1 to 5 by list position, while the row id comes from the generator.
    // FARBE is byte-swapped, but LUMINANZ is computed from the original RGB value.
    for (qsizetype i = 0; i < colors.size(); ++i) {
        script.insert("ZO$USER_COLORS", {{"ID", "next value for ZO$USER_COLORS_ID_GEN"},
                                         {"KEYFIELD", QString::number(i + 1)},
                                         {"FARBE", QString::number(windowsColor(colors[i].rgb))},
                                         {"LUMINANZ", luminance(colors[i].rgb)},
                                         {"NAME", sqlText(colors[i].name)}});
    }
}

void writeSystemInfo(SqlScript& script, const QString& storageDir) {
    script.comment(QStringLiteral("System settings"));
    QStringList assignments = {"ZENTRUM_NAME = " + sqlText("Kinderwunschzentrum Kestova"),
                               "LANGUAGE_CODE = " + sqlText("ZOR_EN"), "AUTO_PATID = 1",
                               "AUTO_PATID_REGEL = 4"};
    // Without a storage directory neither path column appears in the update, so both keep whatever
    // they held before.
    if (!storageDir.isEmpty()) {
        const QString storage = QDir::cleanPath(storageDir);
        assignments << "PATH_ABLAGE = " + sqlText(storage);
        assignments << "HILFEPFAD = " + sqlText(storage + "/Hilfe/Handbuch.pdf");
    }
    // A single update of row 1, so that row must already exist for any setting to take effect.
    script.add("update ZO$SYSTEMINFO set " + assignments.join(", ") + " where ID = 1");
}

} // namespace kestova::demo
