#pragma once
// What the settings window decides without widgets: the scheduler settings as stored,
// the time scales the scheduler offers, the user colours and the groups that stay.

#include "data/DataSet.h"
#include "data/QX_FBConnect.h"
#include "scheduling/SchedulerRules.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kestova::scheduling {

// The minutes per time slot a user may choose, in the order offered.
constexpr std::array<int, 5> TimeScaleChoices = {5, 10, 15, 20, 30};
// What an entry that is not one of them is set back to.
constexpr int FallbackTimeScale = 10;
bool IsOfferedTimeScale(int minutes);

// The settings of the current row of a dataset over ZO$SC_SCHEDULER_SETTINGS.
SchedulerSettings SettingsOfRow(const data::TDataSet& row);
// Writes the settings through UPDATE_SCHEDULER_SETTINGS, committed.
void SaveSchedulerSettings(data::TQXFBConnect& connection, const SchedulerSettings& settings);

// A colour as the database keeps it: red in the low byte, blue in the third.
constexpr std::int32_t WindowsColour(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
// How bright the colour looks: 0.3 red + 0.59 green + 0.11 blue, components 0..255.
double ColourLuminance(std::int32_t windowsColour);
// The colour's standard name where it has one ("clRed"), else "$00BBGGRR".
QString ColourName(std::int32_t windowsColour);

// The groups every installation starts with; they are never deleted.
constexpr bool IsFixedGroup(std::int64_t groupId) {
    return groupId >= 2 && groupId <= 6;
}

} // namespace kestova::scheduling
