/*
 * Prints a table of entries across pages. CollectDetailsRows gathers the entries of the given
 * calendars, plus those under NoCalendarId, over the given days, once each and in a fixed order,
 * and turns each into date, time span, calendar, caption and message texts. DetailsTable::Paginate
 * measures the heading and every row at the printer's resolution and splits the rows into page
 * ranges. PaintPage draws one range from the heights Paginate stored, so Paginate must run first.
 */
#include "agenda/detail/PrintDetails.h"

#include "agenda/EntryPlacer.h"
#include "agenda/detail/PaintHelpers.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace kestova::agenda::detail {

using data::NaiveMs;
using data::StoreEntry;

namespace {

// Column widths as fractions of the body width, in the order cellsOf lists the cells; they add up
// to 1.
constexpr std::array<double, DetailsTable::ColumnCount> ColumnShares{0.12, 0.15, 0.17, 0.28, 0.28};
constexpr double CellPadding = 3.0;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor HeadingFill(230, 230, 230);
const QColor RuleColor(160, 160, 160);

QFont headingFont() {
    QFont font = EntryFont();
    font.setBold(true);
    return font;
}

QString dateText(NaiveMs time) {
    return QLocale().toString(data::fromNaiveMs(time).date(), QLocale::ShortFormat);
}

QString timeText(NaiveMs time) {
    return ShortTimeText(data::fromNaiveMs(time).time());
}

// An entry that ends on a later day shows that day with its finish.
QString spanText(const StoreEntry& entry) {
    const QString finish = data::dayOf(entry.finish) == data::dayOf(entry.start)
                               ? timeText(entry.finish)
                               : dateText(entry.finish) + QLatin1Char(' ') + timeText(entry.finish);
    return timeText(entry.start) + QStringLiteral(" \u2013 ") + finish;
}

struct Found {
    const StoreEntry* entry;
    int calendarOrder;
};

std::vector<Found> findEntries(const data::TSchedulerStore& store,
                               const std::vector<std::int32_t>& calendarIds,
                               const std::vector<std::int32_t>& days) {
    // NoCalendarId is searched last, so when start times tie, entries without a calendar sort
    // after the listed calendars.
    std::vector<std::int32_t> searched = calendarIds;
    searched.push_back(NoCalendarId);
    std::unordered_set<std::int32_t> seen;
    std::vector<Found> found;
    for (std::int32_t day : days) {
        for (std::size_t order = 0; order < searched.size(); ++order) {
            store.ForEachEntry(searched[order], data::startOfDay(day),
                               data::startOfDay(day) + data::MsPerDay, [&](const StoreEntry& e) {
                                   // An entry met on several days or calendars is kept once, with
                                   // the calendar order where it was first found.
                                   if (seen.insert(e.entryId).second) {
                                       found.push_back({&e, static_cast<int>(order)});
                                   }
                                   return true;
                               });
        }
    }
    // Sorted by start, then calendar order, then entry id, so ties always come out in the same
    // order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.entry->start, a.calendarOrder, a.entry->entryId) <
               std::tie(b.entry->start, b.calendarOrder, b.entry->entryId);
    });
    return found;
}

std::array<QString, DetailsTable::ColumnCount> cellsOf(const DetailsRow& row) {
    return {row.date, row.time, row.calendar, row.caption, row.message};
}

QRectF cellRect(const QRectF& row, std::size_t column) {
    // Each column starts where the shares before it end; on a 1000-wide row, column 2 starts 270
    // in and is 170 wide.
    double left = row.left();
    for (std::size_t i = 0; i < column; ++i) {
        left += ColumnShares[i] * row.width();
    }
    return {left, row.top(), ColumnShares[column] * row.width(), row.height()};
}

} // namespace

