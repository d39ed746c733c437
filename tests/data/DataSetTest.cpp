// The record set behind every grid: states, posting, filters, calculated fields.

#include "data/DataSet.h"

#include "data/DbError.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kestova::data;

namespace {

// A dataset over fixed rows that records what it was asked to write.
class RowsDataSet : public TDataSet {
public:
    // The four columns are declared in the same order as the values in each row, so record index 0
    // is ID, which doInsert relies on.
    explicit RowsDataSet(std::vector<std::vector<QVariant>> rows) : rows_(std::move(rows)) {
        AddField("ID", TFieldType::Integer);
        AddField("NAME", TFieldType::String, 30);
        AddField("START", TFieldType::DateTime);
        AddField("ACTIVE", TFieldType::Boolean);
    }
    // Counters for the writes that got past check(); the tests read them to see whether Post or
    // Delete actually reached the write step.
    int inserts = 0, updates = 0, deletes = 0;
    // A one-shot switch: check() clears it before throwing, so only the next write fails and a
    // retried Post goes through.
    bool failNextWrite = false;

protected:
    // Each Open hands over a fresh copy of the fixed rows, so earlier edits are not kept in rows_.
    void doOpen(std::vector<Record>& records) override { records = rows_; }
    void doInsert(Record& record) override {
        check();
        ++inserts;
        // The first successful insert gets ID 101 and the second gets 102. A refused insert does
        // not use up a number, because check() throws before the counter moves.
        record[0] = 100 + inserts; // as a database would assign the key
    }
    // The comma operator runs check() first, so a thrown DbError leaves updates unchanged.
    void doUpdate(const Record&, Record&) override { check(), ++updates; }
    void doDelete(const Record&) override { check(), ++deletes; }

private:
    // Resetting the flag before the throw lets the caller retry with the same record and succeed.
    void check() {
        if (failNextWrite) {
            failNextWrite = false;
            throw DbError("refused by the server");
        }
    }
    std::vector<Record> rows_;
};

// The second row has a NULL START and ACTIVE false, so filtering on ACTIVE keeps rows 1 and 3. The
// first START is 02:30 on a night when Central European clocks skip that hour.
std::vector<std::vector<QVariant>> threeRows() {
    return {{1, "Weber", QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC), true},
            {2, "Novák", QVariant(), false},
            {3, "Иванова", QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC), true}};
}

// Post and Cancel must do nothing outside Edit or Insert. After a Post, OldValue reflects the
// posted text, so a later Cancel goes back to that text and not to the value from Open.
TEST(DataSetTest, PostAndCancelActOnlyWhileEditing) {
    RowsDataSet ds(threeRows());
    ds.Open();
    ds.Post(); // browse: nothing happens
    ds.Cancel();
    EXPECT_EQ(ds.updates, 0);

    ds.Edit();
    ds.FieldByName("NAME").setValue("Weber-Schmidt");
    ds.Post();
    ds.Post(); // the second call does nothing
    EXPECT_EQ(ds.updates, 1);
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Weber-Schmidt");

    ds.Edit();
    ds.FieldByName("NAME").setValue("discarded");
    EXPECT_EQ(ds.FieldByName("NAME").OldValue().toString(), "Weber-Schmidt");
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Weber-Schmidt");
    EXPECT_EQ(ds.State(), TDataSetState::Browse);
}

// The refused Post leaves the record in Insert state with RecordCount still 3, so the user's input
// is not lost. The retry then stores it and shows the key doInsert assigned: 100 + 1 = 101.
TEST(DataSetTest, FailedPostKeepsTheEditAndInsertGetsTheWrittenKey) {
    RowsDataSet ds(threeRows());
    ds.Open();
    ds.Append();
    ds.FieldByName("NAME").setValue("Dvořáková");
    ds.failNextWrite = true;
    EXPECT_THROW(ds.Post(), DbError);
    EXPECT_EQ(ds.State(), TDataSetState::Insert);
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 101);
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Dvořáková");
}

