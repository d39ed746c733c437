/*
 * Edits the three lists of the calendar tab: groups, staff calendars and object calendars, each a
 * dataset shown in a TSettingsGrid with its own New and Delete buttons. Each dataset carries its
 * own select, insert, update and delete SQL. Its hooks fill defaults on new rows, restore a
 * remembered name when a row is posted with an empty one, and, for groups, refuse a row without a
 * type. OpenData reopens the shared group lookups and all five datasets. CanLeave posts pending
 * rows for groups, then staff, then objects, and stops at the first refusal; CloseData cancels and
 * closes everything. A refused post goes to an explain method per grid, which turns a server error
 * on a missing name or group into a message and moves focus to the cell to fill.
 */
#include "admin/VEL_SettingsCalendars.h"

#include "admin/VEL_SettingsCalendars_Lang.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/QX_FBQuery.h"
#include "scheduling/SettingsRules.h"
#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <stdexcept>

namespace kestova::admin {

namespace {

using detail::ChoiceEntry;
using detail::TChoiceDelegate;
using detail::TSettingsGrid;

// Looks the id up in this page's own language table; ids are plain Latin-1 literals.
QString text(const char* id) {
    return TVELSettingsCalendars_Texts().text(QString::fromLatin1(id));
}

// With autoDefault off, focusing a button does not make it a default button that Enter would
// press.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A group saved without its type would be refused by the server with a bare
// constraint message; the user is asked for the type instead.
class GroupTypeMissing : public std::runtime_error {
public:
    GroupTypeMissing() : std::runtime_error("group type missing") {}
};

// Edit and Insert are the only states in which a row holds unposted changes; in any other state
// there is nothing to post.
bool isEditing(const data::TDataSet& dataSet) {
    return dataSet.State() == data::TDataSetState::Edit ||
           dataSet.State() == data::TDataSetState::Insert;
}

// The text is trimmed, so a name of only spaces counts as empty in the checks below.
QString fieldText(const data::TDataSet& dataSet, const char* fieldName) {
    return dataSet.FieldByName(QString::fromLatin1(fieldName)).AsString().trimmed();
}

// Unlike fieldText, this tests the stored value for null, which suits id columns such as GR_TYPE
// and the group ids.
bool fieldEmpty(const data::TDataSet& dataSet, const char* fieldName) {
    return dataSet.FieldByName(QString::fromLatin1(fieldName)).IsNull();
}

// The rows of a dataset as choices, read in place so its current record stays.
QList<ChoiceEntry> entriesOf(const data::TDataSet& dataSet, const char* idField,
                             const char* textField) {
    QList<ChoiceEntry> entries;
    const data::TField* id = dataSet.FindField(QString::fromLatin1(idField));
    const data::TField* name = dataSet.FindField(QString::fromLatin1(textField));
    // An inactive dataset or a missing column gives an empty list, so the choice column shows no
    // entries instead of failing.
    if (!dataSet.Active() || !id || !name) {
        return entries;
    }
    // Gives one entry per row in dataset order, pairing the id value with the name as text; two
    // group types, for example, give two entries.
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        entries.append(
            {dataSet.valueAt(row, id->Index()), dataSet.valueAt(row, name->Index()).toString()});
    }
    return entries;
}

// A field the dataset does not have is skipped without a word.
void labelField(data::TDataSet& dataSet, const char* fieldName, const char* textId) {
    if (data::TField* field = dataSet.FindField(QString::fromLatin1(fieldName))) {
        field->DisplayLabel = text(textId);
    }
}

// The sentence is simply the text before, then the name, then the text after, so any spaces around
// the name must be part of the two texts.
QString quotedName(const char* before, const QString& name, const char* after) {
    return text(before) + name + text(after);
}

// The Delete key empties the name cell the grid stands on without opening its editor,
// the quickest way to retype a name. Saving the row puts the remembered name back, or asks
// for a name when there is none.
class TDeleteClearsName : public QObject {
public:
    TDeleteClearsName(TSettingsGrid& grid, const char* nameField)
        : QObject(&grid), grid_(grid), nameField_(QString::fromLatin1(nameField)) {}

protected:
    // Any event other than a matching Delete goes on to default handling. A matching key is
    // consumed by returning true, so the grid never handles it itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !clearsName(*static_cast<QKeyEvent*>(event))) {
            return QObject::eventFilter(watched, event);
        }
        // Writing the empty string leaves the remembered name untouched, because rememberNames
        // ignores empty names; BeforePost then puts that name back when the row is saved.
        ui::runGuarded([this] { grid_.model()->setData(grid_.currentIndex(), QString()); });
        return true;
    }

