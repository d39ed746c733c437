/*
 * Pure rules behind the patient record: gender codes, required entries, which database errors mean
 * a refused row, and the texts for refusing or confirming a deletion, built from text ids through
 * the supplied lookup.
 */
#include "patients/PatientRecordRules.h"

#include <array>

namespace kestova::patients {

namespace {

// The client library's codes for a row the database's constraints refuse.
constexpr std::array<std::intptr_t, 6> RefusedRowCodes = {
    335544665, // isc_unique_key_violation
    335544349, // isc_no_dup
    335544466, // isc_foreign_key
    335544558, // isc_check_constraint
    335544347, // isc_not_valid
    335544838, // isc_foreign_key_target_doesnt_exist
};

const QString CrLf = QStringLiteral("\r\n");

} // namespace

GenderChoice GenderChoiceOf(const QString& stored) {
    // Only "W" is female; any other stored value, empty included, reads as male.
    return stored == QLatin1String("W") ? Female : Male;
}

QString StoredGender(int choice) {
    // Any choice other than Female is stored as "M".
    return choice == Female ? QStringLiteral("W") : QStringLiteral("M");
}

MissingEntries MissingPatientEntries(const PatientEntries& entries) {
    MissingEntries missing;
    missing.patientId = entries.patientId.isEmpty();
    missing.firstName = entries.firstName.isEmpty();
    missing.surname = entries.surname.isEmpty();
    // Gender counts as missing unless it is exactly one of the two choices.
    missing.gender = entries.gender != Female && entries.gender != Male;
    return missing;
}

bool IsRefusedRow(const data::DbError& error) {
    // A lost connection is never a refused row, even if it carries one of the codes.
    if (dynamic_cast<const data::ConnectionLostError*>(&error)) {
        return false;
    }
    for (const std::intptr_t code : RefusedRowCodes) {
        if (error.hasCode(code)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> DeleteRefusalText(const TextOf& text, bool hasAppointments,
                                         bool hasDocumentationData) {
    // Nothing to refuse without appointments or documentation data; otherwise IDS_10 heads one
    // '\r'-separated line per reason, e.g. both give IDS_10, IDS_11, IDS_12.
    if (!hasAppointments && !hasDocumentationData) {
        return std::nullopt;
    }
    QString message = text(QStringLiteral("IDS_10"));
    if (hasAppointments) {
        message += QLatin1Char('\r') + text(QStringLiteral("IDS_11"));
    }
    if (hasDocumentationData) {
        message += QLatin1Char('\r') + text(QStringLiteral("IDS_12"));
    }
    return message;
}

QString DeleteConfirmationText(const TextOf& text, const PersonToDelete& person) {
    // Heading, two CRLFs, then id, name and birth date each after a tab on '\r'-separated lines,
    // two CRLFs and IDS_17 last.
    return text(QStringLiteral("IDS_16")) + QStringLiteral("\t\t\t") + CrLf + CrLf +
           text(QStringLiteral("IDS_13")) + QLatin1Char('\t') + person.patientId +
           QLatin1Char('\r') + text(QStringLiteral("IDS_14")) + QLatin1Char('\t') + person.surname +
           QLatin1Char(' ') + person.firstName + QLatin1Char('\r') +
           text(QStringLiteral("IDS_15")) + QLatin1Char('\t') + person.birthDate + CrLf + CrLf +
           text(QStringLiteral("IDS_17"));
}

} // namespace kestova::patients
