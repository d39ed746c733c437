#pragma once
// Statements for the clinic's fixed setup: calendars, users and their server accounts,
// working-time models, treatments, holidays, referrers, colours and system settings.

#include "schema/demo/ClinicSetup.h"
#include "schema/demo/SqlScript.h"

#include <QString>

namespace kestova::demo {

void writeCalendarsAndUsers(SqlScript& script, const Clinic& clinic);
void writeWorkTimes(SqlScript& script, const Clinic& clinic);
void writeTreatments(SqlScript& script, const Clinic& clinic);
void writeHolidays(SqlScript& script, int firstYear, int lastYear);
void writeReferrers(SqlScript& script);
void writeUserColors(SqlScript& script);
// An empty storage folder leaves the paths as the schema set them.
void writeSystemInfo(SqlScript& script, const QString& storageDir);

} // namespace kestova::demo
