#pragma once
// A panel whose children are aligned within an inset rectangle: left = BorderSize_Left,
// top = BorderSize_Top, right = width - BorderSize_Right, bottom = height -
// BorderSize_Bottom. Negative sizes reach beyond the panel. The insets are the widget's
// contents margins, so any Qt layout on the panel honours them as well as the edge
// alignment of AlignChild.

#include "ui/QX_AlignLayout.h"

#include <QFrame>

namespace kestova::ui {

enum class TBevelCut { None, Lowered, Raised };

class TQXPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int BorderSize_Top READ BorderSize_Top WRITE setBorderSize_Top)
    Q_PROPERTY(int BorderSize_Left READ BorderSize_Left WRITE setBorderSize_Left)
    Q_PROPERTY(int BorderSize_Right READ BorderSize_Right WRITE setBorderSize_Right)
    Q_PROPERTY(int BorderSize_Bottom READ BorderSize_Bottom WRITE setBorderSize_Bottom)
public:
    explicit TQXPanel(QWidget* parent = nullptr);

    int BorderSize_Top() const { return borders_.top(); }
    int BorderSize_Left() const { return borders_.left(); }
    int BorderSize_Right() const { return borders_.right(); }
    int BorderSize_Bottom() const { return borders_.bottom(); }
    void setBorderSize_Top(int size);
    void setBorderSize_Left(int size);
    void setBorderSize_Right(int size);
    void setBorderSize_Bottom(int size);

    // The rectangle that aligned children share.
    QRect clientRect() const { return contentsRect(); }

    // Makes the panel the child's parent and aligns it; the panel then keeps an edge
    // alignment layout (a panel with another Qt layout refuses and throws).
    void AlignChild(QWidget* child, TAlign align);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setBorders(const QMargins& borders);
    void applyBorders();
    TQXAlignLayout& alignLayout();

    QMargins borders_;
    TBevelCut bevelOuter_ = TBevelCut::None;
    TBevelCut bevelInner_ = TBevelCut::None;
};

} // namespace kestova::ui
