/*
 * Builds the treatments settings page: a master grid of treatments and, below it, a detail grid of
 * the calendars linked to the treatment the master stands on. Both grids edit data sets whose SQL,
 * hooks and master link are set up before any widget is built. Their choice delegates are refilled
 * from lookup queries each time the page is entered. The page's life runs through OpenData,
 * Entered, CanLeave and CloseData: OpenData enters first so the lookups exist before rows are
 * shown, and closing runs detail before master. Button handlers, row hooks and an application-wide
 * focus watch keep titles non-empty and calendar links filled.
 */
#include "admin/VEL_SettingsTreatments.h"

#include "admin/VEL_SettingsTreatments_Lang.h"
#include "admin/detail/SettingsGrid.h"
#include "agenda/SchedulerColors.h"
#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/QX_FBQuery.h"
#include "ui/ErrorDisplay.h"
#include "ui/GridColumns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

using detail::ChoiceEntry;
using detail::TChoiceDelegate;

// Looks the id up in the page's own text table; retranslate and the dialogs use it for every
// visible string.
QString text(const QString& id) {
    return TVELSettingsTreatments_Texts().text(id);
}

// autoDefault is switched off so the button never becomes the default button of an enclosing
// dialog, which Enter in a grid editor would otherwise press.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The rows of a statement without parameters, read on the read transaction.
data::TQXFBQuery runQuery(data::TQXFBConnect& connection, const char* sql) {
    data::TQXFBQuery query(connection);
    query.SQL = QString::fromLatin1(sql);
    query.ExecQuery();
    return query;
}

// True when widget is the container itself or lies inside it; a null widget, which focusChanged
// passes when focus goes to no widget, gives false.
bool within(const QWidget* widget, const QWidget* container) {
    return widget && (widget == container || container->isAncestorOf(widget));
}

// The row already shows the placeholder the save was stopped for; nothing more to say.
class TitlePutInstead : public data::SilentAbort {
public:
    TitlePutInstead() : data::SilentAbort("treatment title replaced by its placeholder") {}
};

} // namespace

// Order matters: the data sets get their SQL and hooks before the grids are built on them, and
// retranslate needs every widget to exist. updateButtons runs while the data sets are not yet
// opened, so the three guarded buttons start disabled until OpenData.
TVELSettingsTreatments::TVELSettingsTreatments(TSettingsContext context, QWidget* parent)
    : TSettingsPage(context, parent), dtTreatments(context.connection),
      dtTreatmentResources(context.connection) {
    setObjectName(QStringLiteral("TVELSettingsTreatments"));
    setUpDataSets();
    lbl_Hinweis = new QLabel(this);
    lbl_Hinweis->setWordWrap(true);
    setUpTreatmentsGrid();
    setUpCalendarGrid();
    BtnNeueBehandlung = plainButton(this, "BtnNeueBehandlung");
    BtnBehandlungLoeschen = plainButton(this, "BtnBehandlungLoeschen");
    BtnKalenderHinzufuegen = plainButton(this, "BtnKalenderHinzufuegen");
    BtnKalenderLoeschen = plainButton(this, "BtnKalenderLoeschen");
    layOutWidgets();
    connectWidgets();
    retranslate();
    updateButtons();
}