private:
    bool clearsName(const QKeyEvent& key) const {
        // All four must hold: plain Delete, focus on the grid itself rather than on an open cell
        // editor, a valid current cell, and that cell in the name column. Shift+Delete, or Delete
        // typed inside an editor, behaves as usual.
        return key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier &&
               QApplication::focusWidget() == &grid_ && grid_.currentIndex().isValid() &&
               grid_.currentIndex().column() == grid_.ColumnOf(nameField_);
    }

    TSettingsGrid& grid_;
    QString nameField_;
};

} // namespace

// The datasets are set up first because the grids and their delegates are built on them;
// connectWidgets runs last because it needs the grids and buttons.
TVELSettingsCalendars::TVELSettingsCalendars(TSettingsContext context, QWidget* parent)
    : TSettingsPage(context, parent), dtGroups(context.connection),
      dtGroupTypes(context.connection), dtStaff(context.connection), dtObjects(context.connection),
      dtUsers(context.connection) {
    setObjectName(QStringLiteral("TVELSettingsCalendars"));
    setUpDataSets();
    createWidgets();
    layOutWidgets();
    connectWidgets();
}

TVELSettingsCalendars::~TVELSettingsCalendars() = default;

// ---------------------------------------------------------------- data

void TVELSettingsCalendars::setUpDataSets() {
    setUpGroups();
    setUpStaff();
    setUpObjects();
    // Group types and users are read-only lookups: they get only a select and feed the choice
    // columns of the grids.
    dtGroupTypes.SelectSQL = QStringLiteral("SELECT * FROM ZO$TP_GROUP_TYPE");
    dtUsers.SelectSQL = QStringLiteral("SELECT PERSONAL_ID, NAME FROM PERSONAL ORDER BY NAME");
}

void TVELSettingsCalendars::setUpGroups() {
    dtGroups.setObjectName(QStringLiteral("dtGroups"));
    dtGroups.SelectSQL = QStringLiteral("SELECT * FROM ZO$SC_GROUP ORDER BY GR_TYPE DESC");
    dtGroups.InsertSQL =
        QStringLiteral("INSERT INTO ZO$SC_GROUP( GR_GROUPID, GR_GROUPTITLE, "
                       "GR_TYPE ) VALUES( :GR_GROUPID, :GR_GROUPTITLE, :GR_TYPE )");
    dtGroups.UpdateSQL = QStringLiteral("UPDATE ZO$SC_GROUP SET GR_GROUPTITLE = :GR_GROUPTITLE, "
                                        "GR_TYPE = :GR_TYPE WHERE GR_GROUPID = :OLD_GR_GROUPID");
    dtGroups.DeleteSQL =
        QStringLiteral("DELETE FROM ZO$SC_GROUP WHERE GR_GROUPID = :OLD_GR_GROUPID");
    dtGroups.AutoUpdateOptions = {QStringLiteral("GEN_GROUP_GR_GROUPID"),
                                  QStringLiteral("GR_GROUPID"), true};
    // Each new group starts with no remembered name, so BeforePost cannot copy the title of the
    // group edited before into it.
    dtGroups.OnNewRecord = [this](data::TDataSet&) { groupName_.clear(); };
    dtGroups.BeforePost = [this](data::TDataSet& dataSet) {
        // Restores the last non-empty title typed while this row was edited. If Delete cleared
        // "Physio" and the row is then left, the title comes back as "Physio". If no title was
        // ever typed, it stays empty and the post goes on to the server.
        if (fieldText(dataSet, "GR_GROUPTITLE").isEmpty() && !groupName_.isEmpty()) {
            dataSet.FieldByName(QStringLiteral("GR_GROUPTITLE")).setValue(groupName_);
        }
        if (fieldEmpty(dataSet, "GR_TYPE")) {
            // Thrown before any SQL runs, so the post is abandoned; saveRow or the grid's error
            // handler passes it to explainGroupRefusal, which recognises this type.
            throw GroupTypeMissing();
        }
    };
    // Only a successful post reloads the lookups, so a new or renamed group appears in the group
    // columns of the staff and object grids.
    dtGroups.AfterPost = [this](data::TDataSet&) { reloadGroupLookups(); };
}

