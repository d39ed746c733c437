// Printing the scheduler control into PDF files and reading them back: each style holds
// the report title and the captions of its page's entries, the printed hours and the
// calendars per page decide what lands where, the window's hooks paint on paper as on
// screen, and the preview shows the pages.

#include "agenda/SchedulerControl.h"
#include "agenda/SchedulerPrinter.h"
#include "tests/support/GuiWaits.h"
#include "tests/support/PdfTools.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace kestova;
using agenda::PrintStyle;
using agenda::TSchedulerControl;
using agenda::TSchedulerPrinter;
using data::NaiveMs;
using data::StoreCalendar;
using data::StoreEntry;
using data::TSchedulerStore;
using test::PdfPageCount;
using test::PdfText;

namespace {

// Every entry date and the selected days are taken relative to this Monday, so the printed week is
// always 2 to 8 March 2026.
const QDate Monday(2026, 3, 2);

// Builds the store's naive timestamp for a whole hour on the given date, through data::toNaiveMs
// with minutes at zero.
NaiveMs at(const QDate& date, int hour) {
    return data::toNaiveMs(date, QTime(hour, 0));
}

// Builds one entry together with its texts: the caption goes into the first text field and the
// message into the third, and every entry gets the same label colour.
std::pair<StoreEntry, TSchedulerStore::EntryTexts> entry(std::int32_t id, std::int32_t calendar,
                                                         const QDate& date, int fromHour,
                                                         int toHour, const char* caption,
                                                         const char* message = "") {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = at(date, fromHour);
    e.finish = at(date, toHour);
    e.labelColor = 0xC0FFC0;
    return {e, {QString::fromUtf8(caption), {}, QString::fromUtf8(message), {}}};
}

// Six shown calendars (11 to 16) and a hidden one (17); entries in the week of
// Monday 2 March 2026, one outside the printed hours, one on Saturday.
struct Scheduler {
    // The members are initialised in declaration order. The store must exist before the control
    // that takes it, and the control before the printer that takes it.
    TSchedulerStore store;
    TSchedulerControl control{store};
    TSchedulerPrinter printer{control};
    // The QTemporaryDir is deleted with the Scheduler, so each test's PDFs vanish at its end.
    QTemporaryDir folder;

    Scheduler() {
        std::vector<StoreCalendar> calendars;
        // This creates seven calendars with ids 11 to 17. The last field `i < 6` is false only for
        // i = 6, which is id 17.
        for (int i = 0; i < 7; ++i) {
            calendars.push_back(
                {11 + i, QStringLiteral("Kalender %1").arg(11 + i), 0xE0E0E0, 1, i < 6});
        }
        store.SetCalendars(calendars);
        // The work day runs from 08:00 to 17:00. Kiebitz (18:00 to 19:00) lies past it, and the
        // tests that keep the default hours expect it absent.
        store.SetWorkStart(QTime(8, 0));
        store.SetWorkFinish(QTime(17, 0));
        store.SetEntries({
            entry(1, 11, Monday, 9, 12, "Amsel", "Nachrichtentext"),
            entry(2, 12, Monday, 13, 16, "Drossel"), entry(3, 15, Monday, 9, 12, "Fink"),
            entry(4, 16, Monday.addDays(1), 10, 13, "Meise"),
            entry(5, 11, Monday.addDays(3), 9, 12, "Zeisig"),
            entry(6, 11, Monday, 18, 19, "Kiebitz"),             // after the printed hours
            entry(7, 13, Monday.addDays(5), 9, 12, "Wiedehopf"), // Saturday
            entry(8, 17, Monday, 9, 12, "Pirol"),                // hidden calendar
        });
        // Fixing the control's clock at Monday 10:00 keeps the output independent of when the test
        // runs.
        control.Now = [] { return at(Monday, 10); };
        control.SelectDays({Monday});
        control.resize(900, 600);
        // This copies the control's calendars per page into the printer's settings. With the
        // control's count, the daily test expects four calendars to a page: six shown calendars,
        // so two pages.
        printer.TakeCalendarsPerPage();
    }

