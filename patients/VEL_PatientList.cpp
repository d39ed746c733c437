/*
 * Builds the modal appointments window and drives its patient search. The constructor lays out the
 * search row, two tab pages that each hold an event grid and a footer, and the print and close
 * buttons, then wires the searcher's signals. A search goes from SearchPatient through
 * TPersonSearcher to personsFound, which fills the drop-down. Taking a row calls LoadPatient,
 * which reads the person and both appointment lists and refills both grids. A double-click stores
 * the appointment and accepts; done discards any search before closing. Printing renders the
 * current page's grid as an HTML table in a QTextDocument.
 */
#include "patients/VEL_PatientList.h"

#include "data/DialogService.h"
#include "data/QX_FBQuery.h"
#include "patients/PatientSearchSql.h"
#include "patients/VEL_PatientList_Lang.h"
#include "ui/ErrorDisplay.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

namespace kestova::patients {

namespace {

// Same order as EventColumn: retranslate sets these as header labels, and fillEventGrid fills
// cells in that order.
constexpr const char* EventColumnCaptions[] = {"ColDatum", "ColVon", "ColBis", "ColBehandlung",
                                               "ColBetreff"};

const char* const SelectPerson = "select * from person where person_id = :person_id";

struct StoredPerson {
    std::int32_t personId = 0;
    QString name;
};

// Gives nullopt when no person row has that id.
std::optional<StoredPerson> readPerson(data::TQXFBConnect& connection, std::int32_t personId) {
    data::TQXFBQuery query(connection);
    query.SQL = QLatin1String(SelectPerson);
    query.setParam(QStringLiteral("person_id"), personId);
    query.ExecQuery();
    if (query.Eof()) {
        return std::nullopt;
    }
    return StoredPerson{query.FieldByName(QStringLiteral("PERSON_ID")).toInt(),
                        query.FieldByName(QStringLiteral("NAME")).toString()};
}

QPushButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, these buttons never become the dialog's default button, so Enter in
    // the search field does not press them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// ---------------------------------------------------------------- building

TVELPatientList::TVELPatientList(QWidget* owner, data::TQXFBConnect& connection)
    : TVELLeer_Modal(owner), TPersonSearchRow(TPersonSearchField::HintPlace::Beside, this),
      connection_(connection) {
    setObjectName(QStringLiteral("TVELPatientList"));
    resize(760, 520);
    // The searcher is a child of the window, so it goes, and its worker is joined, along with the
    // window.
    PersonSearcher = new TPersonSearcher(connection_, this);
    // The create functions below add to layout() and cast it to QVBoxLayout, so this layout has to
    // exist before they run.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    createSearchRow();
    createPages();
    createButtons();
    connect(PersonSearcher, &TPersonSearcher::found, this,
            [this](const std::vector<FoundPerson>& persons, bool more) {
                ui::runGuarded([&] { personsFound(persons, more); });
            });
    connect(PersonSearcher, &TPersonSearcher::failed, this,
            [this](const QString& message) { searchFailed(message); });
    // Read once here; fillEventGrid looks the treatment names up by id and leaves the cell empty
    // for an unknown id.
    treatments_ = ReadTreatmentTitles(connection_);
}

TVELPatientList::~TVELPatientList() = default;

QString TVELPatientList::text(const char* id) const {
    return TVELPatientList_Texts().text(QString::fromLatin1(id));
}

void TVELPatientList::createSearchRow() {
    SearchField->SetProminent();
    SearchField->UsePersonModel({});
    // Relies on the layout made in the constructor being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(SearchField);
}

QTableWidget* TVELPatientList::createEventGrid() {
    // Columns follow EventColumn; rows are set in fillEventGrid.
    auto* grid = new QTableWidget(0, EventColumnCount, this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // Dates, times and treatments are read whole; the subject takes the rest.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void TVELPatientList::createPages() {
    cxPageControl = new QTabWidget(this);
    cxGridEvents = createEventGrid();
    cxGridEventsAll = createEventGrid();
    LabFooterEvents = new QLabel(this);
    LabFooterEventsAll = new QLabel(this);
    const auto page = [this](QTableWidget* grid, QLabel* footer) {
        auto* widget = new QWidget(cxPageControl);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(grid, 1);
        layout->addWidget(footer);
        return widget;
    };
    // The tab indexes match Page: 0 is CurrentPage, 1 is AllPage. The tab texts come from
    // retranslate.
    cxPageControl->addTab(page(cxGridEvents, LabFooterEvents), QString());
    cxPageControl->addTab(page(cxGridEventsAll, LabFooterEventsAll), QString());
    static_cast<QVBoxLayout*>(layout())->addWidget(cxPageControl, 1);
    // The grid passes row and column; only the row is used, and the page says which list it
    // indexes.
    connect(cxGridEvents, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        ui::runGuarded([this, row] { cxGridEventsCellDblClick(CurrentPage, row); });
    });
    connect(cxGridEventsAll, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        ui::runGuarded([this, row] { cxGridEventsCellDblClick(AllPage, row); });
    });
}

void TVELPatientList::createButtons() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    cxBtnPrint = makeButton(this, "cxBtnPrint");
    cxBtnClose = makeButton(this, "cxBtnClose");
    row->addWidget(cxBtnPrint);
    row->addWidget(cxBtnClose);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(cxBtnPrint, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { cxBtnPrintClick(); }); });
    connect(cxBtnClose, &QPushButton::clicked, this, &TVELPatientList::cxBtnCloseClick);
}

