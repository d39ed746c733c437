/*
 * Draws a panel whose frame is built from the eight shared ZORImages pictures, with a white
 * caption label in the title bar. PieceGeometry places each picture for the current size. The
 * constructor sets the default size, colours and inset borders, then creates the caption.
 * paintEvent paints the base panel first, then the edges clipped away from the corner areas, and
 * last the corners on top. The caption is raised whenever a child is added and on every paint, so
 * later children never cover it. The caption properties pass through to the label.
 */
#include "ui/ZOR_Panel.h"

#include "ui/SoftAssert.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace kestova::ui {

namespace {

const QColor navy(0, 0, 128);

QFont arialBold9() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

// The right corners keep the size of their place, whatever the panel's size.
constexpr int topRightWidth = 120;
constexpr int bottomRightWidth = 20;

constexpr std::array<TZORPiece, 4> edges{TZORPiece::In_Oben, TZORPiece::In_Links,
                                         TZORPiece::In_Rechts, TZORPiece::In_unten};
constexpr std::array<TZORPiece, 4> corners{TZORPiece::In_LiOb, TZORPiece::In_ReOb,
                                           TZORPiece::In_LiUn, TZORPiece::In_ReUn};

// Only the two right corners keep their proportions; every other piece is stretched to fill its
// place.
bool isStretched(TZORPiece piece) {
    return piece != TZORPiece::In_ReOb && piece != TZORPiece::In_ReUn;
}

// Proportional pieces shrink to fit but are never enlarged.
QSize naturalSizeIn(const QSize& picture, const QSize& place, TZORPiece piece) {
    // Only In_ReOb is ever shrunk, keeping its aspect ratio. With the shown sizes its 116x24
    // picture fits the 120x24 place and is drawn unscaled.
    if (piece == TZORPiece::In_ReOb && !QRect(QPoint(), place).contains(QRect(QPoint(), picture))) {
        return picture.scaled(place, Qt::KeepAspectRatio);
    }
    return picture;
}

} // namespace

TZORPanel::TZORPanel(QWidget* parent) : TQXPanel(parent) {
    // The default size matches the 250x130 reference frame that the pictures are cut from.
    resize(250, 130);
    setColor(Qt::white);
    setFont(arialBold9());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, navy);
    setPalette(palette);
    // The insets match the frame: a top of 24 is the title bar height, and the sides and bottom
    // match the frame's band, so children stay inside it.
    setBorderSize_Top(24);
    setBorderSize_Left(9);
    setBorderSize_Right(11);
    setBorderSize_Bottom(12);
    createCaption();
}

void TZORPanel::createCaption() {
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("Caption"));
    caption_->setFont(arialBold9());
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(palette);
    caption_->setAutoFillBackground(false);
    caption_->setWordWrap(false);
    caption_->move(20, 5);
    caption_->adjustSize();
}

// For a 250-wide panel, In_Oben covers x 1 to 142 and In_ReOb starts at 250-120+5 = 135. The two
// overlap, and the corner, painted later, covers the join. The side edges start at 24 and run a
// full height past the bottom, where the widget's own bounds clip them.
QRect TZORPanel::PieceGeometry(TZORPiece piece, const QSize& panelSize) {
    const int width = panelSize.width();
    const int height = panelSize.height();
    switch (piece) {
    case TZORPiece::In_LiOb:
        return QRect(0, 0, 14, 24);
    case TZORPiece::In_Oben:
        return QRect(1, 0, width - topRightWidth + 12, 24);
    case TZORPiece::In_ReOb:
        return QRect(width - topRightWidth + 5, 0, topRightWidth, 24);
    case TZORPiece::In_Links:
        return QRect(0, 24, 11, height);
    case TZORPiece::In_Rechts:
        return QRect(width - 12, 24, 12, height);
    case TZORPiece::In_unten:
        return QRect(1, height - 13, width, 13);
    case TZORPiece::In_LiUn:
        return QRect(0, height - 19, 27, 19);
    case TZORPiece::In_ReUn:
        return QRect(width - bottomRightWidth, height - 19, bottomRightWidth, 19);
    }
    return {};
}

bool TZORPanel::event(QEvent* event) {
    // A child added after the caption would otherwise stack above it.
    if (event->type() == QEvent::ChildAdded) {
        keepCaptionInFront();
    }
    return TQXPanel::event(event);
}

void TZORPanel::paintEvent(QPaintEvent* event) {
    keepCaptionInFront();
    TQXPanel::paintEvent(event);
    QPainter painter(this);
    // Most pieces are stretched from small pictures, so smooth scaling avoids blocky edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The edges run underneath the corners; where a corner's picture is transparent (its
    // rounding and shadow), the panel must show through, not the edge.
    painter.setClipRegion(QRegion(rect()) - cornerRegion());
    // The edges paint in array order, so In_unten lands over the lower ends of both side edges.
    for (const TZORPiece piece : edges) {
        paintPiece(painter, piece);
    }
    // Corners paint unclipped so they overlay the ends of the edges around them.
    painter.setClipping(false);
    for (const TZORPiece piece : corners) {
        paintPiece(painter, piece);
    }
}

QRegion TZORPanel::cornerRegion() const {
    QRegion region;
    for (const TZORPiece piece : corners) {
        region += PieceGeometry(piece);
    }
    return region;
}

void TZORPanel::paintPiece(QPainter& painter, TZORPiece piece) {
    const QImage& picture = ZORImages().Picture(piece);
    if (!KESTOVA_SOFT_ASSERT(!picture.isNull())) {
        return; // the panel without that piece of its frame
    }
    const QRect place = PieceGeometry(piece);
    if (isStretched(piece)) {
        painter.drawImage(place, picture);
        return;
    }
    // save and restore keep this piece's clip from leaking into the next one. The clip also trims
    // In_ReUn's 21-wide picture to its 20-wide place.
    painter.save();
    painter.setClipRect(place);
    painter.drawImage(QRect(place.topLeft(), naturalSizeIn(picture.size(), place.size(), piece)),
                      picture);
    painter.restore();
}

void TZORPanel::keepCaptionInFront() {
    // Raising only when needed: raising repaints, and this runs while painting.
    if (caption_ && children().last() != caption_) {
        caption_->raise();
    }
}

bool TZORPanel::CaptionVisible() const {
    // isHidden reports the explicit setting, so this is true before the panel itself is ever
    // shown. caption_ is always set by the constructor.
    return !caption_->isHidden();
}

void TZORPanel::setCaptionVisible(bool visible) {
    caption_->setVisible(visible);
}

QFont TZORPanel::CaptionFont() const {
    return caption_->font();
}

void TZORPanel::setCaptionFont(const QFont& font) {
    caption_->setFont(font);
    // The label does not wrap, so adjustSize widens it to fit the new font or text.
    caption_->adjustSize();
}

QString TZORPanel::CaptionText() const {
    return caption_->text();
}

void TZORPanel::setCaptionText(const QString& text) {
    caption_->setText(text);
    caption_->adjustSize();
}

int TZORPanel::CaptionLeft() const {
    return caption_->x();
}

void TZORPanel::setCaptionLeft(int left) {
    // Moving along one axis keeps the other coordinate as it is.
    caption_->move(left, caption_->y());
}

int TZORPanel::CaptionTop() const {
    return caption_->y();
}

void TZORPanel::setCaptionTop(int top) {
    caption_->move(caption_->x(), top);
}

QColor TZORPanel::Color() const {
    // The colour lives in the palette's Window role, which setColor also writes.
    return palette().color(QPalette::Window);
}

void TZORPanel::setColor(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

} // namespace kestova::ui
