/*
 * Widget-free rules for the settings window: checking a time scale against the offered list,
 * reading and writing the scheduler settings row, and measuring and naming colours stored with red
 * in the low byte. Reading takes the current row's fields by name, and writing is a committed
 * stored procedure call with positional arguments.
 */
#include "scheduling/SettingsRules.h"

#include "data/QX_FBStoredProc.h"

#include <algorithm>
#include <utility>

namespace kestova::scheduling {

namespace {

int component(std::int32_t windowsColour, int shift) {
    // Shift 0 gives red, 8 green and 16 blue, and the mask drops every other byte.
    return (windowsColour >> shift) & 0xFF;
}

int intOf(const data::TDataSet& row, const char* fieldName) {
    return static_cast<int>(row.FieldByName(QString::fromLatin1(fieldName)).AsInteger());
}

// The colour names the program has always written for the standard colours.
constexpr std::pair<std::int32_t, const char*> StandardColours[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"},     {0x008000, "clGreen"},
    {0x008080, "clOlive"}, {0x800000, "clNavy"},       {0x800080, "clPurple"},
    {0x808000, "clTeal"},  {0x808080, "clGray"},       {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},   {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"}};

} // namespace

bool IsOfferedTimeScale(int minutes) {
    // A linear search of the choices, so 15 is offered and 12 is not.
    return std::find(TimeScaleChoices.begin(), TimeScaleChoices.end(), minutes) !=
           TimeScaleChoices.end();
}

SchedulerSettings SettingsOfRow(const data::TDataSet& row) {
    SchedulerSettings settings;
    // A closed or empty dataset yields the struct defaults: a 15-minute scale, with refresh and
    // work-time-only off.
    if (!row.Active() || row.IsEmpty()) {
        return settings;
    }
    settings.timeScaleMinutes = intOf(row, "SS_TIMESCALE");
    // Only a stored 1 counts as on; 0, 2 or any other value reads as off.
    settings.workTimeOnly = intOf(row, "SS_SHOWWORKTIMEONLY") == 1;
    settings.waitingLimitMinutes = intOf(row, "SS_WAITINGLIMIT");
    settings.refreshOn = intOf(row, "SS_REFRESHON") == 1;
    settings.refreshIntervalSeconds = intOf(row, "SS_REFRESHINTERVAL");
    return settings;
}

void SaveSchedulerSettings(data::TQXFBConnect& connection, const SchedulerSettings& settings) {
    data::TQXFBStoredProc procedure(connection);
    procedure.AutoCommit = true;
    // The values follow the procedure's parameter order, with the flags passed as 1 or 0.
    procedure.ExecProcedure(QStringLiteral("UPDATE_SCHEDULER_SETTINGS"),
                            {settings.timeScaleMinutes, settings.workTimeOnly ? 1 : 0,
                             settings.waitingLimitMinutes, settings.refreshOn ? 1 : 0,
                             settings.refreshIntervalSeconds});
}

double ColourLuminance(std::int32_t windowsColour) {
    // WindowsColour(255, 0, 0) gives 0.3 × 255 = 76.5, and WindowsColour(255, 255, 255) gives 255.
    return 0.3 * component(windowsColour, 0) + 0.59 * component(windowsColour, 8) +
           0.11 * component(windowsColour, 16);
}

QString ColourName(std::int32_t windowsColour) {
    for (const auto& [value, name] : StandardColours) {
        if (value == windowsColour) {
            return QString::fromLatin1(name);
        }
    }
    // An unnamed value prints as eight upper-case hex digits, zero padded: WindowsColour(0x12,
    // 0x34, 0x56) gives "$00563412".
    return QStringLiteral("$%1")
        .arg(static_cast<std::uint32_t>(windowsColour), 8, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace kestova::scheduling
