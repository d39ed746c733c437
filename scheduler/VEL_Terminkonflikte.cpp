/*
 * Finds stored appointments that conflict with their calendars' working-time rules over a chosen
 * period. The form offers a date range and a check list of calendars, read once from
 * SCHEDULER_RESOURCES_VIEW. "Prüfen" collects the bookings of the checked calendars from the
 * working-time store into a TConflictCheck. That check then runs StepSize bookings at a time, each
 * step started by a zero-delay single-shot timer so the progress bar can update. Its findings
 * become rows read from the database and shown in GR_Konflikt. Cancelling or closing resets
 * check_, and a step already queued sees the null check and stops.
 */
#include "scheduler/VEL_Terminkonflikte.h"

#include "data/QX_FBQuery.h"
#include "scheduler/VEL_Terminkonflikte_Lang.h"
#include "ui/ErrorDisplay.h"
#include "ui/GridColumns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kestova::scheduler {

namespace {

// Sorted by group, then name, then id, so calendars of one group sit together and calendars with
// the same name keep a stable order.
const char* const CalendarSql =
    "SELECT s.SR_RESOURCEID, s.SR_RESOURCENAME, s.SR_GROUP FROM SCHEDULER_RESOURCES_VIEW s "
    "ORDER BY s.SR_GROUP, s.SR_RESOURCENAME, s.SR_RESOURCEID";

// Caption text ids, one for each Column value in enum order. retranslate hands them to the header
// in array order, so a column added to the enum needs its id at the same position here.
constexpr const char* ColumnIds[] = {
    "GR_KonfliktDBSR_GROUP",         "GR_KonfliktDBSR_RESOURCENAME",
    "GR_KonfliktDBSC_EVENTSTARTTag", "GR_KonfliktDBSC_EVENTSTART",
    "GR_KonfliktDBSC_EVENTFINISH",   "GR_KonfliktDBSC_EVENTTITLE",
    "GR_KonfliktDBSC_EVENTNOTE",     "GR_KonfliktDBLINKED_TO_RESOURCE_ID"};

QDateEdit* dateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// The connection and the working times are held by reference, so both must outlive this window.
TVELTerminkonflikte::TVELTerminkonflikte(QMdiArea* area, data::TQXFBConnect& connection,
                                         const scheduling::TVELArbeitszeit& workingTimes)
    : ui::TVELLeer_MDI(area), connection_(connection), workingTimes_(workingTimes) {
    setObjectName(QStringLiteral("VELTerminkonflikte"));
    FormCreate();
}

TVELTerminkonflikte::~TVELTerminkonflikte() = default;

QString TVELTerminkonflikte::text(const char* id) const {
    return TVELTerminkonflikte_Texts().text(QString::fromLatin1(id));
}

// The build order is also the top-to-bottom layout order. readCalendars needs the list built by
// buildCalendarList, and retranslate runs last because it sets texts on every widget. The default
// period runs from today to one week ahead.
void TVELTerminkonflikte::FormCreate() {
    auto* layout = new QVBoxLayout(this);
    buildPeriod(*layout);
    buildCalendarList(*layout);
    buildButtons(*layout);
    cxPG = new QProgressBar(this);
    cxPG->setTextVisible(true);
    cxPG->setAlignment(Qt::AlignCenter);
    cxPG->setStyleSheet(QStringLiteral(
        "QProgressBar { color: navy; font-weight: bold; border: 1px solid gray; }"
        "QProgressBar::chunk { background-color: yellow; width: 6px; margin: 1px; }"));
    cxPG->hide();
    layout->addWidget(cxPG);
    buildGrid(*layout);
    const QDate today = QDate::currentDate();
    PrDateVon->setDate(today);
    PrDateBis->setDate(today.addDays(7));
    readCalendars();
    retranslate();
}

void TVELTerminkonflikte::buildPeriod(QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    LabPruefzeitraum = new QLabel(this);
    PrDateVon = dateEdit(this);
    BtnHeuteVon = new QPushButton(this);
    LabBis = new QLabel(this);
    PrDateBis = dateEdit(this);
    BtnHeuteBis = new QPushButton(this);
    for (QWidget* w : std::initializer_list<QWidget*>{LabPruefzeitraum, PrDateVon, BtnHeuteVon,
                                                      LabBis, PrDateBis, BtnHeuteBis}) {
        row->addWidget(w);
    }
    row->addStretch();
    layout.addLayout(row);
    connect(BtnHeuteVon, &QPushButton::clicked, this,
            [this] { PrDateVon->setDate(QDate::currentDate()); });
    connect(BtnHeuteBis, &QPushButton::clicked, this,
            [this] { PrDateBis->setDate(QDate::currentDate()); });
}

// The scroll area must stay the first item of the group box's layout, because readCalendars finds
// the check list through itemAt(0). The height cap makes a long list scroll instead of pushing the
// grid down.
void TVELTerminkonflikte::buildCalendarList(QBoxLayout& layout) {
    AW_Objekte = new QGroupBox(this);
    auto* box = new QVBoxLayout(AW_Objekte);
    auto* scroll = new QScrollArea(AW_Objekte);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new QWidget(scroll));
    new QGridLayout(scroll->widget());
    box->addWidget(scroll);
    AW_Objekte->setMaximumHeight(220);
    layout.addWidget(AW_Objekte);
}

