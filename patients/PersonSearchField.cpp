/*
 * Builds the patient search field: a line edit with a drop-down button, a popup frame holding a
 * preview grid and a footer label, and the row class that passes the field's signals to a window's
 * virtual handlers. Key presses on the edit and the grid reach the field's event filter, which
 * turns them into signals. The window then runs its own search and fills the grid through
 * ShowDataSet, or through UsePersonModel and ShowPersons, and reports the count with ShowResult.
 * The edit's base colour records the outcome: not found, cleared with Esc, or normal.
 */
#include "patients/PersonSearchField.h"

#include "ui/ErrorDisplay.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace kestova::patients {

namespace {

constexpr int DropDownWidth = 640;
constexpr int DropDownHeight = 320;
const char* const BirthDateFormat = "dd.MM.yyyy";

// The fields of the search statements under the captions; the information text last.
constexpr const char* DataSetFields[] = {"PATIENT_ID", "TITEL",      "NACHNAME",
                                         "VORNAME",    "GESCHLECHT", "GEBURTSDATUM"};
// ShowDataSet reads DataSetFields by the same index as the captions, so both lists must have one
// entry per caption id.
static_assert(std::size(DataSetFields) == FoundPreviewColumn);

} // namespace

// The captions come out in the order of FoundColumnCaptionIds, which is the order of DataSetFields
// and of the row that ShowPersons builds.
QStringList FoundColumnCaptions(const std::function<QString(const char* id)>& text) {
    QStringList captions;
    for (const char* id : FoundColumnCaptionIds) {
        captions << text(id);
    }
    return captions;
}

// ---------------------------------------------------------------- the edit

TPersonSearchEdit::TPersonSearchEdit(QWidget* parent) : QLineEdit(parent) {
    // The field's constructor connects this action's triggered signal to dropDownRequested.
    DropDownButton =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
}

// The base handler places the cursor first; clicked is connected to selectAll, so a single click
// still ends with the whole text selected.
void TPersonSearchEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

// A search text is replaced as a whole: a double click selects all of it, not a word.
void TPersonSearchEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler is not called, so QLineEdit never narrows the selection to one word.
    event->accept();
    selectAll();
}

// ---------------------------------------------------------------- building

TPersonSearchField::TPersonSearchField(HintPlace hintPlace, QWidget* parent) : QWidget(parent) {
    Edit = new TPersonSearchEdit(this);
    Edit->installEventFilter(this);
    Hint = new QLabel(this);
    editRow_ = new QHBoxLayout;
    editRow_->addWidget(Edit, 1);
    // Caption is created only for Beside; with Below it stays null, and the edit row is stacked
    // over the hint with tighter spacing.
    if (hintPlace == HintPlace::Beside) {
        Caption = new QLabel(this);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Caption);
        layout->addLayout(editRow_, 1);
        layout->addWidget(Hint);
    } else {
        editRow_->setSpacing(3);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        layout->addLayout(editRow_);
        layout->addWidget(Hint);
    }
    SetColour(NormalColour);
    createDropDown();
    connect(Edit, &QLineEdit::textChanged, this, &TPersonSearchField::onTextChanged);
    connect(Edit, &TPersonSearchEdit::clicked, Edit, &QLineEdit::selectAll);
    connect(Edit->DropDownButton, &QAction::triggered, this,
            [this] { ui::runGuarded([this] { emit dropDownRequested(); }); });
}

void TPersonSearchField::createDropDown() {
    // As a Qt::Popup the frame is a top-level window that closes on an outside click, so
    // OpenDropDown positions it in global coordinates.
    DropDown = new QFrame(this, Qt::Popup);
    DropDown->setFrameShape(QFrame::Box);
    DropDown->resize(DropDownWidth, DropDownHeight);
    auto* layout = new QVBoxLayout(DropDown);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    Grid = new TPreviewTableView(DropDown);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 1);
    Footer = new QLabel(DropDown);
    Footer->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(Footer);
    // A double click takes the same path as Enter in the grid, wrapped in runGuarded.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { chooseRow(); });
}

void TPersonSearchField::SetProminent() {
    QFont font = Edit->font();
    font.setPointSize(11);
    font.setBold(true);
    Edit->setFont(font);
}

void TPersonSearchField::AddBesideEdit(QWidget* widget) {
    editRow_->addWidget(widget);
}

// ---------------------------------------------------------------- colours

void TPersonSearchField::SetColour(const QColor& colour) {
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Base, colour);
    Edit->setPalette(palette);
}

QColor TPersonSearchField::Colour() const {
    return Edit->palette().color(QPalette::Base);
}

void TPersonSearchField::SetTextColour(const QColor& colour) {
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Text, colour);
    Edit->setPalette(palette);
}

void TPersonSearchField::onTextChanged(const QString& text) {
    // With WhenEmptied an empty text resets the colour; with WhenFilled any text does. For
    // example, under WhenFilled a red not-found edit turns white as soon as a letter is typed.
    if (text.isEmpty() == (colourReset_ == ColourReset::WhenEmptied)) {
        SetColour(NormalColour);
    }
    emit textChanged(text);
}

void TPersonSearchField::ShowResult(int found, const std::function<void()>& take) {
    // The first row is made current before branching, so take sees row 0 when there is one hit,
    // and the drop-down opens on the first of several.
    SelectFirstRow();
    if (found >= 2) {
        OpenDropDown();
    } else if (found == 0) {
        SetColour(NotFoundColour);
    } else {
        take();
        SetColour(NormalColour);
    }
}

// ---------------------------------------------------------------- the rows

