/*
 * Builds the information window. The constructor lays out fixed controls, and retranslate sets
 * their texts from the window's language table. Each show refreshes the date and the guide button,
 * then queues FillInfoList. FillInfoList calls the system-info source and keeps the result in
 * collected_. showRows rebuilds the list from that stored result, the program rows and the
 * database facts, so a language switch redraws the rows without collecting again. paintEvent fills
 * a gradient behind the controls, and the guide button hands the help path to OpenUserGuide.
 */
#include "ui/VEL_Info.h"

#include "ui/InfoFactList.h"
#include "ui/ProductLogo.h"
#include "ui/UserGuide.h"
#include "ui/VEL_Info_Lang.h"
#include "ui/hDosWinListView.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#ifndef KESTOVA_VERSION
// An empty default keeps the build working when no version is defined; programVersion then shows
// an empty value unless the application set one.
#define KESTOVA_VERSION ""
#endif

namespace kestova::ui {

namespace {

const QSize clientSize(527, 626);
const QSize logoSize(240, 40);
const QColor gradientBottom(9, 31, 91);
const QColor dateColour(10, 36, 106);

struct InfoRow {
    QString key; // empty for a section heading
    QString value;
};

QString text(const char* id) {
    return VELInfo_Texts().text(QString::fromLatin1(id));
}

// The version the application was given at start-up, else the version the build names.
QString programVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(KESTOVA_VERSION) : version;
}

// A negative byte count becomes an empty cell instead of being passed to FormatByteSize.
QString byteSizeText(qint64 bytes) {
    return bytes < 0 ? QString() : data::FormatByteSize(bytes);
}

// The first row of each group has an empty key, which marks it as the section heading; the
// product-name row pairs two table texts.
QList<InfoRow> generalRows() {
    return {{{}, text("IDS_3")},
            {text("IDS_5"), text("IDS_7")},
            {text("VersionKey"), programVersion()},
            {text("IDS_12"), data::FileDateText(QCoreApplication::applicationFilePath())}};
}

QList<InfoRow> systemRows(const data::SystemInfo& info) {
    // Always the German words, whatever the window's language.
    const QString admin = data::YesNoText(info.IsAdmin, QStringLiteral("Deutsch"));
    return {{{}, text("IDS_58")},
            {text("IDS_9"), info.OSText},
            {text("IDS_63"), info.ComputerName},
            {text("IDS_36"), info.WinUserName},
            {text("IDS_69"), admin},
            {text("IDS_72"), info.IPAddress},
            {text("IDS_75"), byteSizeText(info.DiskSize)},
            {text("IDS_78"), byteSizeText(info.DiskFree)},
            {text("IDS_81"), info.CDDrives},
            {text("IDS_84"), info.CurrentDir}};
}

// Only when the caller knows something about the database.
QList<InfoRow> databaseRows(const TVELInfoFacts& facts) {
    // With all three facts empty the whole database section, heading included, is dropped; if any
    // one is filled, all three rows appear, empty ones too.
    if (facts.CentreName.isEmpty() && facts.ServerName.isEmpty() && facts.DatabaseName.isEmpty()) {
        return {};
    }
    return {{{}, text("DbHeading")},
            {text("DbCentre"), facts.CentreName},
            {text("DbServer"), facts.ServerName},
            {text("DbDatabase"), facts.DatabaseName}};
}

// Writes into the columns named Key and Value of a new row; a heading row just leaves the Key cell
// empty.
void addRow(TInfoFactList& list, const InfoRow& row) {
    QTreeWidgetItem* item = AddListRow(&list);
    SetListCell(item, QStringLiteral("Key"), row.key);
    SetListCell(item, QStringLiteral("Value"), row.value);
}

// German and Russian show the guide button; English and Czech hide it.
bool guideOffered(lang::Language language) {
    return language == lang::Language::German || language == lang::Language::Russian;
}

} // namespace

// Copies the table format one character at a time, swapping m and n outside quotes: "dd.mm.yyyy"
// becomes "dd.MM.yyyy" and "hh:nn" becomes "hh:mm". A quote character flips quoted and is copied
// itself, a double quote as a single one. Everything between quotes is copied unchanged.
QString QtDateTimeFormat(const QString& tableFormat) {
    QString format;
    bool quoted = false;
    for (const QChar c : tableFormat) {
        quoted = c == u'\'' || c == u'"' ? !quoted : quoted;
        if (quoted || (c != u'm' && c != u'n')) {
            format += c == u'"' ? u'\'' : c;
        } else {
            format += c == u'm' ? u'M' : u'm';
        }
    }
    return format;
}