void TVELSettingsCalendars::setUpStaff() {
    dtStaff.setObjectName(QStringLiteral("dtStaff"));
    dtStaff.SelectSQL = QStringLiteral(
        "SELECT SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_ACTIVE, "
        "SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR, SC_RESOURCE_STAFF_USERID FROM "
        "SC_RESOURCE_STAFF");
    dtStaff.InsertSQL = QStringLiteral(
        "INSERT INTO SC_RESOURCE_STAFF( SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, "
        "SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR, "
        "SC_RESOURCE_STAFF_USERID ) VALUES( :SC_RESOURCE_STAFF_ID, :SC_RESOURCE_STAFF_NAME, "
        ":SC_RESOURCE_STAFF_ACTIVE, :SC_RESOURCE_STAFF_GROUPID, :SC_RESOURCE_STAFF_COLOR, "
        ":SC_RESOURCE_STAFF_USERID )");
    dtStaff.UpdateSQL = QStringLiteral(
        "UPDATE SC_RESOURCE_STAFF SET SC_RESOURCE_STAFF_NAME = :SC_RESOURCE_STAFF_NAME, "
        "SC_RESOURCE_STAFF_ACTIVE = :SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID = "
        ":SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR = :SC_RESOURCE_STAFF_COLOR, "
        "SC_RESOURCE_STAFF_USERID = :SC_RESOURCE_STAFF_USERID WHERE SC_RESOURCE_STAFF_ID = "
        ":OLD_SC_RESOURCE_STAFF_ID");
    dtStaff.DeleteSQL = QStringLiteral(
        "DELETE FROM SC_RESOURCE_STAFF WHERE SC_RESOURCE_STAFF_ID = :OLD_SC_RESOURCE_STAFF_ID");
    dtStaff.AutoUpdateOptions = {QStringLiteral("SC_RESOURCE_ID_GEN"),
                                 QStringLiteral("SC_RESOURCE_STAFF_ID"), true};
    dtStaff.AddField(QStringLiteral("SC_RESOURCE_STAFF_ACTIVE"), data::TFieldType::Boolean);
    dtStaff.OnNewRecord = [this](data::TDataSet& dataSet) {
        staffName_.clear();
        // New calendars start active.
        dataSet.FieldByName(QStringLiteral("SC_RESOURCE_STAFF_ACTIVE")).setValue(true);
    };
    // There is no group check here: a staff row without a group goes to the server, and
    // explainStaffRefusal explains the refusal.
    dtStaff.BeforePost = [this](data::TDataSet& dataSet) {
        if (fieldText(dataSet, "SC_RESOURCE_STAFF_NAME").isEmpty() && !staffName_.isEmpty()) {
            dataSet.FieldByName(QStringLiteral("SC_RESOURCE_STAFF_NAME")).setValue(staffName_);
        }
    };
}

void TVELSettingsCalendars::setUpObjects() {
    dtObjects.setObjectName(QStringLiteral("dtObjects"));
    dtObjects.SelectSQL = QStringLiteral("SELECT * FROM OBJECT ORDER BY OB_GROUPID, OB_OBJECTID");
    dtObjects.InsertSQL = QStringLiteral(
        "INSERT INTO OBJECT( OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID, COLOR, OB_OBJECTACTIVE ) "
        "VALUES( :OB_OBJECTID, :OB_OBJECTNAME, :OB_GROUPID, :COLOR, :OB_OBJECTACTIVE )");
    dtObjects.UpdateSQL = QStringLiteral(
        "UPDATE OBJECT SET OB_OBJECTNAME = :OB_OBJECTNAME, OB_GROUPID = :OB_GROUPID, COLOR = "
        ":COLOR, OB_OBJECTACTIVE = :OB_OBJECTACTIVE WHERE OB_OBJECTID = :OLD_OB_OBJECTID");
    dtObjects.DeleteSQL = QStringLiteral("DELETE FROM OBJECT WHERE OB_OBJECTID = :OLD_OB_OBJECTID");
    dtObjects.AutoUpdateOptions = {QStringLiteral("PERSONAL_ID_GEN"), QStringLiteral("OB_OBJECTID"),
                                   true};
    dtObjects.AddField(QStringLiteral("OB_OBJECTACTIVE"), data::TFieldType::Boolean);
    dtObjects.OnNewRecord = [this](data::TDataSet& dataSet) {
        objectName_.clear();
        dataSet.FieldByName(QStringLiteral("OB_OBJECTACTIVE")).setValue(true);
    };
    dtObjects.BeforePost = [this](data::TDataSet& dataSet) {
        if (fieldText(dataSet, "OB_OBJECTNAME").isEmpty() && !objectName_.isEmpty()) {
            dataSet.FieldByName(QStringLiteral("OB_OBJECTNAME")).setValue(objectName_);
        }
    };
}

