// The editor's components, their layout and texts.

#include "appointments/VEL_EventEdit.h"

#include "appointments/VEL_EventEdit_Lang.h"
#include "ui/ErrorDisplay.h"
#include "ui/TextLimits.h"
#include "ui/VEL_Styles.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

namespace kestova::appointments {

namespace {

// A click on a picture or a label that acts like a link.
class TClickFilter : public QObject {
public:
    // The filter's parent is the watched label, so the filter goes with it.
    TClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A release of any mouse button triggers the action, and the event is consumed so the
        // label never sees it; all other events pass on.
        if (event->type() == QEvent::MouseButtonRelease) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

namespace {

// Fixed pixel height of both note memos.
constexpr int NoteHeight = 70;
constexpr int PatientInfoLines = 4;

QPushButton* button(QWidget* parent, const char* name) {
    auto* pushButton = new QPushButton(parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    // Off, so that in a dialog the button does not become the default button on focus and Enter in
    // a field does not press it.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* caption) {
    QPushButton* pushButton = button(parent, name);
    pushButton->setText(QString::fromLatin1(caption));
    // A fixed 26 by 24 pixels, enough for a one-character caption such as + or -.
    pushButton->setFixedSize(26, 24);
    return pushButton;
}

QDateTimeEdit* startEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Naive wall-clock values: shown as they are, never through a time zone.
    edit->setTimeSpec(Qt::UTC);
    // The date part follows DateEditFormat; the time is always 24-hour hours and minutes.
    edit->setDisplayFormat(DateEditFormat() + QStringLiteral(" HH:mm"));
    // The drop-down sets the date; its clicks are caught in the wiring below to run the close-up
    // handlers.
    edit->setCalendarPopup(true);
    return edit;
}

QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedHeight(NoteHeight);
    // QPlainTextEdit has no length limit of its own; limitLength caps it at EventNoteLength.
    ui::limitLength(*edit, scheduling::EventNoteLength);
    return edit;
}

// "+" and "-" after the caption of the calendar rows.
QHBoxLayout* rowButtons(QLabel* caption, QPushButton* add, QPushButton* remove) {
    auto* line = new QHBoxLayout;
    line->addWidget(caption);
    line->addWidget(add);
    line->addWidget(remove);
    // The stretch keeps the two buttons right beside the caption.
    line->addStretch();
    return line;
}

QHBoxLayout* closingButtons(QPushButton* remove, QPushButton* save, QPushButton* cancel) {
    auto* line = new QHBoxLayout;
    line->addWidget(remove);
    // Delete stands alone at the left, save and cancel at the right.
    line->addStretch();
    line->addWidget(save);
    line->addWidget(cancel);
    return line;
}

} // namespace

TVELEventEdit::TVELEventEdit(QWidget* panel, IEventEditHost& host, data::TQXFBConnect& connection,
                             const scheduling::TVELArbeitszeit& workingTimes)
    : ui::TVELLeer_Form(panel), host_(host), connection_(connection), workingTimes_(workingTimes) {
    setObjectName(QStringLiteral("TVELEventEdit"));
    // Rows reads Draft by reference. Both grids' views sit on this one model: the patient grid's
    // sorted by time, the internal grid's in draft order.
    Rows = new TEventRowsModel(Draft, this);
    PatientRowsView = new TEventRowsView(*Rows, true, this);
    InternRowsView = new TEventRowsView(*Rows, false, this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Three tabs across the panel; a language with longer captions shortens them.
    PageControl->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));
    PageControl->tabBar()->setUsesScrollButtons(false);
    PageControl->tabBar()->setElideMode(Qt::ElideRight);
    PageControl->tabBar()->setExpanding(true);
    // The pages come after the views, because the grids made in them are given PatientRowsView and
    // InternRowsView.
    createPatientPage();
    createInternPage();
    createSearchPage();
    GroupBoxDuration = new TDurationPopup(this);
    // The popup's three spin boxes are also reachable under the editor's own names.
    DauerTage = GroupBoxDuration->DauerTage;
    DauerStunden = GroupBoxDuration->DauerStunden;
    DauerMinuten = GroupBoxDuration->DauerMinuten;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl);
    // Wiring follows only once every widget, the popup included, exists.
    connectPatientPage();
    connectInternPage();
    connectSearchPage();
    connect(PageControl, &QTabWidget::currentChanged, this, &TVELEventEdit::pageChanged);
    // Closing the duration popup hands its value back through this handler.
    connect(GroupBoxDuration, &TDurationPopup::closedUp, this,
            &TVELEventEdit::GR_linked_to_resourceDBDAUERPropertiesCloseUp);
    // Any cell accepted by a grid counts as an unsaved change.
    connect(Rows, &TEventRowsModel::rowEdited, this, [this] { markModified(); });
    // Widgets are created without captions; retranslate gives them all their texts.
    retranslate();
    UpdateSaveButtons();
}

