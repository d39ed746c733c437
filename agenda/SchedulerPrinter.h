#pragma once
// Prints what the scheduler control shows, with the same painters and geometry as the
// screen: the daily style (one page per selected day and page of calendars), the weekly
// style (the week of the selection on one or two pages per page of calendars), the
// timeline style (the time grid over the selected work days) and the details style (a
// table of the entries of the selected days). Every page carries the report title above
// and the printed period and page number below.
//
// Pages are laid out in units of a 96-dpi screen and scaled to the page, so the fonts
// and proportions on paper are those of the screen.

#include "agenda/PrintPlan.h"
#include "agenda/PrintSettings.h"

#include <QString>
#include <vector>

class QPrinter;
class QWidget;

namespace kestova::agenda {

class TSchedulerControl;

// The words of the print-out; the window hands them in its language.
struct PrintTexts {
    QString page = QStringLiteral("Seite %1 von %2"); // page number, page count
    QString date = QStringLiteral("Datum");
    QString time = QStringLiteral("Zeit");
    QString calendar = QStringLiteral("Kalender");
    QString caption = QStringLiteral("Betreff");
    QString message = QStringLiteral("Nachricht");
    QString noEntries = QStringLiteral("Keine Termine");
};

class TSchedulerPrinter {
public:
    explicit TSchedulerPrinter(const TSchedulerControl& control);

    PrintSettings Settings;
    PrintTexts Texts;

    // Gives the daily, weekly and timeline styles the control's calendars per page, and
    // the weekly style the layout that goes with that count.
    void TakeCalendarsPerPage();

    // Paper, orientation and margins of the settings.
    void SetUpPrinter(QPrinter& printer) const;
    // Prints the active style, or the given one; false when the printer does not start.
    // The printer's resolution is set to that of the layout (96 dpi).
    bool Print(QPrinter& printer) const { return Print(printer, Settings.activeStyle); }
    bool Print(QPrinter& printer, PrintStyle style) const;
    // The print preview of the active style, modal. Paper, orientation and margins chosen
    // there stay in the settings.
    void Preview(QWidget* parent);
    // "Kalender drucken" with the user's settings file: the settings from the file when
    // there is one (else those held now), the control's calendars per page, the preview, then the
    // settings saved (the folder created when missing). False when they could not be saved.
    bool PreviewWithSettingsFile(QWidget* parent, const QString& settingsFile);
    // The preview of the entry list; the daily style is the active one afterwards.
    void PreviewList(QWidget* parent);
    // The style as a PDF file.
    bool WritePdf(PrintStyle style, const QString& path) const;

    // The days and calendars of each page of a day-view or timeline style. Timeline
    // pages hold as many days as `timelineDaysPerPage`.
    std::vector<PrintPage> PlanPages(PrintStyle style, int timelineDaysPerPage = 1) const;
    // The selected days, ascending; the day of the selection when none is selected.
    std::vector<std::int32_t> PrintedDays() const;

private:
    const TSchedulerControl& control_;
};

} // namespace kestova::agenda
