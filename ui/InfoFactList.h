#pragma once
// The two-column fact list of the information window, drawn by the program: cream rows
// with grid lines, section headings (rows without a key) in bold dark red, the selected
// row in bold. Columns "Key" and "Value" for the list routines of hDosWinListView.

#include <QTreeWidget>

namespace kestova::ui {

class TInfoFactList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TInfoFactList(QWidget* parent = nullptr);

    static QColor rowColour() { return QColor(255, 251, 240); }
    static QColor headingColour() { return QColor(148, 8, 41); }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    void drawCellText(QPainter& painter, const QRect& cell, const QString& text) const;
    void drawGridLines(QPainter& painter, const QRect& row) const;
};

} // namespace kestova::ui