void TVELSettingsCalendars::rememberNames(data::TDataSet& dataSet, const char* nameField,
                                          QString& remembered) {
    // Only edits update the remembered name, and empty names are ignored, so a cleared cell keeps
    // the previous name. nameField is captured as a pointer, so callers pass string literals.
    connect(&dataSet, &data::TDataSet::recordChanged, this, [&dataSet, nameField, &remembered] {
        if (!isEditing(dataSet)) {
            return;
        }
        const QString name = fieldText(dataSet, nameField);
        if (!name.isEmpty()) {
            remembered = name;
        }
    });
}

// The shared group lookups are reopened before the grids' datasets, so the group choice columns
// read current groups. Labels are then set again, and the delete buttons follow the rows just
// read.
void TVELSettingsCalendars::OpenData() {
    context_.dm.dtSettingsStaffGroup.Reopen();
    context_.dm.dtSettingsObjectGroup.Reopen();
    for (data::TQXFBDataSet* dataSet : {&dtGroupTypes, &dtUsers, &dtGroups, &dtStaff, &dtObjects}) {
        dataSet->Reopen();
    }
    retranslate();
    updateDeleteButtons();
}

// Groups are saved first. The title check then runs even when the current group row is not being
// edited, so a stored group with an empty title also blocks leaving. The first refusal stops the
// rest and leaves focus on the cell to fill.
bool TVELSettingsCalendars::CanLeave() {
    if (!SaveGroup()) {
        return false;
    }
    if (dtGroups.Active() && !dtGroups.IsEmpty() &&
        fieldText(dtGroups, "GR_GROUPTITLE").isEmpty()) {
        data::showMessage(text("IDS_130"));
        focusCell(*cxGridGroups, "GR_GROUPTITLE");
        return false;
    }
    return SaveStaff() && SaveObject();
}

// Cancel drops any unposted row or edit before the close, so nothing pending is saved on the way
// out.
void TVELSettingsCalendars::CloseData() {
    for (data::TQXFBDataSet* dataSet : {&dtGroups, &dtStaff, &dtObjects, &dtGroupTypes, &dtUsers}) {
        dataSet->Cancel();
        dataSet->Close();
    }
}

// The staff and object datasets are not read again; the repaint only makes their choice columns
// show the reloaded group titles.
void TVELSettingsCalendars::reloadGroupLookups() {
    context_.dm.dtSettingsStaffGroup.Reopen();
    context_.dm.dtSettingsObjectGroup.Reopen();
    cxGridStaff->viewport()->update();
    cxGridObjects->viewport()->update();
}

// ---------------------------------------------------------------- widgets

void TVELSettingsCalendars::createWidgets() {
    LabGroups = new QLabel(this);
    LabStaff = new QLabel(this);
    LabObjects = new QLabel(this);
    LabNote = new QLabel(this);
    LabNote->setWordWrap(true);
    // Column 1 of this grid is GR_TYPE. The lambda builds its entries on each call, so reloaded
    // group types show up without a new delegate.
    cxGridGroups =
        new TSettingsGrid("cxGridGroups", dtGroups,
                          {{QStringLiteral("GR_GROUPTITLE"), {}}, {QStringLiteral("GR_TYPE"), {}}},
                          detail::TSaving::WhenRowLeft, this);
    cxGridGroups->setItemDelegateForColumn(
        1, new TChoiceDelegate(
               [this] { return entriesOf(dtGroupTypes, "ZO$TP_GR_TYPEID", "GR_TYPENAME"); },
               cxGridGroups));
    cxGridStaff = new TSettingsGrid("cxGridStaff", dtStaff,
                                    {{QStringLiteral("SC_RESOURCE_STAFF_NAME"), {}},
                                     {QStringLiteral("SC_RESOURCE_STAFF_GROUPID"), {}},
                                     {QStringLiteral("SC_RESOURCE_STAFF_ACTIVE"), {}},
                                     {QStringLiteral("SC_RESOURCE_STAFF_COLOR"), {}},
                                     {QStringLiteral("SC_RESOURCE_STAFF_USERID"), {}}},
                                    detail::TSaving::WhenRowLeft, this);
    // Delegate column numbers follow the order of the column list: 1 is the group, 3 the colour
    // and 4 the user.
    cxGridStaff->setItemDelegateForColumn(1,
                                          new TChoiceDelegate(
                                              [this] {
                                                  return entriesOf(context_.dm.dtSettingsStaffGroup,
                                                                   "GR_GROUPID", "GR_GROUPTITLE");
                                              },
                                              cxGridStaff));
    cxGridStaff->setItemDelegateForColumn(3, new detail::TColourDelegate({}, cxGridStaff));
    cxGridStaff->setItemDelegateForColumn(
        4, new TChoiceDelegate([this] { return entriesOf(dtUsers, "PERSONAL_ID", "NAME"); },
                               cxGridStaff));
    cxGridObjects = new TSettingsGrid("cxGridObjects", dtObjects,
                                      {{QStringLiteral("OB_OBJECTNAME"), {}},
                                       {QStringLiteral("OB_GROUPID"), {}},
                                       {QStringLiteral("OB_OBJECTACTIVE"), {}},
                                       {QStringLiteral("COLOR"), {}}},
                                      detail::TSaving::WhenRowLeft, this);
    cxGridObjects->setItemDelegateForColumn(1, new TChoiceDelegate(
                                                   [this] {
                                                       return entriesOf(
                                                           context_.dm.dtSettingsObjectGroup,
                                                           "GR_GROUPID", "GR_GROUPTITLE");
                                                   },
                                                   cxGridObjects));
    // Only object calendars give the colour delegate a text for an empty colour; staff calendars
    // pass none.
    cxGridObjects->setItemDelegateForColumn(
        3, new detail::TColourDelegate([] { return text("NoColour"); }, cxGridObjects));
    for (TSettingsGrid* grid : {cxGridGroups, cxGridStaff, cxGridObjects}) {
        grid->FitColumnsToContents();
    }
    BtnNewGroup = plainButton(this, "BtnNewGroup");
    BtnDeleteGroup = plainButton(this, "BtnDeleteGroup");
    BtnNewStaff = plainButton(this, "BtnNewStaff");
    BtnDeleteStaff = plainButton(this, "BtnDeleteStaff");
    BtnNewObject = plainButton(this, "BtnNewObject");
    BtnDeleteObject = plainButton(this, "BtnDeleteObject");
}

