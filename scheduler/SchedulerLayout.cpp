/*
 * Provides three small widgets for the scheduler's layout: a label that acts like a link, a framed
 * box with a bold white heading on dark blue above a body, and a narrow bar that paints a gradient
 * and reports clicks. TLinkLabel and TOutlookSplitter only emit clicked. The bar's open or folded
 * look comes from setPaneOpen, which its owner must call to keep the drawing in step with the
 * pane.
 */
#include "scheduler/SchedulerLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestova::scheduler {

namespace {

const QColor HeadingBlue(0, 37, 74);
const QColor SplitterStart(255, 255, 255);
const QColor SplitterOpenEnd(223, 223, 223);
const QColor SplitterFoldedEnd(198, 220, 236);

} // namespace

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: rgb(0, 51, 153);"));
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Fires only when the left button is released inside the label, so pressing and dragging off
    // it cancels the click; the base handler runs in every case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    // The label is underlined while the mouse is over it and plain again on leave, which gives it
    // the hover look of a link.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    QLabel::leaveEvent(event);
}

THeadedBox::THeadedBox(QWidget* parent)
    : QFrame(parent), heading_(new QLabel(this)), body_(new QWidget(this)) {
    setFrameShape(QFrame::Box);
    // The 1 px border uses the heading colour, and the 1 px layout margins keep the heading and
    // the body inside it.
    setStyleSheet(QStringLiteral("THeadedBox { border: 1px solid rgb(0, 37, 74); }"));
    // Without autoFillBackground the label would not paint the palette's Window colour behind its
    // text.
    heading_->setAutoFillBackground(true);
    QPalette palette = heading_->palette();
    palette.setColor(QPalette::Window, HeadingBlue);
    palette.setColor(QPalette::WindowText, Qt::white);
    heading_->setPalette(palette);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setContentsMargins(10, 2, 4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(heading_);
    // Stretch 1 gives the body all the height that the heading does not take.
    layout->addWidget(body_, 1);
}

TOutlookSplitter::TOutlookSplitter(QWidget* parent) : QFrame(parent) {
    setFixedWidth(7);
    setCursor(Qt::PointingHandCursor);
}

void TOutlookSplitter::setPaneOpen(bool open) {
    // Only stores the state and repaints; a click does not toggle it.
    open_ = open;
    update();
}

void TOutlookSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
    }
    QFrame::mouseReleaseEvent(event);
}

void TOutlookSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, SplitterStart);
    // The gradient runs left to right, from white to grey when the pane is open and to light blue
    // when it is folded.
    gradient.setColorAt(1, open_ ? SplitterOpenEnd : SplitterFoldedEnd);
    painter.fillRect(rect(), gradient);
    // A small grip in the middle shows that the bar can be clicked.
    painter.setPen(QColor(128, 128, 128));
    const int middle = height() / 2;
    // Seven dots, 4 px apart from 12 px above to 12 px below the middle, form the grip.
    for (int dy = -12; dy <= 12; dy += 4) {
        painter.drawPoint(width() / 2, middle + dy);
    }
}

} // namespace kestova::scheduler
