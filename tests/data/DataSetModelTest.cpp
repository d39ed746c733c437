// Grids over datasets: what a view reads, what an edit in a view does to the dataset, and
// how the model follows the dataset's resets and moves.

#include "data/DataSetModel.h"

#include "data/DbError.h"
#include "data/DialogService.h"
#include "data/ZOR_MER.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kestova::data;

// Lets gtest print QString values in failure messages as quoted text.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Column numbers follow the order in which defineFields adds the fields. COLUMNS is their count.
enum Column { ID, NAME, DAY, START, AMOUNT, ACTIVE, LABEL, CODE, COLUMNS };

// UTC keeps the given wall-clock time as it is, without a local time zone shift.
QDateTime naive(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

class DataSetModelTest : public testing::Test {
protected:
    // The German locale is set before any value is formatted. Row 1 gives only ID and name, so its
    // other fields stay NULL. AfterPost is attached after the three appends, so posts counts only
    // the posts a test causes.
    DataSetModelTest() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        defineFields();
        ds.Open();
        append({1, "Weber", QDate(2026, 3, 29), naive(2026, 3, 29, 2, 30), 12.5, true});
        append({2, "Novák", {}, {}, {}, {}});
        append({3, "Иванова", QDate(2026, 12, 14), naive(2026, 12, 14, 9, 0), 1234.75, false});
        ds.First();
        ds.AfterPost = [this](TDataSet&) { ++posts; };
    }
    // Restores the C locale so later tests do not inherit German formatting.
    ~DataSetModelTest() override { QLocale::setDefault(QLocale::c()); }

    void defineFields() {
        ds.AddField("ID", TFieldType::Integer);
        ds.AddField("NAME", TFieldType::String, 30).DisplayLabel = "Name";
        ds.AddField("DAY", TFieldType::Date);
        ds.AddField("START", TFieldType::DateTime).DisplayFormat = "dd.MM.yyyy HH:mm";
        ds.AddField("AMOUNT", TFieldType::Float);
        ds.AddField("ACTIVE", TFieldType::Boolean);
        // LABEL is not stored. OnCalcFields fills it from NAME and ID, e.g. Weber#1.
        ds.AddField("LABEL", TFieldType::String, 40).Calculated = true;
        ds.AddField("CODE", TFieldType::String, 5).ReadOnly = true;
        ds.OnCalcFields = [](TDataSet& d) {
            d.FieldByName("LABEL").setValue(d.FieldByName("NAME").AsString() + "#" +
                                            d.FieldByName("ID").AsString());
        };
    }
    // Sets fields by position. Fields past the given values, such as LABEL and CODE, stay NULL.
    void append(const std::vector<QVariant>& values) {
        ds.Append();
        for (std::size_t i = 0; i < values.size(); ++i) {
            ds.Fields(static_cast<int>(i)).setValue(values[i]);
        }
        ds.Post();
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const {
        return model.data(model.index(row, column), role);
    }
    bool edit(int row, int column, const QVariant& value, int role = Qt::EditRole) {
        return model.setData(model.index(row, column), value, role);
    }

    // model is declared after ds, so it is built on a dataset that already exists and is destroyed
    // before it.
    TMemDataSet ds;
    TDataSetModel model{ds};
    int posts = 0;
};

TEST_F(DataSetModelTest, ColumnsAreTheFieldsOrTheChosenOnesWithTheirCaptions) {
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), COLUMNS);
    // A field's DisplayLabel is its caption; without one, the field name is used.
    EXPECT_EQ(model.headerData(NAME, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(DAY, Qt::Horizontal).toString(), "DAY");

    // Chosen columns find fields by name regardless of case. An empty caption falls back to the
    // field's caption, and a missing field keeps its column with the given caption.
    TDataSetModel chosen(ds, {{"DAY", "Datum"}, {"name", ""}, {"NOPE", "Missing"}});
    ASSERT_EQ(chosen.columnCount(), 3);
    const QStringList captions = {"Datum", "Name", "Missing"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(chosen.headerData(c, Qt::Horizontal).toString(), captions[c]);
    }
    EXPECT_EQ(chosen.fieldAt(1), &ds.FieldByName("NAME"));
    EXPECT_EQ(chosen.data(chosen.index(0, 1)).toString(), "Weber");
    // A field the dataset lacks gives an empty, inert column.
    EXPECT_EQ(chosen.fieldAt(2), nullptr);
    EXPECT_FALSE(chosen.data(chosen.index(0, 2)).isValid());
    EXPECT_EQ(chosen.flags(chosen.index(0, 2)), Qt::NoItemFlags);
    EXPECT_FALSE(chosen.setData(chosen.index(0, 2), "x"));
}

