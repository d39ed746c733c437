#include "patients/VEL_PatientSearch.h"

#include "patients/CurrentPatient.h"
#include "patients/PatientSearchSql.h"
#include "patients/VEL_PatientSearch_Lang.h"
#include "ui/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace kestova::patients {

const QColor TPatientSearchBox::NormalColour(255, 255, 255);
const QColor TPatientSearchBox::NotFoundColour(255, 128, 128);
const QColor TPatientSearchBox::ClearedColour(255, 255, 198);
const QColor TPatientSearchBox::VipColour(255, 255, 0);

namespace {

const QColor Navy(0, 0, 128);
constexpr int DropDownWidth = 640;
constexpr int DropDownHeight = 320;

// Columns of the drop-down grid: field and caption id; the information text is the
// preview line.
struct GridColumn {
    const char* field;
    const char* caption;
};
constexpr GridColumn GridColumns[] = {
    {"PATIENT_ID", "ColPatientId"},  {"TITEL", "ColTitel"},
    {"NACHNAME", "ColNachname"},     {"VORNAME", "ColVorname"},
    {"GESCHLECHT", "ColGeschlecht"}, {"GEBURTSDATUM", "ColGeburtsdatum"},
};
constexpr int PreviewColumn = std::size(GridColumns);

// Birth dates with the whole year: two digits cannot tell 1919 from 2019.
QString birthDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// A gold star: the patient is a VIP.
QPixmap vipPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    const QPointF centre(size / 2.0, size / 2.0);
    for (int point = 0; point < 10; ++point) {
        const double radius = (point % 2 == 0 ? 0.48 : 0.2) * size;
        const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        point == 0 ? star.moveTo(at) : star.lineTo(at);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(160, 110, 0), 1));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawPath(star);
    return picture;
}

} // namespace

// ---------------------------------------------------------------- the edit

TPersonSearchEdit::TPersonSearchEdit(QWidget* parent) : QLineEdit(parent) {
    DropDownButton =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
}

void TPersonSearchEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

// ---------------------------------------------------------------- building

TPatientSearchBox::TPatientSearchBox(data::TQXFBConnect& connection, QWidget* parent)
    : TVELLeer_Form(parent), dtFindPerson(connection) {
    setObjectName(QStringLiteral("TPatientSearch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(2);
    createSearchRow();
    LabSearchHint = new QLabel(this);
    QFont small = LabSearchHint->font();
    small.setPixelSize(11);
    LabSearchHint->setFont(small);
    layout->addWidget(LabSearchHint);
    createButtonRow();
    layout->addStretch();
    createDropDown();
    setGridColumns();
    dtFindPerson.AfterOpen = [](data::TDataSet& found) {
        if (data::TField* birth = found.FindField(QStringLiteral("GEBURTSDATUM"))) {
            birth->DisplayFormat = birthDateFormat();
        }
    };
}

TPatientSearchBox::~TPatientSearchBox() = default;

QString TPatientSearchBox::text(const char* id) const {
    return TPatientSearch_Texts().text(QString::fromLatin1(id));
}

void TPatientSearchBox::createSearchRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    PopupPersonSuche = new TPersonSearchEdit(this);
    QFont font = PopupPersonSuche->font();
    font.setPointSize(11);
    font.setBold(true);
    PopupPersonSuche->setFont(font);
    PopupPersonSuche->installEventFilter(this);
    setBoxColour(NormalColour);
    row->addWidget(PopupPersonSuche, 1);
    cxBtnEmptyPatientSearch = new QPushButton(this);
    cxBtnEmptyPatientSearch->setFixedWidth(26);
    row->addWidget(cxBtnEmptyPatientSearch);
    cxImageVIP = new QLabel(this);
    cxImageVIP->setPixmap(vipPicture(22));
    cxImageVIP->setFixedSize(24, 24);
    cxImageVIP->hide();
    row->addWidget(cxImageVIP);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    connect(PopupPersonSuche, &QLineEdit::textChanged, this,
            &TPatientSearchBox::PopupPersonSuchePropertiesChange);
    connect(PopupPersonSuche, &TPersonSearchEdit::clicked, this,
            &TPatientSearchBox::PopupPersonSucheClick);
    connect(PopupPersonSuche->DropDownButton, &QAction::triggered, this,
            [this] { ui::runGuarded([this] { PopupPersonSuchePropertiesPopup(); }); });
    connect(cxBtnEmptyPatientSearch, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { cxBtnEmptyPatientSearchClick(); }); });
}

