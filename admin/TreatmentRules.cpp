/*
 * Converts stored treatment values for the settings pages. A time-of-day duration becomes minutes,
 * a treatment id becomes a placeholder title, and a QColor becomes the stored integer with red in
 * the lowest byte. The standard colour list is built on the first call and reused after that.
 */
#include "admin/TreatmentRules.h"

#include <QSet>
#include <QTime>

namespace kestova::admin {

std::optional<int> MinutesOfDuration(const QVariant& duration) {
    const QTime time = duration.toTime();
    // An invalid variant, or a value that is no time, gives none; seconds are dropped, so 01:30:45
    // gives 90.
    if (!duration.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return time.hour() * 60 + time.minute();
}

QString PlaceholderTreatmentTitle(qint64 treatmentId) {
    return QStringLiteral("_Treatment ") + QString::number(treatmentId);
}

std::int32_t WindowsColourValue(const QColor& colour) {
    // Red 255, green 128 and blue 0 give 255 + 128·256 = 33023 (0x0080FF).
    return static_cast<std::int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

const QList<ColourChoice>& StandardColourChoices() {
    // Built once on the first call by the static initializer; of several names with the same
    // value, the first in Qt's name list is the one kept.
    static const QList<ColourChoice> choices = [] {
        QList<ColourChoice> list;
        QSet<std::int32_t> seen;
        for (const QString& name : QColor::colorNames()) {
            const std::int32_t value = WindowsColourValue(QColor::fromString(name));
            // "transparent" is no colour a treatment can be drawn in.
            if (name != QLatin1String("transparent") && !seen.contains(value)) {
                seen.insert(value);
                list.append({value, name});
            }
        }
        return list;
    }();
    return choices;
}

QString ColourNameOf(std::int32_t value, const QList<ColourChoice>& choices) {
    // Returns the first choice with the value, so with duplicate values the earlier name wins.
    for (const ColourChoice& choice : choices) {
        if (choice.value == value) {
            return choice.name;
        }
    }
    return {};
}

} // namespace kestova::admin
