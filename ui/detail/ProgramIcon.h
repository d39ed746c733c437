#pragma once
// The program's icon: a small calendar page, painted at whatever size the desktop asks for,
// so it stays sharp in title bars, task bars and the about window alike.

#include <QIcon>

class QPainter;
class QRectF;

namespace kestova::ui {

QIcon ProgramIcon();

// Paints the calendar glyph into the square part of rect (for logos that carry it).
void PaintCalendarGlyph(QPainter& painter, const QRectF& rect);

} // namespace kestova::ui
