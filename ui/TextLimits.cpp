/*
 * Limits text length in editors. limitLength stores the limit as a dynamic property on a
 * plain-text editor and connects textChanged only once, so later calls just change the stored
 * number. dropExcess trims the text after each change. The delegates bring the limit to editors in
 * item views: single-line editors through setMaxLength, and notes through a QPlainTextEdit limited
 * the same way. fieldLabel strips ampersands and trailing colons from a caption.
 */
#include "ui/TextLimits.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kestova::ui {

namespace {

constexpr const char* LimitProperty = "kestovaMaxLength";

// What was just typed or pasted ends at the cursor; the excess is taken from there, so
// the text that was already in the note stays whole.
void dropExcess(QPlainTextEdit& memo) {
    const int limit = lengthLimit(memo);
    const QString text = memo.toPlainText();
    const auto excess = text.size() - limit;
    // A limit of 0 or below, which includes an editor without the property (toInt gives 0), means
    // no limit.
    if (limit <= 0 || excess <= 0) {
        return;
    }
    const int cursorAt = memo.textCursor().position();
    // Limit 10, with 5 characters pasted so that the text is 13 long and the cursor at 9: the
    // excess is 3, so characters 6 to 8 go and two pasted ones stay. With the cursor before the
    // excess, as after setPlainText, the cut runs from the limit to the end.
    qsizetype start = cursorAt >= excess ? cursorAt - excess : limit;
    qsizetype end = start + excess;
    // Never half a character: a surrogate pair goes as a whole.
    if (start > 0 && text.at(start - 1).isHighSurrogate()) {
        // Widening can remove one unit more than the excess, never fewer.
        --start;
    }
    if (end < text.size() && text.at(end).isLowSurrogate()) {
        ++end;
    }
    QTextCursor cut(memo.document());
    cut.setPosition(static_cast<int>(start));
    cut.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // The removal fires textChanged again; the nested dropExcess finds no excess and returns.
    cut.removeSelectedText();
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(static_cast<int>(start));
    // Leaves the cursor where the cut was made.
    memo.setTextCursor(cursor);
}

} // namespace

void limitLength(QPlainTextEdit& memo, int maxCharacters) {
    const bool linked = memo.property(LimitProperty).isValid();
    memo.setProperty(LimitProperty, maxCharacters);
    if (!linked) {
        // Using the editor as the connection's context ends the connection when the editor is
        // destroyed, so the captured reference is not used afterwards.
        QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo] { dropExcess(memo); });
    }
    // Trims text already in the editor at once.
    dropExcess(memo);
}

int lengthLimit(const QPlainTextEdit& memo) {
    return memo.property(LimitProperty).toInt();
}

QString fieldLabel(const QString& caption) {
    QString label = caption;
    label.remove(QLatin1Char('&'));
    label = label.trimmed();
    // "&Name :" becomes "Name :", then "Name ", then "Name" after the final trim.
    while (label.endsWith(QLatin1Char(':'))) {
        label.chop(1);
    }
    return label.trimmed();
}

TLengthLimitDelegate::TLengthLimitDelegate(int maxCharacters, QObject* parent)
    : QStyledItemDelegate(parent), maxCharacters_(maxCharacters) {}

QWidget* TLengthLimitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only QLineEdit editors get the limit; any other editor comes back unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setMaxLength(maxCharacters_);
    }
    return editor;
}

TMemoLimitDelegate::TMemoLimitDelegate(int maxCharacters, QObject* parent)
    : QStyledItemDelegate(parent), maxCharacters_(maxCharacters) {}

QWidget* TMemoLimitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* memo = new QPlainTextEdit(parent);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves focus out of the cell instead of inserting a tab character.
    memo->setTabChangesFocus(true);
    limitLength(*memo, maxCharacters_);
    return memo;
}

void TMemoLimitDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast relies on the editor having been made by createEditor above.
    static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
}

void TMemoLimitDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText());
}

} // namespace kestova::ui