// Runs before the base QWidget destructor deletes the child grids, so a focus change during that
// teardown can no longer reach focusLeftCalendarGrid and its grid pointer.
TVELSettingsTreatments::~TVELSettingsTreatments() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TVELSettingsTreatments::setUpDataSets() {
    dtTreatments.setObjectName(QStringLiteral("dtTreatments"));
    // The duration is cast to time for the Time field added below; rows are sorted by title
    // ignoring case.
    dtTreatments.SelectSQL = QStringLiteral(
        "SELECT TR_TREATMENTID, TR_TREATMENTTITLE, cast(TR_TREATMENTDURATION as time) as "
        "TR_TREATMENTDURATION, TR_TREATMENTNOTE, TR_TREATMENTCOLOR, TERMINGRUPPE_ID, TR_DICOM "
        "FROM SC_TREATMENTS ORDER BY UPPER(TR_TREATMENTTITLE)");
    dtTreatments.InsertSQL = QStringLiteral(
        "INSERT INTO SC_TREATMENTS( TR_TREATMENTID, TR_TREATMENTTITLE, TR_TREATMENTDURATION, "
        "TR_TREATMENTNOTE, TR_TREATMENTCOLOR, TERMINGRUPPE_ID, TR_DICOM ) VALUES( "
        ":TR_TREATMENTID, :TR_TREATMENTTITLE, CAST(:TR_TREATMENTDURATION AS Time), "
        ":TR_TREATMENTNOTE, :TR_TREATMENTCOLOR, :TERMINGRUPPE_ID, :TR_DICOM )");
    // The WHERE uses the key as it was read (OLD_ prefix); the key itself is never in the SET
    // list.
    dtTreatments.UpdateSQL = QStringLiteral(
        "UPDATE SC_TREATMENTS SET TR_TREATMENTTITLE = :TR_TREATMENTTITLE, TR_TREATMENTDURATION "
        "= CAST(:TR_TREATMENTDURATION AS Time), TR_TREATMENTNOTE = :TR_TREATMENTNOTE, "
        "TR_TREATMENTCOLOR = :TR_TREATMENTCOLOR, TERMINGRUPPE_ID = :TERMINGRUPPE_ID, TR_DICOM = "
        ":TR_DICOM WHERE TR_TREATMENTID = :OLD_TR_TREATMENTID");
    dtTreatments.DeleteSQL =
        QStringLiteral("DELETE FROM SC_TREATMENTS WHERE TR_TREATMENTID = :OLD_TR_TREATMENTID");
    // Generator and key field for new rows; newTreatment reads TR_TREATMENTID already in
    // OnNewRecord, so the key must be filled by the time a row is appended.
    dtTreatments.AutoUpdateOptions = {QStringLiteral("SC_TREATMENT_ID_GEN"),
                                      QStringLiteral("TR_TREATMENTID"), true};
    // Typed as Time and shown as hours and minutes, for example 01:30 for an hour and a half.
    dtTreatments.AddField(QStringLiteral("TR_TREATMENTDURATION"), data::TFieldType::Time)
        .DisplayFormat = QStringLiteral("HH:mm");
    // Both hooks share rememberedName_, which carries a title from one to the other.
    dtTreatments.OnNewRecord = [this](data::TDataSet& dataSet) { newTreatment(dataSet); };
    dtTreatments.BeforePost = [this](data::TDataSet& dataSet) { beforeTreatmentPost(dataSet); };

    dtTreatmentResources.setObjectName(QStringLiteral("dtTreatmentResources"));
    // The :TR_TREATMENTID parameter takes its value from the master's current row once setMaster
    // below links the sets, so the grid shows one treatment's calendars.
    dtTreatmentResources.SelectSQL = QStringLiteral(
        "SELECT * FROM SC_TREATMENTS_HAS_RESOURCES where THR_TREATMENTID=:TR_TREATMENTID");
    dtTreatmentResources.InsertSQL = QStringLiteral(
        "INSERT INTO SC_TREATMENTS_HAS_RESOURCES( THR_ID, THR_TREATMENTID, THR_RESOURCEID, "
        "BEGINN, DAUER ) VALUES( :THR_ID, :THR_TREATMENTID, :THR_RESOURCEID, :BEGINN, :DAUER )");
    dtTreatmentResources.UpdateSQL = QStringLiteral(
        "UPDATE SC_TREATMENTS_HAS_RESOURCES SET THR_TREATMENTID = :THR_TREATMENTID, "
        "THR_RESOURCEID = :THR_RESOURCEID, BEGINN = :BEGINN, DAUER = :DAUER WHERE THR_ID = "
        ":OLD_THR_ID");
    dtTreatmentResources.DeleteSQL =
        QStringLiteral("DELETE FROM SC_TREATMENTS_HAS_RESOURCES WHERE THR_ID = :OLD_THR_ID");
    dtTreatmentResources.AutoUpdateOptions = {QStringLiteral("SC_TREATMENTS_HAS_RES_ID_GEN"),
                                              QStringLiteral("THR_ID"), true};
    dtTreatmentResources.setMaster(&dtTreatments);
    dtTreatmentResources.OnNewRecord = [this](data::TDataSet& dataSet) {
        newTreatmentCalendar(dataSet);
    };
}