TVELEventEdit::~TVELEventEdit() = default;

QString TVELEventEdit::text(const char* id) const {
    // Looks the id up in the editor's text table; ids are object names, or name.Hint for a
    // tooltip.
    return TVELEventEdit_Texts().text(QString::fromLatin1(id));
}

// ---------------------------------------------------------------- pages

void TVELEventEdit::createPatientPage() {
    TS_EventPatient = new QWidget(PageControl);
    TS_EventPatient->setObjectName(QStringLiteral("TS_EventPatient"));
    // The tab starts without a caption; retranslate sets it.
    PageControl->addTab(TS_EventPatient, QString());
    QWidget* page = TS_EventPatient;

    PatientNAME = new QLineEdit(page);
    PatientNAME->setObjectName(QStringLiteral("PatientNAME"));
    PatientNAME->setReadOnly(true);
    QFont bold = PatientNAME->font();
    bold.setBold(true);
    PatientNAME->setFont(bold);
    cxImagLupe = new QLabel(page);
    // A stock dialog icon at 20 pixels serves as the picture; connectPatientPage gives it a click
    // filter, and the pointing cursor marks it as clickable.
    cxImagLupe->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(20));
    cxImagLupe->setCursor(Qt::PointingHandCursor);
    LabOpenPatientManager = new QLabel(page);
    // Starts hidden; it shares the picture's click action.
    LabOpenPatientManager->hide();
    BtnRemovePatient = smallButton(page, "BtnRemovePatient", "-");
    PatientInfo = new QPlainTextEdit(page);
    PatientInfo->setObjectName(QStringLiteral("PatientInfo"));
    PatientInfo->setReadOnly(true);
    // Four lines plus 18 pixels for frame and margins: with a line spacing of 16, the box is
    // 16*4+18 = 82 pixels high.
    PatientInfo->setFixedHeight(PatientInfo->fontMetrics().lineSpacing() * PatientInfoLines + 18);
    PatientInfo->setAutoFillBackground(true);

    LabSubject = new QLabel(page);
    SC_EVENTSUBJECT = new QLineEdit(page);
    SC_EVENTSUBJECT->setObjectName(QStringLiteral("SC_EVENTSUBJECT"));
    // Same limit as the internal title: EventSubjectLength characters.
    SC_EVENTSUBJECT->setMaxLength(scheduling::EventSubjectLength);
    LabTreatment = new QLabel(page);
    LCB_SelTreat = new TPopupComboBox(page);
    LCB_SelTreat->setObjectName(QStringLiteral("LCB_SelTreat"));
    // The drop-down list may be wider than the field, at least 241 pixels.
    LCB_SelTreat->view()->setMinimumWidth(241);
    cxCheckBoxEventEditFilterTreatment = new QCheckBox(page);
    // The treatment filter starts on.
    cxCheckBoxEventEditFilterTreatment->setChecked(true);
    LabStart = new QLabel(page);
    StartEdit = startEdit(page, "StartEdit");
    LabCalendars = new QLabel(page);
    BtnEventResourceAdd = smallButton(page, "BtnEventResourceAdd", "+");
    BtnEventResourceRemove = smallButton(page, "BtnEventResourceRemove", "-");
    GR_linked_to_resourceDB = createRowsGrid(page, PatientRowsView);
    GR_linked_to_resourceDB->setObjectName(QStringLiteral("GR_linked_to_resourceDB"));
    for (int column :
         {TEventRowsModel::StartDate, TEventRowsModel::EndDate, TEventRowsModel::EndTime}) {
        // The patient grid shows times only: the day comes from StartEdit, and an end on a later
        // day is marked by the suffix in EndTimeWithDays.
        GR_linked_to_resourceDB->setColumnHidden(column, true);
    }
    // The group column starts 110 pixels wide here and 60 on the internal page.
    sizeGridColumns(GR_linked_to_resourceDB, 110);
    BtnEventSearch = button(page, "BtnEventSearch");
    // Handing an appointment over to the request list comes with the request list.
    BtnRequestEvt = button(page, "BtnRequestEvt");
    LabNote = new QLabel(page);
    dxMemEventInfo = memo(page, "dxMemEventInfo");
    BtnDeletePatientEvent = button(page, "BtnDeletePatientEvent");
    BtnDeletePatientEvent->setEnabled(false);
    BtnSavePatientevent = button(page, "BtnSavePatientevent");
    cxBtnCanclePatientevent = button(page, "cxBtnCanclePatientevent");

    auto* patientLine = new QHBoxLayout;
    // The name takes all spare width; the picture, label and button keep their size.
    patientLine->addWidget(PatientNAME, 1);
    patientLine->addWidget(cxImagLupe);
    patientLine->addWidget(LabOpenPatientManager);
    patientLine->addWidget(BtnRemovePatient);
    auto* form = new QFormLayout;
    form->addRow(LabSubject, SC_EVENTSUBJECT);
    form->addRow(LabTreatment, LCB_SelTreat);
    form->addRow(cxCheckBoxEventEditFilterTreatment);
    form->addRow(LabStart, StartEdit);
    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(BtnEventSearch);
    searchLine->addWidget(BtnRequestEvt);
    searchLine->addStretch();
    auto* column = new QVBoxLayout(page);
    column->addLayout(patientLine);
    column->addWidget(PatientInfo);
    column->addLayout(form);
    column->addLayout(rowButtons(LabCalendars, BtnEventResourceAdd, BtnEventResourceRemove));
    // The grid is the only part that grows with the page.
    column->addWidget(GR_linked_to_resourceDB, 1);
    column->addLayout(searchLine);
    column->addWidget(LabNote);
    column->addWidget(dxMemEventInfo);
    column->addLayout(
        closingButtons(BtnDeletePatientEvent, BtnSavePatientevent, cxBtnCanclePatientevent));
}

