#pragma once
// What a print-out of the scheduler looks like: the report title, paper and margins, the
// printed hours, the active style and the calendars per page of each style. The window
// keeps them per user in a small INI file below the clinic's storage folder; a missing
// or unreadable file simply gives the defaults.

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QTime>

namespace kestova::agenda {

enum class PrintStyle { Daily, Weekly, Timeline, Details };

// The weekly style prints its days on one page, or splits them over two.
enum class WeeklyLayout { OnePage, TwoPages };

// Below three calendars a whole week fits on one page.
WeeklyLayout WeeklyLayoutFor(int calendarsPerPage);

struct PrintSettings {
    QString reportTitle = QStringLiteral("Terminkalender");
    QSizeF paperMm{215.9, 279.4}; // Letter
    bool landscape = false;
    QMarginsF marginsMm{12.7, 12.7, 12.7, 12.7};
    double headerMm = 6.35;
    double footerMm = 6.35;
    // Shrinks the picture to the page width, and further when the hours would not fit.
    bool scaleToFit = true;
    QTime printFrom{8, 0};
    QTime printTo{17, 0};
    PrintStyle activeStyle = PrintStyle::Daily;
    int dailyCalendarsPerPage = 4;
    int weeklyCalendarsPerPage = 4;
    int timelineCalendarsPerPage = 4;
    WeeklyLayout weeklyLayout = WeeklyLayout::TwoPages;
    // The weekly style runs its days left to right in one column; weekends only on request.
    bool weeklyWeekends = false;

    // The same count for the daily, weekly and timeline styles, and the weekly layout
    // that goes with it.
    void SetCalendarsPerPage(int count);
    int CalendarsPerPage(PrintStyle style) const;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The settings in the file; `base` for whatever it lacks or holds unusable, and for a
// missing file. The path may use backslashes.
PrintSettings LoadPrintSettings(const QString& file, PrintSettings base = {});
// Writes the settings, creating the folder first; false when the file cannot be written.
bool SavePrintSettings(const PrintSettings& settings, const QString& file);

// The per-user print settings file: <storage folder>/Benutzer/<user>/GridLayouts/
// VEL_dxCPrSchedulerLink1. The storage folder may end with a separator or not and may use
// backslashes; the result is a path for file functions, with "/" throughout.
QString PrintSettingsFile(const QString& storageFolder, const QString& userName);

} // namespace kestova::agenda
