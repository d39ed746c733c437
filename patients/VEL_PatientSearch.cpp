/*
 * Builds the patient search box: a prominent search field with an empty button and a hidden VIP
 * picture beside its edit, a hint below it, and a row of three buttons whose clicks are passed on
 * as signals. SearchPatient clears the current patient, reopens dtFindPerson with SQL built from
 * the text and hands the row count to the field, which takes the single hit or lists several.
 * TakeFoundRow turns a found row into a patientChosen signal. retranslate sets every text and
 * rebuilds the column captions and the footer count.
 */
#include "patients/VEL_PatientSearch.h"

#include "patients/CurrentPatient.h"
#include "patients/PatientSearchSql.h"
#include "patients/VEL_PatientSearch_Lang.h"
#include "ui/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace kestova::patients {

namespace {

// Text colour of the prominent search field.
const QColor Navy(0, 0, 128);

// Birth dates with the whole year: two digits cannot tell 1919 from 2019.
QString birthDateFormat() {
    // A format that already holds "yyyy" is kept, because replacing "yy" in it would turn it into
    // "yyyyyyyy"; a format such as "dd.MM.yy" becomes "dd.MM.yyyy".
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// A gold star: the patient is a VIP.
QPixmap vipPicture(int size) {
    // A transparent canvas, so only the star shows on the box's background.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    const QPointF centre(size / 2.0, size / 2.0);
    // Ten points alternate between the outer radius (0.48 of the size) and the inner one (0.2), 36
    // degrees apart, starting straight up at -90 degrees, so the even points are the five tips;
    // for size 22 the tips lie 10.56 px from the centre (11, 11) and stay inside the square.
    for (int point = 0; point < 10; ++point) {
        const double radius = (point % 2 == 0 ? 0.48 : 0.2) * size;
        const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        // The first point starts the path and each later one draws an edge to it; closeSubpath
        // then joins the last inner point back to the top tip.
        point == 0 ? star.moveTo(at) : star.lineTo(at);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(160, 110, 0), 1));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawPath(star);
    return picture;
}

} // namespace

// ---------------------------------------------------------------- building

TPatientSearchBox::TPatientSearchBox(data::TQXFBConnect& connection, QWidget* parent)
    : TVELLeer_Form(parent), TPersonSearchRow(TPersonSearchField::HintPlace::Below, this),
      dtFindPerson(connection) {
    setObjectName(QStringLiteral("TPatientSearch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(2);
    // The search row is added before the button row, so it sits above it, and the stretch keeps
    // both at the top of the box.
    createSearchRow();
    createButtonRow();
    layout->addStretch();
    // Sets the columns once here; retranslate sets them again when the language changes.
    setGridColumns();
    // Each time the found set opens, the birth date column gets the four-digit-year format; the
    // FindField check skips a result that has no such column.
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
    SearchField->SetProminent();
    SearchField->SetTextColour(Navy);
    QFont small = LabSearchHint->font();
    small.setPixelSize(11);
    LabSearchHint->setFont(small);
    cxBtnEmptyPatientSearch = new QPushButton(this);
    cxBtnEmptyPatientSearch->setFixedWidth(26);
    // The "-" button and the VIP picture both sit beside the edit, in the order they are added.
    SearchField->AddBesideEdit(cxBtnEmptyPatientSearch);
    cxImageVIP = new QLabel(this);
    cxImageVIP->setPixmap(vipPicture(22));
    cxImageVIP->setFixedSize(24, 24);
    // Stays hidden until ShowVip(true).
    cxImageVIP->hide();
    SearchField->AddBesideEdit(cxImageVIP);
    // The cast holds because layout() is the QVBoxLayout made in the constructor before this
    // method is called.
    static_cast<QVBoxLayout*>(layout())->addWidget(SearchField);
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
    // All three buttons are wired straight to signals, so the box itself does nothing on their
    // clicks.
    connect(cxBtnPatientEventList, &QPushButton::clicked, this,
            &TPatientSearchBox::eventListClicked);
    connect(sBtnNewEvent, &QPushButton::clicked, this, &TPatientSearchBox::newEventClicked);
    connect(sBtnNewPatient, &QPushButton::clicked, this, &TPatientSearchBox::newPatientClicked);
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
    // The footer text depends on the language too, so it is redrawn with the current count.
    showRowCount();
}

// The captions belong to the model: a new model for each language.
void TPatientSearchBox::setGridColumns() {
    SearchField->ShowDataSet(dtFindPerson,
                             FoundColumnCaptions([this](const char* id) { return text(id); }));
}

// ---------------------------------------------------------------- colours

void TPatientSearchBox::ShowVip(bool vip) {
    // Both colours are the search field's shared constants, and the picture is shown only for a
    // VIP.
    SearchField->SetColour(vip ? TPersonSearchField::VipColour : TPersonSearchField::NormalColour);
    cxImageVIP->setVisible(vip);
}

// ---------------------------------------------------------------- searching

void TPatientSearchBox::SearchPatient(const QString& searchText) {
    // The current patient is cleared before the search, so a search that finds nothing leaves no
    // current patient.
    CurrentPatientNumber = QStringLiteral("0");
    CurrentPatientId = 0;
    OpenPatientSearch(dtFindPerson, BuildPatientSearchSql(searchText));
    showRowCount();
    // One person found turns the box normal even for a VIP, who keeps the picture.
    SearchField->ShowResult(dtFindPerson.RecordCount(), [this] { TakeFoundRow(0); });
}

void TPatientSearchBox::TakeFoundRow(int row) {
    // A negative row means the data set's current record, and RecNo is used as the row index
    // unchanged.
    if (row < 0) {
        row = dtFindPerson.RecNo();
    }
    // A row still outside 0 to RecordCount-1, as on an empty set, emits nothing.
    if (row < 0 || row >= dtFindPerson.RecordCount()) {
        return;
    }
    const data::TField& personId = dtFindPerson.FieldByName(QStringLiteral("PERSON_ID"));
    emit patientChosen(dtFindPerson.valueAt(row, personId.Index()).toInt());
}

void TPatientSearchBox::showRowCount() {
    // FooterCount holds %1, which is filled with the row count, for example "Count: 3".
    SearchField->ShowFooter(text("FooterCount").arg(dtFindPerson.RecordCount()));
}

// ---------------------------------------------------------------- the drop-down

void TPatientSearchBox::PopupPersonSuchePropertiesPopup() {
    // When the list is already open, another popup request neither searches again nor reopens it.
    if (DroppedDown()) {
        return;
    }
    // The search runs before the list opens, so the list shows the results for the text in the
    // edit.
    SearchPatient(PopupPersonSuche->text());
    SearchField->OpenDropDown();
}

// ---------------------------------------------------------------- buttons

void TPatientSearchBox::cxBtnEmptyPatientSearchClick() {
    // Only the edit is cleared here; the found set stays as it is, and what emptied means for the
    // current patient is left to the receiver.
    PopupPersonSuche->clear();
    emit emptied();
}

} // namespace kestova::patients
