/*
 * Presents the editor's draft rows as an eight-column table, with one proxy per grid on top. The
 * model owns no rows: it holds a reference to the draft and reads draft_.rows on every call, so
 * whoever changes the draft must call Reset after adding, removing or replacing rows and
 * RowsChanged after changing values. A grid edit runs setData, then edit, then one of the draft's
 * setters, after which the whole row is refreshed and rowEdited is sent. Calendar names and groups
 * come from the list given to SetCalendars. The views either sort or keep draft order, and
 * translate between their rows and the draft's.
 */
#include "appointments/EventRowsModel.h"

#include <QLocale>
#include <algorithm>

namespace kestova::appointments {

using scheduling::EventRow;

namespace {

// Hours and minutes with leading zeros, so five past nine in the morning shows as 09:05; seconds
// are dropped.
QString timeText(data::NaiveMs ms) {
    return data::fromNaiveMs(ms).time().toString(QStringLiteral("hh:mm"));
}

// The grid has no room for month names; a locale whose short format spells the month
// shows the date in digits.
QString dateText(data::NaiveMs ms) {
    // A default-constructed QLocale follows the program's default locale, so the format tracks the
    // language in use.
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Example: a short format of d MMM yyyy contains MMM and is replaced, while dd.MM.yy or M/d/yy
    // passes through unchanged; MMMM also matches, since it contains MMM.
    if (format.contains(QStringLiteral("MMM"))) {
        format = QStringLiteral("dd.MM.yy");
    }
    return locale.toString(data::fromNaiveMs(ms).date(), format);
}

} // namespace

TEventRowsModel::TEventRowsModel(scheduling::EventDraft& draft, QObject* parent)
    : QAbstractTableModel(parent), draft_(draft) {}

void TEventRowsModel::SetCalendars(std::vector<scheduling::CalendarOption> calendars) {
    calendars_ = std::move(calendars);
    // Only the Calendar and Group columns (0 and 1) depend on the list, so only they are
    // refreshed; with no rows, index(-1, ...) would be invalid, hence the check.
    if (rowCount() > 0) {
        emit dataChanged(index(0, Calendar), index(rowCount() - 1, Group));
    }
}

const scheduling::CalendarOption* TEventRowsModel::findCalendar(std::int32_t calendarId) const {
    const auto found =
        std::find_if(calendars_.begin(), calendars_.end(),
                     [&](const auto& calendar) { return calendar.id == calendarId; });
    // The first calendar with the id wins; the pointer is valid only until the next SetCalendars
    // replaces the vector.
    return found == calendars_.end() ? nullptr : &*found;
}

QString TEventRowsModel::CalendarName(std::int32_t calendarId) const {
    const scheduling::CalendarOption* calendar = findCalendar(calendarId);
    return calendar ? calendar->name : QString();
}

// Nothing changes between the two calls because the draft already holds the new rows; the reset
// makes the model and both proxies ask again for rowCount and data.
void TEventRowsModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TEventRowsModel::RowsChanged() {
    // Covers every column of every row, since one change to the draft can move start, end and
    // length alike.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

int TEventRowsModel::rowCount(const QModelIndex& parent) const {
    // Rows are read straight from the draft on each call, so this count matches what views hold
    // only once Reset has followed any add or remove.
    return parent.isValid() ? 0 : static_cast<int>(draft_.rows.size());
}

int TEventRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TEventRowsModel::displayValue(const EventRow& row, int column) const {
    // A resourceId missing from the list leaves name and group empty rather than failing.
    const scheduling::CalendarOption* calendar = findCalendar(row.resourceId);
    switch (column) {
    case Calendar:
        return calendar ? calendar->name : QString();
    case Group:
        return calendar ? calendar->group : QString();
    case StartDate:
        return dateText(row.start);
    case StartTime:
        return timeText(row.start);
    case EndDate:
        return dateText(row.end());
    case EndTime:
        return timeText(row.end());
    case EndTimeWithDays:
        // EndDaySuffix adds how many days after the start the end falls, as in 10:30 +1.
        return timeText(row.end()) + scheduling::EndDaySuffix(row);
    case Length:
        return scheduling::LengthText(row.length);
    }
    // Reached for ColumnCount or any column outside the enum.
    return {};
}

QVariant TEventRowsModel::editValue(const EventRow& row, int column) const {
    switch (column) {
    case Calendar:
        return row.resourceId;
    case StartDate:
        return data::fromNaiveMs(row.start).date();
    case StartTime:
        return data::fromNaiveMs(row.start).time();
    case EndDate:
        return data::fromNaiveMs(row.end()).date();
    case EndTime:
    case EndTimeWithDays:
        return data::fromNaiveMs(row.end()).time();
    case Length:
        return QVariant::fromValue<qint64>(row.length);
    }
    // Group has no edit form of its own and falls back to its shown text.
    return displayValue(row, column);
}

QVariant TEventRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // Model rows map one to one onto the draft's rows, in draft order; any sorting happens only in
    // the views.
    const EventRow& row = draft_.rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return displayValue(row, index.column());
    case Qt::EditRole:
        return editValue(row, index.column());
    case StartRole:
        return QVariant::fromValue<qint64>(row.start);
    case EndRole:
        return QVariant::fromValue<qint64>(row.end());
    }
    return {};
}

