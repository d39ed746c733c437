/*
 * TWaitingroomModel wraps a TDataSetModel and adds its own column captions, a bold patient column,
 * and an optionally bold waiting time. The waiting time turns red or black against a limit taken
 * from a callback, and no cell can be edited. TWaitingroomGrid is a read-only table that selects
 * whole rows. It accepts drags that carry a scheduler entry id approved by its DragOver callback,
 * passes drops to DragDrop, and paints a placeholder text over an empty model.
 */
#include "appointments/WaitingroomGrid.h"

#include "agenda/EntryDrag.h"
#include "scheduling/AppointmentOperations.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>

namespace kestova::appointments {

namespace {

// A default-constructed QFont is the application's default font; only its weight changes.
QFont boldFont() {
    QFont bold;
    bold.setBold(true);
    return bold;
}

} // namespace

// ---------------------------------------------------------------- model

TWaitingroomModel::TWaitingroomModel(data::TDataSet& waitingroom,
                                     QList<data::TDataSetColumn> columns, QObject* parent)
    : TDataSetModel(waitingroom, columns, parent), columns_(std::move(columns)) {}

// A linear, case-insensitive search of the columns given at construction; -1 when the name is
// missing. data() calls it on every request.
int TWaitingroomModel::ColumnOf(const QString& fieldName) const {
    for (int column = 0; column < columns_.size(); ++column) {
        if (columns_.at(column).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return column;
        }
    }
    return -1;
}

void TWaitingroomModel::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    // Announces every column as changed, so the view redraws all header captions.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant TWaitingroomModel::data(const QModelIndex& index, int role) const {
    const bool waitingTime = index.column() == ColumnOf(QStringLiteral("Waiting"));
    if (role == Qt::FontRole && (index.column() == ColumnOf(QStringLiteral("WAI_FULLNAME")) ||
                                 (waitingTime && WaitingTimeBold))) {
        return boldFont();
    }
    if (role == Qt::ForegroundRole && waitingTime) {
        // Without a callback the limit passed on is 0.
        const int limit = WaitingLimitMinutes ? WaitingLimitMinutes() : 0;
        // Reads the raw value with EditRole as a QTime, not the displayed text.
        const QTime waited = TDataSetModel::data(index, Qt::EditRole).toTime();
        return QColor(scheduling::WaitedTooLong(waited, limit) ? Qt::red : Qt::black);
    }
    return TDataSetModel::data(index, role);
}

QVariant TWaitingroomModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions come from the list. Sections past its end, or any other
    // role, fall back to the base model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < captions_.size()) {
        return captions_.at(section);
    }
    return TDataSetModel::headerData(section, orientation, role);
}

// The list only shows; statuses change through its menu.
Qt::ItemFlags TWaitingroomModel::flags(const QModelIndex& index) const {
    return TDataSetModel::flags(index) & ~Qt::ItemIsEditable;
}

// ---------------------------------------------------------------- grid

TWaitingroomGrid::TWaitingroomGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected, but the window reads only the clicked or current row.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    // Drag events reach the view through its viewport, so both must accept drops.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    verticalHeader()->hide();
    // Row height is the font height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(30);
    // The window stretches the resource column instead.
    horizontalHeader()->setStretchLastSection(false);
    // The menu stays off until the window switches the policy for a chosen row.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TWaitingroomGrid::SetEmptyText(const QString& text) {
    emptyText_ = text;
    // Repaints the viewport, so a new placeholder text shows at once.
    viewport()->update();
}

bool TWaitingroomGrid::accepts(const QMimeData* mime) const {
    const std::optional<std::int32_t> entryId = agenda::EntryIdOfMime(mime);
    // A drag is refused when it carries no entry id, when DragOver is not set, or when DragOver
    // returns false.
    return entryId && DragOver && DragOver(*entryId);
}

void TWaitingroomGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (accepts(event->mimeData())) {
        // Qt only allows a drop after both the enter and move events are accepted.
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TWaitingroomGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (accepts(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TWaitingroomGrid::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
}

void TWaitingroomGrid::dropEvent(QDropEvent* event) {
    // The drop checks only for an entry id; it does not ask DragOver again.
    const std::optional<std::int32_t> entryId = agenda::EntryIdOfMime(event->mimeData());
    if (!entryId) {
        event->ignore();
        return;
    }
    // The entry stays in the scheduler whatever the drop does.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Without a DragDrop callback the drop is accepted but nothing follows.
    if (DragDrop) {
        DragDrop(*entryId);
    }
}

void TWaitingroomGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The text is drawn only when a model is set, it has no rows, and a text was given.
    if (model() && model()->rowCount() == 0 && !emptyText_.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // The text sits inset by 4 pixels, centred horizontally at the top, in the palette's
        // placeholder colour.
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         emptyText_);
    }
}

} // namespace kestova::appointments
