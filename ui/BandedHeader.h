#pragma once
// A grid header with a row of bands above the column captions.

#include <QHeaderView>
#include <QString>
#include <vector>

namespace kestova::ui {

// A header with a row of bands above the captions; each band spans a run of columns.
class TBandedHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        int firstColumn = 0;
        int lastColumn = 0;
        QString text;
    };
    explicit TBandedHeader(QWidget* parent = nullptr);

    void SetBands(std::vector<Band> bands);
    const std::vector<Band>& Bands() const { return bands_; }

protected:
    QSize sizeHint() const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int bandHeight() const;
    const Band* bandOf(int logicalIndex) const;
    QRect bandRect(const Band& band, const QRect& sectionRect) const;

    std::vector<Band> bands_;
};

} // namespace kestova::ui
