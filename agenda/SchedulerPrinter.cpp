/*
 * Prints the scheduler control's days and calendars through a one-shot PrintJob. The job sets the
 * printer to the layout resolution and begins its painter, then frames the page and plans the
 * pages. For each page it paints the header and footer bands first and then the page's body
 * closure. TSchedulerPrinter sets up printers from its Settings, runs a job per print, and writes
 * the page layout picked in the preview back into Settings. PlanPages splits the printed days and
 * the shown calendars into pages for each style. The job must compute the frame before planning,
 * because the timeline's days per page and the details pagination both measure the frame's body.
 */
#include "agenda/SchedulerPrinter.h"

#include "agenda/DayViewPainter.h"
#include "agenda/SchedulerControl.h"
#include "agenda/TimeGridPainter.h"
#include "agenda/detail/PrintDetails.h"
#include "agenda/detail/PrintLayout.h"

#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

namespace kestova::agenda {

using detail::PageFrame;
using detail::ViewFit;

namespace {

// Room between the header band and the picture, and between the picture and the footer.
constexpr double BandGap = 3.0;
// Point sizes of the bold report title in the header and of the footer's period and page text.
constexpr int TitlePointSize = 12;
constexpr int FooterPointSize = 8;
// Grey of the lines under the header and above the footer.
const QColor BandLine(128, 128, 128);

// The day's date in the short format of the default QLocale.
QString dayText(std::int32_t day) {
    return QLocale().toString(data::dateOfDay(day), QLocale::ShortFormat);
}

// Empty when there are no days, one date when the first and last days are the same, otherwise
// "first – last" with an en dash. It relies on the days being ascending, as PrintedDays returns
// them; for example {20000, 20006} gives two dates joined by the dash.
QString periodText(const std::vector<std::int32_t>& days) {
    if (days.empty()) {
        return {};
    }
    if (days.front() == days.back()) {
        return dayText(days.front());
    }
    return dayText(days.front()) + QStringLiteral(" \u2013 ") + dayText(days.back());
}

// Every band text uses Arial; only the size and weight differ between header and footer.
QFont bandFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The timeline shows the store's work days; all the days when none of them is one.
std::vector<std::int32_t> workDaysAmong(const data::TSchedulerStore& store,
                                        const std::vector<std::int32_t>& days) {
    // For example, Saturday and Sunday alone, when the store has neither as a work day, are all
    // kept rather than leaving an empty timeline.
    std::vector<std::int32_t> workDays;
    std::copy_if(days.begin(), days.end(), std::back_inserter(workDays), [&](std::int32_t day) {
        return store.IsWorkDay(data::dateOfDay(day).dayOfWeek());
    });
    return workDays.empty() ? days : workDays;
}

// One page to print: what it paints into the body, and the period its footer names.
struct PlannedPage {
    // Called after the page's bands are painted; each closure holds what it needs to paint that
    // one page.
    std::function<void()> paintBody;
    QString period;
};

// Lives for one print only. Its references to the printer, owner and control must outlast Run, and
// the planned closures point back into the job itself.
class PrintJob {
public:
    PrintJob(const TSchedulerPrinter& owner, const TSchedulerControl& control, PrintStyle style,
             QPrinter& printer)
        : owner_(owner), settings_(owner.Settings), control_(control), style_(style),
          printer_(printer) {}

    // The order of steps matters: the resolution is set before the painter begins, the painter
    // begins before pages are planned (the details table measures text with it), and frame_ is set
    // before plan().
    bool Run() {
        printer_.setResolution(detail::LayoutDpi);
        // A printer that cannot start gives false, and no pages are planned.
        if (!painter_.begin(&printer_)) {
            return false;
        }
        frame_ = frame();
        const std::vector<PlannedPage> pages = plan();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A new page is started only between pages, because the first page already exists once
            // the painter begins.
            if (i > 0) {
                printer_.newPage();
            }
            paintBands(static_cast<int>(i) + 1, static_cast<int>(pages.size()), pages[i].period);
            pages[i].paintBody();
        }
        // The result of ending the painter is the result of the whole print.
        return painter_.end();
    }

private:
    // The frame is measured from the origin, at the layout resolution, over the printer's paint
    // rect. SetUpPrinter turns full-page mode off, so that rect excludes the margins. The header
    // and footer heights are converted from millimetres.
    PageFrame frame() const {
        const QRectF paintRect(QPointF(0, 0),
                               printer_.pageLayout().paintRectPixels(detail::LayoutDpi).size());
        PageFrame frame = detail::FramePage(paintRect, detail::MmToLayout(settings_.headerMm),
                                            detail::MmToLayout(settings_.footerMm));
        // Leaves BandGap above and below the body, so the picture does not touch the band lines.
        frame.body.adjust(0, BandGap, 0, -BandGap);
        return frame;
    }