void TPatientSearchBox::createButtonRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    cxBtnPatientEventList = new QPushButton(this);
    sBtnNewEvent = new QPushButton(this);
    sBtnNewPatient = new QPushButton(this);
    row->addWidget(cxBtnPatientEventList);
    row->addWidget(sBtnNewEvent);
    row->addWidget(sBtnNewPatient);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(cxBtnPatientEventList, &QPushButton::clicked, this,
            &TPatientSearchBox::eventListClicked);
    connect(sBtnNewEvent, &QPushButton::clicked, this, &TPatientSearchBox::newEventClicked);
    connect(sBtnNewPatient, &QPushButton::clicked, this, &TPatientSearchBox::newPatientClicked);
}

void TPatientSearchBox::createDropDown() {
    PopupPanel = new QFrame(this, Qt::Popup);
    PopupPanel->setFrameShape(QFrame::Box);
    PopupPanel->resize(DropDownWidth, DropDownHeight);
    auto* layout = new QVBoxLayout(PopupPanel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    QX_cxGrid1 = new TPreviewTableView(PopupPanel);
    QX_cxGrid1->horizontalHeader()->setStretchLastSection(true);
    QX_cxGrid1->installEventFilter(this);
    layout->addWidget(QX_cxGrid1, 1);
    LabRowCount = new QLabel(PopupPanel);
    LabRowCount->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(LabRowCount);
    connect(QX_cxGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { ui::runGuarded([this] { cxGrid1DBTableView1DblClick(); }); });
}

void TPatientSearchBox::retranslate() {
    LabSearchHint->setText(text("LabSearchHint"));
    cxBtnEmptyPatientSearch->setText(text("cxBtnEmptyPatientSearch"));
    cxBtnEmptyPatientSearch->setToolTip(text("cxBtnEmptyPatientSearch.Hint"));
    cxImageVIP->setToolTip(text("cxImageVIP.Hint"));
    cxBtnPatientEventList->setText(text("cxBtnPatientEventList"));
    cxBtnPatientEventList->setToolTip(text("cxBtnPatientEventList.Hint"));
    sBtnNewEvent->setText(text("sBtnNewEvent"));
    sBtnNewPatient->setText(text("sBtnNewPatient"));
    setGridColumns();
    showRowCount();
}

// The captions belong to the model: a new model for each language.
void TPatientSearchBox::setGridColumns() {
    QList<data::TDataSetColumn> columns;
    for (const GridColumn& column : GridColumns) {
        columns.append({QString::fromLatin1(column.field), text(column.caption)});
    }
    columns.append({QStringLiteral("PERSON_INFO"), QString()});
    data::TDataSetModel* old = gridModel_;
    gridModel_ = new data::TDataSetModel(dtFindPerson, columns, this);
    QX_cxGrid1->setModel(gridModel_);
    QX_cxGrid1->setPreviewColumn(PreviewColumn);
    delete old;
}

// ---------------------------------------------------------------- colours

void TPatientSearchBox::setBoxColour(const QColor& colour) {
    QPalette palette = PopupPersonSuche->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Navy);
    PopupPersonSuche->setPalette(palette);
}

QColor TPatientSearchBox::BoxColour() const {
    return PopupPersonSuche->palette().color(QPalette::Base);
}

void TPatientSearchBox::ShowVip(bool vip) {
    setBoxColour(vip ? VipColour : NormalColour);
    cxImageVIP->setVisible(vip);
}

