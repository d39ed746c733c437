/*
 * Builds the working-times settings page on three data sets sharing one connection: the calendars,
 * the models of the current calendar as its detail, and the appointment types. Type names read
 * from dtTerminarten become typeChoices_, which the models grid's first column edits through a
 * checkable list delegate, and posting a renamed type rebuilds them. Every model's times pass
 * through saveModelTimes before it is posted, and the last general model cannot be deleted.
 */
#include "admin/VEL_SettingsWorkingTimes.h"

#include "admin/VEL_SettingsWorkingTimes_Lang.h"
#include "admin/detail/SettingsGrid.h"
#include "data/DialogService.h"
#include "ui/BandedHeader.h"
#include "ui/ErrorDisplay.h"
#include "ui/GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QVBoxLayout>

namespace kestova::admin {

namespace {

QString text(const QString& id) {
    return TVELSettingsWorkingTimes_Texts().text(id);
}

// The ten kinds of day of a model, in the grid's order, by their column prefix.
const char* const DayPrefixes[] = {"MO", "DI", "MI", "DO", "FR", "SA", "SO", "FE", "GE", "UN"};
// Must match the number of entries in DayPrefixes; the column loops and the band captions count on
// it.
constexpr int DayCount = 10;
// Columns 0 and 1 of the models grid hold TERMINARTEN and MAXTERMINE, so the time pairs start at
// 2.
constexpr int FirstTimeColumn = 2;

// Puts a made-up first row in front of the real resources, using Firebird's one-row rdb$database
// table: id 0, the :GENERAL_NAME parameter as its name and a blank group. The resources follow,
// ordered by group type descending, then by name regardless of case.
const char* const CalendarSelect =
    "SELECT 0 as SR_RESOURCEID, cast(:GENERAL_NAME as varchar(100)) as SR_RESOURCENAME, "
    "' ' as SR_GROUP FROM rdb$database UNION ALL SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUP "
    "FROM(SELECT s.SR_RESOURCEID, s.SR_RESOURCENAME, s.SR_GROUP FROM SCHEDULER_RESOURCES_VIEW s "
    "LEFT JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, "
    "UPPER(SR_RESOURCENAME)) ";

// Yields twenty names in day order, each start before its finish: MO_BEGINN, MO_ENDE, DI_BEGINN
// and so on up to UN_ENDE.
QStringList timeColumns() {
    QStringList columns;
    for (const char* prefix : DayPrefixes) {
        columns << QString::fromLatin1(prefix) + QStringLiteral("_BEGINN")
                << QString::fromLatin1(prefix) + QStringLiteral("_ENDE");
    }
    return columns;
}

QList<data::TDataSetColumn> columnsOf(const QStringList& fields) {
    QList<data::TDataSetColumn> columns;
    for (const QString& field : fields) {
        columns.append({field, {}});
    }
    return columns;
}

// With auto-default off, a focused button does not become the default button that Enter would
// press.
QPushButton* plainButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The allowed appointment types of a model: a list of checkable types, stored as twenty
// "0"/"1" characters.
class TTypesDelegate : public QStyledItemDelegate {
public:
    TTypesDelegate(const QList<TypeChoice>& choices, QObject* parent)
        : QStyledItemDelegate(parent), choices_(choices) {}

    QString displayText(const QVariant& value, const QLocale&) const override {
        return TerminartenText(value, choices_, text(QStringLiteral("IDS_126")));
    }

    // Builds one checkable row per choice, with the type id kept under Qt::UserRole, so
    // setEditorData and setModelData match rows to ids rather than relying on position.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* list = new QListWidget(parent);
        list->setObjectName(QStringLiteral("TerminartenChoice"));
        for (const TypeChoice& choice : choices_) {
            auto* item = new QListWidgetItem(choice.name, list);
            item->setData(Qt::UserRole, choice.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QListWidget*>(editor);
        const QSet<int> checked = CheckedTypeIds(index.data(Qt::EditRole), choices_);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            item->setCheckState(checked.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                   : Qt::Unchecked);
        }
    }