void TVELEventEdit::createInternPage() {
    TS_Intern = new QWidget(PageControl);
    TS_Intern->setObjectName(QStringLiteral("TS_Intern"));
    PageControl->addTab(TS_Intern, QString());
    QWidget* page = TS_Intern;

    LabTitle = new QLabel(page);
    TEEvtTitle = new QLineEdit(page);
    TEEvtTitle->setObjectName(QStringLiteral("TEEvtTitle"));
    TEEvtTitle->setMaxLength(scheduling::EventSubjectLength);
    cxDBCheckBox1 = new QCheckBox(page);
    cxDBCheckBox1->setObjectName(QStringLiteral("cxDBCheckBox1"));
    AllDay = new QCheckBox(page);
    AllDay->setObjectName(QStringLiteral("AllDay"));
    LabStartIntern = new QLabel(page);
    StartEditIntern = startEdit(page, "StartEditIntern");
    LabCalendarsIntern = new QLabel(page);
    cxButton2 = smallButton(page, "cxButton2", "+");
    cxButton1 = smallButton(page, "cxButton1", "-");
    // A banded header replaces the grid's own; translateGrids sets bands over the start and end
    // columns.
    GR_AllgDBHeader = new ui::TBandedHeader(page);
    GR_AllgDB = createRowsGrid(page, InternRowsView);
    GR_AllgDB->setObjectName(QStringLiteral("GR_AllgDB"));
    // Must follow createRowsGrid, since it swaps the header of the grid made there.
    GR_AllgDB->setHorizontalHeader(GR_AllgDBHeader);
    // The internal grid shows the end as separate date and time, so the +days column is hidden.
    GR_AllgDB->setColumnHidden(TEventRowsModel::EndTimeWithDays, true);
    sizeGridColumns(GR_AllgDB, 60);
    LabNoteIntern = new QLabel(page);
    cxmemo = memo(page, "cxmemo");
    // Internal appointments are deleted from the scheduler's context menu.
    cxBtnDeleteEvent = button(page, "cxBtnDeleteEvent");
    cxBtnDeleteEvent->setEnabled(false);
    cxBtnSaveEvt = button(page, "cxBtnSaveEvt");
    cxBtnCancelEvt = button(page, "cxBtnCancelEvt");

    auto* form = new QFormLayout;
    form->addRow(LabTitle, TEEvtTitle);
    form->addRow(cxDBCheckBox1);
    form->addRow(AllDay);
    form->addRow(LabStartIntern, StartEditIntern);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    column->addLayout(rowButtons(LabCalendarsIntern, cxButton2, cxButton1));
    column->addWidget(GR_AllgDB, 1);
    column->addWidget(LabNoteIntern);
    column->addWidget(cxmemo);
    column->addLayout(closingButtons(cxBtnDeleteEvent, cxBtnSaveEvt, cxBtnCancelEvt));
}

