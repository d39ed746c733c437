/*
 * Helpers for QTreeWidget lists: adding rows with empty cells, setting a cell by its header
 * caption, and clearing either every row or one column after an optional confirmation.
 */
#include "ui/hDosWinListView.h"

#include "data/DialogService.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace kestova::ui {

QTreeWidgetItem* AddListRow(QTreeWidget* list, int index) {
    auto* row = new QTreeWidgetItem;
    for (int column = 0; column < list->columnCount(); ++column) {
        row->setText(column, QString());
    }
    // An index equal to the row count appends at the end; a negative or larger index also falls
    // back to appending.
    if (index >= 0 && index <= list->topLevelItemCount()) {
        list->insertTopLevelItem(index, row);
    } else {
        list->addTopLevelItem(row);
    }
    return row;
}

bool SetListCell(QTreeWidgetItem* row, const QString& columnCaption, const QString& text) {
    QTreeWidget* list = row->treeWidget();
    // A row not yet in a list has no header to match against.
    if (!list) {
        return false;
    }
    const QTreeWidgetItem* header = list->headerItem();
    // When captions repeat, the first matching column wins.
    for (int column = 0; column < list->columnCount(); ++column) {
        if (header->text(column).compare(columnCaption, Qt::CaseInsensitive) == 0) {
            row->setText(column, text);
            return true;
        }
    }
    return false;
}

void ClearListView(QTreeWidget* list, int column, bool askFirst) {
    if (askFirst &&
        data::showMessage(QStringLiteral("Liste wirklich leeren ?"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    // The blocker lasts until the function returns, so both the full clear and the column loop run
    // without selection signals.
    const QSignalBlocker quiet(list->selectionModel());
    if (column < 0) {
        list->clear();
        return;
    }
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        list->topLevelItem(i)->setText(column, QString());
    }
}

} // namespace kestova::ui
