#pragma once
// Edge alignment of child controls, as the panels of the program arrange them: controls
// aligned to the top, bottom, left or right take a strip of the free area in that order
// and keep their height (top, bottom) or width (left, right); the client-aligned control
// fills what is left. The free area starts as the widget's contents rectangle.

#include <QLayout>
#include <QList>

namespace kestova::ui {

enum class TAlign { Top, Bottom, Left, Right, Client };

class TQXAlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit TQXAlignLayout(QWidget* parent = nullptr);
    ~TQXAlignLayout() override;

    void addWidget(QWidget* widget, TAlign align);

    void addItem(QLayoutItem* item) override; // client-aligned
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct AlignedItem {
        QLayoutItem* item;
        TAlign align;
    };
    void place(const AlignedItem& aligned, QRect& free) const;

    QList<AlignedItem> items_;
};

} // namespace kestova::ui
