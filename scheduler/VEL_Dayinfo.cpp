/*
 * Shows every day note in a two-column grid of date and text, edited in place, and writes back
 * only the rows that were touched. readNotes fills the grid with filling_ set, so the itemChanged
 * signals its own writes cause mark nothing; after that, rowChanged records each edited row number
 * in changedRows_. Inserting a row shifts the recorded numbers below it. OK inserts the rows whose
 * id is 0 and updates the others, while delete acts on the database at once and then rereads
 * everything.
 */
#include "scheduler/VEL_Dayinfo.h"

#include "scheduler/VEL_Dayinfo_Lang.h"
#include "ui/TextLimits.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kestova::scheduler {

namespace {

// Each date item carries its note's id under this role; an id of 0 marks a row that has not been
// stored yet.
constexpr int IdRole = Qt::UserRole;
constexpr auto NoteDateFormat = "dd.MM.yyyy";

// A note's date as the clinic writes it, whatever the workstation's format.
class TNoteDateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The locale passed in is ignored, so every workstation shows the same pattern; an empty value
    // gives an invalid date, which shows as an empty text.
    QString displayText(const QVariant& value, const QLocale&) const override {
        return value.toDate().toString(QLatin1String(NoteDateFormat));
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        // A new editor is made for each edit and is owned by the parent the view passes in.
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QLatin1String(NoteDateFormat));
        edit->setCalendarPopup(true);
        return edit;
    }
};

} // namespace

