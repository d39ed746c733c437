// The settings pages for working times, treatments and holidays on a real database: what
// their grids, buttons and the holiday import write, and what they refuse.

#include "admin/VEL_SettingsHolidays.h"
#include "admin/VEL_SettingsHolidays_Lang.h"
#include "admin/VEL_SettingsTreatments.h"
#include "admin/VEL_SettingsTreatments_Lang.h"
#include "admin/VEL_SettingsWorkingTimes.h"
#include "admin/VEL_SettingsWorkingTimes_Lang.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DialogService.h"
#include "data/VEL_DataModul.h"
#include "data/ZOR_FBConnect.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

using namespace kestova;
using namespace kestova::admin;
using data::DialogAnswer;
using data::ScriptedDialogs;
using lang::Language;

namespace {

// Texts are read in English, the language initTestCase makes active, so the expected messages
// match what the pages show.
QString english(const lang::TLangTable& table, const char* id) {
    return table.text(QString::fromLatin1(id), Language::English);
}

// The column is the field's position in ModelColumns, which is -1 when the field is not among
// them.
int columnOf(const QString& field) {
    return static_cast<int>(TVELSettingsWorkingTimes::ModelColumns().indexOf(field));
}

} // namespace

// All slots share one database, created once in initTestCase. Rows written by one test stay for
// the tests after it unless a test or init() deletes them. connection_ and dm_ are the program's
// connection and data module, handed to every page through context().
class VELSettingsPagesTest : public QObject {
    Q_OBJECT

    std::string file_;
    std::unique_ptr<data::TZORFBConnect> connection_;
    std::unique_ptr<data::TDM> dm_;
    QTemporaryDir folder_;

    TSettingsContext context() { return {*connection_, *dm_}; }

    // number() and textOf() read as SYSDBA through their own attachment, so they see only what the
    // page has committed.
    std::int64_t number(const QString& sql) { return test::numberAsSysdba(file_, sql); }

    QString textOf(const QString& sql) {
        auto attachment = data::FbAttachment::connect(test::sysdbaParams(file_));
        auto transaction = attachment.startTransaction();
        return QString::fromStdString(data::toText(transaction.scalar(sql.toStdString())));
    }

    // The page with its data read, on the general working times.
    std::unique_ptr<TVELSettingsWorkingTimes> workingTimes() {
        // OpenData reads the data and Entered selects the first calendar, which
        // theGeneralWorkingTimesComeFirst shows is the general one.
        auto page = std::make_unique<TVELSettingsWorkingTimes>(context());
        page->OpenData();
        page->Entered();
        return page;
    }

    // A new model of the calendar the page stands on; its key.
    qint64 newModel(TVELSettingsWorkingTimes& page) {
        page.BtnNeuesModellClick();
        // The key is read from the working-time row the button has just made current.
        return page.dtArbeitszeit.FieldByName("RESOURCE_WORKTIME_ID").AsInteger();
    }

    QModelIndex modelCell(TVELSettingsWorkingTimes& page, const QString& field) {
        // The row is the data set's current record number, so the index addresses the record the
        // page stands on.
        return page.GR_Arbeitszeiten->model()->index(page.dtArbeitszeit.RecNo(), columnOf(field));
    }

    // Opens the TERMINARTEN editor of the current model, lets change() work on its list and
    // hands the result back to the grid.
    void editTypes(TVELSettingsWorkingTimes& page,
                   const std::function<void(QListWidget&)>& change) {
        const QModelIndex cell = modelCell(page, "TERMINARTEN");
        QAbstractItemDelegate* delegate = page.GR_Arbeitszeiten->itemDelegateForColumn(0);
        // The editor is owned here and deleted on return. QVERIFY returns early from this void
        // helper when the editor is no list.
        std::unique_ptr<QWidget> editor(
            delegate->createEditor(page.GR_Arbeitszeiten->viewport(), {}, cell));
        auto* list = qobject_cast<QListWidget*>(editor.get());
        QVERIFY(list);
        // The steps run in the order of a user's edit: load the value, change the list, then hand
        // it back. Only setModelData writes to the model.
        delegate->setEditorData(list, cell);
        change(*list);
        delegate->setModelData(list, page.GR_Arbeitszeiten->model(), cell);
    }

