/*
 * Painting helpers shared by the views and printing. A cell's colour comes from the ContentStyle
 * hook when that gives one; otherwise work time decides it, through the IsWorkTime hook or else
 * the store's work days and hours. PaintEntry fills, frames and labels an entry, choosing by the
 * room it has between an elided single line and wrapped text with the message. Day headers take
 * the longest date text that fits through DrawFittingText.
 */
#include "agenda/detail/PaintHelpers.h"

#include "agenda/SchedulerColors.h"
#include "data/hDosWin.h"
#include "ui/VEL_Styles.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

namespace kestova::agenda::detail {

using data::NaiveMs;
using data::StoreEntry;

namespace {

constexpr int TextPadding = 2;
constexpr int BusyBarWidth = 4;
// Below this the entry is a coloured bar without text.
constexpr int MinTextWidth = 14;
// A fill darker than this gets white text.
constexpr double DarkLuminance = 90.0;

// The label is the caption, prefixed with start and finish times for the time-grid detail. The
// message follows on a new line only when the text may wrap, so one-line labels never carry it.
QString entryText(const StoreEntry& entry, const data::TSchedulerStore& store, EntryDetail detail,
                  bool oneLine) {
    QString text = store.Caption(entry);
    if (detail == EntryDetail::TimeCaptionAndMessage) {
        text = ShortTimeText(data::fromNaiveMs(entry.start).time()) + QChar(0x2013) +
               ShortTimeText(data::fromNaiveMs(entry.finish).time()) + QLatin1Char(' ') + text;
    }
    if (!oneLine && entry.messageLength > 0) {
        text += QLatin1Char('\n') + store.Message(entry);
    }
    return text;
}

} // namespace

QString ShortTimeText(const QTime& time) {
    // Some locales' short format still carries seconds; a calendar never shows them.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    return QLocale().toString(time, format);
}

// The weekday check uses QDate numbering (1 Monday to 7 Sunday); the time of day must then lie in
// [WorkStart, WorkFinish). A finish of 0 runs to midnight, so with start 08:00, 23:30 counts as
// work.
bool StoreWorkTime(const data::TSchedulerStore& store, NaiveMs time) {
    const QDate date = data::dateOfDay(data::dayOf(time));
    if (!store.IsWorkDay(date.dayOfWeek())) {
        return false;
    }
    const int ms = data::msOfDay(time);
    const int finish = store.WorkFinish().msecsSinceStartOfDay();
    return ms >= store.WorkStart().msecsSinceStartOfDay() && (ms < finish || finish == 0);
}

bool IsWorkTime(const SchedulerHooks& hooks, const data::TSchedulerStore& store,
                std::int32_t calendarId, NaiveMs time) {
    // A set IsWorkTime hook replaces the store's rule for every calendar.
    return hooks.IsWorkTime ? hooks.IsWorkTime(calendarId, time) : StoreWorkTime(store, time);
}

QColor CellColor(const SchedulerHooks& hooks, const data::TSchedulerStore& store,
                 std::int32_t calendarId, NaiveMs time, int calendarPosition) {
    // A ContentStyle hook answering nullopt falls back to the work or non-work colour.
    if (hooks.ContentStyle) {
        if (const std::optional<QColor> color =
                hooks.ContentStyle(calendarId, time, calendarPosition)) {
            return *color;
        }
    }
    return IsWorkTime(hooks, store, calendarId, time) ? SchedulerColors::WorkCell
                                                      : SchedulerColors::NonWorkCell;
}

void ColumnFill::Add(int top, int bottom, const QColor& color) {
    // Extends the current run only when the colour matches and the new rows begin right below it.
    // For example, Add(0, 9, red) then Add(10, 19, red) give one fill of rows 0 to 19, and a
    // following Add(20, 29, blue) paints that red fill first.
    if (color == color_ && top == bottom_ + 1) {
        bottom_ = bottom;
        return;
    }
    flush();
    top_ = top;
    bottom_ = bottom;
    color_ = color;
}

void ColumnFill::flush() {
    // Nothing is painted for an empty run; setting bottom below top marks the run empty so the
    // destructor's flush cannot paint it a second time.
    if (bottom_ >= top_) {
        painter_.fillRect(QRect(QPoint(left_, top_), QPoint(right_, bottom_)), color_);
    }
    bottom_ = top_ - 1;
}

QFont HeaderFont() {
    return ui::VEL_Styles::Find(QStringLiteral("schedulerResourceHeader"))->Font();
}

QFont EntryFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

QColor EntryFill(const StoreEntry& entry) {
    // An entry saved without a label colour holds 0; it is drawn white, not black.
    return entry.labelColor == 0 ? QColor(Qt::white) : WindowsColor(entry.labelColor);
}

void PaintEntry(QPainter& painter, const QRect& rect, const StoreEntry& entry,
                const data::TSchedulerStore& store, bool selected, EntryDetail detail) {
    const QColor fill = EntryFill(entry);
    painter.fillRect(rect, fill);
    // State 2 gets a bar at the left edge, but only when the entry is wider than two bars, so
    // narrow entries keep their fill visible.
    if (entry.state == 2 && rect.width() > 2 * BusyBarWidth) {
        painter.fillRect(QRect(rect.left(), rect.top(), BusyBarWidth, rect.height()),
                         SchedulerColors::BusyBar);
    }
    painter.setPen(SchedulerColors::EntryBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    if (selected) {
        painter.setPen(QPen(SchedulerColors::Selection, 2));
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
    const QRect textRect =
        rect.adjusted(TextPadding + (entry.state == 2 ? BusyBarWidth : 0), 1, -TextPadding, -1);
    const int lineHeight = painter.fontMetrics().height();
    // Too narrow, or shorter than about one line: the entry stays a bare coloured block.
    if (textRect.width() < MinTextWidth || textRect.height() < lineHeight - 2) {
        return;
    }
    // With a 13-pixel line, a text height of 20 gives one elided line, while 26 gives wrapped text
    // with the message.
    const bool oneLine = textRect.height() < 2 * lineHeight;
    // Dark label colours get the EntryTextOnDark pen; a colour of 0 is drawn white, so it keeps
    // the normal pen.
    painter.setPen(data::Luminance(entry.labelColor) < DarkLuminance && entry.labelColor != 0
                       ? SchedulerColors::EntryTextOnDark
                       : SchedulerColors::EntryText);
    const QString text = entryText(entry, store, detail, oneLine);
    if (oneLine) {
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    } else {
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

void DrawFittingText(QPainter& painter, const QRect& rect, int flags,
                     std::initializer_list<QString> candidates) {
    const QFontMetrics metrics = painter.fontMetrics();
    // The loop stops at the first candidate that fits, so the last one stays chosen when none fit;
    // an empty list leaves it null and nothing is drawn.
    const QString* chosen = nullptr;
    for (const QString& candidate : candidates) {
        chosen = &candidate;
        if (metrics.horizontalAdvance(candidate) <= rect.width()) {
            break;
        }
    }
    if (chosen != nullptr) {
        painter.drawText(rect, flags, *chosen);
    }
}

void PaintHeaderFrame(QPainter& painter, const QRect& rect) {
    painter.setPen(SchedulerColors::HeaderLine);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void PaintDayHeader(QPainter& painter, const QRect& rect, const QDate& date, bool today,
                    const QString& holidayName) {
    const ui::VEL_Styles::Style* style = ui::VEL_Styles::Find(QStringLiteral("dayHeader"));
    painter.fillRect(rect, style->Color.value_or(Qt::white));
    PaintHeaderFrame(painter, rect);
    QFont font = style->Font();
    font.setBold(today);
    painter.setFont(font);
    painter.setPen(holidayName.isEmpty() ? style->TextColor.value_or(Qt::black)
                                         : SchedulerColors::HolidayText);
    const QLocale locale;
    const QString longDate = locale.toString(date, QLocale::LongFormat);
    const QString shortDate = locale.toString(date, QLocale::ShortFormat);
    const QString weekday = locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    const QRect textRect = rect.adjusted(4, 0, -4, 0);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // Candidates run from longest to shortest, down to the day number alone; a holiday first tries
    // texts with its name, then the same fallbacks without it.
    if (holidayName.isEmpty()) {
        DrawFittingText(painter, textRect, flags,
                        {longDate, weekday + QLatin1Char(' ') + shortDate, shortDate,
                         QString::number(date.day())});
    } else {
        const QString dash = QStringLiteral(" \u2013 ");
        DrawFittingText(painter, textRect, flags,
                        {longDate + dash + holidayName,
                         weekday + QLatin1Char(' ') + shortDate + dash + holidayName,
                         weekday + QLatin1Char(' ') + shortDate, shortDate,
                         QString::number(date.day())});
    }
}

void PaintResourceHeader(QPainter& painter, const QRect& rect,
                         const data::StoreCalendar& calendar) {
    painter.fillRect(rect, SchedulerColors::ResourceHeader);
    PaintHeaderFrame(painter, rect);
    painter.setFont(HeaderFont());
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap,
                     calendar.caption);
}

} // namespace kestova::agenda::detail
