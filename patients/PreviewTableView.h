#pragma once
// A grid whose rows carry a preview line: one column of the model is not shown as a
// column but written under the row's cells, across the whole width, in a lighter colour.

#include <QTableView>

namespace kestova::patients {

class TPreviewTableView : public QTableView {
    Q_OBJECT
public:
    explicit TPreviewTableView(QWidget* parent = nullptr);

    // The model column written as the preview line; -1 for none.
    void setPreviewColumn(int column);
    int previewColumn() const { return previewColumn_; }
    // The preview text of a row.
    QString previewText(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyRowHeight();

    int previewColumn_ = -1;
};

} // namespace kestova::patients