void TPersonSearchField::ShowDataSet(data::TDataSet& found, const QStringList& captions) {
    QList<data::TDataSetColumn> columns;
    for (int column = 0; column < FoundPreviewColumn; ++column) {
        columns.append({QString::fromLatin1(DataSetFields[column]), captions.value(column)});
    }
    columns.append({QStringLiteral("PERSON_INFO"), QString()});
    // The old model is deleted only after the grid holds the new one, so the view never refers to
    // a freed model.
    data::TDataSetModel* old = dataSetModel_;
    dataSetModel_ = new data::TDataSetModel(found, columns, this);
    Grid->setModel(dataSetModel_);
    Grid->setPreviewColumn(FoundPreviewColumn);
    delete old;
}

void TPersonSearchField::UsePersonModel(const QStringList& captions) {
    // The column count is the six captions plus one for the information text used as the preview
    // line.
    PersonModel = new QStandardItemModel(0, FoundPreviewColumn + 1, this);
    Grid->setModel(PersonModel);
    Grid->setPreviewColumn(FoundPreviewColumn);
    SetCaptions(captions);
}

void TPersonSearchField::SetCaptions(const QStringList& captions) {
    // The information column gets an empty caption.
    PersonModel->setHorizontalHeaderLabels(captions + QStringList{QString()});
}

void TPersonSearchField::ShowPersons(const std::vector<FoundPerson>& persons) {
    // Each call replaces the rows; the values below must keep the caption order, with the
    // information text last.
    PersonModel->removeRows(0, PersonModel->rowCount());
    const QLocale locale;
    for (const FoundPerson& person : persons) {
        QList<QStandardItem*> row;
        for (const QString& value :
             {person.patientNumber, person.title, person.lastName, person.firstName, person.sex,
              locale.toString(person.birthDate, QLatin1String(BirthDateFormat)), person.info}) {
            row << new QStandardItem(value);
        }
        PersonModel->appendRow(row);
    }
}

void TPersonSearchField::ShowFooter(const QString& text) {
    Footer->setText(text);
}

void TPersonSearchField::SelectFirstRow() {
    // Without a model or rows the current index is left as it is, and CurrentRow may then return
    // -1.
    if (Grid->model() && Grid->model()->rowCount() > 0) {
        Grid->setCurrentIndex(Grid->model()->index(0, 0));
    }
}

int TPersonSearchField::CurrentRow() const {
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// ---------------------------------------------------------------- the drop-down

bool TPersonSearchField::DroppedDown() const {
    return DropDown->isVisible();
}

void TPersonSearchField::OpenDropDown() {
    // An open list is neither moved nor given the focus again.
    if (DroppedDown()) {
        return;
    }
    // The list is at least DropDownWidth wide, wider when the edit is, and sits just below the
    // edit.
    DropDown->resize(std::max(DropDownWidth, Edit->width()), DropDownHeight);
    DropDown->move(Edit->mapToGlobal(QPoint(0, Edit->height())));
    DropDown->show();
    Grid->setFocus();
}

void TPersonSearchField::CloseUp() {
    DropDown->hide();
    if (refocusOnCloseUp_) {
        Edit->setFocus();
    }
}

void TPersonSearchField::chooseRow() {
    ui::runGuarded([this] {
        CloseUp();
        // The list is closed before rowChosen, so a handler that opens it again is not undone
        // afterwards.
        emit rowChosen(CurrentRow());
    });
}

// ---------------------------------------------------------------- keys

bool TPersonSearchField::editKeyPress(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning true consumes the key, so QLineEdit never handles it.
        emit searchRequested(Edit->text());
        return true;
    case Qt::Key_Escape:
        // escaped comes before the clear, so the window can still read the text.
        emit escaped();
        if (!Edit->text().isEmpty()) {
            Edit->clear();
            // Clearing first sends textChanged through onTextChanged, which may reset to normal;
            // setting ClearedColour afterwards makes it stick.
            SetColour(ClearedColour);
        }
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        emit dropDownRequested();
        return true;
    default:
        // Other keys reach the line edit or grid unchanged.
        return false;
    }
}

bool TPersonSearchField::gridKeyPress(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseUp();
        emit rowChosen(CurrentRow());
        return true;
    case Qt::Key_Escape:
        CloseUp();
        return true;
    default:
        return false;
    }
}

bool TPersonSearchField::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the edit and the grid are handled here.
    if (event->type() != QEvent::KeyPress || (watched != Edit && watched != Grid)) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool consumed = false;
    // When a handler fails inside runGuarded, consumed stays false and the key goes on to the
    // default handling.
    ui::runGuarded([&] { consumed = watched == Edit ? editKeyPress(key) : gridKeyPress(key); });
    return consumed || QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the row

TPersonSearchRow::TPersonSearchRow(TPersonSearchField::HintPlace hintPlace, QWidget* window)
    : SearchField(new TPersonSearchField(hintPlace, window)), PopupPersonSuche(SearchField->Edit),
      LabSearchHint(SearchField->Hint), PopupPanel(SearchField->DropDown),
      QX_cxGrid1(SearchField->Grid), LabRowCount(SearchField->Footer) {
    using Field = TPersonSearchField;
    // SearchField is the context object, so these connections end when the field is destroyed;
    // each lambda calls the window's override.
    QObject::connect(SearchField, &Field::searchRequested, SearchField,
                     [this](const QString& text) { SearchPatient(text); });
    QObject::connect(SearchField, &Field::dropDownRequested, SearchField,
                     [this] { PopupPersonSuchePropertiesPopup(); });
    QObject::connect(SearchField, &Field::escaped, SearchField,
                     [this] { PopupPersonSucheEscaped(); });
    QObject::connect(SearchField, &Field::rowChosen, SearchField,
                     [this](int row) { TakeFoundRow(row); });
}

} // namespace kestova::patients
