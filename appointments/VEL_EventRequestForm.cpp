/*
 * Manages the list of preferred-date appointment requests and edits one request at a time.
 * FormCreate reads the look-up lists and all requests once. Choosing a day, pressing today or
 * pressing from-today then filters Requests into the list model, which gets its texts from
 * requestText. The request being edited lives in Current, with the Editing, CurrentChanged and
 * EnteringRequest flags. PostCurrent stores it whenever the user leaves it: on a change of row or
 * day, on a new request, on take-over or on closing. Take-over looks for a free slot through the
 * appointment editor, opens it there with LoadEvent and hands the request over with TakeRequest.
 */
#include "appointments/VEL_EventRequestForm.h"

#include "appointments/VEL_EventEdit.h"
#include "appointments/VEL_EventRequestForm_Lang.h"
#include "data/DialogService.h"
#include "data/QX_FBQuery.h"
#include "patients/CurrentPatient.h"
#include "scheduling/EventLookups.h"
#include "scheduling/EventSaving.h"
#include "ui/ErrorDisplay.h"
#include "ui/TextLimits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace kestova::appointments {

using scheduling::AppointmentRequest;

// Background of the date box for a request handed over by TakeHandedOver;
// cxDBDatePropertiesEditValueChanged resets it once a real date is entered.
const QColor TVELEventRequestFM::HandedOverDateColour(255, 255, 204);

namespace {

// The bottom panel's open height at show time; openBottomHeight raises it to what the panel's
// layout needs.
constexpr int OpenBottomHeight = 278;
// Height used when the toggle opens the panel again, raised the same way.
constexpr int ExpandedBottomHeight = 277;
// Collapsed height; a panel at or below it counts as collapsed in expandBottom and
// JvOutlookSplitter2Click.
constexpr int CollapsedBottomHeight = 20;

// These ids are looked up in this order and become header sections 0 to 8, so the order must match
// the model's columns and the cases in requestText.
const char* const ListColumnCaptions[] = {"colDate",     "colPatient",   "colPhone",
                                          "colSubject",  "colDuration",  "colTime",
                                          "colResource", "colTreatment", "colNote"};

// Read once in FormCreate to map treatment ids to titles for the list.
const char* const TreatmentSql = "SELECT * FROM SC_TREATMENTS ORDER BY TR_TREATMENTID";
// Day parts: KEYVALUE is what a request stores, NAME is what the box shows.
const char* const TageszeitSql = "SELECT ID, KEYVALUE, NAME FROM ZO$TAGESZEIT";

void setBase(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

// With auto-default off, pressing Enter in a detail field does not press the focused button.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Index 0 is the empty entry fillCalendarBoxes puts first, so that entry, and no selection, both
// give 0.
std::int32_t idIn(const QComboBox* box) {
    return box->currentIndex() > 0 ? box->currentData().toInt() : 0;
}

// An id not in the box, including 0, falls back to the empty entry at index 0; the blocker keeps
// this from counting as an edit.
void showId(QComboBox* box, std::int32_t id) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(std::max(box->findData(id), 0));
}

// The window's own statement, run by the shared background search.
patients::PersonSearchQuery requestPersonSearch(const QString& text) {
    // The statement and parameters for the search text, capped at FoundPersonLimit rows.
    scheduling::RequestPersonSearch search = scheduling::RequestPersonSearchSql(text);
    return {search.sql, std::move(search.params), scheduling::FoundPersonLimit};
}

} // namespace

// ---------------------------------------------------------------- the list model

void TRequestListModel::SetRows(std::vector<AppointmentRequest> rows) {
    // A model reset makes attached views drop their current index and selection.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TRequestListModel::rowCount(const QModelIndex& parent) const {
    // Flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TRequestListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count;
}

QVariant TRequestListModel::data(const QModelIndex& index, int role) const {
    // Only display text is given, and only when the form has set Text.
    if (!index.isValid() || role != Qt::DisplayRole || !Text) {
        return {};
    }
    // at() throws for a row outside the list instead of reading past it.
    return Text(rows_.at(static_cast<std::size_t>(index.row())), index.column());
}

QVariant TRequestListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Sections without a caption, and vertical headers, fall back to the base class's numbering.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= Captions.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return Captions.at(section);
}

// ---------------------------------------------------------------- building

TVELEventRequestFM::TVELEventRequestFM(QWidget* owner, int mode, TVELEventEdit& editor,
                                       data::TQXFBConnect& connection)
    : ui::TVELLeer_Modal(owner), Mode(mode), editor_(editor), connection_(connection) {
    // PersonSearcher must exist before connectWidgets and retranslate use it. The widgets are
    // built and connected before FormCreate fills the combo boxes, and the texts are set only
    // after that.
    setObjectName(QStringLiteral("TVELEventRequestFM"));
    PersonSearcher = new patients::TPersonSearcher(connection_, this);
    createList();
    createBottom();
    layOutWidgets();
    connectWidgets();
    FormCreate();
    retranslate();
    resize(950, 724);
}

// The grid sizes its columns to their contents, also while the dialog hides itself in its
// base's destructor: by then the texts it would ask for are gone with this window.
TVELEventRequestFM::~TVELEventRequestFM() {
    cxGrid1->setModel(nullptr);
}

QString TVELEventRequestFM::text(const char* id) const {
    // Looks the id up in this window's own table.
    return TVELEventRequestFM_Texts().text(QString::fromLatin1(id));
}

scheduling::RequestLabels TVELEventRequestFM::shownLabels() const {
    // The labels as currently shown go along with each insert or update of a request.
    return {ui::fieldLabel(LabSubject->text()), ui::fieldLabel(LabNote->text())};
}

