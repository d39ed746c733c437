/*
 * Backs the search page. TSearchListModel keeps the package's rows of calendar, optional length
 * and optional offset in minutes, editable in every column, and borrows calendar names from the
 * editor's row model; TMinutesDelegate edits those minutes in a spin box. TSlotResultModel is a
 * two-level tree of days and their free starts. Its internalId tells the level of an index: 0 for
 * a day row, the day's position plus one for a time row, so parent() is computed without stored
 * pointers. Append and SetStarts group neighbouring starts of the same day and so rely on starts
 * arriving in ascending order.
 */
#include "appointments/FreeSlotModels.h"

#include <QLocale>
#include <QSpinBox>
#include <algorithm>

namespace kestova::appointments {

using data::NaiveMs;
using scheduling::SearchListRow;

// ---------------------------------------------------------------- search list

TSearchListModel::TSearchListModel(const TEventRowsModel& calendars, QObject* parent)
    : QAbstractTableModel(parent), calendars_(calendars) {}

// Replaces every row at once; attached views drop their selection with the reset.
void TSearchListModel::SetRows(std::vector<SearchListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void TSearchListModel::Append(const SearchListRow& row) {
    // The new row goes at the end, so its position is the current count.
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

void TSearchListModel::Remove(int row) {
    // An out-of-range row, such as -1 for no selection, is ignored.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void TSearchListModel::FillMissingLengths(int minutes) {
    for (SearchListRow& row : rows_) {
        // Only rows without a value are filled; a length already set, even 0, is kept.
        if (!row.lengthMinutes) {
            row.lengthMinutes = minutes;
        }
    }
    if (!rows_.empty()) {
        // Only the Length column can have changed, so only it is refreshed.
        emit dataChanged(index(0, Length), index(rowCount() - 1, Length));
    }
}

void TSearchListModel::SetHeaderTexts(const QStringList& texts) {
    headerTexts_ = texts;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TSearchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TSearchListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSearchListModel::data(const QModelIndex& index, int role) const {
    // Only display and edit values exist; tooltips and every other role get nothing.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const SearchListRow& row = rows_[static_cast<std::size_t>(index.row())];
    // An unset length or offset yields a null QVariant, which the grid shows as an empty cell.
    const auto minutes = [](const std::optional<int>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    switch (index.column()) {
    case Calendar:
        // The edit value is the id, for the calendar delegate; the shown value is the name looked
        // up in the editor's calendar list, empty for an unknown id.
        return role == Qt::EditRole ? QVariant(row.resourceId)
                                    : QVariant(calendars_.CalendarName(row.resourceId));
    case Length:
        return minutes(row.lengthMinutes);
    case Offset:
        return minutes(row.offsetMinutes);
    }
    return {};
}

bool TSearchListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::EditRole) {
        return false;
    }
    SearchListRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::optional<int> minutes =
        value.isValid() && !value.isNull() ? std::optional<int>(value.toInt()) : std::nullopt;
    switch (index.column()) {
    case Calendar:
        // No null check here: a null value gives calendar id 0.
        row.resourceId = value.toInt();
        break;
    case Length:
        row.lengthMinutes = minutes;
        break;
    case Offset:
        row.offsetMinutes = minutes;
        break;
    default:
        return false;
    }
    // Only the one cell changed, unlike the event rows, where one value moves the others.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TSearchListModel::flags(const QModelIndex& index) const {
    // Every column, the calendar's included, is editable through its delegate.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TSearchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the display role takes these captions, so no tooltip shows a whole caption here.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headerTexts_.size()) {
        return headerTexts_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- minutes

TMinutesDelegate::TMinutesDelegate(int minimum, int maximum, int step, QObject* parent)
    : QStyledItemDelegate(parent), minimum_(minimum), maximum_(maximum), step_(step) {}

QWidget* TMinutesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    // The spin box is parented to the view's editor area and removed by the view when editing
    // ends.
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum_, maximum_);
    spin->setSingleStep(step_);
    return spin;
}

void TMinutesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    // A cell without minutes opens at the minimum rather than at 0, for example 5 for the length
    // column as the editor sets it up.
    static_cast<QSpinBox*>(editor)->setValue(value.isNull() ? minimum_ : value.toInt());
}

void TMinutesDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* spin = static_cast<QSpinBox*>(editor);
    // interpretText takes in text still being typed before the value is read, so a number typed
    // without Enter is not lost. The model always receives a number, so this editor cannot unset a
    // value.
    spin->interpretText();
    model->setData(index, spin->value());
}

// ---------------------------------------------------------------- results

namespace {

// Time rows carry their day's position plus one; day rows carry nothing.
constexpr quintptr DayRow = 0;

} // namespace

TSlotResultModel::TSlotResultModel(QObject* parent) : QAbstractItemModel(parent) {}

void TSlotResultModel::Clear() {
    beginResetModel();
    days_.clear();
    endResetModel();
}

