// The list-view routines on a real tree widget.

#include "data/DialogService.h"
#include "ui/hDosWinListView.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace kestova;

// Tests the free list-view helpers on a bare QTreeWidget whose header captions define the columns.
// AddListRow inserts rows at a valid index or appends them, SetListCell finds columns by caption,
// and ClearListView either empties whole rows or a single column, asking first when told to.
// ScriptedDialogs records the confirmation question and supplies the answer set for each call, so
// no real box appears.
class ListViewTest : public QObject {
    Q_OBJECT
private slots:
    void rowsGetAnEmptyCellPerColumnAndInsertAtValidIndexes() {
        QTreeWidget list;
        list.setHeaderLabels({"Wert", "Inhalt", "Bemerkung"});
        ui::AddListRow(&list)->setText(0, "a");
        ui::AddListRow(&list)->setText(0, "c");
        ui::AddListRow(&list, 1)->setText(0, "b");
        // Index 1 puts "b" between "a" and "c". Index 99 is beyond the three rows, so "d" goes to
        // the end.
        ui::AddListRow(&list, 99)->setText(0, "d"); // not a valid index: appended
        QStringList order;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            order << list.topLevelItem(i)->text(0);
        }
        QCOMPARE(order, QStringList({"a", "b", "c", "d"}));
        // Even the third column, which was never set, reads as an empty string.
        QCOMPARE(list.topLevelItem(1)->text(2), QString());
    }

    void cellsAreFoundByCaptionIgnoringCase() {
        QTreeWidget list;
        list.setHeaderLabels({"Wert", "Inhalt"});
        QTreeWidgetItem* row = ui::AddListRow(&list);
        QVERIFY(ui::SetListCell(row, "wert", "Rechnername"));
        QVERIFY(ui::SetListCell(row, "INHALT", "praxis-pc"));
        // An unknown caption returns false and leaves the row unchanged.
        QVERIFY(!ui::SetListCell(row, "Fehlt", "x"));
        QCOMPARE(row->text(0), QString("Rechnername"));
        QCOMPARE(row->text(1), QString("praxis-pc"));
    }

    void clearingAsksFirstAndStaysQuiet() {
        QTreeWidget list;
        list.setHeaderLabels({"Wert", "Inhalt"});
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem* row = ui::AddListRow(&list);
            row->setText(0, QString::number(i));
            row->setText(1, "x");
        }
        list.setCurrentItem(list.topLevelItem(1));
        // Created after setCurrentItem, so only changes made by the clearing calls are counted.
        QSignalSpy selection(list.selectionModel(), &QItemSelectionModel::currentChanged);
        data::ScriptedDialogs dialogs;

        // No keeps all three rows, but the question is still asked, once.
        dialogs.answer(data::DialogAnswer::No);
        ui::ClearListView(&list, -1, true);
        QCOMPARE(list.topLevelItemCount(), 3);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].text, QString("Liste wirklich leeren ?"));

        // Column 1 without asking: only that column's text is emptied in each row, while column 0
        // keeps "2" in row 2.
        ui::ClearListView(&list, 1, false);
        QCOMPARE(list.topLevelItem(2)->text(1), QString());
        QCOMPARE(list.topLevelItem(2)->text(0), QString("2"));

        dialogs.answer(data::DialogAnswer::Yes);
        ui::ClearListView(&list, -1, true);
        QCOMPARE(list.topLevelItemCount(), 0);
        // Removing every row, including the current one, must not emit currentChanged.
        QCOMPARE(selection.count(), 0);
    }
};

QTEST_MAIN(ListViewTest)
#include "tests/ui/ListViewTest.moc"
