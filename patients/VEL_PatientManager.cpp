/*
 * Runs a modal window for finding, creating, editing and deleting person records. The search row
 * fills dtFindPerson. Taking a found row loads that person into FDS_SetPerson by key, and every
 * edit, memo, lookup box and check box is linked both ways to that one data set. The widgets
 * refresh on its record, state and current signals, and before writing they start an edit: Append
 * on an empty set, Edit otherwise. OK validates the record, writes the gender and posts. Cancel,
 * Escape, a new search and a new patient each first ask whether to save a pending record, and the
 * opening functions hand back SelectedPersonId.
 */
#include "patients/VEL_PatientManager.h"

#include "data/DialogService.h"
#include "data/QX_FBStoredProc.h"
#include "patients/CurrentPatient.h"
#include "patients/PatientIdRules.h"
#include "patients/PatientSearchSql.h"
#include "patients/VEL_PatientManager_Lang.h"
#include "ui/DbFieldLinks.h"
#include "ui/ErrorDisplay.h"
#include "ui/TextLimits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kestova::patients {

// Painted behind a required entry that RecordValid finds missing. markIfFilled paints it over
// again once that entry is filled.
const QColor TVELPatientManager::InvalidColour(255, 128, 128);

namespace {

// The same pattern both shows and parses dates, so a date as the edit shows it can be typed back
// unchanged.
const char* const DateFormat = "dd.MM.yyyy";

// Columns the new record starts with, as the table's defaults would set them: the
// insert names every column, so the defaults never apply.
const QList<QPair<QString, int>> NewRecordDefaults = {
    {QStringLiteral("VIP"), 0},
    {QStringLiteral("Z1_BENACHRICHTIGUNG"), 0},
    {QStringLiteral("Z2_BENACHRICHTIGUNG"), 0},
    {QStringLiteral("Z3_BENACHRICHTIGUNG"), 0},
    {QStringLiteral("SPENDER"), 0},
    {QStringLiteral("LEIHMUTTER"), 0},
    {QStringLiteral("UNCHECK"), 0},
    {QStringLiteral("ACTIV"), 1},
};

// The column list includes PERSON_ID, so the key drawn from the generator is stored with the row.
const char* const InsertPerson =
    "INSERT INTO PERSON( PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, TITEL, GEBURTSNAME, "
    "GEBURTSDATUM, GESCHLECHT, PERS_NR, VIP, ZUWEISER_1_ID, ZUWEISER_2_ID, ZUWEISER_3_ID, "
    "Z1_BENACHRICHTIGUNG, Z2_BENACHRICHTIGUNG, Z3_BENACHRICHTIGUNG, NOTE, KV_NR, KRANKENKASSE, "
    "KIK_ID, KV_VERSICHERUNGS_NR, ABRECHNUNGSART, KV_LAND, KV_GUELTIG_BIS, KV_DT_EINLESEN, "
    "KV_STATUS, KV_FAMILIENSTAND, BV_KONTONUMMER, BV_BANK, BV_BLZ, STRASSE, HAUSNR, HAUS, PLZ, "
    "ORT, LAND, TEL_PRIVAT, MOBIL_PRIVAT, FAX_PRIVAT, EMAIL, TEL_BERUF, MOBIL_BERUF, FAX_BERUF, "
    "BERUF, BERUFSZUSATZ, ARBEITGEBER, ARBEITGEBERNOTES, INFORMATION_FROM_ID, "
    "INFORMATION_FROM_NOTE, PARTNER_ID, DIR_DDR_CODE, DIR_PAT_ID, DT_CHANGE, DT_CREATE, "
    "VERSICHERTEN_ID, NAME_GEBURT, BILD_PFAD, ACTIV, UNCHECK, SPENDER, LEIHMUTTER, ANONYM_ID, "
    "BLUTGRUPPE, AUGENFARBE, HAARFARBE, HAUTFARBE, TYP, GROESSE, NATIONALITAET ) VALUES( "
    ":PERSON_ID, :PATIENT_ID, :NACHNAME, :VORNAME, :TITEL, :GEBURTSNAME, :GEBURTSDATUM, "
    ":GESCHLECHT, :PERS_NR, :VIP, :ZUWEISER_1_ID, :ZUWEISER_2_ID, :ZUWEISER_3_ID, "
    ":Z1_BENACHRICHTIGUNG, :Z2_BENACHRICHTIGUNG, :Z3_BENACHRICHTIGUNG, :NOTE, :KV_NR, "
    ":KRANKENKASSE, :KIK_ID, :KV_VERSICHERUNGS_NR, :ABRECHNUNGSART, :KV_LAND, :KV_GUELTIG_BIS, "
    ":KV_DT_EINLESEN, :KV_STATUS, :KV_FAMILIENSTAND, :BV_KONTONUMMER, :BV_BANK, :BV_BLZ, "
    ":STRASSE, :HAUSNR, :HAUS, :PLZ, :ORT, :LAND, :TEL_PRIVAT, :MOBIL_PRIVAT, :FAX_PRIVAT, "
    ":EMAIL, :TEL_BERUF, :MOBIL_BERUF, :FAX_BERUF, :BERUF, :BERUFSZUSATZ, :ARBEITGEBER, "
    ":ARBEITGEBERNOTES, :INFORMATION_FROM_ID, :INFORMATION_FROM_NOTE, :PARTNER_ID, "
    ":DIR_DDR_CODE, :DIR_PAT_ID, :DT_CHANGE, :DT_CREATE, :VERSICHERTEN_ID, :NAME_GEBURT, "
    ":BILD_PFAD, :ACTIV, :UNCHECK, :SPENDER, :LEIHMUTTER, :ANONYM_ID, :BLUTGRUPPE, :AUGENFARBE, "
    ":HAARFARBE, :HAUTFARBE, :TYP, :GROESSE, :NATIONALITAET )";

// Writes every column back to the row whose key is given by OLD_PERSON_ID.
const char* const UpdatePerson =
    "UPDATE PERSON SET PATIENT_ID = :PATIENT_ID, NACHNAME = :NACHNAME, VORNAME = :VORNAME, "
    "TITEL = :TITEL, GEBURTSNAME = :GEBURTSNAME, GEBURTSDATUM = :GEBURTSDATUM, GESCHLECHT = "
    ":GESCHLECHT, PERS_NR = :PERS_NR, VIP = :VIP, ZUWEISER_1_ID = :ZUWEISER_1_ID, ZUWEISER_2_ID "
    "= :ZUWEISER_2_ID, ZUWEISER_3_ID = :ZUWEISER_3_ID, Z1_BENACHRICHTIGUNG = "
    ":Z1_BENACHRICHTIGUNG, Z2_BENACHRICHTIGUNG = :Z2_BENACHRICHTIGUNG, Z3_BENACHRICHTIGUNG = "
    ":Z3_BENACHRICHTIGUNG, NOTE = :NOTE, KV_NR = :KV_NR, KRANKENKASSE = :KRANKENKASSE, KIK_ID = "
    ":KIK_ID, KV_VERSICHERUNGS_NR = :KV_VERSICHERUNGS_NR, ABRECHNUNGSART = :ABRECHNUNGSART, "
    "KV_LAND = :KV_LAND, KV_GUELTIG_BIS = :KV_GUELTIG_BIS, KV_DT_EINLESEN = :KV_DT_EINLESEN, "
    "KV_STATUS = :KV_STATUS, KV_FAMILIENSTAND = :KV_FAMILIENSTAND, BV_KONTONUMMER = "
    ":BV_KONTONUMMER, BV_BANK = :BV_BANK, BV_BLZ = :BV_BLZ, STRASSE = :STRASSE, HAUSNR = "
    ":HAUSNR, HAUS = :HAUS, PLZ = :PLZ, ORT = :ORT, LAND = :LAND, TEL_PRIVAT = :TEL_PRIVAT, "
    "MOBIL_PRIVAT = :MOBIL_PRIVAT, FAX_PRIVAT = :FAX_PRIVAT, EMAIL = :EMAIL, TEL_BERUF = "
    ":TEL_BERUF, MOBIL_BERUF = :MOBIL_BERUF, FAX_BERUF = :FAX_BERUF, BERUF = :BERUF, "
    "BERUFSZUSATZ = :BERUFSZUSATZ, ARBEITGEBER = :ARBEITGEBER, ARBEITGEBERNOTES = "
    ":ARBEITGEBERNOTES, INFORMATION_FROM_ID = :INFORMATION_FROM_ID, INFORMATION_FROM_NOTE = "
    ":INFORMATION_FROM_NOTE, PARTNER_ID = :PARTNER_ID, DIR_DDR_CODE = :DIR_DDR_CODE, DIR_PAT_ID "
    "= :DIR_PAT_ID, DT_CHANGE = :DT_CHANGE, DT_CREATE = :DT_CREATE, VERSICHERTEN_ID = "
    ":VERSICHERTEN_ID, NAME_GEBURT = :NAME_GEBURT, BILD_PFAD = :BILD_PFAD, ACTIV = :ACTIV, "
    "UNCHECK = :UNCHECK, SPENDER = :SPENDER, LEIHMUTTER = :LEIHMUTTER, ANONYM_ID = :ANONYM_ID, "
    "BLUTGRUPPE = :BLUTGRUPPE, AUGENFARBE = :AUGENFARBE, HAARFARBE = :HAARFARBE, HAUTFARBE = "
    ":HAUTFARBE, TYP = :TYP, GROESSE = :GROESSE, NATIONALITAET = :NATIONALITAET WHERE PERSON_ID "
    "= :OLD_PERSON_ID";

// Used as both the select and the refresh statement, so both read only the row whose key is the
// person_id parameter.
const char* const SelectPerson = "select * from person where person_id = :person_id";

// Every form page lays out its captions and fields in this grid. finishGrid and addRow rely on the
// page's layout being the grid made here.
QGridLayout* gridOf(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return grid;
}

void finishGrid(QWidget* page) {
    // This cast is correct only for pages laid out by gridOf.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // A stretching row one past the last keeps the rows packed at the top, and the stretch on
    // column 1 gives the fields all the spare width.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(1, 1);
}

} // namespace