void TVELPatientList::retranslate() {
    setWindowTitle(text("Caption"));
    LabPatient->setText(text("LabPatient"));
    // The hint follows whether a search result is still wanted, so a window retranslated
    // mid-search keeps showing that it is searching.
    LabSearchHint->setText(text(PersonSearcher->Searching() ? "Searching" : "LabSearchHint"));
    SearchField->SetCaptions(FoundColumnCaptions([this](const char* id) { return text(id); }));
    retranslateFound();
    QStringList columns;
    for (const char* id : EventColumnCaptions) {
        columns << text(id);
    }
    cxGridEvents->setHorizontalHeaderLabels(columns);
    cxGridEventsAll->setHorizontalHeaderLabels(columns);
    cxPageControl->setTabText(CurrentPage, text("TabEvents"));
    cxPageControl->setTabText(AllPage, text("TabEventsAll"));
    LabFooterEvents->setText(text("FooterEvents").arg(Events.size()));
    LabFooterEventsAll->setText(text("FooterEvents").arg(EventsAll.size()));
    cxBtnPrint->setText(text("cxBtnPrint"));
    cxBtnClose->setText(text("cxBtnClose"));
}

void TVELPatientList::retranslateFound() {
    // When more rows exist than were shown, the footer takes ShownPersons (500) as its number;
    // otherwise it takes the number found.
    SearchField->ShowFooter(more_ ? text("FooterMore").arg(ShownPersons)
                                  : text("FooterFound").arg(Found.size()));
}

// ---------------------------------------------------------------- the patient

void TVELPatientList::LoadPatient(std::int32_t personId) {
    CurrentPersonId = personId;
    // For 0, nothing is read: Events, EventsAll and the grids keep their previous contents.
    if (personId == 0) {
        return;
    }
    const std::optional<StoredPerson> person = readPerson(connection_, personId);
    if (person) {
        // The field emits none of its signals for this change of text.
        const QSignalBlocker quiet(PopupPersonSuche);
        PopupPersonSuche->setText(person->name);
    }
    // A person id that has no row in the table leaves no patient chosen, yet its appointments are
    // still read.
    SelectedPersonId = person ? person->personId : 0;
    Events = ReadPatientAppointments(connection_, personId, AppointmentRange::CurrentAndFuture);
    EventsAll = ReadPatientAppointments(connection_, personId, AppointmentRange::All);
    fillEventGrids();
}

void TVELPatientList::fillEventGrids() {
    fillEventGrid(*cxGridEvents, *LabFooterEvents, Events);
    fillEventGrid(*cxGridEventsAll, *LabFooterEventsAll, EventsAll);
}