TEST_F(DataSetModelTest, CellsShowWhatTheFieldsShowWithoutMovingTheCurrentRecord) {
    std::vector<std::vector<QString>> shownByFields;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto& row = shownByFields.emplace_back();
        for (int c = 0; c < COLUMNS; ++c) {
            row.push_back(ds.Fields(c).DisplayText());
        }
    }
    // Moving to record 1 first shows that reading cells neither needs nor changes the current
    // record.
    ds.setRecNo(1);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const TField& field = ds.Fields(c);
            const QString& expected = shownByFields[r][c];
            EXPECT_EQ(field.DisplayTextOf(ds.valueAt(r, c)), expected) << r << "," << c;
            // The boolean column has no display value in the model, only a check state.
            if (c != ACTIVE) {
                EXPECT_EQ(cell(r, c).toString(), expected) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(ds.RecNo(), 1);

    struct Case {
        int row, column;
        const char* shown;
    };
    // German formats: two-digit years for dates, the START field's own DisplayFormat, dot grouping
    // and a comma decimal. A NULL date shows as empty.
    const std::vector<Case> anchors = {
        {0, DAY, "29.03.26"}, {2, START, "14.12.2026 09:00"}, {2, AMOUNT, "1.234,75"},
        {1, DAY, ""},         {2, LABEL, "Иванова#3"},        {1, NAME, "Novák"},
        {0, ACTIVE, "True"}, // as text; the cell itself is a check box
    };
    for (const Case& c : anchors) {
        EXPECT_EQ(ds.Fields(c.column).DisplayTextOf(ds.valueAt(c.row, c.column)), c.shown);
    }
}

TEST_F(DataSetModelTest, EditValuesAreTypedEvenWhenNull) {
    // Edit values keep the field's type: the integer comes as a 64-bit value, and a NULL cell
    // still carries its field's type.
    EXPECT_EQ(cell(0, ID, Qt::EditRole), QVariant(1LL));
    EXPECT_EQ(cell(0, START, Qt::EditRole), QVariant(naive(2026, 3, 29, 2, 30)));
    const std::vector<std::pair<int, QMetaType>> nulls = {
        {DAY, QMetaType::fromType<QDate>()},
        {START, QMetaType::fromType<QDateTime>()},
        {AMOUNT, QMetaType::fromType<double>()},
        {CODE, QMetaType::fromType<QString>()},
    };
    for (const auto& [column, type] : nulls) {
        EXPECT_EQ(cell(1, column, Qt::EditRole).metaType(), type) << column;
    }
}

TEST_F(DataSetModelTest, EditsStayInTheDataSetUntilItPosts) {
    std::vector<int> changedRows;
    // Each dataChanged covers a single row and ends at its last column.
    QObject::connect(&model, &TDataSetModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         EXPECT_EQ(from.row(), to.row());
                         EXPECT_EQ(to.column(), COLUMNS - 1);
                         changedRows.push_back(from.row());
                     });

    // An edit moves the current record to the edited row and leaves the dataset in Edit. Nothing
    // is posted until Post.
    EXPECT_TRUE(edit(2, NAME, "Ivanova"));
    EXPECT_TRUE(edit(2, AMOUNT, 3.5));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.State(), TDataSetState::Edit);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(cell(2, NAME).toString(), "Ivanova");
    EXPECT_EQ(changedRows, (std::vector<int>{2, 2}));

    ds.Post();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds.valueAt(2, AMOUNT), QVariant(3.5));

    // Editing another row posts the pending edit first, as leaving a grid row does.
    EXPECT_TRUE(edit(0, NAME, "Weber-Schmidt"));
    // The row 0 edit is posted when row 1 is edited, making two posts. Cancel then drops only the
    // row 1 change.
    EXPECT_TRUE(edit(1, NAME, "Nováková"));
    EXPECT_EQ(posts, 2);
    ds.Cancel();
    EXPECT_EQ(cell(0, NAME).toString(), "Weber-Schmidt");
    EXPECT_EQ(cell(1, NAME).toString(), "Novák");
}