void TVELSettingsCalendars::layOutWidgets() {
    // Each block stacks a label, the grid (which takes the spare height) and a row of buttons
    // pushed to the left.
    const auto block = [](QLabel* label, QWidget* grid, QPushButton* add, QPushButton* remove) {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        auto* column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(grid, 1);
        column->addLayout(buttons);
        return column;
    };
    // The group column takes one third of the width and the staff and object blocks share the
    // other two thirds equally.
    auto* left = block(LabGroups, cxGridGroups, BtnNewGroup, BtnDeleteGroup);
    left->addWidget(LabNote);
    auto* right = new QVBoxLayout;
    right->addLayout(block(LabStaff, cxGridStaff, BtnNewStaff, BtnDeleteStaff), 1);
    right->addLayout(block(LabObjects, cxGridObjects, BtnNewObject, BtnDeleteObject), 1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 1);
    row->addLayout(right, 2);
}

void TVELSettingsCalendars::connectWidgets() {
    rememberNames(dtGroups, "GR_GROUPTITLE", groupName_);
    rememberNames(dtStaff, "SC_RESOURCE_STAFF_NAME", staffName_);
    rememberNames(dtObjects, "OB_OBJECTNAME", objectName_);
    // Only the group grid gets Delete-clears-name. The filter is parented to the grid, so it is
    // freed with it.
    cxGridGroups->installEventFilter(new TDeleteClearsName(*cxGridGroups, "GR_GROUPTITLE"));
    // Errors the grids raise while saving rows themselves go to the same explain methods that
    // saveRow uses.
    cxGridGroups->setErrorHandler([this](const std::exception& e) { explainGroupRefusal(e); });
    cxGridStaff->setErrorHandler([this](const std::exception& e) { explainStaffRefusal(e); });
    cxGridObjects->setErrorHandler([this](const std::exception& e) { explainObjectRefusal(e); });
    // Leaving the group grid posts its pending row, so AfterPost reloads the lookups before a
    // group is picked in the other grids.
    connect(cxGridGroups, &TSettingsGrid::left, this, [this] { SaveGroup(); });
    // A double click anywhere reaches chooseColour, which acts only on the colour column.
    connect(cxGridStaff, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        chooseColour(*cxGridStaff, index, "SC_RESOURCE_STAFF_COLOR");
    });
    connect(cxGridObjects, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseColour(*cxGridObjects, index, "COLOR"); });
    const std::pair<QPushButton*, void (TVELSettingsCalendars::*)()> buttons[] = {
        {BtnNewGroup, &TVELSettingsCalendars::BtnNewGroupClick},
        {BtnDeleteGroup, &TVELSettingsCalendars::BtnDeleteGroupClick},
        {BtnNewStaff, &TVELSettingsCalendars::BtnNewStaffClick},
        {BtnDeleteStaff, &TVELSettingsCalendars::BtnDeleteStaffClick},
        {BtnNewObject, &TVELSettingsCalendars::BtnNewObjectClick},
        {BtnDeleteObject, &TVELSettingsCalendars::BtnDeleteObjectClick}};
    // Each button click runs its handler inside ui::runGuarded.
    for (const auto& [button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    }
}