    // Returns the written path, or an empty string when WritePdf reports failure, so callers can
    // check `isEmpty()`.
    QString pdf(PrintStyle style, const QString& name) {
        const QString path = folder.filePath(name);
        return printer.WritePdf(style, path) ? path : QString();
    }
};

// Returns the words not found rather than a bool. A QCOMPARE against an empty list then prints
// exactly which words were lost.
QStringList missing(const QString& text, const QStringList& words) {
    QStringList absent;
    for (const QString& word : words) {
        if (!text.contains(word)) {
            absent << word;
        }
    }
    return absent;
}

// This is the counterpart of missing: QCOMPARE against an empty list prints any word that should
// not have been printed.
QStringList present(const QString& text, const QStringList& words) {
    QStringList found;
    for (const QString& word : words) {
        if (text.contains(word)) {
            found << word;
        }
    }
    return found;
}

// Formats with the default locale, which initTestCase fixes, so the expected dates do not depend
// on the machine's locale.
QString dateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

} // namespace

class SchedulerPrintTest : public QObject {
    Q_OBJECT
private slots:
    // The German locale is set once for all tests, before any Scheduler is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void dailyPrintsOnePagePerPageOfCalendars() {
        Scheduler s;
        QVERIFY(s.folder.isValid());
        const QString pdf = s.pdf(PrintStyle::Daily, "daily.pdf");
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PdfPageCount(pdf), 2); // calendars 11-14, then 15-16
        const QString first = PdfText(pdf, 1);
        const QString second = PdfText(pdf, 2);
        QVERIFY(first.contains("Terminkalender"));
        QVERIFY(second.contains("Terminkalender"));
        QCOMPARE(missing(first, {"Amsel", "Nachrichtentext", "Drossel", "Kalender 14"}),
                 QStringList());
        QCOMPARE(missing(second, {"Fink", "Kalender 15", "Kalender 16"}), QStringList());
        // Only Monday is selected. So Meise (Tuesday) and Zeisig (Thursday) stay out, as do
        // calendar 17 and its Pirol and the after-hours Kiebitz.
        QCOMPARE(present(first + second, {"Kalender 17", "Pirol", "Kiebitz", "Meise", "Zeisig"}),
                 QStringList());
        // The page counter in the footer counts the pages of the whole print.
        QVERIFY(first.contains("Seite 1 von 2"));
        QVERIFY(second.contains("Seite 2 von 2"));
        QVERIFY(second.contains(dateText(Monday)));
    }

    void dailyPrintsEachSelectedDayOnItsOwnPages() {
        Scheduler s;
        s.control.SelectDays({Monday, Monday.addDays(1)});
        // With all six calendars on one page, each selected day takes exactly one page: two days,
        // two pages.
        s.printer.Settings.SetCalendarsPerPage(6);
        const QString pdf = s.pdf(PrintStyle::Daily, "days.pdf");
        QCOMPARE(PdfPageCount(pdf), 2);
        QCOMPARE(missing(PdfText(pdf, 1), {"Amsel", "Fink", dateText(Monday)}), QStringList());
        QCOMPARE(present(PdfText(pdf, 1), {"Meise"}), QStringList());
        QCOMPARE(missing(PdfText(pdf, 2), {"Meise", dateText(Monday.addDays(1))}), QStringList());
    }

    void printedHoursFollowTheSettings() {
        Scheduler s;
        // Printing from 12:00 to 20:00 reaches past the 17:00 work finish. This brings in Kiebitz
        // (18 to 19) and keeps Drossel (13 to 16).
        s.printer.Settings.printTo = QTime(20, 0);
        s.printer.Settings.printFrom = QTime(12, 0);
        const QString text = PdfText(s.pdf(PrintStyle::Daily, "evening.pdf"), 1);
        QVERIFY(text.contains("Kiebitz"));
        QVERIFY(text.contains("Drossel"));
        QVERIFY(!text.contains("Amsel")); // 09:00-12:00 lies before the printed hours
    }

    // The expected page count is the number of calendar groups times the pages per week. For
    // example, 3 per page gives ceil(6/3) = 2 groups × 2 pages = 4, and 4 per page gives ceil(6/4)
    // = 2 × 2 = 4. The row names say one-page weeks for 1 and 2 per page.
    void weeklyPageCountFollowsTheCalendarsPerPage_data() {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("pages");
        QTest::newRow("1 per page: six one-page weeks") << 1 << 6;
        QTest::newRow("2 per page: three one-page weeks") << 2 << 3;
        QTest::newRow("3 per page: two two-page weeks") << 3 << 4;
        QTest::newRow("4 per page: two two-page weeks") << 4 << 4;
        QTest::newRow("6 per page: one two-page week") << 6 << 2;
    }
    void weeklyPageCountFollowsTheCalendarsPerPage() {
        QFETCH(int, perPage);
        QFETCH(int, pages);
        Scheduler s;
        // The count is set on the control and then taken over. Without TakeCalendarsPerPage, the
        // printer would keep the count it took when the Scheduler was built.
        s.control.SetCalendarsPerPage(perPage);
        s.printer.TakeCalendarsPerPage();
        const QString pdf = s.pdf(PrintStyle::Weekly, "weekly.pdf");
        QCOMPARE(PdfPageCount(pdf), pages);
        const QString all = PdfText(pdf);
        // The report title is printed once on every page, so its count equals the page count.
        QCOMPARE(all.count("Terminkalender"), pages);
        QCOMPARE(missing(all, {"Amsel", "Drossel", "Fink", "Meise", "Zeisig"}), QStringList());
        // Saturday's Wiedehopf is absent without weekends, Kiebitz lies outside the hours, and
        // Pirol is on the hidden calendar.
        QCOMPARE(present(all, {"Wiedehopf", "Kiebitz", "Pirol"}), QStringList());
    }

    void weeklyTwoPagesSplitTheWorkWeek() {
        Scheduler s;
        s.control.SelectDays({Monday.addDays(2)}); // the week of a Wednesday
        // Six calendars per page gives the two-page week, as the data rows above expect.
        s.control.SetCalendarsPerPage(6);
        s.printer.TakeCalendarsPerPage();
        const QString pdf = s.pdf(PrintStyle::Weekly, "split.pdf");
        QCOMPARE(PdfPageCount(pdf), 2);
        const QString first = PdfText(pdf, 1);
        const QString second = PdfText(pdf, 2);
        // The first page's range is Monday to Wednesday, joined by an en dash (U+2013) with
        // spaces.
        QCOMPARE(missing(first, {"Amsel", "Meise",
                                 dateText(Monday) + QStringLiteral(" \u2013 ") +
                                     dateText(Monday.addDays(2))}),
                 QStringList());
        QCOMPARE(
            missing(second, {"Zeisig", dateText(Monday.addDays(3)) + QStringLiteral(" \u2013 ") +
                                           dateText(Monday.addDays(4))}),
            QStringList());
        // Monday's Amsel belongs only on the first page. Saturday's Wiedehopf is on neither page
        // without weekends.
        QCOMPARE(present(second, {"Amsel", "Wiedehopf"}), QStringList());
    }

    void weeklyWithWeekendsShowsSaturday() {
        Scheduler s;
        s.printer.Settings.SetCalendarsPerPage(6);
        // Turning on weekends adds Saturday to the week, which is the only day holding Wiedehopf.
        s.printer.Settings.weeklyWeekends = true;
        const QString all = PdfText(s.pdf(PrintStyle::Weekly, "weekend.pdf"));
        QVERIFY(all.contains("Wiedehopf"));
    }

    void timelineShowsTheSelectedWorkDays() {
        Scheduler s;
        s.control.SelectDays({Monday, Monday.addDays(1)});
        const QString pdf = s.pdf(PrintStyle::Timeline, "timeline.pdf");
        QCOMPARE(PdfPageCount(pdf), 2); // one page per four calendars, both days on each
        const QString first = PdfText(pdf, 1);
        const QString second = PdfText(pdf, 2);
        QVERIFY(first.contains("Terminkalender"));
        QCOMPARE(missing(first, {"Amsel", "Drossel", "Kalender 11", "Kalender 14"}), QStringList());
        QCOMPARE(missing(second, {"Fink", "Meise", "Kalender 16"}), QStringList());
        // Zeisig is on Thursday, outside the two selected days. Kiebitz is after hours and Pirol
        // is hidden.
        QCOMPARE(present(first + second, {"Zeisig", "Kiebitz", "Pirol"}), QStringList());
    }

    void detailsListTheEntriesOfThePeriodInOrder() {
        Scheduler s;
        s.control.SelectDays({Monday, Monday.addDays(1)});
        const QString pdf = s.pdf(PrintStyle::Details, "details.pdf");
        QCOMPARE(PdfPageCount(pdf), 1);
        // The order checks below compare indexOf positions in this layout-mode text, so they
        // depend on the text coming out in printed order.
        const QString text = PdfText(pdf, 1, test::PdfTextMode::Layout);
        QVERIFY(text.contains("Terminkalender"));
        QCOMPARE(
            missing(text, {"Datum", "Zeit", "Kalender", "Betreff", "Nachricht", "Nachrichtentext",
                           "Kalender 11", "Kalender 16", "09:00 \u2013 12:00"}),
            QStringList());
        // By start: Monday 09:00 (11 before 15), 13:00, 18:00, then Tuesday.
        const QStringList order{"Amsel", "Fink", "Drossel", "Kiebitz", "Meise"};
        // Each adjacent pair is checked. A missing later word gives indexOf −1, which also fails
        // the `<` comparison.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QVERIFY2(text.indexOf(order[i]) >= 0 &&
                         text.indexOf(order[i]) < text.indexOf(order[i + 1]),
                     qPrintable(order[i] + " before " + order[i + 1]));
        }
        // Pirol's calendar is hidden, while Zeisig (Thursday) and Wiedehopf (Saturday) fall
        // outside Monday and Tuesday.
        QCOMPARE(present(text, {"Pirol", "Zeisig", "Wiedehopf"}), QStringList());
        QVERIFY(text.contains(dateText(Monday) + QStringLiteral(" \u2013 ") +
                              dateText(Monday.addDays(1))));
    }

    void detailsRunOverSeveralPagesAndSayWhenEmpty() {
        Scheduler s;
        std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>> many;
        for (int i = 0; i < 120; ++i) {
            // This makes 120 one-hour entries at Monday 08:00, spread over calendars 11 to 16 by i
            // % 6. Zero-padding to Termin000 through Termin119 means no caption contains another;
            // "Termin1" would otherwise also count inside "Termin10".
            auto e = entry(100 + i, 11 + i % 6, Monday, 8, 9, "");
            e.second.caption = QStringLiteral("Termin%1").arg(i, 3, 10, QLatin1Char('0'));
            many.push_back(e);
        }
        s.store.SetEntries(many);
        const QString pdf = s.pdf(PrintStyle::Details, "long.pdf");
        const int pages = PdfPageCount(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString all = PdfText(pdf);
        // The column heading "Betreff" must repeat once per page, so its count equals the page
        // count.
        QCOMPARE(all.count("Betreff"), pages); // the heading on every page
        for (int i = 0; i < 120; ++i) {
            QCOMPARE(all.count(QStringLiteral("Termin%1").arg(i, 3, 10, QLatin1Char('0'))), 1);
        }
        // The last page's footer has equal numbers, e.g. "Seite 3 von 3" for three pages.
        QVERIFY(all.contains(QStringLiteral("Seite %1 von %1").arg(pages)));

        // The following Monday has no entries, so the list must print its empty-state text under
        // the title.
        s.control.SelectDays({Monday.addDays(7)});
        const QString empty = PdfText(s.pdf(PrintStyle::Details, "empty.pdf"));
        QVERIFY(empty.contains("Keine Termine"));
        QVERIFY(empty.contains("Terminkalender"));
    }

    void theWindowsHooksPaintOnPaper() {
        Scheduler s;
        s.control.Hooks.DrawResourceHeader = [](QPainter& painter, const QRect& rect,
                                                const StoreCalendar& calendar) {
            // The hook draws "Kopf" plus the calendar id and returns true. The test then expects
            // the default caption "Kalender 11" gone, so the drawn header stands in its place.
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Kopf%1").arg(calendar.id));
            return true;
        };
        const QString text = PdfText(s.pdf(PrintStyle::Daily, "hooks.pdf"), 1);
        QCOMPARE(missing(text, {"Kopf11", "Kopf12", "Kopf13", "Kopf14"}), QStringList());
        QVERIFY(!text.contains("Kalender 11"));
    }

    void theReportTitleAndTextsComeFromTheSettings() {
        Scheduler s;
        s.printer.Settings.reportTitle = QStringLiteral("Praxisplan");
        s.printer.Texts.page = QStringLiteral("Page %1 of %2");
        const QString text = PdfText(s.pdf(PrintStyle::Daily, "title.pdf"), 1);
        QVERIFY(text.contains("Praxisplan"));
        QVERIFY(text.contains("Page 1 of 2"));
        QVERIFY(!text.contains("Terminkalender"));
    }

    // With KESTOVA_PRINT_PNG_DIR set the pictures stay there, for people to look at.
    void firstPagesBecomePictures() {
        Scheduler s;
        const QString keep = qEnvironmentVariable("KESTOVA_PRINT_PNG_DIR");
        // Without the variable, the pictures go into the temporary folder and are deleted at the
        // end of the test.
        const QString pictures = keep.isEmpty() ? s.folder.path() : keep;
        QVERIFY(QDir().mkpath(pictures));
        const std::pair<PrintStyle, const char*> styles[] = {{PrintStyle::Daily, "daily"},
                                                             {PrintStyle::Weekly, "weekly"},
                                                             {PrintStyle::Timeline, "timeline"},
                                                             {PrintStyle::Details, "details"}};
        for (const auto& [style, styleName] : styles) {
            const QString name = QStringLiteral("print-%1").arg(QLatin1String(styleName));
            const QString pdf = s.pdf(style, name + ".pdf");
            const QString png = QDir(pictures).filePath(name + ".png");
            QVERIFY(test::WriteFirstPagePng(pdf, png));
            const QImage image(png);
            // This is a US Letter page (8.5 × 11 in) rendered at 60 dpi: 8.5 × 60 = 510 by 11 × 60
            // = 660 pixels.
            QCOMPARE(image.size(), QSize(510, 660)); // Letter at 60 dpi
            int inked = 0;
            // Every third pixel is sampled both ways, giving 170 × 220 = 37,400 samples. More than
            // 300 non-white samples counts as a page that was really drawn.
            for (int y = 0; y < image.height(); y += 3) {
                for (int x = 0; x < image.width(); x += 3) {
                    inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
                }
            }
            QVERIFY2(inked > 300, qPrintable(name + ": " + QString::number(inked)));
        }
    }

    void previewShowsThePagesAndKeepsThePaper() {
        Scheduler s;
        // The watcher must be armed before Preview, because Preview runs the modal dialog and
        // returns only once it is closed.
        const auto seen = closeNextPreview();
        s.printer.Preview(nullptr);
        QCOMPARE(seen->title, QStringLiteral("Terminkalender"));
        QCOMPARE(seen->pages, 2);
        // After the preview, the printer's settings still compare equal to a default
        // PrintSettings.
        QCOMPARE(s.printer.Settings, agenda::PrintSettings{});
    }

    void previewWithTheUsersFileLoadsTakesTheCalendarsAndSaves() {
        Scheduler s;
        const QString file = s.folder.path() + QStringLiteral("\\Benutzer\\weber\\GridLayouts\\x");
        agenda::PrintSettings stored;
        stored.reportTitle = QStringLiteral("Aus Datei");
        stored.SetCalendarsPerPage(1);
        QVERIFY(agenda::SavePrintSettings(stored, file));
        // The control's count of 3 is set after the file's 1 was saved. The preview takes the
        // control's value, so six calendars give two pages.
        s.control.SetCalendarsPerPage(3);
        const auto seen = closeNextPreview();
        QVERIFY(s.printer.PreviewWithSettingsFile(nullptr, file));
        QCOMPARE(seen->title, QStringLiteral("Aus Datei"));
        QCOMPARE(seen->pages, 2); // three calendars to a page, not the file's one
        const agenda::PrintSettings saved = agenda::LoadPrintSettings(file);
        QCOMPARE(saved.reportTitle, QStringLiteral("Aus Datei"));
        QCOMPARE(saved.dailyCalendarsPerPage, 3);
        QCOMPARE(saved.weeklyLayout, agenda::WeeklyLayout::TwoPages);
        // The file written after the preview holds exactly the settings the printer ends up with.
        QCOMPARE(saved, s.printer.Settings);
    }

    void previewWithoutAFileWritesItAfterwards() {
        Scheduler s;
        s.printer.Settings.reportTitle = QStringLiteral("Formular");
        const QString file =
            s.folder.filePath("Benutzer/empfang/GridLayouts/VEL_dxCPrSchedulerLink1");
        const auto seen = closeNextPreview();
        QVERIFY(s.printer.PreviewWithSettingsFile(nullptr, file));
        QCOMPARE(seen->title, QStringLiteral("Formular"));
        QCOMPARE(seen->pages, 2);
        // Neither the file nor its folders existed before; the preview with that file creates
        // them.
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(agenda::LoadPrintSettings(file).reportTitle, QStringLiteral("Formular"));
    }

    void listPreviewShowsTheDetailsThenDailyIsActive() {
        Scheduler s;
        s.printer.Settings.activeStyle = PrintStyle::Weekly;
        PrintStyle whileOpen = PrintStyle::Daily;
        // The callback runs while the dialog is still open, so it records the style in effect
        // during the preview.
        const auto seen = closeNextPreview([&] { whileOpen = s.printer.Settings.activeStyle; });
        s.printer.PreviewList(nullptr);
        QCOMPARE(seen->pages, 1); // the list of Monday's four entries
        QCOMPARE(whileOpen, PrintStyle::Details);
        // After closing, the active style is Daily, not the Weekly set before the preview.
        QCOMPARE(s.printer.Settings.activeStyle, PrintStyle::Daily);
    }

private:
    // Shared through a shared_ptr between the test and both timer callbacks, so it lives on after
    // closeNextPreview returns. `pages` stays −1 until a preview page count is read.
    struct PreviewSeen {
        QString title;
        int pages = -1;
        bool closed = false;
    };

    // Looks at the next print preview once it is open, then closes it. Should it not
    // show up as expected it is still closed, and the caller's checks fail.
    std::shared_ptr<PreviewSeen> closeNextPreview(std::function<void()> whileOpen = {}) {
        auto seen = std::make_shared<PreviewSeen>();
        // The zero-delay timer fires inside the modal loop that the preview starts. A failing
        // QTRY_VERIFY returns from this lambda early, leaving title and pages unset for the
        // caller's checks.
        QTimer::singleShot(0, [seen, whileOpen] {
            QTRY_VERIFY_WITH_TIMEOUT(
                qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()) != nullptr,
                test::EventTimeout);
            // The dialog is looked up again once the wait above has succeeded.
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            seen->title = dialog->windowTitle();
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() > 0, test::EventTimeout);
            seen->pages = preview->pageCount();
            if (whileOpen) {
                whileOpen();
            }
            // `closed` is set before rejecting, so the backstop timer below leaves the dialog
            // alone.
            seen->closed = true;
            dialog->reject();
        });
        // As a backstop, after three event timeouts any modal widget still open is closed, so a
        // preview that was never handled cannot block the test.
        QTimer::singleShot(3 * test::EventTimeout, [seen] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !seen->closed) {
                modal->close();
            }
        });
        return seen;
    }
};

// QTEST_MAIN creates the QApplication that the widgets, the PDF writing and the preview dialogs
// need.
QTEST_MAIN(SchedulerPrintTest)
#include "tests/agenda/SchedulerPrintTest.moc"