// A treatment is never saved without a title, so a new one is named after its key until
// the user names it.
void TVELSettingsTreatments::newTreatment(data::TDataSet& dataSet) {
    // Resets the remembered title to this row's placeholder. BtnNeueBehandlungClick posts at once,
    // and beforeTreatmentPost then finds the title empty and writes this placeholder in, so a new
    // row is stored already named.
    rememberedName_ = PlaceholderTreatmentTitle(
        dataSet.FieldByName(QStringLiteral("TR_TREATMENTID")).AsInteger());
}

// An emptied title gets the last one typed (or the new treatment's placeholder) back.
// With none to give back (a stored treatment emptied before any title was typed) the
// server would refuse the row with a bare constraint message: the row gets its
// placeholder instead, for the user to see and keep or replace, and the save waits for
// the next one.
void TVELSettingsTreatments::beforeTreatmentPost(data::TDataSet& dataSet) {
    data::TField& title = dataSet.FieldByName(QStringLiteral("TR_TREATMENTTITLE"));
    // Blank counts as empty after trimming, so a title of only spaces is replaced like an empty
    // one.
    if (!title.AsString().trimmed().isEmpty()) {
        // Kept untrimmed, exactly as posted, to give back if the title is emptied later.
        rememberedName_ = title.AsString();
    } else if (!rememberedName_.isEmpty()) {
        title.setValue(rememberedName_);
    } else {
        title.setValue(PlaceholderTreatmentTitle(
            dataSet.FieldByName(QStringLiteral("TR_TREATMENTID")).AsInteger()));
        // The exception leaves beforeTreatmentPost, so the post it was called for does not
        // complete; the placeholder was written first so the row carries it.
        throw TitlePutInstead();
    }
}

// A new link lasts as long as the treatment, which is what the editor books most often.
void TVELSettingsTreatments::newTreatmentCalendar(data::TDataSet& dataSet) {
    // Links the new row to the treatment the master currently stands on.
    dataSet.FieldByName(QStringLiteral("THR_TREATMENTID"))
        .setValue(dtTreatments.FieldByName(QStringLiteral("TR_TREATMENTID")).Value());
    // With no minutes to give, DAUER stays NULL rather than 0.
    const std::optional<int> minutes =
        MinutesOfDuration(dtTreatments.FieldByName(QStringLiteral("TR_TREATMENTDURATION")).Value());
    dataSet.FieldByName(QStringLiteral("DAUER"))
        .setValue(minutes ? QVariant(*minutes) : QVariant());
}