void TVELSettingsCalendars::retranslate() {
    LabGroups->setText(text("LabGroups"));
    LabStaff->setText(text("LabStaff"));
    LabObjects->setText(text("LabObjects"));
    LabNote->setText(text("LabNote"));
    BtnNewGroup->setText(text("BtnNewGroup"));
    BtnDeleteGroup->setText(text("BtnDeleteGroup"));
    BtnNewStaff->setText(text("BtnNewStaff"));
    BtnDeleteStaff->setText(text("BtnDeleteCalendar"));
    BtnNewObject->setText(text("BtnNewObject"));
    BtnDeleteObject->setText(text("BtnDeleteCalendar"));
    labelField(dtGroups, "GR_GROUPTITLE", "ColGroupName");
    labelField(dtGroups, "GR_TYPE", "ColGroupType");
    labelField(dtStaff, "SC_RESOURCE_STAFF_NAME", "ColCalendarName");
    labelField(dtStaff, "SC_RESOURCE_STAFF_GROUPID", "ColGroup");
    labelField(dtStaff, "SC_RESOURCE_STAFF_ACTIVE", "ColActive");
    labelField(dtStaff, "SC_RESOURCE_STAFF_COLOR", "ColColour");
    labelField(dtStaff, "SC_RESOURCE_STAFF_USERID", "ColUser");
    labelField(dtObjects, "OB_OBJECTNAME", "ColCalendarName");
    labelField(dtObjects, "OB_GROUPID", "ColGroup");
    labelField(dtObjects, "OB_OBJECTACTIVE", "ColActive");
    labelField(dtObjects, "COLOR", "ColColour");
    for (TSettingsGrid* grid : {cxGridGroups, cxGridStaff, cxGridObjects}) {
        // labelField changes only the field. Signalling a change on every column makes the views
        // read their headers again.
        emit grid->Model().headerDataChanged(Qt::Horizontal, 0, grid->Model().columnCount() - 1);
    }
}

void TVELSettingsCalendars::updateDeleteButtons() {
    const auto hasRows = [](const data::TDataSet& dataSet) {
        return dataSet.Active() && !dataSet.IsEmpty();
    };
    // A Delete button is enabled only while its dataset is open and has rows.
    BtnDeleteGroup->setEnabled(hasRows(dtGroups));
    BtnDeleteStaff->setEnabled(hasRows(dtStaff));
    BtnDeleteObject->setEnabled(hasRows(dtObjects));
}

void TVELSettingsCalendars::focusCell(TSettingsGrid& grid, const char* fieldName) {
    const int column = grid.ColumnOf(QString::fromLatin1(fieldName));
    const int row = grid.CurrentRow();
    // A negative column or row, meaning the field is not shown or there is no current row, leaves
    // focus where it was.
    if (column >= 0 && row >= 0) {
        grid.setFocus();
        grid.setCurrentIndex(grid.ShownModel().index(row, column));
    }
}

void TVELSettingsCalendars::chooseColour(TSettingsGrid& grid, const QModelIndex& index,
                                         const char* colourField) {
    // Acts only on the colour column, and only when a colour chooser is set; an empty result from
    // the chooser changes nothing.
    if (index.column() != grid.ColumnOf(QString::fromLatin1(colourField)) || !ChooseColour) {
        return;
    }
    ui::runGuarded([&] {
        const std::optional<QColor> colour = ChooseColour();
        if (!colour) {
            return;
        }
        // A pending appended row is already the current record. For any other row the cursor first
        // moves to the clicked row, so the colour lands on that row.
        if (!grid.ShownModel().IsPendingRow(index.row())) {
            grid.DataSet().setRecNo(index.row());
        }
        if (!isEditing(grid.DataSet())) {
            grid.DataSet().Edit();
        }
        grid.DataSet()
            .FieldByName(QString::fromLatin1(colourField))
            .setValue(scheduling::WindowsColour(colour->red(), colour->green(), colour->blue()));
    });
}

// ---------------------------------------------------------------- saving

