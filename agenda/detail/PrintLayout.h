#pragma once
// How a printed page is divided (header band, body, footer band) and how big the day
// view or time grid is laid out so that, scaled, it fills the body: the page width
// always, the height too when the printed hours allow.

#include "agenda/DayViewGeometry.h"
#include "agenda/TimeGridGeometry.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace kestova::agenda::detail {

// Pages are laid out in pixels of a 96-dpi screen, where the screen's fonts have their
// screen size.
constexpr int LayoutDpi = 96;
double MmToLayout(double mm);

struct PageFrame {
    QRectF header, body, footer;
};
PageFrame FramePage(const QRectF& paintRect, double headerHeight, double footerHeight);

// A view laid out at `layoutSize` and drawn `scale` times as large.
struct ViewFit {
    QSize layoutSize;
    double scale = 1.0;
    int rowHeight = 0; // day view: pixels per row of the time scale
};

// Narrower columns would leave no room for an entry's caption.
constexpr int MinPrintColumnWidth = 72;
// Lower rows still show where an entry lies, if not its text.
constexpr int MinPrintRowHeight = 6;
// The time grid's quarter hours stay this wide at least.
constexpr int MinPrintStepWidth = 10;
// A timeline page takes no more days than fit at this scale.
constexpr double MinTimelineScale = 0.6;

ViewFit FitDayView(const QSizeF& body, int dayCount, int calendarCount, int rowCount,
                   const DayViewMetrics& metrics, bool scaleToFit);
ViewFit FitTimeGrid(const QSizeF& body, int stepCount, int calendarCount,
                    const TimeGridMetrics& metrics, bool scaleToFit);
int TimelineDaysPerPage(double bodyWidth, int stepsPerDay, const TimeGridMetrics& metrics);

} // namespace kestova::agenda::detail
