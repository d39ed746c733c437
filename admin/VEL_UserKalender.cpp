/*
 * Lets the logged-in user choose which of the scheduler store's calendars are checked and in what
 * order. fillList copies the store's calendars into Resources as checkable items, each with a
 * colour square, its caption, its visibility and its id. The move and all buttons change only the
 * list widget. Speichern reads the list back with ListedCalendars, refuses when nothing is
 * checked, and otherwise passes the list to scheduling::SaveUserCalendars with the connection and
 * the user name. Abbrechen closes without writing anything.
 */
#include "admin/VEL_UserKalender.h"

#include "admin/VEL_UserKalender_Lang.h"
#include "data/DialogService.h"
#include "ui/ErrorDisplay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

// Used for both the pixmap and the list's icon size, so the square is drawn at its real size and
// never scaled.
constexpr int SwatchSize = 14;

QString text(const QString& id) {
    return TVELUserKalender_Texts().text(id);
}

QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A small square in the calendar's colour, so the list looks like the scheduler's
// headers. Windows colour values keep blue in the high byte; negative ones are system
// colours, which have no fixed look and get no square.
QIcon colourSwatch(std::int32_t windowsColour) {
    // The pixmap is cleared to transparent first. A system colour therefore still gets an icon of
    // the same size, and captions stay aligned.
    QPixmap pixmap(SwatchSize, SwatchSize);
    pixmap.fill(Qt::transparent);
    if (windowsColour >= 0) {
        QPainter painter(&pixmap);
        painter.setPen(QColor(128, 128, 128));
        // Red is the low byte, green the middle one and blue the high one. For example, 0x00FF0000
        // gives red 0, green 0 and blue 255, a pure blue square.
        painter.setBrush(QColor(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF,
                                (windowsColour >> 16) & 0xFF));
        // With a one-pixel pen, a rectangle of width w covers w + 1 pixels. Drawing from 0 to
        // SwatchSize - 1 therefore fills exactly the 14-pixel square, grey outline included.
        painter.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    }
    return QIcon(pixmap);
}

// A sunken line that separates the list from the Speichern and Abbrechen row.
QFrame* horizontalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TVELUserKalender::TVELUserKalender(QWidget* owner, data::TSchedulerStore& store,
                                   data::TQXFBConnect& connection, QString userName)
    : ui::TVELLeer_Modal(owner), store_(store), connection_(connection),
      userName_(std::move(userName)) {
    setObjectName(QStringLiteral("TVELUserKalender"));
    createWidgets();
    layOutWidgets();
    // fillList runs before the signals are connected, so its setCurrentRow(0) triggers nothing.
    // updateMoveButtons is then called once at the end for the initial state.
    fillList();
    connectWidgets();
    retranslate();
    updateMoveButtons();
}

void TVELUserKalender::createWidgets() {
    lbl_Hinweis = new QLabel(this);
    lbl_Hinweis->setWordWrap(true);
    Resources = new QListWidget(this);
    Resources->setObjectName(QStringLiteral("Resources"));
    // Single selection, because the move buttons act on the one current row.
    Resources->setSelectionMode(QAbstractItemView::SingleSelection);
    Resources->setIconSize(QSize(SwatchSize, SwatchSize));
    Resources->setAlternatingRowColors(true);
    Resources->setMinimumSize(280, 300);
    Btn_NachOben = plainButton(this, "Btn_NachOben");
    // Standard arrow icons sit beside the translated button texts.
    Btn_NachOben->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Btn_NachUnten = plainButton(this, "Btn_NachUnten");
    Btn_NachUnten->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Btn_AlleAktivieren = plainButton(this, "Btn_AlleAktivieren");
    Btn_AlleDeaktivieren = plainButton(this, "Btn_AlleDeaktivieren");
    Btn_Speichern = plainButton(this, "Btn_Speichern");
    // Speichern is the default button, so Enter saves. The other buttons have auto-default turned
    // off.
    Btn_Speichern->setDefault(true);
    Btn_Abbrechen = plainButton(this, "Btn_Abbrechen");
}

void TVELUserKalender::layOutWidgets() {
    auto* tools = new QVBoxLayout;
    tools->addWidget(Btn_NachOben);
    tools->addWidget(Btn_NachUnten);
    tools->addSpacing(16);
    tools->addWidget(Btn_AlleAktivieren);
    tools->addWidget(Btn_AlleDeaktivieren);
    tools->addStretch();
    auto* listAndTools = new QHBoxLayout;
    listAndTools->addWidget(Resources, 1);
    listAndTools->addLayout(tools);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Speichern);
    buttons->addWidget(Btn_Abbrechen);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(lbl_Hinweis);
    column->addLayout(listAndTools, 1);
    column->addWidget(horizontalLine(this));
    column->addLayout(buttons);
}

