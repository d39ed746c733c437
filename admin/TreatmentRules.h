#pragma once
// What the treatment settings make of stored values, without any window: durations in
// minutes, the name a treatment gets while it has none, and the colour choices.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kestova::admin {

// Minutes of a duration kept as a time of day (01:30 is 90); none for NULL.
std::optional<int> MinutesOfDuration(const QVariant& duration);

// The title a treatment is saved with while the user has not named it.
QString PlaceholderTreatmentTitle(qint64 treatmentId);

// One entry of the colour choice: the database value ($BBGGRR) and its name.
struct ColourChoice {
    std::int32_t value = 0;
    QString name;
    bool operator==(const ColourChoice&) const = default;
};

// The database form of a colour: red in the low byte, blue in the high one.
std::int32_t WindowsColourValue(const QColor& colour);

// The named X11 colours, the choice while user colours are off. Names that mean the same
// colour (gray and grey) are offered once.
const QList<ColourChoice>& StandardColourChoices();

// The name of a value among the choices; empty when it is none of them.
QString ColourNameOf(std::int32_t value, const QList<ColourChoice>& choices);

} // namespace kestova::admin
