/*
 * Lays out children as edge-aligned controls. setGeometry starts with the contents rectangle as
 * the free area. For each alignment in placingOrder, it hands every non-empty item of that
 * alignment to place, which cuts a strip of the kept height or width off the matching side and
 * shrinks the free area. Items of one alignment go in insertion order, so a second Top item lands
 * below the first. The layout deletes the items it still holds when destroyed.
 */
#include "ui/QX_AlignLayout.h"

#include <QWidget>
#include <array>

namespace kestova::ui {

namespace {

// The order in which the strips are cut from the free area.
constexpr std::array<TAlign, 5> placingOrder{TAlign::Top, TAlign::Bottom, TAlign::Left,
                                             TAlign::Right, TAlign::Client};

// The extent an edge-aligned control keeps: its current size when it has one.
QSize keptSize(const QLayoutItem& item) {
    // The widget's current size wins over its hint, so a control keeps the size it was given. Only
    // the height matters for top and bottom, only the width for left and right.
    if (const QWidget* widget = item.widget()) {
        return widget->size();
    }
    return item.sizeHint();
}

} // namespace

TQXAlignLayout::TQXAlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The widget's size is its owner's business; negative insets would make a minimum
    // size below zero.
    setSizeConstraint(QLayout::SetNoConstraint);
}

TQXAlignLayout::~TQXAlignLayout() {
    for (const AlignedItem& aligned : items_) {
        delete aligned.item;
    }
}

void TQXAlignLayout::addWidget(QWidget* widget, TAlign align) {
    addChildWidget(widget);
    // The wrapper belongs to the layout and is deleted with it.
    items_.append({new QWidgetItem(widget), align});
    invalidate();
}

void TQXAlignLayout::addItem(QLayoutItem* item) {
    // Items that arrive through QLayout's generic path are client-aligned.
    items_.append({item, TAlign::Client});
}

QLayoutItem* TQXAlignLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index).item : nullptr;
}

QLayoutItem* TQXAlignLayout::takeAt(int index) {
    // The item leaves the list undeleted; the caller now owns it.
    return index >= 0 && index < items_.size() ? items_.takeAt(index).item : nullptr;
}

QSize TQXAlignLayout::sizeHint() const {
    QSize hint(0, 0);
    for (const AlignedItem& aligned : items_) {
        const QSize kept = keptSize(*aligned.item);
        // Top and bottom items add height, all others add width, client items included. A 20-high
        // top item, a 100-wide left item and a 300×200 client give a hint of 400×20.
        const bool stacksVertically =
            aligned.align == TAlign::Top || aligned.align == TAlign::Bottom;
        hint.rheight() += stacksVertically ? kept.height() : 0;
        hint.rwidth() += stacksVertically ? 0 : kept.width();
    }
    const QMargins margins = contentsMargins();
    return hint.grownBy(margins);
}

QSize TQXAlignLayout::minimumSize() const {
    // Zero, so the owning widget can shrink without limit.
    return QSize(0, 0);
}

void TQXAlignLayout::setGeometry(const QRect& rect) {
    // Stores the rectangle, so geometry() reports it.
    QLayout::setGeometry(rect);
    QRect free = rect.marginsRemoved(contentsMargins());
    for (const TAlign align : placingOrder) {
        for (const AlignedItem& aligned : items_) {
            // Hidden items get no strip and take no space.
            if (aligned.align == align && !aligned.item->isEmpty()) {
                place(aligned, free);
            }
        }
    }
}

void TQXAlignLayout::place(const AlignedItem& aligned, QRect& free) const {
    const QSize kept = keptSize(*aligned.item);
    QRect strip = free;
    switch (aligned.align) {
    case TAlign::Top:
        strip.setHeight(kept.height());
        // With free.top() at 0 and a height of 20, the strip covers rows 0 to 19 and the free area
        // starts at row 20.
        free.setTop(strip.bottom() + 1);
        break;
    case TAlign::Bottom:
        // With free.bottom() at 99 and a height of 30, the strip starts at row 70 and the free
        // area ends at row 69.
        strip.setTop(free.bottom() + 1 - kept.height());
        free.setBottom(strip.top() - 1);
        break;
    case TAlign::Left:
        strip.setWidth(kept.width());
        free.setLeft(strip.right() + 1);
        break;
    case TAlign::Right:
        strip.setLeft(free.right() + 1 - kept.width());
        free.setRight(strip.left() - 1);
        break;
    case TAlign::Client:
        // A client item gets the whole remaining free area; several client items all get that same
        // rectangle.
        break;
    }
    // QWidgetItem would keep the widget inside its parent; a negative inset must reach out.
    if (QWidget* widget = aligned.item->widget()) {
        widget->setGeometry(strip);
    } else {
        aligned.item->setGeometry(strip);
    }
}

} // namespace kestova::ui