    QString shownTypes(TVELSettingsWorkingTimes& page) {
        const QModelIndex cell = modelCell(page, "TERMINARTEN");
        auto* delegate =
            static_cast<QStyledItemDelegate*>(page.GR_Arbeitszeiten->itemDelegateForColumn(0));
        // displayText gives the text the grid paints for the cell's stored value.
        return delegate->displayText(cell.data(), QLocale());
    }

    std::unique_ptr<TVELSettingsTreatments> treatments() {
        // Entered is not called here; the colour test calls it itself, because it reads the colour
        // setting.
        auto page = std::make_unique<TVELSettingsTreatments>(context());
        page->OpenData();
        return page;
    }

    std::unique_ptr<TVELSettingsHolidays> holidays() {
        // The holiday data set of the shared data module is closed before the new page opens it,
        // so rows changed as SYSDBA since an earlier page are read anew.
        dm_->FDS_Feiertage.Close();
        auto page = std::make_unique<TVELSettingsHolidays>(context());
        page->OpenData();
        return page;
    }

    QString holidayFile(const char* name, const QByteArray& content) {
        // The bytes are written as given, with no line-end conversion. The QFile closes when the
        // function returns, before the import reads the path.
        const QString path = folder_.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // The count is of the whole table, which is why init() empties FEIERTAGE before the import
    // tests.
    std::int64_t holidayCount() { return number("select count(*) from FEIERTAGE"); }

    // The editor a cell of the first row opens; its line edit when it has one.
    static std::unique_ptr<QWidget> cellEditor(detail::TSettingsGrid& grid, const QString& field) {
        // The editor is built for the first row, finding the column by field name.
        const QModelIndex cell = grid.model()->index(0, grid.ColumnOf(field));
        return std::unique_ptr<QWidget>(
            grid.itemDelegateForIndex(cell)->createEditor(grid.viewport(), {}, cell));
    }

private slots:
    void initTestCase() {
        // The German default locale makes dates like 24.12.2026 parse in the short form. English
        // as the active language fixes the texts being compared.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        lang::LangDispatcher::instance().setActiveLanguage(Language::English);
        file_ = test::createDatabase("vel_settings_pages");
        // Staff row 301 gives a second calendar next to the general one, hence the two calendar
        // records below.
        test::runAsSysdba(file_, "insert into SC_RESOURCE_STAFF (SC_RESOURCE_STAFF_ID, "
                                 "SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_GROUPID) values "
                                 "(301, 'Dr. Weber', 2)");
        connection_ = test::programConnection(file_);
        dm_ = std::make_unique<data::TDM>(*connection_);
    }

    // ------------------------------------------------------------ working times

    void theGeneralWorkingTimesComeFirst() {
        auto page = workingTimes();
        // The page opens on row 0, the calendar with SR_RESOURCEID 0, labelled as the general
        // working times.
        QCOMPARE(page->dtKalender.RecNo(), 0);
        QCOMPARE(page->dtKalender.FieldByName("SR_RESOURCEID").AsInteger(), 0);
        QCOMPARE(page->lbl_Kalender->text(), QString("General working times"));
        QCOMPARE(page->dtKalender.RecordCount(), 2);
    }

    void aTimeIsStoredUnlessItIsMidnight_data() {
        QTest::addColumn<QTime>("typed");
        QTest::addColumn<int>("storedMinutes"); // -1: NULL
        // Stored minutes are hours times sixty plus minutes: 08:15 gives 8 × 60 + 15 = 495, and
        // 00:05 gives 5. Midnight is stored as NULL, written -1 here.
        QTest::newRow("00:00") << QTime(0, 0) << -1;
        QTest::newRow("00:05") << QTime(0, 5) << 5;
        QTest::newRow("08:15") << QTime(8, 15) << 495;
    }
    void aTimeIsStoredUnlessItIsMidnight() {
        QFETCH(QTime, typed);
        QFETCH(int, storedMinutes);
        auto page = workingTimes();
        const qint64 id = newModel(*page);
        QAbstractItemModel* model = page->GR_Arbeitszeiten->model();
        // setData on the grid's model reaches the database without any further save, as the SYSDBA
        // reads right after show.
        QVERIFY(model->setData(modelCell(*page, "MO_BEGINN"), typed));
        QVERIFY(model->setData(modelCell(*page, "MO_ENDE"), QTime(12, 0)));
        const QString where =
            QString(" from RESOURCE_WORKTIME where RESOURCE_WORKTIME_ID = %1").arg(id);
        QCOMPARE(number("select extract(hour from MO_BEGINN) * 60 + extract(minute from "
                        "MO_BEGINN)" +
                        where),
                 std::int64_t{storedMinutes});
        QCOMPARE(number("select extract(hour from MO_ENDE)" + where), std::int64_t{12});
        // A model created on the general calendar belongs to RESOURCE_ID 0.
        QCOMPARE(number("select RESOURCE_ID" + where), std::int64_t{0});
    }

    void uncheckingTypeThreeStoresAZeroAtPositionThree() {
        auto page = workingTimes();
        const qint64 id = newModel(*page);
        // The item whose UserRole is type 3 is unchecked. Only position 3 becomes '0', and its
        // name leaves the cell text.
        editTypes(*page, [](QListWidget& list) {
            for (int row = 0; row < list.count(); ++row) {
                if (list.item(row)->data(Qt::UserRole).toInt() == 3) {
                    list.item(row)->setCheckState(Qt::Unchecked);
                }
            }
        });
        const QString select =
            QString("select TERMINARTEN from RESOURCE_WORKTIME where RESOURCE_WORKTIME_ID = %1")
                .arg(id);
        QCOMPARE(textOf(select), QString("11011111111111111111"));
        QVERIFY(!shownTypes(*page).contains("Blutentnahme"));
        QVERIFY(shownTypes(*page).contains("Ultraschall"));

        // Checking every item again stores twenty ones, and the cell then shows the IDS_126 text
        // instead of the names.
        editTypes(*page, [](QListWidget& list) {
            for (int row = 0; row < list.count(); ++row) {
                list.item(row)->setCheckState(Qt::Checked);
            }
        });
        QCOMPARE(textOf(select), QString("11111111111111111111"));
        QCOMPARE(shownTypes(*page), english(TVELSettingsWorkingTimes_Texts(), "IDS_126"));
    }

    void anEmptyTypeListShowsEveryNamedTypeChecked() {
        auto page = workingTimes();
        const qint64 id = newModel(*page);
        // The reference data names types 1 to 10; the others have no name.
        QCOMPARE(page->TypeChoices().size(), 10);
        // The names in choice order, joined by line feeds, are the display of the new model's NULL
        // value.
        QStringList names;
        for (const TypeChoice& choice : page->TypeChoices()) {
            names << choice.name;
        }
        QCOMPARE(shownTypes(*page), names.join('\n'));
        int checked = 0;
        // Only the check states are counted; nothing is changed before the editor hands its value
        // back.
        editTypes(*page, [&checked](QListWidget& list) {
            for (int row = 0; row < list.count(); ++row) {
                checked += list.item(row)->checkState() == Qt::Checked ? 1 : 0;
            }
        });
        QCOMPARE(checked, 10);
        // Handing the untouched choice back is an edit: all twenty types are then stored.
        QCOMPARE(textOf(QString("select TERMINARTEN from RESOURCE_WORKTIME where "
                                "RESOURCE_WORKTIME_ID = %1")
                            .arg(id)),
                 QString("11111111111111111111"));
    }

    void theLastGeneralModelStaysOtherCalendarsMayLoseTheirs() {
        // As SYSDBA, everything except the lowest general model is deleted. One new model then
        // leaves the general calendar with two.
        test::runAsSysdba(file_, "delete from RESOURCE_WORKTIME where RESOURCE_ID <> 0 or "
                                 "RESOURCE_WORKTIME_ID > (select min(RESOURCE_WORKTIME_ID) "
                                 "from RESOURCE_WORKTIME)");
        auto page = workingTimes();
        newModel(*page);
        QCOMPARE(page->dtArbeitszeit.RecordCount(), 2);
        ScriptedDialogs dialogs;
        dialogs.answer(DialogAnswer::Yes);
        // The first delete is confirmed with Yes and removes one model. The second is refused,
        // because the general calendar keeps its last model. That refusal is the second dialog
        // shown, with the IDS_49 text.
        page->BtnModellLoeschenClick();
        QCOMPARE(number("select count(*) from RESOURCE_WORKTIME where RESOURCE_ID = 0"),
                 std::int64_t{1});
        page->BtnModellLoeschenClick();
        QCOMPARE(number("select count(*) from RESOURCE_WORKTIME where RESOURCE_ID = 0"),
                 std::int64_t{1});
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.shown().at(1).text, english(TVELSettingsWorkingTimes_Texts(), "IDS_49"));

        // Calendar 301 can lose its only model: the answer No keeps it and Yes removes it. The
        // last dialog then shows the IDS_50 text.
        QVERIFY(page->dtKalender.Locate("SR_RESOURCEID", 301));
        newModel(*page);
        QCOMPARE(number("select count(*) from RESOURCE_WORKTIME where RESOURCE_ID = 301"),
                 std::int64_t{1});
        dialogs.answer(DialogAnswer::No);
        page->BtnModellLoeschenClick();
        QCOMPARE(number("select count(*) from RESOURCE_WORKTIME where RESOURCE_ID = 301"),
                 std::int64_t{1});
        dialogs.answer(DialogAnswer::Yes);
        page->BtnModellLoeschenClick();
        QCOMPARE(number("select count(*) from RESOURCE_WORKTIME where RESOURCE_ID = 301"),
                 std::int64_t{0});
        QCOMPARE(dialogs.shown().last().text, english(TVELSettingsWorkingTimes_Texts(), "IDS_50"));
    }

