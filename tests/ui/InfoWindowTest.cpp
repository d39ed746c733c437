// The information window: its facts, its languages and its user guide button.

#include "data/DialogService.h"
#include "lang/LangTable.h"
#include "tests/support/GuiWaits.h"
#include "ui/InfoFactList.h"
#include "ui/UserGuide.h"
#include "ui/VEL_Info.h"
#include "ui/VEL_Info_Lang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using kestova::data::DialogButtons;
using kestova::data::DialogIcon;
using kestova::data::ScriptedDialogs;
using kestova::data::SystemInfo;
using kestova::lang::Language;
using kestova::test::EventTimeout;
using kestova::ui::TVELInfo;
using kestova::ui::TVELInfoFacts;

// Checks the information window against fixed workstation facts (or this computer's own facts),
// the current language and the help path. Each test builds a TVELInfo, shows it, waits until its
// fact list is filled, then compares rows, texts, pixels or dialogs. Language is process-wide
// state in the LangDispatcher, so init resets it to English before every test. The text table and
// the two helper conversions for the user guide path and date formats are tested without a window.
Q_DECLARE_METATYPE(Language)

namespace {

// Fixed facts, so the expected rows don't depend on the machine. DiskSize 3 << 30 is 3221225472
// bytes, expected as "3.00 GB"; DiskFree 1536 << 20 is 1.5 × 2^30, expected as "1.50 GB".
SystemInfo receptionWorkstation() {
    SystemInfo info;
    info.OSText = QStringLiteral("Debian GNU/Linux 12 (bookworm) 6.1");
    info.ComputerName = QStringLiteral("empfang-pc");
    info.WinUserName = QStringLiteral("mhoffmann");
    info.IsAdmin = true;
    info.IPAddress = QStringLiteral("192.168.10.23");
    info.DiskSize = qint64(3) << 30;
    info.DiskFree = qint64(1536) << 20;
    info.CDDrives = QString();
    info.CurrentDir = QStringLiteral("/home/mhoffmann");
    return info;
}

// Captures a copy of info by value, so the window gets the same facts however often it asks and
// even after the caller's variable is gone.
TVELInfo::SystemInfoSource fixed(const SystemInfo& info) {
    return [info] { return info; };
}

// Reads only the first two columns of each top-level item, in display order, so comparisons see
// key and value pairs.
QList<QStringList> listRows(const TVELInfo& window) {
    QList<QStringList> rows;
    for (int i = 0; i < window.LV_Info->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.LV_Info->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    return rows;
}

// Takes the first row whose key matches. A missing key returns a marker text instead of an empty
// string, so a failed compare shows which row was absent rather than matching an empty value.
QString valueOf(const TVELInfo& window, const QString& key) {
    for (const QStringList& row : listRows(window)) {
        if (row.at(0) == key) {
            return row.at(1);
        }
    }
    return QStringLiteral("<no row %1>").arg(key);
}

// Returns false if rows are already there right after show(), which would mean the list was filled
// synchronously. It then waits for exposure and for exactly rowCount rows: 14 without database
// facts, 18 with them.
bool showAndFill(TVELInfo& window, int rowCount) {
    window.show();
    // The list is filled by a message the window posts to itself, after it has been drawn.
    if (window.LV_Info->topLevelItemCount() != 0 ||
        !QTest::qWaitForWindowExposed(&window, EventTimeout)) {
        return false;
    }
    // Waits for the exact count, not just a non-empty list, so a partly filled list is not
    // compared.
    return QTest::qWaitFor([&] { return window.LV_Info->topLevelItemCount() == rowCount; },
                           EventTimeout);
}

// Expected "Date of creation:" value: the running executable's modification date in the default
// locale's short format, which main sets to US English.
QString creationDate() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QLocale().toString(program.lastModified().date(), QLocale::ShortFormat);
}

// Counts pixels whose HSV value is below 96 on the 0–255 scale, which is roughly how much dark
// text the area holds. Both bounds are inclusive, because QRect's bottom() and right() are the
// last pixel inside.
int darkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y).value() < 96 ? 1 : 0;
        }
    }
    return count;
}

// Exact colour match only, so antialiased edges of another colour do not count. It stops at the
// first hit.
bool hasPixelOf(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The events are processed so that windows and tables see the language change before the caller
// goes on.
void setLanguage(Language language) {
    kestova::lang::LangDispatcher::instance().setActiveLanguage(language);
    QCoreApplication::processEvents();
}

} // namespace

class InfoWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Language is global. Without this reset, a data row that switches to German would leave the
    // next test in German.
    void init() { setLanguage(Language::English); }

    // 14 rows: the General heading with 3 facts, then the Operating system heading with 9.
    // Headings have an empty key, and the title goes in the value column. Version comes from the
    // application version set in main.
    void showsProgramAndWorkstationFactsInOrder() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        const QList<QStringList> expected{
            {"", "General"},
            {"Product name:", "Kestova Scheduler"},
            {"Version:", "2.4.1"},
            {"Date of creation:", creationDate()},
            {"", "Operating system"},
            {"Version:", "Debian GNU/Linux 12 (bookworm) 6.1"},
            {"Computer:", "empfang-pc"},
            {"User:", "mhoffmann"},
            {"Administrator:", "Ja"},
            {"IP-Address:", "192.168.10.23"},
            {"Hard disc:", "3.00 GB"},
            {"Free space:", "1.50 GB"},
            {"CD drive:", ""},
            {"Directory:", "/home/mhoffmann"},
        };
        QCOMPARE(listRows(window), expected);
    }

    // Small disk sizes are shown as raw numbers (512 stays "512"). -1, meaning unknown, gives an
    // empty value, and 250 << 30 gives "250.00 GB". The CD drive text is passed through unchanged,
    // separators included.
    void workstationValuesAsCollected_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("cdDrives");
        QTest::addColumn<qint64>("diskSize");
        QTest::addColumn<QString>("expectedAdmin");
        QTest::addColumn<QString>("expectedDisk");
        QTest::newRow("no CD drives, not admin") << false << QString() << qint64(512) << "Nein"
                                                 << "512";
        QTest::newRow("two CD drives") << true << "/dev/sr0;/dev/sr1" << (qint64(250) << 30) << "Ja"
                                       << "250.00 GB";
        QTest::newRow("disk size unknown") << true << "/dev/sr0" << qint64(-1) << "Ja"
                                           << "";
    }
    void workstationValuesAsCollected() {
        QFETCH(bool, admin);
        QFETCH(QString, cdDrives);
        QFETCH(qint64, diskSize);
        QFETCH(QString, expectedAdmin);
        QFETCH(QString, expectedDisk);
        SystemInfo info = receptionWorkstation();
        info.IsAdmin = admin;
        info.CDDrives = cdDrives;
        info.DiskSize = diskSize;
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(info));
        QVERIFY(showAndFill(window, 14));
        QCOMPARE(valueOf(window, "CD drive:"), cdDrives);
        QCOMPARE(valueOf(window, "Administrator:"), expectedAdmin);
        QCOMPARE(valueOf(window, "Hard disc:"), expectedDisk);
    }

    // With no facts source given, the window collects them itself. The directory must match the
    // process's current path at the moment the window is filled.
    void showsThisComputersFactsByDefault() {
        TVELInfo window(TVELInfoFacts{});
        QVERIFY(showAndFill(window, 14));
        const SystemInfo here = kestova::data::CollectSystemInfo();
        // Guards against a trivial pass in which both sides are empty.
        QVERIFY(!here.ComputerName.isEmpty());
        QCOMPARE(valueOf(window, "Computer:"), here.ComputerName);
        QCOMPARE(valueOf(window, "User:"), here.WinUserName);
        QCOMPARE(valueOf(window, "Directory:"), QDir::currentPath());
    }

    // Four non-empty database facts add a heading and three rows, 14 + 4 = 18. They come after
    // Directory (row 13), not before the workstation section.
    void databaseFactsFollowAsTheirOwnSection() {
        const TVELInfoFacts facts{QString(), QStringLiteral("Kinderwunschzentrum Nord"),
                                  QStringLiteral("localhost/3052"), QStringLiteral("ART")};
        TVELInfo window(facts, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 18));
        const QList<QStringList> rows = listRows(window);
        const QList<QStringList> expectedTail{{"", "Database"},
                                              {"Clinic:", "Kinderwunschzentrum Nord"},
                                              {"Server:", "localhost/3052"},
                                              {"Database:", "ART"}};
        QCOMPARE(rows.mid(14), expectedTail);
        QCOMPARE(rows.at(13).at(0), QStringLiteral("Directory:"));
    }

    // One row per language, giving the caption, product key and name, close text and user guide
    // visibility. The button is expected only for German and Russian.
    void languageDecidesTextsAndGuideButton_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("productKey");
        QTest::addColumn<QString>("productName");
        QTest::addColumn<QString>("closeText");
        QTest::addColumn<bool>("guideVisible");
        QTest::addColumn<QString>("calendarKinds"); // staff, rooms and devices
        QTest::newRow("German") << Language::German << QString::fromUtf8("Über Kestova Halvana")
                                << "Produktname:"
                                << "Kestova Halvana" << QString::fromUtf8("Schließen") << true
                                << QString::fromUtf8("Personal, Räume und Geräte");
        QTest::newRow("English") << Language::English << "About Kestova Scheduler"
                                 << "Product name:"
                                 << "Kestova Scheduler"
                                 << "Close" << false << "staff, rooms and devices";
        QTest::newRow("Russian") << Language::Russian
                                 << QString::fromUtf8("О программе Kestova Планировщик")
                                 << QString::fromUtf8("Название продукта:")
                                 << QString::fromUtf8("Kestova Планировщик")
                                 << QString::fromUtf8("Закрыть") << true
                                 << QString::fromUtf8("персонала, кабинетов и приборов");
        QTest::newRow("Czech") << Language::Czech
                               << QString::fromUtf8("O programu Kestova Plánovač")
                               << QString::fromUtf8("Název produktu:")
                               << QString::fromUtf8("Kestova Plánovač")
                               << QString::fromUtf8("Zavřít") << false
                               << QString::fromUtf8("personálu, místností a přístrojů");
    }
    void languageDecidesTextsAndGuideButton() {
        QFETCH(Language, language);
        QFETCH(QString, caption);
        QFETCH(QString, productKey);
        QFETCH(QString, productName);
        QFETCH(QString, closeText);
        QFETCH(bool, guideVisible);
        QFETCH(QString, calendarKinds);
        setLanguage(language);
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        // The language is set before the window is built, so this checks the texts chosen at
        // construction, not a later switch.
        QVERIFY(showAndFill(window, 14));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.BtnClose->text(), closeText);
        QCOMPARE(window.BtnHandbuch->isVisible(), guideVisible);
        QCOMPARE(valueOf(window, productKey), productName);
        // The calendar wording only has to appear somewhere in the product memo. On failure, the
        // full memo is printed.
        QVERIFY2(window.Memo_Product->toPlainText().contains(calendarKinds),
                 qPrintable(window.Memo_Product->toPlainText()));
    }

    // English is active from init, so the guide button starts hidden and must appear once German
    // is activated.
    void switchesLanguageWhileOpen() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        QVERIFY(!window.BtnHandbuch->isVisible());

        // Set without processing events, so QTRY waits for the window to react to the change on
        // its own.
        kestova::lang::LangDispatcher::instance().setActiveLanguage(Language::German);
        QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), QString::fromUtf8("Über Kestova Halvana"),
                                  EventTimeout);
        QVERIFY(window.BtnHandbuch->isVisible());
        QCOMPARE(window.BtnHandbuch->text(), QStringLiteral("Handbuch"));
        // The switch relabels the existing 14 rows in place: the heading and the "Speicherplatz:"
        // key are now German, while the values stay the same.
        QCOMPARE(listRows(window).size(), 14);
        QCOMPARE(listRows(window).at(0), (QStringList{"", "Allgemein"}));
        QCOMPARE(valueOf(window, "Speicherplatz:"), QStringLiteral("3.00 GB"));
        QCOMPARE(valueOf(window, "Administrator:"), QStringLiteral("Ja"));
    }

    void fixedSizeAndTodaysDate() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        QCOMPARE(window.size(), QSize(527, 626));
        // Equal minimum and maximum size means the user can't resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // The date uses dd.MM.yyyy even with English active. That is the Qt form of the table's
        // "dd.mm.yyyy" (see tableDateFormatsBecomeQtFormats).
        QCOMPARE(window.Lab_Date->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        QVERIFY(window.Lab_Date->alignment().testFlag(Qt::AlignRight));
    }

    void closeButtonClosesWithOk() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        QTest::mouseClick(window.BtnClose, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // Works without showing the window: ShowLogo swaps the pixmap directly. German and Russian
    // each have their own image, while Czech ends up equal to the English one.
    void logoFollowsTheChosenLanguage() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        // The constructor has already set a logo for the active language, English.
        const QImage english = window.Image_Logo->pixmap().toImage();
        window.ShowLogo(Language::German);
        const QImage german = window.Image_Logo->pixmap().toImage();
        window.ShowLogo(Language::Russian);
        const QImage russian = window.Image_Logo->pixmap().toImage();
        window.ShowLogo(Language::Czech);
        QVERIFY(!english.isNull());
        QVERIFY(german != english);
        QVERIFY(russian != english && russian != german);
        QCOMPARE(window.Image_Logo->pixmap().toImage(), english);
    }

    // Rows 0 and 4 are the two headings and must contain at least one pixel in the heading colour.
    // Rows 1, 5 and 13 are ordinary facts and must contain none.
    void headingsAreDrawnInDarkRed() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        QWidget* viewport = window.LV_Info->viewport();
        const QImage shot = viewport->grab().toImage();
        const QColor red = kestova::ui::TInfoFactList::headingColour();
        for (int row : {0, 4}) {
            const QRect rect = window.LV_Info->visualItemRect(window.LV_Info->topLevelItem(row));
            QVERIFY2(hasPixelOf(shot, rect, red), qPrintable(QString::number(row)));
        }
        for (int row : {1, 5, 13}) {
            const QRect rect = window.LV_Info->visualItemRect(window.LV_Info->topLevelItem(row));
            QVERIFY2(!hasPixelOf(shot, rect, red), qPrintable(QString::number(row)));
            // Samples 3 pixels inside the right edge at mid-height, where the row's own background
            // colour is expected.
            QCOMPARE(shot.pixelColor(rect.right() - 3, rect.center().y()),
                     kestova::ui::TInfoFactList::rowColour());
        }
    }

    // Row 6 is "Computer:". Bold text is detected as more dark pixels: more than 20 % over the
    // plain count, so with 100 plain pixels the selected row needs at least 121.
    void selectedRowIsDrawnBoldOnItsBackground() {
        TVELInfo window(TVELInfoFacts{}, nullptr, fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        QTreeWidgetItem* computer = window.LV_Info->topLevelItem(6);
        const QRect rect = window.LV_Info->visualItemRect(computer);
        const int plain = darkPixels(window.LV_Info->viewport()->grab().toImage(), rect);
        window.LV_Info->setCurrentItem(computer);
        const QImage selected = window.LV_Info->viewport()->grab().toImage();
        QVERIFY2(darkPixels(selected, rect) > plain + plain / 5,
                 qPrintable(QStringLiteral("%1 -> %2").arg(plain).arg(darkPixels(selected, rect))));
        // Selection must not replace the row background: the same sample point as in
        // headingsAreDrawnInDarkRed still shows rowColour.
        QCOMPARE(selected.pixelColor(rect.right() - 3, rect.center().y()),
                 kestova::ui::TInfoFactList::rowColour());
    }

    // German makes the guide button visible. The help path points into a fresh, empty temporary
    // folder, so the guide can't be found there.
    void missingUserGuideIsReported() {
        setLanguage(Language::German);
        QTemporaryDir folder;
        const QString helpPath = folder.path() + QStringLiteral("/hilfe/index.html");
        TVELInfo window(TVELInfoFacts{helpPath, {}, {}, {}}, nullptr,
                        fixed(receptionWorkstation()));
        QVERIFY(showAndFill(window, 14));
        // Created before the click, so the window's message is recorded here. The checks expect
        // exactly one dialog, with no icon and only OK, and the window stays open.
        ScriptedDialogs dialogs;
        QTest::mouseClick(window.BtnHandbuch, Qt::LeftButton);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().front().text,
                 QString::fromUtf8("Anleitung für den Halvana konnte nicht gefunden werden!"));
        QCOMPARE(dialogs.shown().front().icon, DialogIcon::None);
        QCOMPARE(dialogs.shown().front().buttons, DialogButtons::Ok);
        QVERIFY(window.isVisible());
    }

    // UserGuideFile keeps the folder of the help path and replaces the file name with
    // "Handbuch.pdf". Both backslash and slash separators count, and so do network prefixes. A
    // bare file name or an empty path gives just the file name, and a trailing separator keeps the
    // whole path as the folder.
    void userGuideLiesInTheHelpFolder_data() {
        QTest::addColumn<QString>("helpPath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no help path: current folder") << ""
                                                      << "Handbuch.pdf";
        QTest::newRow("file name only") << "hilfe.chm"
                                        << "Handbuch.pdf";
        QTest::newRow("windows path") << "C:\\Ostrana\\Hilfe\\hilfe.chm"
                                      << "C:\\Ostrana\\Hilfe\\Handbuch.pdf";
        QTest::newRow("network path") << "\\\\server\\hilfe\\hilfe.chm"
                                      << "\\\\server\\hilfe\\Handbuch.pdf";
        QTest::newRow("linux path") << "/opt/ostrana/hilfe/hilfe.chm"
                                    << "/opt/ostrana/hilfe/Handbuch.pdf";
        QTest::newRow("folder only") << "/opt/ostrana/hilfe/"
                                     << "/opt/ostrana/hilfe/Handbuch.pdf";
    }
    void userGuideLiesInTheHelpFolder() {
        QFETCH(QString, helpPath);
        QFETCH(QString, expected);
        QCOMPARE(kestova::ui::UserGuideFile(helpPath), expected);
    }

    // Month "mm" becomes "MM", and minutes "nn" become "mm". "mmmm" becomes "MMMM", and quoted
    // text is left unchanged.
    void tableDateFormatsBecomeQtFormats_data() {
        QTest::addColumn<QString>("tableFormat");
        QTest::addColumn<QString>("qtFormat");
        QTest::newRow("date") << "dd.mm.yyyy"
                              << "dd.MM.yyyy";
        QTest::newRow("minutes") << "hh:nn"
                                 << "hh:mm";
        QTest::newRow("month name") << "d. mmmm yyyy"
                                    << "d. MMMM yyyy";
        QTest::newRow("quoted text kept") << "'am' dd.mm."
                                          << "'am' dd.MM.";
    }
    void tableDateFormatsBecomeQtFormats() {
        QFETCH(QString, tableFormat);
        QFETCH(QString, qtFormat);
        QCOMPARE(kestova::ui::QtDateTimeFormat(tableFormat), qtFormat);
    }

    void quotedTextsAreExact_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        // Expected German and English entries for each id, including the caption and button texts
        // and the format "dd.mm.yyyy", which is kept in table form.
        const QList<std::array<const char*, 3>> texts{
            {"IDS_0", "dd.mm.yyyy", "dd.mm.yyyy"},
            {"IDS_3", "Allgemein", "General"},
            {"IDS_5", "Produktname:", "Product name:"},
            {"IDS_7", "Kestova Halvana", "Kestova Scheduler"},
            {"IDS_9", "Version:", "Version:"},
            {"IDS_12", "Erstellt am:", "Date of creation:"},
            {"IDS_36", "Benutzer:", "User:"},
            {"IDS_58", "Betriebssystem", "Operating system"},
            {"IDS_63", "Computer:", "Computer:"},
            {"IDS_69", "Administrator:", "Administrator:"},
            {"IDS_72", "IP-Adresse:", "IP-Address:"},
            {"IDS_75", "Speicherplatz:", "Hard disc:"},
            {"IDS_78", "Freier Speicher:", "Free space:"},
            {"IDS_81", "CD-Laufwerke:", "CD drive:"},
            {"IDS_84", "Verzeichnis:", "Directory:"},
            {"IDS_89", "Anleitung für den Halvana konnte nicht gefunden werden!",
             "Could not find the user guide!"},
            {"Caption", "Über Kestova Halvana", "About Kestova Scheduler"},
            {"BtnHandbuch", "Handbuch", "User guide"},
            {"BtnClose", "Schließen", "Close"},
        };
        // Each id is used as both the data row's name and its first column.
        for (const auto& [id, german, english] : texts) {
            QTest::newRow(id) << QString::fromUtf8(id) << QString::fromUtf8(german)
                              << QString::fromUtf8(english);
        }
    }
    void quotedTextsAreExact() {
        QFETCH(QString, id);
        QFETCH(QString, german);
        QFETCH(QString, english);
        const auto& table = kestova::ui::VELInfo_Texts();
        QCOMPARE(table.text(id, Language::German), german);
        QCOMPARE(table.text(id, Language::English), english);
    }

    // Every id in the table must have an entry in each of the four languages. On failure, the
    // message gives the id and the language as a number.
    void everyTextExistsInAllFourLanguages() {
        const auto& table = kestova::ui::VELInfo_Texts();
        for (const QString& id : table.ids()) {
            for (Language language :
                 {Language::German, Language::English, Language::Russian, Language::Czech}) {
                QVERIFY2(table.hasText(id, language),
                         qPrintable(id + u' ' + QString::number(int(language))));
            }
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Expected in the "Version:" row.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    // Fixes number and date formatting, such as "3.00 GB" and the short creation date, regardless
    // of the machine running the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InfoWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tests/ui/InfoWindowTest.moc"
