#pragma once
// The pages of the settings window that are built apart from the window itself. The
// window creates them only through these functions.

#include "admin/SettingsPage.h"

#include <memory>

namespace kestova::admin {

std::unique_ptr<TSettingsPage> MakeWorkingTimesPage(TSettingsContext context, QWidget* parent);
std::unique_ptr<TSettingsPage> MakeTreatmentsPage(TSettingsContext context, QWidget* parent);
std::unique_ptr<TSettingsPage> MakeHolidaysPage(TSettingsContext context, QWidget* parent);

} // namespace kestova::admin