void TVELEventRequestFM::createList() {
    PanCaption = new QLabel(this);
    QFont bold = PanCaption->font();
    bold.setBold(true);
    PanCaption->setFont(bold);
    RequestModel = new TRequestListModel(this);
    // The list gets every cell's text from requestText, so calendar and treatment ids appear as
    // names.
    RequestModel->Text = [this](const AppointmentRequest& request, int column) {
        return requestText(request, column);
    };
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(RequestModel);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    // Short values are read whole; the note takes what is left.
    QHeaderView* header = cxGrid1->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TRequestListModel::Note, QHeaderView::Stretch);
    // A child of the viewport so it can cover the empty list; ApplyDateFilter sizes and shows it.
    LabEmpty = new QLabel(cxGrid1->viewport());
    LabEmpty->setAlignment(Qt::AlignCenter);
    cxBtnSaveEvtRequest = plainButton(this, "cxBtnSaveEvtRequest");
    cxBtnDeleteEvtRequest = plainButton(this, "cxBtnDeleteEvtRequest");
    cxBtnSetEvent = plainButton(this, "cxBtnSetEvent");
    cxBtnEvtReqCancel = plainButton(this, "cxBtnEvtReqCancel");
    // A flat button of 8 pixels acting as the splitter: clicking it collapses or opens the bottom
    // panel.
    JvOutlookSplitter2 = plainButton(this, "JvOutlookSplitter2");
    JvOutlookSplitter2->setFixedHeight(8);
    JvOutlookSplitter2->setCursor(Qt::PointingHandCursor);
}

void TVELEventRequestFM::createBottom() {
    BottomPanel = new QWidget(this);
    BottomPanel->setFixedHeight(OpenBottomHeight); // grown to its content once laid out
    GroupShow = new QGroupBox(BottomPanel);
    cxReqDateNav1 = new QCalendarWidget(GroupShow);
    cxReqDateNav1->setObjectName(QStringLiteral("cxReqDateNav1"));
    cxReqDateNav1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cxBtnViewToday = plainButton(GroupShow, "cxBtnViewToday");
    cxBtnEventsFromToday = plainButton(GroupShow, "cxBtnEventsFromToday");
    auto* show = new QVBoxLayout(GroupShow);
    show->addWidget(cxReqDateNav1);
    show->addWidget(cxBtnViewToday);
    show->addWidget(cxBtnEventsFromToday);
    show->addStretch();
    GroupDetails = new QGroupBox(BottomPanel);
    auto* details = new QVBoxLayout(GroupDetails);
    details->addWidget(createDetails());
    auto* row = new QHBoxLayout(BottomPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(GroupShow);
    row->addWidget(GroupDetails, 1);
}

QWidget* TVELEventRequestFM::createDetails() {
    auto* area = new QWidget(GroupDetails);
    LabDate = new QLabel(area);
    cxDBDate = new QDateEdit(area);
    cxDBDate->setObjectName(QStringLiteral("cxDBDate"));
    cxDBDate->setCalendarPopup(true);
    cxDBDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    LabPatient = new QLabel(area);
    createPatientField(area);
    LabSubject = new QLabel(area);
    cxDBTextTitle = new QLineEdit(area);
    cxDBTextTitle->setMaxLength(scheduling::RequestTitleLength);
    LabResource = new QLabel(area);
    cxDBLCBSelResource = new QComboBox(area);
    LabAlternative = new QLabel(area);
    cxDBLookupComboBox1 = new QComboBox(area);
    cxDBLookupComboBox2 = new QComboBox(area);
    GroupDuration = new QGroupBox(area);
    cxDBTextDuration = new QSpinBox(GroupDuration);
    // Minutes, from 0 up to one day.
    cxDBTextDuration->setRange(0, 24 * 60);
    (new QVBoxLayout(GroupDuration))->addWidget(cxDBTextDuration);
    LabTageszeit = new QLabel(area);
    cxDBCBTageszeit = new QComboBox(area);
    LabNote = new QLabel(area);
    cxDBMemNOTE = new QPlainTextEdit(area);
    ui::limitLength(*cxDBMemNOTE, scheduling::RequestNoteLength);
    // Four lines of a note are enough here; the list above keeps the room.
    cxDBMemNOTE->setFixedHeight(cxDBMemNOTE->fontMetrics().lineSpacing() * 4 + 12);

    auto* alternatives = new QHBoxLayout;
    alternatives->addWidget(cxDBLookupComboBox1);
    alternatives->addWidget(cxDBLookupComboBox2);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(GroupDuration);
    timeRow->addWidget(LabTageszeit);
    timeRow->addWidget(cxDBCBTageszeit, 1);
    auto* form = new QFormLayout(area);
    form->addRow(LabDate, cxDBDate);
    form->addRow(LabPatient, PatientField);
    form->addRow(LabSubject, cxDBTextTitle);
    form->addRow(LabResource, cxDBLCBSelResource);
    form->addRow(LabAlternative, alternatives);
    form->addRow(timeRow);
    form->addRow(LabNote, cxDBMemNOTE);
    return area;
}

void TVELEventRequestFM::createPatientField(QWidget* area) {
    using patients::TPersonSearchField;
    // The search field brings its own edit, hint, drop-down grid, model and footer; the members
    // below only name those parts.
    PatientField = new TPersonSearchField(TPersonSearchField::HintPlace::Below, area);
    PatientField->layout()->setSpacing(1);
    // Typing, not emptying, makes a missing patient's colour normal again; the list keeps
    // the focus when it closes.
    PatientField->SetColourReset(TPersonSearchField::ColourReset::WhenFilled);
    PatientField->SetRefocusOnCloseUp(false);
    PatientField->UsePersonModel({});
    cxPopupEdit1 = PatientField->Edit;
    cxPopupEdit1->setObjectName(QStringLiteral("cxPopupEdit1"));
    LabPatientHint = PatientField->Hint;
    PopupPanel = PatientField->DropDown;
    cxGridFindPerson = PatientField->Grid;
    FoundModel = PatientField->PersonModel;
    LabRowCount = PatientField->Footer;
}

void TVELEventRequestFM::layOutWidgets() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cxBtnSaveEvtRequest);
    buttons->addWidget(cxBtnDeleteEvtRequest);
    buttons->addStretch();
    buttons->addWidget(cxBtnSetEvent);
    buttons->addWidget(cxBtnEvtReqCancel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(PanCaption);
    column->addWidget(cxGrid1, 1);
    column->addLayout(buttons);
    column->addWidget(JvOutlookSplitter2);
    column->addWidget(BottomPanel);
}

