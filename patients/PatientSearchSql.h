#pragma once
// The statement behind the patient search box, without widgets.
//
// A search finds every person whose name or patient number in capitals starts with the
// typed text, or whose birth date, written in the workstation's short date format with
// a four-digit or a two-digit year, contains it. "*" and "?" stand for any text, and so
// do "%" and "_" typed as they are (they reach the LIKE unchanged).
//
// The database writes the birth date with its function F_GFORMATD, once per person and
// format; on a large patient table that is what costs. So the statement asks for birth
// dates only when the text could occur in a written date at all, and finds names and
// patient numbers through their indexes on the capitalised column. The hits are those of
// the plain statement (PlainPatientSearchSql), for every text.

#include "data/QX_FBDataSet.h"
#include "patients/PersonSearcher.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kestova::patients {

// The two formats F_GFORMATD gets: the short date format in small letters with a
// four-digit year, and the same with a two-digit year.
struct BirthDateFormats {
    QString fourDigitYear;
    QString twoDigitYear;
};
BirthDateFormats BirthDateFormatsOf(const QLocale& locale);

// The text as the LIKE pattern: "*" and "?" become "%", all in capitals, "%" appended.
QString SearchPattern(const QString& text);
// The part of the pattern before its first wildcard ("%" or "_").
QString PatternPrefix(const QString& pattern);
// False only when no date written in one of the formats can contain the pattern: it
// holds a character other than digits and the formats' separators, a longer run of
// digits than a written date has, or more characters than a written date is long.
bool PatternCouldBeInDate(const QString& pattern, const BirthDateFormats& formats);

struct PatientSearchStatement {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The statement the search box runs for the text, with its parameters: the persons
// with PERSON_ID > 0 that match, by NAME and then PERSON_ID.
PatientSearchStatement BuildPatientSearchSql(const QString& text,
                                             const QLocale& locale = QLocale());
// The search as one plain condition that reads every person and writes every birth
// date, same columns and order: the measure of what the search must find.
PatientSearchStatement PlainPatientSearchSql(const QString& text,
                                             const QLocale& locale = QLocale());

// The search of the patient manager and the patient list: the persons whose name or
// patient number in capitals, or whose birth date written dd.mm.yyyy, starts with the
// text ("*" and "?" stand for any text). An empty text matches everyone, so at most
// `limit` + 1 persons are read, by name: one more than shown tells that there are more.
// Names and numbers are found through their indexes; the birth date only when the text
// could start a written date.
PatientSearchStatement BuildStartsWithPatientSearchSql(const QString& text, int limit);

// The search of the patient list: the persons whose name or patient number in capitals,
// or whose birth date written dd.mm.yyyy (two-digit day and month), contains the text
// anywhere ("*" and "?" stand for any text), by name, at most `limit` + 1 of them. No
// index helps to find a text anywhere, so it is meant for a TPersonSearcher; the birth
// dates are written only when the text could occur in one.
PersonSearchQuery BuildContainsPatientSearchSql(const QString& text, int limit);

// Closes the dataset, gives it the statement and opens it.
void OpenPatientSearch(data::TQXFBDataSet& dataSet, const PatientSearchStatement& statement);

} // namespace kestova::patients