void TGenderChoice::showPopup() {
    // Runs before the list opens, so the record is already being edited when the user picks a
    // value.
    if (OnPopup) {
        OnPopup();
    }
    QComboBox::showPopup();
}

// ---------------------------------------------------------------- building

TVELPatientManager::TVELPatientManager(QWidget* owner, data::TDM& dm)
    : TVELLeer_Modal(owner), TPersonSearchRow(TPersonSearchField::HintPlace::Beside, this),
      AutomaticIds(AutomaticPatientIds(dm.GetSystemInfoValue(QStringLiteral("LANGUAGE_CODE")),
                                       dm.GetSystemInfoValue(QStringLiteral("AUTO_PATID")))),
      FDS_SetPerson(dm.Connection()), dtFindPerson(dm.Connection()), FDS_Zuweiser(dm.Connection()),
      FDS_Abrechnungsart(dm.Connection()), FDS_Familienstand(dm.Connection()),
      FDS_InformationFrom(dm.Connection()), dm_(dm) {
    setObjectName(QStringLiteral("TVELPatientManager"));
    resize(820, 620);
    // The order matters. setUpDataSets opens FDS_SetPerson and openLookups opens the lists before
    // bindFields, which reads field sizes and list rows. The layout must exist before the rows are
    // added, because each of them casts layout() to QVBoxLayout.
    setUpDataSets();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    createSearchRow();
    createTabs();
    createButtons();
    openLookups();
    bindFields();
    setGridColumns();
    // Leaves no person loaded, sets the delete button and, depending on AutomaticIds, lets the
    // patient id be typed or not.
    LoadPatient(0);
}

TVELPatientManager::~TVELPatientManager() = default;

QString TVELPatientManager::text(const QString& id) const {
    return TVELPatientManager_Texts().text(id);
}

void TVELPatientManager::setUpDataSets() {
    FDS_SetPerson.SelectSQL = QLatin1String(SelectPerson);
    FDS_SetPerson.InsertSQL = QLatin1String(InsertPerson);
    FDS_SetPerson.UpdateSQL = QLatin1String(UpdatePerson);
    FDS_SetPerson.RefreshSQL = QLatin1String(SelectPerson);
    // The new person's key is drawn from the generator the table's trigger would use and
    // written with the row, so the window knows which row it saved: looking the key up
    // by the patient id afterwards could find somebody else's row.
    FDS_SetPerson.AutoUpdateOptions = {QStringLiteral("GEN_PERSON_ID"), QStringLiteral("PERSON_ID"),
                                       true};
    // The set opens with key 0, before any person is chosen. LoadPatient changes this parameter
    // and reopens the set.
    FDS_SetPerson.setParam(QStringLiteral("person_id"), 0);
    // Runs for each appended record and gives it the defaults, because the insert would otherwise
    // write its own values over the table's defaults.
    FDS_SetPerson.OnNewRecord = [](data::TDataSet& person) {
        for (const auto& [column, value] : NewRecordDefaults) {
            person.FieldByName(column).setValue(value);
        }
    };
    // A NULL title or first name concatenated with ' ' stays NULL, and coalesce turns it into '',
    // so a missing part drops out instead of making all of NAME_GES NULL.
    FDS_Zuweiser.SelectSQL = QStringLiteral(
        "SELECT zuweiser.*, ( coalesce(TITEL || ' ', '') || coalesce(VORNAME || ' ','') || "
        "NACHNAME ) AS NAME_GES FROM ZUWEISER");
    FDS_Abrechnungsart.SelectSQL =
        QStringLiteral("SELECT ID, KEYVALUE, NAME FROM ZO$ABRECHNUNGSART");
    FDS_Familienstand.SelectSQL = QStringLiteral("SELECT ID, KEYVALUE, NAME FROM ZO$FAMILIENSTAND");
    FDS_InformationFrom.SelectSQL =
        QStringLiteral("SELECT ID, KEYFIELD, NAME FROM ZO$INFORMATION_FROM");
    // Opened here so that bindFields can read its fields (their sizes and labels) while it links
    // the widgets.
    FDS_SetPerson.Open();
    // Runs each time the search results open. The birth date format is set only when the result
    // has that column.
    dtFindPerson.AfterOpen = [](data::TDataSet& found) {
        if (data::TField* birth = found.FindField(QStringLiteral("GEBURTSDATUM"))) {
            birth->DisplayFormat = QLatin1String(DateFormat);
        }
    };
    // The delete button follows every state change, so it is greyed out for example as soon as
    // Append starts an insert.
    connect(&FDS_SetPerson, &data::TDataSet::stateChanged, this, [this] { updateDeleteButton(); });
}

