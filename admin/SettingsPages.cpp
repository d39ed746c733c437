/*
 * Builds the working-times, treatments and holidays pages behind the TSettingsPage base, passing
 * the shared context and the parent through unchanged, so the settings window only ever sees these
 * pages through the base interface.
 */
#include "admin/SettingsPages.h"

#include "admin/VEL_SettingsHolidays.h"
#include "admin/VEL_SettingsTreatments.h"
#include "admin/VEL_SettingsWorkingTimes.h"

namespace kestova::admin {

std::unique_ptr<TSettingsPage> MakeWorkingTimesPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TVELSettingsWorkingTimes>(context, parent);
}

std::unique_ptr<TSettingsPage> MakeTreatmentsPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TVELSettingsTreatments>(context, parent);
}

std::unique_ptr<TSettingsPage> MakeHolidaysPage(TSettingsContext context, QWidget* parent) {
    return std::make_unique<TVELSettingsHolidays>(context, parent);
}

} // namespace kestova::admin
