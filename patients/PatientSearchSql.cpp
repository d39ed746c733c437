#include "patients/PatientSearchSql.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace kestova::patients {

namespace {

// The standard texts: 3 stands in for a missing value, 4 and 5 label the telephone and
// mobile numbers.
const char* const PersonColumns =
    "PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, PARTNER_ID, "
    "GEBURTSDATUM, NAME, UNCHECK, ";
const char* const SearchBoxPersonInfo =
    "coalesce(ORT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') || ', ' "
    "|| coalesce(STRASSE, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') "
    "|| '   ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 4), '') "
    "|| ' ' || coalesce(TEL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = "
    "3), '') || '   ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 5), "
    "'') || ' ' || coalesce(MOBIL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where "
    "S.KEYFIELD = 3), '') as PERSON_INFO ";
// The preview line of the patient list and the patient manager: "town, street; phone
// label  phone; mobile label  mobile".
const char* const ListPersonInfo =
    "coalesce(coalesce(ORT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) "
    "|| ', ' || coalesce(STRASSE, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) "
    "|| '; ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 4), '') || "
    "'  ' || coalesce(TEL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) "
    "|| '; ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 5), '') || "
    "'  ' || coalesce(MOBIL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = "
    "3)), '') as PERSON_INFO ";

QString selectPersons(const char* personInfo) {
    return QLatin1String("select ") + QLatin1String(PersonColumns) + QLatin1String(personInfo) +
           QLatin1String("from PERSON ");
}

const char* const InOrder = " order by NAME, PERSON_ID";

const char* const PlainCondition =
    "where person_id>0 and (   (upper(person.name) like :Suchtxt) or   (upper(person.patient_id) "
    "like :Suchtxt) or    F_GFORMATD(:F1,person.geburtsdatum) like '%'||:Suchtxt or    "
    "F_GFORMATD(:F2,person.geburtsdatum) like '%'||:Suchtxt  )";

// "PERSON_ID + 0": the key's index would only add a pass over every person.
const char* const SearchStart = "where PERSON_ID + 0 > 0 and (";
const char* const NameAndNumberByIndex =
    "(upper(NAME) starting with :Prefix and upper(NAME) like :Suchtxt) or "
    "(upper(PATIENT_ID) starting with :Prefix and upper(PATIENT_ID) like :Suchtxt)";
// Without a prefix an index would be read whole, which costs more than reading the table.
const char* const NameAndNumber = "upper(NAME) like :Suchtxt or upper(PATIENT_ID) like :Suchtxt";
const char* const BirthDate = " or F_GFORMATD(:F1, GEBURTSDATUM) like '%' || :Suchtxt"
                              " or F_GFORMATD(:F2, GEBURTSDATUM) like '%' || :Suchtxt";

// The birth date as the manager's search writes it, for F_DATETOSTR and for the check
// whether a text could start it.
const char* const WrittenBirthDate = "%d.%m.%Y";
const char* const WrittenBirthDateShape = "dd.mm.yyyy";
const char* const BirthDateStarts = " or F_DATETOSTR(GEBURTSDATUM, :DateFormat) like :Suchtxt";
// With a prefix the hits come from the indexes and are few: sort them. Without one,
// walking the capitalised-name index lets the server stop after the first rows.
const char* const StartsWithInOrder = " order by NAME, PERSON_ID";
const char* const EveryoneInOrder = " order by upper(NAME)";

// The patient list's columns, in the order a TPersonSearcher reads them. Persons with
// an id of 0 or below stand for nobody: the window could not tell them from no choice.
// The pattern's type is given: the server would make it as short as the column, and a
// text longer than a written birth date would be refused instead of finding nobody.
const char* const SelectFoundPersons =
    "select first %1 PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, "
    "NAME, %2from PERSON where PERSON_ID > 0 and (upper(NAME) like "
    "cast(? as varchar(255)) or upper(PATIENT_ID) like cast(? as varchar(255))";
// dd.mm.yyyy with the server's own functions: a procedure called per person would cost
// more on a large table.
const char* const BirthDateContains =
    " or (lpad(cast(extract(day from GEBURTSDATUM) as varchar(2)), 2, '0') || '.' || "
    "lpad(cast(extract(month from GEBURTSDATUM) as varchar(2)), 2, '0') || '.' || "
    "cast(extract(year from GEBURTSDATUM) as varchar(4))) like cast(? as varchar(255))";
const char* const FoundPersonsInOrder = ") order by NAME, PERSON_ID";

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What a date written by F_GFORMATD in a format can consist of. The function reads
// "yyyy", "yy", "dd", "mm", "d" and "m" in either letter case and copies every other
// character; a day or month without its leading zero has one or two digits.
struct WrittenDateShape {
    QSet<QChar> separators;
    int longestDigitRun = 0;
    int longestText = 0;
};

int digitsOfToken(const QString& format, int& at) {
    const QString four = format.mid(at, 4).toLower();
    const QString two = format.mid(at, 2).toLower();
    const QChar one = format.at(at).toLower();
    if (four == QLatin1String("yyyy")) {
        at += 4;
        return 4;
    }
    if (two == QLatin1String("yy") || two == QLatin1String("dd") || two == QLatin1String("mm")) {
        at += 2;
        return 2;
    }
    if (one == QLatin1Char('d') || one == QLatin1Char('m')) {
        at += 1;
        return 2;
    }
    return 0;
}

WrittenDateShape shapeOf(const QString& format) {
    WrittenDateShape shape;
    int run = 0;
    for (int at = 0; at < format.size();) {
        int digits = digitsOfToken(format, at);
        if (digits == 0) {
            const QChar copied = format.at(at++);
            if (!isDigit(copied)) {
                shape.separators.insert(copied);
                run = 0;
                ++shape.longestText;
                continue;
            }
            digits = 1;
        }
        run += digits;
        shape.longestText += digits;
        shape.longestDigitRun = std::max(shape.longestDigitRun, run);
    }
    return shape;
}

bool couldBeIn(const QString& pattern, const WrittenDateShape& shape) {
    int needed = 0;
    for (const QString& part : pattern.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
        int run = 0;
        for (const QChar c : part) {
            if (c == QLatin1Char('_')) {
                run = 0; // any one character, a digit or not
            } else if (isDigit(c)) {
                if (++run > shape.longestDigitRun) {
                    return false;
                }
            } else if (shape.separators.contains(c)) {
                run = 0;
            } else {
                return false;
            }
        }
        needed += static_cast<int>(part.size());
    }
    return needed <= shape.longestText;
}

QList<QPair<QString, QVariant>> parameters(const QString& pattern,
                                           const BirthDateFormats& formats) {
    return {{QStringLiteral("Suchtxt"), pattern},
            {QStringLiteral("Prefix"), PatternPrefix(pattern)},
            {QStringLiteral("F1"), formats.fourDigitYear},
            {QStringLiteral("F2"), formats.twoDigitYear}};
}

// Only the parameters the statement names; the server takes no others.
QList<QPair<QString, QVariant>> usedBy(const QString& sql,
                                       const QList<QPair<QString, QVariant>>& params) {
    QList<QPair<QString, QVariant>> used;
    for (const auto& param : params) {
        if (sql.contains(QLatin1Char(':') + param.first)) {
            used.append(param);
        }
    }
    return used;
}

} // namespace