// Above the splitter what to search, below it what was found.
void TVELEventEdit::createSearchPage() {
    TS_Search = new QWidget(PageControl);
    TS_Search->setObjectName(QStringLiteral("TS_Search"));
    PageControl->addTab(TS_Search, QString());
    // The search list takes its calendar names from Rows, so Rows must already exist.
    MEM_SUResources = new TSearchListModel(*Rows, this);
    MEM_SUResult = new TSlotResultModel(this);
    SearchSplitter = new QSplitter(Qt::Vertical, TS_Search);
    // Neither half can be dragged shut.
    SearchSplitter->setChildrenCollapsible(false);
    SearchSplitter->addWidget(createSearchInputs());
    SearchSplitter->addWidget(createSearchResults());
    // Spare height goes three parts to the inputs and two to the results.
    SearchSplitter->setStretchFactor(0, 3);
    SearchSplitter->setStretchFactor(1, 2);
    auto* column = new QVBoxLayout(TS_Search);
    column->addWidget(SearchSplitter);
}

QWidget* TVELEventEdit::createSearchInputs() {
    auto* inputs = new QWidget(SearchSplitter);
    LabSUPackage = new QLabel(inputs);
    SU_Pachage = new TPopupComboBox(inputs);
    SU_Pachage->setObjectName(QStringLiteral("SU_Pachage"));
    SU_Pachage->view()->setMinimumWidth(300);
    LabSUAbTag = new QLabel(inputs);
    SUAbTag = new QDateEdit(inputs);
    SUAbTag->setObjectName(QStringLiteral("SUAbTag"));
    SUAbTag->setDisplayFormat(DateEditFormat());
    SUAbTag->setCalendarPopup(true);
    LabSUCalendars = new QLabel(inputs);
    BtnSUAdd = smallButton(inputs, "BtnSUAdd", "+");
    BtnSUDel = smallButton(inputs, "BtnSUDel", "-");
    // These two create SUFE and GR_SUDB, which the layouts below place, so they must run first.
    QVBoxLayout* days = createSearchDays(inputs);
    createSearchListGrid(inputs);
    cxBtnSearchEvent = button(inputs, "cxBtnSearchEvent");

    auto* form = new QFormLayout;
    form->addRow(LabSUPackage, SU_Pachage);
    form->addRow(LabSUAbTag, SUAbTag);
    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(SUFE);
    searchLine->addStretch();
    searchLine->addWidget(cxBtnSearchEvent);
    auto* column = new QVBoxLayout(inputs);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addLayout(days);
    column->addLayout(rowButtons(LabSUCalendars, BtnSUAdd, BtnSUDel));
    column->addWidget(GR_SUDB, 1);
    column->addLayout(searchLine);
    return inputs;
}

// How many days from the first and on which weekdays; the holiday box goes beside the
// search button.
QVBoxLayout* TVELEventEdit::createSearchDays(QWidget* parent) {
    LabSUAnzTage = new QLabel(parent);
    SUAnzTage = new QSpinBox(parent);
    SUAnzTage->setObjectName(QStringLiteral("SUAnzTage"));
    // From one day up to 366, two weeks at first.
    SUAnzTage->setRange(1, 366);
    SUAnzTage->setValue(14);
    LabSUAnzTageEnd = new QLabel(parent);
    auto* count = new QHBoxLayout;
    count->addWidget(LabSUAnzTage);
    count->addWidget(SUAnzTage);
    count->addWidget(LabSUAnzTageEnd);
    count->addStretch();
    // One table creates and names all eight boxes, each entry pointing at the member to fill; SUFE
    // is placed beside the search button rather than in this row.
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&SUMO, "SUMO"}, {&SUDI, "SUDI"}, {&SUMI, "SUMI"}, {&SUDO, "SUDO"},
        {&SUFR, "SUFR"}, {&SUSA, "SUSA"}, {&SUSO, "SUSO"}, {&SUFE, "SUFE"}};
    for (const auto& [box, name] : boxes) {
        *box = new QCheckBox(parent);
        (*box)->setObjectName(QString::fromLatin1(name));
    }
    auto* weekdays = new QHBoxLayout;
    for (QCheckBox* box : weekdayBoxes()) {
        weekdays->addWidget(box);
    }
    weekdays->addStretch();
    // SUMO through SUFR start checked; SUSA, SUSO and SUFE start unchecked.
    for (QCheckBox* workday : {SUMO, SUDI, SUMI, SUDO, SUFR}) {
        workday->setChecked(true);
    }
    auto* days = new QVBoxLayout;
    days->addLayout(count);
    days->addLayout(weekdays);
    return days;
}

