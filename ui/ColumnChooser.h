#pragma once
// Lets the user hide and show a grid's columns from its header's context menu. Columns
// the program hides itself (keys, helper columns) are not offered; the last visible
// column cannot be hidden, so the grid never goes blank.

#include <QSet>
#include <QTableView>

namespace kestova::ui {

// Call after the program has hidden its own columns. The menu offers the other columns
// under their current captions.
void LetUserHideColumns(QTableView& grid);

// The columns the menu offers, in order.
QList<int> UserChoosableColumns(const QTableView& grid);

} // namespace kestova::ui