void TVELPatientManager::createSearchRow() {
    SearchField->SetProminent();
    static_cast<QVBoxLayout*>(layout())->addWidget(SearchField);
}

void TVELPatientManager::setGridColumns() {
    // Run again by retranslate, so the result grid's column captions follow the current language.
    SearchField->ShowDataSet(dtFindPerson, FoundColumnCaptions([this](const char* id) {
                                 return text(QLatin1String(id));
                             }));
}

void TVELPatientManager::createTabs() {
    // The tab texts stay empty here and are set by retranslate.
    pcPatient = new QTabWidget(this);
    pcPatient->addTab(createPatientPage(), QString());
    pcPatient->addTab(createReferrerPage(), QString());
    pcPatient->addTab(createReferrerContactPage(), QString());
    pcPatient->addTab(createNotePage(), QString());
    pcPatient->addTab(createAdditionalPage(), QString());
    pcKasse = new QTabWidget(this);
    pcKasse->addTab(createInsurancePage(), QString());
    pcKasse->addTab(createBankPage(), QString());
    pcKontakt = new QTabWidget(this);
    pcKontakt->addTab(createPrivateContactPage(), QString());
    pcKontakt->addTab(createProfessionalContactPage(), QString());
    // The insurance tabs and the contact tabs share the lower row equally, and that row shares the
    // height equally with the patient tabs.
    auto* lower = new QHBoxLayout;
    lower->addWidget(pcKasse, 1);
    lower->addWidget(pcKontakt, 1);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(pcPatient, 1);
    layout->addLayout(lower, 1);
}

QLabel* TVELPatientManager::caption(QWidget* page, const QString& id) {
    auto* label = new QLabel(page);
    // Several labels can use the same text id (TEL, MOBIL and FAX appear twice, ZUWEISER three
    // times). The running count makes each key distinct, for example TEL@14, so a second insert
    // does not replace the first label.
    Captions.insert(id + QLatin1Char('@') + QString::number(Captions.size()), label);
    // retranslate reads this property to find the label's text.
    label->setProperty("textId", id);
    return label;
}

QLineEdit* TVELPatientManager::lineEdit(QWidget* page, const char* column) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(column));
    // Keyed by column name. bindFields links each edit to that column, and labelFields uses the
    // same keys to name the fields.
    Edits.insert(QLatin1String(column), edit);
    return edit;
}

QPlainTextEdit* TVELPatientManager::memo(QWidget* page, const char* column) {
    auto* edit = new QPlainTextEdit(page);
    edit->setObjectName(QLatin1String(column));
    Memos.insert(QLatin1String(column), edit);
    return edit;
}

QComboBox* TVELPatientManager::lookupBox(QWidget* page, const char* column) {
    auto* box = new QComboBox(page);
    box->setObjectName(QLatin1String(column));
    LookupBoxes.insert(QLatin1String(column), box);
    return box;
}