    // Collects the ids of the ticked rows and writes back what TerminartenOf makes of that set,
    // even when nothing is ticked.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* list = static_cast<QListWidget*>(editor);
        QSet<int> checked;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked) {
                checked.insert(list->item(row)->data(Qt::UserRole).toInt());
            }
        }
        model->setData(index, TerminartenOf(checked, choices_));
    }

    // The list needs more room than a cell gives.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        // Sizes the list to its rows, never below one. With 5 choices and a 14-pixel font, the
        // height is 5 × (14 + 6) + 6 = 106 pixels; from 13 rows on it is capped, since 13 × 20 + 6
        // = 266 is cut to 260. The editor also keeps at least the cell's height and a width of
        // 180.
        const int rows = std::max<int>(static_cast<int>(choices_.size()), 1);
        const int height = std::min(rows * (option.fontMetrics.height() + 6) + 6, 260);
        editor->setGeometry(option.rect.x(), option.rect.y(), std::max(option.rect.width(), 180),
                            std::max(option.rect.height(), height));
    }

private:
    // A reference, not a copy: RebuildTypeChoices replaces typeChoices_ and the delegate sees the
    // new list at its next paint or edit. The page owns the list and is the delegate's parent.
    const QList<TypeChoice>& choices_;
};

// The type list shows the types by number and leaves out type 0, which means "no type".
class TTypesByNumber : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Drops the type with id 0 by reading column 0 of the source row, whichever column is shown.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
        return sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::EditRole).toInt() != 0;
    }
    // Compares ids as numbers, so the sort orders 2 before 10 rather than comparing them as text.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return left.data(Qt::EditRole).toInt() < right.data(Qt::EditRole).toInt();
    }
};

} // namespace

// setUpDataSets runs before createWidgets because each grid is built on a data set. retranslate
// runs last because it sets texts on widgets and headers that must already exist.
TVELSettingsWorkingTimes::TVELSettingsWorkingTimes(TSettingsContext context, QWidget* parent)
    : TSettingsPage(context, parent), dtKalender(context.connection),
      dtArbeitszeit(context.connection), dtTerminarten(context.connection) {
    setObjectName(QStringLiteral("TVELSettingsWorkingTimes"));
    setUpDataSets();
    createWidgets();
    layOutWidgets();
    connectWidgets();
    retranslate();
}

// This is the grid's order; in dtArbeitszeit's insert statement the times come before TERMINARTEN
// and MAXTERMINE instead.
QStringList TVELSettingsWorkingTimes::ModelColumns() {
    return QStringList{QStringLiteral("TERMINARTEN"), QStringLiteral("MAXTERMINE")} + timeColumns();
}