// Calendar is written straight into the row with no check against the list; dates, times and the
// length go through the draft, which recomputes the rest of the row. Group and unknown columns
// return false.
bool TEventRowsModel::edit(std::size_t row, int column, const QVariant& value) {
    switch (column) {
    case Calendar:
        draft_.rows[row].resourceId = value.toInt();
        return true;
    case StartDate:
        draft_.SetStartDate(row, value.toDate());
        return true;
    case StartTime:
        draft_.SetStartTime(row, value.toTime());
        return true;
    case EndDate:
        // The end setters return the draft's verdict, so a refused end makes setData return false
        // without emitting anything.
        return draft_.SetEndDate(row, value.toDate());
    case EndTime:
    case EndTimeWithDays:
        return draft_.SetEndTime(row, value.toTime());
    case Length:
        draft_.SetLength(row, value.toLongLong());
        return true;
    }
    return false;
}

bool TEventRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // An invalid value, such as one from a cleared editor, is refused before it reaches the draft.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !value.isValid()) {
        return false;
    }
    if (!edit(static_cast<std::size_t>(index.row()), index.column(), value)) {
        return false;
    }
    // One value moves the others of its row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    // Emitted after dataChanged, so listeners see the refreshed row; the editor marks itself
    // modified on it.
    emit rowEdited(index.row());
    return true;
}

Qt::ItemFlags TEventRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The length is chosen in its pop-up, the group follows the calendar.
    if (index.isValid() && index.column() != Group && index.column() != Length) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// ---------------------------------------------------------------- one grid's view

TEventRowsView::TEventRowsView(TEventRowsModel& rows, bool sortedByTime, QObject* parent)
    : QSortFilterProxyModel(parent), rows_(rows) {
    // Both views sit on the one model, so an edit in either grid shows in the other.
    setSourceModel(&rows);
    if (sortedByTime) {
        setDynamicSortFilter(true);
        // The column passed only switches sorting on; lessThan ignores it and orders by start and
        // end. Dynamic sorting re-sorts after each dataChanged, so an edited start moves its row
        // at once. The unsorted view keeps draft order.
        sort(TEventRowsModel::StartTime);
    }
}

void TEventRowsView::SetHeaderTexts(const QStringList& texts) {
    headerTexts_ = texts;
    // Texts are indexed by TEventRowsModel::Column; an empty string gives an empty caption, and a
    // missing entry gives the default header.
    emit headerDataChanged(Qt::Horizontal, 0, TEventRowsModel::ColumnCount - 1);
}

QVariant TEventRowsView::headerData(int section, Qt::Orientation orientation, int role) const {
    // Narrow columns elide their caption; the tip shows it whole.
    const bool captionRole = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (orientation == Qt::Horizontal && captionRole && section >= 0 &&
        section < headerTexts_.size()) {
        return headerTexts_[section];
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

int TEventRowsView::DraftRow(const QModelIndex& index) const {
    // Maps through the proxy, so a click on the sorted grid still names the right draft row.
    return index.isValid() ? mapToSource(index).row() : -1;
}

QModelIndex TEventRowsView::IndexOfDraftRow(int row, int column) const {
    return mapFromSource(rows_.index(row, column));
}

bool TEventRowsView::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto key = [](const QModelIndex& index) {
        // Reads the source's start and end roles, not the shown text: of two rows starting at
        // 09:00 and ending at 09:30 and 10:00, the shorter sorts first.
        return std::pair(index.data(StartRole).toLongLong(), index.data(EndRole).toLongLong());
    };
    return key(left) < key(right);
}

} // namespace kestova::appointments