namespace {

// Caption and widget in one row of the page's grid.
void addRow(QWidget* page, QLabel* label, QWidget* field) {
    // Each call appends one row below the rows already in the grid, so rows appear in call order.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

} // namespace

QWidget* TVELPatientManager::createPatientPage() {
    auto* page = new QWidget;
    gridOf(page);
    for (const char* column :
         {"PATIENT_ID", "NACHNAME", "VORNAME", "TITEL", "GEBURTSNAME", "GEBURTSDATUM"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    cbGeschlecht = new TGenderChoice(page);
    // Three items with empty texts. retranslate gives the Female and Male items their texts.
    cbGeschlecht->addItems({QString(), QString(), QString()});
    addRow(page, caption(page, QStringLiteral("GESCHLECHT")), cbGeschlecht);
    addRow(page, caption(page, QStringLiteral("PERS_NR")), lineEdit(page, "PERS_NR"));
    chkVIP = new QCheckBox(page);
    chkVIP->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // This caption is fixed text and is not kept in Captions, so retranslate leaves it as it is.
    addRow(page, new QLabel(QStringLiteral("VIP"), page), chkVIP);
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createReferrerPage() {
    auto* page = new QWidget;
    auto* grid = gridOf(page);
    static const char* const Columns[] = {"ZUWEISER_1_ID", "ZUWEISER_2_ID", "ZUWEISER_3_ID"};
    for (int n = 0; n < 3; ++n) {
        QLabel* label = caption(page, QStringLiteral("ZUWEISER"));
        // retranslate puts this number in place of %1 in the ZUWEISER text, so the three rows read
        // 1, 2 and 3.
        label->setProperty("argument", n + 1);
        grid->addWidget(label, n, 0);
        grid->addWidget(lookupBox(page, Columns[n]), n, 1);
        chkBenachrichtigung[static_cast<std::size_t>(n)] = new QCheckBox(page);
        chkBenachrichtigung[static_cast<std::size_t>(n)]->setProperty("textId", "BENACHRICHTIGUNG");
        grid->addWidget(chkBenachrichtigung[static_cast<std::size_t>(n)], n, 2);
    }
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createReferrerContactPage() {
    auto* page = new QWidget;
    auto* grid = gridOf(page);
    grid->addWidget(caption(page, QStringLiteral("ReferrerName")), 0, 0);
    grid->addWidget(caption(page, QStringLiteral("ReferrerPhone")), 0, 1);
    for (std::size_t n = 0; n < 3; ++n) {
        // Filled by showReferrerContacts from the referrer list whenever the record or its state
        // changes.
        LabReferrerName[n] = new QLabel(page);
        LabReferrerPhone[n] = new QLabel(page);
        grid->addWidget(LabReferrerName[n], static_cast<int>(n) + 1, 0);
        grid->addWidget(LabReferrerPhone[n], static_cast<int>(n) + 1, 1);
    }
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createNotePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(memo(page, "NOTE"));
    return page;
}

QWidget* TVELPatientManager::createAdditionalPage() {
    auto* page = new QWidget;
    gridOf(page);
    addRow(page, caption(page, QStringLiteral("INFORMATION_FROM_ID")),
           lookupBox(page, "INFORMATION_FROM_ID"));
    addRow(page, caption(page, QStringLiteral("INFORMATION_FROM_NOTE")),
           memo(page, "INFORMATION_FROM_NOTE"));
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createInsurancePage() {
    auto* page = new QWidget;
    gridOf(page);
    for (const char* column : {"KV_NR", "KRANKENKASSE", "KIK_ID", "KV_VERSICHERUNGS_NR"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    addRow(page, caption(page, QStringLiteral("ABRECHNUNGSART")),
           lookupBox(page, "ABRECHNUNGSART"));
    for (const char* column : {"KV_LAND", "KV_GUELTIG_BIS", "KV_DT_EINLESEN", "KV_STATUS"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    addRow(page, caption(page, QStringLiteral("KV_FAMILIENSTAND")),
           lookupBox(page, "KV_FAMILIENSTAND"));
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createBankPage() {
    auto* page = new QWidget;
    gridOf(page);
    for (const char* column : {"BV_KONTONUMMER", "BV_BANK", "BV_BLZ"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createPrivateContactPage() {
    auto* page = new QWidget;
    auto* grid = gridOf(page);
    for (const char* column : {"STRASSE", "HAUSNR", "HAUS"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    // Postcode and town share one row behind the PLZ caption, with the town edit three times as
    // wide.
    auto* town = new QHBoxLayout;
    town->addWidget(lineEdit(page, "PLZ"), 1);
    town->addWidget(lineEdit(page, "ORT"), 3);
    const int row = grid->rowCount();
    grid->addWidget(caption(page, QStringLiteral("PLZ")), row, 0);
    grid->addLayout(town, row, 1);
    addRow(page, caption(page, QStringLiteral("LAND")), lineEdit(page, "LAND"));
    addRow(page, caption(page, QStringLiteral("TEL")), lineEdit(page, "TEL_PRIVAT"));
    addRow(page, caption(page, QStringLiteral("MOBIL")), lineEdit(page, "MOBIL_PRIVAT"));
    addRow(page, caption(page, QStringLiteral("FAX")), lineEdit(page, "FAX_PRIVAT"));
    addRow(page, caption(page, QStringLiteral("EMAIL")), lineEdit(page, "EMAIL"));
    finishGrid(page);
    return page;
}

QWidget* TVELPatientManager::createProfessionalContactPage() {
    auto* page = new QWidget;
    gridOf(page);
    addRow(page, caption(page, QStringLiteral("TEL")), lineEdit(page, "TEL_BERUF"));
    addRow(page, caption(page, QStringLiteral("MOBIL")), lineEdit(page, "MOBIL_BERUF"));
    addRow(page, caption(page, QStringLiteral("FAX")), lineEdit(page, "FAX_BERUF"));
    for (const char* column : {"BERUF", "BERUFSZUSATZ", "ARBEITGEBER"}) {
        addRow(page, caption(page, QLatin1String(column)), lineEdit(page, column));
    }
    addRow(page, caption(page, QStringLiteral("ARBEITGEBERNOTES")), memo(page, "ARBEITGEBERNOTES"));
    finishGrid(page);
    return page;
}

void TVELPatientManager::createButtons() {
    auto* row = new QHBoxLayout;
    BtnNewPatient = new QPushButton(this);
    BtnDeletePatient = new QPushButton(this);
    BtnOK = new QPushButton(this);
    BtnCancel = new QPushButton(this);
    row->addWidget(BtnNewPatient);
    row->addWidget(BtnDeletePatient);
    row->addStretch();
    row->addWidget(BtnOK);
    row->addWidget(BtnCancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // Enter in an edit must not close the window past the save rules.
    for (QPushButton* button : {BtnNewPatient, BtnDeletePatient, BtnOK, BtnCancel}) {
        button->setAutoDefault(false);
    }
    // Wraps a member handler so that each click runs it inside ui::runGuarded.
    const auto guarded = [this](void (TVELPatientManager::*handler)()) {
        return [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(BtnNewPatient, &QPushButton::clicked, this,
            guarded(&TVELPatientManager::BtnNewPatientClick));
    connect(BtnDeletePatient, &QPushButton::clicked, this,
            guarded(&TVELPatientManager::BtnDeletePatientClick));
    connect(BtnOK, &QPushButton::clicked, this, guarded(&TVELPatientManager::BtnOKClick));
    connect(BtnCancel, &QPushButton::clicked, this, guarded(&TVELPatientManager::BtnCancelClick));
}

void TVELPatientManager::openLookups() {
    // These lists must be open before bindFields, because each lookup box is filled from its list
    // only once, while it is being linked.
    FDS_Zuweiser.Open();
    FDS_Abrechnungsart.Open();
    FDS_Familienstand.Open();
    FDS_InformationFrom.Open();
}

// ---------------------------------------------------------------- binding

void TVELPatientManager::ensureEditing() {
    // Does nothing while an edit or insert is already running, so calling it on every keystroke is
    // harmless.
    if (FDS_SetPerson.State() != data::TDataSetState::Browse) {
        return;
    }
    // With no row loaded, the first entry typed starts a new record instead of an edit.
    if (FDS_SetPerson.IsEmpty()) {
        FDS_SetPerson.Append();
    } else {
        FDS_SetPerson.Edit();
    }
}

void TVELPatientManager::bindFields() {
    static const QStringList DateColumns = {QStringLiteral("GEBURTSDATUM"),
                                            QStringLiteral("KV_GUELTIG_BIS"),
                                            QStringLiteral("KV_DT_EINLESEN")};
    for (auto it = Edits.cbegin(); it != Edits.cend(); ++it) {
        QLineEdit* edit = it.value();
        // Typing starts editing before the link writes the field.
        connect(edit, &QLineEdit::textEdited, this,
                [this] { ui::runGuarded([this] { ensureEditing(); }); });
        // Date columns get their own parse and display path instead of the generic line edit link.
        if (DateColumns.contains(it.key())) {
            linkDateEdit(*edit, it.key());
        } else {
            ui::linkLineEdit(*edit, FDS_SetPerson, it.key());
        }
    }
    for (auto it = Memos.cbegin(); it != Memos.cend(); ++it) {
        linkMemo(*it.value(), it.key());
    }
    // All three referrer boxes take their choices from the same FDS_Zuweiser list.
    linkLookupBox(*LookupBoxes[QStringLiteral("ZUWEISER_1_ID")], QStringLiteral("ZUWEISER_1_ID"),
                  FDS_Zuweiser, QStringLiteral("ZUWEISER_ID"), QStringLiteral("NAME_GES"));
    linkLookupBox(*LookupBoxes[QStringLiteral("ZUWEISER_2_ID")], QStringLiteral("ZUWEISER_2_ID"),
                  FDS_Zuweiser, QStringLiteral("ZUWEISER_ID"), QStringLiteral("NAME_GES"));
    linkLookupBox(*LookupBoxes[QStringLiteral("ZUWEISER_3_ID")], QStringLiteral("ZUWEISER_3_ID"),
                  FDS_Zuweiser, QStringLiteral("ZUWEISER_ID"), QStringLiteral("NAME_GES"));
    linkLookupBox(*LookupBoxes[QStringLiteral("ABRECHNUNGSART")], QStringLiteral("ABRECHNUNGSART"),
                  FDS_Abrechnungsart, QStringLiteral("KEYVALUE"), QStringLiteral("NAME"));
    linkLookupBox(*LookupBoxes[QStringLiteral("KV_FAMILIENSTAND")],
                  QStringLiteral("KV_FAMILIENSTAND"), FDS_Familienstand, QStringLiteral("KEYVALUE"),
                  QStringLiteral("NAME"));
    linkLookupBox(*LookupBoxes[QStringLiteral("INFORMATION_FROM_ID")],
                  QStringLiteral("INFORMATION_FROM_ID"), FDS_InformationFrom,
                  QStringLiteral("KEYFIELD"), QStringLiteral("NAME"));
    // One handler shared by check boxes and the gender box: any direct change by the user starts
    // editing first.
    const auto startEditing = [this] { ui::runGuarded([this] { ensureEditing(); }); };
    connect(chkVIP, &QCheckBox::clicked, this, startEditing);
    ui::linkCheckBox(*chkVIP, FDS_SetPerson, QStringLiteral("VIP"));
    for (std::size_t n = 0; n < 3; ++n) {
        connect(chkBenachrichtigung[n], &QCheckBox::clicked, this, startEditing);
        ui::linkCheckBox(*chkBenachrichtigung[n], FDS_SetPerson,
                         QStringLiteral("Z%1_BENACHRICHTIGUNG").arg(n + 1));
    }
    // The popup hook covers opening the list, and activated covers a choice made with the keyboard
    // while the list is closed.
    cbGeschlecht->OnPopup = startEditing;
    connect(cbGeschlecht, &QComboBox::activated, this, startEditing);
    // currentIndexChanged also fires on changes made in code, so loading a record with a gender
    // clears a red mark too. A blank choice leaves the colour as it is.
    connect(cbGeschlecht, &QComboBox::currentIndexChanged, this,
            [this](int index) { markIfFilled(cbGeschlecht, index == Female || index == Male); });
    // These required entries lose their red mark as soon as they hold any text.
    for (const char* column : {"PATIENT_ID", "NACHNAME", "VORNAME"}) {
        QLineEdit* edit = Edit(column);
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit](const QString& now) { markIfFilled(edit, !now.isEmpty()); });
    }
    // textEdited fires only for typing, so loading a record never generates a new id.
    for (const char* column : {"NACHNAME", "VORNAME"}) {
        connect(Edit(column), &QLineEdit::textEdited, this,
                [this] { ui::runGuarded([this] { GeneratePatientId(); }); });
    }
    // Keeps the referrer names and phone numbers in step with the current record.
    connect(&FDS_SetPerson, &data::TDataSet::recordChanged, this,
            [this] { showReferrerContacts(); });
    connect(&FDS_SetPerson, &data::TDataSet::stateChanged, this,
            [this] { showReferrerContacts(); });
}

// Dates are typed as the workstation writes them, with the whole year.
void TVELPatientManager::linkDateEdit(QLineEdit& edit, const QString& column) {
    // Shows an empty edit for a NULL or invalid date.
    const auto show = [this, &edit, column] {
        const QDate date = FDS_SetPerson.FieldByName(column).AsDate();
        const QString shown = date.isValid() ? date.toString(QLatin1String(DateFormat)) : QString();
        // Writing only when the text differs keeps the edit's cursor in place while the user
        // types.
        if (edit.text() != shown) {
            edit.setText(shown);
        }
    };
    connect(&FDS_SetPerson, &data::TDataSet::recordChanged, &edit, show);
    connect(&FDS_SetPerson, &data::TDataSet::stateChanged, &edit, show);
    connect(&FDS_SetPerson, &data::TDataSet::currentChanged, &edit, show);
    // textEdited fires only for the user's typing, never for the text that show writes.
    connect(&edit, &QLineEdit::textEdited, this, [this, column](const QString& typed) {
        ui::runGuarded([&] {
            const QDate date = QDate::fromString(typed.trimmed(), QLatin1String(DateFormat));
            // A blank entry clears the date. An entry that does not parse, for example 31.02.2020,
            // leaves the field's old value while the edit keeps the typed text.
            if (typed.trimmed().isEmpty()) {
                FDS_SetPerson.FieldByName(column).setValue(QVariant());
            } else if (date.isValid()) {
                FDS_SetPerson.FieldByName(column).setValue(date);
            }
        });
    });
    // Shows the current value once at link time, before any signal has arrived.
    show();
}

void TVELPatientManager::linkMemo(QPlainTextEdit& memo, const QString& column) {
    // Ahead of the link below, so the field only ever gets what the column holds.
    ui::limitLength(memo, FDS_SetPerson.FieldByName(column).Size());
    const auto show = [this, &memo, column] {
        const QString stored = FDS_SetPerson.FieldByName(column).AsString();
        if (memo.toPlainText() != stored) {
            // Blocking signals stops textChanged from writing the shown value straight back into
            // the field.
            const QSignalBlocker quiet(memo);
            memo.setPlainText(stored);
        }
    };
    connect(&FDS_SetPerson, &data::TDataSet::recordChanged, &memo, show);
    connect(&FDS_SetPerson, &data::TDataSet::stateChanged, &memo, show);
    connect(&FDS_SetPerson, &data::TDataSet::currentChanged, &memo, show);
    connect(&memo, &QPlainTextEdit::textChanged, this, [this, &memo, column] {
        ui::runGuarded([&] {
            // Starting the edit shows the stored record again, over what was just typed:
            // the typed text goes into the field and comes back with the cursor where it was.
            const QString typed = memo.toPlainText();
            // Taken before ensureEditing, because that call can redraw the memo and move the
            // cursor.
            const int cursorAt = memo.textCursor().position();
            ensureEditing();
            FDS_SetPerson.FieldByName(column).setValue(typed);
            if (memo.textCursor().position() != cursorAt) {
                QTextCursor cursor = memo.textCursor();
                // The min keeps the restored position inside the typed text.
                cursor.setPosition(std::min(cursorAt, static_cast<int>(typed.size())));
                memo.setTextCursor(cursor);
            }
        });
    });
    show();
}

void TVELPatientManager::fillLookupBox(QComboBox& box, data::TQXFBDataSet& list,
                                       const QString& keyField, const QString& shownField) {
    // Refilling would otherwise emit index signals in the middle of the fill.
    const QSignalBlocker quiet(box);
    box.clear();
    // Index 0 is an empty choice with empty data. It stands for no value, and choosing it writes
    // NULL.
    box.addItem(QString(), QString());
    const int key = list.FieldByName(keyField).Index();
    const int shown = list.FieldByName(shownField).Index();
    // Rows are read by field index. Each item's data holds the key as text, and findData later
    // matches against that text.
    for (int row = 0; row < list.RecordCount(); ++row) {
        box.addItem(list.valueAt(row, shown).toString(), list.valueAt(row, key).toString());
    }
}

// Keys are compared as text: the lists' keys and the person's columns differ in type.
void TVELPatientManager::linkLookupBox(QComboBox& box, const QString& column,
                                       data::TQXFBDataSet& list, const QString& keyField,
                                       const QString& shownField) {
    fillLookupBox(box, list, keyField, shownField);
    const auto show = [this, &box, column] {
        const QSignalBlocker quiet(box);
        // findData returns -1 when no item carries the stored key, and max turns that into the
        // empty first item.
        box.setCurrentIndex(
            std::max(0, box.findData(FDS_SetPerson.FieldByName(column).AsString())));
    };
    connect(&FDS_SetPerson, &data::TDataSet::recordChanged, &box, show);
    connect(&FDS_SetPerson, &data::TDataSet::stateChanged, &box, show);
    connect(&FDS_SetPerson, &data::TDataSet::currentChanged, &box, show);
    // activated fires only for the user's choice, so showing a record never writes to it.
    connect(&box, &QComboBox::activated, this, [this, &box, column](int index) {
        ui::runGuarded([&] {
            ensureEditing();
            const QString key = box.itemData(index).toString();
            FDS_SetPerson.FieldByName(column).setValue(key.isEmpty() ? QVariant() : QVariant(key));
        });
    });
    show();
}

void TVELPatientManager::showReferrerContacts() {
    for (std::size_t n = 0; n < 3; ++n) {
        const QString id =
            FDS_SetPerson.FieldByName(QStringLiteral("ZUWEISER_%1_ID").arg(n + 1)).AsString();
        QString name;
        QString phone;
        // The loop is skipped when the column is empty, which clears both labels. If several rows
        // match, the last one wins.
        for (int row = 0; !id.isEmpty() && row < FDS_Zuweiser.RecordCount(); ++row) {
            const auto value = [&](const char* field) {
                return FDS_Zuweiser.valueAt(row,
                                            FDS_Zuweiser.FieldByName(QLatin1String(field)).Index());
            };
            if (value("ZUWEISER_ID").toString() == id) {
                name = value("NAME_GES").toString();
                phone = value("TEL_BERUF").toString();
            }
        }
        LabReferrerName[n]->setText(name);
        LabReferrerPhone[n]->setText(phone);
    }
}

// ---------------------------------------------------------------- texts

void TVELPatientManager::retranslate() {
    setWindowTitle(text(QStringLiteral("Caption")));
    LabPatient->setText(text(QStringLiteral("LabPatient")));
    LabSearchHint->setText(text(QStringLiteral("LabSearchHint")));
    // Each caption takes its text again from its textId, with its argument filled in where one was
    // set.
    for (QLabel* label : std::as_const(Captions)) {
        QString caption = text(label->property("textId").toString());
        if (label->property("argument").isValid()) {
            caption = caption.arg(label->property("argument").toInt());
        }
        label->setText(caption);
    }
    for (QCheckBox* box : chkBenachrichtigung) {
        box->setText(text(QStringLiteral("BENACHRICHTIGUNG")));
    }
    chkVIP->setText(text(QStringLiteral("VIP")));
    cbGeschlecht->setItemText(Female, text(QStringLiteral("GenderFemale")));
    cbGeschlecht->setItemText(Male, text(QStringLiteral("GenderMale")));
    // The same order in which createTabs added the patient pages.
    static const char* const PatientTabs[] = {"TabPatient", "TabZuweiser", "TabKontaktZuweiser",
                                              "TabBemerkung", "TabZusatz"};
    for (int n = 0; n < pcPatient->count(); ++n) {
        pcPatient->setTabText(n, text(QLatin1String(PatientTabs[n])));
    }
    pcKasse->setTabText(0, text(QStringLiteral("TabKasse")));
    pcKasse->setTabText(1, text(QStringLiteral("TabBank")));
    pcKontakt->setTabText(0, text(QStringLiteral("TabKontaktPrivat")));
    pcKontakt->setTabText(1, text(QStringLiteral("TabKontaktBeruf")));
    BtnNewPatient->setText(text(QStringLiteral("BtnNewPatient")));
    BtnDeletePatient->setText(text(QStringLiteral("BtnDeletePatient")));
    BtnOK->setText(text(QStringLiteral("BtnOK")));
    BtnCancel->setText(text(QStringLiteral("BtnCancel")));
    // The grid captions, the footer and the field labels also depend on the language, so they are
    // rebuilt here.
    setGridColumns();
    showRowCount();
    labelFields();
}

namespace {

// The caption a column's edit stands beside; phone numbers and the town share theirs.
QString captionIdOf(const QString& column) {
    // Phone columns share their row's caption, for example MOBIL_BERUF gives MOBIL. ORT gives PLZ,
    // and any other column, such as NACHNAME, gives itself.
    for (const char* shared : {"TEL", "MOBIL", "FAX"}) {
        if (column.startsWith(QLatin1String(shared) + QLatin1Char('_'))) {
            return QLatin1String(shared);
        }
    }
    return column == QLatin1String("ORT") ? QStringLiteral("PLZ") : column;
}

} // namespace

// A value the database cannot take is named by the caption the user reads beside it.
void TVELPatientManager::labelFields() {
    QStringList columns = Edits.keys();
    columns += Memos.keys();
    for (const QString& column : std::as_const(columns)) {
        const QString id = captionIdOf(column);
        data::TField* field = FDS_SetPerson.FindField(column);
        // A field is relabelled only when the column exists in the set and the text table has its
        // caption id.
        if (field && TVELPatientManager_Texts().contains(id)) {
            field->DisplayLabel = ui::fieldLabel(text(id));
        }
    }
}

void TVELPatientManager::showEvent(QShowEvent* event) {
    TVELLeer_Modal::showEvent(event);
    // Only when the program shows the window, not when the window system restores it, do all three
    // tab groups go back to their first page.
    if (!event->spontaneous()) {
        pcKasse->setCurrentIndex(0);
        pcPatient->setCurrentIndex(0);
        pcKontakt->setCurrentIndex(0);
    }
}

// ---------------------------------------------------------------- colours

void TVELPatientManager::setColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Base colours edit fields and Button colours the gender combo box, so one call serves both
    // kinds of widget.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

QColor TVELPatientManager::ColourOf(const QWidget* widget) const {
    return widget->palette().color(QPalette::Base);
}

void TVELPatientManager::markIfFilled(QWidget* widget, bool filled) {
    // Only clears the mark. Widgets are painted red by RecordValid alone.
    if (filled) {
        setColour(widget, NormalColour);
    }
}

// ---------------------------------------------------------------- the record

bool TVELPatientManager::Pending() const {
    return FDS_SetPerson.State() == data::TDataSetState::Edit ||
           FDS_SetPerson.State() == data::TDataSetState::Insert;
}

std::int32_t TVELPatientManager::personIdOfRecord() const {
    // An empty set that is not inserting has no current row to read. Such a set gives key 0,
    // meaning no person.
    if (FDS_SetPerson.IsEmpty() && FDS_SetPerson.State() != data::TDataSetState::Insert) {
        return 0;
    }
    return static_cast<std::int32_t>(
        FDS_SetPerson.FieldByName(QStringLiteral("PERSON_ID")).AsInteger());
}

QString TVELPatientManager::fieldText(const char* column) const {
    // Same rule as personIdOfRecord: with no row and no insert, every column reads as empty text.
    if (FDS_SetPerson.IsEmpty() && FDS_SetPerson.State() != data::TDataSetState::Insert) {
        return {};
    }
    return FDS_SetPerson.FieldByName(QLatin1String(column)).AsString();
}

void TVELPatientManager::updateDeleteButton() {
    // Deleting needs a person loaded from the database. A record being inserted has no stored row
    // yet.
    BtnDeletePatient->setEnabled(LoadedPersonId != 0 &&
                                 FDS_SetPerson.State() != data::TDataSetState::Insert);
}

void TVELPatientManager::LoadPatient(std::int32_t personId) {
    SelectedPersonId = personId;
    // Key 0 means no person. The data set is left as it is, with no query run.
    if (personId == 0) {
        LoadedPersonId = 0;
        updateDeleteButton();
        Edit("PATIENT_ID")->setEnabled(!AutomaticIds);
        return;
    }
    // Closing before setParam makes the reopened set run the select with the new key.
    FDS_SetPerson.Close();
    FDS_SetPerson.setParam(QStringLiteral("person_id"), personId);
    FDS_SetPerson.Open();
    if (!FDS_SetPerson.IsEmpty()) {
        // When no row comes back, the search text and LoadedPersonId stay as they were.
        PopupPersonSuche->setText(fieldText("NAME"));
        LoadedPersonId = personIdOfRecord();
        showGenderOfRecord();
    }
    updateDeleteButton();
}

void TVELPatientManager::showGenderOfRecord() {
    const bool hasRecord =
        !FDS_SetPerson.IsEmpty() || FDS_SetPerson.State() == data::TDataSetState::Insert;
    // A record being inserted, or no record at all, shows NoGender instead of a stored value.
    cbGeschlecht->setCurrentIndex(hasRecord && FDS_SetPerson.State() != data::TDataSetState::Insert
                                      ? GenderChoiceOf(fieldText("GESCHLECHT"))
                                      : NoGender);
}

void TVELPatientManager::writeGender() {
    // The combo box index is turned into the stored value by StoredGender and written just before
    // posting.
    FDS_SetPerson.FieldByName(QStringLiteral("GESCHLECHT"))
        .setValue(StoredGender(cbGeschlecht->currentIndex()));
}

bool TVELPatientManager::RecordValid() {
    // Checks the patient id, first name, surname and gender together, so one message covers all
    // the gaps.
    const MissingEntries missing =
        MissingPatientEntries({fieldText("PATIENT_ID"), fieldText("VORNAME"), fieldText("NACHNAME"),
                               cbGeschlecht->currentIndex()});
    if (!missing.any()) {
        return true;
    }
    data::showMessage(text(QStringLiteral("IDS_9")));
    const std::pair<bool, QWidget*> marks[] = {{missing.patientId, Edit("PATIENT_ID")},
                                               {missing.firstName, Edit("VORNAME")},
                                               {missing.surname, Edit("NACHNAME")},
                                               {missing.gender, cbGeschlecht}};
    for (const auto& [isMissing, widget] : marks) {
        if (isMissing) {
            setColour(widget, InvalidColour);
        }
    }
    // With automatic ids the edit stays disabled and the id comes from GeneratePatientId instead.
    if (missing.patientId && !AutomaticIds) {
        Edit("PATIENT_ID")->setEnabled(true);
        Edit("PATIENT_ID")->setFocus();
    }
    return false;
}

void TVELPatientManager::setCurrentPatientText() {
    CurrentPatientText = fieldText("NACHNAME") + QStringLiteral(", ") + fieldText("VORNAME");
}

// Only the database refusing the row is answered here; any other failure (a lost
// connection, say) goes on to the general error display, and the record stays pending
// either way, so nothing typed is lost.
bool TVELPatientManager::saveRecord() {
    // The combo box is not linked to the field, so the gender must be written before Post or it
    // would not be saved.
    writeGender();
    try {
        FDS_SetPerson.Post();
    } catch (const data::DbError& error) {
        // Rethrowing keeps the record pending for the caller's error handling.
        if (!IsRefusedRow(error)) {
            throw;
        }
        reportRefusedSave();
        return false;
    }
    setCurrentPatientText();
    return true;
}

// Another workstation may have given the generated id to its own new patient in the
// meantime: the unique key refuses ours, the user is told, and the next change of the
// names forms an id again.
void TVELPatientManager::reportRefusedSave() {
    const bool anyEntry = !fieldText("PATIENT_ID").isEmpty() || !fieldText("VORNAME").isEmpty() ||
                          !fieldText("NACHNAME").isEmpty() ||
                          cbGeschlecht->currentIndex() > NoGender;
    if (!anyEntry) {
        // With nothing entered at all, the window closes as rejected and no person is chosen.
        SelectedPersonId = 0;
        done(QDialog::Rejected);
        return;
    }
    data::showMessage(text(QStringLiteral("IDS_3")) + fieldText("PATIENT_ID") +
                      text(QStringLiteral("IDS_4")));
}

bool TVELPatientManager::AskToSave() {
    // Returns true when the caller may go on, because the record was saved or discarded, and false
    // on Cancel or when the save failed.
    switch (data::showMessage(text(QStringLiteral("IDS_0")), data::DialogIcon::Confirmation,
                              data::DialogButtons::YesNoCancel)) {
    case data::DialogAnswer::Yes:
        return RecordValid() && saveRecord();
    case data::DialogAnswer::No:
        FDS_SetPerson.Cancel();
        // Cancel brings back the stored record, but the gender box is not linked to it, so it is
        // reset here by hand.
        showGenderOfRecord();
        return true;
    default:
        return false;
    }
}

void TVELPatientManager::GeneratePatientId() {
    // Ids are generated only in automatic mode and only while a record is being entered or edited.
    if (!AutomaticIds || !Pending()) {
        return;
    }
    const int rule = PatientIdRuleOf(dm_.GetSystemInfoValue(QStringLiteral("AUTO_PATID_REGEL")));
    // Without a generated id the field keeps its current value.
    const std::optional<QString> id = patients::GeneratePatientId(
        FDS_SetPerson.Connection(), rule, fieldText("NACHNAME"), fieldText("VORNAME"));
    if (id) {
        FDS_SetPerson.FieldByName(QStringLiteral("PATIENT_ID")).setValue(*id);
    }
}

// ---------------------------------------------------------------- searching

void TVELPatientManager::SearchPatient(const QString& searchText) {
    // A refused or failed save stops the search, so a pending record is never thrown away.
    if (Pending() && !AskToSave()) {
        return;
    }
    LoadedPersonId = 0;
    // ShownPersons caps how many rows the query brings back.
    OpenPatientSearch(dtFindPerson, BuildStartsWithPatientSearchSql(searchText, ShownPersons));
    showRowCount();
    if (!FDS_SetPerson.IsEmpty() && !fieldText("GESCHLECHT").isEmpty()) {
        showGenderOfRecord();
    }
    // The callback loads the first found row.
    SearchField->ShowResult(dtFindPerson.RecordCount(), [this] { TakeFoundRow(0); });
    // Once a search has run, the patient id can no longer be typed; a new patient or a refused
    // save turns it back on.
    Edit("PATIENT_ID")->setEnabled(false);
}

void TVELPatientManager::TakeFoundRow(int row) {
    // A negative row counts as the first row, and a row past the end does nothing.
    row = std::max(row, 0);
    if (row >= dtFindPerson.RecordCount()) {
        return;
    }
    // The referrer list has to be open for showReferrerContacts to find names and phone numbers.
    if (!FDS_Zuweiser.Active()) {
        FDS_Zuweiser.Open();
    }
    const auto value = [&](const char* field) {
        return dtFindPerson.valueAt(row, dtFindPerson.FieldByName(QLatin1String(field)).Index());
    };
    const QString name = value("NAME").toString();
    if (!name.isEmpty()) {
        PopupPersonSuche->setText(name);
    }
    LoadPatient(value("PERSON_ID").toInt());
}

void TVELPatientManager::showRowCount() {
    const int found = dtFindPerson.RecordCount();
    // For example, with ShownPersons at 50, 51 rows give the "more than 50" footer and 30 rows
    // give a count of 30.
    SearchField->ShowFooter(found > ShownPersons
                                ? text(QStringLiteral("FooterMore")).arg(ShownPersons)
                                : text(QStringLiteral("FooterCount")).arg(found));
    // Rows from ShownPersons on stay in the set but are hidden from the grid.
    for (int row = 0; row < found; ++row) {
        QX_cxGrid1->setRowHidden(row, row >= ShownPersons);
    }
}

void TVELPatientManager::PopupPersonSuchePropertiesPopup() {
    if (DroppedDown()) {
        return;
    }
    // When saving or discarding succeeds, the search starts again from an empty text. Otherwise
    // the record is still pending and the list does not open.
    if (Pending()) {
        if (AskToSave()) {
            PopupPersonSuche->clear();
            SearchPatient(QString());
        }
        if (Pending()) {
            return;
        }
    } else {
        SearchPatient(PopupPersonSuche->text());
    }
    SearchField->OpenDropDown();
}

// ---------------------------------------------------------------- buttons

void TVELPatientManager::BtnNewPatientClick() {
    if (Pending() && !AskToSave()) {
        return;
    }
    PopupPersonSuche->clear();
    // Reset before Append, because showGenderOfRecord does not run for the new record.
    cbGeschlecht->setCurrentIndex(NoGender);
    FDS_SetPerson.Append();
    QLineEdit* patientId = Edit("PATIENT_ID");
    // In automatic mode, typing starts at the surname, whose edits produce the id.
    patientId->setEnabled(!AutomaticIds);
    (AutomaticIds ? Edit("NACHNAME") : patientId)->setFocus();
}

bool TVELPatientManager::checkProcedure(const QString& name, std::int32_t personId) {
    // Each check runs in its own committed call and reports a nonzero EXIST when dependent rows
    // exist.
    data::TQXFBStoredProc procedure(FDS_SetPerson.Connection());
    procedure.AutoCommit = true;
    procedure.ExecProcedure(name, {personId});
    return procedure.FieldByName(QStringLiteral("EXIST")).toInt() != 0;
}

void TVELPatientManager::BtnDeletePatientClick() {
    const std::int32_t personId = personIdOfRecord();
    if (personId == 0) {
        return;
    }
    const TextOf texts = [this](const QString& id) { return text(id); };
    // Appointments or ZOR rows for the person refuse the delete before the user is even asked.
    const std::optional<QString> refusal = DeleteRefusalText(
        texts, checkProcedure(QStringLiteral("SC_CHECK_PATIENTEVENTS_EXISTS"), personId),
        checkProcedure(QStringLiteral("SC_CHECK_ZOR_EXISTS"), personId));
    if (refusal) {
        data::showMessage(*refusal);
        return;
    }
    const QString question =
        DeleteConfirmationText(texts, {fieldText("PATIENT_ID"), fieldText("NACHNAME"),
                                       fieldText("VORNAME"), Edit("GEBURTSDATUM")->text()});
    if (data::showMessage(question, data::DialogIcon::Confirmation, data::DialogButtons::YesNo) !=
        data::DialogAnswer::Yes) {
        return;
    }
    // Any pending edit is dropped first, so a stale record is not posted over the deleted one.
    FDS_SetPerson.Cancel();
    data::TQXFBStoredProc procedure(FDS_SetPerson.Connection());
    procedure.AutoCommit = true;
    procedure.ExecProcedure(QStringLiteral("SC_DELETE_PATIENT"), {personId});
    // After the delete, the search results are closed, the search text and gender are cleared, and
    // the window goes back to having no person.
    FDS_SetPerson.Reopen();
    dtFindPerson.Close();
    PopupPersonSuche->clear();
    cbGeschlecht->setCurrentIndex(NoGender);
    LoadPatient(0);
}

void TVELPatientManager::BtnOKClick() {
    // Read before the checks, so closing without changes still returns the loaded person.
    SelectedPersonId = personIdOfRecord();
    if (!Pending()) {
        done(QDialog::Accepted);
        return;
    }
    // A record that fails the checks leaves the window open and clears the chosen person.
    if (!RecordValid()) {
        SelectedPersonId = 0;
        setCurrentPatientText();
        return;
    }
    if (!saveRecord()) {
        SelectedPersonId = 0;
        return;
    }
    Edit("PATIENT_ID")->setEnabled(false);
    // The key came with the row from the generator: it is this row's, whatever else
    // was saved meanwhile.
    SelectedPersonId = personIdOfRecord();
    LoadedPersonId = SelectedPersonId;
    // OpenPatientManager returns this flag, so it is true only after a successful save on OK.
    SavedOnOk = true;
    done(QDialog::Accepted);
}

void TVELPatientManager::BtnCancelClick() {
    if (!Pending()) {
        // Nothing pending: LoadPatient(0) clears SelectedPersonId, so the caller's person stays
        // unchanged.
        LoadPatient(0);
        done(QDialog::Rejected);
        return;
    }
    // True means the record was saved or discarded, and BtnOKClick then closes the window with the
    // record's key.
    if (AskToSave()) {
        BtnOKClick();
    }
}

void TVELPatientManager::reject() {
    // Escape, and any other call to reject, takes the same path as the Cancel button, including
    // the question about saving.
    ui::runGuarded([this] { BtnCancelClick(); });
}

// ---------------------------------------------------------------- opening

bool OpenPatientManager(QWidget* owner, data::TDM& dm, std::int32_t& personId) {
    // The window lives only for this call. exec blocks until done ends it.
    TVELPatientManager window(owner, dm);
    window.LoadPatient(personId);
    window.exec();
    // Key 0 means nothing was chosen, so the caller's personId and the current patient stay as
    // they were.
    if (window.SelectedPersonId != 0) {
        personId = window.SelectedPersonId;
        if (SetCurrentPatient) {
            SetCurrentPatient(personId);
        }
    }
    return window.SavedOnOk;
}

namespace {

data::TDM& programDataModule() {
    // Both opening functions without a data module argument need the global module and fail here
    // when it is not set.
    if (!data::DM) {
        throw data::UsageError("The patient manager needs the program's data module");
    }
    return *data::DM;
}

} // namespace

bool OpenPatientManager(QWidget* owner, std::int32_t& personId) {
    return OpenPatientManager(owner, programDataModule(), personId);
}

std::int32_t ChoosePatient(QWidget* owner, std::int32_t personId) {
    std::int32_t chosen = personId;
    TVELPatientManager window(owner, programDataModule());
    window.LoadPatient(personId);
    window.exec();
    // Unlike OpenPatientManager, this returns 0 when the window closes with no person chosen.
    chosen = window.SelectedPersonId;
    if (chosen != 0 && SetCurrentPatient) {
        SetCurrentPatient(chosen);
    }
    return chosen;
}

} // namespace kestova::patients
