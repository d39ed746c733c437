#include "ui/QX_Panel.h"

#include <QEvent>
#include <QPainter>
#include <stdexcept>

namespace kestova::ui {

namespace {

// One line of light and shade along the rectangle's edges, as a raised or lowered bevel.
void paintBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette) {
    if (cut == TBevelCut::None) {
        return;
    }
    const bool raised = cut == TBevelCut::Raised;
    const QColor topLeft = palette.color(raised ? QPalette::Light : QPalette::Dark);
    const QColor bottomRight = palette.color(raised ? QPalette::Dark : QPalette::Light);
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

TQXPanel::TQXPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // Qt raises negative contents margins to the window's safe-area margins, at least 0;
    // negative border sizes must reach beyond the panel.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    applyBorders();
}

void TQXPanel::setBorderSize_Top(int size) {
    setBorders(QMargins(borders_.left(), size, borders_.right(), borders_.bottom()));
}

void TQXPanel::setBorderSize_Left(int size) {
    setBorders(QMargins(size, borders_.top(), borders_.right(), borders_.bottom()));
}

void TQXPanel::setBorderSize_Right(int size) {
    setBorders(QMargins(borders_.left(), borders_.top(), size, borders_.bottom()));
}

void TQXPanel::setBorderSize_Bottom(int size) {
    setBorders(QMargins(borders_.left(), borders_.top(), borders_.right(), size));
}

void TQXPanel::setBorders(const QMargins& borders) {
    if (borders == borders_) {
        return;
    }
    borders_ = borders;
    applyBorders();
    // Qt would re-lay out on the next event loop turn; the panels' users expect the
    // children in place as soon as the size is set.
    if (layout()) {
        layout()->activate();
    }
}

void TQXPanel::applyBorders() {
    setContentsMargins(borders_);
}

void TQXPanel::AlignChild(QWidget* child, TAlign align) {
    alignLayout().addWidget(child, align);
    layout()->activate();
}

TQXAlignLayout& TQXPanel::alignLayout() {
    if (!layout()) {
        return *new TQXAlignLayout(this);
    }
    if (auto* aligned = qobject_cast<TQXAlignLayout*>(layout())) {
        return *aligned;
    }
    throw std::logic_error("TQXPanel::AlignChild: the panel has a layout of another kind");
}

void TQXPanel::setBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    update();
}

void TQXPanel::setBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    update();
}

bool TQXPanel::event(QEvent* event) {
    // QFrame sets the contents margins to its frame width whenever its frame style changes;
    // the panel's client rectangle depends on the border sizes alone.
    if (event->type() == QEvent::ContentsRectChange && contentsMargins() != borders_) {
        applyBorders();
    }
    return QFrame::event(event);
}

void TQXPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect outer = rect();
    paintBevel(painter, outer, bevelOuter_, palette());
    paintBevel(painter, outer.adjusted(1, 1, -1, -1), bevelInner_, palette());
}

} // namespace kestova::ui