// Each case sets a value and reads back the stored QVariant. For example, "42" on an Integer field
// becomes the 64-bit value 42, and a bare QDate on START becomes midnight UTC of that day.
TEST(DataSetTest, ValuesAreCoercedToTheFieldType) {
    RowsDataSet ds(threeRows());
    ds.Open();
    ds.Edit();
    struct Case {
        const char* field;
        QVariant in;
        QVariant out;
    };
    const std::vector<Case> cases = {
        {"ID", "42", 42LL},
        {"NAME", "", QVariant()}, // empty strings are stored as NULL
        {"ACTIVE", 1, true},
        {"ACTIVE", "0", false},
        {"START", QDate(2026, 1, 2), QDateTime(QDate(2026, 1, 2), QTime(0, 0), Qt::UTC)},
    };
    for (const auto& c : cases) {
        ds.FieldByName(c.field).setValue(c.in);
        EXPECT_EQ(ds.FieldByName(c.field).Value(), c.out) << c.field;
    }
    // Text that is not a number is refused rather than stored as 0 or NULL, and an unknown field
    // name raises UsageError.
    EXPECT_THROW(ds.FieldByName("ID").setValue("x1"), ConversionError);
    EXPECT_THROW(ds.FieldByName("NOPE"), UsageError);
}

TEST(DataSetTest, NaiveTimesSurviveADaylightSavingGap) {
    // 02:30 on the last Sunday of March does not exist in Central Europe; the value
    // must come back as stored.
    qputenv("TZ", "Europe/Berlin");
    RowsDataSet ds(threeRows());
    ds.Open();
    EXPECT_EQ(ds.FieldByName("START").AsDateTime().time(), QTime(2, 30));
    EXPECT_EQ(ds.FieldByName("START").AsString(), "2026-03-29 02:30:00");
    qunsetenv("TZ");
}

// Last moves to the third row, 14 December 09:00. Without a DisplayFormat, only the locale's short
// date is shown.
TEST(DataSetTest, DateTimeShowsTheDateOnlyUnlessAFormatIsSet) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RowsDataSet ds(threeRows());
    ds.Open();
    ds.Last();
    EXPECT_EQ(ds.FieldByName("START").DisplayText(), "14.12.26");
    ds.FieldByName("START").DisplayFormat = "dd.MM.yyyy HH:mm";
    EXPECT_EQ(ds.FieldByName("START").DisplayText(), "14.12.2026 09:00");
    QLocale::setDefault(QLocale::c());
}

// LABEL has no source column; OnCalcFields fills it from NAME and ID for whichever row is current.
TEST(DataSetTest, FilterCalculatedFieldsNavigationAndDelete) {
    RowsDataSet ds(threeRows());
    ds.AddField("LABEL", TFieldType::String, 40).Calculated = true;
    ds.OnCalcFields = [](TDataSet& d) {
        d.FieldByName("LABEL").setValue(d.FieldByName("NAME").AsString() + "#" +
                                        d.FieldByName("ID").AsString());
    };
    ds.OnFilterRecord = [](const TDataSet& d) { return d.FieldByName("ACTIVE").AsBoolean(); };
    ds.Open();
    EXPECT_EQ(ds.FieldByName("LABEL").AsString(), "Weber#1");

    // With the filter on, only ACTIVE rows count: 2 of the 3. Next goes straight from ID 1 to ID
    // 3, and the label is recalculated for each row it lands on.
    ds.setFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("LABEL").AsString(), "Иванова#3");
    ds.Next();
    EXPECT_TRUE(ds.Eof());

    // After Delete, the unfiltered view also loses row 1, so RecordCount falls from 3 to 2 and
    // Locate can no longer find ID 1.
    EXPECT_TRUE(ds.Locate("ID", 1));
    ds.Delete();
    EXPECT_EQ(ds.deletes, 1);
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.setFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_FALSE(ds.Locate("ID", 1));
}

} // namespace