void TVELPatientList::fillEventGrid(QTableWidget& grid, QLabel& footer,
                                    const std::vector<PatientAppointment>& appointments) {
    const QLocale locale;
    // Setting the row count drops surplus rows; the cells of the rows that stay are replaced
    // below, and the grid takes ownership of each new item.
    grid.setRowCount(static_cast<int>(appointments.size()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        const PatientAppointment& appointment = appointments[static_cast<std::size_t>(row)];
        const QDateTime start = data::fromNaiveMs(appointment.start);
        const QDateTime finish = data::fromNaiveMs(appointment.finish);
        const auto treatment = treatments_.find(appointment.treatmentId);
        const QString cells[EventColumnCount] = {
            locale.toString(start.date(), QLocale::ShortFormat),
            locale.toString(start.time(), QLocale::ShortFormat),
            locale.toString(finish.time(), QLocale::ShortFormat),
            treatment != treatments_.end() ? treatment->second : QString(),
            appointment.subject,
        };
        for (int column = 0; column < EventColumnCount; ++column) {
            grid.setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    // The footer's number is the size of the list, the same as the grid's row count.
    footer.setText(text("FooterEvents").arg(appointments.size()));
}

void TVELPatientList::cxGridEventsCellDblClick(Page page, int row) {
    const std::vector<PatientAppointment>& appointments = page == CurrentPage ? Events : EventsAll;
    // The grid rows were filled from this vector in the same order, so a grid row is an index into
    // it.
    if (row < 0 || row >= static_cast<int>(appointments.size())) {
        return;
    }
    const PatientAppointment& chosen = appointments[static_cast<std::size_t>(row)];
    // Both values stay available to the caller after accept closes the window.
    SelectedLinkId = chosen.linkId;
    SelectedEventStart = chosen.start;
    accept();
}

// ---------------------------------------------------------------- searching

void TVELPatientList::showSearchIdle() {
    PopupPersonSuche->unsetCursor();
    LabSearchHint->setText(text("LabSearchHint"));
}

void TVELPatientList::SearchPatient(const QString& searchText) {
    // No patient counts as chosen until a row of the new result is taken.
    SelectedPersonId = 0;
    LabSearchHint->setText(text("Searching"));
    PopupPersonSuche->setCursor(Qt::BusyCursor);
    // With ShownPersons as the limit, the search reads at most 501 rows, the last one only telling
    // that there are more.
    PersonSearcher->Start(BuildContainsPatientSearchSql(searchText, ShownPersons));
}

void TVELPatientList::personsFound(const std::vector<FoundPerson>& persons, bool more) {
    showSearchIdle();
    // Found keeps the drop-down's order, so TakeFoundRow can index it by row.
    Found = persons;
    more_ = more;
    SearchField->ShowPersons(persons);
    retranslateFound();
    // The flag is read and cleared in one step, so only the search started by opening the
    // drop-down opens it.
    const bool open = std::exchange(openWhenFound_, false);
    SearchField->ShowResult(static_cast<int>(persons.size()), [this] { TakeFoundRow(0); });
    if (open) {
        SearchField->OpenDropDown();
    }
}

void TVELPatientList::searchFailed(const QString& message) {
    // A failed search never opens the list later.
    openWhenFound_ = false;
    showSearchIdle();
    data::showError(message);
}

void TVELPatientList::TakeFoundRow(int row) {
    // A row of -1 means the first; a row past the end, as with an empty result, is ignored.
    row = std::max(row, 0);
    if (row >= static_cast<int>(Found.size())) {
        return;
    }
    const FoundPerson& person = Found[static_cast<std::size_t>(row)];
    // An empty name leaves the field's text as the user typed it.
    if (!person.name.isEmpty()) {
        const QSignalBlocker quiet(PopupPersonSuche);
        PopupPersonSuche->setText(person.name);
    }
    SelectedPersonId = person.personId;
    // LoadPatient sets SelectedPersonId again, from the row it reads from the person table.
    LoadPatient(person.personId);
}

void TVELPatientList::PopupPersonSuchePropertiesPopup() {
    // An open list is not searched again; the search runs only when the list is being opened.
    if (DroppedDown()) {
        return;
    }
    openWhenFound_ = true;
    SearchPatient(PopupPersonSuche->text());
}

void TVELPatientList::PopupPersonSucheEscaped() {
    // A search still running is of no use any more.
    PersonSearcher->Discard();
    openWhenFound_ = false;
    showSearchIdle();
}

// ---------------------------------------------------------------- printing

QString TVELPatientList::PrintTitle() const {
    const bool current = cxPageControl->currentIndex() == CurrentPage;
    // The title's prefix depends on the page on display, followed by the text in the search field.
    return text(current ? "IDS_0" : "IDS_1") + PopupPersonSuche->text();
}

// The page's list as a table under its title.
void TVELPatientList::PrintDocument(QTextDocument& document) const {
    const QTableWidget* grid =
        cxPageControl->currentIndex() == CurrentPage ? cxGridEvents : cxGridEventsAll;
    QString html = QStringLiteral("<h3>%1</h3><table border=1 cellspacing=0 cellpadding=2><tr>")
                       .arg(PrintTitle().toHtmlEscaped());
    for (int column = 0; column < EventColumnCount; ++column) {
        // Header items exist once retranslate has set the labels.
        html += QStringLiteral("<th>%1</th>")
                    .arg(grid->horizontalHeaderItem(column)->text().toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    for (int row = 0; row < grid->rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < EventColumnCount; ++column) {
            // Cells are HTML-escaped, so a subject containing < or & is printed as text, not read
            // as markup.
            html +=
                QStringLiteral("<td>%1</td>").arg(grid->item(row, column)->text().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    document.setHtml(html);
}

bool TVELPatientList::WritePdf(const QString& path) const {
    QTextDocument document;
    PrintDocument(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    document.print(&printer);
    // Success is judged by whether the file exists after printing.
    return QFileInfo::exists(path);
}

void TVELPatientList::cxBtnPrintClick() {
    QTextDocument document;
    PrintDocument(document);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The document lives on this stack frame until exec returns, so capturing it by reference
    // holds for every repaint of the preview.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&document](QPrinter* target) { document.print(target); });
    preview.exec();
}

// ---------------------------------------------------------------- closing

void TVELPatientList::cxBtnCloseClick() {
    reject();
}

void TVELPatientList::done(int result) {
    // Both accept and reject end here, so no search result reaches a window that is closing, and
    // the drop-down is hidden along with it.
    PersonSearcher->Discard();
    SearchField->DropDown->hide();
    TVELLeer_Modal::done(result);
}

} // namespace kestova::patients