bool TVELSettingsCalendars::saveRow(data::TDataSet& dataSet,
                                    void (TVELSettingsCalendars::*explain)(const std::exception&)) {
    // A row with nothing to post counts as saved.
    if (!isEditing(dataSet)) {
        return true;
    }
    try {
        dataSet.Post();
    } catch (const std::exception& error) {
        (this->*explain)(error);
        return false;
    }
    updateDeleteButtons();
    return true;
}

bool TVELSettingsCalendars::SaveGroup() {
    return saveRow(dtGroups, &TVELSettingsCalendars::explainGroupRefusal);
}

bool TVELSettingsCalendars::SaveStaff() {
    return saveRow(dtStaff, &TVELSettingsCalendars::explainStaffRefusal);
}

bool TVELSettingsCalendars::SaveObject() {
    return saveRow(dtObjects, &TVELSettingsCalendars::explainObjectRefusal);
}

void TVELSettingsCalendars::explainGroupRefusal(const std::exception& error) {
    // There are three cases. A missing type asks for the type. A server error while the title is
    // empty shows IDS_130, the same text CanLeave shows. Anything else is shown as it is.
    if (dynamic_cast<const GroupTypeMissing*>(&error)) {
        data::showMessage(text("GroupTypeMissing"));
        focusCell(*cxGridGroups, "GR_TYPE");
    } else if (dynamic_cast<const data::DbError*>(&error) &&
               fieldText(dtGroups, "GR_GROUPTITLE").isEmpty()) {
        data::showMessage(text("IDS_130"));
        focusCell(*cxGridGroups, "GR_GROUPTITLE");
    } else {
        ui::ShowError(error);
    }
}

void TVELSettingsCalendars::explainStaffRefusal(const std::exception& error) {
    if (!dynamic_cast<const data::DbError*>(&error)) {
        ui::ShowError(error);
        return;
    }
    // A server error on a row with both a name and a group is shown as it is. Otherwise the user
    // gets IDS_134 and focus on the group when the row has a name, or IDS_132 and focus on the
    // name when it has none. A row named "Dr A" with no group, for example, gets IDS_134.
    const bool named = !fieldText(dtStaff, "SC_RESOURCE_STAFF_NAME").isEmpty();
    if (named && !fieldEmpty(dtStaff, "SC_RESOURCE_STAFF_GROUPID")) {
        ui::ShowError(error);
        return;
    }
    data::showMessage(text(named ? "IDS_134" : "IDS_132"));
    focusCell(*cxGridStaff, named ? "SC_RESOURCE_STAFF_GROUPID" : "SC_RESOURCE_STAFF_NAME");
    context_.dm.dtSettingsStaffGroup.First();
}

void TVELSettingsCalendars::explainObjectRefusal(const std::exception& error) {
    if (!dynamic_cast<const data::DbError*>(&error)) {
        ui::ShowError(error);
        return;
    }
    // Follows the same rule as staff rows, using IDS_135 for a missing group and IDS_136 for a
    // missing name.
    const bool named = !fieldText(dtObjects, "OB_OBJECTNAME").isEmpty();
    if (named && !fieldEmpty(dtObjects, "OB_GROUPID")) {
        ui::ShowError(error);
        return;
    }
    data::showMessage(text(named ? "IDS_135" : "IDS_136"));
    focusCell(*cxGridObjects, named ? "OB_GROUPID" : "OB_OBJECTNAME");
}

// ---------------------------------------------------------------- buttons

void TVELSettingsCalendars::BtnNewGroupClick() {
    // The current group is saved first. If that save is refused, no new row is appended and the
    // user stays on the refused one.
    if (!SaveGroup()) {
        return;
    }
    dtGroups.Append();
    updateDeleteButtons();
    // Enabled explicitly so that the pending row can be dropped with Delete, which cancels an
    // insert, even when updateDeleteButtons found no stored rows.
    BtnDeleteGroup->setEnabled(true);
    focusCell(*cxGridGroups, "GR_GROUPTITLE");
}

void TVELSettingsCalendars::BtnDeleteGroupClick() {
    // With no stored rows and no pending insert there is nothing to delete.
    if (dtGroups.IsEmpty() && dtGroups.State() != data::TDataSetState::Insert) {
        return;
    }
    // An unposted new group is dropped without a question.
    if (dtGroups.State() == data::TDataSetState::Insert) {
        dtGroups.Cancel();
        updateDeleteButtons();
        return;
    }
    // Groups for which IsFixedGroup holds are never deleted; the user gets IDS_128 instead.
    if (scheduling::IsFixedGroup(dtGroups.FieldByName(QStringLiteral("GR_GROUPID")).AsInteger())) {
        data::showMessage(text("IDS_128"));
        return;
    }
    const QString question = quotedName("IDS_86", fieldText(dtGroups, "GR_GROUPTITLE"), "IDS_89");
    if (data::showMessage(question, data::DialogIcon::Confirmation, data::DialogButtons::YesNo) !=
        data::DialogAnswer::Yes) {
        return;
    }
    // Cancel discards any pending edit first, so the delete acts on the stored row.
    dtGroups.Cancel();
    try {
        dtGroups.Delete();
    } catch (const data::DbError&) {
        data::showMessage(text("IDS_127"));
        return;
    }
    reloadGroupLookups();
    updateDeleteButtons();
}