    void enterMovesOnToTheNextCell() {
        auto page = workingTimes();
        newModel(*page);
        // The page must be shown and active before key clicks reach the grid.
        page->show();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTableView& grid = *page->GR_Arbeitszeiten;
        grid.setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &grid, test::EventTimeout);
        const int row = page->dtArbeitszeit.RecNo();
        grid.setCurrentIndex(grid.model()->index(row, 0));
        // Return and the keypad's Enter each move one column to the right and leave the row
        // unchanged.
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.currentIndex().column(), 1);
        QTest::keyClick(&grid, Qt::Key_Enter);
        QCOMPARE(grid.currentIndex().column(), 2);
        QCOMPARE(grid.currentIndex().row(), row);
    }

    // ------------------------------------------------------------ treatments

    void aNewTreatmentIsNamedAfterItsKey() {
        auto page = treatments();
        // A new treatment gets a positive key and the stored title "_Treatment <key>". The delete
        // button is enabled for it.
        page->BtnNeueBehandlungClick();
        const qint64 id = page->dtTreatments.FieldByName("TR_TREATMENTID").AsInteger();
        QVERIFY(id > 0);
        QCOMPARE(textOf(QString("select TR_TREATMENTTITLE from SC_TREATMENTS where "
                                "TR_TREATMENTID = %1")
                            .arg(id)),
                 QString("_Treatment %1").arg(id));
        QVERIFY(page->BtnBehandlungLoeschen->isEnabled());
    }

    // Right after opening no title has been typed, so there is none to put back.
    void aStoredTreatmentEmptiedAtOnceGetsItsPlaceholder_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void aStoredTreatmentEmptiedAtOnceGetsItsPlaceholder() {
        QFETCH(QString, typed);
        // update or insert gives row 902 the title 'Punktion' again before each data row.
        test::runAsSysdba(file_, "update or insert into SC_TREATMENTS (TR_TREATMENTID, "
                                 "TR_TREATMENTTITLE) values (902, 'Punktion') "
                                 "matching (TR_TREATMENTID)");
        const QString storedTitle("select TR_TREATMENTTITLE from SC_TREATMENTS where "
                                  "TR_TREATMENTID = 902");
        ScriptedDialogs dialogs;
        auto page = treatments();
        QVERIFY(page->dtTreatments.Locate("TR_TREATMENTID", 902));
        QAbstractItemModel& model = *page->GR_Behandlungen->model();
        const QModelIndex title =
            model.index(page->dtTreatments.RecNo(), TVELSettingsTreatments::colTitle);
        // An empty or blank title is refused without a dialog. The database keeps the old title
        // while the data set stays in Edit with the placeholder.
        QVERIFY(!model.setData(title, typed));
        QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.shown().value(0).text));
        QCOMPARE(textOf(storedTitle), QString("Punktion"));
        QCOMPARE(page->dtTreatments.State(), data::TDataSetState::Edit);
        QCOMPARE(model.data(title).toString(), QString("_Treatment 902"));
        // CanLeave accepts the page, and only then is the placeholder stored.
        QVERIFY(page->CanLeave());
        QCOMPARE(textOf(storedTitle), QString("_Treatment 902"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void anAddedCalendarLastsAsLongAsTheTreatment_data() {
        QTest::addColumn<QTime>("duration");
        QTest::addColumn<int>("dauer"); // -1: NULL
        // DAUER holds the duration in minutes: 1:30 gives 90. For "none" no duration is typed and
        // DAUER stays NULL, written -1.
        QTest::newRow("01:30") << QTime(1, 30) << 90;
        QTest::newRow("00:20") << QTime(0, 20) << 20;
        QTest::newRow("none") << QTime() << -1;
    }
    void anAddedCalendarLastsAsLongAsTheTreatment() {
        QFETCH(QTime, duration);
        QFETCH(int, dauer);
        auto page = treatments();
        page->BtnNeueBehandlungClick();
        const qint64 id = page->dtTreatments.FieldByName("TR_TREATMENTID").AsInteger();
        if (duration.isValid()) {
            const QModelIndex cell = page->GR_Behandlungen->model()->index(
                page->dtTreatments.RecNo(), TVELSettingsTreatments::colDuration);
            QVERIFY(page->GR_Behandlungen->model()->setData(cell, duration));
        }
        // Adding a calendar creates one SC_TREATMENTS_HAS_RESOURCES row for the new treatment.
        page->BtnKalenderHinzufuegenClick();
        const QString where =
            QString(" from SC_TREATMENTS_HAS_RESOURCES where THR_TREATMENTID = %1").arg(id);
        QCOMPARE(number("select count(*)" + where), std::int64_t{1});
        QCOMPARE(number("select DAUER" + where), std::int64_t{dauer});
        QVERIFY(page->BtnKalenderLoeschen->isEnabled());
    }

    void aColourThatIsNoUserColourHasNoNameWhileUserColoursAreOn() {
        // User colour 1 stays in the shared database for later tests; only the USER_COLORS flag is
        // set back.
        test::runAsSysdba(file_,
                          "insert into ZO$USER_COLORS (ID, FARBE, NAME) values (1, 255, 'Rot')");
        test::runAsSysdba(file_, "update ZO$SYSTEMINFO set USER_COLORS = 1");
        auto page = treatments();
        page->Entered();
        QVERIFY(page->UsesUserColours());
        // With the flag on, only the user colours are offered. A value among none of them has no
        // name, and NULL shows the prompt to choose a colour.
        QCOMPARE(page->ColourChoices(), (QList<ColourChoice>{{255, "Rot"}}));
        QCOMPARE(page->ColourText(0x00FF00), QString());
        QCOMPARE(page->ColourText(QVariant()), QString("Choose a colour!"));
        test::runAsSysdba(file_, "update ZO$SYSTEMINFO set USER_COLORS = 0");
        // Entered reads the flag again. With it off, the standard list applies and 0x00FF00 is
        // "lime".
        page->Entered();
        QVERIFY(!page->UsesUserColours());
        QCOMPARE(ColourNameOf(0x00FF00, page->ColourChoices()), QString("lime"));
    }

    // ------------------------------------------------------------ holidays

    void init() {
        // init runs before each test slot. Every test whose name contains "Import" or "import"
        // starts with an empty FEIERTAGE, since their counts take in the whole table.
        if (QString(QTest::currentTestFunction()).contains("Import") ||
            QString(QTest::currentTestFunction()).contains("import")) {
            test::runAsSysdba(file_, "delete from FEIERTAGE");
        }
    }

    // The widths of schema/10_tables.sql: a text cell takes no more than its column holds.
    void textCellsTakeWhatTheirColumnsHold() {
        // These rows give each grid a first row for cellEditor, and they are deleted again at the
        // end.
        test::runAsSysdba(file_, "insert into FEIERTAGE (FEIERTAGE_ID, DATUM, BEZEICHNUNG) "
                                 "values (1, '2026-12-24', 'Heiligabend')");
        test::runAsSysdba(file_, "insert into SC_TREATMENTS (TR_TREATMENTID, TR_TREATMENTTITLE) "
                                 "values (901, 'Beratung')");
        auto holidayPage = holidays();
        auto treatmentPage = treatments();
        const struct {
            detail::TSettingsGrid* grid;
            const char* field;
            int width;
        } cases[] = {{holidayPage->GR_Feiertage, "BEZEICHNUNG", 100},
                     {treatmentPage->GR_Behandlungen, "TR_TREATMENTTITLE", 100},
                     {treatmentPage->GR_Behandlungen, "TR_TREATMENTNOTE", 500}};
        // Each editor must be a QLineEdit whose maxLength equals the column width: 100, 100 and
        // 500.
        for (const auto& c : cases) {
            const auto editor = cellEditor(*c.grid, c.field);
            const auto* line = qobject_cast<const QLineEdit*>(editor.get());
            QVERIFY2(line, c.field);
            QCOMPARE(line->maxLength(), c.width);
        }
        test::runAsSysdba(file_, "delete from FEIERTAGE");
        test::runAsSysdba(file_, "delete from SC_TREATMENTS where TR_TREATMENTID = 901");
    }

    // A name too long from the file is refused under the grid's caption, and the rest of
    // the file with it.
    void importOfANameTooLongAddsNothingAndNamesTheColumn() {
        // The second name has 101 characters, one more than the 100 that BEZEICHNUNG holds.
        const QString path = holidayFile("long.csv", "tag;name\n01.01.2026;Neujahr\n24.12.2026;" +
                                                         QByteArray(101, 'H') + "\n");
        auto page = holidays();
        // The import names the field by the data module's display label, so the test waits until
        // that label is the English column caption.
        QTRY_COMPARE_WITH_TIMEOUT(dm_->FDS_Feiertage.FieldByName("BEZEICHNUNG").DisplayLabel,
                                  english(TVELSettingsHolidays_Texts(), "colFeiertag"),
                                  test::EventTimeout);
        // The import throws InputTooLongError instead of showing a dialog, and not even the valid
        // first line is stored.
        try {
            page->ImportHolidays(path);
            QFAIL("a holiday name too long was imported");
        } catch (const data::InputTooLongError& e) {
            QCOMPARE(QString::fromStdString(e.field()),
                     english(TVELSettingsHolidays_Texts(), "colFeiertag"));
            QCOMPARE(e.maxCharacters(), 100);
        }
        QCOMPARE(holidayCount(), std::int64_t{0});
    }

    void importingTheSameFileTwiceAddsEachHolidayOnce() {
        const QString path = holidayFile(
            "twice.csv",
            QString("Tag;Name\n01.01.2026;Neujahr\n06.01.2026;Heilige Drei Könige\n").toUtf8());
        auto page = holidays();
        // "Könige" is written as UTF-8 and must come back unchanged.
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{2});
        QCOMPARE(textOf("select BEZEICHNUNG from FEIERTAGE where DATUM = '2026-01-06'"),
                 QString("Heilige Drei Könige"));
        // A second import of the same dates adds nothing, and the grid still shows two rows.
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{2});
        QCOMPARE(page->GR_Feiertage->model()->rowCount(), 2);
    }

    void importRefusesALineWithMoreFieldsThanTheHeader() {
        const QString path =
            holidayFile("three.csv", "tag;name\n01.01.2026;Neujahr\n06.01.2026;Dreikoenig;extra\n");
        auto page = holidays();
        ScriptedDialogs dialogs;
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{0});
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().at(0).text, english(TVELSettingsHolidays_Texts(), "IDS_57") +
                                                 path +
                                                 english(TVELSettingsHolidays_Texts(), "IDS_58"));
    }

    void importRefusesAFileWithARepeatedColumnWithItsMessage() {
        // "tag" and "Tag" count as the same column, as the message naming "Tag" twice shows.
        const QString path = holidayFile("twice.csv", "tag;name;Tag\n01.01.2026;Neujahr;x\n");
        auto page = holidays();
        ScriptedDialogs dialogs;
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{0});
        QCOMPARE(dialogs.shown().size(), 1);
        const QString shown = dialogs.shown().at(0).text;
        QVERIFY(shown.startsWith(english(TVELSettingsHolidays_Texts(), "IDS_57") + path +
                                 english(TVELSettingsHolidays_Texts(), "IDS_58")));
        QVERIFY2(shown.contains("\"Tag\" appears twice"), qPrintable(shown));
    }

    void importIgnoresEmptyLinesAndTheFinalLineBreak() {
        const QString path =
            holidayFile("empty.csv", "tag;name\n\n01.05.2026;Tag der Arbeit\n\n03.10.2026;Tag "
                                     "der Deutschen Einheit\n\n");
        auto page = holidays();
        ScriptedDialogs dialogs;
        page->ImportHolidays(path);
        QCOMPARE(dialogs.shown().size(), 0);
        QCOMPARE(holidayCount(), std::int64_t{2});
    }

    void importAddsOnlyTheFirstOfTwoLinesWithTheSameDate() {
        // The second line with the same date is skipped, so the first name stays.
        const QString path =
            holidayFile("same.csv", "tag;name\n25.12.2026;Weihnachten\n25.12.2026;Christtag\n");
        auto page = holidays();
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{1});
        QCOMPARE(textOf("select BEZEICHNUNG from FEIERTAGE"), QString("Weihnachten"));
    }

    void importOfAWindowsFileStoresNamesWithoutCarriageReturn() {
        const QString path = holidayFile(
            "windows.csv", "tag;name\r\n01.11.2026;Allerheiligen\r\n26.12.2026;Stephanstag\r\n");
        auto page = holidays();
        page->ImportHolidays(path);
        QCOMPARE(holidayCount(), std::int64_t{2});
        // Finding the names by exact match shows that no carriage return was stored with them.
        QCOMPARE(number("select count(*) from FEIERTAGE where BEZEICHNUNG in ('Allerheiligen', "
                        "'Stephanstag')"),
                 std::int64_t{2});
    }

    // A file saved on Windows ends its empty lines with a carriage return too; such a line
    // is empty, while a line of one real field stays refused.
    void importOfAWindowsFileWithEmptyLines_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("added"); // -1: refused
        QTest::newRow("empty line in the middle")
            << QByteArray("tag;name\r\n01.11.2026;Allerheiligen\r\n\r\n26.12.2026;Stephanstag\r\n")
            << 2;
        QTest::newRow("empty lines after the header and at the end")
            << QByteArray("tag;name\r\n\r\n01.11.2026;Allerheiligen\r\n\r\n\r\n") << 1;
        QTest::newRow("a line of one field")
            << QByteArray("tag;name\r\n01.11.2026;Allerheiligen\r\n26.12.2026\r\n") << -1;
    }
    void importOfAWindowsFileWithEmptyLines() {
        QFETCH(QByteArray, content);
        QFETCH(int, added);
        const QString path = holidayFile("windows-empty.csv", content);
        auto page = holidays();
        ScriptedDialogs dialogs;
        page->ImportHolidays(path);
        // A refused file stores nothing, not even its valid first line, so the expected count is
        // max(added, 0). A message is expected only when the file is refused.
        QCOMPARE(holidayCount(), std::int64_t{std::max(added, 0)});
        const QStringList expectedMessages =
            added < 0 ? QStringList{english(TVELSettingsHolidays_Texts(), "IDS_57") + path +
                                    english(TVELSettingsHolidays_Texts(), "IDS_58")}
                      : QStringList{};
        QStringList shown;
        for (const auto& request : dialogs.shown()) {
            shown << request.text;
        }
        QCOMPARE(shown, expectedMessages);
        // In every case, no stored name may contain a carriage return or be NULL.
        QCOMPARE(number("select count(*) from FEIERTAGE where BEZEICHNUNG containing "
                        "ascii_char(13) or BEZEICHNUNG is null"),
                 std::int64_t{0});
        if (added > 0) {
            QCOMPARE(textOf("select BEZEICHNUNG from FEIERTAGE where DATUM = '2026-11-01'"),
                     QString("Allerheiligen"));
        }
    }

    void importWithABadDateInLineSevenAddsNothingAndNamesTheLine() {
        const QString path = holidayFile("bad.csv", "tag;name\n"
                                                    "01.01.2026;Neujahr\n"
                                                    "06.01.2026;Dreikoenig\n"
                                                    "03.04.2026;Karfreitag\n"
                                                    "06.04.2026;Ostermontag\n"
                                                    "01.05.2026;Tag der Arbeit\n"
                                                    "31.02.2026;Kein Tag\n"
                                                    "25.12.2026;Weihnachten\n");
        auto page = holidays();
        ScriptedDialogs dialogs;
        page->ImportHolidays(path);
        // The lines before the bad one are not stored either, and the grid stays empty.
        QCOMPARE(holidayCount(), std::int64_t{0});
        QCOMPARE(page->GR_Feiertage->model()->rowCount(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY2(dialogs.shown().at(0).text.startsWith("Line 7 "),
                 qPrintable(dialogs.shown().at(0).text));
        QVERIFY(dialogs.shown().at(0).text.contains("31.02.2026"));
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// The moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(VELSettingsPagesTest)
#include "tests/admin/VELSettingsPagesTest.moc"
