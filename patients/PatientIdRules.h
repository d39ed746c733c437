#pragma once
// How a new patient gets its patient id when the installation forms them itself: one of
// four rules, chosen in the settings. Rules 1 to 3 put a prefix of the initials in front
// of the next free number after it; rule 4 counts the purely numeric ids on.

#include "data/QX_FBConnect.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kestova::patients {

// Whether the installation forms patient ids itself: never on a German-market
// installation (LANGUAGE_CODE "ZOR_DE"); otherwise when AUTO_PATID reads as yes, that is
// when its first character, trimmed and in capitals, is one of J, W, Y, T, "-" or 1.
bool AutomaticPatientIds(const QString& languageCode, const QString& autoPatId);

// AUTO_PATID_REGEL as a number; 0 when it is none.
int PatientIdRuleOf(const QString& setting);

// The initials rules 1 to 3 put in front of the number; none for any other rule or
// when a name is empty.
std::optional<QString> PatientIdPrefix(int rule, const QString& surname, const QString& firstName);

// The prefix followed by one more than the largest number after it among the ids
// (a rest that is no number counts as 0), without leading zeros.
QString NextPatientIdAfter(const QString& prefix, const QStringList& idsWithPrefix);

// One more than the largest numeric id; 1 when there is none.
QString NextNumericPatientId(const std::optional<qint64>& largestNumericId);

// Rule 4's statement: the largest id that ASINTEGER reads as a number (column PIT),
// found through the index on that number.
QString LargestNumericIdSql();

// The id the rule gives the names, read against the stored ids; none when the rule is
// not one of 1 to 4 or a name is empty.
std::optional<QString> GeneratePatientId(data::TQXFBConnect& connection, int rule,
                                         const QString& surname, const QString& firstName);

} // namespace kestova::patients
