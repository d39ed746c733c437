#pragma once
// A white panel drawn as a rounded frame with a coloured title bar and a caption in it. The
// frame is assembled from the eight pieces of TZORImages, which follow the panel's size;
// children are aligned inside the frame through the inset borders.

#include "ui/QX_Panel.h"
#include "ui/ZOR_Images.h"

class QLabel;

namespace kestova::ui {

class TZORPanel : public TQXPanel {
    Q_OBJECT
    Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE setCaptionVisible)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString CaptionText READ CaptionText WRITE setCaptionText)
    Q_PROPERTY(int CaptionLeft READ CaptionLeft WRITE setCaptionLeft)
    Q_PROPERTY(int CaptionTop READ CaptionTop WRITE setCaptionTop)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
public:
    explicit TZORPanel(QWidget* parent = nullptr);

    bool CaptionVisible() const;
    void setCaptionVisible(bool visible);
    QFont CaptionFont() const;
    void setCaptionFont(const QFont& font);
    QString CaptionText() const;
    void setCaptionText(const QString& text);
    int CaptionLeft() const;
    void setCaptionLeft(int left);
    int CaptionTop() const;
    void setCaptionTop(int top);
    QColor Color() const;
    void setColor(const QColor& colour);

    QLabel* captionLabel() const { return caption_; }

    // Where the piece lies on a panel of the given size; the picture is stretched into
    // it, or drawn at its own size where the piece keeps its proportions.
    static QRect PieceGeometry(TZORPiece piece, const QSize& panelSize);
    QRect PieceGeometry(TZORPiece piece) const { return PieceGeometry(piece, size()); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createCaption();
    void keepCaptionInFront();
    void paintPiece(QPainter& painter, TZORPiece piece);
    QRegion cornerRegion() const;

    QLabel* caption_ = nullptr;
};

} // namespace kestova::ui
