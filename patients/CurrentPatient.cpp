/*
 * Reads one person by PERSON_ID for the search box; an empty result means no such person,
 * otherwise the first row fills the record.
 */
#include "patients/CurrentPatient.h"

#include "data/QX_FBQuery.h"

namespace kestova::patients {

std::optional<SearchedPerson> ReadSearchedPerson(data::TQXFBConnect& connection,
                                                 std::int32_t personId) {
    data::TQXFBQuery query(connection);
    query.SQL = QStringLiteral(
        "select PERSON_ID, PATIENT_ID, NAME, VIP from PERSON where person_id = :person_id");
    query.setParam(QStringLiteral("person_id"), personId);
    query.ExecQuery();
    if (query.Eof()) {
        return std::nullopt;
    }
    // personId comes from the argument, not the row; any nonzero VIP counts as VIP.
    return SearchedPerson{personId, query.FieldByName(QStringLiteral("PATIENT_ID")).toString(),
                          query.FieldByName(QStringLiteral("NAME")).toString(),
                          query.FieldByName(QStringLiteral("VIP")).toInt() != 0};
}

} // namespace kestova::patients
