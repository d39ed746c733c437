#pragma once
// The program's current patient: the one last chosen in the scheduler window's patient
// search. New patient appointments are made for it, and the windows that work on a
// patient start with it. It lives for the whole run.

#include "data/QX_FBConnect.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestova::patients {

// PERSON_ID of the current patient; 0 for none.
inline std::int32_t CurrentPatientId = 0;
// Its patient number (PATIENT_ID); "0" for none.
inline QString CurrentPatientNumber = QStringLiteral("0");
// What the search box showed when the patient was chosen.
inline QString CurrentPatientText;

// Makes a person the scheduler window's current patient (0: none). The scheduler window
// installs it for its lifetime; windows below it, such as the patient manager, call it
// when the user chose a patient there.
inline std::function<void(std::int32_t)> SetCurrentPatient;

// What the search box shows of a person.
struct SearchedPerson {
    std::int32_t personId = 0;
    QString patientNumber;
    QString name;
    bool vip = false;
};
// std::nullopt when there is no such person.
std::optional<SearchedPerson> ReadSearchedPerson(data::TQXFBConnect& connection,
                                                 std::int32_t personId);

} // namespace kestova::patients
