// The patient manager on the test server: the id rules against stored ids, the save
// question, OK and Cancel, the gender choice, deleting, a generated id another
// workstation took meanwhile, and the starts-with search.

#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "lang/LangTable.h"
#include "patients/CurrentPatient.h"
#include "patients/VEL_PatientManager.h"
#include "patients/VEL_PatientManager_Lang.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"
#include "ui/TextLimits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kestova;
using data::DialogAnswer;
using patients::TPersonSearchField;
using patients::TVELPatientManager;
using test::EventTimeout;

namespace {

// Anna and Max match the persons of the list test. Genderless is stored with a NULL gender.
constexpr std::int32_t Anna = 1; // Meier, Anna, MA1, born 05.03.1980
constexpr std::int32_t Max = 2;  // Obermeier, Max, 12, born 15.03.1980
constexpr std::int32_t Genderless = 3;

// The defaults, automatic ids off and rule 0, are what init applies before each test.
struct Settings {
    bool automaticIds = false;
    int rule = 0;
};

} // namespace

class PatientManagerTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<data::TZORFBConnect> connection_;
    // One data module over the shared connection serves every manager window except the ISO8859_1
    // test's own.
    std::unique_ptr<data::TDM> dm_;
    // Recreated in init and dropped in cleanup. It records the messages shown and answers with
    // what answer() set.
    std::unique_ptr<data::ScriptedDialogs> dialogs_;

    void run(const QString& sql) { test::runAsSysdba(file_, sql); }
    std::int64_t number(const QString& sql) { return test::numberAsSysdba(file_, sql); }

    // AUTO_PATID is always 1. Automatic ids are switched through the language code: "ZOR_CZ"
    // follows AUTO_PATID and turns them on, "ZOR_DE" turns them off, matching the rules test.
    void useSettings(const Settings& settings) {
        run(QStringLiteral("update ZO$SYSTEMINFO set LANGUAGE_CODE = '%1', AUTO_PATID = 1, "
                           "AUTO_PATID_REGEL = %2")
                .arg(settings.automaticIds ? "ZOR_CZ" : "ZOR_DE")
                .arg(settings.rule));
    }
    void addPerson(std::int32_t id, const QString& patientId, const QString& surname,
                   const QString& firstName, const QString& birth = QStringLiteral("null"),
                   const QString& gender = QStringLiteral("null")) {
        // A null patientId writes SQL NULL. Birth and gender are pasted in as SQL literals, so
        // callers pass them quoted, like "'W'", or as "null".
        run(QStringLiteral("insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, "
                           "GEBURTSDATUM, GESCHLECHT) values (%1, %2, '%3', '%4', %5, %6)")
                .arg(id)
                .arg(patientId.isNull() ? QStringLiteral("null") : "'" + patientId + "'")
                .arg(surname, firstName, birth, gender));
    }
    void addStandardPersons() {
        addPerson(Anna, "MA1", "Meier", "Anna", "'1980-03-05'", "'W'");
        addPerson(Max, "12", "Obermeier", "Max", "'1980-03-15'", "'M'");
    }
    // The window is not shown here. Tests that need the search drop-down show it themselves.
    std::unique_ptr<TVELPatientManager> openManager() {
        auto window = std::make_unique<TVELPatientManager>(nullptr, *dm_);
        window->resize(900, 700);
        return window;
    }
    // Selecting all first makes the typed text replace the old value. Key events go through the
    // widget as a user's would, so change handlers run.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Typing as the keyboard does, also letters QTest has no key for.
    static void typeText(QWidget* widget, const QString& text) {
        widget->setFocus();
        for (const QChar c : text) {
            // Key_unknown carries the character as the event text, so any letter arrives.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    static void chooseGender(TVELPatientManager& window, int choice) {
        // The popup is opened and closed before the index is set, as a user's choice would do.
        window.cbGeschlecht->showPopup();
        window.cbGeschlecht->hidePopup();
        window.cbGeschlecht->setCurrentIndex(choice);
    }
    // A new patient with all mandatory entries but the id the rule forms.
    static void enterNewPatient(TVELPatientManager& window, const QString& surname,
                                const QString& firstName) {
        window.BtnNewPatientClick();
        type(window.Edit("NACHNAME"), surname);
        type(window.Edit("VORNAME"), firstName);
        chooseGender(window, patients::Female);
    }
    // Text of the last message shown, or empty if none.
    QString lastMessage() const {
        return dialogs_->shown().isEmpty() ? QString() : dialogs_->shown().last().text;
    }
    QString text(const char* id) const {
        return patients::TVELPatientManager_Texts().text(QLatin1String(id));
    }

private slots:
    void initTestCase() {
        // German locale and language, because the checks compare with "Mann", "Nachname" and
        // German dates.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        lang::LangDispatcher::instance().setActiveLanguage(lang::Language::German);
        file_ = test::createDatabase("patient_manager");
        connection_ = test::programConnection(file_);
        dm_ = std::make_unique<data::TDM>(*connection_);
    }

    void init() {
        // Rows that point at persons go before the persons. Each test then starts from an empty
        // PERSON table, default settings, fresh dialogs and no current-patient text.
        run("delete from PATIENT_HAS_EVENT");
        run("delete from SCHEDULEREVENT");
        run("delete from OSTRANA_PATIENT_DATA");
        run("delete from PERSON");
        useSettings({});
        dialogs_ = std::make_unique<data::ScriptedDialogs>();
        patients::CurrentPatientText.clear();
    }

    void cleanup() { dialogs_.reset(); }

    void rulesFormTheIdFromTheStoredIds_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("storedIds");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected");
        // Small initials are not counted: the comparison is case-sensitive.
        QTest::newRow("rule 1") << 1 << QStringList{"MA1", "MA12", "MAX", "ma50", "MB99"} << "Meier"
                                << "Anna"
                                << "MA13";
        // Lower-case names still give the upper-case prefix "AM". MA12 belongs to another prefix,
        // so the next id is AM8.
        QTest::newRow("rule 2") << 2 << QStringList{"AM7", "MA12"} << "meier"
                                << "anna"
                                << "AM8";
        // "Z" alone has no number after it, so none is counted and numbering starts at Z1.
        QTest::newRow("rule 3, none yet") << 3 << QStringList{"MA12", "Z"} << "zorn"
                                          << "Anna"
                                          << "Z1";
        QTest::newRow("rule 4, empty table") << 4 << QStringList{} << "Meier"
                                             << "Anna"
                                             << "1";
        // " 7" counts despite its blank, "0031" counts as 31 and "MA99" is not a number, so the
        // next id is 32.
        QTest::newRow("rule 4") << 4 << QStringList{"12", " 7", "MA99", "0031"} << "Meier"
                                << "Anna"
                                << "32";
        // Rules 0 and 5 form no id and leave the edit empty.
        QTest::newRow("rule 0") << 0 << QStringList{"MA1"} << "Meier"
                                << "Anna"
                                << "";
        QTest::newRow("rule 5") << 5 << QStringList{"MA1"} << "Meier"
                                << "Anna"
                                << "";
    }
    void rulesFormTheIdFromTheStoredIds() {
        QFETCH(int, rule);
        QFETCH(QStringList, storedIds);
        QFETCH(QString, surname);
        QFETCH(QString, firstName);
        QFETCH(QString, expected);
        for (int n = 0; n < storedIds.size(); ++n) {
            // Stored persons get PERSON_IDs from 100 upward.
            addPerson(100 + n, storedIds[n], QStringLiteral("Stored"), QStringLiteral("Person"));
        }
        useSettings({true, rule});
        auto window = openManager();
        QVERIFY(window->AutomaticIds);
        enterNewPatient(*window, surname, firstName);
        QCOMPARE(window->Edit("PATIENT_ID")->text(), expected);
        // A formed id cannot be edited by hand.
        QVERIFY(!window->Edit("PATIENT_ID")->isEnabled());
    }

    void aRuleOutsideOneToFourBlocksSaving() {
        // Rule 7 forms no id, so the id stays missing and saving is refused with the
        // missing-entries text IDS_9. Only the id is marked, and it stays disabled.
        useSettings({true, 7});
        auto window = openManager();
        QSignalSpy closed(window.get(), &QDialog::finished);
        enterNewPatient(*window, "Meier", "Anna");
        window->BtnOKClick();
        QCOMPARE(lastMessage(), text("IDS_9"));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(window->SelectedPersonId, 0);
        QCOMPARE(window->ColourOf(window->Edit("PATIENT_ID")), TVELPatientManager::InvalidColour);
        QCOMPARE(window->ColourOf(window->Edit("NACHNAME")), TVELPatientManager::NormalColour);
        QVERIFY(!window->Edit("PATIENT_ID")->isEnabled());
        QCOMPARE(number("select count(*) from PERSON"), 0);
        // The current-patient text already shows the entered name, though no row was written.
        QCOMPARE(patients::CurrentPatientText, QString("Meier, Anna"));
    }

    void missingEntriesAreMarkedUntilFilled() {
        // Default settings turn automatic ids off, so the id edit stays enabled. Filling one
        // missing entry clears only that entry's mark.
        auto window = openManager();
        window->BtnNewPatientClick();
        type(window->Edit("NACHNAME"), "Meier");
        window->BtnOKClick();
        QCOMPARE(lastMessage(), text("IDS_9"));
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 window->Edit("PATIENT_ID"), window->Edit("VORNAME"), window->cbGeschlecht}) {
            QCOMPARE(window->ColourOf(widget), TVELPatientManager::InvalidColour);
        }
        QVERIFY(window->Edit("PATIENT_ID")->isEnabled());
        type(window->Edit("VORNAME"), "Anna");
        QCOMPARE(window->ColourOf(window->Edit("VORNAME")), TVELPatientManager::NormalColour);
        QCOMPARE(window->ColourOf(window->Edit("PATIENT_ID")), TVELPatientManager::InvalidColour);
    }

    // Under rule 1 a new surname forms a new id, SA1, since no SA id exists. Saving keeps the
    // PERSON_ID.
    void editingTheSurnameOfAStoredPatientGivesANewId() {
        addStandardPersons();
        useSettings({true, 1});
        auto window = openManager();
        window->LoadPatient(Anna);
        type(window->Edit("NACHNAME"), "Schulz");
        QCOMPARE(window->Edit("PATIENT_ID")->text(), QString("SA1"));
        window->BtnOKClick();
        QCOMPARE(window->SelectedPersonId, Anna);
        QCOMPARE(number("select count(*) from PERSON where PATIENT_ID = 'SA1' and PERSON_ID = 1"),
                 1);
        QCOMPARE(patients::CurrentPatientText, QString("Schulz, Anna"));
    }

    // OK without changes accepts the loaded person and saves nothing. Cancel closes with no
    // selection. Neither asks a question.
    void okAndCancelWithoutChanges() {
        addStandardPersons();
        auto ok = openManager();
        ok->LoadPatient(Max);
        QSignalSpy okClosed(ok.get(), &QDialog::finished);
        ok->BtnOKClick();
        QCOMPARE(okClosed.count(), 1);
        QCOMPARE(ok->result(), int(QDialog::Accepted));
        QCOMPARE(ok->SelectedPersonId, Max);
        QVERIFY(!ok->SavedOnOk);

        auto cancel = openManager();
        cancel->LoadPatient(Max);
        QSignalSpy cancelClosed(cancel.get(), &QDialog::finished);
        cancel->BtnCancelClick();
        QCOMPARE(cancelClosed.count(), 1);
        QCOMPARE(cancel->SelectedPersonId, 0);
        QVERIFY(dialogs_->shown().isEmpty());
    }

    void noBeforeNewPatientDropsTheChanges() {
        addStandardPersons();
        auto window = openManager();
        window->LoadPatient(Anna);
        type(window->Edit("NACHNAME"), "Geaendert");
        // Typing makes the row pending, so New Patient asks the save question (IDS_0,
        // Yes/No/Cancel). No drops the change and starts inserting, and the stored surname stays
        // Meier.
        QVERIFY(window->Pending());
        dialogs_->answer(DialogAnswer::No);
        window->BtnNewPatientClick();
        QCOMPARE(lastMessage(), text("IDS_0"));
        QCOMPARE(dialogs_->shown().last().buttons, data::DialogButtons::YesNoCancel);
        QCOMPARE(window->FDS_SetPerson.State(), data::TDataSetState::Insert);
        QVERIFY(window->Edit("NACHNAME")->text().isEmpty());
        QCOMPARE(number("select count(*) from PERSON where NACHNAME = 'Meier'"), 1);
    }

    // Cancel to the question keeps the window open with the changed text still pending.
    void cancelToTheSaveQuestionKeepsTheChanges() {
        addStandardPersons();
        auto window = openManager();
        window->LoadPatient(Anna);
        type(window->Edit("NACHNAME"), "Geaendert");
        QSignalSpy closed(window.get(), &QDialog::finished);
        dialogs_->answer(DialogAnswer::Cancel);
        window->BtnCancelClick();
        QCOMPARE(closed.count(), 0);
        QVERIFY(window->Pending());
        QCOMPARE(window->Edit("NACHNAME")->text(), QString("Geaendert"));
    }

    void aStoredEmptyGenderShowsMann() {
        // Genderless is loaded after Anna's "W". A Female left over from her would fail the check,
        // so a NULL gender must actively show Male.
        addPerson(Genderless, "G1", "Ohne", "Angabe");
        addPerson(Anna, "MA1", "Meier", "Anna", "null", "'W'");
        auto window = openManager();
        window->LoadPatient(Anna);
        QCOMPARE(window->cbGeschlecht->currentIndex(), int(patients::Female));
        window->LoadPatient(Genderless);
        QCOMPARE(window->cbGeschlecht->currentIndex(), int(patients::Male));
        QTRY_COMPARE_WITH_TIMEOUT(window->cbGeschlecht->currentText(), QString("Mann"),
                                  EventTimeout);
    }

    // Each row stores the reasons it names. The check expects one line for each.
    void deletionIsRefusedWithTheReasons_data() {
        QTest::addColumn<bool>("appointments");
        QTest::addColumn<bool>("documentation");
        QTest::newRow("appointments") << true << false;
        QTest::newRow("documentation") << false << true;
        QTest::newRow("both") << true << true;
    }
    void deletionIsRefusedWithTheReasons() {
        QFETCH(bool, appointments);
        QFETCH(bool, documentation);
        addStandardPersons();
        if (appointments) {
            run("insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH) values "
                "(500, '2030-01-01 10:00', '2030-01-01 10:30')");
            run("insert into PATIENT_HAS_EVENT (PH_EVENTID, PH_PATIENTID) values (500, 1)");
        }
        if (documentation) {
            run("insert into OSTRANA_PATIENT_DATA (OD_ID, OD_PERSONID) values (1, 1)");
        }
        auto window = openManager();
        window->LoadPatient(Anna);
        QVERIFY(window->BtnDeletePatient->isEnabled());
        window->BtnDeletePatientClick();
        QString expected = text("IDS_10");
        if (appointments) {
            expected += "\r" + text("IDS_11");
        }
        if (documentation) {
            expected += "\r" + text("IDS_12");
        }
        // A refused deletion shows only the refusal, no confirmation, and the row stays.
        QCOMPARE(lastMessage(), expected);
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(number("select count(*) from PERSON where PERSON_ID = 1"), 1);
    }

    void confirmedDeletionDeletes() {
        addStandardPersons();
        auto window = openManager();
        window->LoadPatient(Anna);
        // No to the confirmation keeps the row. The message lists id, name and birth date, each
        // after a tab.
        dialogs_->answer(DialogAnswer::No);
        window->BtnDeletePatientClick();
        QCOMPARE(number("select count(*) from PERSON where PERSON_ID = 1"), 1);
        QVERIFY(lastMessage().contains("\tMA1\r"));
        QVERIFY(lastMessage().contains("\tMeier Anna\r"));
        QVERIFY(lastMessage().contains("\t05.03.1980\r\n"));
        dialogs_->answer(DialogAnswer::Yes);
        // Yes deletes the row, unloads the patient, empties the search box and disables the delete
        // button.
        window->BtnDeletePatientClick();
        QCOMPARE(number("select count(*) from PERSON where PERSON_ID = 1"), 0);
        QCOMPARE(window->LoadedPersonId, 0);
        QVERIFY(window->PopupPersonSuche->text().isEmpty());
        QVERIFY(!window->BtnDeletePatient->isEnabled());
    }

    void aGeneratedIdTakenMeanwhileIsRefusedAndNothingIsLost() {
        useSettings({true, 1});
        auto window = openManager();
        enterNewPatient(*window, "Meier", "Anna");
        type(window->Edit("STRASSE"), "Hauptstrasse 1");
        // The id is formed before the other row below is inserted.
        QCOMPARE(window->Edit("PATIENT_ID")->text(), QString("MA1"));
        // Another workstation saves its own new patient with the same id first.
        addPerson(77, "MA1", "Mueller", "Arne");
        QSignalSpy closed(window.get(), &QDialog::finished);
        window->BtnOKClick();
        // The refusal shows IDS_3, the id and IDS_4. The window stays open with every entry, the
        // street included, still pending.
        QCOMPARE(lastMessage(), text("IDS_3") + "MA1" + text("IDS_4"));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(window->SelectedPersonId, 0);
        QVERIFY(window->Pending());
        QCOMPARE(window->Edit("NACHNAME")->text(), QString("Meier"));
        QCOMPARE(window->Edit("STRASSE")->text(), QString("Hauptstrasse 1"));
        // The next change of a name forms the id anew, and then the row is saved.
        type(window->Edit("VORNAME"), "Anne");
        // Changing a name forms the id again from the current rows, which now hold MA1, so the new
        // id is MA2.
        QCOMPARE(window->Edit("PATIENT_ID")->text(), QString("MA2"));
        window->BtnOKClick();
        QCOMPARE(closed.count(), 1);
        QVERIFY(window->SavedOnOk);
        QCOMPARE(window->SelectedPersonId,
                 number("select PERSON_ID from PERSON where PATIENT_ID = 'MA2'"));
        // The saved row carries the gender, the street and ACTIV = 1.
        QCOMPARE(number("select count(*) from PERSON where PATIENT_ID = 'MA2' and "
                        "GESCHLECHT = 'W' and STRASSE = 'Hauptstrasse 1' and ACTIV = 1"),
                 1);
    }

    // The widths of schema/10_tables.sql: an edit takes no more than its column holds.
    void editsTakeWhatTheirColumnsHold_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        // Column width for each edit. The maximum length of each edit must equal it.
        const std::pair<const char*, int> widths[] = {
            {"PATIENT_ID", 64}, {"NACHNAME", 50},  {"VORNAME", 50},       {"TITEL", 20},
            {"PLZ", 10},        {"ORT", 50},       {"HAUSNR", 20},        {"EMAIL", 100},
            {"KV_NR", 20},      {"KV_STATUS", 20}, {"BV_KONTONUMMER", 40}};
        for (const auto& [column, width] : widths) {
            QTest::newRow(column) << QString(column) << width;
        }
    }
    void editsTakeWhatTheirColumnsHold() {
        QFETCH(QString, column);
        QFETCH(int, width);
        auto window = openManager();
        // Edits maps a column name to its line edit.
        QCOMPARE(window->Edits.value(column)->maxLength(), width);
    }

    void notesTakeWhatTheirColumnsHold_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        QTest::newRow("NOTE") << "NOTE" << 2000;
        QTest::newRow("INFORMATION_FROM_NOTE") << "INFORMATION_FROM_NOTE" << 500;
        QTest::newRow("ARBEITGEBERNOTES") << "ARBEITGEBERNOTES" << 500;
    }
    void notesTakeWhatTheirColumnsHold() {
        QFETCH(QString, column);
        QFETCH(int, width);
        addStandardPersons();
        auto window = openManager();
        window->LoadPatient(Anna);
        QPlainTextEdit* memo = window->Memos.value(column);
        // Memos are limited through ui::lengthLimit rather than maxLength.
        QCOMPARE(ui::lengthLimit(*memo), width);
        memo->setFocus();
        QTest::keyClicks(memo, "Anfang ");
        memo->moveCursor(QTextCursor::End);
        // Seven typed characters plus width more exceed the limit. The text must stay exactly
        // width long and keep its beginning, so the excess is cut from the insert.
        memo->insertPlainText(QString(width, QLatin1Char('x')));
        QCOMPARE(memo->toPlainText().size(), width);
        QVERIFY2(memo->toPlainText().startsWith("Anfang "),
                 qPrintable(memo->toPlainText().left(20)));
        // The dataset field follows the memo. The row then stores exactly width characters.
        QCOMPARE(window->FDS_SetPerson.FieldByName(column).AsString(), memo->toPlainText());
        window->BtnOKClick();
        QCOMPARE(number("select char_length(" + column + ") from PERSON where PERSON_ID = 1"),
                 width);
    }

    // What the edits let through but the column cannot take is refused under the
    // caption the user reads, and nothing is written.
    void aRefusedEntryIsNamedByItsCaption() {
        addStandardPersons();
        auto window = openManager();
        // The caption is waited for, because the error must carry it.
        QTRY_COMPARE_WITH_TIMEOUT(window->FDS_SetPerson.FieldByName("ORT").DisplayLabel,
                                  QString("PLZ, Ort"), EventTimeout);
        window->LoadPatient(Anna);
        type(window->Edit("NACHNAME"), "Meyer");
        // Written straight into the field, past the edit, with one character more than ORT's 50.
        window->FDS_SetPerson.FieldByName("ORT").setValue(QString(51, QLatin1Char('o')));
        try {
            window->BtnOKClick();
            QFAIL("a town too long was saved");
        } catch (const data::InputTooLongError& e) {
            // The error names the caption "PLZ, Ort" and the limit 50. The row stays pending and
            // Meyer is not written.
            QCOMPARE(QString::fromStdString(e.field()), QString("PLZ, Ort"));
            QCOMPARE(e.maxCharacters(), 50);
        }
        QVERIFY(window->Pending());
        QCOMPARE(number("select count(*) from PERSON where NACHNAME = 'Meier'"), 1);
    }

    void aCharacterTheConnectionCannotCarryIsNamedByItsCaption() {
        addStandardPersons();
        // A second connection with the ISO8859_1 character set, which has no Cyrillic.
        auto latin1 = test::programConnection(file_, "ISO8859_1");
        data::TDM dm(*latin1);
        TVELPatientManager window(nullptr, dm);
        QTRY_COMPARE_WITH_TIMEOUT(window.FDS_SetPerson.FieldByName("NACHNAME").DisplayLabel,
                                  QString("Nachname"), EventTimeout);
        window.LoadPatient(Anna);
        window.Edit("NACHNAME")->selectAll();
        // typeText is used because QTest has no keys for Cyrillic letters.
        typeText(window.Edit("NACHNAME"), QString::fromUtf8("Мейер"));
        QCOMPARE(window.Edit("NACHNAME")->text(), QString::fromUtf8("Мейер"));
        try {
            window.BtnOKClick();
            QFAIL("a Cyrillic surname went through an ISO8859_1 connection");
        } catch (const data::ConversionError& e) {
            // The message names the field by its caption in German quotation marks.
            QVERIFY2(QString::fromUtf8(e.what()).contains(QString::fromUtf8("„Nachname“")),
                     e.what());
        }
        QCOMPARE(number("select count(*) from PERSON where NACHNAME = 'Meier'"), 1);
    }

    void theSearchFindsOnlyWhatStartsWithTheText_data() {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QList<int>>("found");
        // Only starts count: "ermeier" finds nobody, and a leading "*" finds Obermeier too. "ma"
        // finds id MA1 regardless of case, and neither "5.03" nor "1980" starts a birth date.
        QTest::newRow("surname") << "meier" << QList<int>{Anna};
        QTest::newRow("name part in the middle") << "ermeier" << QList<int>{};
        QTest::newRow("wildcard") << "*meier" << QList<int>{Anna, Max};
        QTest::newRow("patient id") << "ma" << QList<int>{Anna};
        QTest::newRow("birth date") << "05.03" << QList<int>{Anna};
        QTest::newRow("birth date part in the middle") << "5.03" << QList<int>{};
        QTest::newRow("year only") << "1980" << QList<int>{};
    }
    void theSearchFindsOnlyWhatStartsWithTheText() {
        QFETCH(QString, searched);
        QFETCH(QList<int>, found);
        addStandardPersons();
        auto window = openManager();
        window->SearchPatient(searched);
        QList<int> persons;
        const int field = window->dtFindPerson.FieldByName("PERSON_ID").Index();
        for (int row = 0; row < window->dtFindPerson.RecordCount(); ++row) {
            persons.append(window->dtFindPerson.valueAt(row, field).toInt());
        }
        QCOMPARE(persons, found);
        // No hit paints the box red. A single hit loads that person and writes the name into the
        // box.
        if (found.isEmpty()) {
            QCOMPARE(window->ColourOf(window->PopupPersonSuche),
                     TPersonSearchField::NotFoundColour);
        } else if (found.size() == 1) {
            QCOMPARE(window->LoadedPersonId, found.first());
            QCOMPARE(window->PopupPersonSuche->text(), QString("Meier, Anna"));
        }
        window->CloseUp();
    }

    void openingTheListWithChangesAsksAndSearchesEveryone() {
        addStandardPersons();
        auto window = openManager();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->LoadPatient(Anna);
        type(window->Edit("ORT"), "Berlin");
        // With an unsaved town, opening the list asks IDS_0. Yes saves the town, then every
        // patient is searched, giving 2 rows.
        dialogs_->answer(DialogAnswer::Yes);
        window->PopupPersonSuchePropertiesPopup();
        QCOMPARE(lastMessage(), text("IDS_0"));
        QCOMPARE(number("select count(*) from PERSON where ORT = 'Berlin'"), 1);
        QCOMPARE(window->dtFindPerson.RecordCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(window->DroppedDown(), EventTimeout);
        // The result list of the patient list: its footer and its preview line.
        QVERIFY2(window->LabRowCount->text().startsWith("# ") &&
                     window->LabRowCount->text().endsWith(": 2"),
                 qPrintable(window->LabRowCount->text()));
        const QString preview = window->QX_cxGrid1->previewText(0); // Meier, Anna
        // Anna's preview starts with her new town and has two "; " separators.
        QVERIFY2(preview.startsWith("Berlin, ") && preview.count("; ") == 2, qPrintable(preview));
        window->CloseUp();
    }

    void openPatientManagerMakesTheChosenPatientCurrent() {
        addStandardPersons();
        std::int32_t madeCurrent = -1;
        // Records which person is made current. The hook is reset below so that later code never
        // calls a lambda bound to a dead local.
        patients::SetCurrentPatient = [&](std::int32_t id) { madeCurrent = id; };
        // OpenPatientManager blocks in a modal window. This timer clicks OK inside it.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), EventTimeout);
            auto* window = qobject_cast<TVELPatientManager*>(QApplication::activeModalWidget());
            QVERIFY(window);
            QTest::mouseClick(window->BtnOK, Qt::LeftButton);
        });
        std::int32_t person = Max;
        const bool saved = patients::OpenPatientManager(nullptr, *dm_, person);
        patients::SetCurrentPatient = nullptr;
        // OK without changes saves nothing, yet the person stays Max and is made current.
        QVERIFY(!saved);
        QCOMPARE(person, Max);
        QCOMPARE(madeCurrent, Max);
    }
};

QTEST_MAIN(PatientManagerTest)
#include "tests/patients/PatientManagerTest.moc"
