/*
 * Builds the users settings page: one grid over the PERSONAL table, with buttons to add and delete
 * users and a label shown when there are none. Users are edited in a TVELUserEdit dialog run on
 * the current row, opened by the new button or a double click. The insert and update statements
 * are generated from one column list. Deleting a user first checks its usage through a stored
 * procedure, asks for confirmation and removes its server account through serverUsers_ before the
 * row.
 */
#include "admin/VEL_SettingsUsers.h"

#include "admin/VEL_SettingsUsers_Lang.h"
#include "admin/VEL_UserEdit.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DialogService.h"
#include "data/QX_FBStoredProc.h"
#include "ui/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

namespace kestova::admin {

namespace {

// Typed exactly so: the fixed account's own row, which is never deleted.
constexpr auto FixedAccountRow = "ost";

QString text(const char* id) {
    return TVELSettingsUsers_Texts().text(QString::fromLatin1(id));
}

QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The columns the page writes; any other column of PERSONAL is read by SELECT * but never stored
// by insert or update.
constexpr const char* WrittenColumns[] = {"PERSONAL_ID",
                                          "USERNAME",
                                          "NACHNAME",
                                          "VORNAME",
                                          "TITEL",
                                          "AKTIV",
                                          "LOGIN",
                                          "F_ADMIN",
                                          "F_ARZT",
                                          "F_ANMELDUNG",
                                          "F_LABOR",
                                          "F_DOKU",
                                          "F_OP",
                                          "SP_LM_SICHTBAR",
                                          "SHOWQMINLISTEN",
                                          "FUNKTION_ID",
                                          "FUNKTION_ID_TEXT",
                                          "EXEVERSION"};

// A subset of WrittenColumns; each gets a Boolean field in setUpDataSet.
constexpr const char* FlagColumns[] = {"AKTIV",          "LOGIN",         "F_ADMIN", "F_ARZT",
                                       "F_ANMELDUNG",    "F_LABOR",       "F_DOKU",  "F_OP",
                                       "SP_LM_SICHTBAR", "SHOWQMINLISTEN"};

} // namespace

TVELSettingsUsers::TVELSettingsUsers(TSettingsContext context, TVELUser& serverUsers,
                                     QWidget* parent)
    : TSettingsPage(context, parent), dtSettingsStaff(context.connection),
      serverUsers_(serverUsers) {
    setObjectName(QStringLiteral("TVELSettingsUsers"));
    // The dialog runs through this member rather than by a direct call, so showUserEdit uses
    // whatever runner is assigned to it; by default a modal exec.
    ExecUserEdit = [](TVELUserEdit& dialog) { return dialog.exec(); };
    setUpDataSet();
    createWidgets();
    connectWidgets();
}

TVELSettingsUsers::~TVELSettingsUsers() = default;

void TVELSettingsUsers::setUpDataSet() {
    QStringList columns, values, assignments;
    // For USERNAME, for example, this adds "USERNAME" to the column list, ":USERNAME" to the
    // values and "USERNAME = :USERNAME" to the SET list.
    for (const char* column : WrittenColumns) {
        const QString name = QString::fromLatin1(column);
        columns << name;
        values << QLatin1Char(':') + name;
        // The key is inserted but never set by an update; the WHERE finds the row by
        // OLD_PERSONAL_ID.
        if (name != QLatin1String("PERSONAL_ID")) {
            assignments << name + QStringLiteral(" = :") + name;
        }
    }
    dtSettingsStaff.setObjectName(QStringLiteral("dtSettingsStaff"));
    dtSettingsStaff.SelectSQL = QStringLiteral("SELECT * FROM PERSONAL");
    dtSettingsStaff.InsertSQL =
        QStringLiteral("INSERT INTO PERSONAL( %1 ) VALUES( %2 )")
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    dtSettingsStaff.UpdateSQL =
        QStringLiteral("UPDATE PERSONAL SET %1 WHERE PERSONAL_ID = :OLD_PERSONAL_ID")
            .arg(assignments.join(QStringLiteral(", ")));
    dtSettingsStaff.DeleteSQL =
        QStringLiteral("DELETE FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID");
    // Reloads a single row by its key.
    dtSettingsStaff.RefreshSQL =
        QStringLiteral("SELECT * FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID");
    dtSettingsStaff.AutoUpdateOptions = {QStringLiteral("PERSONAL_ID_GEN"),
                                         QStringLiteral("PERSONAL_ID"), true};
    for (const char* flag : FlagColumns) {
        dtSettingsStaff.AddField(QString::fromLatin1(flag), data::TFieldType::Boolean);
    }
}

void TVELSettingsUsers::createWidgets() {
    // Saved when the current row is left rather than per cell.
    cxGridUsers = new detail::TSettingsGrid("cxGridUsers", dtSettingsStaff,
                                            {{QStringLiteral("USERNAME"), {}},
                                             {QStringLiteral("NACHNAME"), {}},
                                             {QStringLiteral("VORNAME"), {}},
                                             {QStringLiteral("LOGIN"), {}},
                                             {QStringLiteral("F_ADMIN"), {}}},
                                            detail::TSaving::WhenRowLeft, this);
    cxGridUsers->FitColumnsToContents();
    // Names change only through the user dialog; the flags are ticked in the grid.
    cxGridUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Shown only while the set is closed or empty (see updateButtons).
    LabEmpty = new QLabel(this);
    LabEmpty->setAlignment(Qt::AlignCenter);
    BtnNewUser = plainButton(this, "BtnNewUser");
    BtnDeleteUser = plainButton(this, "BtnDeleteUser");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnNewUser);
    buttons->addWidget(BtnDeleteUser);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(cxGridUsers, 1);
    column->addWidget(LabEmpty);
    column->addLayout(buttons);
}

