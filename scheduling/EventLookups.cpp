/*
 * Reads what the appointment editor needs about a patient, the bookable calendars and the
 * treatments, each with one statement on the given connection. ReadPerson and PatientInfoLines
 * work as a pair: the first fills PersonFacts, and the second turns those facts into caption lines
 * using captions the caller supplies. The treatment list is read through a statement the caller
 * passes in, either TreatmentListSql or a filtered one.
 */
#include "scheduling/EventLookups.h"

#include "data/QX_FBQuery.h"

#include <QLocale>

namespace kestova::scheduling {

namespace {

// The name column puts PATIENT_ID and " - " in front only when PATIENT_ID is not NULL; otherwise
// the coalesce leaves the bare NAME. nameKurz is always NAME alone.
const char* const PersonSql =
    "select PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, "
    "PARTNER_ID, coalesce(PATIENT_ID||' - ','')|| PERSON.NAME as name, PERSON.NAME as nameKurz, "
    "STRASSE, ORT, PLZ, TEL_PRIVAT, MOBIL_PRIVAT, TEL_BERUF, FAX_PRIVAT, MOBIL_BERUF, FAX_BERUF, "
    "KRANKENKASSE, UNCHECK, VIP, coalesce(ORT, '') || ', ' || coalesce(STRASSE, '') as "
    "PERSON_INFO from person where person_id=:person_id";

const char* const CalendarOptionSql =
    "select * from scheduler_resources_view left join ZO$SC_GROUP on gr_groupid = SR_GROUPID "
    "ORDER BY GR_TYPE DESC, UPPER(SR_RESOURCENAME)";

QString text(const data::TQXFBQuery& query, const char* column) {
    return query.FieldByName(QString::fromLatin1(column)).toString();
}

} // namespace

const char* const TreatmentListSql =
    "select * from SC_TREATMENTS Order by UPPER(TR_TREATMENTTITLE)";

std::optional<PersonFacts> ReadPerson(data::TQXFBConnect& connection, std::int32_t personId) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(PersonSql);
    query.setParam(QStringLiteral("person_id"), personId);
    query.ExecQuery();
    // No matching person gives std::nullopt; otherwise only the first result row is read.
    if (query.Eof()) {
        return std::nullopt;
    }
    PersonFacts person;
    // The id is taken from the argument, not from the result.
    person.personId = personId;
    person.name = text(query, "NAME");
    person.nameKurz = text(query, "NAMEKURZ");
    person.birthDate = query.FieldByName(QStringLiteral("GEBURTSDATUM")).toDate();
    person.phonePrivate = text(query, "TEL_PRIVAT");
    person.phoneWork = text(query, "TEL_BERUF");
    person.mobilePrivate = text(query, "MOBIL_PRIVAT");
    person.insurance = text(query, "KRANKENKASSE");
    person.vip = query.FieldByName(QStringLiteral("VIP")).toInt() != 0;
    return person;
}

QStringList PatientInfoLines(const PersonFacts& person, const PatientInfoLabels& labels) {
    // An invalid birth date, as a NULL column gives, leaves an empty text after the caption. A
    // valid one uses the default QLocale's short format.
    const QString birth = person.birthDate.isValid()
                              ? QLocale().toString(person.birthDate, QLocale::ShortFormat)
                              : QString();
    QString phone = labels.phone + ' ' + person.phonePrivate;
    if (!person.phoneWork.isEmpty()) {
        // The professional caption and the number are appended with no separator, so the caption
        // must carry its own spacing.
        phone += labels.professional + person.phoneWork;
    }
    // Always four lines in this order; the mobile and insurance lines appear even when their
    // values are empty.
    return {labels.birth + ' ' + birth, phone, labels.mobile + ' ' + person.mobilePrivate,
            labels.insurance + ' ' + person.insurance};
}

std::vector<CalendarOption> ReadCalendarOptions(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(CalendarOptionSql);
    query.ExecQuery();
    std::vector<CalendarOption> calendars;
    for (; !query.Eof(); query.Next()) {
        calendars.push_back({query.FieldByName(QStringLiteral("SR_RESOURCEID")).toInt(),
                             text(query, "SR_RESOURCENAME"), text(query, "SR_GROUP")});
    }
    return calendars;
}

std::vector<TreatmentOption> ReadTreatmentOptions(data::TQXFBConnect& connection,
                                                  const QString& selectSql) {
    data::TQXFBQuery query(connection);
    // The statement runs as given and must return TR_TREATMENTID and TR_TREATMENTTITLE columns;
    // rows keep its order.
    query.SQL = selectSql;
    query.ExecQuery();
    std::vector<TreatmentOption> treatments;
    for (; !query.Eof(); query.Next()) {
        treatments.push_back({query.FieldByName(QStringLiteral("TR_TREATMENTID")).toInt(),
                              text(query, "TR_TREATMENTTITLE")});
    }
    return treatments;
}

bool AnyTreatmentHasCalendars(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    // "first 1" stops after one link row, since only existence matters.
    query.SQL = QStringLiteral("select first 1 THR_ID from SC_TREATMENTS_HAS_RESOURCES");
    query.ExecQuery();
    return !query.Eof();
}

} // namespace kestova::scheduling