void TVELSettingsCalendars::BtnNewStaffClick() {
    if (!SaveStaff()) {
        return;
    }
    dtStaff.Append();
    BtnDeleteStaff->setEnabled(true);
    focusCell(*cxGridStaff, "SC_RESOURCE_STAFF_NAME");
}

void TVELSettingsCalendars::BtnNewObjectClick() {
    if (!SaveObject()) {
        return;
    }
    dtObjects.Append();
    BtnDeleteObject->setEnabled(true);
    focusCell(*cxGridObjects, "OB_OBJECTNAME");
}

// Counts EVENT_VIEW rows whose LT_RESOURCEID is the calendar id; staff and object calendars are
// both checked against this column. A database error gives nullopt instead of true or false.
std::optional<bool> TVELSettingsCalendars::hasAppointments(qint64 calendarId) {
    try {
        data::TQXFBQuery check(context_.connection);
        check.SQL = QStringLiteral(
            "select count(*) as NUM from EVENT_VIEW where LT_RESOURCEID = :LT_RESOURCEID");
        check.setParam(QStringLiteral("LT_RESOURCEID"), calendarId);
        check.ExecQuery();
        return check.FieldByName(QStringLiteral("NUM")).toLongLong() > 0;
    } catch (const data::DbError&) {
        return std::nullopt;
    }
}

// A calendar that still has appointments stays; a failed check or deletion keeps it
// too, without a word, as the list then still shows it.
void TVELSettingsCalendars::BtnDeleteStaffClick() {
    // Unlike the group delete, the pending insert is checked before emptiness, so a new row in an
    // empty list can still be dropped.
    if (dtStaff.State() == data::TDataSetState::Insert) {
        dtStaff.Cancel();
        updateDeleteButtons();
        return;
    }
    if (dtStaff.IsEmpty()) {
        return;
    }
    // Cancel runs before the name and id are read, so both come from the stored row and not from
    // unposted edits.
    dtStaff.Cancel();
    const QString name = fieldText(dtStaff, "SC_RESOURCE_STAFF_NAME");
    const std::optional<bool> used =
        hasAppointments(dtStaff.FieldByName(QStringLiteral("SC_RESOURCE_STAFF_ID")).AsInteger());
    if (!used) {
        return;
    }
    // A calendar that still has appointments is refused with a message naming it, built from
    // IDS_138, the name and IDS_74.
    if (*used) {
        data::showMessage(quotedName("IDS_138", name, "IDS_74"));
        return;
    }
    if (data::showMessage(quotedName("IDS_20", name, "IDS_89"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    try {
        dtStaff.Delete();
    } catch (const data::DbError&) {
    }
    updateDeleteButtons();
}

void TVELSettingsCalendars::BtnDeleteObjectClick() {
    if (dtObjects.State() == data::TDataSetState::Insert) {
        dtObjects.Cancel();
        updateDeleteButtons();
        return;
    }
    if (dtObjects.IsEmpty()) {
        return;
    }
    dtObjects.Cancel();
    const QString name = fieldText(dtObjects, "OB_OBJECTNAME");
    const std::optional<bool> used =
        hasAppointments(dtObjects.FieldByName(QStringLiteral("OB_OBJECTID")).AsInteger());
    if (!used) {
        return;
    }
    if (*used) {
        data::showMessage(quotedName("IDS_88", name, "IDS_74"));
        return;
    }
    // The question is built from IDS_87, the calendar's name and IDS_89, and only Yes goes on to
    // the delete.
    if (data::showMessage(quotedName("IDS_87", name, "IDS_89"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    try {
        dtObjects.Delete();
    } catch (const data::DbError&) {
        // Unlike the staff delete, a failed object delete tells the user, with two messages one
        // after the other.
        data::showMessage(text("IDS_137"));
        data::showMessage(text("IDS_94"));
    }
    updateDeleteButtons();
}

} // namespace kestova::admin