    // Details falls out of the switch into detailsPages. The timeline asks for days per page,
    // which depends on frame_.body.width().
    std::vector<PlannedPage> plan() {
        switch (style_) {
        case PrintStyle::Daily:
        case PrintStyle::Weekly:
            return viewPages(owner_.PlanPages(style_),
                             [this](const PrintPage& page) { paintDayView(page); });
        case PrintStyle::Timeline:
            return viewPages(owner_.PlanPages(style_, timelineDaysPerPage()),
                             [this](const PrintPage& page) { paintTimeline(page); });
        case PrintStyle::Details:
            break;
        }
        return detailsPages();
    }

    std::vector<PlannedPage> viewPages(const std::vector<PrintPage>& pages,
                                       const std::function<void(const PrintPage&)>& paint) {
        std::vector<PlannedPage> planned;
        for (const PrintPage& page : pages) {
            // Each closure copies the paint function and its page, so the closure stays valid
            // after the planned pages vector is returned.
            planned.push_back({[paint, page] { paint(page); }, periodText(page.days)});
        }
        return planned;
    }

    std::vector<PlannedPage> detailsPages() {
        const PrintTexts& t = owner_.Texts;
        // The table is kept in details_ because the page closures use it after plan() returns. It
        // is built from the store's rows for the shown calendars and printed days, with five
        // column headings and a text for when there are no entries.
        details_.emplace(detail::CollectDetailsRows(control_.Store(), control_.ShownCalendarIds(),
                                                    owner_.PrintedDays()),
                         std::array<QString, detail::DetailsTable::ColumnCount>{
                             t.date, t.time, t.calendar, t.caption, t.message},
                         t.noEntries);
        const QString period = periodText(owner_.PrintedDays());
        std::vector<PlannedPage> planned;
        // Paginate splits the rows by the body size, measured with the painter that has already
        // begun. Every details page carries the same period.
        for (const detail::RowRange& rows : details_->Paginate(painter_, frame_.body.size())) {
            planned.push_back(
                {[this, rows] { details_->PaintPage(painter_, frame_.body, rows); }, period});
        }
        return planned;
    }

    // The painter state is saved and restored, so each body paints with the painter as it was
    // before the bands.
    void paintBands(int number, int count, const QString& period) {
        painter_.save();
        painter_.setPen(Qt::black);
        painter_.setFont(bandFont(TitlePointSize, true));
        painter_.drawText(frame_.header, Qt::AlignHCenter | Qt::AlignVCenter,
                          settings_.reportTitle);
        painter_.setFont(bandFont(FooterPointSize, false));
        painter_.drawText(frame_.footer, Qt::AlignLeft | Qt::AlignVCenter, period);
        // The two args fill the page text's placeholders in order; with the default text, page 2
        // of 5 reads "Seite 2 von 5".
        painter_.drawText(frame_.footer, Qt::AlignRight | Qt::AlignVCenter,
                          owner_.Texts.page.arg(number).arg(count));
        painter_.setPen(BandLine);
        painter_.drawLine(frame_.header.bottomLeft(), frame_.header.bottomRight());
        painter_.drawLine(frame_.footer.topLeft(), frame_.footer.topRight());
        painter_.restore();
    }

    // The print settings' from/to range, as DayViewGeometry::ShownMinutes fits it to the given row
    // length.
    MinuteRange printedMinutes(int minutesPerRow) const {
        return DayViewGeometry::ShownMinutes(true, settings_.printFrom, settings_.printTo,
                                             minutesPerRow);
    }

    // One entry per calendar id, in the page's order, so the positions line up with
    // page.calendarPositions.
    std::vector<const data::StoreCalendar*> calendarsOf(const PrintPage& page) const {
        std::vector<const data::StoreCalendar*> calendars;
        for (std::int32_t id : page.calendarIds) {
            calendars.push_back(control_.Store().FindCalendar(id));
        }
        return calendars;
    }