// ---------------------------------------------------------------- searching

void TPatientSearchBox::SearchPatient(const QString& searchText) {
    CurrentPatientNumber = QStringLiteral("0");
    CurrentPatientId = 0;
    OpenPatientSearch(dtFindPerson, BuildPatientSearchSql(searchText));
    showRowCount();
    if (dtFindPerson.RecordCount() > 0) {
        QX_cxGrid1->setCurrentIndex(gridModel_->index(0, 0));
    }
    if (dtFindPerson.RecordCount() >= 2) {
        showDropDown();
    } else if (dtFindPerson.IsEmpty()) {
        setBoxColour(NotFoundColour);
    } else {
        SelectFoundPatient();
        setBoxColour(NormalColour); // a VIP keeps the picture, not the colour
    }
}

void TPatientSearchBox::SelectFoundPatient() {
    const QModelIndex current = QX_cxGrid1->currentIndex();
    const int row = current.isValid() ? current.row() : dtFindPerson.RecNo();
    if (row < 0 || row >= dtFindPerson.RecordCount()) {
        return;
    }
    const data::TField& personId = dtFindPerson.FieldByName(QStringLiteral("PERSON_ID"));
    emit patientChosen(dtFindPerson.valueAt(row, personId.Index()).toInt());
}

void TPatientSearchBox::showRowCount() {
    LabRowCount->setText(text("FooterCount").arg(dtFindPerson.RecordCount()));
}

// ---------------------------------------------------------------- the drop-down

bool TPatientSearchBox::DroppedDown() const {
    return PopupPanel->isVisible();
}

void TPatientSearchBox::showDropDown() {
    if (DroppedDown()) {
        return;
    }
    const QPoint below = PopupPersonSuche->mapToGlobal(QPoint(0, PopupPersonSuche->height()));
    PopupPanel->resize(std::max(DropDownWidth, PopupPersonSuche->width()), DropDownHeight);
    PopupPanel->move(below);
    PopupPanel->show();
    QX_cxGrid1->setFocus();
}

void TPatientSearchBox::CloseUp() {
    PopupPanel->hide();
    PopupPersonSuche->setFocus();
}

void TPatientSearchBox::PopupPersonSuchePropertiesPopup() {
    if (DroppedDown()) {
        return;
    }
    SearchPatient(PopupPersonSuche->text());
    showDropDown();
}

void TPatientSearchBox::cxGrid1DBTableView1DblClick() {
    CloseUp();
    SelectFoundPatient();
}

bool TPatientSearchBox::cxGrid1DBTableView1KeyPress(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseUp();
        SelectFoundPatient();
        return true;
    case Qt::Key_Escape:
        CloseUp();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- the edit's events

bool TPatientSearchBox::PopupPersonSucheKeyDown(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SearchPatient(PopupPersonSuche->text());
        return true;
    case Qt::Key_Escape:
        if (!PopupPersonSuche->text().isEmpty()) {
            PopupPersonSuche->clear();
            setBoxColour(ClearedColour);
        }
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        PopupPersonSuchePropertiesPopup();
        return true;
    default:
        return false;
    }
}

void TPatientSearchBox::PopupPersonSuchePropertiesChange() {
    if (PopupPersonSuche->text().isEmpty()) {
        setBoxColour(NormalColour);
    }
}

void TPatientSearchBox::PopupPersonSucheClick() {
    PopupPersonSuche->selectAll();
}

bool TPatientSearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        (watched != PopupPersonSuche && watched != QX_cxGrid1)) {
        return TVELLeer_Form::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool consumed = false;
    ui::runGuarded([&] {
        consumed = watched == PopupPersonSuche ? PopupPersonSucheKeyDown(key)
                                               : cxGrid1DBTableView1KeyPress(key);
    });
    return consumed || TVELLeer_Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- buttons

void TPatientSearchBox::cxBtnEmptyPatientSearchClick() {
    PopupPersonSuche->clear();
    emit emptied();
}

} // namespace kestova::patients