void TVELEventRequestFM::connectWidgets() {
    // Wraps a member handler in runGuarded, so every connected handler below runs inside it.
    const auto guarded = [this](void (TVELEventRequestFM::*handler)()) {
        return [this, handler] { ui::runGuarded([&] { (this->*handler)(); }); };
    };
    connect(cxReqDateNav1, &QCalendarWidget::selectionChanged, this,
            guarded(&TVELEventRequestFM::cxReqDateNav1SelectionChanged));
    connect(cxBtnViewToday, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnViewTodayClick));
    connect(cxBtnEventsFromToday, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnEventsFromTodayClick));
    connect(JvOutlookSplitter2, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::JvOutlookSplitter2Click));
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded(&TVELEventRequestFM::cxGrid1DBTableView1SelectionChanged));
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            guarded(&TVELEventRequestFM::cxGrid1DBTableView1CellDblClick));
    connect(cxBtnSaveEvtRequest, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnSaveEvtRequestClick));
    connect(cxBtnSetEvent, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnSetEventClick));
    connect(cxBtnEvtReqCancel, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnEvtReqCancelClick));
    connect(cxBtnDeleteEvtRequest, &QPushButton::clicked, this,
            guarded(&TVELEventRequestFM::cxBtnDeleteEvtRequestClick));
    connect(PersonSearcher, &patients::TPersonSearcher::found, this,
            [this](const std::vector<patients::FoundPerson>& persons, bool more) {
                ui::runGuarded([&] { personsFound(persons, more); });
            });
    connect(PersonSearcher, &patients::TPersonSearcher::failed, this,
            [this](const QString& message) {
                cxPopupEdit1->unsetCursor();
                LabPatientHint->setText(text("LabPatientHint"));
                data::showError(message);
            });
    connectDetails();
}

// Every edit of a detail goes into the request in the details at once.
void TVELEventRequestFM::connectDetails() {
    // Widget changes reach Current only while a request is being edited and showCurrent or
    // clearDetails is not filling the widgets. Each change that gets through marks Current as
    // unposted. Example: showCurrent setting the date leaves Current and CurrentChanged alone.
    const auto edited = [this](auto&& change) {
        return [this, change](auto&&...) {
            if (!showingCurrent_ && Editing) {
                change();
                CurrentChanged = true;
            }
        };
    };
    // The date also takes away the handed-over colour once it is a real date.
    connect(cxDBDate, &QDateEdit::dateChanged, this, edited([this] {
                Current.date = cxDBDate->date();
                cxDBDatePropertiesEditValueChanged();
            }));
    connect(cxDBTextTitle, &QLineEdit::textEdited, this,
            edited([this] { Current.title = cxDBTextTitle->text(); }));
    connect(cxDBLCBSelResource, &QComboBox::currentIndexChanged, this,
            edited([this] { Current.calendar1 = idIn(cxDBLCBSelResource); }));
    connect(cxDBLookupComboBox1, &QComboBox::currentIndexChanged, this,
            edited([this] { Current.calendar2 = idIn(cxDBLookupComboBox1); }));
    connect(cxDBLookupComboBox2, &QComboBox::currentIndexChanged, this,
            edited([this] { Current.calendar3 = idIn(cxDBLookupComboBox2); }));
    connect(cxDBTextDuration, &QSpinBox::valueChanged, this,
            edited([this] { Current.duration = cxDBTextDuration->value(); }));
    connect(cxDBCBTageszeit, &QComboBox::currentIndexChanged, this,
            edited([this] { Current.dayPart = cxDBCBTageszeit->currentData().toInt(); }));
    // Picking a day part also sets the duration from Current's treatment, if it has one.
    connect(cxDBCBTageszeit, qOverload<int>(&QComboBox::activated), this,
            [this] { ui::runGuarded([this] { cxDBLCBSelTreatmentPropertiesCloseUp(); }); });
    connect(cxDBMemNOTE, &QPlainTextEdit::textChanged, this,
            edited([this] { Current.note = cxDBMemNOTE->toPlainText(); }));
    using patients::TPersonSearchField;
    // A search request starts the background search; opening the drop-down searches and opens it
    // when results arrive.
    connect(PatientField, &TPersonSearchField::searchRequested, this,
            &TVELEventRequestFM::SearchRequestPatient);
    connect(PatientField, &TPersonSearchField::dropDownRequested, this,
            &TVELEventRequestFM::cxPopupEdit1PropertiesPopup);
    connect(PatientField, &TPersonSearchField::escaped, this,
            &TVELEventRequestFM::cxPopupEdit1Escaped);
    connect(PatientField, &TPersonSearchField::rowChosen, this,
            &TVELEventRequestFM::TakeRequestPatient);
}