    // Draws the view laid out at the fit's size, scaled into the body.
    template <typename Paint> void paintScaled(const ViewFit& fit, Paint&& paint) {
        // Clipped to the body, then translated and scaled, so the painter lays the view out at
        // fit.layoutSize from the origin, and the result lands scaled inside the body.
        painter_.save();
        painter_.setClipRect(frame_.body);
        painter_.translate(frame_.body.topLeft());
        painter_.scale(fit.scale, fit.scale);
        paint(QRect(QPoint(0, 0), fit.layoutSize));
        painter_.restore();
    }

    // Two geometries are built. The first one only counts rows for the printed minutes at the
    // control's time scale. The fit then picks a row height and layout size for the body, and the
    // second geometry lays the page out at that size.
    void paintDayView(const PrintPage& page) {
        const int scale = control_.TimeScale();
        const MinuteRange shown = printedMinutes(scale);
        DayViewMetrics metrics;
        const int rows = DayViewGeometry(QSize(), 0, 0, scale, shown, metrics).RowCount();
        const ViewFit fit = detail::FitDayView(
            frame_.body.size(), static_cast<int>(page.days.size()),
            static_cast<int>(page.calendarIds.size()), rows, metrics, settings_.scaleToFit);
        // The fitted row height must be in the metrics before the real geometry is built,
        // otherwise the rows would not fill the fitted layout.
        metrics.rowHeight = fit.rowHeight;
        const DayViewGeometry geometry(fit.layoutSize, static_cast<int>(page.days.size()),
                                       static_cast<int>(page.calendarIds.size()), scale, shown,
                                       metrics);
        const DayViewScene scene{control_.Store(),
                                 geometry,
                                 control_.Hooks,
                                 page.days,
                                 calendarsOf(page),
                                 page.calendarPositions,
                                 {},
                                 {},
                                 today(),
                                 std::nullopt,
                                 std::nullopt};
        paintScaled(fit, [&](const QRect& clip) { DayViewPainter::Paint(painter_, scene, clip); });
    }

    TimeGridMetrics timelineMetrics() const {
        TimeGridMetrics metrics;
        metrics.minStepWidth = 1; // the fit decides the width
        return metrics;
    }

    // For example, printing 8:00 to 18:00 gives minutes 480 to 1080, which at 15-minute steps is
    // 40 steps per day.
    int timelineStepsPerDay() const {
        const MinuteRange shown = printedMinutes(TimeGridGeometry::StepMinutes);
        return (shown.last - shown.first) / TimeGridGeometry::StepMinutes;
    }

    // The body width limits how many days' steps fit across one page, so frame_ must already be
    // set.
    int timelineDaysPerPage() const {
        return detail::TimelineDaysPerPage(frame_.body.width(), timelineStepsPerDay(),
                                           timelineMetrics());
    }

    void paintTimeline(const PrintPage& page) {
        const TimeGridMetrics metrics = timelineMetrics();
        // Steps across all of the page's days, which the fit spreads over the body width.
        const int steps = timelineStepsPerDay() * static_cast<int>(page.days.size());
        const ViewFit fit = detail::FitTimeGrid(frame_.body.size(), steps,
                                                static_cast<int>(page.calendarIds.size()), metrics,
                                                settings_.scaleToFit);
        const TimeGridGeometry geometry(fit.layoutSize, page.days,
                                        static_cast<int>(page.calendarIds.size()),
                                        printedMinutes(TimeGridGeometry::StepMinutes), metrics);
        const TimeGridScene scene{control_.Store(),
                                  geometry,
                                  control_.Hooks,
                                  calendarsOf(page),
                                  page.calendarPositions,
                                  {},
                                  {},
                                  today(),
                                  std::nullopt,
                                  std::nullopt};
        paintScaled(fit, [&](const QRect& clip) { TimeGridPainter::Paint(painter_, scene, clip); });
    }

    // The control's current time as a day number, used by both scenes.
    std::int32_t today() const { return data::dayOf(control_.Now()); }

    const TSchedulerPrinter& owner_;
    // Refers into the owner's Settings, so the job prints with whatever those settings hold when
    // Run is called.
    const PrintSettings& settings_;
    const TSchedulerControl& control_;
    PrintStyle style_;
    QPrinter& printer_;
    QPainter painter_;
    PageFrame frame_;
    // Empty except in the details style, where detailsPages fills it.
    std::optional<detail::DetailsTable> details_;
};

} // namespace

TSchedulerPrinter::TSchedulerPrinter(const TSchedulerControl& control) : control_(control) {
    // Starts with the control's calendars per page already in the settings.
    TakeCalendarsPerPage();
}

void TSchedulerPrinter::TakeCalendarsPerPage() {
    Settings.SetCalendarsPerPage(control_.CalendarsPerPage());
}