void TVELEventEdit::createSearchListGrid(QWidget* parent) {
    GR_SUDB = new QTableView(parent);
    GR_SUDB->setObjectName(QStringLiteral("GR_SUDB"));
    // The list model was made in createSearchPage before this runs.
    GR_SUDB->setModel(MEM_SUResources);
    GR_SUDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    GR_SUDB->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a cell starts editing, besides a double-click, the edit key and a click on
    // a selected cell.
    GR_SUDB->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    GR_SUDB->verticalHeader()->hide();
    GR_SUDB->verticalHeader()->setDefaultSectionSize(22);
    // The calendar cell picks from the editor's calendar list held by Rows.
    GR_SUDB->setItemDelegateForColumn(TSearchListModel::Calendar,
                                      new TCalendarDelegate(*Rows, GR_SUDB));
    // Length runs from 5 to 1440 minutes, a full day, in steps of 5.
    GR_SUDB->setItemDelegateForColumn(TSearchListModel::Length,
                                      new TMinutesDelegate(5, 1440, 5, GR_SUDB));
    // Offset after the start runs from 0 to 10080 minutes, seven days, in steps of 5.
    GR_SUDB->setItemDelegateForColumn(TSearchListModel::Offset,
                                      new TMinutesDelegate(0, 7 * 1440, 5, GR_SUDB));
    // The two numbers keep their captions readable; the calendar's name takes the rest.
    QHeaderView* header = GR_SUDB->horizontalHeader();
    header->setSectionResizeMode(TSearchListModel::Calendar, QHeaderView::Stretch);
    header->setSectionResizeMode(TSearchListModel::Length, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TSearchListModel::Offset, QHeaderView::ResizeToContents);
    header->setTextElideMode(Qt::ElideRight);
}

QWidget* TVELEventEdit::createSearchResults() {
    auto* results = new QWidget(SearchSplitter);
    LabSUResult = new QLabel(results);
    QFont bold = LabSUResult->font();
    bold.setBold(true);
    LabSUResult->setFont(bold);
    GR_SUTerminDB = new QTreeView(results);
    GR_SUTerminDB->setObjectName(QStringLiteral("GR_SUTerminDB"));
    GR_SUTerminDB->setModel(MEM_SUResult);
    // Results are only chosen, never edited.
    GR_SUTerminDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GR_SUTerminDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    GR_SUTerminDB->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height let the tree skip measuring each row, which helps with long result lists.
    GR_SUTerminDB->setUniformRowHeights(true);
    cxBtnSearchClose = button(results, "cxBtnSearchClose");
    BtnTakeResult = button(results, "BtnTakeResult");
    // Starts disabled, as nothing has been found yet.
    BtnTakeResult->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cxBtnSearchClose);
    buttons->addStretch();
    buttons->addWidget(BtnTakeResult);
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(LabSUResult);
    column->addWidget(GR_SUTerminDB, 1);
    column->addLayout(buttons);
    return results;
}

QTableView* TVELEventEdit::createRowsGrid(QWidget* parent, TEventRowsView* view) {
    auto* grid = new QTableView(parent);
    // The grid sees the proxy, never TEventRowsModel directly; connectGrid relies on that.
    grid->setModel(view);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    // Each grid gets its own delegates, parented to it; the date and time delegates are each
    // shared by the start and end columns.
    grid->setItemDelegateForColumn(TEventRowsModel::Calendar, new TCalendarDelegate(*Rows, grid));
    auto* dates = new TDateTimeDelegate(TDateTimeDelegate::Kind::Date, grid);
    auto* times = new TDateTimeDelegate(TDateTimeDelegate::Kind::Time, grid);
    grid->setItemDelegateForColumn(TEventRowsModel::StartDate, dates);
    grid->setItemDelegateForColumn(TEventRowsModel::EndDate, dates);
    grid->setItemDelegateForColumn(TEventRowsModel::StartTime, times);
    grid->setItemDelegateForColumn(TEventRowsModel::EndTime, times);
    grid->setItemDelegateForColumn(TEventRowsModel::EndTimeWithDays, times);
    return grid;
}

// ---------------------------------------------------------------- wiring

