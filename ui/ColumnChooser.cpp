/*
 * Offers a header context menu with one checkable entry per column the program did not hide
 * itself, and checking or unchecking an entry shows or hides that column. LetUserHideColumns
 * stores the columns hidden at the time of the call in a dynamic property on the grid.
 * UserChoosableColumns reads that property back and leaves those columns out.
 */
#include "ui/ColumnChooser.h"

#include <QHeaderView>
#include <QMenu>

namespace kestova::ui {

namespace {

constexpr auto ProgramHiddenProperty = "kestovaProgramHiddenColumns";

QSet<int> programHidden(const QTableView& grid) {
    QSet<int> hidden;
    for (const QVariant& column : grid.property(ProgramHiddenProperty).toList()) {
        hidden.insert(column.toInt());
    }
    return hidden;
}

int visibleChoosable(const QTableView& grid) {
    int visible = 0;
    for (const int column : UserChoosableColumns(grid)) {
        visible += grid.isColumnHidden(column) ? 0 : 1;
    }
    return visible;
}

void showMenu(QTableView& grid, const QPoint& at) {
    QMenu menu(&grid);
    // While at most one offered column is shown, its checked entry is disabled so it cannot be
    // hidden.
    const bool lastVisible = visibleChoosable(grid) <= 1;
    for (const int column : UserChoosableColumns(grid)) {
        QAction* action = menu.addAction(
            grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(!grid.isColumnHidden(column));
        action->setEnabled(!(lastVisible && action->isChecked()));
        // The grid is the connection's context, so the captured grid reference is never used after
        // the grid is gone.
        QObject::connect(action, &QAction::toggled, &grid,
                         [&grid, column](bool shown) { grid.setColumnHidden(column, !shown); });
    }
    menu.exec(grid.horizontalHeader()->mapToGlobal(at));
}

} // namespace

QList<int> UserChoosableColumns(const QTableView& grid) {
    const QSet<int> hidden = programHidden(grid);
    QList<int> columns;
    // Without a model the loop does not run and the list is empty.
    for (int column = 0; grid.model() && column < grid.model()->columnCount(); ++column) {
        if (!hidden.contains(column)) {
            columns.append(column);
        }
    }
    return columns;
}

void LetUserHideColumns(QTableView& grid) {
    QVariantList hidden;
    for (int column = 0; grid.model() && column < grid.model()->columnCount(); ++column) {
        if (grid.isColumnHidden(column)) {
            hidden.append(column);
        }
    }
    // The set is a snapshot: columns the program hides after this call are offered like any other.
    grid.setProperty(ProgramHiddenProperty, hidden);
    QHeaderView* header = grid.horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QHeaderView::customContextMenuRequested, &grid,
                     [&grid](const QPoint& at) { showMenu(grid, at); });
}

} // namespace kestova::ui
