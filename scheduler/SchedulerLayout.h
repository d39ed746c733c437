#pragma once
// The fixed parts of the scheduler window that hold no logic: the link labels of the top
// bar, the headed boxes of the caption panel, and the clickable splitter that folds the
// navigation pane away.

#include <QFrame>
#include <QLabel>

namespace kestova::scheduler {

// A text link of the top bar: blue, underlined under the pointer, clicked like a button.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A box of the caption panel: a heading in white bold on dark blue over its content.
class THeadedBox : public QFrame {
    Q_OBJECT
public:
    explicit THeadedBox(QWidget* parent = nullptr);
    QLabel* heading() const { return heading_; }
    QWidget* body() const { return body_; }

private:
    QLabel* heading_;
    QWidget* body_;
};

// The thin bar between the navigation pane and the calendars; a click folds the pane.
class TOutlookSplitter : public QFrame {
    Q_OBJECT
public:
    explicit TOutlookSplitter(QWidget* parent = nullptr);
    // The gradient's end colour shows whether the pane is open or folded.
    void setPaneOpen(bool open);
    bool paneOpen() const { return open_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_ = true;
};

} // namespace kestova::scheduler