void TSlotResultModel::Append(NaiveMs start) {
    // Starts are grouped by day number and only the last day is compared, so a start on an earlier
    // day than the last opens a second row for that day.
    const std::int32_t day = data::dayOf(start);
    if (days_.empty() || days_.back().day != day) {
        const int at = DayCount();
        // The day row is inserted first, in its own notification, because the child's parent index
        // must already exist.
        beginInsertRows({}, at, at);
        days_.push_back({day, {}});
        endInsertRows();
    }
    // After the possible insert, the last day row is the start's day.
    const QModelIndex dayIndex = index(DayCount() - 1, 0);
    std::vector<NaiveMs>& starts = days_.back().starts;
    const int at = static_cast<int>(starts.size());
    beginInsertRows(dayIndex, at, at);
    starts.push_back(start);
    endInsertRows();
}

// Same grouping as Append, but under one reset instead of a notification per row, for results that
// arrive all at once.
void TSlotResultModel::SetStarts(const std::vector<NaiveMs>& starts) {
    beginResetModel();
    days_.clear();
    for (NaiveMs start : starts) {
        if (days_.empty() || days_.back().day != data::dayOf(start)) {
            days_.push_back({data::dayOf(start), {}});
        }
        days_.back().starts.push_back(start);
    }
    endResetModel();
}

// Flattens day by day, so ascending input given to SetStarts or Append comes back in the same
// order.
std::vector<NaiveMs> TSlotResultModel::Starts() const {
    std::vector<NaiveMs> starts;
    for (const Day& day : days_) {
        starts.insert(starts.end(), day.starts.begin(), day.starts.end());
    }
    return starts;
}

std::optional<NaiveMs> TSlotResultModel::StartOf(const QModelIndex& index) const {
    // Day rows carry internalId 0 and have no start of their own.
    if (!index.isValid() || index.internalId() == DayRow) {
        return std::nullopt;
    }
    // internalId minus one is the day's position: internalId 3 reads days_[2], and the row is the
    // position within that day.
    return days_[index.internalId() - 1].starts[static_cast<std::size_t>(index.row())];
}

QModelIndex TSlotResultModel::IndexOfStart(NaiveMs start) const {
    // A linear search day by day: the first equal start wins, and an absent start gives an invalid
    // index.
    for (std::size_t d = 0; d < days_.size(); ++d) {
        const std::vector<NaiveMs>& starts = days_[d].starts;
        const auto found = std::find(starts.begin(), starts.end(), start);
        if (found != starts.end()) {
            // Encodes the day position plus one, as index() does, so that parent() and StartOf
            // work on the result.
            return createIndex(static_cast<int>(found - starts.begin()), 0, quintptr(d + 1));
        }
    }
    return {};
}

void TSlotResultModel::SetTexts(const QString& day, const QString& time) {
    dayCaption_ = day;
    timeCaption_ = time;
    // Only the column's caption, section 0, uses the time text.
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    if (!days_.empty()) {
        // Only day rows show the day caption, so only the top-level rows are refreshed.
        emit dataChanged(index(0, 0), index(DayCount() - 1, 0));
    }
}

QModelIndex TSlotResultModel::index(int row, int column, const QModelIndex& parent) const {
    // There is a single column; any other column or a negative row has no index.
    if (column != 0 || row < 0) {
        return {};
    }
    if (!parent.isValid()) {
        // Top-level rows are days, marked with DayRow.
        return row < DayCount() ? createIndex(row, 0, DayRow) : QModelIndex();
    }
    // Only day rows have children; a time row as parent gives no index, so the tree stays two
    // levels deep.
    if (parent.internalId() != DayRow || parent.row() >= DayCount()) {
        return {};
    }
    const Day& day = days_[static_cast<std::size_t>(parent.row())];
    // Example: the second start of the first day is row 1 with internalId 1.
    return row < static_cast<int>(day.starts.size())
               ? createIndex(row, 0, quintptr(parent.row() + 1))
               : QModelIndex();
}

QModelIndex TSlotResultModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == DayRow) {
        return {};
    }
    // The day's position is recovered from the child's internalId, with no stored parent pointer.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, DayRow);
}

int TSlotResultModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return DayCount();
    }
    // Time rows and stale parents have no children.
    if (parent.internalId() != DayRow || parent.row() >= DayCount()) {
        return 0;
    }
    return static_cast<int>(days_[static_cast<std::size_t>(parent.row())].starts.size());
}

int TSlotResultModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TSlotResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    if (index.internalId() == DayRow) {
        // A day row reads its caption and a colon, then the weekday's short name and the locale's
        // short date.
        const QDate date = data::dateOfDay(days_[static_cast<std::size_t>(index.row())].day);
        return dayCaption_ + QStringLiteral(": ") +
               QLocale().toString(date, QStringLiteral("ddd ")) +
               QLocale().toString(date, QLocale::ShortFormat);
    }
    // Any other valid index is a time row, so StartOf has a value; it is shown as hours and
    // minutes.
    return data::fromNaiveMs(*StartOf(index)).time().toString(QStringLiteral("hh:mm"));
}

Qt::ItemFlags TSlotResultModel::flags(const QModelIndex& index) const {
    // Rows can be selected but not edited or dragged.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TSlotResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The single column's caption is the time text.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0) {
        return timeCaption_;
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

} // namespace kestova::appointments
