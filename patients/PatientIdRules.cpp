/*
 * Forms new patient ids: rules 1 to 3 derive an initials prefix and continue the numbers found
 * after it in stored ids, rule 4 continues the largest purely numeric id; the pure helpers do the
 * arithmetic and GeneratePatientId joins them to the queries.
 */
#include "patients/PatientIdRules.h"

#include "data/QX_FBQuery.h"

#include <algorithm>

namespace kestova::patients {

namespace {

constexpr int NumericRule = 4;

// Anything that is not a whole number counts as 0, e.g. "" or "12a".
qint64 numberOrZero(const QString& text) {
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? number : 0;
}

QStringList idsStartingWith(data::TQXFBConnect& connection, const QString& prefix) {
    data::TQXFBQuery query(connection);
    // STARTING WITH finds the ids through the index on PATIENT_ID. It compares letter
    // case, so ids written with small initials are not counted.
    query.SQL =
        QStringLiteral("select patient_id from person where patient_id starting with :patid");
    query.setParam(QStringLiteral("patid"), prefix);
    query.ExecQuery();
    QStringList ids;
    for (; !query.Eof(); query.Next()) {
        ids.append(query.FieldByName(QStringLiteral("PATIENT_ID")).toString());
    }
    return ids;
}

// None both when no row comes back and when the column is null.
std::optional<qint64> largestNumericId(data::TQXFBConnect& connection) {
    data::TQXFBQuery query(connection);
    query.SQL = LargestNumericIdSql();
    query.ExecQuery();
    if (query.Eof()) {
        return std::nullopt;
    }
    const QVariant largest = query.FieldByName(QStringLiteral("PIT"));
    return largest.isNull() ? std::nullopt : std::optional<qint64>(largest.toLongLong());
}

} // namespace

QString LargestNumericIdSql() {
    // The expression of the descending index PERSON_PATIENT_ID_NUMBER, written exactly
    // as there so that the server walks the index from its top instead of reading
    // every person; it is ASINTEGER's value of the id.
    const QString number = QStringLiteral(
        "case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as "
        "integer) end");
    // All three %1 markers receive the same expression, so select list, filter and order match the
    // index text.
    return QStringLiteral("select first 1 %1 as PIT from PERSON where %1 is not null order by %1 "
                          "desc")
        .arg(number);
}

bool AutomaticPatientIds(const QString& languageCode, const QString& autoPatId) {
    if (languageCode == QLatin1String("ZOR_DE")) {
        return false;
    }
    const QString setting = autoPatId.trimmed().toUpper();
    // Example: " ja" becomes "JA" and 'J' is in the set, so yes; "nein" starts with 'N', so no;
    // empty means no.
    return !setting.isEmpty() && QStringLiteral("JWYT-1").contains(setting.at(0));
}

int PatientIdRuleOf(const QString& setting) {
    bool ok = false;
    // " 3 " gives 3; "x" or "" gives 0, which PatientIdPrefix and GeneratePatientId treat as no
    // rule.
    const int rule = setting.trimmed().toInt(&ok);
    return ok ? rule : 0;
}

std::optional<QString> PatientIdPrefix(int rule, const QString& surname, const QString& firstName) {
    if (surname.isEmpty() || firstName.isEmpty()) {
        return std::nullopt;
    }
    switch (rule) {
    case 1:
        // Rule 1 with surname "müller" and first name "anna" gives "MA", rule 2 "AM", rule 3 "M".
        return (surname.left(1) + firstName.left(1)).toUpper();
    case 2:
        return (firstName.left(1) + surname.left(1)).toUpper();
    case 3:
        return surname.left(1).toUpper();
    default:
        return std::nullopt;
    }
}

QString NextPatientIdAfter(const QString& prefix, const QStringList& idsWithPrefix) {
    qint64 largest = 0;
    for (const QString& id : idsWithPrefix) {
        // Prefix "MA" with ids "MA7", "MA012" and "MAx": rests 7, 12 and 0, so the result is
        // "MA13".
        largest = std::max(largest, numberOrZero(id.mid(prefix.size())));
    }
    return prefix + QString::number(largest + 1);
}

QString NextNumericPatientId(const std::optional<qint64>& largestNumericId) {
    // None gives "1"; 41 gives "42".
    return QString::number(largestNumericId.value_or(0) + 1);
}

std::optional<QString> GeneratePatientId(data::TQXFBConnect& connection, int rule,
                                         const QString& surname, const QString& firstName) {
    // Names are required even by rule 4, which does not use them.
    if (surname.isEmpty() || firstName.isEmpty()) {
        return std::nullopt;
    }
    if (rule == NumericRule) {
        return NextNumericPatientId(largestNumericId(connection));
    }
    const std::optional<QString> prefix = PatientIdPrefix(rule, surname, firstName);
    if (!prefix) {
        return std::nullopt;
    }
    return NextPatientIdAfter(*prefix, idsStartingWith(connection, *prefix));
}

} // namespace kestova::patients