BirthDateFormats BirthDateFormatsOf(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1String("MMM"))) {
        format = QStringLiteral("dd.MM.yyyy"); // the database writes months in digits only
    }
    // Qt's short formats often have two-digit years where the desks' systems had four.
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    BirthDateFormats formats;
    formats.fourDigitYear = format.toLower();
    formats.twoDigitYear = formats.fourDigitYear;
    formats.twoDigitYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    return formats;
}

QString SearchPattern(const QString& text) {
    QString pattern = text;
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char('?'), QLatin1Char('%'));
    return pattern.toUpper() + QLatin1Char('%');
}

QString PatternPrefix(const QString& pattern) {
    const auto wildcard = std::find_if(pattern.begin(), pattern.end(), [](QChar c) {
        return c == QLatin1Char('%') || c == QLatin1Char('_');
    });
    return pattern.left(static_cast<int>(wildcard - pattern.begin()));
}

bool PatternCouldBeInDate(const QString& pattern, const BirthDateFormats& formats) {
    return couldBeIn(pattern, shapeOf(formats.fourDigitYear)) ||
           couldBeIn(pattern, shapeOf(formats.twoDigitYear));
}

PatientSearchStatement BuildPatientSearchSql(const QString& text, const QLocale& locale) {
    const QString pattern = SearchPattern(text);
    const BirthDateFormats formats = BirthDateFormatsOf(locale);
    QString sql = selectPersons(SearchBoxPersonInfo) + QLatin1String(SearchStart);
    sql += QLatin1String(PatternPrefix(pattern).isEmpty() ? NameAndNumber : NameAndNumberByIndex);
    if (PatternCouldBeInDate(pattern, formats)) {
        sql += QLatin1String(BirthDate);
    }
    sql += QLatin1Char(')') + QLatin1String(InOrder);
    return {sql, usedBy(sql, parameters(pattern, formats))};
}

