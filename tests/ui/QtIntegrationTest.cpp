// What the program does with Qt itself: the wait cursor over database calls, the timing
// of hints, and Qt's own texts in the chosen language.

#include "data/DbBusy.h"
#include "data/DialogService.h"
#include "lang/LangTable.h"
#include "tests/support/GuiWaits.h"
#include "ui/HintTiming.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/QtLocalizer.h"
#include "ui/WaitCursor.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

using kestova::lang::Language;
using kestova::test::EventTimeout;
using Calls = std::function<void()>;

// Tests how the program works with Qt's global state: the override cursor pushed while database
// calls run, tooltip timing and Qt translation files. BusyScope marks a running call, and the
// hooks installed in init turn that into a wait cursor that lasts until the event loop turns
// again. Modal boxes raised during a call switch back to an arrow. SetHintTiming drives the
// style's tooltip delays, and TQtLocalizer installs and removes Qt's own translations. Lambdas and
// factories are declared as metatypes so they can be used as data-driven test columns.
Q_DECLARE_METATYPE(Calls)
Q_DECLARE_METATYPE(Language)

namespace {

// nullopt means no override cursor is set at all, which is different from an arrow override.
std::optional<Qt::CursorShape> overrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// A widget whose hint is shown either by itself or by its grid cell.
struct HintTarget {
    std::unique_ptr<QWidget> window;
    QWidget* receiver; // gets the help event
    QPoint at;         // where the mouse rests, in the receiver
};
using HintTargetFactory = std::function<HintTarget()>;

// The label receives the help event itself, at a fixed point inside it.
HintTarget labelWithHint() {
    auto label = std::make_unique<QLabel>(QStringLiteral("Raum 2"));
    label->setToolTip(QStringLiteral("Ultraschall, 2. Stock"));
    QLabel* receiver = label.get();
    return {std::move(label), receiver, QPoint(5, 5)};
}

// The grid's viewport receives the help event. The null point marks that the cell position must be
// worked out after the grid is shown and laid out.
HintTarget gridCellWithHint() {
    auto grid = std::make_unique<QTableWidget>(2, 2);
    // The grid takes ownership of the item when it is set.
    auto* cell = new QTableWidgetItem(QStringLiteral("09:30"));
    cell->setToolTip(QStringLiteral("Ultraschall, 2. Stock"));
    grid->setItem(0, 0, cell);
    QWidget* viewport = grid->viewport();
    return {std::move(grid), viewport, QPoint()};
}

} // namespace

Q_DECLARE_METATYPE(HintTargetFactory)

class QtIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Without animation or fading, the tooltip counts as shown or hidden at once, so the
        // timing checks measure only the display time.
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    }

    // Each test starts with the wait cursor hooks in place, and cleanup removes them, so a test
    // that removes them itself leaves no trace.
    void init() { kestova::ui::InstallWaitCursor(); }
    void cleanup() { kestova::ui::RemoveWaitCursor(); }

    // Single, nested, sequential and failing calls must each leave exactly one wait cursor, and it
    // must be removed once the loop runs.
    void waitCursorLastsUntilTheEventLoopTurns_data() {
        QTest::addColumn<Calls>("calls");
        QTest::newRow("one call") << Calls([] { kestova::data::BusyScope call; });
        QTest::newRow("a call inside a call") << Calls([] {
            kestova::data::BusyScope outer;
            kestova::data::BusyScope inner;
        });
        QTest::newRow("calls one after another") << Calls([] {
            for (int i = 0; i < 3; ++i) {
                kestova::data::BusyScope call;
            }
        });
        // The exception ends the scope by unwinding, which must have the same effect as a normal
        // end.
        QTest::newRow("a call that fails") << Calls([] {
            try {
                kestova::data::BusyScope call;
                throw std::runtime_error("lock conflict");
            } catch (const std::runtime_error&) {
            }
        });
    }
    void waitCursorLastsUntilTheEventLoopTurns() {
        QFETCH(Calls, calls);
        // Confirms the state left by the previous test or data row is clean before measuring.
        QCOMPARE(overrideShape(), std::nullopt);
        calls();
        // The call is already over, but the cursor only goes once the event loop runs.
        QCOMPARE(overrideShape(), std::optional(Qt::WaitCursor));
        // Back in the loop the cursor comes off, and exactly once: nothing stays stacked.
        QTRY_COMPARE_WITH_TIMEOUT(overrideShape(), std::nullopt, EventTimeout);
        QVERIFY(!kestova::ui::WaitCursorShown());
    }

    // While the scope is alive, turning the event loop must not take the cursor away.
    void waitCursorStaysWhileTheCallRuns() {
        kestova::data::BusyScope call;
        QCOMPARE(overrideShape(), std::optional(Qt::WaitCursor));
        QCoreApplication::processEvents(); // the loop turns, the call is not over
        QCOMPARE(overrideShape(), std::optional(Qt::WaitCursor));
    }

    // With the hooks removed, BusyScope sets no override cursor at all.
    void withoutTheHooksTheCursorStays() {
        kestova::ui::RemoveWaitCursor();
        { kestova::data::BusyScope call; }
        QCOMPARE(overrideShape(), std::nullopt);
    }

    // The message about a lost connection comes from inside a call.
    void boxOverARunningCallHasTheNormalPointer() {
        kestova::ui::MessageBoxDialogs boxes;
        std::optional<Qt::CursorShape> shapeOverBox;
        QTimer poll;
        // Every 10 ms, looks for a modal message box, records the cursor shape over it and closes
        // it with its first button, which ends ask().
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shapeOverBox = overrideShape();
                box->buttons().front()->click();
            }
        });
        poll.start(10);
        // Fallback: closes any modal widget still open after EventTimeout.
        QTimer::singleShot(EventTimeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close(); // no test hangs on a box nobody saw
            }
        });
        {
            kestova::data::BusyScope call;
            // ask() blocks in its own event loop inside the running call. The shape recorded there
            // must be an arrow, not the wait cursor.
            boxes.ask({{}, QStringLiteral("Verbindung unterbrochen"), {}, {}});
        }
        QCOMPARE(shapeOverBox, std::optional(Qt::ArrowCursor));
        // After the call and the box, every override must be gone.
        QTRY_COMPARE_WITH_TIMEOUT(overrideShape(), std::nullopt, EventTimeout);
    }

    void hintsAppearAfterTheWakeUpDelay() {
        // Both the label's style and the application style must report the delay. The second
        // value, 80, shows that a later call replaces the first rather than being cached.
        kestova::ui::SetHintTiming(50, 1000);
        QLabel label;
        QCOMPARE(label.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &label), 50);
        kestova::ui::SetHintTiming(80, 1000);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 80);
    }

    void hintsStayForTheDisplayTime_data() {
        QTest::addColumn<HintTargetFactory>("factory");
        QTest::newRow("widget") << HintTargetFactory(labelWithHint);
        QTest::newRow("grid cell") << HintTargetFactory(gridCellWithHint);
    }
    // Qt's own display time is at least 10 s; a shorter one shows that ours is in force.
    void hintsStayForTheDisplayTime() {
        QFETCH(HintTargetFactory, factory);
        kestova::ui::SetHintTiming(50, 1500);
        // The factory builds the window only now, so each data row gets a fresh widget owned by
        // target.
        HintTarget target = factory();
        target.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(target.window.get(), EventTimeout));
        // Only the grid leaves the point null. Its cell rectangle is valid once the grid has been
        // exposed.
        if (target.at.isNull()) {
            auto* grid = static_cast<QTableWidget*>(target.window.get());
            target.at = grid->visualItemRect(grid->item(0, 0)).center();
        }
        // Sending the help event directly shows the tooltip without simulating a mouse hover.
        QHelpEvent hint(QEvent::ToolTip, target.at, target.receiver->mapToGlobal(target.at));
        QElapsedTimer shown;
        shown.start();
        QApplication::sendEvent(target.receiver, &hint);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), EventTimeout);
        QCOMPARE(QToolTip::text(), QStringLiteral("Ultraschall, 2. Stock"));
        // Allows twice the usual timeout, since the hint is expected to stay visible for 1500 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2 * EventTimeout);
        QVERIFY2(shown.elapsed() < 9500, qPrintable(QString::number(shown.elapsed())));
    }

    // Each language is expected to load a matching qtbase translation file. English loads none, so
    // the expected file name is empty.
    void qtTextsFollowTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << Language::German << "qtbase_de.qm";
        QTest::newRow("Russian") << Language::Russian << "qtbase_ru.qm";
        QTest::newRow("Czech") << Language::Czech << "qtbase_cs.qm";
        QTest::newRow("English") << Language::English << QString();
    }
    void qtTextsFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, file);
        const QString undo = QStringLiteral("&Undo");
        kestova::ui::TQtLocalizer localizer;
        QVERIFY(localizer.Activate(language));
        QCOMPARE(QFileInfo(localizer.ActiveFile()).fileName(), file);
        const QString translated = QCoreApplication::translate("QLineEdit", "&Undo");
        // The text differs from "&Undo" exactly when a translation file was loaded.
        QCOMPARE(translated == undo, file.isEmpty());
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        // The first entry of QLineEdit's standard menu must use the same translation. startsWith
        // allows for a shortcut added after the text.
        QVERIFY2(menu->actions().front()->text().startsWith(translated),
                 qPrintable(menu->actions().front()->text()));

        QVERIFY(localizer.Activate(Language::English)); // drops the translation again
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
    }

    // Destroying the localizer removes its translation, so Qt's texts go back to English without
    // an explicit Activate.
    void localizerGoneLeavesQtInEnglish() {
        {
            kestova::ui::TQtLocalizer localizer;
            QVERIFY(localizer.Activate(Language::German));
            QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QStringLiteral("&Undo"));
        }
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    }
};

int main(int argc, char** argv) {
    // A QApplication is needed because the tests create widgets, cursors and tooltips.
    QApplication app(argc, argv);
    QtIntegrationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/ui/QtIntegrationTest.moc"
