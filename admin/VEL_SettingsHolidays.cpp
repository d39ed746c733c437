/*
 * Shows the data module's holiday list in a grid sorted by date, with buttons to add, delete and
 * import holidays. An import reads and checks the chosen file, builds a plan from the file's rows
 * and the dates already stored, and writes the new rows in one transaction. While it writes,
 * CommitLater holds back the dataset's automatic commits. Leaving or closing the page only posts
 * pending edits, so the dataset stays open for the module that owns it.
 */
#include "admin/VEL_SettingsHolidays.h"

#include "admin/VEL_SettingsHolidays_Lang.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/ZOR_MER.h"
#include "ui/ErrorDisplay.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// Looks the id up in this page's own text table, not the calendar tab's.
QString text(const QString& id) {
    return TVELSettingsHolidays_Texts().text(id);
}

// With autoDefault off, a focused button does not become the default one, so Enter in the grid
// does not press it.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The holiday file: ";"-separated, lines ending in a line feed that is stepped over alone.
constexpr char ImportLineEnd = '\n';
// The same pair of constants goes to AnalyseCSV, HolidayLinesFitTheHeader and LoadFromCSV, so the
// check and the load split the file into the same lines.
constexpr int ImportSkipAfterLineEnd = 1;

// Holidays sorted by date; a new holiday without date comes first, where it is seen.
class THolidaysByDate : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Compares the dates of the sorted column. An invalid date is smaller than any valid one: with
    // left empty and right valid, !a.isValid() gives true, so the empty row goes first; with left
    // valid and right empty, both tests fail and it goes after. Equal dates, two empty ones
    // included, keep their source row order.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QDate a = left.data(Qt::EditRole).toDate();
        const QDate b = right.data(Qt::EditRole).toDate();
        if (a != b) {
            return !a.isValid() || (b.isValid() && a < b);
        }
        return left.row() < right.row();
    }
};

// Posts of a dataset that wait for one commit, as long as this lives.
class CommitLater {
public:
    // Saves the dataset's AutoCommit and switches it off. The destructor puts it back even when an
    // exception leaves the scope, and copying is deleted so the value is put back only once.
    explicit CommitLater(data::TQXFBDataSet& dataSet)
        : dataSet_(dataSet), autoCommit_(dataSet.AutoCommit) {
        dataSet_.AutoCommit = false;
    }
    ~CommitLater() { dataSet_.AutoCommit = autoCommit_; }
    CommitLater(const CommitLater&) = delete;
    CommitLater& operator=(const CommitLater&) = delete;

private:
    data::TQXFBDataSet& dataSet_;
    bool autoCommit_;
};

} // namespace

// retranslate runs last because it writes texts into widgets created before it. Dynamic sorting
// re-sorts the proxy whenever a date changes, so an edited row moves to its place at once. Column
// 0 gets the date editor and a fixed width, and the name column takes the remaining space.
TVELSettingsHolidays::TVELSettingsHolidays(TSettingsContext context, QWidget* parent)
    : TSettingsPage(context, parent) {
    setObjectName(QStringLiteral("TVELSettingsHolidays"));
    lbl_Hinweis = new QLabel(this);
    lbl_Hinweis->setWordWrap(true);
    lbl_Hinweis->setTextFormat(Qt::RichText);
    lbl_Hinweis->setOpenExternalLinks(true);
    GR_Feiertage = new detail::TSettingsGrid(
        "GR_Feiertage", holidays(),
        {{QStringLiteral("DATUM"), {}}, {QStringLiteral("BEZEICHNUNG"), {}}},
        detail::TSaving::EachCell, this);
    byDate_ = new THolidaysByDate(this);
    GR_Feiertage->ShowThrough(byDate_);
    byDate_->setDynamicSortFilter(true);
    byDate_->sort(0);
    GR_Feiertage->setItemDelegateForColumn(0, new detail::TDateDelegate(this));
    GR_Feiertage->setColumnWidth(0, 120);
    GR_Feiertage->horizontalHeader()->setStretchLastSection(true);
    BtnNeuerFeiertag = plainButton(this, "BtnNeuerFeiertag");
    BtnFeiertagLoeschen = plainButton(this, "BtnFeiertagLoeschen");
    BtnImportieren = plainButton(this, "BtnImportieren");
    layOutWidgets();
    connectWidgets();
    retranslate();
}