void TVELSettingsTreatments::setUpTreatmentsGrid() {
    // The column list is in the order of TreatmentColumn, so colTitle is 0 and colColour is 5; the
    // delegates and widths below address the columns by those values.
    GR_Behandlungen = new detail::TSettingsGrid("GR_Behandlungen", dtTreatments,
                                                {{QStringLiteral("TR_TREATMENTTITLE"), {}},
                                                 {QStringLiteral("TR_DICOM"), {}},
                                                 {QStringLiteral("TERMINGRUPPE_ID"), {}},
                                                 {QStringLiteral("TR_TREATMENTDURATION"), {}},
                                                 {QStringLiteral("TR_TREATMENTNOTE"), {}},
                                                 {QStringLiteral("TR_TREATMENTCOLOR"), {}}},
                                                detail::TSaving::EachCell, this);
    dicomDelegate_ = new TChoiceDelegate(this);
    typeDelegate_ = new TChoiceDelegate(this);
    colourDelegate_ = new TChoiceDelegate(this);
    // Values absent from the colour choices fall back to ColourText, which reads colourChoices_
    // and userColours_ as prepareColourChoice last left them.
    colourDelegate_->fallbackText = [this](const QVariant& value) { return ColourText(value); };
    // An empty value gets an invalid QColor, that is no swatch; any other is converted by
    // agenda::WindowsColor with an invalid colour as fallback.
    colourDelegate_->fallbackSwatch = [](const QVariant& value) {
        return value.toString().isEmpty() ? QColor()
                                          : agenda::WindowsColor(value.toInt(), QColor());
    };
    GR_Behandlungen->setItemDelegateForColumn(colDicom, dicomDelegate_);
    GR_Behandlungen->setItemDelegateForColumn(colType, typeDelegate_);
    GR_Behandlungen->setItemDelegateForColumn(colDuration, new detail::TTimeDelegate(this));
    GR_Behandlungen->setItemDelegateForColumn(colColour, colourDelegate_);
    // No width is set for colColour; as last section it stretches over the rest.
    GR_Behandlungen->setColumnWidth(colTitle, 220);
    GR_Behandlungen->setColumnWidth(colDicom, 110);
    GR_Behandlungen->setColumnWidth(colType, 150);
    GR_Behandlungen->setColumnWidth(colDuration, 90);
    GR_Behandlungen->setColumnWidth(colNote, 220);
    GR_Behandlungen->horizontalHeader()->setStretchLastSection(true);
    ui::KeepCaptionsReadable(*GR_Behandlungen);
}

void TVELSettingsTreatments::setUpCalendarGrid() {
    // THR_RESOURCEID is bound twice: column 0 shows it through calendarDelegate_ as the calendar's
    // name and column 1 through groupDelegate_ as that calendar's group, since loadCalendarChoice
    // fills both lists under the same ids.
    GR_BehandlungKalender = new detail::TSettingsGrid("GR_BehandlungKalender", dtTreatmentResources,
                                                      {{QStringLiteral("THR_RESOURCEID"), {}},
                                                       {QStringLiteral("THR_RESOURCEID"), {}},
                                                       {QStringLiteral("BEGINN"), {}},
                                                       {QStringLiteral("DAUER"), {}}},
                                                      detail::TSaving::EachCell, this);
    calendarDelegate_ = new TChoiceDelegate(this);
    groupDelegate_ = new TChoiceDelegate(this, true);
    GR_BehandlungKalender->setItemDelegateForColumn(colCalendar, calendarDelegate_);
    GR_BehandlungKalender->setItemDelegateForColumn(colGroup, groupDelegate_);
    // One delegate instance serves both minute columns.
    auto* minutes = new detail::TNumberDelegate(0, this);
    GR_BehandlungKalender->setItemDelegateForColumn(colBeginn, minutes);
    GR_BehandlungKalender->setItemDelegateForColumn(colDauer, minutes);
    GR_BehandlungKalender->setColumnWidth(colCalendar, 220);
    GR_BehandlungKalender->setColumnWidth(colGroup, 160);
    GR_BehandlungKalender->setColumnWidth(colBeginn, 240);
    GR_BehandlungKalender->horizontalHeader()->setStretchLastSection(true);
    ui::KeepCaptionsReadable(*GR_BehandlungKalender);
}

void TVELSettingsTreatments::layOutWidgets() {
    // The hint text takes the free width left of the treatment buttons (stretch 1); the calendar
    // buttons are pushed right by a stretch instead.
    auto* treatmentButtons = new QHBoxLayout;
    treatmentButtons->addWidget(lbl_Hinweis, 1);
    treatmentButtons->addWidget(BtnNeueBehandlung);
    treatmentButtons->addWidget(BtnBehandlungLoeschen);
    auto* calendarButtons = new QHBoxLayout;
    calendarButtons->addStretch();
    calendarButtons->addWidget(BtnKalenderHinzufuegen);
    calendarButtons->addWidget(BtnKalenderLoeschen);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(treatmentButtons);
    // The treatments grid gets three parts of the height and the calendar grid two.
    column->addWidget(GR_Behandlungen, 3);
    column->addLayout(calendarButtons);
    column->addWidget(GR_BehandlungKalender, 2);
}