void TSchedulerPrinter::SetUpPrinter(QPrinter& printer) const {
    // Not full page: the painter's origin and the paint rect start inside the margins that are set
    // below.
    printer.setFullPage(false);
    printer.setDocName(Settings.reportTitle);
    // Paper size, orientation and margins all come from the settings, in millimetres.
    printer.setPageLayout(
        QPageLayout(QPageSize(Settings.paperMm, QPageSize::Millimeter),
                    Settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    Settings.marginsMm, QPageLayout::Millimeter));
}

bool TSchedulerPrinter::Print(QPrinter& printer, PrintStyle style) const {
    return PrintJob(*this, control_, style, printer).Run();
}

void TSchedulerPrinter::Preview(QWidget* parent) {
    // The high-resolution mode is overridden anyway, because PrintJob::Run sets the resolution to
    // detail::LayoutDpi.
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(Settings.reportTitle);
    // The preview asks for the active style again whenever it redraws, for example after the paper
    // or orientation is changed in the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { Print(*target); });
    dialog.exec();
    // The printer's layout is read back however the dialog was closed, so the next print or
    // preview starts from it.
    const QPageLayout chosen = printer.pageLayout();
    Settings.paperMm = chosen.pageSize().size(QPageSize::Millimeter);
    Settings.landscape = chosen.orientation() == QPageLayout::Landscape;
    Settings.marginsMm = chosen.margins(QPageLayout::Millimeter);
}

bool TSchedulerPrinter::PreviewWithSettingsFile(QWidget* parent, const QString& settingsFile) {
    // The settings loaded from the file, with the current settings passed as the fallback. The
    // control's calendars per page then override the loaded ones before the preview.
    Settings = LoadPrintSettings(settingsFile, Settings);
    TakeCalendarsPerPage();
    Preview(parent);
    return SavePrintSettings(Settings, settingsFile);
}

void TSchedulerPrinter::PreviewList(QWidget* parent) {
    // Afterwards the active style is Daily, whatever it was before this call.
    Settings.activeStyle = PrintStyle::Details;
    Preview(parent);
    Settings.activeStyle = PrintStyle::Daily;
}

bool TSchedulerPrinter::WritePdf(PrintStyle style, const QString& path) const {
    // Output goes to a PDF file at the path, laid out like a printed page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    SetUpPrinter(printer);
    return Print(printer, style);
}

// Selected dates become day numbers, sorted and with duplicates removed; for example Tue, Mon, Tue
// gives [Mon, Tue]. With nothing selected, the day of the selection start is used, so the result
// is never empty.
std::vector<std::int32_t> TSchedulerPrinter::PrintedDays() const {
    std::vector<std::int32_t> days;
    for (const QDate& date : control_.SelectedDays()) {
        days.push_back(data::dayOfDate(date));
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.empty()) {
        days.push_back(data::dayOf(control_.SelectionStart()));
    }
    return days;
}

std::vector<PrintPage> TSchedulerPrinter::PlanPages(PrintStyle style,
                                                    int timelineDaysPerPage) const {
    // Calendars are split by the count set for this style.
    const std::vector<CalendarPage> calendars =
        SplitCalendars(control_.ShownCalendarIds(), Settings.CalendarsPerPage(style));
    const std::vector<std::int32_t> days = PrintedDays();
    switch (style) {
    case PrintStyle::Daily:
        // One page per day for each group of calendars.
        return CombinePages(ChunkDays(days, 1), calendars);
    case PrintStyle::Weekly:
        // The week that holds the first printed day, starting on the locale's first day of the
        // week and including weekends per the setting. The week is split as weeklyLayout says.
        // days.front() is safe because PrintedDays never returns an empty list.
        return CombinePages(
            SplitWeek(WeekDays(days.front(), QLocale().firstDayOfWeek(), Settings.weeklyWeekends),
                      Settings.weeklyLayout),
            calendars);
    case PrintStyle::Timeline:
        // The timeline chunks only the work days, so each page holds timelineDaysPerPage of them.
        return CombinePages(ChunkDays(workDaysAmong(control_.Store(), days), timelineDaysPerPage),
                            calendars);
    case PrintStyle::Details:
        break;
    }
    // The details style gets one page with every printed day and all shown calendars in a single
    // group.
    return CombinePages({days},
                        SplitCalendars(control_.ShownCalendarIds(),
                                       static_cast<int>(control_.ShownCalendarIds().size())));
}

} // namespace kestova::agenda
