#pragma once
// What the patient manager decides about a record without a window: which entries a
// patient must have, how the gender choice maps to the stored letter, which database
// failures are the database refusing the row, and the texts of a deletion.

#include "data/DbError.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace kestova::patients {

// The entries of the gender choice.
enum GenderChoice { NoGender = 0, Female = 1, Male = 2 };

// The choice a stored GESCHLECHT shows: "W" is a woman, anything else (none included)
// a man.
GenderChoice GenderChoiceOf(const QString& stored);
// What a choice stores: a woman "W", anything else "M".
QString StoredGender(int choice);

struct PatientEntries {
    QString patientId;
    QString firstName;
    QString surname;
    int gender = NoGender; // a GenderChoice, -1 when nothing is chosen
};

// The mandatory entries that are missing.
struct MissingEntries {
    bool patientId = false;
    bool firstName = false;
    bool surname = false;
    bool gender = false;
    bool any() const { return patientId || firstName || surname || gender; }
};
MissingEntries MissingPatientEntries(const PatientEntries& entries);

// True when the database refused the row itself (a unique key, a foreign key, a check or
// a column's validation), as opposed to a failing connection or server.
bool IsRefusedRow(const data::DbError& error);

// A message text by its id in the manager's language table.
using TextOf = std::function<QString(const QString& id)>;

// Why a person cannot be deleted: IDS_10 with a line per reason (IDS_11 appointments,
// IDS_12 data in the documentation product); none when nothing stands in the way.
std::optional<QString> DeleteRefusalText(const TextOf& text, bool hasAppointments,
                                         bool hasDocumentationData);

struct PersonToDelete {
    QString patientId;
    QString surname;
    QString firstName;
    QString birthDate; // as the window shows it
};
// The question before a person is deleted.
QString DeleteConfirmationText(const TextOf& text, const PersonToDelete& person);

} // namespace kestova::patients
