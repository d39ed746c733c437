#pragma once
// The colours of the scheduler control, and the Windows colour values ($BBGGRR) the
// database keeps.

#include <QColor>
#include <cstdint>

namespace kestova::agenda {

// A colour value as the database stores it ($BBGGRR); system colours (negative values)
// and values beyond 24 bits give `fallback`.
QColor WindowsColor(std::int32_t bbggrr, const QColor& fallback = Qt::white);

namespace SchedulerColors {

inline const QColor DayBorder{255, 251, 240};   // cream
inline const QColor EntryBorder{192, 192, 192}; // silver
inline const QColor Selection{128, 0, 0};       // maroon
inline const QColor SelectionText{255, 255, 255};
inline const QColor GroupSeparator{160, 160, 160};
inline const QColor EntryText{0, 0, 0};
inline const QColor EntryTextOnDark{255, 255, 255};
inline const QColor BusyBar{0, 0, 160}; // blocks the calendar's time
inline const QColor ResourceHeader{238, 238, 238};
inline const QColor HeaderLine{128, 128, 128};
inline const QColor HolidayText{176, 0, 0};
inline const QColor NowMarker{230, 110, 0};
inline const QColor EmptyArea{240, 240, 240};
// The cell colours when no hook gives one.
inline const QColor WorkCell{255, 255, 236};
inline const QColor NonWorkCell{192, 192, 192};

} // namespace SchedulerColors

} // namespace kestova::agenda