// The controls must exist before ShowLogo and retranslate touch them. The English logo stays until
// the caller picks another. collected_ is still empty here, so retranslate skips the rows.
TVELInfo::TVELInfo(TVELInfoFacts facts, QWidget* parent, SystemInfoSource systemInfo)
    : TVELLeer_Modal(parent), facts_(std::move(facts)), systemInfo_(std::move(systemInfo)) {
    setObjectName(QStringLiteral("TVELINFO"));
    setFixedSize(clientSize);
    createControls();
    ShowLogo(lang::Language::English);
    retranslate();
}

// Fixed pixel positions match the fixed client size; the list lies inside the gradient area of
// paintEvent, and the buttons lie below it.
void TVELInfo::createControls() {
    Image_Logo = new QLabel(this);
    Image_Logo->setGeometry(QRect(QPoint(9, 5), logoSize));

    Memo_Product = new QPlainTextEdit(this);
    Memo_Product->setGeometry(258, 3, 251, 44);
    Memo_Product->setReadOnly(true);
    Memo_Product->setFrameShape(QFrame::NoFrame);
    Memo_Product->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont memoFont = font();
    memoFont.setPixelSize(11);
    Memo_Product->setFont(memoFont);

    Lab_Date = new QLabel(this);
    Lab_Date->setGeometry(37, 56, 444, 20);
    Lab_Date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette datePalette = Lab_Date->palette();
    datePalette.setColor(QPalette::WindowText, dateColour);
    Lab_Date->setPalette(datePalette);

    LV_Info = new TInfoFactList(this);
    LV_Info->setGeometry(37, 78, 444, 470);

    BtnHandbuch = new QPushButton(this);
    BtnHandbuch->setGeometry(9, 580, 120, 30);
    connect(BtnHandbuch, &QPushButton::clicked, this, &TVELInfo::BtnHandbuchClick);

    BtnClose = new QPushButton(this);
    BtnClose->setGeometry(389, 580, 120, 30);
    // As the default button, Close accepts the dialog on Enter.
    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TVELInfo::ShowLogo(lang::Language language) {
    Image_Logo->setPixmap(ProductLogo(language, logoSize));
}

void TVELInfo::retranslate() {
    setWindowTitle(text("Caption"));
    Memo_Product->setPlainText(text("ProductText"));
    BtnHandbuch->setText(text("BtnHandbuch"));
    BtnClose->setText(text("BtnClose"));
    showDate();
    showGuideButton();
    // Before the first fill there are no rows to relabel; after it, headings and keys are re-read
    // without collecting again.
    if (collected_) {
        showRows();
    }
}

void TVELInfo::showEvent(QShowEvent* event) {
    TVELLeer_Modal::showEvent(event);
    FormShow();
}

// Runs on every show, so the date is current and the list is collected afresh each time the window
// appears.
void TVELInfo::FormShow() {
    showDate();
    showGuideButton();
    // Filled once the window has been drawn: collecting the facts may take a moment.
    QMetaObject::invokeMethod(this, &TVELInfo::FillInfoList, Qt::QueuedConnection);
}

void TVELInfo::showDate() {
    // IDS_0 holds the format in the table's m/n notation, converted here before Qt formats today's
    // date.
    Lab_Date->setText(QDate::currentDate().toString(QtDateTimeFormat(text("IDS_0"))));
}

void TVELInfo::showGuideButton() {
    BtnHandbuch->setVisible(guideOffered(lang::activeLanguage()));
}

void TVELInfo::FillInfoList() {
    // Calls the source given to the constructor, data::CollectSystemInfo unless another is passed,
    // and keeps the result for later redraws.
    collected_ = systemInfo_();
    showRows();
}

void TVELInfo::showRows() {
    // Clearing first makes a redraw after a language switch replace the rows instead of adding to
    // them.
    ClearListView(LV_Info, -1, false);
    // The groups come in the order general, system, database, and the last may be empty.
    // Dereferencing collected_ needs FillInfoList to have run; retranslate checks this before it
    // calls.
    const QList<InfoRow> rows = generalRows() + systemRows(*collected_) + databaseRows(facts_);
    for (const InfoRow& row : rows) {
        addRow(*LV_Info, row);
    }
}

void TVELInfo::BtnHandbuchClick() {
    OpenUserGuide(facts_.HelpPath, text("IDS_89"));
}

void TVELInfo::paintEvent(QPaintEvent* event) {
    TVELLeer_Modal::paintEvent(event);
    // With the fixed 527 x 626 size the area runs from (9, 50) to (509, 566), ending above the
    // buttons. It shades from white through the palette's button colour to the dark bottom colour.
    const QRect area(QPoint(9, 50), QPoint(width() - 18, height() - 60));
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.5, palette().color(QPalette::Button));
    gradient.setColorAt(1, gradientBottom);
    QPainter painter(this);
    painter.fillRect(area, gradient);
}

} // namespace kestova::ui