// Times, dates and the length fit their contents; the calendar's name takes the rest,
// so the panel never needs a horizontal scroll bar.
void TVELEventEdit::sizeGridColumns(QTableView* grid, int groupWidth) {
    QHeaderView* header = grid->horizontalHeader();
    // Off, so the Length column does not take spare width meant for the calendar name.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(30);
    for (int column = 0; column < TEventRowsModel::ColumnCount; ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // These two overrides after the loop replace the ResizeToContents just set.
    header->setSectionResizeMode(TEventRowsModel::Calendar, QHeaderView::Stretch);
    header->setSectionResizeMode(TEventRowsModel::Group, QHeaderView::Interactive);
    grid->setColumnWidth(TEventRowsModel::Group, groupWidth);
    // Wide enough for a length of days; a longer caption is elided rather than taking
    // the room of the calendar's name.
    header->setSectionResizeMode(TEventRowsModel::Length, QHeaderView::Interactive);
    // Example: if 00:00:00 measures 48 pixels, the column is 64 wide.
    grid->setColumnWidth(TEventRowsModel::Length,
                         grid->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TVELEventEdit::connectGrid(QTableView* grid) {
    // Every grid passed here was made by createRowsGrid, whose model is a TEventRowsView.
    auto* view = static_cast<TEventRowsView*>(grid->model());
    connect(grid, &QTableView::clicked, this, [this, grid, view](const QModelIndex& index) {
        // Only the Length cell opens anything, since that column is not editable in place.
        if (index.column() != TEventRowsModel::Length) {
            return;
        }
        // The cell's rectangle in global screen coordinates, so the popup can be placed at the
        // cell.
        const QRect cell(grid->viewport()->mapToGlobal(grid->visualRect(index).topLeft()),
                         grid->visualRect(index).size());
        // DraftRow maps through the proxy, so on the sorted patient grid the popup edits the draft
        // row actually clicked.
        GR_linked_to_resourceDBDAUERPropertiesPopup(view->DraftRow(index), cell);
    });
}

void TVELEventEdit::connectPatientPage() {
    const auto guarded = [this](void (TVELEventEdit::*handler)()) {
        // Every handler wrapped this way runs through ui::runGuarded; the member pointer is called
        // on this.
        return [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(BtnRemovePatient, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnRemovePatientClick));
    connect(BtnRequestEvt, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnRequestEvtClick));
    for (QLabel* opener : {cxImagLupe, LabOpenPatientManager}) {
        opener->installEventFilter(
            new TClickFilter(opener, guarded(&TVELEventEdit::cxImagLupeClick)));
    }
    connect(SC_EVENTSUBJECT, &QLineEdit::textChanged, this, &TVELEventEdit::subjectEdited);
    connect(LCB_SelTreat, &TPopupComboBox::popupOpening, this,
            guarded(&TVELEventEdit::LCB_SelTreatPropertiesInitPopup));
    connect(LCB_SelTreat, &TPopupComboBox::popupClosed, this, [this] {
        // A choice arrives after the list has closed; only a list left without one
        // goes back to every treatment.
        QMetaObject::invokeMethod(
            this, [this] { ui::runGuarded([this] { showUnfilteredTreatments(); }); },
            Qt::QueuedConnection);
    });
    connect(LCB_SelTreat, &QComboBox::currentIndexChanged, this,
            guarded(&TVELEventEdit::LCB_SelTreatPropertiesEditValueChanged));
    // Unguarded and direct: runs on every change, typing included.
    connect(StartEdit, &QDateTimeEdit::dateTimeChanged, this,
            &TVELEventEdit::StartEditPropertiesEditValueChanged);
    // The drop-down sets the value before it closes; the span follows once it has.
    const auto startCloseUp = [this] {
        // Queued, so the handler reads the value the drop-down has already set; a calendar click
        // and the end of editing both count as closing.
        QMetaObject::invokeMethod(this, &TVELEventEdit::StartEditPropertiesCloseUp,
                                  Qt::QueuedConnection);
    };
    connect(StartEdit->calendarWidget(), &QCalendarWidget::clicked, this, startCloseUp);
    connect(StartEdit, &QDateTimeEdit::editingFinished, this, startCloseUp);
    connect(BtnEventResourceAdd, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnEventResourceAddClick));
    connect(BtnEventResourceRemove, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnEventResourceRemoveClick));
    connectGrid(GR_linked_to_resourceDB);
    connect(BtnEventSearch, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnEventSearchClick));
    connect(dxMemEventInfo, &QPlainTextEdit::textChanged, this,
            [this] { noteEdited(dxMemEventInfo); });
    // Both pages' delete buttons share BtnDeleteEventClick.
    connect(BtnDeletePatientEvent, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnDeleteEventClick));
    connect(BtnSavePatientevent, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnSaveEventClick));
    connect(cxBtnCanclePatientevent, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::cxBtnCancleEventClick));
}

