/*
 * Lists the appointments of a date range, for all calendars or for one, prints the visible
 * columns, and hands back an appointment picked by a double click. The constructor only builds
 * widgets. The first show fills the calendar box, the treatment and status titles and today's
 * dates, then RunList reads the rows into rows_ and fillGrid turns each row into thirteen text
 * cells. A change of calendar or OK reruns the list, while a changed date only warns when it is
 * empty. A double click copies the row's id, start and person into result_ and accepts.
 */
#include "scheduler/VEL_EventList.h"

#include "data/DialogService.h"
#include "scheduler/VEL_EventList_Lang.h"
#include "ui/ColumnChooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace kestova::scheduler {

namespace {

// These are the text ids of the column captions, in the order of the Column enum, and retranslate
// relies on that match. A new column needs an entry here, in the enum and in the text table.
constexpr const char* ColumnIds[] = {
    "cxGridEventListDATE",           "cxGridEventListSC_EVENTSTART",
    "cxGridEventListSC_EVENTFINISH", "cxGridEventListPE",
    "cxGridEventListPATIENT",        "cxGridEventListGESCHLECHT",
    "cxGridEventListGEBURTSDATUM",   "cxGridEventListSC_EVENTSUBJECT",
    "cxGridEventListPH_TREATMENTID", "cxGridEventListSTATUS",
    "cxGridEventListResourceNames",  "cxGridEventListSC_EVENTID",
    "cxGridEventListKalender"};

QDateEdit* dateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    // This blank text is shown while the date equals the minimum date, which is the state IsEmpty
    // treats as no date.
    edit->setSpecialValueText(QStringLiteral(" "));
    // The first of January 1900 serves as the empty marker: stepping or typing down to it blanks
    // the field.
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}

} // namespace

TVELEventList::TVELEventList(data::TQXFBConnect& connection, QWidget* parent)
    : ui::TVELLeer_Modal(parent), connection_(connection) {
    setObjectName(QStringLiteral("VELEventList"));
    auto* layout = new QVBoxLayout(this);
    buildFilter(*layout);
    buildGrid(*layout);
    auto* buttons = new QHBoxLayout;
    LabFooter = new QLabel(this);
    cxBtnPrint = new QPushButton(this);
    cxBtnClose = new QPushButton(this);
    buttons->addWidget(LabFooter);
    buttons->addStretch();
    buttons->addWidget(cxBtnPrint);
    buttons->addWidget(cxBtnClose);
    layout->addLayout(buttons);
    resize(1100, 650);
    connect(cxBtnPrint, &QPushButton::clicked, this, &TVELEventList::cxBtnPrintClick);
    connect(cxBtnClose, &QPushButton::clicked, this, &TVELEventList::cxBtnCloseClick);
}

void TVELEventList::buildFilter(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    LabResource = new QLabel(this);
    cxLCBResource = new QComboBox(this);
    cxLCBResource->setMinimumWidth(220);
    LabStart = new QLabel(this);
    EditStart = dateEdit(this);
    LabFinish = new QLabel(this);
    EditFinish = dateEdit(this);
    cxButton1 = new QPushButton(this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabResource, cxLCBResource, LabStart, EditStart, LabFinish, EditFinish, cxButton1}) {
        row->addWidget(w);
    }
    row->addStretch();
    layout.addLayout(row);
    connect(cxButton1, &QPushButton::clicked, this, &TVELEventList::cxButton1Click);
    connect(EditStart, &QDateEdit::dateChanged, this,
            &TVELEventList::EditStartPropertiesEditValueChanged);
    connect(EditFinish, &QDateEdit::dateChanged, this,
            &TVELEventList::EditFinishPropertiesEditValueChanged);
}

void TVELEventList::buildGrid(QVBoxLayout& layout) {
    cxGridEventList = new QTableWidget(0, ColumnCount, this);
    // The grid is read-only, because a double click picks the row rather than editing it.
    cxGridEventList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridEventList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridEventList->verticalHeader()->hide();
    // The id and calendar columns are filled but hidden, and the print-out leaves hidden columns
    // out as well.
    cxGridEventList->setColumnHidden(SC_EVENTID, true);
    cxGridEventList->setColumnHidden(Kalender, true);
    ui::LetUserHideColumns(*cxGridEventList);
    // Captions and values are read whole; the grid scrolls sideways when they do not fit.
    cxGridEventList->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGridEventList->horizontalHeader()->setStretchLastSection(true);
    layout.addWidget(cxGridEventList, 1);
    connect(cxGridEventList, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { cxGridEventListCellDblClick(row); });
}

