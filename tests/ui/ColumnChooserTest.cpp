// Hiding and showing a grid's columns from its header's menu.

#include "ui/ColumnChooser.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace kestova;

namespace {

// Milliseconds to wait for the header's popup menu.
constexpr int EventTimeout = 10000;

// Opens the header's menu and hands it to `use` while it is shown.
void withHeaderMenu(QTableWidget& grid, const std::function<void(QMenu&)>& use) {
    bool used = false;
    // A zero timer fires only inside an event loop. `used` is therefore true after the emit only
    // if the header's handler runs the menu in a nested loop until the menu closes.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                                 EventTimeout);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        use(*menu);
        used = true;
        menu->close();
    });
    emit grid.horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(used);
}

QStringList texts(const QMenu& menu) {
    QStringList result;
    for (const QAction* action : menu.actions()) {
        result << action->text();
    }
    return result;
}

} // namespace

class ColumnChooserTest : public QObject {
    Q_OBJECT
private slots:
    void theUserHidesAndShowsTheProgramsVisibleColumns() {
        QTableWidget grid(2, 4);
        grid.setHorizontalHeaderLabels({"Key", "Date", "Patient", "Subject"});
        // A column hidden before LetUserHideColumns is not offered in the menu, so only columns 1
        // to 3 are choosable.
        grid.setColumnHidden(0, true); // the program's own
        ui::LetUserHideColumns(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(ui::UserChoosableColumns(grid), (QList<int>{1, 2, 3}));

        withHeaderMenu(grid, [](QMenu& menu) {
            QCOMPARE(texts(menu), (QStringList{"Date", "Patient", "Subject"}));
            // The menu lists only the offered columns, so action 1 is "Patient", which is grid
            // column 2.
            menu.actions()[1]->trigger(); // Patient off
        });
        QVERIFY(grid.isColumnHidden(2));
        QVERIFY(grid.isColumnHidden(0));

        withHeaderMenu(grid, [](QMenu& menu) {
            QVERIFY(!menu.actions()[1]->isChecked());
            menu.actions()[1]->trigger(); // and on again
        });
        QVERIFY(!grid.isColumnHidden(2));
        QVERIFY(grid.isColumnHidden(0)); // never offered, never shown
    }

    // With columns 0 and 2 hidden, Patient is the only visible column. Its action stays checked
    // but disabled, so the user cannot hide it, while Date can still be switched on.
    void theLastVisibleColumnStays() {
        QTableWidget grid(1, 3);
        grid.setHorizontalHeaderLabels({"Date", "Patient", "Subject"});
        ui::LetUserHideColumns(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setColumnHidden(0, true);
        grid.setColumnHidden(2, true);
        withHeaderMenu(grid, [](QMenu& menu) {
            QVERIFY(menu.actions()[1]->isChecked());
            QVERIFY(!menu.actions()[1]->isEnabled());
            QVERIFY(menu.actions()[0]->isEnabled());
        });
    }
};

QTEST_MAIN(ColumnChooserTest)
#include "tests/ui/ColumnChooserTest.moc"
