// The patient search field without a window or a database: its keys, its colours and
// its drop-down, as the windows that search through it rely on them.

#include "patients/PersonSearchField.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestova;
using patients::FoundPerson;
using patients::TPersonSearchField;

namespace {

// Builds count persons with ids from 100. Person n is born n+1 days after 1 January 1980, so
// person 2 is born on 4 January 1980. Its info text is "Info n";
// dropDownShowsThePersonsAndGivesTheRowChosen checks both values.
std::vector<FoundPerson> persons(int count) {
    std::vector<FoundPerson> found;
    for (int n = 0; n < count; ++n) {
        found.push_back({100 + n, QString::number(n), "Dr.", QString("Name%1").arg(n), "Eva", "w",
                         QDate(1980, 1, 2 + n), QString("Name%1, Eva").arg(n),
                         QString("Info %1").arg(n)});
    }
    return found;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the test of the same
// name, which reads them with QFETCH and QTEST.
class PersonSearchFieldTest : public QObject {
    Q_OBJECT
private slots:
    // A name of several words is replaced as a whole.
    void aDoubleClickSelectsTheWholeText() {
        TPersonSearchField field(TPersonSearchField::HintPlace::Beside);
        field.resize(400, 40);
        field.show();
        // The mouse events below need the field on screen; without this wait they could go to a
        // widget that is not yet shown.
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.Edit->setText("Meier Anna 05.03.1980");
        // The click lands 8 pixels from the left, on the first word. A text with spaces and dots
        // would otherwise select only the word under the cursor.
        QTest::mouseDClick(field.Edit, Qt::LeftButton, {}, QPoint(8, field.Edit->height() / 2));
        QCOMPARE(field.Edit->selectedText(), QString("Meier Anna 05.03.1980"));
    }

    void editKeysAnnounceAndEscClears_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("searches");
        QTest::addColumn<int>("dropDowns");
        QTest::addColumn<int>("escapes");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QColor>("colourAfter");
        const QColor normal = TPersonSearchField::NormalColour;
        const QColor cleared = TPersonSearchField::ClearedColour;
        // Enter and keypad Enter ask for a search even for a single letter. Down and PageDown ask
        // for the drop-down even on an empty text. Esc always reports escaped, but it clears the
        // text and gives ClearedColour only when there was text to clear.
        QTest::newRow("enter") << int(Qt::Key_Return) << "mei" << 1 << 0 << 0 << "mei" << normal;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "m" << 1 << 0 << 0 << "m" << normal;
        QTest::newRow("down") << int(Qt::Key_Down) << "mei" << 0 << 1 << 0 << "mei" << normal;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << "" << 0 << 1 << 0 << "" << normal;
        QTest::newRow("esc clears") << int(Qt::Key_Escape) << "mei" << 0 << 0 << 1 << "" << cleared;
        QTest::newRow("esc on nothing") << int(Qt::Key_Escape) << "" << 0 << 0 << 1 << "" << normal;
        QTest::newRow("other keys type") << int(Qt::Key_A) << "" << 0 << 0 << 0 << "a" << normal;
    }

    void editKeysAnnounceAndEscClears() {
        QFETCH(int, key);
        QFETCH(QString, text);
        TPersonSearchField field(TPersonSearchField::HintPlace::Beside);
        // No show() is needed here, because keyClick sends the key straight to the edit.
        field.Edit->setText(text);
        QSignalSpy searches(&field, &TPersonSearchField::searchRequested);
        QSignalSpy dropDowns(&field, &TPersonSearchField::dropDownRequested);
        QSignalSpy escapes(&field, &TPersonSearchField::escaped);
        QTest::keyClick(field.Edit, Qt::Key(key));
        QTEST(int(searches.size()), "searches");
        QTEST(int(dropDowns.size()), "dropDowns");
        QTEST(int(escapes.size()), "escapes");
        QTEST(field.Edit->text(), "textAfter");
        QTEST(field.Colour(), "colourAfter");
        if (!searches.isEmpty()) {
            // The search request carries the text as it was when the key was pressed.
            QCOMPARE(searches[0][0].toString(), text);
        }
    }

    void colourTurnsNormalByItself_data() {
        QTest::addColumn<bool>("whenFilled");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("normal");
        // WhenEmptied turns the not-found colour back to normal only when the text becomes empty,
        // and WhenFilled only when it becomes non-empty. Any other change keeps the colour.
        QTest::newRow("emptied, when emptied") << false << "" << true;
        QTest::newRow("typed, when emptied") << false << "x" << false;
        QTest::newRow("emptied, when filled") << true << "" << false;
        QTest::newRow("typed, when filled") << true << "x" << true;
    }

    void colourTurnsNormalByItself() {
        QFETCH(bool, whenFilled);
        QFETCH(QString, typed);
        QFETCH(bool, normal);
        TPersonSearchField field(TPersonSearchField::HintPlace::Below);
        field.SetColourReset(whenFilled ? TPersonSearchField::ColourReset::WhenFilled
                                        : TPersonSearchField::ColourReset::WhenEmptied);
        // The text starts as "a", so that every row's typed text, "" or "x", is a change from it.
        field.Edit->setText("a");
        field.SetColour(TPersonSearchField::NotFoundColour);
        field.Edit->setText(typed);
        QCOMPARE(field.Colour(),
                 normal ? TPersonSearchField::NormalColour : TPersonSearchField::NotFoundColour);
    }

    void resultOpensMarksOrTakes_data() {
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("droppedDown");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QColor>("colour");
        // With none found the field is marked as not found, and with one found the callback takes
        // that person once. With several the list drops down and the colour stays as it was.
        QTest::newRow("none") << 0 << false << 0 << TPersonSearchField::NotFoundColour;
        QTest::newRow("one") << 1 << false << 1 << TPersonSearchField::NormalColour;
        QTest::newRow("several") << 3 << true << 0 << TPersonSearchField::ClearedColour;
    }

    void resultOpensMarksOrTakes() {
        QFETCH(int, found);
        TPersonSearchField field(TPersonSearchField::HintPlace::Beside);
        field.UsePersonModel({"ID", "Titel", "Nachname", "Vorname", "Geschl.", "Geburtsdatum"});
        field.show();
        // The field is coloured first, so the "several" row shows that ShowResult leaves the
        // colour alone in that case.
        field.SetColour(TPersonSearchField::ClearedColour);
        field.ShowPersons(persons(found));
        int taken = 0;
        field.ShowResult(found, [&] { ++taken; });
        QTEST(field.DroppedDown(), "droppedDown");
        QTEST(taken, "taken");
        QTEST(field.Colour(), "colour");
        // The first row is current whenever anyone was found; with no one found there is no
        // current row.
        QCOMPARE(field.CurrentRow(), found > 0 ? 0 : -1);
        QCOMPARE(field.PersonModel->rowCount(), found);
        // Closes the drop-down that the "several" row opened, before the field goes out of scope.
        field.CloseUp();
    }

    void dropDownShowsThePersonsAndGivesTheRowChosen() {
        TPersonSearchField field(TPersonSearchField::HintPlace::Beside);
        field.UsePersonModel({"ID", "Titel", "Nachname", "Vorname", "Geschl.", "Geburtsdatum"});
        field.show();
        field.ShowPersons(persons(3));
        field.ShowFooter("# Gefunden: 3");
        // Row 0 is current before each opening, so one Down below reaches row 1.
        field.SelectFirstRow();
        QSignalSpy chosen(&field, &TPersonSearchField::rowChosen);

        field.OpenDropDown();
        QVERIFY(field.DroppedDown());
        QCOMPARE(field.Footer->text(), QString("# Gefunden: 3"));
        QCOMPARE(field.Grid->previewText(1), QString("Info 1"));
        // Column 5 is the birth date; row 2 holds person 2, born 2 + 2 = 4 January 1980, shown as
        // "04.01.1980".
        QCOMPARE(field.PersonModel->index(2, 5).data().toString(), QString("04.01.1980"));
        QCOMPARE(field.PersonModel->headerData(2, Qt::Horizontal).toString(), QString("Nachname"));
        // Esc closes the list without choosing, so rowChosen stays silent.
        QTest::keyClick(field.Grid, Qt::Key_Escape);
        QVERIFY(!field.DroppedDown());
        QCOMPARE(chosen.size(), 0);

        field.OpenDropDown();
        // Down moves from row 0 to row 1, and Return both chooses row 1 and closes the list.
        QTest::keyClick(field.Grid, Qt::Key_Down);
        QTest::keyClick(field.Grid, Qt::Key_Return);
        QVERIFY(!field.DroppedDown());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toInt(), 1);

        field.OpenDropDown();
        // The centre of row 2's surname cell, the target of the click and double click below.
        const QPoint last = field.Grid->visualRect(field.PersonModel->index(2, 2)).center();
        // The view takes a double click only on the cell the press went to.
        QTest::mouseClick(field.Grid->viewport(), Qt::LeftButton, {}, last);
        QTest::mouseDClick(field.Grid->viewport(), Qt::LeftButton, {}, last);
        QVERIFY(!field.DroppedDown());
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen[1][0].toInt(), 2);
    }
};

QTEST_MAIN(PersonSearchFieldTest)
#include "tests/patients/PersonSearchFieldTest.moc"
