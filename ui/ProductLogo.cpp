/*
 * Renders the logo into a transparent pixmap. A square calendar glyph as tall as the pixmap sits
 * on the left, and the language's product name to its right. "Kestova" is drawn bold in the brand
 * colour and the rest regular in the accent colour. The font size starts from the height and
 * shrinks one pixel at a time until both parts fit the remaining width.
 */
#include "ui/ProductLogo.h"

#include "ui/detail/ProgramIcon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace kestova::ui {

namespace {

const QColor brandColour(10, 36, 106);
const QColor nameColour(196, 40, 72);

QFont logoFont(qreal pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // Rounded and never below 1 px, so a tiny area still yields a valid font.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    return font;
}

qreal nameWidth(const QString& brand, const QString& rest, qreal pixelSize) {
    return QFontMetricsF(logoFont(pixelSize, true)).horizontalAdvance(brand) +
           QFontMetricsF(logoFont(pixelSize, false)).horizontalAdvance(rest);
}

// As large as the height allows, smaller where a language's name is longer.
qreal fittingPixelSize(const QString& brand, const QString& rest, const QRectF& area) {
    // For a 40-px height the size starts at 24.8 and drops to 23.8, 22.8 and so on while the name
    // is too wide. The loop stops once the size is no longer above 6, so at the smallest size the
    // name may still overflow.
    qreal pixelSize = area.height() * 0.62;
    while (pixelSize > 6 && nameWidth(brand, rest, pixelSize) > area.width()) {
        pixelSize -= 1;
    }
    return pixelSize;
}

// "Kestova" in the brand colour, the rest of the name in the accent colour.
void paintName(QPainter& painter, const QRectF& area, const QString& name) {
    const QString brand = QStringLiteral("Kestova");
    // "Kestova Halvana" leaves " Halvana", space included. A name without the prefix gets a space
    // added and is drawn whole after "Kestova".
    const QString rest = name.startsWith(brand) ? name.mid(brand.size()) : u' ' + name;
    const qreal pixelSize = fittingPixelSize(brand, rest, area);
    const QFont brandFont = logoFont(pixelSize, true);
    const QFont restFont = logoFont(pixelSize, false);
    // Centre plus half the cap height puts capital letters vertically centred in the area.
    const qreal baseline = area.center().y() + QFontMetricsF(brandFont).capHeight() / 2;
    painter.setFont(brandFont);
    painter.setPen(brandColour);
    painter.drawText(QPointF(area.left(), baseline), brand);
    painter.setFont(restFont);
    painter.setPen(nameColour);
    painter.drawText(
        QPointF(area.left() + QFontMetricsF(brandFont).horizontalAdvance(brand), baseline), rest);
}

} // namespace

QString ProductLogoName(lang::Language language) {
    switch (language) {
    case lang::Language::German:
        return QStringLiteral("Kestova Halvana");
    case lang::Language::Russian:
        return QString::fromUtf8("Kestova Планировщик");
    case lang::Language::English:
    case lang::Language::Czech:
        break;
    }
    // English, Czech and any value not listed share this name.
    return QStringLiteral("Kestova Scheduler");
}

QPixmap ProductLogo(lang::Language language, const QSize& size) {
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal side = size.height();
    PaintCalendarGlyph(painter, QRectF(0, 0, side, side));
    // The name area starts 1.15 heights from the left. For a 200×40 logo, the glyph takes 40×40
    // and the name gets x 46 with a width of 154.
    paintName(painter, QRectF(side * 1.15, 0, size.width() - side * 1.15, side),
              ProductLogoName(language));
    return logo;
}

} // namespace kestova::ui
