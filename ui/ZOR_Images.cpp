#include "ui/ZOR_Images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestova::ui {

namespace {

// All pieces are cut from one frame painted at the panel's default size, so corners and
// edges always fit together. Where a piece's picture is smaller than its place on the
// panel, it is scaled down here and stretched back when painted.
const QSize referenceSize(250, 130);

const QColor outlineColour(10, 36, 106);
const QColor bandColour(214, 226, 244);
const QColor innerLineColour(150, 170, 205);
const QColor titleTopColour(66, 102, 182);
const QColor titleBottomColour(10, 36, 106);
const std::array<QColor, 3> shadowColours{QColor(150, 150, 160), QColor(190, 190, 198),
                                          QColor(225, 225, 230)};

constexpr int titleHeight = 24;
constexpr int shadowWidth = 3;
constexpr qreal titleRadius = 7;
constexpr qreal bottomRadius = 4;

struct PieceSource {
    QRect cut; // in the reference frame
    QSize pictureSize;
};

PieceSource sourceOf(TZORPiece piece) {
    switch (piece) {
    case TZORPiece::In_LiOb:
        return {QRect(0, 0, 14, 24), QSize(24, 16)};
    case TZORPiece::In_Oben:
        return {QRect(60, 0, 24, 24), QSize(24, 6)};
    case TZORPiece::In_ReOb:
        return {QRect(135, 0, 116, 24), QSize(116, 24)};
    case TZORPiece::In_Links:
        return {QRect(0, 60, 11, 5), QSize(11, 5)};
    case TZORPiece::In_Rechts:
        return {QRect(238, 60, 12, 4), QSize(12, 4)};
    case TZORPiece::In_unten:
        return {QRect(100, 117, 5, 13), QSize(5, 13)};
    case TZORPiece::In_LiUn:
        return {QRect(0, 111, 27, 19), QSize(27, 19)};
    case TZORPiece::In_ReUn:
        return {QRect(230, 111, 21, 19), QSize(21, 19)};
    }
    return {};
}

QPainterPath roundedFrame(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, bottomRadius, bottomRadius);
    return path;
}

QPainterPath titleBar(qreal width) {
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width, titleHeight + titleRadius), titleRadius,
                           titleRadius);
    QPainterPath bar;
    bar.addRect(QRectF(0, 0, width, titleHeight));
    return rounded.intersected(bar);
}

// The body starts below the title bar's top so that only the title's wider rounding shows
// at the top corners.
QRectF bodyOf(const QRectF& frame) {
    return frame.adjusted(0, titleHeight / 2, 0, 0);
}

QPainterPath silhouette(const QRectF& frame) {
    return titleBar(frame.width()).united(roundedFrame(bodyOf(frame)));
}

void paintShadow(QPainter& painter, const QRectF& frame) {
    for (int step = shadowWidth; step >= 1; --step) {
        painter.fillPath(silhouette(frame).translated(step, step), shadowColours.at(step - 1));
    }
}

void paintBody(QPainter& painter, const QRectF& frame, const QSize& size) {
    painter.fillPath(roundedFrame(bodyOf(frame)), outlineColour);
    painter.fillPath(roundedFrame(bodyOf(frame).adjusted(1, 1, -1, -1)), bandColour);
    // Client area as the panel's insets define it (left 9, right 11, bottom 12), framed by
    // a thin inner line.
    const QRect client(QPoint(9, titleHeight), QPoint(size.width() - 12, size.height() - 13));
    painter.fillRect(client.adjusted(-1, 0, 1, 1), innerLineColour);
    painter.fillRect(client, Qt::white);
}

void paintTitleBar(QPainter& painter, qreal width) {
    QLinearGradient gradient(0, 0, 0, titleHeight);
    gradient.setColorAt(0, titleTopColour);
    gradient.setColorAt(1, titleBottomColour);
    painter.fillPath(titleBar(width), gradient);
}

QImage referenceFrame() {
    QImage frame(referenceSize, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline(0, 0, referenceSize.width() - shadowWidth,
                         referenceSize.height() - shadowWidth);
    paintShadow(painter, outline);
    paintBody(painter, outline, referenceSize);
    paintTitleBar(painter, outline.width());
    return frame;
}

QImage cutPicture(const QImage& frame, TZORPiece piece) {
    const PieceSource source = sourceOf(piece);
    // Pixels beyond the reference frame stay transparent.
    QImage cut(source.cut.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.drawImage(QPoint(0, 0), frame, source.cut);
    painter.end();
    if (cut.size() == source.pictureSize) {
        return cut;
    }
    return cut.scaled(source.pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TZORImages& TZORImages::instance() {
    static TZORImages images;
    return images;
}

const QImage& TZORImages::Picture(TZORPiece piece) {
    QImage& picture = pictures_.at(static_cast<std::size_t>(piece));
    if (picture.isNull()) {
        picture = cutPicture(referenceFrame(), piece);
    }
    return picture;
}

} // namespace kestova::ui