void TVELSettingsWorkingTimes::setUpDataSets() {
    dtKalender.setObjectName(QStringLiteral("dtKalender"));
    dtKalender.SelectSQL = QString::fromLatin1(CalendarSelect);

    dtArbeitszeit.setObjectName(QStringLiteral("dtArbeitszeit"));
    dtArbeitszeit.SelectSQL =
        QStringLiteral("select * from resource_worktime where RESOURCE_ID=:SR_RESOURCEID");
    // Builds the statements from one column list. Every column gets a ":name" value, and every
    // column but the key gets a "name = :name" assignment, so the update never rewrites
    // RESOURCE_WORKTIME_ID.
    const QStringList times = timeColumns();
    const QStringList all =
        QStringList{QStringLiteral("RESOURCE_WORKTIME_ID"), QStringLiteral("RESOURCE_ID")} + times +
        QStringList{QStringLiteral("TERMINARTEN"), QStringLiteral("MAXTERMINE")};
    QStringList values;
    QStringList assignments;
    for (const QString& column : all) {
        values << QLatin1Char(':') + column;
        if (column != QLatin1String("RESOURCE_WORKTIME_ID")) {
            assignments << column + QStringLiteral(" = :") + column;
        }
    }
    dtArbeitszeit.InsertSQL = QStringLiteral("INSERT INTO RESOURCE_WORKTIME( ") +
                              all.join(QStringLiteral(", ")) + QStringLiteral(" ) VALUES( ") +
                              values.join(QStringLiteral(", ")) + QStringLiteral(" )");
    dtArbeitszeit.UpdateSQL =
        QStringLiteral("UPDATE RESOURCE_WORKTIME SET ") + assignments.join(QStringLiteral(", ")) +
        QStringLiteral(" WHERE RESOURCE_WORKTIME_ID = :OLD_RESOURCE_WORKTIME_ID");
    dtArbeitszeit.DeleteSQL = QStringLiteral(
        "DELETE FROM RESOURCE_WORKTIME WHERE RESOURCE_WORKTIME_ID = :OLD_RESOURCE_WORKTIME_ID");
    dtArbeitszeit.AutoUpdateOptions = {QStringLiteral("RESOURCE_WORKTIME_ID_GEN"),
                                       QStringLiteral("RESOURCE_WORKTIME_ID"), true};
    for (const QString& column : times) {
        dtArbeitszeit.AddField(column, data::TFieldType::Time).DisplayFormat =
            QStringLiteral("HH:mm");
    }
    // The detail select filters on :SR_RESOURCEID, the same name as the master's id field. A new
    // row takes its id from the calendar that dtKalender stands on, which is 0 for the general
    // working times.
    dtArbeitszeit.setMaster(&dtKalender);
    dtArbeitszeit.OnNewRecord = [this](data::TDataSet& dataSet) {
        dataSet.FieldByName(QStringLiteral("RESOURCE_ID"))
            .setValue(dtKalender.FieldByName(QStringLiteral("SR_RESOURCEID")).Value());
    };
    // Each post of a model runs through saveModelTimes first, including the one
    // BtnNeuesModellClick makes right after appending.
    dtArbeitszeit.BeforePost = [this](data::TDataSet& dataSet) { saveModelTimes(dataSet); };

    dtTerminarten.setObjectName(QStringLiteral("dtTerminarten"));
    dtTerminarten.SelectSQL = QStringLiteral("select * from ZO$SC_EVENTTYPE");
    // Only a type's name can be changed; no insert or delete statement is set for the types.
    dtTerminarten.UpdateSQL = QStringLiteral(
        "UPDATE ZO$SC_EVENTTYPE SET BEZEICHNUNG = :BEZEICHNUNG WHERE ET_EVENTTYPEID = "
        ":OLD_ET_EVENTTYPEID");
    // Once a name is posted, the choices are rebuilt, so the models grid shows the new name.
    dtTerminarten.AfterPost = [this](data::TDataSet&) { RebuildTypeChoices(); };
}

// 00:00 is how the grid's time editor says "no time", and an empty time means the same;
// both are stored as NULL so the working-time tables skip that day.
void TVELSettingsWorkingTimes::saveModelTimes(data::TDataSet& dataSet) {
    // Replaces the value in each of the twenty time columns of the row being posted with what
    // StoredWorkTime returns for it.
    for (const QString& column : timeColumns()) {
        data::TField& field = dataSet.FieldByName(column);
        field.setValue(StoredWorkTime(field.Value()));
    }
}

void TVELSettingsWorkingTimes::createWidgets() {
    lbl_Hinweis = new QLabel(this);
    lbl_Hinweis->setWordWrap(true);
    cxLabelArbeitszeiten = new QLabel(this);
    cxLabelArbeitszeiten->setWordWrap(true);
    lbl_Kalender = new QLabel(this);
    QFont bold = lbl_Kalender->font();
    bold.setBold(true);
    lbl_Kalender->setFont(bold);

    GR_Kalender = new detail::TSettingsGrid(
        "GR_Kalender", dtKalender,
        columnsOf({QStringLiteral("SR_RESOURCENAME"), QStringLiteral("SR_GROUP")}),
        detail::TSaving::EachCell, this);
    GR_Kalender->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GR_Kalender->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    GR_Terminarten = new detail::TSettingsGrid(
        "GR_Terminarten", dtTerminarten,
        columnsOf({QStringLiteral("ET_EVENTTYPEID"), QStringLiteral("BEZEICHNUNG")}),
        detail::TSaving::EachCell, this);
    // The types grid shows its data set through TTypesByNumber, sorted by id, with the id column
    // hidden and no header, so only the names remain.
    typesByNumber_ = new TTypesByNumber(this);
    GR_Terminarten->ShowThrough(typesByNumber_);
    typesByNumber_->sort(0);
    GR_Terminarten->setColumnHidden(0, true);
    GR_Terminarten->horizontalHeader()->hide();
    GR_Terminarten->horizontalHeader()->setStretchLastSection(true);

    setUpModelsGrid();
    BtnNeuesModell = plainButton(this, "BtnNeuesModell");
    BtnModellLoeschen = plainButton(this, "BtnModellLoeschen");
}

