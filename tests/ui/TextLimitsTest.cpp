// Notes that take no more than their column: what goes beyond is not taken, what was
// there stays, and no character is cut in half; captions as field names; grid cells
// with a limit.

#include "ui/TextLimits.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace kestova;

namespace {

const QString Grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

// Moves the edit's caret so that the next typed or inserted text lands at that position.
void putCursorAt(QPlainTextEdit& memo, int position) {
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    memo.setTextCursor(cursor);
}

} // namespace

class TextLimitsTest : public QObject {
    Q_OBJECT

private slots:
    // A note already at its limit of 5 rejects typed keys outright, and the cursor stays where it
    // was.
    void typingIntoAFullNoteChangesNothing() {
        QPlainTextEdit memo;
        ui::limitLength(memo, 5);
        memo.setPlainText("abcde");
        putCursorAt(memo, 2);
        memo.setFocus();
        QTest::keyClicks(&memo, "XY");
        QCOMPARE(memo.toPlainText(), QString("abcde"));
        QCOMPARE(memo.textCursor().position(), 2);
    }

    void pastedTextIsTakenAsFarAsItFits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // With a limit of 7, "abc" leaves room for 4 more units, so only "1234" of "12345" is
        // taken, wherever the cursor stands.
        QTest::newRow("at the end") << "abc" << 3 << "12345"
                                    << "abc1234";
        QTest::newRow("in the middle") << "abc" << 1 << "12345"
                                       << "a1234bc";
        QTest::newRow("at the start") << "abc" << 0 << "12345"
                                      << "1234abc";
        QTest::newRow("fits exactly") << "abc" << 3 << "1234"
                                      << "abc1234";
        // "abcde" plus "1" and a two-unit pair needs 8 units. Only the first half of the pair
        // would fit, so the whole pair is dropped.
        QTest::newRow("a pair at the edge goes whole")
            << "abcde" << 5 << QString("1") + Grin << "abcde1";
        // Four pairs take 8 units. Three pairs (6 units) fit and the fourth would be split, so
        // three remain.
        QTest::newRow("pairs that fit stay")
            << "" << 0 << Grin + Grin + Grin + Grin << Grin + Grin + Grin;
    }
    void pastedTextIsTakenAsFarAsItFits() {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QPlainTextEdit memo;
        ui::limitLength(memo, 7);
        memo.setPlainText(before);
        putCursorAt(memo, at);
        memo.insertPlainText(pasted);
        QCOMPARE(memo.toPlainText(), after);
    }

    void aLowerLimitTakesWhatIsThereDown() {
        QPlainTextEdit memo;
        memo.setPlainText("abcdefgh");
        // A limit above the current length leaves the text alone. A lower one cuts what is already
        // there, and an edit that was never limited reports 0.
        ui::limitLength(memo, 10);
        QCOMPARE(memo.toPlainText(), QString("abcdefgh"));
        ui::limitLength(memo, 4);
        QCOMPARE(ui::lengthLimit(memo), 4);
        QCOMPARE(memo.toPlainText(), QString("abcd"));
        QPlainTextEdit free;
        QCOMPARE(ui::lengthLimit(free), 0);
    }

    void theNoteSignalsOnlyWhatItKeeps() {
        QPlainTextEdit memo;
        ui::limitLength(memo, 3);
        QStringList seen;
        connect(&memo, &QPlainTextEdit::textChanged, &memo, [&] { seen << memo.toPlainText(); });
        memo.insertPlainText("abcdef");
        // Only the last signalled text is checked: after the insert is cut down, listeners see the
        // kept "abc".
        QCOMPARE(seen.last(), QString("abc"));
    }

    void captionsAsFieldNames_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        // A label drops a trailing colon, a blank after it and the & of a mnemonic. Other
        // punctuation, such as a comma, stays.
        QTest::newRow("colon") << "Subject:"
                               << "Subject";
        QTest::newRow("colon and blank") << "Subject: "
                                         << "Subject";
        QTest::newRow("mnemonic") << "&Betreff:"
                                  << "Betreff";
        QTest::newRow("comma stays") << "PLZ, Ort"
                                     << "PLZ, Ort";
        QTest::newRow("plain") << "Feiertag"
                               << "Feiertag";
    }
    void captionsAsFieldNames() {
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QCOMPARE(ui::fieldLabel(caption), label);
    }

    void aCellEditorTakesTheLimit() {
        QTableWidget grid(1, 2);
        grid.setItem(0, 1, new QTableWidgetItem("text"));
        grid.setItemDelegateForColumn(1, new ui::TLengthLimitDelegate(12, &grid));
        const QModelIndex cell = grid.model()->index(0, 1);
        // The delegate's editor is created outside any view edit, and the unique_ptr deletes it
        // when the test ends.
        std::unique_ptr<QWidget> editor(
            grid.itemDelegateForIndex(cell)->createEditor(grid.viewport(), {}, cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        // The editor is expected to be a line edit whose maximum length is the delegate's limit.
        QCOMPARE(line->maxLength(), 12);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT test class lives in
// this source file.
QTEST_MAIN(TextLimitsTest)
#include "tests/ui/TextLimitsTest.moc"