QString TVELEventList::text(const char* id) const {
    return TVELEventList_Texts().text(QString::fromLatin1(id));
}

void TVELEventList::retranslate() {
    setWindowTitle(text("Caption"));
    LabResource->setText(text("LabResource"));
    LabStart->setText(text("LabStart"));
    LabFinish->setText(text("LabFinish"));
    cxButton1->setText(text("cxButton1"));
    cxBtnPrint->setText(text("cxBtnPrint"));
    cxBtnClose->setText(text("cxBtnClose"));
    QStringList captions;
    for (const char* id : ColumnIds) {
        captions << text(id);
    }
    cxGridEventList->setHorizontalHeaderLabels(captions);
}

void TVELEventList::showEvent(QShowEvent* event) {
    ui::TVELLeer_Modal::showEvent(event);
    // The lists are filled on the first show only, so later shows of the same object keep the
    // user's filter and rows.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TVELEventList::FormShow() {
    // There is no choice until a double click, so a dialog that is closed or cancelled leaves
    // eventId at 0.
    result_ = {};
    // Blocked so that clearing and refilling the box fires no change signal while the box is
    // half-filled.
    const QSignalBlocker blocker(cxLCBResource);
    cxLCBResource->clear();
    for (const scheduling::EventListCalendar& c :
         scheduling::ReadEventListCalendars(connection_, text("IDS_5"))) {
        cxLCBResource->addItem(c.name, c.id);
    }
    treatments_ = scheduling::ReadTreatmentTitles(connection_);
    statuses_ = scheduling::ReadStatusTitles(connection_);
    {
        // Blocked so that the date handlers do not run while the filter is being set up.
        const QSignalBlocker start(EditStart), finish(EditFinish);
        EditStart->setDate(QDate::currentDate());
        EditFinish->setDate(QDate::currentDate());
    }
    cxLCBResource->setCurrentIndex(0);
    // Connected only after the first fill and selection, so the setup above triggers no reload;
    // UniqueConnection keeps a second FormShow from doubling the connection.
    connect(cxLCBResource, &QComboBox::currentIndexChanged, this,
            &TVELEventList::cxLCBResourcePropertiesEditValueChanged, Qt::UniqueConnection);
    RunList();
}

bool TVELEventList::IsEmpty(const QDateEdit& edit) {
    // The minimum date is the marker, so any change to an edit's minimum changes what counts as
    // empty.
    return edit.date() == edit.minimumDate();
}

// Del empties the calendar choice, which then lists all calendars.
void TVELEventList::keyPressEvent(QKeyEvent* event) {
    // Only while the calendar box has focus; elsewhere, Delete keeps its usual handling.
    if (event->key() == Qt::Key_Delete && cxLCBResource->hasFocus()) {
        cxLCBResource->setCurrentIndex(0);
        return;
    }
    ui::TVELLeer_Modal::keyPressEvent(event);
}

void TVELEventList::RunList() {
    // Both dates are required here, but the start is not compared with the finish.
    if (IsEmpty(*EditStart) || IsEmpty(*EditFinish)) {
        data::showMessage(text("IDS_7"), data::DialogIcon::Warning);
        return;
    }
    rows_.clear();
    // An entry without data gives 0 here.
    const std::int32_t resourceId = cxLCBResource->currentData().toInt();
    rows_ =
        scheduling::ReadEventList(connection_, resourceId, EditStart->date(), EditFinish->date());
    fillGrid();
}

QStringList TVELEventList::cellsOf(const scheduling::EventListRow& row) const {
    const QLocale locale;
    // Start and finish are stored as naive milliseconds and turned back into a local date and time
    // here.
    const QDateTime start = data::fromNaiveMs(row.start);
    // A key without a title shows as an empty cell.
    const auto lookUp = [](const auto& titles, auto key) {
        const auto found = titles.find(key);
        return found == titles.end() ? QString() : found->second;
    };
    // The captions promise hours and minutes, whatever the workstation's time format adds.
    const QString hoursMinutes = QStringLiteral("HH:mm");
    // The cells must follow the Column enum order, because fillGrid writes cell c into column c.
    return {locale.toString(start.date(), QLocale::ShortFormat),
            start.time().toString(hoursMinutes),
            data::fromNaiveMs(row.finish).time().toString(hoursMinutes),
            row.patientEvent ? text("IDS_8") : text("IDS_6"),
            row.patient,
            row.sex,
            row.birthDate.isValid() ? row.birthDate.toString(QStringLiteral("dd.MM.yyyy"))
                                    : QString(),
            row.subject,
            lookUp(treatments_, row.treatmentId),
            row.statusId ? lookUp(statuses_, *row.statusId) : QString(),
            row.resourceNames,
            QString::number(row.eventId),
            row.resourceId ? cxLCBResource->itemText(cxLCBResource->findData(row.resourceId))
                           : QString()};
}

