/*
 * Draws a horizontal header whose sections are split in two: the lower part paints the usual
 * caption, and the top strip paints the band covering that column. Each section draws the whole
 * band rectangle clipped to its own slice. Adjacent sections together therefore show one band,
 * with its text centred across all its visible columns.
 */
#include "ui/BandedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace kestova::ui {

TBandedHeader::TBandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
}

void TBandedHeader::SetBands(std::vector<Band> bands) {
    bands_ = std::move(bands);
    updateGeometry();
    viewport()->update();
}

int TBandedHeader::bandHeight() const {
    // Text height plus 6 pixels of padding.
    return fontMetrics().height() + 6;
}

QSize TBandedHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + bandHeight());
    return size;
}

// Bands are inclusive at both ends. The first band containing the column wins, and a column in no
// band gets nullptr.
const TBandedHeader::Band* TBandedHeader::bandOf(int logicalIndex) const {
    for (const Band& band : bands_) {
        if (logicalIndex >= band.firstColumn && logicalIndex <= band.lastColumn) {
            return &band;
        }
    }
    return nullptr;
}

// The band across its shown columns, in the header's coordinates.
QRect TBandedHeader::bandRect(const Band& band, const QRect& sectionRect) const {
    int left = sectionRect.left();
    int right = sectionRect.right();
    // Starting from the painted section, hidden columns are skipped and the others stretch the
    // edges. A band over columns 2 to 4, each 50 wide from x 0, spans 0 to 149.
    for (int column = band.firstColumn; column <= band.lastColumn; ++column) {
        if (isSectionHidden(column)) {
            continue;
        }
        const int position = sectionViewportPosition(column);
        left = std::min(left, position);
        right = std::max(right, position + sectionSize(column) - 1);
    }
    return {QPoint(left, sectionRect.top()), QPoint(right, sectionRect.top() + bandHeight() - 1)};
}

void TBandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
    const Band* band = bandOf(logicalIndex);
    const QRect top(rect.left(), rect.top(), rect.width(), bandHeight());
    QStyleOptionHeader option;
    initStyleOption(&option);
    // A column outside every band still gets an empty header cell across its own top strip.
    option.rect = band ? bandRect(*band, rect) : top;
    option.text = band ? band->text : QString();
    option.textAlignment = Qt::AlignCenter;
    painter->save();
    painter->setClipRect(top);
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

} // namespace kestova::ui