// Column 0 gets the types list, column 1 a number editor, and columns 2 to 21 one shared time
// editor. The banded header is installed here so that retranslate can later put a band over each
// start and finish pair.
void TVELSettingsWorkingTimes::setUpModelsGrid() {
    GR_Arbeitszeiten =
        new detail::TSettingsGrid("GR_Arbeitszeiten", dtArbeitszeit, columnsOf(ModelColumns()),
                                  detail::TSaving::EachCell, this);
    modelsHeader_ = new ui::TBandedHeader(GR_Arbeitszeiten);
    GR_Arbeitszeiten->setHorizontalHeader(modelsHeader_);
    GR_Arbeitszeiten->setItemDelegateForColumn(0, new TTypesDelegate(typeChoices_, this));
    GR_Arbeitszeiten->setItemDelegateForColumn(1, new detail::TNumberDelegate(1, this));
    auto* times = new detail::TTimeDelegate(this);
    for (int column = FirstTimeColumn; column < FirstTimeColumn + 2 * DayCount; ++column) {
        GR_Arbeitszeiten->setItemDelegateForColumn(column, times);
        GR_Arbeitszeiten->setColumnWidth(column, 56);
    }
    GR_Arbeitszeiten->setColumnWidth(0, 170);
    GR_Arbeitszeiten->setColumnWidth(1, 90);
    ui::KeepCaptionsReadable(*GR_Arbeitszeiten);
}

// The top row splits its width 3:2:3 between calendars, types and notes. The page's height goes
// 2:3 to the top row and the models grid, with the button row between them at its natural height.
void TVELSettingsWorkingTimes::layOutWidgets() {
    auto* notes = new QVBoxLayout;
    notes->addWidget(lbl_Hinweis);
    notes->addWidget(cxLabelArbeitszeiten);
    notes->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(GR_Kalender, 3);
    top->addWidget(GR_Terminarten, 2);
    top->addLayout(notes, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbl_Kalender);
    buttons->addStretch();
    buttons->addWidget(BtnNeuesModell);
    buttons->addWidget(BtnModellLoeschen);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(top, 2);
    column->addLayout(buttons);
    column->addWidget(GR_Arbeitszeiten, 3);
}

void TVELSettingsWorkingTimes::connectWidgets() {
    connect(BtnNeuesModell, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnNeuesModellClick(); }); });
    connect(BtnModellLoeschen, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnModellLoeschenClick(); }); });
    connect(&dtKalender, &data::TDataSet::currentChanged, this,
            &TVELSettingsWorkingTimes::showCalendarName);
}

void TVELSettingsWorkingTimes::retranslate() {
    setWindowTitle(text("Caption"));
    lbl_Hinweis->setText(text("lbl_Hinweis"));
    cxLabelArbeitszeiten->setText(text("cxLabelArbeitszeiten"));
    BtnNeuesModell->setText(text("BtnNeuesModell"));
    BtnModellLoeschen->setText(text("BtnModellLoeschen"));
    GR_Kalender->Model().SetCaptions({text("colResource"), text("colGroup")});
    QStringList captions{text("colTerminarten"), text("colMaxTermine")};
    std::vector<ui::TBandedHeader::Band> bands{{0, 1, text("bandTerminarten")}};
    const QLocale locale;
    // For days 0 to 6 the band shows the locale's long weekday name; day + 1 gives Qt's
    // Monday-to-Sunday numbering, which matches MO to SO. Days 7 to 9 use IDS_0, IDS_1 and IDS_2.
    // For day 8, for example, the band covers columns 2 + 16 = 18 and 19.
    for (int day = 0; day < DayCount; ++day) {
        captions << text("colBeginn") << text("colEnde");
        const QString band = day < 7 ? locale.dayName(day + 1, QLocale::LongFormat)
                                     : text(QStringLiteral("IDS_%1").arg(day - 7));
        const int first = FirstTimeColumn + 2 * day;
        bands.push_back({first, first + 1, band});
    }
    GR_Arbeitszeiten->Model().SetCaptions(captions);
    modelsHeader_->SetBands(std::move(bands));
    GR_Arbeitszeiten->viewport()->update();
}