// retranslate puts this address into the %1 of the note's link.
QString TVELSettingsHolidays::HolidayListAddress() {
    return QStringLiteral("https://de.wikipedia.org/wiki/Gesetzliche_Feiertage_in_Deutschland");
}

// The spacing sets the import button apart from add and delete, the stretch keeps all three at the
// top, and the grid's stretch factor of 1 gives it all spare width.
void TVELSettingsHolidays::layOutWidgets() {
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnNeuerFeiertag);
    buttons->addWidget(BtnFeiertagLoeschen);
    buttons->addSpacing(16);
    buttons->addWidget(BtnImportieren);
    buttons->addStretch();
    auto* gridAndButtons = new QHBoxLayout;
    gridAndButtons->addWidget(GR_Feiertage, 1);
    gridAndButtons->addLayout(buttons);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(lbl_Hinweis);
    column->addLayout(gridAndButtons, 1);
}

// Each click runs its handler inside ui::runGuarded, the wrapper CanLeave also uses.
// insertHolidays rethrows after its rollback, so that exception ends up here.
void TVELSettingsHolidays::connectWidgets() {
    connect(BtnNeuerFeiertag, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnNeuerFeiertagClick(); }); });
    connect(BtnFeiertagLoeschen, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnFeiertagLoeschenClick(); }); });
    connect(BtnImportieren, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnImportierenClick(); }); });
}

// The caption list follows the grid's column order, DATUM then BEZEICHNUNG.
void TVELSettingsHolidays::retranslate() {
    setWindowTitle(text("Caption"));
    lbl_Hinweis->setText(text("lbl_Hinweis").arg(HolidayListAddress()));
    BtnNeuerFeiertag->setText(text("BtnNeuerFeiertag"));
    BtnFeiertagLoeschen->setText(text("BtnFeiertagLoeschen"));
    BtnImportieren->setText(text("BtnImportieren"));
    GR_Feiertage->Model().SetCaptions({text("colDatum"), text("colFeiertag")});
}

void TVELSettingsHolidays::OpenData() {
    holidays().Open();
}

// Posts a pending edit before the page is left; the answer is runGuarded's result, so a post that
// throws keeps the user on the page.
bool TVELSettingsHolidays::CanLeave() {
    return ui::runGuarded([this] { holidays().Post(); });
}

// The list belongs to the data module, which keeps it open for the working times.
void TVELSettingsHolidays::CloseData() {
    holidays().Post();
}

// The row is posted at once with an empty date. The proxy sorts it to the top, where the user sees
// it and can fill it in.
void TVELSettingsHolidays::BtnNeuerFeiertagClick() {
    holidays().Append();
    holidays().Post();
}