// cxButton1 and BtnClose both close the window, but BtnClose starts hidden. BtnAbbrechen appears
// only while a check runs.
void TVELTerminkonflikte::buildButtons(QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    BtnPruefen = new QPushButton(this);
    BtnAbbrechen = new QPushButton(this);
    BtnAbbrechen->hide();
    cxButton1 = new QPushButton(this);
    BtnClose = new QPushButton(this);
    BtnClose->hide();
    row->addWidget(BtnPruefen);
    row->addWidget(BtnAbbrechen);
    row->addStretch();
    row->addWidget(cxButton1);
    row->addWidget(BtnClose);
    layout.addLayout(row);
    connect(BtnPruefen, &QPushButton::clicked, this, &TVELTerminkonflikte::BtnPruefenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TVELTerminkonflikte::BtnAbbrechenClick);
    connect(cxButton1, &QPushButton::clicked, this, &TVELTerminkonflikte::BtnCloseClick);
    connect(BtnClose, &QPushButton::clicked, this, &TVELTerminkonflikte::BtnCloseClick);
}

// The group and calendar columns have a fixed width of 150 and the last column stretches. Rows
// grow to fit wrapped text.
void TVELTerminkonflikte::buildGrid(QBoxLayout& layout) {
    GR_Konflikt = new QTableWidget(0, ColumnCount, this);
    GR_Konflikt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GR_Konflikt->setSelectionBehavior(QAbstractItemView::SelectRows);
    GR_Konflikt->setWordWrap(true);
    GR_Konflikt->verticalHeader()->hide();
    GR_Konflikt->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* header = GR_Konflikt->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (const int fixed : {GR_KonfliktDBSR_GROUP, GR_KonfliktDBSR_RESOURCENAME}) {
        header->setSectionResizeMode(fixed, QHeaderView::Fixed);
        GR_Konflikt->setColumnWidth(fixed, 150);
    }
    header->setStretchLastSection(true);
    ui::KeepCaptionsReadable(*GR_Konflikt);
    layout.addWidget(GR_Konflikt, 1);
}

// Item text: name and group; column-first in two columns as a check list fills them.
void TVELTerminkonflikte::readCalendars() {
    data::TQXFBQuery query(connection_);
    query.SQL = QString::fromLatin1(CalendarSql);
    query.ExecQuery();
    // The cast yields null if the scroll area is no longer item 0 of AW_Objekte's layout.
    QWidget* list = qobject_cast<QScrollArea*>(AW_Objekte->layout()->itemAt(0)->widget())->widget();
    for (; !query.Eof(); query.Next()) {
        auto* item = new QCheckBox(
            query.FieldByName(QStringLiteral("SR_RESOURCENAME")).toString() + QStringLiteral(" (") +
                query.FieldByName(QStringLiteral("SR_GROUP")).toString() + QLatin1Char(')'),
            list);
        // The calendar id is stored as the "tag" property, which is where checkedCalendars reads
        // it back.
        item->setProperty("tag", query.FieldByName(QStringLiteral("SR_RESOURCEID")).toInt());
        item->setChecked(true);
        calendarItems.push_back(item);
    }
    auto* grid = static_cast<QGridLayout*>(list->layout());
    // Rows is the count rounded up to half. For example, 5 calendars give 3 rows: items 0–2 fill
    // column 0 and items 3–4 fill column 1. With no calendars rows is 0, but the loop never runs,
    // so nothing is divided by zero.
    const int rows = static_cast<int>((calendarItems.size() + 1) / 2);
    for (int i = 0; i < static_cast<int>(calendarItems.size()); ++i) {
        grid->addWidget(calendarItems[static_cast<std::size_t>(i)], i % rows, i / rows);
    }
}

void TVELTerminkonflikte::retranslate() {
    setWindowTitle(text("Caption"));
    LabPruefzeitraum->setText(text("LabPruefzeitraum"));
    LabBis->setText(text("LabBis"));
    BtnHeuteVon->setText(text("BtnHeute"));
    BtnHeuteBis->setText(text("BtnHeute"));
    AW_Objekte->setTitle(text("AW_Objekte"));
    BtnPruefen->setText(text("BtnPruefen"));
    BtnAbbrechen->setText(text("BtnAbbrechen"));
    cxButton1->setText(text("cxButton1"));
    BtnClose->setText(text("BtnClose"));
    QStringList captions;
    for (const char* id : ColumnIds) {
        captions << text(id);
    }
    // The header captions are set in ColumnIds order.
    GR_Konflikt->setHorizontalHeaderLabels(captions);
    if (!rows_.empty()) {
        fillGrid(); // the messages follow the language
    }
}

