#pragma once
// Painting pieces both views and printing share: cell colours, entries, headers.

#include "agenda/SchedulerTypes.h"
#include "data/SchedulerStore.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTime>

class QPainter;

namespace kestova::agenda::detail {

QString ShortTimeText(const QTime& time); // hours and minutes in the workstation's format

// The store's work days and hours, for calendars the window says nothing about.
bool StoreWorkTime(const data::TSchedulerStore& store, data::NaiveMs time);
bool IsWorkTime(const SchedulerHooks& hooks, const data::TSchedulerStore& store,
                std::int32_t calendarId, data::NaiveMs time);
// The window's colour for the cell, else work or non-work colour.
QColor CellColor(const SchedulerHooks& hooks, const data::TSchedulerStore& store,
                 std::int32_t calendarId, data::NaiveMs time, int calendarPosition);

// Fills rows of one column, one fill per run of equal colours.
class ColumnFill {
public:
    ColumnFill(QPainter& painter, int left, int right)
        : painter_(painter), left_(left), right_(right) {}
    ~ColumnFill() { flush(); }
    void Add(int top, int bottom, const QColor& color);

private:
    void flush();
    QPainter& painter_;
    int left_, right_;
    int top_ = 0, bottom_ = -1;
    QColor color_;
};

enum class EntryDetail { CaptionAndMessage, TimeCaptionAndMessage };

QFont EntryFont();
QFont HeaderFont(); // calendar headers
QColor EntryFill(const data::StoreEntry& entry);
void PaintEntry(QPainter& painter, const QRect& rect, const data::StoreEntry& entry,
                const data::TSchedulerStore& store, bool selected, EntryDetail detail);

// Draws the first text that fits the width, else the last one clipped.
void DrawFittingText(QPainter& painter, const QRect& rect, int flags,
                     std::initializer_list<QString> candidates);
// The date as long as the header allows; today bold, a holiday with its name in red.
void PaintDayHeader(QPainter& painter, const QRect& rect, const QDate& date, bool today,
                    const QString& holidayName);

void PaintResourceHeader(QPainter& painter, const QRect& rect, const data::StoreCalendar& calendar);
void PaintHeaderFrame(QPainter& painter, const QRect& rect);

} // namespace kestova::agenda::detail