void TVELSettingsHolidays::BtnFeiertagLoeschenClick() {
    if (!holidays().Active() || holidays().IsEmpty()) {
        return;
    }
    const QModelIndex current = GR_Feiertage->currentIndex();
    if (current.isValid()) {
        // The grid shows the proxy's sorted order, so its row must be mapped to the source row;
        // without the mapping another holiday would be made current and deleted. With no current
        // cell, the dataset's current record is deleted.
        holidays().setRecNo(byDate_->mapToSource(current).row());
    }
    if (data::showMessage(text("IDS_51"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        holidays().Delete();
    }
}

QString TVELSettingsHolidays::askForFile() {
    return QFileDialog::getOpenFileName(this, text("BtnImportieren"), {}, text("FileFilter"));
}

void TVELSettingsHolidays::BtnImportierenClick() {
    // The test hook answers instead of the dialog when it is set; an empty name means the dialog
    // was cancelled, and nothing is imported.
    const QString fileName = ChooseImportFile ? ChooseImportFile() : askForFile();
    if (!fileName.isEmpty()) {
        ImportHolidays(fileName);
    }
}

// Finds the DATUM column once, then reads it from every row. A row without a date adds an invalid
// QDate, and the set keeps each date once.
QSet<QDate> TVELSettingsHolidays::storedDates() const {
    QSet<QDate> dates;
    const int date = holidays().FieldByName(QStringLiteral("DATUM")).Index();
    for (int row = 0; row < holidays().RecordCount(); ++row) {
        dates.insert(holidays().valueAt(row, date).toDate());
    }
    return dates;
}

// The whole file is read and checked before the first holiday is written, so a wrong line
// anywhere leaves the list as it was.
void TVELSettingsHolidays::ImportHolidays(const QString& fileName) {
    data::TZORMerData file;
    const QString refused = text("IDS_57") + fileName + text("IDS_58");
    bool wellFormed = false;
    try {
        file.AnalyseCSV(fileName, ImportLineEnd, ImportSkipAfterLineEnd);
        wellFormed = !file.HasErrors() ||
                     HolidayLinesFitTheHeader(fileName, ImportLineEnd, ImportSkipAfterLineEnd);
        if (wellFormed) {
            file.LoadFromCSV(fileName, ImportLineEnd, ImportSkipAfterLineEnd);
        }
    } catch (const data::DbError& reason) {
        // A file that cannot be read, repeats a column or is far too large: the same
        // message as for a malformed line, with what was found.
        data::showMessage(refused + QStringLiteral("\n\n") + QString::fromUtf8(reason.what()),
                          data::DialogIcon::Error);
        return;
    }
    if (!wellFormed) {
        data::showMessage(refused, data::DialogIcon::Error);
        return;
    }
    // Opens the list and posts a pending edit before the stored dates are read, so a holiday still
    // being edited counts as stored.
    holidays().Open();
    holidays().Post();
    // The default QLocale is passed along with the file's rows and the stored dates. A bad line
    // returns before anything is inserted, and the message names the line, the file and the value
    // found.
    const HolidayImportPlan plan = PlanHolidayImport(HolidayRowsOf(file), storedDates(), QLocale());
    if (plan.badLine) {
        data::showMessage(text("BadDateLine").arg(*plan.badLine).arg(fileName, plan.badValue),
                          data::DialogIcon::Error);
        return;
    }
    insertHolidays(plan.holidays);
}

// One transaction for all: a refused holiday takes the others back with it.
void TVELSettingsHolidays::insertHolidays(const std::vector<NewHoliday>& newHolidays) {
    // An empty plan writes nothing and commits nothing.
    if (newHolidays.empty()) {
        return;
    }
    data::TFBTransaction& transaction = holidays().Connection().write_Transaction;
    try {
        // The CommitLater lives only inside the try block. AutoCommit is therefore restored before
        // the commit below, or before the catch block runs when a post throws.
        const CommitLater commitLater(holidays());
        for (const NewHoliday& holiday : newHolidays) {
            holidays().Append();
            holidays().FieldByName(QStringLiteral("DATUM")).setValue(holiday.date);
            holidays().FieldByName(QStringLiteral("BEZEICHNUNG")).setValue(holiday.name);
            holidays().Post();
        }
    } catch (...) {
        // Cancel drops the half-filled row, Rollback undoes the rows already posted, and Reopen
        // reloads the list so the grid no longer shows them. The exception then goes on to the
        // caller.
        holidays().Cancel();
        transaction.Rollback();
        holidays().Reopen();
        throw;
    }
    // Commits every posted holiday together, only after the loop finished without an exception.
    transaction.Commit();
}

} // namespace kestova::admin