std::vector<std::int32_t> TVELTerminkonflikte::checkedCalendars() const {
    std::vector<std::int32_t> ids;
    for (const QCheckBox* item : calendarItems) {
        if (item->isChecked()) {
            ids.push_back(item->property("tag").toInt());
        }
    }
    return ids;
}

// The bookings come from the scheduler's store, which holds every appointment, and
// are checked against it; the database is asked only for the treatments' types here
// and for the rows of the conflicts at the end.
void TVELTerminkonflikte::BtnPruefenClick() {
    // While a check runs, further clicks are ignored. The button is disabled then as well, but the
    // slot can be called directly.
    if (check_) {
        return;
    }
    rows_.clear();
    GR_Konflikt->setRowCount(0);
    // Until the bookings are gathered, the bar shows IDS_1 over a range of 0..1. Reading the types
    // and collecting the bookings both happen synchronously before the first step.
    cxPG->setRange(0, 1);
    cxPG->setValue(0);
    cxPG->setFormat(text("IDS_1"));
    cxPG->show();
    const scheduling::TreatmentTypes types = scheduling::ReadTreatmentTypes(connection_);
    check_ = std::make_unique<scheduling::TConflictCheck>(
        workingTimes_, scheduling::BookingsToCheck(workingTimes_.Store(), checkedCalendars(),
                                                   PrDateVon->date(), PrDateBis->date(), types));
    // The range is one more than the number of bookings, and showProgress never sets a value above
    // Total. For example, 1200 bookings give a range of 0..1201. With Total 0 the range is still
    // 0..1, not the 0..0 that QProgressBar shows as a busy indicator.
    cxPG->setRange(0, static_cast<int>(check_->Total()) + 1);
    BtnPruefen->setEnabled(false);
    BtnAbbrechen->show();
    // A zero-delay timer lets this click return before the first step runs.
    QTimer::singleShot(0, this, &TVELTerminkonflikte::nextStep);
}

void TVELTerminkonflikte::nextStep() {
    if (!check_) {
        return; // cancelled
    }
    // When Step reports done, the check finishes; otherwise the next step is queued behind the
    // pending window events.
    const bool done = check_->Step(StepSize);
    showProgress(check_->Checked(), check_->Total());
    if (done) {
        finishCheck();
    } else {
        QTimer::singleShot(0, this, &TVELTerminkonflikte::nextStep);
    }
}

void TVELTerminkonflikte::showProgress(std::size_t checked, std::size_t total) {
    cxPG->setFormat(text("IDS_7") + QString::number(checked) + text("IDS_8") +
                    QString::number(total));
    cxPG->setValue(static_cast<int>(checked));
}

// The findings are copied out before endCheck destroys the check. rows_ is assigned only once the
// database read returns; otherwise it keeps the empty state set at the start of the check.
void TVELTerminkonflikte::finishCheck() {
    cxPG->setFormat(text("IDS_10"));
    const std::vector<scheduling::ConflictFinding> findings = check_->Findings();
    endCheck();
    ui::runGuarded([&] { rows_ = scheduling::ReadConflictRows(connection_, findings); });
    fillGrid();
}

void TVELTerminkonflikte::BtnAbbrechenClick() {
    endCheck();
}

// This is shared by finishing, cancelling and closing. Resetting check_ is what ends the chain of
// steps.
void TVELTerminkonflikte::endCheck() {
    check_.reset();
    cxPG->hide();
    BtnAbbrechen->hide();
    BtnPruefen->setEnabled(true);
}

// Date and times are shown each in its own short format, whatever length the
// workstation's date text has.
void TVELTerminkonflikte::fillGrid() {
    // A default-constructed QLocale uses the application's default locale. Start and finish are
    // converted from naive milliseconds, and their date and times are formatted separately.
    const QLocale locale;
    // setRowCount drops the old rows. The table takes ownership of each new item.
    GR_Konflikt->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const scheduling::ConflictRow& row = rows_[static_cast<std::size_t>(r)];
        const QDateTime start = data::fromNaiveMs(row.start);
        const QStringList cells = {
            row.group,
            row.resourceName,
            locale.toString(start.date(), QLocale::ShortFormat),
            locale.toString(start.time(), QLocale::ShortFormat),
            locale.toString(data::fromNaiveMs(row.finish).time(), QLocale::ShortFormat),
            row.title,
            row.note,
            scheduling::TVELArbeitszeit::CheckResultText(row.result)};
        // cells holds one entry per Column, so index c stays within its eight entries. The last
        // column shows the check result's text.
        for (int c = 0; c < ColumnCount; ++c) {
            GR_Konflikt->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
}

// Any running check is stopped first. Then the window closes its MDI frame if it has one, and
// otherwise closes itself.
void TVELTerminkonflikte::BtnCloseClick() {
    endCheck();
    if (QWidget* frame = subWindow()) {
        frame->close();
    } else {
        close();
    }
}

} // namespace kestova::scheduler