void TVELSettingsUsers::connectWidgets() {
    connect(BtnNewUser, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnNewUserClick(); }); });
    connect(BtnDeleteUser, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnDeleteUserClick(); }); });
    connect(cxGridUsers, &QTableView::doubleClicked, this,
            [this] { ui::runGuarded([this] { cxGridUsersDblClick(); }); });
    // The delete button depends on the current row's USERNAME, so it is refreshed on every row
    // change.
    connect(&cxGridUsers->Model(), &data::TDataSetModel::currentRowChanged, this,
            &TVELSettingsUsers::updateButtons);
    connect(&dtSettingsStaff, &data::TDataSet::recordsReset, this,
            &TVELSettingsUsers::updateButtons);
}

void TVELSettingsUsers::retranslate() {
    const std::pair<const char*, const char*> labels[] = {{"USERNAME", "ColUserName"},
                                                          {"NACHNAME", "ColSurname"},
                                                          {"VORNAME", "ColFirstName"},
                                                          {"LOGIN", "ColLogin"},
                                                          {"F_ADMIN", "ColAdmin"}};
    for (const auto& [fieldName, id] : labels) {
        // FindField yields null for a field that does not exist yet, as before the set is opened,
        // and that label is skipped; OpenData calls retranslate again after reopening.
        if (data::TField* field = dtSettingsStaff.FindField(QString::fromLatin1(fieldName))) {
            field->DisplayLabel = text(id);
        }
    }
    // The labels live on the fields, so the view is told that every header changed.
    emit cxGridUsers->Model().headerDataChanged(Qt::Horizontal, 0,
                                                cxGridUsers->Model().columnCount() - 1);
    LabEmpty->setText(text("LabEmpty"));
    BtnNewUser->setText(text("BtnNewUser"));
    BtnDeleteUser->setText(text("BtnDeleteUser"));
}

void TVELSettingsUsers::OpenData() {
    dtSettingsStaff.Reopen();
    retranslate();
    updateButtons();
}

bool TVELSettingsUsers::CanLeave() {
    // Posts a pending edit; the result of runGuarded decides whether the page may be left.
    return ui::runGuarded([this] { dtSettingsStaff.Post(); });
}

void TVELSettingsUsers::CloseData() {
    // Unposted edits are discarded before closing.
    dtSettingsStaff.Cancel();
    dtSettingsStaff.Close();
}

void TVELSettingsUsers::updateButtons() {
    const bool hasRows = dtSettingsStaff.Active() && !dtSettingsStaff.IsEmpty();
    LabEmpty->setVisible(!hasRows);
    // Exact, case-sensitive match on USERNAME; that row keeps its delete button disabled.
    const bool fixedRow =
        hasRows && dtSettingsStaff.FieldByName(QStringLiteral("USERNAME")).AsString() ==
                       QLatin1String(FixedAccountRow);
    BtnDeleteUser->setEnabled(hasRows && !fixedRow);
}

void TVELSettingsUsers::showUserEdit() {
    // The dialog works on the current row of dtSettingsStaff, which the caller has put into insert
    // or edit state; the buttons are refreshed whatever the dialog returns.
    TVELUserEdit dialog(this, dtSettingsStaff, serverUsers_);
    ExecUserEdit(dialog);
    updateButtons();
}

void TVELSettingsUsers::BtnNewUserClick() {
    // Any pending edit of the current row is posted first; if that post throws, no row is
    // appended.
    dtSettingsStaff.Post();
    dtSettingsStaff.Append();
    showUserEdit();
}

void TVELSettingsUsers::cxGridUsersDblClick() {
    if (dtSettingsStaff.IsEmpty()) {
        return;
    }
    dtSettingsStaff.Post();
    // Puts the current row in edit state for the dialog.
    dtSettingsStaff.Edit();
    showUserEdit();
}

void TVELSettingsUsers::checkUserUnused() {
    data::TQXFBStoredProc usage(context_.connection);
    // Passes the current user's key to GET_QM_USAGE and reads NUM_USE from its result.
    usage.ExecProcedure(QStringLiteral("GET_QM_USAGE"),
                        {dtSettingsStaff.FieldByName(QStringLiteral("PERSONAL_ID")).Value()});
    if (usage.FieldByName(QStringLiteral("NUM_USE")).toInt() > 0) {
        const QString name = dtSettingsStaff.FieldByName(QStringLiteral("NAME")).AsString();
        // Thrown rather than shown here, so BtnDeleteUserClick stops before asking and the message
        // reaches the runGuarded wrapper of the click; a carriage return comes before the last
        // text.
        throw std::runtime_error(
            (text("IDS_78") + name + text("IDS_80") + QLatin1Char('\r') + text("IDS_81"))
                .toStdString());
    }
}

void TVELSettingsUsers::BtnDeleteUserClick() {
    // Posted first, so the checks below see stored values.
    dtSettingsStaff.Post();
    if (dtSettingsStaff.IsEmpty()) {
        return;
    }
    // Checked before the confirmation, so the user is never asked about a user whose usage count
    // is above zero.
    checkUserUnused();
    const QString name = dtSettingsStaff.FieldByName(QStringLiteral("NAME")).AsString();
    if (data::showMessage(text("IDS_76") + name + text("IDS_84"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) != data::DialogAnswer::Yes) {
        return;
    }
    const QString userName = dtSettingsStaff.FieldByName(QStringLiteral("USERNAME")).AsString();
    // A row without USERNAME has no server account to remove. If DeleteServerUser throws, the row
    // is not deleted.
    if (!userName.isEmpty()) {
        serverUsers_.DeleteServerUser(userName);
    }
    dtSettingsStaff.Delete();
    updateButtons();
}

} // namespace kestova::admin