void TVELEventRequestFM::retranslate() {
    // The header captions, button texts and labels are read from the table again;
    // headerDataChanged makes the list repaint its header.
    setWindowTitle(text("Caption"));
    QStringList captions;
    for (const char* id : ListColumnCaptions) {
        captions << text(id);
    }
    RequestModel->Captions = captions;
    emit RequestModel->headerDataChanged(Qt::Horizontal, 0, TRequestListModel::Count - 1);
    LabEmpty->setText(text("ListEmpty"));
    cxBtnSaveEvtRequest->setText(text("cxBtnSaveEvtRequest"));
    cxBtnDeleteEvtRequest->setText(text("cxBtnDeleteEvtRequest"));
    cxBtnSetEvent->setToolTip(text("cxBtnSetEvent.Hint"));
    GroupShow->setTitle(text("GroupShow"));
    cxBtnEventsFromToday->setText(text("cxBtnEventsFromToday"));
    // The today button shows today's date in the user's short date format.
    cxBtnViewToday->setText(text("IDS_5") +
                            QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    GroupDetails->setTitle(text("GroupDetails"));
    LabDate->setText(text("LabDate"));
    LabPatient->setText(text("LabPatient"));
    // While a search runs the hint keeps saying so.
    if (!PersonSearcher->Searching()) {
        LabPatientHint->setText(text("LabPatientHint"));
    }
    LabSubject->setText(text("LabSubject"));
    LabResource->setText(text("LabResource"));
    LabAlternative->setText(text("LabAlternative"));
    GroupDuration->setTitle(text("GroupDuration"));
    LabTageszeit->setText(text("LabTageszeit"));
    LabNote->setText(text("LabNote"));
    PatientField->SetCaptions(
        patients::FoundColumnCaptions([this](const char* id) { return text(id); }));
    showPanelCaption(cxReqDateNav1->selectedDate());
    cxGrid1->viewport()->update();
    UpdateRequestButtons();
}

// ---------------------------------------------------------------- opening and closing

// The look-up lists and every request are read once; choosing a day only filters.
void TVELEventRequestFM::FormCreate() {
    // Requests holds every request; the list only ever shows a filtered copy.
    EnteringRequest = false;
    for (const auto& option :
         scheduling::ReadTreatmentOptions(connection_, QString::fromLatin1(TreatmentSql))) {
        treatmentTitles_[option.id] = option.title;
    }
    data::TQXFBQuery parts(connection_);
    parts.SQL = QString::fromLatin1(TageszeitSql);
    parts.ExecQuery();
    // Each day part is added with its stored key as the item data, which showCurrent and the
    // edited handler use.
    for (; !parts.Eof(); parts.Next()) {
        cxDBCBTageszeit->addItem(parts.FieldByName(QStringLiteral("NAME")).toString(),
                                 parts.FieldByName(QStringLiteral("KEYVALUE")).toInt());
    }
    fillCalendarBoxes();
    Requests = scheduling::ReadRequests(connection_);
}

void TVELEventRequestFM::fillCalendarBoxes() {
    // Each of the three calendar boxes starts with an empty entry of id 0; every calendar name
    // also goes into calendarNames_ for the list.
    for (QComboBox* box : {cxDBLCBSelResource, cxDBLookupComboBox1, cxDBLookupComboBox2}) {
        box->addItem(QString(), 0);
    }
    for (const scheduling::CalendarOption& calendar :
         scheduling::ReadCalendarOptions(connection_)) {
        calendarNames_[calendar.id] = calendar.name;
        for (QComboBox* box : {cxDBLCBSelResource, cxDBLookupComboBox1, cxDBLookupComboBox2}) {
            box->addItem(calendar.name, calendar.id);
        }
    }
}

void TVELEventRequestFM::SetDate(const QDate& day) {
    // The day is set silently, so neither the caption nor the filter runs; callers do that
    // themselves.
    const QSignalBlocker quiet(cxReqDateNav1);
    cxReqDateNav1->setSelectedDate(day);
}

int TVELEventRequestFM::RestrictToFreedTime(const std::vector<std::int32_t>& calendarIds,
                                            const QDate& day) {
    // Requests is replaced by the requests for the freed time of these calendars on that day, and
    // the count of those requests is returned.
    SetDate(day);
    Requests = scheduling::ReadRequestsForFreedTime(connection_, calendarIds, day);
    ApplyDateFilter(false);
    return static_cast<int>(Requests.size());
}

void TVELEventRequestFM::TakeHandedOver(const AppointmentRequest& request) {
    SetDate(request.date);
    // With a patient the request is stored at once with a new id and read back; value_or keeps the
    // local copy if it cannot be read.
    Current = request;
    if (Current.patientId != 0) {
        Current.id = scheduling::NewRequestId(connection_);
        scheduling::InsertRequest(connection_, Current, shownLabels());
        Current = scheduling::ReadRequest(connection_, Current.id).value_or(Current);
        rememberInList(Current);
        CurrentChanged = false;
    } else {
        // Without a patient it cannot be stored yet: it waits for one, as a new request.
        CurrentChanged = true;
    }
    Editing = true;
    setBase(*cxDBDate, HandedOverDateColour);
}

void TVELEventRequestFM::showEvent(QShowEvent* event) {
    ui::TVELLeer_Modal::showEvent(event);
    // Only shows caused by the program run FormShow, not those the window system reports, such as
    // restoring a minimised window.
    if (!event->spontaneous()) {
        ui::runGuarded([this] { FormShow(); });
    }
}

void TVELEventRequestFM::FormShow() {
    BottomPanel->setFixedHeight(openBottomHeight(OpenBottomHeight));
    showPanelCaption(cxReqDateNav1->selectedDate());
    // A handed-over request is recognised by the new-request mode together with Editing, which
    // only TakeHandedOver set before the window was shown.
    const bool handedOver = Mode == NewRequestMode && Editing;
    const AppointmentRequest handed = Current;
    // The handed-over request is shown again below; posting it here would stop the
    // filter at a request still waiting for its patient.
    Editing = false;
    // Filters the list for the selected day; with Editing false, nothing is posted.
    ApplyDateFilter(false);
    if (handedOver) {
        Current = handed;
        Editing = true;
        // A stored handed-over request counts as unchanged; an unstored one must still be posted.
        CurrentChanged = handed.id == 0;
        // Without a patient it could not be stored, and closing keeps asking for one:
        // as a request being entered it can also be cancelled.
        EnteringRequest = handed.id == 0;
        EnableRequestDetails(true);
        // Selects the handed-over request in the list if it was stored and is shown on this day.
        highlightInList(handed.id);
        showCurrent();
        // Without a name the field shows CurrentPatientText, which takeOver also sets.
        cxPopupEdit1->setText(handed.name.isEmpty() ? patients::CurrentPatientText : handed.name);
    } else {
        EnableRequestDetails(false);
    }
    UpdateRequestButtons();
}

void TVELEventRequestFM::done(int result) {
    // Each close that ends in done closes the drop-down first; a failed post keeps the window
    // open, and the running search is discarded only when it really closes.
    FormClose();
    // A request that could not be posted keeps the window open.
    if (PostCurrent()) {
        PersonSearcher->Discard();
        ui::TVELLeer_Modal::done(result);
    }
}

void TVELEventRequestFM::FormClose() {
    closeDropDown();
}

void TVELEventRequestFM::showPanelCaption(const QDate& day) {
    // The caption is the IDS_3 text followed by the day as dd.MM.yyyy.
    PanCaption->setText(text("IDS_3") + day.toString(QStringLiteral("dd.MM.yyyy")));
}

// ---------------------------------------------------------------- the list

QString TVELEventRequestFM::dayPartName(int dayPart) const {
    // Morning and afternoon have their own texts; any other value, 0 included, shows the IDS_21
    // text.
    switch (dayPart) {
    case scheduling::MorningPart:
        return text("IDS_17");
    case scheduling::AfternoonPart:
        return text("IDS_19");
    default:
        return text("IDS_21");
    }
}

QString TVELEventRequestFM::requestText(const AppointmentRequest& request, int column) const {
    // An id with no name, 0 included, shows as an empty cell.
    const auto nameIn = [](const std::map<std::int32_t, QString>& names, std::int32_t id) {
        const auto found = names.find(id);
        return found != names.end() ? found->second : QString();
    };
    switch (column) {
    case TRequestListModel::Date:
        return request.date.toString(QStringLiteral("dd.MM.yyyy"));
    case TRequestListModel::Patient:
        return request.name;
    case TRequestListModel::Phone:
        return request.phone;
    case TRequestListModel::Subject:
        return request.title;
    case TRequestListModel::Duration:
        return QString::number(request.duration);
    case TRequestListModel::Time:
        return dayPartName(request.dayPart);
    case TRequestListModel::Resource:
        return nameIn(calendarNames_, request.calendar1);
    case TRequestListModel::Treatment:
        return nameIn(treatmentTitles_, request.treatmentId);
    case TRequestListModel::Note:
        return request.note;
    default:
        return {};
    }
}

void TVELEventRequestFM::ApplyDateFilter(bool fromDay) {
    // A request that cannot be posted stops the filter: the list, FromDay and the details stay as
    // they were.
    if (!PostCurrent()) {
        return;
    }
    // Remembered so that later refreshes, after entering or deleting, use the same kind of filter.
    FromDay = fromDay;
    const QDate day = cxReqDateNav1->selectedDate();
    std::vector<AppointmentRequest> shown;
    for (const AppointmentRequest& request : Requests) {
        if (scheduling::RequestShownOn(request, day, fromDay)) {
            shown.push_back(request);
        }
    }
    {
        // The reset would move the current row and run the selection handler; under the blocker no
        // row is current afterwards, which shownRow_ = -1 records.
        const QSignalBlocker quiet(cxGrid1->selectionModel());
        RequestModel->SetRows(std::move(shown));
        shownRow_ = -1;
    }
    // The empty-list label is shown and sized to cover the whole viewport.
    LabEmpty->setVisible(RequestModel->rowCount() == 0);
    LabEmpty->resize(cxGrid1->viewport()->size());
    UpdateRequestButtons();
    // After filtering no request is shown, so the details are cleared and disabled.
    EnableRequestDetails(false);
}

// A stored request keeps the list's order by date.
void TVELEventRequestFM::rememberInList(const AppointmentRequest& request) {
    // A request with the same id is replaced. The new one goes before the first request with a
    // later date, so after any with the same date. Example: dates 1, 3, 3, 5 and a new 3 give 1,
    // 3, 3, 3, 5.
    const auto same = std::find_if(Requests.begin(), Requests.end(),
                                   [&](const auto& held) { return held.id == request.id; });
    if (same != Requests.end()) {
        Requests.erase(same);
    }
    const auto later = std::find_if(Requests.begin(), Requests.end(),
                                    [&](const auto& held) { return held.date > request.date; });
    Requests.insert(later, request);
}

int TVELEventRequestFM::currentListRow() const {
    const QModelIndex current = cxGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The list's highlighted row is the handed-over request, once it is stored.
void TVELEventRequestFM::highlightInList(std::int32_t id) {
    // Id 0 is a request not stored yet, so it is never looked up.
    const auto& rows = RequestModel->Rows();
    const auto held = std::find_if(rows.begin(), rows.end(),
                                   [id](const auto& request) { return request.id == id; });
    if (id == 0 || held == rows.end()) {
        return;
    }
    // shownRow_ is set before the cursor moves, and under the blocker the move does not reach the
    // selection handler.
    shownRow_ = static_cast<int>(held - rows.begin());
    const QSignalBlocker quiet(cxGrid1->selectionModel());
    cxGrid1->clearSelection();
    cxGrid1->setCurrentIndex(RequestModel->index(shownRow_, 0));
}

void TVELEventRequestFM::selectFirstRow() {
    // Puts the cursor on the first row silently, or records that nothing is shown when the list is
    // empty.
    const QSignalBlocker quiet(cxGrid1->selectionModel());
    cxGrid1->clearSelection();
    if (RequestModel->rowCount() > 0) {
        cxGrid1->setCurrentIndex(RequestModel->index(0, 0));
        shownRow_ = 0;
    } else {
        shownRow_ = -1;
    }
}

void TVELEventRequestFM::UpdateRequestButtons() {
    // While a new request is entered, the list, the day chooser, save and delete are disabled, and
    // the two right-hand buttons become confirm and cancel.
    const bool browsing = !EnteringRequest;
    cxBtnSaveEvtRequest->setEnabled(browsing);
    cxBtnDeleteEvtRequest->setEnabled(browsing);
    GroupShow->setEnabled(browsing);
    cxGrid1->setEnabled(browsing);
    if (EnteringRequest) {
        cxBtnSetEvent->setText(text("IDS_10"));
        cxBtnEvtReqCancel->setText(text("IDS_11"));
        cxBtnSetEvent->setEnabled(true);
        cxBtnEvtReqCancel->setEnabled(true);
        return;
    }
    cxBtnSetEvent->setText(text("IDS_38"));
    cxBtnEvtReqCancel->setText(text("IDS_39"));
    cxBtnEvtReqCancel->setEnabled(true);
    // In browsing, take-over and delete need at least one row in the list.
    const bool any = RequestModel->rowCount() > 0;
    cxBtnSetEvent->setEnabled(any);
    cxBtnDeleteEvtRequest->setEnabled(any);
}

static QList<QWidget*> detailControls(TVELEventRequestFM& form) {
    // The two alternative calendar boxes are not in this list, so enabling the details leaves
    // their state as it is.
    return {form.cxDBDate,           form.cxPopupEdit1,     form.cxDBTextTitle,
            form.cxDBLCBSelResource, form.cxDBTextDuration, form.cxDBCBTageszeit,
            form.cxDBMemNOTE};
}

// Disabled details show nothing; the request keeps its values and shows them again
// when they are enabled for it.
void TVELEventRequestFM::EnableRequestDetails(bool enable) {
    // Enabling shows Current; disabling blanks the widgets without touching Current.
    for (QWidget* control : detailControls(*this)) {
        control->setEnabled(enable);
    }
    if (enable) {
        showCurrent();
    } else {
        clearDetails();
    }
}

void TVELEventRequestFM::clearDetails() {
    // showingCurrent_ keeps these writes from reaching Current. A single space as special-value
    // text makes the minimum date and the minimum duration show as blank.
    showingCurrent_ = true;
    cxDBDate->setSpecialValueText(QStringLiteral(" "));
    cxDBDate->setDate(cxDBDate->minimumDate());
    cxPopupEdit1->clear();
    cxDBTextTitle->clear();
    cxDBLCBSelResource->setCurrentIndex(0);
    cxDBTextDuration->setSpecialValueText(QStringLiteral(" "));
    cxDBTextDuration->setValue(cxDBTextDuration->minimum());
    // Index -1 shows no day part.
    cxDBCBTageszeit->setCurrentIndex(-1);
    cxDBMemNOTE->clear();
    showingCurrent_ = false;
}

void TVELEventRequestFM::showCurrent() {
    showingCurrent_ = true;
    // The special-value texts are removed, so a real minimum value is shown as it is.
    cxDBDate->setSpecialValueText(QString());
    cxDBDate->setDate(Current.date.isValid() ? Current.date : cxDBDate->minimumDate());
    cxDBTextTitle->setText(Current.title);
    showId(cxDBLCBSelResource, Current.calendar1);
    showId(cxDBLookupComboBox1, Current.calendar2);
    showId(cxDBLookupComboBox2, Current.calendar3);
    cxDBTextDuration->setSpecialValueText(QString());
    cxDBTextDuration->setValue(Current.duration);
    const int part = cxDBCBTageszeit->findData(Current.dayPart);
    // An unknown day part falls back to the entry with key 0; if there is none, no day part is
    // shown.
    cxDBCBTageszeit->setCurrentIndex(part >= 0 ? part : cxDBCBTageszeit->findData(0));
    cxDBMemNOTE->setPlainText(Current.note);
    showingCurrent_ = false;
}

bool TVELEventRequestFM::PostCurrent() {
    // Nothing is edited, so there is nothing to post.
    if (!Editing) {
        return true;
    }
    // A stored request with no changes only ends editing.
    if (!CurrentChanged && Current.id != 0) {
        Editing = false;
        return true;
    }
    // The database refuses a request without a patient; the user is told what to do
    // about it before anything is sent.
    if (Current.patientId == 0) {
        data::showMessage(text("IDS_28"));
        setPatientColour(MissingColour);
        cxPopupEdit1->setFocus();
        return false;
    }
    // Any other refusal is the database's to explain; the request and the state stay.
    try {
        AppointmentRequest posted = Current;
        // An unstored request gets its id from NewRequestId before the insert; otherwise it is
        // updated.
        if (posted.id == 0) {
            posted.id = scheduling::NewRequestId(connection_);
            scheduling::InsertRequest(connection_, posted, shownLabels());
        } else {
            scheduling::UpdateRequest(connection_, posted, shownLabels());
        }
        // Reading the request back takes what the database keeps; value_or keeps the posted copy
        // if the read finds nothing.
        Current = scheduling::ReadRequest(connection_, posted.id).value_or(posted);
    } catch (const data::DbError& error) {
        ui::ShowError(error);
        return false;
    }
    // The posted request replaces its older copy in Requests at its date's place, and editing
    // ends.
    rememberInList(Current);
    Editing = false;
    CurrentChanged = false;
    return true;
}

void TVELEventRequestFM::cxReqDateNav1SelectionChanged() {
    showPanelCaption(cxReqDateNav1->selectedDate());
    // A new day posts the current request and filters again.
    ApplyDateFilter(false);
}

void TVELEventRequestFM::cxBtnViewTodayClick() {
    // SetDate is silent, so the caption and the filter run here.
    SetDate(QDate::currentDate());
    showPanelCaption(QDate::currentDate());
    ApplyDateFilter(false);
}

void TVELEventRequestFM::cxBtnEventsFromTodayClick() {
    ApplyDateFilter(true);
}

void TVELEventRequestFM::expandBottom() {
    // Opens the panel only when it is collapsed; an open panel stays as it is.
    if (BottomPanel->height() <= CollapsedBottomHeight) {
        JvOutlookSplitter2Click();
    }
}

// The panel's classic height leaves the details squeezed with today's fonts: it is as
// high as its content needs, never lower than that.
int TVELEventRequestFM::openBottomHeight(int classic) const {
    // Never lower than the given height, and higher when the layout needs more.
    return std::max(classic, BottomPanel->layout()->sizeHint().height());
}

void TVELEventRequestFM::JvOutlookSplitter2Click() {
    // setFixedHeight also sets the maximum height, which is why the maximum tells whether the
    // panel is collapsed. Both groups are hidden while it is.
    const bool collapsed = BottomPanel->maximumHeight() <= CollapsedBottomHeight;
    BottomPanel->setFixedHeight(collapsed ? openBottomHeight(ExpandedBottomHeight)
                                          : CollapsedBottomHeight);
    GroupDetails->setVisible(collapsed);
    GroupShow->setVisible(collapsed);
}

void TVELEventRequestFM::cxGrid1DBTableView1SelectionChanged() {
    const int row = currentListRow();
    // The row already shown while it is being edited needs nothing.
    if (row == shownRow_ && Editing) {
        return;
    }
    if (!PostCurrent()) {
        // The request that could not be posted stays the current one.
        const QSignalBlocker quiet(cxGrid1->selectionModel());
        // The cursor goes back to the row being edited, or to row 0 when none was.
        cxGrid1->setCurrentIndex(RequestModel->index(std::max(shownRow_, 0), 0));
        return;
    }
    // After a successful post, a row outside the list, such as -1 in an empty list, shows nothing.
    if (row < 0 || row >= RequestModel->rowCount()) {
        return;
    }
    shownRow_ = row;
    // The row shows what was posted meanwhile.
    const std::int32_t id = RequestModel->Rows().at(static_cast<std::size_t>(row)).id;
    // Requests holds what PostCurrent stored, while the list rows are copies from the last filter,
    // so the request is taken from Requests when it is there.
    const auto held = std::find_if(Requests.begin(), Requests.end(),
                                   [&](const auto& request) { return request.id == id; });
    Current =
        held != Requests.end() ? *held : RequestModel->Rows().at(static_cast<std::size_t>(row));
    Editing = true;
    CurrentChanged = false;
    EnableRequestDetails(true);
    // showCurrent does not fill the patient field, so the name is set here.
    cxPopupEdit1->setText(Current.name);
}

void TVELEventRequestFM::cxGrid1DBTableView1CellDblClick() {
    // Opens the bottom panel if it is collapsed and shows the current request's details.
    expandBottom();
    EnableRequestDetails(true);
}

// ---------------------------------------------------------------- entering and deleting

void TVELEventRequestFM::cxBtnSaveEvtRequestClick() {
    // The current request is posted first. A new one starts on the selected day with
    // DefaultDuration and day part 0. It is marked unposted, so confirming stores it even if
    // nothing was typed, as long as it has a patient.
    if (!PostCurrent()) {
        return;
    }
    EnteringRequest = true;
    Current = AppointmentRequest();
    Current.dayPart = 0;
    Current.date = cxReqDateNav1->selectedDate();
    Current.duration = DefaultDuration;
    Editing = true;
    CurrentChanged = true;
    EnableRequestDetails(true);
    expandBottom();
    UpdateRequestButtons();
}

void TVELEventRequestFM::cxBtnSetEventClick() {
    // While browsing, this button takes the selected request over into the editor.
    if (!EnteringRequest) {
        takeOver();
        return;
    }
    if (!PostCurrent()) {
        return;
    }
    // Once the new request is stored, browsing returns and the list is filtered again with the
    // remembered mode.
    EnteringRequest = false;
    setPatientColour(NormalColour);
    ApplyDateFilter(FromDay);
    UpdateRequestButtons();
}

void TVELEventRequestFM::cxBtnEvtReqCancelClick() {
    // While browsing, this button closes the window, which goes through done.
    if (!EnteringRequest) {
        close();
        return;
    }
    // The new request is dropped without posting: the flags are cleared before anything can post
    // it.
    Editing = false;
    CurrentChanged = false;
    EnteringRequest = false;
    selectFirstRow();
    setPatientColour(NormalColour);
    EnableRequestDetails(false);
    UpdateRequestButtons();
}

void TVELEventRequestFM::cxBtnDeleteEvtRequestClick() {
    // Acts on the current row only; no row means nothing is deleted.
    const int row = currentListRow();
    if (row < 0) {
        return;
    }
    if (data::showMessage(text("IDS_24"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    // Deleted in the database and in Requests; editing ends without posting, then the list is
    // filtered again and the first row selected.
    const std::int32_t id = RequestModel->Rows().at(static_cast<std::size_t>(row)).id;
    scheduling::DeleteRequest(connection_, id);
    std::erase_if(Requests, [&](const auto& request) { return request.id == id; });
    Editing = false;
    CurrentChanged = false;
    ApplyDateFilter(FromDay);
    selectFirstRow();
    setPatientColour(NormalColour);
    EnableRequestDetails(false);
    UpdateRequestButtons();
}

// ---------------------------------------------------------------- details

void TVELEventRequestFM::cxDBLCBSelTreatmentPropertiesCloseUp() {
    // Only a request being edited with a treatment is looked at.
    if (!Editing || Current.treatmentId == 0) {
        return;
    }
    try {
        if (const auto treatment = scheduling::LoadTreatment(connection_, Current.treatmentId)) {
            // The treatment's length is in milliseconds. Example: 2700000 ms gives 45 minutes. The
            // spin box's change then reaches Current.duration through the edited handler.
            cxDBTextDuration->setValue(static_cast<int>(treatment->length / data::MsPerMinute));
        }
    } catch (const data::DbError&) {
        // the duration stays as it is
    }
}

void TVELEventRequestFM::cxDBDatePropertiesEditValueChanged() {
    // The minimum date is the blank value, so only a real date sets the normal colour back.
    if (cxDBDate->date().isValid() && cxDBDate->date() != cxDBDate->minimumDate()) {
        setBase(*cxDBDate, NormalColour);
    }
}

// ---------------------------------------------------------------- the patient box

void TVELEventRequestFM::setPatientColour(const QColor& colour) {
    PatientField->SetColour(colour);
}

QColor TVELEventRequestFM::PatientBoxColour() const {
    return PatientField->Colour();
}

// The search runs on a worker; the box keeps its text and says it is searching.
void TVELEventRequestFM::SearchRequestPatient(const QString& searchText) {
    // The global current patient is cleared until a person is chosen from the results.
    patients::CurrentPatientId = 0;
    LabPatientHint->setText(text("Searching"));
    cxPopupEdit1->setCursor(Qt::BusyCursor);
    // The hint and a busy cursor show the search running; the results come back in personsFound.
    PersonSearcher->Start(requestPersonSearch(searchText));
}

void TVELEventRequestFM::personsFound(const std::vector<patients::FoundPerson>& persons,
                                      bool more) {
    // found_ keeps the persons so TakeRequestPatient can pick by row.
    cxPopupEdit1->unsetCursor();
    LabPatientHint->setText(text("LabPatientHint"));
    found_ = persons;
    PatientField->ShowPersons(persons);
    // When more persons match than the limit, the footer names the limit; otherwise it names the
    // count found.
    PatientField->ShowFooter(more ? text("FooterMore").arg(scheduling::FoundPersonLimit)
                                  : text("FooterCount").arg(persons.size()));
    // The drop-down opens only when the search came from cxPopupEdit1PropertiesPopup; the flag is
    // consumed either way.
    const bool open = std::exchange(openWhenFound_, false);
    PatientField->ShowResult(static_cast<int>(persons.size()), [this] { TakeRequestPatient(); });
    if (open) {
        PatientField->OpenDropDown();
    }
}

void TVELEventRequestFM::TakeRequestPatient() {
    // No current row counts as row 0, so the first person found is taken; an empty result takes
    // nothing.
    const int row = std::max(PatientField->CurrentRow(), 0);
    if (row < 0 || row >= static_cast<int>(found_.size())) {
        return;
    }
    const patients::FoundPerson& person = found_.at(static_cast<std::size_t>(row));
    if (!person.name.isEmpty()) {
        const QSignalBlocker quiet(cxPopupEdit1);
        cxPopupEdit1->setText(person.name);
    }
    // The global current patient follows the choice, but the request takes it only while one is
    // edited. A new patient also unlinks the request from any booked appointment.
    patients::CurrentPatientId = person.personId;
    if (Editing) {
        Current.patientId = person.personId;
        Current.name = person.name;
        Current.linkedEvent = scheduling::NoLinkedEvent;
        CurrentChanged = true;
    }
}

void TVELEventRequestFM::closeDropDown() {
    PatientField->CloseUp();
}

void TVELEventRequestFM::cxPopupEdit1Escaped() {
    // A search still running is of no use any more.
    PersonSearcher->Discard();
    cxPopupEdit1->unsetCursor();
    LabPatientHint->setText(text("LabPatientHint"));
}

void TVELEventRequestFM::cxPopupEdit1PropertiesPopup() {
    // An open drop-down stays as it is; otherwise a search runs and opens it when the results
    // come.
    if (PatientField->DroppedDown()) {
        return;
    }
    openWhenFound_ = true;
    SearchRequestPatient(cxPopupEdit1->text());
}

// ---------------------------------------------------------------- take-over

void TVELEventRequestFM::takeOver() {
    // The user confirms first, and the current request is posted before anything is taken over.
    if (data::showMessage(text("IDS_12"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    if (!PostCurrent()) {
        return;
    }
    const int row = currentListRow();
    // A successful post always ends editing, so whenever a row is current the request comes from
    // it, and from Requests where it is held.
    if (!Editing && row >= 0) {
        const std::int32_t id = RequestModel->Rows().at(static_cast<std::size_t>(row)).id;
        const auto held = std::find_if(Requests.begin(), Requests.end(),
                                       [&](const auto& request) { return request.id == id; });
        Current = held != Requests.end() ? *held : RequestModel->Rows().at(row);
    }
    const AppointmentRequest request = Current;
    // A request without a patient cannot be taken over; the patient field is marked and focused.
    if (request.patientId == 0) {
        data::showMessage(text("IDS_29"));
        setPatientColour(MissingColour);
        cxPopupEdit1->setFocus();
        return;
    }
    patients::CurrentPatientText = request.name;
    // A request linked to a booked appointment offers to delete that appointment before taking
    // over.
    if (request.linkedEvent != scheduling::NoLinkedEvent) {
        offerToDeleteLinkedEvent(request.linkedEvent);
    }
    std::optional<scheduling::TakeOverSlot> slot;
    // With a calendar, the first free time comes from the editor's search; finding none stops the
    // take-over with a message. Without a calendar the start comes from StartWithoutCalendar.
    if (request.HasCalendar()) {
        slot = scheduling::ChooseTakeOverSlot(
            request, [this](std::int32_t calendar, int dayPart, int minutes, const QDate& day) {
                return editor_.FindFirstFreeTime(calendar, dayPart, minutes, day);
            });
        if (!slot) {
            data::showMessage(text("IDS_18"), data::DialogIcon::Information);
            return;
        }
    }
    const data::NaiveMs start = slot ? slot->start : scheduling::StartWithoutCalendar(request);
    // Loading nothing means the user kept the open appointment, or saving it failed: the
    // request must not be poured into it.
    if (!editor_.LoadEvent(nullptr, request.patientId, true, start)) {
        return;
    }
    // The editor takes the request's details and the chosen slot; then the details are cleared and
    // the window closes through accept.
    editor_.TakeRequest(request, slot);
    setPatientColour(NormalColour);
    EnableRequestDetails(false);
    UpdateRequestButtons();
    Editing = false;
    accept();
}

// The booked appointment goes only when the user says so; the take-over goes on either
// way, and a failure here does not stop it.
void TVELEventRequestFM::offerToDeleteLinkedEvent(std::int32_t eventId) {
    try {
        // An appointment without a start is not offered for deletion.
        const auto start = scheduling::LinkedEventStart(connection_, eventId);
        if (!start) {
            return;
        }
        const QDateTime at = data::fromNaiveMs(*start);
        // The question names the appointment by its short date and its time to the second.
        const QString when = QLocale().toString(at.date(), QLocale::ShortFormat) +
                             QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm:ss"));
        if (data::showMessage(text("IDS_22") + when + text("IDS_23"),
                              data::DialogIcon::Confirmation,
                              data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
            return;
        }
        scheduling::DeleteLinkedEvent(connection_, eventId);
        // The editor is told the appointment was deleted, since it may have it open.
        editor_.AppointmentDeletedElsewhere();
    } catch (const data::DbError&) {
        // the take-over goes on
    }
}

} // namespace kestova::appointments