void TVELEventEdit::connectInternPage() {
    const auto guarded = [this](void (TVELEventEdit::*handler)()) {
        return [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(TEEvtTitle, &QLineEdit::textChanged, this, &TVELEventEdit::titleEdited);
    connect(cxDBCheckBox1, &QCheckBox::toggled, this, &TVELEventEdit::lockEdited);
    connect(AllDay, &QCheckBox::toggled, this, &TVELEventEdit::AllDayPropertiesChange);
    // The drop-down here picks only a date, so finishing the edit counts as closing it.
    const auto internCloseUp = [this] {
        QMetaObject::invokeMethod(this, &TVELEventEdit::StartEditInternPropertiesCloseUp,
                                  Qt::QueuedConnection);
    };
    connect(StartEditIntern->calendarWidget(), &QCalendarWidget::clicked, this, internCloseUp);
    connect(StartEditIntern, &QDateTimeEdit::editingFinished, this, internCloseUp);
    connect(cxButton2, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnEventResourceAddClick));
    connect(cxButton1, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnEventResourceRemoveClick));
    connectGrid(GR_AllgDB);
    connect(cxmemo, &QPlainTextEdit::textChanged, this, [this] { noteEdited(cxmemo); });
    connect(cxBtnDeleteEvent, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnDeleteEventClick));
    // Saving has a handler per page; cancelling is shared.
    connect(cxBtnSaveEvt, &QPushButton::clicked, this, guarded(&TVELEventEdit::cxBtnSaveEvtClick));
    connect(cxBtnCancelEvt, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::cxBtnCancleEventClick));
}

void TVELEventEdit::connectSearchPage() {
    const auto guarded = [this](void (TVELEventEdit::*handler)()) {
        return [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(SU_Pachage, &QComboBox::currentIndexChanged, this,
            guarded(&TVELEventEdit::SU_PachagePropertiesEditValueChanged));
    connect(BtnSUAdd, &QPushButton::clicked, this, guarded(&TVELEventEdit::BtnSUAddClick));
    connect(BtnSUDel, &QPushButton::clicked, this, guarded(&TVELEventEdit::BtnSUDelClick));
    connect(cxBtnSearchEvent, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::cxBtnSearchEventClick));
    connect(GR_SUTerminDB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The current index is captured by reference; the call is synchronous, so it is
                // still alive.
                ui::runGuarded([&] { GR_SUTerminDBFocusedRecordChanged(current); });
            });
    connect(MEM_SUResult, &QAbstractItemModel::modelReset, this,
            [this] { GR_SUTerminDBFocusedRecordChanged({}); });
    connect(cxBtnSearchClose, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::cxBtnSearchCloseClick));
    connect(BtnTakeResult, &QPushButton::clicked, this,
            guarded(&TVELEventEdit::BtnTakeResultClick));
}

// ---------------------------------------------------------------- texts

void TVELEventEdit::retranslate() {
    // Tabs are found by page, not by fixed position.
    PageControl->setTabText(PageControl->indexOf(TS_EventPatient), text("TS_EventPatient"));
    PageControl->setTabText(PageControl->indexOf(TS_Intern), text("TS_Intern"));
    PageControl->setTabText(PageControl->indexOf(TS_Search), text("TS_Search"));
    LabOpenPatientManager->setText(text("LabOpenPatientManager"));
    BtnRemovePatient->setToolTip(text("BtnRemovePatient.Hint"));
    LabSubject->setText(text("LabSubject"));
    LabTreatment->setText(text("LabTreatment"));
    cxCheckBoxEventEditFilterTreatment->setText(text("cxCheckBoxEventEditFilterTreatment"));
    LabStart->setText(text("LabStart"));
    LabCalendars->setText(text("LabCalendars"));
    // Both calendar captions share one text id.
    LabCalendarsIntern->setText(text("LabCalendars"));
    BtnEventSearch->setText(text("BtnEventSearch"));
    BtnRequestEvt->setText(text("BtnRequestEvt"));
    BtnRequestEvt->setToolTip(text("BtnRequestEvt.Hint"));
    LabNote->setText(text("LabNote"));
    LabTitle->setText(text("LabTitle"));
    cxDBCheckBox1->setText(text("cxDBCheckBox1"));
    AllDay->setText(text("AllDay"));
    LabStartIntern->setText(text("LabStartIntern"));
    LabNoteIntern->setText(text("LabNoteIntern"));
    // Each pair of buttons on the two pages shares one text.
    for (QPushButton* remove : {BtnDeletePatientEvent, cxBtnDeleteEvent}) {
        remove->setText(text("BtnDelete"));
    }
    for (QPushButton* save : {BtnSavePatientevent, cxBtnSaveEvt}) {
        save->setText(text("BtnSave"));
    }
    for (QPushButton* cancel : {cxBtnCanclePatientevent, cxBtnCancelEvt}) {
        cancel->setText(text("BtnCancel"));
    }
    translateSearchPage();
    // The duration popup's title and labels are set here, though the popup belongs to neither
    // page.
    GroupBoxDuration->setTitle(text("GroupBoxDuration"));
    GroupBoxDuration->LabDays->setText(text("DauerTage"));
    GroupBoxDuration->LabHours->setText(text("DauerStunden"));
    GroupBoxDuration->LabMinutes->setText(text("DauerMinuten"));
    translateGrids();
    showPatient();
}

