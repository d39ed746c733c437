#pragma once
// The details print style: a table of the entries of the printed days and calendars
// (date, time, calendar, caption, message), split into pages, its heading repeated on
// every page.

#include "data/SchedulerStore.h"

#include <QRectF>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class QPainter;

namespace kestova::agenda::detail {

struct DetailsRow {
    QString date, time, calendar, caption, message;
};

// The entries of the calendars (and those without a calendar) that meet the days, once
// each, by start and then by calendar.
std::vector<DetailsRow> CollectDetailsRows(const data::TSchedulerStore& store,
                                           const std::vector<std::int32_t>& calendarIds,
                                           const std::vector<std::int32_t>& days);

// Rows [first, last) of one page.
using RowRange = std::pair<std::size_t, std::size_t>;

class DetailsTable {
public:
    static constexpr std::size_t ColumnCount = 5;
    DetailsTable(std::vector<DetailsRow> rows, std::array<QString, ColumnCount> headings,
                 QString emptyText);

    // The rows of each page of a body this wide and high, measured with the painter's
    // device; at least one page, which says so when there are no rows.
    std::vector<RowRange> Paginate(QPainter& painter, const QSizeF& body);
    void PaintPage(QPainter& painter, const QRectF& body, RowRange rows) const;

private:
    double measure(QPainter& painter, const std::array<QString, ColumnCount>& cells,
                   double width) const;
    double paintRow(QPainter& painter, const std::array<QString, ColumnCount>& cells,
                    const QRectF& rect) const;

    std::vector<DetailsRow> rows_;
    std::array<QString, ColumnCount> headings_;
    QString emptyText_;
    double headingHeight_ = 0;
    std::vector<double> heights_;
};

} // namespace kestova::agenda::detail
