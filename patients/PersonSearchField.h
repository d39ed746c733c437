#pragma once
// The patient search field as every window with one shows it: the search edit with its
// hint, its colours and its keys, and the drop-down listing the persons found with their
// count under them. The field does not search: it announces what the user does
// (searchRequested, dropDownRequested, escaped, rowChosen) and the window runs its own
// statement and shows the result here.

#include "data/DataSetModel.h"
#include "patients/PersonSearcher.h"
#include "patients/PreviewTableView.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStringList>
#include <functional>
#include <iterator>
#include <vector>

namespace kestova::patients {

// The search edit: a click selects its text; the button at its end opens the list.
class TPersonSearchEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPersonSearchEdit(QWidget* parent = nullptr);
    QAction* DropDownButton = nullptr;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Caption ids of the found persons' columns, in the grid's order; each window's texts
// hold them. The person's information text follows as the preview line.
inline constexpr const char* FoundColumnCaptionIds[] = {
    "ColPatientId", "ColTitel", "ColNachname", "ColVorname", "ColGeschlecht", "ColGeburtsdatum"};
inline constexpr int FoundPreviewColumn = std::size(FoundColumnCaptionIds);
// The captions in a window's language.
QStringList FoundColumnCaptions(const std::function<QString(const char* id)>& text);

class TPersonSearchField : public QWidget {
    Q_OBJECT
public:
    // Beside: caption, edit and hint in one row; below: the hint under the edit, and the
    // window gives the caption.
    enum class HintPlace { Beside, Below };
    // When the edit's colour turns normal again by itself: when its text is emptied, or
    // as soon as there is text again.
    enum class ColourReset { WhenEmptied, WhenFilled };

    static constexpr QColor NormalColour{255, 255, 255};
    static constexpr QColor NotFoundColour{255, 128, 128}; // the search found nobody
    static constexpr QColor ClearedColour{255, 255, 198};  // the text was cleared with Esc
    static constexpr QColor VipColour{255, 255, 0};        // the patient found is a VIP

    TPersonSearchField(HintPlace hintPlace, QWidget* parent = nullptr);

    // ---- components
    QLabel* Caption = nullptr; // only beside
    TPersonSearchEdit* Edit;
    QLabel* Hint;
    QFrame* DropDown;
    TPreviewTableView* Grid;
    QLabel* Footer;
    // The grid's rows when the window shows a list of found persons (ShowPersons).
    QStandardItemModel* PersonModel = nullptr;

    // ---- the look
    // Larger bold text, for the fields a window is about.
    void SetProminent();
    void SetTextColour(const QColor& colour);
    void SetColourReset(ColourReset reset) { colourReset_ = reset; }
    // Whether closing the drop-down gives the edit the focus back.
    void SetRefocusOnCloseUp(bool refocus) { refocusOnCloseUp_ = refocus; }
    // Puts a widget into the edit's row, after it.
    void AddBesideEdit(QWidget* widget);
    void SetColour(const QColor& colour);
    QColor Colour() const;

    // Shows how many persons a search found: several open the drop-down on the first,
    // none mark the edit, one is taken at once (take) and the edit turns normal.
    void ShowResult(int found, const std::function<void()>& take);

    // ---- the drop-down's rows
    // The rows of a data set the window searched with, with the columns of
    // PatientSearchSql's statements; a new model for new captions.
    void ShowDataSet(data::TDataSet& found, const QStringList& captions);
    // The found persons of a TPersonSearcher, in the field's own model.
    void UsePersonModel(const QStringList& captions);
    void SetCaptions(const QStringList& captions);
    void ShowPersons(const std::vector<FoundPerson>& persons);
    void ShowFooter(const QString& text);
    // Makes the first row the current one, when there is one.
    void SelectFirstRow();
    // The current row of the grid; -1 for none.
    int CurrentRow() const;

    // ---- the drop-down
    void OpenDropDown();
    void CloseUp();
    bool DroppedDown() const;

signals:
    // Enter in the edit.
    void searchRequested(const QString& text);
    // Down or PageDown in the edit, or its button.
    void dropDownRequested();
    // Esc in the edit, before the field clears it.
    void escaped();
    // Enter or a double click in the drop-down, after it closed.
    void rowChosen(int row);
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createDropDown();
    bool editKeyPress(int key);
    bool gridKeyPress(int key);
    void chooseRow();
    void onTextChanged(const QString& text);

    QHBoxLayout* editRow_;
    data::TDataSetModel* dataSetModel_ = nullptr;
    ColourReset colourReset_ = ColourReset::WhenEmptied;
    bool refocusOnCloseUp_ = true;
};

// A window whose search row is the field: its parts under the names the windows give
// them, and what the window does when the user searches.
class TPersonSearchRow {
public:
    TPersonSearchRow(TPersonSearchField::HintPlace hintPlace, QWidget* window);
    virtual ~TPersonSearchRow() = default;

    TPersonSearchField* SearchField;
    TPersonSearchEdit* PopupPersonSuche;
    QLabel* LabSearchHint;
    QFrame* PopupPanel;
    TPreviewTableView* QX_cxGrid1;
    QLabel* LabRowCount;

    QColor BoxColour() const { return SearchField->Colour(); }
    bool DroppedDown() const { return SearchField->DroppedDown(); }
    void CloseUp() { SearchField->CloseUp(); }

    // Enter in the edit.
    virtual void SearchPatient(const QString& text) = 0;
    // Down, PageDown or the edit's button.
    virtual void PopupPersonSuchePropertiesPopup() = 0;
    // Esc in the edit, before the field clears it.
    virtual void PopupPersonSucheEscaped() {}
    // The drop-down's row chosen; -1 when it has no current row.
    virtual void TakeFoundRow(int row) = 0;
};

} // namespace kestova::patients