void TVELEventEdit::translateSearchPage() {
    // The package caption reuses the treatment text.
    LabSUPackage->setText(text("LabTreatment"));
    LabSUAbTag->setText(text("LabSUAbTag"));
    LabSUAnzTage->setText(text("LabSUAnzTage"));
    LabSUAnzTageEnd->setText(text("LabSUAnzTageEnd"));
    SUAnzTage->setToolTip(text("SUAnzTage.Hint"));
    // The same boxes as created in createSearchDays; here each name is also the text's id.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {SUMO, "SUMO"}, {SUDI, "SUDI"}, {SUMI, "SUMI"}, {SUDO, "SUDO"},
        {SUFR, "SUFR"}, {SUSA, "SUSA"}, {SUSO, "SUSO"}, {SUFE, "SUFE"}};
    for (const auto& [box, id] : boxes) {
        box->setText(text(id));
    }
    SUFE->setToolTip(text("SUFE.Hint"));
    LabSUCalendars->setText(text("LabSUCalendars"));
    cxBtnSearchEvent->setText(text("cxBtnSearchEvent"));
    LabSUResult->setText(text("LabSUResult"));
    cxBtnSearchClose->setText(text("cxBtnSearchClose"));
    BtnTakeResult->setText(text("BtnTakeResult"));
    // In TSearchListModel::Column order: the calendar column has no caption, and the two minute
    // columns get two-line captions so they stay narrow.
    MEM_SUResources->SetHeaderTexts({QString(), ui::VEL_Styles::TwoLineCaption(text("ColSUDauer")),
                                     ui::VEL_Styles::TwoLineCaption(text("ColSUBeginn"))});
    // Day rows start with the first text; the tree's column is captioned with the second.
    MEM_SUResult->SetTexts(text("ColSUTag"), text("ColSUZeit"));
}

void TVELEventEdit::translateGrids() {
    // In TEventRowsModel::Column order. EndDate and EndTime are hidden on this grid and get no
    // caption; the end shows under ColFinish in EndTimeWithDays.
    PatientRowsView->SetHeaderTexts({text("ColCalendar"), text("ColGroup"), text("ColDate"),
                                     text("ColStart"), QString(), QString(), text("ColFinish"),
                                     text("ColDuration")});
    // Here EndTimeWithDays is the hidden column and gets no caption; both date columns read
    // ColDate and both time columns ColTime, told apart by the bands.
    InternRowsView->SetHeaderTexts({text("ColResource"), text("ColGroup"), text("ColDate"),
                                    text("ColTime"), text("ColDate"), text("ColTime"), QString(),
                                    text("ColDuration")});
    // Each band spans its first to its last column under one caption: the start band over
    // StartDate and StartTime, the finish band over EndDate to EndTimeWithDays, whose last column
    // is hidden here. Calendar, group and length have empty bands.
    GR_AllgDBHeader->SetBands(
        {{TEventRowsModel::Calendar, TEventRowsModel::Group, QString()},
         {TEventRowsModel::StartDate, TEventRowsModel::StartTime, text("BandStart")},
         {TEventRowsModel::EndDate, TEventRowsModel::EndTimeWithDays, text("BandFinish")},
         {TEventRowsModel::Length, TEventRowsModel::Length, QString()}});
}

} // namespace kestova::appointments