std::vector<DetailsRow> CollectDetailsRows(const data::TSchedulerStore& store,
                                           const std::vector<std::int32_t>& calendarIds,
                                           const std::vector<std::int32_t>& days) {
    std::vector<DetailsRow> rows;
    for (const Found& found : findEntries(store, calendarIds, days)) {
        const StoreEntry& entry = *found.entry;
        const data::StoreCalendar* calendar = store.FindCalendar(entry.calendarId);
        // The calendar column stays empty when the store finds no calendar for the entry.
        rows.push_back({dateText(entry.start), spanText(entry),
                        calendar != nullptr ? calendar->caption : QString(), store.Caption(entry),
                        store.Message(entry)});
    }
    return rows;
}

DetailsTable::DetailsTable(std::vector<DetailsRow> rows, std::array<QString, ColumnCount> headings,
                           QString emptyText)
    : rows_(std::move(rows)), headings_(std::move(headings)), emptyText_(std::move(emptyText)) {}

double DetailsTable::measure(QPainter& painter, const std::array<QString, ColumnCount>& cells,
                             double width) const {
    // Metrics use the painter's device, so heights match the printer's resolution rather than the
    // screen's.
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Starting from one line height keeps a row whose cells are all empty at least one line tall.
    double height = metrics.height();
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        const double cellWidth = ColumnShares[column] * width - 2 * CellPadding;
        // A width of at least 1 and a very tall rectangle, so the wrapped height is measured
        // without limit.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, cellWidth), 1e6),
                                                   TextFlags, cells[column]);
        height = std::max(height, bounds.height());
    }
    return height + 2 * CellPadding;
}

std::vector<RowRange> DetailsTable::Paginate(QPainter& painter, const QSizeF& body) {
    painter.save();
    // Fonts are set as PaintPage uses them, so measured and printed heights agree; save and
    // restore leave the caller's font unchanged.
    painter.setFont(headingFont());
    headingHeight_ = measure(painter, headings_, body.width());
    painter.setFont(EntryFont());
    heights_.clear();
    for (const DetailsRow& row : rows_) {
        heights_.push_back(measure(painter, cellsOf(row), body.width()));
    }
    painter.restore();
    std::vector<RowRange> pages;
    std::size_t first = 0;
    while (first < rows_.size()) {
        // Each page begins with the heading, and the first row is always placed. With a 500-high
        // body, a 20-high heading and 100-high rows, 4 rows fit (420 used) and the fifth would
        // reach 520, so it starts the next page.
        double used = headingHeight_ + heights_[first];
        std::size_t last = first + 1; // a row taller than the page still gets a page
        while (last < rows_.size() && used + heights_[last] <= body.height()) {
            used += heights_[last++];
        }
        pages.emplace_back(first, last);
        first = last;
    }
    // An empty table still gets one empty page range, so one page is printed with the empty text.
    if (pages.empty()) {
        pages.emplace_back(0, 0);
    }
    return pages;
}

double DetailsTable::paintRow(QPainter& painter, const std::array<QString, ColumnCount>& cells,
                              const QRectF& rect) const {
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        const QRectF cell = cellRect(rect, column);
        painter.drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                         TextFlags, cells[column]);
    }
    // The rule goes under each row, then the pen goes back to black for the next row's text.
    painter.setPen(RuleColor);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.setPen(Qt::black);
    return rect.height();
}

void DetailsTable::PaintPage(QPainter& painter, const QRectF& body, RowRange rows) const {
    painter.save();
    painter.setClipRect(body);
    QRectF heading(body.topLeft(), QSizeF(body.width(), headingHeight_));
    painter.fillRect(heading, HeadingFill);
    painter.setPen(Qt::black);
    painter.setFont(headingFont());
    double top = body.top() + paintRow(painter, headings_, heading);
    painter.setFont(EntryFont());
    // The empty text shows under the heading only when the table has no rows at all.
    if (rows_.empty()) {
        painter.drawText(QRectF(body.left(), top, body.width(), body.bottom() - top)
                             .adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                         TextFlags, emptyText_);
    }
    for (std::size_t i = rows.first; i < rows.second && i < rows_.size(); ++i) {
        top += paintRow(painter, cellsOf(rows_[i]),
                        QRectF(body.left(), top, body.width(), heights_[i]));
    }
    painter.restore();
}

} // namespace kestova::agenda::detail