void TVELUserKalender::connectWidgets() {
    connect(Resources, &QListWidget::currentRowChanged, this, &TVELUserKalender::updateMoveButtons);
    connect(Btn_NachOben, &QPushButton::clicked, this, &TVELUserKalender::Btn_NachObenClick);
    connect(Btn_NachUnten, &QPushButton::clicked, this, &TVELUserKalender::Btn_NachUntenClick);
    connect(Btn_AlleAktivieren, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(Btn_AlleDeaktivieren, &QPushButton::clicked, this, [this] { checkAll(false); });
    // The save runs under ui::runGuarded, so an error from SaveUserCalendars stays inside the slot
    // and skips accept(), and the dialog stays open.
    connect(Btn_Speichern, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { Btn_SpeichernClick(); }); });
    // Rejecting writes nothing, because the store and the database change only in
    // Btn_SpeichernClick.
    connect(Btn_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TVELUserKalender::retranslate() {
    setWindowTitle(text("Caption"));
    lbl_Hinweis->setText(text("lbl_Hinweis"));
    // Each button is paired with its text id, so one loop captions them all.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {Btn_NachOben, "Btn_NachOben"},
        {Btn_NachUnten, "Btn_NachUnten"},
        {Btn_AlleAktivieren, "Btn_AlleAktivieren"},
        {Btn_AlleDeaktivieren, "Btn_AlleDeaktivieren"},
        {Btn_Speichern, "Btn_Speichern"},
        {Btn_Abbrechen, "Btn_Abbrechen"}};
    for (const auto& [button, id] : buttons) {
        button->setText(text(id));
    }
}

void TVELUserKalender::fillList() {
    // The list starts in the store's current calendar order.
    for (const data::StoreCalendar& calendar : store_.Calendars()) {
        auto* item = new QListWidgetItem(colourSwatch(calendar.color), calendar.caption);
        // The item is not editable, so captions cannot be changed, but the user can tick it. Its
        // check state starts from the calendar's visibility.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(calendar.visible ? Qt::Checked : Qt::Unchecked);
        // The resource id is kept in Qt::UserRole, and ListedCalendars reads it back with toInt().
        item->setData(Qt::UserRole, calendar.id);
        Resources->addItem(item);
    }
    // Selects the first row so the move buttons have a current row. An empty store leaves the row
    // at -1, and both move buttons stay disabled.
    if (Resources->count() > 0) {
        Resources->setCurrentRow(0);
    }
}

// Row order becomes display order, and a checked item means visible. For example, a list of B
// (checked) then A (unchecked) gives {B id, true}, {A id, false}.
std::vector<scheduling::UserCalendarEntry> TVELUserKalender::ListedCalendars() const {
    std::vector<scheduling::UserCalendarEntry> entries;
    for (int row = 0; row < Resources->count(); ++row) {
        const QListWidgetItem* item = Resources->item(row);
        entries.push_back({item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return entries;
}

void TVELUserKalender::updateMoveButtons() {
    // With three rows: row 0 enables only down, row 2 enables only up, row 1 enables both, and -1
    // (no current row) enables neither.
    const int row = Resources->currentRow();
    Btn_NachOben->setEnabled(row > 0);
    Btn_NachUnten->setEnabled(row >= 0 && row < Resources->count() - 1);
}

void TVELUserKalender::Btn_NachObenClick() {
    moveSelected(-1);
}

void TVELUserKalender::Btn_NachUntenClick() {
    moveSelected(+1);
}

void TVELUserKalender::moveSelected(int step) {
    const int row = Resources->currentRow();
    const int target = row + step;
    // Nothing happens without a current row or when the move would leave the list.
    if (row < 0 || target < 0 || target >= Resources->count()) {
        return;
    }
    // The item leaves the list and comes back at the target row, so its check state, icon and id
    // travel with it. For example, A, B, C with B current and step -1 become B, A, C with row 0
    // current.
    QListWidgetItem* item = Resources->takeItem(row);
    Resources->insertItem(target, item);
    // Keeps the moved item current. The row change also refreshes the move buttons through
    // currentRowChanged.
    Resources->setCurrentRow(target);
}

// Changes only check states; the order and the current row stay as they are.
void TVELUserKalender::checkAll(bool checked) {
    for (int row = 0; row < Resources->count(); ++row) {
        Resources->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TVELUserKalender::Btn_SpeichernClick() {
    const std::vector<scheduling::UserCalendarEntry> entries = ListedCalendars();
    // At least one calendar must be checked. Otherwise IDS_7 is shown, and the dialog stays open
    // with nothing saved.
    const bool anyShown = std::any_of(entries.begin(), entries.end(),
                                      [](const auto& entry) { return entry.visible; });
    if (!anyShown) {
        data::showMessage(text("IDS_7"));
        return;
    }
    scheduling::SaveUserCalendars(connection_, store_, userName_, entries);
    // Reached only when SaveUserCalendars returned without throwing.
    accept();
}

} // namespace kestova::admin
