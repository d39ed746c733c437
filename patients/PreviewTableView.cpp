/*
 * A table view that hides one model column and paints its text as a second line under each row's
 * cells. setPreviewColumn picks the column, hides it, turns the grid off and doubles the row
 * height. The delegate keeps each cell's painting to the upper line, while paintEvent draws the
 * preview text and a separator line across each visible row's lower line.
 */
#include "patients/PreviewTableView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kestova::patients {

namespace {

// Added once to each text line's height, and once more to the whole row.
constexpr int Padding = 2;

int lineHeight(const QWidget& widget) {
    return widget.fontMetrics().height() + Padding;
}

// Cells keep to the upper line of their row; the lower one is the preview's.
class TUpperLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Font height 13 gives a line of 15, so each cell is painted into the top 15 pixels of a
        // 32-pixel row.
        QStyleOptionViewItem upper(option);
        // The constructor makes the view the delegate's parent; without a preview column, cells
        // paint as usual.
        if (const auto* view = qobject_cast<const TPreviewTableView*>(parent());
            view && view->previewColumn() >= 0) {
            // The selection colour fills the whole row, the text stays on top.
            painter->fillRect(option.rect, option.state & QStyle::State_Selected
                                               ? option.palette.highlight()
                                               : option.palette.base());
            upper.rect.setHeight(lineHeight(*view));
        }
        QStyledItemDelegate::paint(painter, upper, index);
    }
};

} // namespace

TPreviewTableView::TPreviewTableView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new TUpperLineDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    applyRowHeight();
}

void TPreviewTableView::setPreviewColumn(int column) {
    // The previous column is shown again first, so switching columns never leaves both hidden.
    if (previewColumn_ >= 0) {
        setColumnHidden(previewColumn_, false);
    }
    previewColumn_ = column;
    if (column >= 0) {
        setColumnHidden(column, true);
    }
    setShowGrid(column < 0); // the column lines would cut through the preview
    applyRowHeight();
}

QString TPreviewTableView::previewText(int row) const {
    if (!model() || previewColumn_ < 0) {
        return {};
    }
    return model()->index(row, previewColumn_).data().toString();
}

void TPreviewTableView::applyRowHeight() {
    // Font height 13: 15 × 2 + 2 = 32 with a preview, 15 + 2 = 17 without.
    verticalHeader()->setDefaultSectionSize(lineHeight(*this) * (previewColumn_ >= 0 ? 2 : 1) +
                                            Padding);
}

void TPreviewTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (previewColumn_ < 0 || !model()) {
        return;
    }
    QPainter painter(viewport());
    // rowAt gives -1 above or below the rows, so first is clamped to 0, and a -1 for last means
    // the rows end inside the viewport and painting runs to the model's last row. With no rows,
    // end is -1 and nothing is drawn.
    const int first = std::max(0, rowAt(0));
    const int last = rowAt(viewport()->height() - 1);
    const int end = last < 0 ? model()->rowCount() - 1 : last;
    const int line = lineHeight(*this);
    for (int row = first; row <= end; ++row) {
        const int top = rowViewportPosition(row);
        const int height = rowHeight(row);
        // The preview takes the row's height below the first line, inset 4 pixels on each side.
        const QRect preview(4, top + line, viewport()->width() - 8, height - line);
        const bool selected = selectionModel() && selectionModel()->isRowSelected(row, {});
        // A selected row gets the highlighted-text colour so it stays readable on the selection
        // colour the delegate filled.
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : QColor(0, 0, 160));
        painter.drawText(
            preview, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(previewText(row), Qt::ElideRight, preview.width()));
        // With the grid switched off, this line is the only visible border between rows.
        painter.setPen(QColor(208, 208, 208));
        painter.drawLine(0, top + height - 1, viewport()->width(), top + height - 1);
    }
}

} // namespace kestova::patients