// The types are opened and turned into choices before the models load, so the first paint has
// names to show. GENERAL_NAME is bound before dtKalender opens because its select reads it, and
// dtArbeitszeit opens after its master.
void TVELSettingsWorkingTimes::OpenData() {
    dtTerminarten.Open();
    RebuildTypeChoices();
    dtKalender.setParam(QStringLiteral("GENERAL_NAME"), text("IDS_29") + QLatin1Char(' '));
    dtKalender.Open();
    dtArbeitszeit.Open();
    showCalendarName();
}

// Posts pending edits of models and types; whether the page may be left is what runGuarded returns
// for the two posts.
bool TVELSettingsWorkingTimes::CanLeave() {
    return ui::runGuarded([this] {
        dtArbeitszeit.Post();
        dtTerminarten.Post();
    });
}

// On each return to the page the types are read again and the first visible type, the lowest
// nonzero id, is selected in its name column.
void TVELSettingsWorkingTimes::Entered() {
    dtTerminarten.Reopen();
    RebuildTypeChoices();
    dtTerminarten.First();
    GR_Terminarten->setCurrentIndex(typesByNumber_->index(0, 1));
    // The current calendar id is saved before dtKalender reopens and is located again afterwards;
    // if dtKalender was closed, nothing is located.
    const QVariant calendar = dtKalender.Active()
                                  ? dtKalender.FieldByName(QStringLiteral("SR_RESOURCEID")).Value()
                                  : QVariant();
    dtKalender.Reopen();
    if (calendar.isValid()) {
        dtKalender.Locate(QStringLiteral("SR_RESOURCEID"), calendar);
    }
}

void TVELSettingsWorkingTimes::CloseData() {
    dtArbeitszeit.Close();
    dtKalender.Close();
    dtTerminarten.Close();
}

// Reads id and name from every row of dtTerminarten by field index, sorts them by id and hands
// them to ChoosableTypes. With the data set closed, the list is built from no rows.
void TVELSettingsWorkingTimes::RebuildTypeChoices() {
    QList<TypeChoice> rows;
    if (dtTerminarten.Active()) {
        const int id = dtTerminarten.FieldByName(QStringLiteral("ET_EVENTTYPEID")).Index();
        const int name = dtTerminarten.FieldByName(QStringLiteral("BEZEICHNUNG")).Index();
        for (int row = 0; row < dtTerminarten.RecordCount(); ++row) {
            rows.append({dtTerminarten.valueAt(row, id).toInt(),
                         dtTerminarten.valueAt(row, name).toString()});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const TypeChoice& a, const TypeChoice& b) { return a.id < b.id; });
    typeChoices_ = ChoosableTypes(rows);
    GR_Arbeitszeiten->viewport()->update();
}

// Shows the current calendar's name with surrounding blanks trimmed, which drops the space
// OpenData appends to the general name. With no current row, the label is emptied.
void TVELSettingsWorkingTimes::showCalendarName() {
    lbl_Kalender->setText(
        dtKalender.Active() && dtKalender.RecNo() >= 0
            ? dtKalender.FieldByName(QStringLiteral("SR_RESOURCENAME")).AsString().trimmed()
            : QString());
}

// Without a current calendar nothing is added. Otherwise an empty model is appended and posted at
// once, so it is stored with its RESOURCE_ID before it is edited.
void TVELSettingsWorkingTimes::BtnNeuesModellClick() {
    if (!dtKalender.Active() || dtKalender.RecNo() < 0) {
        return;
    }
    dtArbeitszeit.Append();
    dtArbeitszeit.Post();
}

void TVELSettingsWorkingTimes::BtnModellLoeschenClick() {
    if (!dtArbeitszeit.Active() || dtArbeitszeit.IsEmpty()) {
        return;
    }
    // Id 0 is the made-up first row of CalendarSelect, the general working times.
    const bool general = dtKalender.FieldByName(QStringLiteral("SR_RESOURCEID")).AsInteger() == 0;
    // Calendars without models of their own follow the general ones, so those must stay.
    if (general && dtArbeitszeit.RecordCount() == 1) {
        data::showMessage(text("IDS_49"), data::DialogIcon::Warning);
        return;
    }
    if (data::showMessage(text("IDS_50"), data::DialogIcon::Confirmation,
                          data::DialogButtons::YesNo) == data::DialogAnswer::Yes) {
        dtArbeitszeit.Delete();
    }
}

} // namespace kestova::admin
