#pragma once
// A multi-line note takes no more characters than its column holds, as a line edit with
// a max length does: what would go beyond is not taken, and the rest stays as it was.

#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace kestova::ui {

// Counts UTF-16 units, like QLineEdit::maxLength, so a limit never lets more through
// than the column's characters. Setting it again replaces the limit.
void limitLength(QPlainTextEdit& memo, int maxCharacters);
// 0 when the memo has no limit.
int lengthLimit(const QPlainTextEdit& memo);

// A caption as the name of its field: "&Subject:" becomes "Subject".
QString fieldLabel(const QString& caption);

// Cells whose line editor takes at most so many characters.
class TLengthLimitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TLengthLimitDelegate(int maxCharacters, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    int maxCharacters_;
};

// Cells holding a note of several lines: a memo editor with a vertical scroll bar that
// takes at most so many characters. Enter starts a new line; leaving the cell keeps it.
class TMemoLimitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TMemoLimitDelegate(int maxCharacters, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    int maxCharacters_;
};

} // namespace kestova::ui
