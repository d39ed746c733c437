/*
 * Converts millimetres to layout pixels, splits a page's paint rectangle into header, body and
 * footer bands, and works out the layout size and drawing scale of the day view or time grid. When
 * scaling to fit, the width is settled first: the layout grows wider than the body only if its
 * minimum columns need it, and the scale is body width over layout width. The height then follows
 * from that scale. If the rows would fall below their minimum, the height decides the scale
 * instead and the layout is widened to match.
 */
#include "agenda/detail/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace kestova::agenda::detail {

namespace {

constexpr double MmPerInch = 25.4;

// The small epsilon keeps a quotient such as 99.9999999 from losing a whole pixel.
int floorToInt(double value) {
    return static_cast<int>(std::floor(value + 1e-9));
}

} // namespace

double MmToLayout(double mm) {
    // Example: 25.4 mm is one inch, which is 96 layout pixels.
    return mm / MmPerInch * LayoutDpi;
}

PageFrame FramePage(const QRectF& paintRect, double headerHeight, double footerHeight) {
    const QRectF header(paintRect.topLeft(), QSizeF(paintRect.width(), headerHeight));
    const QRectF footer(QPointF(paintRect.left(), paintRect.bottom() - footerHeight),
                        QSizeF(paintRect.width(), footerHeight));
    const QRectF body(QPointF(paintRect.left(), header.bottom()),
                      QPointF(paintRect.right(), footer.top()));
    return {header, body, footer};
}

ViewFit FitDayView(const QSizeF& body, int dayCount, int calendarCount, int rowCount,
                   const DayViewMetrics& metrics, bool scaleToFit) {
    const int header = metrics.dayHeaderHeight + metrics.resourceHeaderHeight;
    const int rows = std::max(1, rowCount);
    if (!scaleToFit) {
        // Unscaled, the layout is as wide as the body and as tall as all rows at the metrics' row
        // height, so it may be taller than the body.
        return {QSize(floorToInt(body.width()), header + rows * metrics.rowHeight), 1.0,
                metrics.rowHeight};
    }
    const int days = std::max(1, dayCount);
    // Example: 2 days, 3 calendars, ruler 50, separator 4 gives 50 + 4 + 2*3*72 = 486 pixels.
    const int needed = metrics.rulerWidth + metrics.groupSeparator * (days - 1) +
                       days * std::max(1, calendarCount) * MinPrintColumnWidth;
    double width = std::max(body.width(), static_cast<double>(needed));
    double scale = body.width() / width;
    // Example: body 700x900 and needed 486 give width 700 and scale 1. With a header of 40 and 48
    // rows, the row height is floor(860/48) = 17.
    int rowHeight = floorToInt((body.height() / scale - header) / rows);
    // Example: body height 600, scale 1, header 40 and 100 rows give floor(5.6) = 5, below 6. Rows
    // then get 6, the scale becomes 600/640 = 0.9375, and the width becomes 700/0.9375, floored to
    // 746.
    if (rowHeight < MinPrintRowHeight) {
        rowHeight = MinPrintRowHeight;
        scale = body.height() / (header + rows * rowHeight);
        width = body.width() / scale;
    }
    return {QSize(floorToInt(width), header + rows * rowHeight), scale, rowHeight};
}

ViewFit FitTimeGrid(const QSizeF& body, int stepCount, int calendarCount,
                    const TimeGridMetrics& metrics, bool scaleToFit) {
    if (!scaleToFit) {
        // The time grid has no time-scale rows, so its row height is 0 in both branches.
        return {QSize(floorToInt(body.width()), floorToInt(body.height())), 1.0, 0};
    }
    const int header = metrics.dayHeaderHeight + metrics.timeHeaderHeight;
    const int needed = metrics.resourceColumnWidth + std::max(1, stepCount) * MinPrintStepWidth;
    double width = std::max(body.width(), static_cast<double>(needed));
    double scale = body.width() / width;
    // The layout is the body's height at the layout scale, so the grid fills the body unless the
    // calendars' rows need more.
    double height = body.height() / scale;
    const int rowsHeight = std::max(1, calendarCount) * metrics.minRowHeight;
    if (header + rowsHeight > height) {
        height = header + rowsHeight;
        scale = body.height() / height;
        width = body.width() / scale;
    }
    return {QSize(floorToInt(width), floorToInt(height)), scale, 0};
}

int TimelineDaysPerPage(double bodyWidth, int stepsPerDay, const TimeGridMetrics& metrics) {
    // This is the widest layout the steps may take: the body at the minimum scale, less the
    // resource column. Example: 700/0.6 - 150 = 1016.7. With 96 steps a day, 960 pixels per day,
    // one day fits.
    const double widest = bodyWidth / MinTimelineScale - metrics.resourceColumnWidth;
    const int dayWidth = std::max(1, stepsPerDay) * MinPrintStepWidth;
    return std::max(1, floorToInt(widest / dayWidth));
}

} // namespace kestova::agenda::detail
