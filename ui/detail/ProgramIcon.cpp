/*
 * Paints a calendar-page icon from vector shapes at any requested size and wraps it in an icon
 * engine. PaintCalendarGlyph fits a square into the target rect and derives a unit of one
 * sixteenth of its side. It then paints the page, the day grid and the rings in that order, so the
 * rings lie over the header. CalendarIconEngine either paints the glyph directly or renders it
 * into a transparent pixmap, and dims it for the disabled mode.
 */
#include "ui/detail/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestova::ui {

namespace {

const QColor pageColour(255, 255, 255);
const QColor outlineColour(10, 36, 106);
const QColor headerColour(40, 76, 160);
const QColor dayColour(176, 190, 216);
const QColor todayColour(196, 40, 72);

// The square is centred in the rect. For example, a 32x20 rect gives a 20x20 square shifted right
// by 6.
QRectF squareIn(const QRectF& rect) {
    const qreal side = qMin(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(rect.center());
    return square;
}

void paintPage(QPainter& painter, const QRectF& page, qreal unit) {
    QPainterPath outline;
    outline.addRoundedRect(page, unit * 1.5, unit * 1.5);
    painter.fillPath(outline, pageColour);
    QPainterPath header;
    header.addRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.28));
    painter.fillPath(outline.intersected(header), headerColour);
    // The pen is at least one pixel wide, so tiny icons keep a visible outline.
    painter.setPen(QPen(outlineColour, qMax(1.0, unit * 0.8)));
    painter.drawPath(outline);
}

void paintRings(QPainter& painter, const QRectF& page, qreal unit) {
    painter.setPen(QPen(outlineColour, qMax(1.0, unit * 1.2), Qt::SolidLine, Qt::RoundCap));
    for (const qreal at : {0.3, 0.7}) {
        const qreal x = page.left() + page.width() * at;
        // Each ring starts 1.5 units above the page top, so it sticks out like a binder ring, and
        // crosses into the header.
        painter.drawLine(QPointF(x, page.top() - unit * 1.5), QPointF(x, page.top() + unit * 1.8));
    }
}

// Three rows of four days; the marked day is the appointment the icon stands for.
void paintDays(QPainter& painter, const QRectF& page) {
    const QRectF grid(page.left() + page.width() * 0.12, page.top() + page.height() * 0.38,
                      page.width() * 0.76, page.height() * 0.52);
    const qreal cellWidth = grid.width() / 4;
    const qreal cellHeight = grid.height() / 3;
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QRectF cell(grid.left() + column * cellWidth, grid.top() + row * cellHeight,
                              cellWidth, cellHeight);
            // Only the cell in row 1, column 2 gets the highlight colour.
            const bool marked = row == 1 && column == 2;
            painter.setBrush(marked ? todayColour : dayColour);
            // Each cell is inset by 14% on every side, which leaves gaps between the day squares.
            painter.drawRect(cell.adjusted(cellWidth * 0.14, cellHeight * 0.14, -cellWidth * 0.14,
                                           -cellHeight * 0.14));
        }
    }
}

class CalendarIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.4);
        }
        PaintCalendarGlyph(*painter, rect);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // A new pixmap holds undefined pixels, so it is cleared to transparent before painting.
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // The engine holds no state, so a fresh instance is a complete copy.
    QIconEngine* clone() const override { return new CalendarIconEngine; }
    QString key() const override { return QStringLiteral("KestovaCalendar"); }
};

} // namespace

void PaintCalendarGlyph(QPainter& painter, const QRectF& rect) {
    const QRectF square = squareIn(rect);
    // At 16x16 the unit is 1, and the page spans x 1 to 15 and y 2.5 to 15.5. That leaves room
    // above the page for the rings.
    const qreal unit = square.width() / 16;
    const QRectF page = square.adjusted(unit, unit * 2.5, -unit, -unit * 0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, page, unit);
    paintDays(painter, page);
    paintRings(painter, page, unit);
    painter.restore();
}

QIcon ProgramIcon() {
    return QIcon(new CalendarIconEngine);
}

} // namespace kestova::ui
