/*
 * Unpacks stored $BBGGRR colour values into QColor; red sits in the lowest byte.
 */
#include "agenda/SchedulerColors.h"

namespace kestova::agenda {

QColor WindowsColor(std::int32_t bbggrr, const QColor& fallback) {
    if (bbggrr < 0 || bbggrr > 0xFFFFFF) {
        return fallback;
    }
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

} // namespace kestova::agenda
