#pragma once
// The appointments of one patient, as the patient list shows them: the current and
// future ones, or all of them, each with the first calendar row to open it by.

#include "data/NaiveTime.h"
#include "data/QX_FBConnect.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace kestova::patients {

enum class AppointmentRange { CurrentAndFuture, All };

struct PatientAppointment {
    std::int32_t eventId = 0;
    data::NaiveMs start = 0;
    data::NaiveMs finish = 0;
    QString subject;
    std::int32_t treatmentId = 0;
    // The appointment's earliest calendar row; 0 when it has none.
    std::int32_t linkId = 0;
};

// The statement of the range, with the parameter PH_PATIENTID.
QString PatientAppointmentsSql(AppointmentRange range);

// The patient's appointments of the range, by start.
std::vector<PatientAppointment> ReadPatientAppointments(data::TQXFBConnect& connection,
                                                        std::int32_t personId,
                                                        AppointmentRange range);

// Every treatment's title by its id.
std::map<std::int32_t, QString> ReadTreatmentTitles(data::TQXFBConnect& connection);

} // namespace kestova::patients