PatientSearchStatement PlainPatientSearchSql(const QString& text, const QLocale& locale) {
    const QString sql =
        selectPersons(SearchBoxPersonInfo) + QLatin1String(PlainCondition) + QLatin1String(InOrder);
    return {sql, usedBy(sql, parameters(SearchPattern(text), BirthDateFormatsOf(locale)))};
}

PatientSearchStatement BuildStartsWithPatientSearchSql(const QString& text, int limit) {
    const QString pattern = SearchPattern(text);
    const QString prefix = PatternPrefix(pattern);
    const BirthDateFormats written{QLatin1String(WrittenBirthDateShape),
                                   QLatin1String(WrittenBirthDateShape)};
    // The limit is a number of ours, never text from the user.
    QString sql = QStringLiteral("select first %1 ").arg(limit + 1) +
                  selectPersons(ListPersonInfo).mid(int(qstrlen("select "))) +
                  QLatin1String(SearchStart);
    sql += QLatin1String(prefix.isEmpty() ? NameAndNumber : NameAndNumberByIndex);
    if (PatternCouldBeInDate(pattern, written)) {
        sql += QLatin1String(BirthDateStarts);
    }
    sql += QLatin1Char(')') + QLatin1String(prefix.isEmpty() ? EveryoneInOrder : StartsWithInOrder);
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("Suchtxt"), pattern},
        {QStringLiteral("Prefix"), prefix},
        {QStringLiteral("DateFormat"), QString::fromLatin1(WrittenBirthDate)}};
    return {sql, usedBy(sql, params)};
}

PersonSearchQuery BuildContainsPatientSearchSql(const QString& text, int limit) {
    const QString pattern = QLatin1Char('%') + SearchPattern(text);
    const std::string bound = pattern.toStdString();
    const BirthDateFormats written{QLatin1String(WrittenBirthDateShape),
                                   QLatin1String(WrittenBirthDateShape)};
    // The limit is a number of ours, never text from the user.
    QString sql =
        QString::fromLatin1(SelectFoundPersons).arg(limit + 1).arg(QLatin1String(ListPersonInfo));
    PersonSearchQuery query{QString(), {bound, bound}, limit};
    // Without a digit the text matches no written date; every person would be written.
    const bool hasDigit = std::any_of(pattern.begin(), pattern.end(), isDigit);
    if (hasDigit && PatternCouldBeInDate(pattern, written)) {
        sql += QLatin1String(BirthDateContains);
        query.params.push_back(bound);
    }
    query.sql = sql + QLatin1String(FoundPersonsInOrder);
    return query;
}

void OpenPatientSearch(data::TQXFBDataSet& dataSet, const PatientSearchStatement& statement) {
    dataSet.Close();
    dataSet.SelectSQL = statement.sql;
    for (const auto& [name, value] : statement.params) {
        dataSet.setParam(name, value);
    }
    dataSet.Open();
}

} // namespace kestova::patients