void TVELEventList::fillGrid() {
    // setItem replaces the old items, which the table deletes, so refilling does not pile up
    // items.
    cxGridEventList->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const QStringList cells = cellsOf(rows_[static_cast<std::size_t>(r)]);
        for (int c = 0; c < ColumnCount; ++c) {
            cxGridEventList->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    // The footer shows the number of rows, or the no-data text when the list is empty.
    LabFooter->setText(rows_.empty() ? text("NoData") : QString::number(rows_.size()));
}

void TVELEventList::cxLCBResourcePropertiesEditValueChanged() {
    RunList();
}

void TVELEventList::cxButton1Click() {
    RunList();
}

void TVELEventList::warnIfEmpty(const QDateEdit& edit) {
    if (IsEmpty(edit)) {
        data::showMessage(text("IDS_7"), data::DialogIcon::Warning);
    }
}

// A changed date only warns here; the list itself is rerun by OK or by a change of calendar.
void TVELEventList::EditStartPropertiesEditValueChanged() {
    warnIfEmpty(*EditStart);
}

void TVELEventList::EditFinishPropertiesEditValueChanged() {
    warnIfEmpty(*EditFinish);
}

void TVELEventList::cxGridEventListCellDblClick(int row) {
    // A row index outside rows_ is ignored.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return;
    }
    const scheduling::EventListRow& chosen = rows_[static_cast<std::size_t>(row)];
    result_ = {chosen.eventId, chosen.eventStart, chosen.personId};
    accept();
}

QString TVELEventList::PrintTitle() const {
    const QLocale locale;
    // Eight spaces separate the calendar name from the period, and the print-out keeps them
    // visible.
    return text("IDS_1") + cxLCBResource->currentText() + QString(8, QLatin1Char(' ')) +
           text("IDS_2") + locale.toString(EditStart->date(), QLocale::ShortFormat) +
           QLatin1Char(' ') + text("IDS_3") +
           locale.toString(EditFinish->date(), QLocale::ShortFormat);
}

// The print-out is the list's visible columns as a table under its title.
void TVELEventList::cxBtnPrintClick() {
    // HTML collapses runs of spaces, so each pair becomes a non-breaking space plus a space; the
    // eight-space gap turns into four such pairs and keeps its width.
    QString html = QStringLiteral("<h3>%1</h3><table border=1 cellspacing=0 cellpadding=2><tr>")
                       .arg(PrintTitle().toHtmlEscaped().replace(QStringLiteral("  "),
                                                                 QStringLiteral("&nbsp; ")));
    for (int c = 0; c < ColumnCount; ++c) {
        if (!cxGridEventList->isColumnHidden(c)) {
            // Headings are printed only for the columns the user can see, in the same way as the
            // cells below.
            html += QStringLiteral("<th>%1</th>")
                        .arg(cxGridEventList->horizontalHeaderItem(c)->text().toHtmlEscaped());
        }
    }
    html += QStringLiteral("</tr>");
    for (int r = 0; r < cxGridEventList->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < ColumnCount; ++c) {
            if (!cxGridEventList->isColumnHidden(c)) {
                html += QStringLiteral("<td>%1</td>")
                            .arg(cxGridEventList->item(r, c)->text().toHtmlEscaped());
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QTextDocument document;
    document.setHtml(html);
    // Landscape, because the list has many columns.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // The lambda holds the document by reference, which stays valid because exec returns before
    // the document goes out of scope; the preview can ask for the pages more than once.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&document](QPrinter* target) { document.print(target); });
    preview.exec();
}

void TVELEventList::cxBtnCloseClick() {
    // Closing rejects, and result_ keeps whatever it held, which is eventId 0 unless a row was
    // picked.
    reject();
}

} // namespace kestova::scheduler
