/*
 * Shows the waiting-room data set in a read-only table of three columns: patient, calendars and
 * waiting time. The model wraps the data set and adds presentation. It uses bold names, a red or
 * black waiting time judged by WaitedTooLong against a limit asked through a callback, and
 * captions set from outside. The grid sets up selection, headers and drops. Its DragOver and
 * DragDrop callbacks decide whether and what a drop of a scheduler entry does. When the model has
 * no rows, the grid paints a placeholder text.
 */
#include "scheduler/WaitingroomGrid.h"

#include "agenda/EntryDrag.h"
#include "scheduling/AppointmentOperations.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>

namespace kestova::scheduler {

namespace {

// The order of these columns is the order of the Column enum, Patient, Resource and Waiting, so
// the enum values index them directly.
const QList<data::TDataSetColumn> WaitingroomColumns = {
    {QStringLiteral("WAI_FULLNAME"), {}},
    {QStringLiteral("Resource"), {}},
    {QStringLiteral("Waiting"), {}},
};

// The smallest patient width goes into the grid's minimum width. PatientWidth is the starting
// width and ResourceWidth and WaitingWidth only count toward the minimum: 110 + 150 + 75 = 335
// pixels plus two frame widths.
constexpr int PatientMinimumWidth = 110;
constexpr int PatientWidth = 180;
constexpr int ResourceWidth = 150;
constexpr int WaitingWidth = 75;

} // namespace

// ---------------------------------------------------------------- model

TWaitingroomModel::TWaitingroomModel(data::TDataSet& waitingroom, QObject* parent)
    : TDataSetModel(waitingroom, WaitingroomColumns, parent) {}

// Signals every header section (0 to columnCount() - 1) as changed, so the view redraws the
// captions at once instead of on its next repaint.
void TWaitingroomModel::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Overrides only the font of the patient column and the colour of the waiting column. Every other
// role and column falls through to the data set model.
QVariant TWaitingroomModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::FontRole && index.column() == Patient) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole && index.column() == Waiting) {
        // Without a callback the limit is 0, so any valid waiting time over zero turns red. With a
        // limit of 15, a waited 00:16 is 960,000 ms, which is over 900,000 ms, so it is drawn red.
        const int limit = WaitingLimitMinutes ? WaitingLimitMinutes() : 0;
        // Reads the EditRole value as a QTime rather than the display text, so the comparison
        // works on the stored time and not on its formatting.
        const QTime waited = TDataSetModel::data(index, Qt::EditRole).toTime();
        return QColor(scheduling::WaitedTooLong(waited, limit) ? Qt::red : Qt::black);
    }
    return TDataSetModel::data(index, role);
}

// Captions are taken by position. Sections beyond the given list, or any other role or
// orientation, keep the base model's header.
QVariant TWaitingroomModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
    // Rows are selected whole and several at once, and cells never open an editor, which matches
    // the model clearing ItemIsEditable.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    // QTableView receives drag events on its viewport, so the viewport must accept drops as well
    // as the view itself.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    verticalHeader()->hide();
    // The row height follows the font, with 4 pixels of room, instead of the style's default row
    // height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(30);
    horizontalHeader()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TWaitingroomGrid::SizeColumns() {
    QHeaderView* header = horizontalHeader();
    // The calendars a patient waits for are the longest text; they take the room left.
    header->setSectionResizeMode(TWaitingroomModel::Patient, QHeaderView::Interactive);
    header->setSectionResizeMode(TWaitingroomModel::Resource, QHeaderView::Stretch);
    // The waiting time's caption is longer than its values in most languages; it is
    // shown whole.
    header->setSectionResizeMode(TWaitingroomModel::Waiting, QHeaderView::ResizeToContents);
    // An initial size only holds for an Interactive section; the user can drag the patient column
    // wider or narrower afterwards.
    header->resizeSection(TWaitingroomModel::Patient, PatientWidth);
    // frameWidth() is counted twice, once for each side of the frame.
    setMinimumWidth(PatientMinimumWidth + ResourceWidth + WaitingWidth + 2 * frameWidth());
}

void TWaitingroomGrid::SetEmptyText(const QString& text) {
    emptyText_ = text;
    // Repaints the viewport at once, so a changed placeholder shows without waiting for other
    // updates.
    viewport()->update();
}

// A drag is accepted only when its MIME data carries an entry id and a DragOver callback is set
// and returns true. Without DragOver, no drag is ever accepted.
bool TWaitingroomGrid::accepts(const QMimeData* mime) const {
    const std::optional<std::int32_t> entryId = agenda::EntryIdOfMime(mime);
    return entryId && DragOver && DragOver(*entryId);
}

// Accepting on enter lets the drag continue over the grid; ignoring it refuses the drag here.
void TWaitingroomGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (accepts(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Qt asks again on every move, so the same check runs here; an ignored move shows the pointer as
// "no drop".
void TWaitingroomGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (accepts(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Accepting the leave only ends the drag over the grid; the grid changes nothing.
void TWaitingroomGrid::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
}

// Reads only the entry id and does not ask DragOver again. It ignores a drop whose data carries no
// entry.
void TWaitingroomGrid::dropEvent(QDropEvent* event) {
    const std::optional<std::int32_t> entryId = agenda::EntryIdOfMime(event->mimeData());
    if (!entryId) {
        event->ignore();
        return;
    }
    // The entry stays in the scheduler whatever the drop does.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is accepted even without a DragDrop callback; then nothing happens.
    if (DragDrop) {
        DragDrop(*entryId);
    }
}

// The placeholder is drawn after the table's own painting, so it lies over the empty grid. It
// needs a model with zero rows and a non-empty text.
void TWaitingroomGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() == 0 && !emptyText_.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // The rectangle is inset by 4 pixels on every side, and the text sits centred at its top.
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         emptyText_);
    }
}

} // namespace kestova::scheduler
