/*
 * Paints every row of the fact list itself rather than through an item delegate. drawRow fills the
 * row across the whole viewport, draws the grid lines, then draws the key and the value, each
 * clipped to its own cell. The column widths set in the constructor are the same constants that
 * drawRow uses for its text rectangles, so changing one of them moves both. A row whose key is
 * empty is painted as a heading.
 */
#include "ui/InfoFactList.h"

#include <QHeaderView>
#include <QPainter>

namespace kestova::ui {

namespace {

constexpr int keyWidth = 130;
constexpr int valueWidth = 310;
constexpr int keyIndent = 2;
// 134 = keyWidth 130 + 4.
constexpr int valueIndent = 134; // from the row's left edge, i.e. 4 into the value column

const QColor gridColour(222, 214, 196);

// The widget font, which sizes the rows; the text itself is painted with rowFont.
QFont listFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

QFont rowFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

} // namespace

TInfoFactList::TInfoFactList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    setHeaderHidden(true);
    setColumnWidth(0, keyWidth);
    setColumnWidth(1, valueWidth);
    setRootIsDecorated(false);
    setIndentation(0);
    // All rows take the height of the first, so rows must not need different heights.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFont(listFont());
    QPalette palette = this->palette();
    // Base matches the row fill, so the area below the last row looks the same as the rows.
    palette.setColor(QPalette::Base, rowColour());
    setPalette(palette);
}

void TInfoFactList::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QString key = index.siblingAtColumn(0).data().toString();
    const QString value = index.siblingAtColumn(1).data().toString();
    const bool heading = key.isEmpty();
    // QTreeView works out the selection inside its own drawRow, so the option cannot tell.
    const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
    // The row runs from x 0 across the full viewport width, so the fill and the bottom grid line
    // reach past the last column.
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    // Where column 0 starts in viewport coordinates; it moves left when the list is scrolled
    // horizontally.
    const int rowLeft = header()->sectionViewportPosition(0);

    painter->save();
    painter->fillRect(row, rowColour());
    drawGridLines(*painter, row);
    painter->setFont(rowFont(heading || selected));
    painter->setPen(heading ? headingColour() : QColor(Qt::black));
    drawCellText(*painter,
                 QRect(rowLeft + keyIndent, row.top(), keyWidth - keyIndent - 1, row.height()),
                 key);
    drawCellText(
        *painter,
        QRect(rowLeft + valueIndent, row.top(), row.right() - rowLeft - valueIndent, row.height()),
        value);
    painter->restore();
}

void TInfoFactList::drawCellText(QPainter& painter, const QRect& cell, const QString& text) const {
    painter.save();
    // The clip keeps a long key from spilling into the value cell.
    painter.setClipRect(cell);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void TInfoFactList::drawGridLines(QPainter& painter, const QRect& row) const {
    painter.setPen(gridColour);
    painter.drawLine(row.bottomLeft(), row.bottomRight());
    for (int column = 0; column < columnCount(); ++column) {
        const int right =
            header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
        painter.drawLine(right, row.top(), right, row.bottom());
    }
}

} // namespace kestova::ui