TEST_F(DataSetModelTest, OnlyStoredFieldsAreEditableAndBooleansAreCheckBoxes) {
    // Stored, writable fields are editable and booleans are checkable instead. Calculated and
    // read-only fields are only shown.
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const std::vector<std::pair<int, Qt::ItemFlags>> cases = {
        {NAME, shown | Qt::ItemIsEditable},
        {DAY, shown | Qt::ItemIsEditable},
        {ACTIVE, shown | Qt::ItemIsUserCheckable},
        {LABEL, shown}, // calculated
        {CODE, shown},  // read-only
    };
    for (const auto& [column, flags] : cases) {
        EXPECT_EQ(model.flags(model.index(0, column)), flags) << column;
    }
    // Refused edits leave the dataset in Browse instead of starting an edit.
    EXPECT_FALSE(edit(0, LABEL, "x"));
    EXPECT_FALSE(edit(0, CODE, "x"));
    EXPECT_FALSE(edit(0, NAME, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ds.State(), TDataSetState::Browse);

    // A NULL boolean is shown unchecked.
    const std::vector<QVariant> checks = {Qt::Checked, Qt::Unchecked, Qt::Unchecked}; // NULL
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cell(r, ACTIVE, Qt::CheckStateRole), checks[r]) << r;
        EXPECT_FALSE(cell(r, ACTIVE).isValid());
    }
    EXPECT_FALSE(cell(0, NAME, Qt::CheckStateRole).isValid());

    EXPECT_TRUE(edit(1, ACTIVE, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ds.FieldByName("ACTIVE").Value(), QVariant(true));
    EXPECT_TRUE(edit(1, ACTIVE, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(ds.FieldByName("ACTIVE").Value(), QVariant(false));
}

TEST_F(DataSetModelTest, ARefusedValueIsReportedAndLeavesTheCellAsItWas) {
    // ScriptedDialogs records the dialogs shown while it exists. Without OnEditError, the refused
    // value is shown in an error dialog that names it. With a handler set, the handler gets the
    // error and no dialog appears.
    ScriptedDialogs dialogs;
    EXPECT_FALSE(edit(0, ID, "x1"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Error);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("x1"));
    EXPECT_EQ(cell(0, ID).toString(), "1");

    QString handled;
    model.OnEditError = [&](const std::exception& error) { handled = error.what(); };
    EXPECT_FALSE(edit(0, DAY, "not a date"));
    EXPECT_TRUE(handled.contains("not a date"));
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// The lost connection has shown its own message and ends the program.
TEST_F(DataSetModelTest, AnErrorTheUserWasToldAboutIsNotReportedAgain) {
    ScriptedDialogs dialogs;
    QString handled;
    model.OnEditError = [&](const std::exception& error) { handled = error.what(); };
    // Moving to row 1 for the edit fires AfterScroll, which throws ConnectionEndedError. Neither a
    // dialog nor the handler sees it.
    ds.AfterScroll = [](TDataSet&) { throw ConnectionEndedError("connection lost"); };
    EXPECT_FALSE(edit(1, NAME, "Dvořák"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(DataSetModelTest, TheModelFollowsResetsAndKeepsItsShapeWhileControlsAreOff) {
    int resets = 0;
    std::vector<int> currentRows;
    QObject::connect(&model, &TDataSetModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &TDataSetModel::currentRowChanged,
                     [&](int row) { currentRows.push_back(row); });

    // setRecNo reports the new current row.
    ds.setRecNo(2);
    EXPECT_EQ(currentRows, (std::vector<int>{2}));

    // While controls are off, the model keeps its old shape and sends no reset. EnableControls
    // brings in the appended row with one reset.
    ds.DisableControls();
    append({4, "Dvořák", {}, {}, {}, {}});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(resets, 0);
    ds.EnableControls();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(cell(3, NAME).toString(), "Dvořák");

    // Reopened with other fields, as a new CSV load does.
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
    ds.ClearFields();
    ds.OnCalcFields = nullptr;
    ds.AddField("tag", TFieldType::String, 10);
    ds.Open();
    ds.Append();
    ds.Fields(0).setValue("01.01.2026");
    ds.Post();
    EXPECT_EQ(resets, 4); // enabled controls, close, open, appended record
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "tag");
    EXPECT_EQ(cell(0, 0).toString(), "01.01.2026");
}

TEST(DataSetModel, ADestroyedDataSetLeavesAnEmptyModel) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("ID", TFieldType::Integer);
    ds->Open();
    ds->Append();
    ds->Post();
    TDataSetModel model(*ds);
    ASSERT_EQ(model.rowCount(), 1);
    // Destroying the dataset clears the model's pointer, so the model reports no rows or columns.
    ds.reset();
    EXPECT_EQ(model.dataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