void TVELSettingsTreatments::connectWidgets() {
    // Each button is paired with its handler, and every click runs the handler inside
    // ui::runGuarded, the same wrapper CanLeave uses around its posts.
    const std::pair<QPushButton*, void (TVELSettingsTreatments::*)()> buttons[] = {
        {BtnNeueBehandlung, &TVELSettingsTreatments::BtnNeueBehandlungClick},
        {BtnBehandlungLoeschen, &TVELSettingsTreatments::BtnBehandlungLoeschenClick},
        {BtnKalenderHinzufuegen, &TVELSettingsTreatments::BtnKalenderHinzufuegenClick},
        {BtnKalenderLoeschen, &TVELSettingsTreatments::BtnKalenderLoeschenClick}};
    for (const auto& [button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    }
    // Both data sets refresh the buttons whenever their records are reset.
    for (data::TDataSet* dataSet : {static_cast<data::TDataSet*>(&dtTreatments),
                                    static_cast<data::TDataSet*>(&dtTreatmentResources)}) {
        connect(dataSet, &data::TDataSet::recordsReset, this,
                &TVELSettingsTreatments::updateButtons);
    }
    // Watches focus across the whole application; the destructor undoes this connection.
    connect(qApp, &QApplication::focusChanged, this,
            &TVELSettingsTreatments::focusLeftCalendarGrid);
}

void TVELSettingsTreatments::retranslate() {
    setWindowTitle(text("Caption"));
    lbl_Hinweis->setText(text("lbl_Hinweis"));
    BtnNeueBehandlung->setText(text("BtnNeueBehandlung"));
    BtnBehandlungLoeschen->setText(text("BtnBehandlungLoeschen"));
    BtnKalenderHinzufuegen->setText(text("BtnKalenderHinzufuegen"));
    BtnKalenderLoeschen->setText(text("BtnKalenderLoeschen"));
    // Captions are given in column order and must match TreatmentColumn and CalendarColumn.
    GR_Behandlungen->Model().SetCaptions({text("colTitle"), text("colDicom"), text("colType"),
                                          text("colDuration"), text("colNote"), text("colColour")});
    GR_BehandlungKalender->Model().SetCaptions(
        {text("colCalendar"), text("colGroup"), text("colBeginn"), text("colDauer")});
    GR_Behandlungen->viewport()->update();
}

void TVELSettingsTreatments::OpenData() {
    // Entered runs first so every choice delegate has its entries before rows are shown; the
    // master opens before the detail, whose select takes its parameter from the master's row.
    Entered();
    dtTreatments.Open();
    dtTreatmentResources.Open();
    updateButtons();
}

bool TVELSettingsTreatments::CanLeave() {
    // Posts pending edits of both sets, treatments first; the result of runGuarded decides whether
    // the page may be left.
    return ui::runGuarded([this] {
        dtTreatments.Post();
        dtTreatmentResources.Post();
    });
}

void TVELSettingsTreatments::Entered() {
    // The lists are reloaded on each entry so calendars, types, DICOM shortcuts and colours
    // changed elsewhere show up; the repaints then redraw cells with the new texts.
    loadCalendarChoice();
    loadTypeChoice();
    loadDicomChoice();
    prepareColourChoice();
    GR_Behandlungen->viewport()->update();
    GR_BehandlungKalender->viewport()->update();
}

void TVELSettingsTreatments::CloseData() {
    // Detail before master, the reverse of OpenData.
    dtTreatmentResources.Close();
    dtTreatments.Close();
}

void TVELSettingsTreatments::loadCalendarChoice() {
    // Sorted by group type descending, then by calendar name ignoring case; the left join keeps
    // calendars without a group row.
    data::TQXFBQuery query =
        runQuery(context_.connection,
                 "SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP FROM "
                 "SCHEDULER_RESOURCES_VIEW left join zo$sc_group on zo$sc_group.gr_groupid = "
                 "scheduler_resources_view.sr_groupid ORDER BY zo$sc_group.gr_type DESC, "
                 "UPPER(SR_RESOURCENAME)");
    QList<ChoiceEntry> calendars;
    QList<ChoiceEntry> groups;
    // The group list holds one entry per calendar, not per group, so a group's name repeats under
    // each of its calendars' ids.
    for (; !query.Eof(); query.Next()) {
        const QVariant id = query.FieldByName(QStringLiteral("SR_RESOURCEID"));
        calendars.append(
            {id, query.FieldByName(QStringLiteral("SR_RESOURCENAME")).toString(), {}, {}});
        groups.append({id, query.FieldByName(QStringLiteral("SR_GROUP")).toString(), {}, {}});
    }
    calendarDelegate_->SetEntries(calendars);
    groupDelegate_->SetEntries(groups);
}

void TVELSettingsTreatments::loadTypeChoice() {
    data::TQXFBQuery query =
        runQuery(context_.connection, "select * from ZO$SC_EVENTTYPE where ET_EVENTTYPEID<>0 and "
                                      "coalesce(BEZEICHNUNG,'')<>''");
    QList<ChoiceEntry> types;
    for (; !query.Eof(); query.Next()) {
        types.append({query.FieldByName(QStringLiteral("ET_EVENTTYPEID")),
                      query.FieldByName(QStringLiteral("BEZEICHNUNG")).toString(),
                      {},
                      {}});
    }
    typeDelegate_->SetEntries(types);
}

void TVELSettingsTreatments::loadDicomChoice() {
    data::TQXFBQuery query = runQuery(context_.connection, "SELECT * FROM ZO$SC_DICOM_SHORTCUTS");
    QList<ChoiceEntry> shortcuts;
    for (; !query.Eof(); query.Next()) {
        const QString shortcut = query.FieldByName(QStringLiteral("DI_DICOMSHORTCUT")).toString();
        const QString title = query.FieldByName(QStringLiteral("DI_DICOMTITLE")).toString();
        // The stored value is the shortcut itself; the text shows it with its title, for example
        // shortcut AB with title Xyz as "AB - Xyz".
        shortcuts.append({shortcut, shortcut + QStringLiteral(" - ") + title, shortcut, {}});
    }
    dicomDelegate_->SetEntries(shortcuts);
}

void TVELSettingsTreatments::prepareColourChoice() {
    data::TQXFBQuery settings = runQuery(context_.connection, "select * from ZO$SYSTEMINFO");
    // Only the first row of the system table counts; an empty table or any USER_COLORS other than
    // 1 means standard colours.
    userColours_ =
        !settings.Eof() && settings.FieldByName(QStringLiteral("USER_COLORS")).toInt() == 1;
    if (userColours_) {
        data::TQXFBQuery colours =
            runQuery(context_.connection, "SELECT FARBE, NAME FROM ZO$USER_COLORS ORDER BY ID");
        // Cleared here because this branch appends; the other branch replaces the list whole.
        colourChoices_.clear();
        for (; !colours.Eof(); colours.Next()) {
            colourChoices_.append({colours.FieldByName(QStringLiteral("FARBE")).toInt(),
                                   colours.FieldByName(QStringLiteral("NAME")).toString()});
        }
    } else {
        colourChoices_ = StandardColourChoices();
    }
    QList<ChoiceEntry> entries;
    for (const ColourChoice& choice : colourChoices_) {
        // Each entry carries its own swatch, converted from the stored value.
        entries.append({choice.value, choice.name, {}, agenda::WindowsColor(choice.value)});
    }
    colourDelegate_->SetEntries(entries);
}

// Only values the choice does not hold get here. A colour that is no user colour has no
// name while user colours are on; otherwise it is shown by its RGB value.
QString TVELSettingsTreatments::ColourText(const QVariant& value) const {
    // NULL gives an empty string too, so a stored NULL asks the user to choose a colour.
    if (value.toString().isEmpty()) {
        return text("NoColour");
    }
    const QString name = ColourNameOf(value.toInt(), colourChoices_);
    // With user colours on, an unknown value yields an empty text rather than an RGB name.
    if (!name.isEmpty() || userColours_) {
        return name;
    }
    // With standard colours, an unnamed value is shown as the colour's #rrggbb name.
    return agenda::WindowsColor(value.toInt(), QColor()).name();
}

void TVELSettingsTreatments::updateButtons() {
    // Deleting a treatment and adding a calendar both need an open, non-empty treatments set;
    // deleting a calendar needs a current link row.
    BtnBehandlungLoeschen->setEnabled(dtTreatments.Active() && !dtTreatments.IsEmpty());
    BtnKalenderHinzufuegen->setEnabled(dtTreatments.Active() && !dtTreatments.IsEmpty());
    BtnKalenderLoeschen->setEnabled(dtTreatmentResources.Active() &&
                                    !dtTreatmentResources.IsEmpty());
}

void TVELSettingsTreatments::BtnNeueBehandlungClick() {
    // Posted at once, so the new treatment is stored under its placeholder title (see
    // newTreatment) and appears named in the grid.
    dtTreatments.Append();
    dtTreatments.Post();
    updateButtons();
}

void TVELSettingsTreatments::BtnBehandlungLoeschenClick() {
    if (dtTreatments.IsEmpty()) {
        return;
    }
    // Asks first; on No nothing is deleted, but the buttons are still refreshed.
    if (data::showMessage(text("IDS_37"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        dtTreatments.Delete();
    }
    updateButtons();
}

void TVELSettingsTreatments::BtnKalenderHinzufuegenClick() {
    // A negative record number means the master has no current treatment to link to.
    if (!dtTreatments.Active() || dtTreatments.RecNo() < 0) {
        return;
    }
    // Posted at once with the treatment's id and duration but no calendar; focus then moves to the
    // calendar grid, so leaving it before picking a calendar brings up IDS_45.
    dtTreatmentResources.Append();
    dtTreatmentResources.Post();
    updateButtons();
    GR_BehandlungKalender->setFocus();
}

void TVELSettingsTreatments::BtnKalenderLoeschenClick() {
    if (dtTreatmentResources.IsEmpty()) {
        return;
    }
    if (data::showMessage(text("IDS_38"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        dtTreatmentResources.Delete();
    }
    updateButtons();
}

bool TVELSettingsTreatments::CalendarRowComplete() {
    // Only the current link row is checked; with the set closed or empty there is nothing to
    // complete.
    if (!dtTreatmentResources.Active() || dtTreatmentResources.IsEmpty() ||
        !dtTreatmentResources.FieldByName(QStringLiteral("THR_RESOURCEID")).IsNull()) {
        return true;
    }
    data::showMessage(text("IDS_45"), data::DialogIcon::Warning);
    return false;
}

// A link without calendar books nothing; the user is sent back to fill it in. The focus is
// put back after the change that is under way has ended.
void TVELSettingsTreatments::focusLeftCalendarGrid(QWidget* old, QWidget* now) {
    // Acts only when focus moved from inside the calendar grid to another widget of this page;
    // moving within the grid, to no widget or to a widget outside this page is left alone.
    if (!within(old, GR_BehandlungKalender) || within(now, GR_BehandlungKalender) || !now ||
        !isAncestorOf(now)) {
        return;
    }
    if (!CalendarRowComplete()) {
        // With the grid as context object, the deferred call is dropped if the grid is gone by the
        // time it runs.
        QTimer::singleShot(0, GR_BehandlungKalender, [this] { GR_BehandlungKalender->setFocus(); });
    }
}

} // namespace kestova::admin
