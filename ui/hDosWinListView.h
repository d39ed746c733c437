#pragma once
// Small routines over list views (the information window fills its lists with them).

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace kestova::ui {

// Appends a row, or inserts it at a valid index, with an empty cell per column.
QTreeWidgetItem* AddListRow(QTreeWidget* list, int index = -1);
// Sets the cell of the column whose caption matches (ignoring case); false when the
// list has no such column.
bool SetListCell(QTreeWidgetItem* row, const QString& columnCaption, const QString& text);
// Column -1 removes every row, another column is emptied in every row. With askFirst
// the user confirms first; selection signals stay quiet meanwhile.
void ClearListView(QTreeWidget* list, int column, bool askFirst);

} // namespace kestova::ui