TVELDayinfo::TVELDayinfo(data::TQXFBConnect& connection, QWidget* parent)
    : ui::TVELLeer_Modal(parent), connection_(connection) {
    setObjectName(QStringLiteral("VELDayinfo"));
    auto* layout = new QVBoxLayout(this);
    cxGrid = new QTableWidget(0, 2, this);
    cxGrid->setColumnWidth(ColDate, 87);
    cxGrid->setColumnWidth(ColText, 620);
    cxGrid->setWordWrap(true);
    // The delegate is parented to the grid, so it is deleted with the grid.
    cxGrid->setItemDelegateForColumn(ColDate, new TNoteDateDelegate(cxGrid));
    cxGrid->setItemDelegateForColumn(ColText,
                                     new ui::TMemoLimitDelegate(scheduling::DayNoteLength, cxGrid));
    cxGrid->verticalHeader()->hide();
    // Together with word wrap, this lets a row grow to fit a long wrapped note.
    cxGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    // The placeholder sits on the viewport rather than in a layout, so updateDeleteButton sizes it
    // and decides whether it shows.
    LabNoData = new QLabel(cxGrid->viewport());
    LabNoData->setAlignment(Qt::AlignCenter);
    layout->addWidget(cxGrid, 1);
    auto* buttons = new QHBoxLayout;
    cxBtnSaveEvtRequest = new QPushButton(this);
    cxButton1 = new QPushButton(this);
    sBitBtn1 = new QPushButton(this);
    sBitBtn2 = new QPushButton(this);
    buttons->addWidget(cxBtnSaveEvtRequest);
    buttons->addWidget(cxButton1);
    buttons->addStretch();
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(sBitBtn2);
    layout->addLayout(buttons);
    resize(760, 420);
    connect(cxBtnSaveEvtRequest, &QPushButton::clicked, this,
            &TVELDayinfo::cxBtnSaveEvtRequestClick);
    connect(cxButton1, &QPushButton::clicked, this, &TVELDayinfo::cxButton1Click);
    connect(sBitBtn1, &QPushButton::clicked, this, &TVELDayinfo::sBitBtn1Click);
    // Cancel rejects without writing anything; unsaved edits live only in the grid and in
    // changedRows_.
    connect(sBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Every item change arrives here, including those the code makes itself while filling;
    // filling_ is what tells them apart.
    connect(cxGrid, &QTableWidget::itemChanged, this, &TVELDayinfo::rowChanged);
}

QString TVELDayinfo::text(const char* id) const {
    return TVELDayinfo_Texts().text(QString::fromLatin1(id));
}

void TVELDayinfo::retranslate() {
    setWindowTitle(text("Caption"));
    cxGrid->setHorizontalHeaderLabels({text("ColDate"), text("ColText")});
    LabNoData->setText(text("NoData"));
    cxBtnSaveEvtRequest->setText(text("cxBtnSaveEvtRequest"));
    cxButton1->setText(text("cxButton1"));
    sBitBtn1->setText(text("sBitBtn1"));
    sBitBtn2->setText(text("sBitBtn2"));
}

void TVELDayinfo::showEvent(QShowEvent* event) {
    ui::TVELLeer_Modal::showEvent(event);
    FormShow();
}

void TVELDayinfo::FormShow() {
    readNotes();
}

void TVELDayinfo::readNotes() {
    const std::vector<scheduling::DayNote> notes = scheduling::ReadDayNotes(connection_);
    // Set before any item is written, so the itemChanged signals from setItem do not mark freshly
    // read rows as changed.
    filling_ = true;
    cxGrid->setRowCount(static_cast<int>(notes.size()));
    for (int row = 0; row < static_cast<int>(notes.size()); ++row) {
        setRow(row, notes[static_cast<std::size_t>(row)]);
    }
    filling_ = false;
    // After a read the grid matches the database, so no row is pending.
    changedRows_.clear();
    updateDeleteButton();
}

void TVELDayinfo::setRow(int row, const scheduling::DayNote& note) {
    auto* date = new QTableWidgetItem;
    // A note without a date is stored as an empty variant, so its cell shows blank and noteOfRow
    // gives back an invalid QDate.
    date->setData(Qt::EditRole, note.date.isValid() ? QVariant(note.date) : QVariant());
    date->setData(IdRole, note.id);
    cxGrid->setItem(row, ColDate, date);
    cxGrid->setItem(row, ColText, new QTableWidgetItem(note.text));
}

scheduling::DayNote TVELDayinfo::noteOfRow(int row) const {
    const QTableWidgetItem* date = cxGrid->item(row, ColDate);
    const QTableWidgetItem* info = cxGrid->item(row, ColText);
    // setRow creates both items of a row; the text item is still checked, and a missing one gives
    // an empty text.
    return {date->data(IdRole).toInt(), date->data(Qt::EditRole).toDate(),
            info ? info->text() : QString()};
}

void TVELDayinfo::rowChanged(QTableWidgetItem* item) {
    if (!filling_) {
        // changedRows_ is a set, so several edits to one row record it once.
        changedRows_.insert(item->row());
    }
}

void TVELDayinfo::updateDeleteButton() {
    cxButton1->setEnabled(cxGrid->rowCount() > 0);
    LabNoData->setVisible(cxGrid->rowCount() == 0);
    // The label is not in a layout, so it is resized to the viewport on every update to keep
    // covering it.
    LabNoData->resize(cxGrid->viewport()->size());
}

// A new note starts on today's date, the day notes are mostly written for.
void TVELDayinfo::cxBtnSaveEvtRequestClick() {
    // With no current row, currentRow gives -1, and the new row goes to the top.
    const int row = std::max(0, cxGrid->currentRow());
    filling_ = true;
    cxGrid->insertRow(row);
    setRow(row, {0, QDate::currentDate(), QString()});
    filling_ = false;
    // Rows at or below the insertion point move down one place, so their recorded numbers move
    // too. For example, changed rows {1, 4} with an insert at row 2 become {1, 5}, plus the new
    // row 2.
    std::set<int> shifted;
    for (const int changed : changedRows_) {
        shifted.insert(changed >= row ? changed + 1 : changed);
    }
    shifted.insert(row);
    changedRows_ = shifted;
    // Moves the current cell to the new row's text, where the note is written.
    cxGrid->setCurrentCell(row, ColText);
    updateDeleteButton();
}

void TVELDayinfo::cxButton1Click() {
    const int row = cxGrid->currentRow();
    if (row < 0) {
        return;
    }
    // A row with id 0 was never stored, so dropping it from the grid is enough, and the reread
    // does that.
    const std::int32_t id = noteOfRow(row).id;
    if (id != 0) {
        scheduling::DeleteDayNote(connection_, id);
    }
    // The reread also throws away every other unsaved edit and new row in the grid.
    readNotes();
}

void TVELDayinfo::sBitBtn1Click() {
    cxGrid->setCurrentIndex(QModelIndex()); // an open editor hands its text to the row
    // Rows are written in ascending order, and each row's id decides between insert and update.
    for (const int row : changedRows_) {
        const scheduling::DayNote note = noteOfRow(row);
        const QString label = ui::fieldLabel(text("ColText"));
        if (note.id == 0) {
            scheduling::InsertDayNote(connection_, note, label);
        } else {
            scheduling::UpdateDayNote(connection_, note, label);
        }
    }
    // Rereads so that the grid holds the stored state, including the ids of the inserted notes,
    // before the dialog is accepted.
    readNotes();
    accept();
}

} // namespace kestova::scheduler
