// Editing cached datasets: row order, net changes, required fields and their
// error events, settling before moves, closing.

#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "tests/fixtures/MemoryRig.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

namespace {

// Looks the field up by a C string, converting it from Latin-1, and returns a reference so a test
// can read or write that column of the current row.
TField& field(TClientDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

// Collects AJCI_ID for row indexes 0 to RecordCount()-1 through valueAt, without moving the
// cursor, so a test can compare row order as one vector; a null key becomes -1.
std::vector<int> ids(TClientDataSet& ds) {
    std::vector<int> out;
    for (int i = 0; i < ds.RecordCount(); ++i)
        out.push_back(int(ds.valueAt(i, field(ds, "AJCI_ID")).isNull() ? -1 : ds.valueAt(i, field(ds, "AJCI_ID")).get<qint64>()));
    return out;
}

// Each test starts on an open dataset of three rows, ids 1 to 3, all dated 2026-05-23 with factor
// 8000 units; only the percentage differs.
class Editing : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets the shared format settings, so a date format set elsewhere cannot change how
        // filters and text values are read here.
        FormatSettings::setCurrent(FormatSettings{});
        for (int id = 1; id <= 3; ++id)
            rig.addAdjustment(id, QDate(2026, 5, 23), Currency::fromInteger(id == 1 ? 0 : id == 2 ? 5 : 19),
                              Currency::fromUnits(8000));
        ds.Open();
    }
    // Sets only the key before posting, so every other column of the new row stays unset, which
    // the change-log checks depend on.
    void insertRow(int id) {
        ds.Insert();
        field(ds, "AJCI_ID").setAsInteger(id);
        ds.Post();
    }
    MemoryRig rig;
    // Declared after rig because members are initialised in declaration order; the reference needs
    // rig built first.
    TClientDataSet& ds = rig.adjustments();
};

TEST_F(Editing, NewRowsGoBeforeTheCurrentRowAndStayCurrent) {
    ds.Next(); // on id 2
    insertRow(10);
    // Trace: the cursor sat on id 2 at index 1, so id 10 takes index 1 and pushes 2 and 3 down.
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 10, 2, 3}));
    EXPECT_EQ(field(ds, "AJCI_ID").AsInteger(), 10);
    insertRow(11);
    insertRow(12);
    // Each insertion lands before the previous one: the reverse of the order made.
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 12, 11, 10, 2, 3}));
    // Append places the row at the end, whatever row is current.
    ds.Append();
    field(ds, "AJCI_ID").setAsInteger(13);
    ds.Post();
    EXPECT_EQ(ids(ds).back(), 13);

    // The only row of an empty view.
    ds.setFilter(QStringLiteral("AJCI_FECINI = '2030/01/01'"));
    ds.setFiltered(true);
    ASSERT_TRUE(ds.IsEmpty());
    // Inserting into the empty view counts the new row before any post and puts it at index 0.
    ds.Insert();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.RecNo(), 0);
}

TEST_F(Editing, TheChangeLogHoldsOneNetChangePerRow) {
    // Inserted, then changed: one insertion with the latest values.
    insertRow(20);
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(7500));
    ds.Post();
    // Inserted, then deleted: nothing.
    insertRow(21);
    ds.Delete();
    // A fetched row changed twice: one modification from its old values.
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(2)));
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(7000));
    ds.Post();
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(6000));
    ds.Post();
    // A fetched row deleted: one deletion with its old values.
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(3)));
    ds.Delete();

    // Three net changes: the insertion of 20 with its edit folded in, one modification of 2 and
    // one deletion of 3; row 21 leaves nothing.
    EXPECT_EQ(ds.ChangeCount(), 3);
    const UpdateBatch batch = ds.changeBatch();
    ASSERT_EQ(batch.entries.size(), 3u);
    // Column 0 holds AJCI_ID, 4 AJCI_FACTOR and 5 AJCI_PREFNO in this layout.
    ASSERT_EQ(batch.layout.columnCount(), 6);

    // The entries are expected as insertion, modification, deletion.
    const UpdateEntry& inserted = batch.entries[0];
    EXPECT_EQ(inserted.kind, UpdateKind::ukInsert);
    EXPECT_EQ(inserted.newValues[0], Value(qint64(20)));
    EXPECT_EQ(inserted.newValues[4], Value(Currency::fromUnits(7500)));
    EXPECT_TRUE(inserted.newValues[5].isUnset()); // never set differs from null

    const UpdateEntry& modified = batch.entries[1];
    EXPECT_EQ(modified.kind, UpdateKind::ukModify);
    // The old value is the fetched 8000, not the intermediate 7000, so two edits yield one
    // modification.
    EXPECT_EQ(modified.oldValues[4], Value(Currency::fromUnits(8000)));
    EXPECT_EQ(modified.newValues[4], Value(Currency::fromUnits(6000)));
    EXPECT_TRUE(modified.newValues[0].isUnset()); // unchanged
    // The fixture stores no prefix, so the fetched row's prefix is null rather than unset.
    EXPECT_TRUE(modified.oldValues[5].isNull());

    const UpdateEntry& deleted = batch.entries[2];
    EXPECT_EQ(deleted.kind, UpdateKind::ukDelete);
    EXPECT_EQ(deleted.oldValues[0], Value(qint64(3)));
    // Row 20 sits before 1 because the cursor was on the first row when it was inserted; 21 and 3
    // are gone.
    EXPECT_EQ(ids(ds), (std::vector<int>{20, 1, 2}));
}

TEST_F(Editing, NullAndUnsetStayApart) {
    ds.Insert();
    field(ds, "AJCI_ID").setAsInteger(30);
    // Clear writes an explicit null, which the batch keeps apart from a column that was never
    // written.
    field(ds, "AJCI_PREFNO").Clear();
    ds.Post();
    const UpdateBatch batch = ds.changeBatch();
    ASSERT_EQ(batch.entries.size(), 1u);
    EXPECT_TRUE(batch.entries[0].newValues[5].isNull());
    EXPECT_FALSE(batch.entries[0].newValues[5].isUnset());
    EXPECT_TRUE(batch.entries[0].newValues[1].isUnset());
    // A never-written column still reads as null through its field.
    EXPECT_TRUE(field(ds, "AJCI_FECINI").IsNull());
}

TEST_F(Editing, AMissingRequiredValueReachesThePostErrorEvent) {
    std::vector<QString> seen;
    // The first answer is daAbort, so the first failed post ends in a silent EAbort.
    TDataAction answer = TDataAction::daAbort;
    ds.OnPostError = [&](TClientDataSet& sender, const EDatabaseError& e, TDataAction& action) {
        EXPECT_EQ(&sender, &ds);
        // Each call arrives with daFail preset; only the handler's assignment changes it.
        EXPECT_EQ(action, TDataAction::daFail);
        seen.push_back(e.message());
        action = answer;
        // On retry the handler supplies key 0 and switches to abort, so a further failure cannot
        // retry forever.
        if (answer == TDataAction::daRetry)
            field(ds, "AJCI_ID").setAsInteger(0), answer = TDataAction::daAbort;
    };
    ds.Insert();
    // The text 0.8 parses to the same currency as fromUnits(8000), which the check after the abort
    // compares against.
    field(ds, "AJCI_FACTOR").setAsString(QStringLiteral("0.8"));
    EXPECT_THROW(ds.Post(), EAbort);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QStringLiteral("Field 'AJCI_ID' must have a value"));
    // After the silent abort the row is still being inserted, with what was typed.
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(field(ds, "AJCI_FACTOR").AsCurrency(), Currency::fromUnits(8000));

    // A move settles the row first, so it fails the same way and stays put.
    EXPECT_THROW(ds.Next(), EAbort);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);

    answer = TDataAction::daFail;
    // With daFail the database error itself reaches the caller.
    EXPECT_EQ(errorOf([&] { ds.Post(); }), QStringLiteral("Field 'AJCI_ID' must have a value"));
    answer = TDataAction::daRetry; // the handler fills the key and the post runs again
    // Key 0 counts as a value, so the retried post succeeds and logs one insertion.
    ds.Post();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST_F(Editing, WritingOutsideEditOrInsertFailsAndMovesSettleTheRow) {
    // After Open the dataset is browsing, so the write is refused.
    EXPECT_EQ(errorOf([&] { field(ds, "AJCI_FACTOR").setAsCurrency(Currency{}); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(5000));
    ds.Next(); // posts the changed row
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.Insert(); // untouched: abandoned by the next move
    // The unposted insertion already counts as a row.
    EXPECT_EQ(ds.RecordCount(), 4);
    ds.Prior();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);

    ds.Edit();
    field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(99));
    ds.Cancel(); // the edited row gets its values back
    // Prior landed on id 1, whose fixture percentage is 0, so Cancel turns the 99 back into 0.
    EXPECT_EQ(field(ds, "AJCI_PORC").AsCurrency(), Currency::fromInteger(0));
}

TEST_F(Editing, DeletingMovesToTheNextRowOrBackFromTheLast) {
    ds.Last();
    // The last row has no next row, so the cursor falls back to id 2.
    ds.Delete();
    EXPECT_EQ(field(ds, "AJCI_ID").AsInteger(), 2);
    EXPECT_FALSE(ds.Eof());
    ds.First();
    // Deleting id 1 moves to the following row, id 2.
    ds.Delete();
    EXPECT_EQ(field(ds, "AJCI_ID").AsInteger(), 2);
    // The loop ends because Eof turns true once the view is empty.
    while (!ds.Eof())
        ds.Delete();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(errorOf([&] { ds.Delete(); }), QStringLiteral("Cannot perform this operation on an empty dataset"));
    // Each of the three fetched rows gave one deletion.
    EXPECT_EQ(ds.ChangeCount(), 3);
}

TEST_F(Editing, ClosingDiscardsEverythingAndClosedDatasetsRefuseWork) {
    insertRow(40);
    ds.First();
    ds.Delete();
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency{});
    // Close drops the insertion of 40, the deletion and the open edit together.
    ds.Close();
    EXPECT_EQ(errorOf([&] { ds.Next(); }), QStringLiteral("Cannot perform this operation on a closed dataset"));
    EXPECT_EQ(errorOf([&] { ds.Insert(); }), QStringLiteral("Cannot perform this operation on a closed dataset"));
    ds.Open();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 3}));
    // Nothing was written to storage: it still holds three rows.
    EXPECT_EQ(rig.countAdjustments(), 3);
}

TEST_F(Editing, AcceptedChangesBecomeTheRowsOwnAndOthersStayPending) {
    insertRow(50);
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(1)));
    ds.Delete();
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(2)));
    ds.Edit();
    field(ds, "AJCI_PREFNO").setAsString(QStringLiteral("ABCDEF"));
    ds.Post();
    // AJCI_PREFNO is four characters wide, so the posted text keeps only its first four.
    EXPECT_EQ(field(ds, "AJCI_PREFNO").AsString(), QStringLiteral("ABCD"));

    const UpdateBatch batch = ds.changeBatch();
    ASSERT_EQ(batch.entries.size(), 3u);
    // Entries 0 and 1 are the insertion of 50 and the deletion of 1.
    ds.acceptChanges({batch.entries[0].rowId, batch.entries[1].rowId}); // the insertion and the deletion
    EXPECT_EQ(ds.ChangeCount(), 1);
    // The accepted deletion removes row 1 for good; the accepted insertion stays as row 50.
    EXPECT_EQ(ids(ds), (std::vector<int>{50, 2, 3}));
    const UpdateBatch rest = ds.changeBatch();
    ASSERT_EQ(rest.entries.size(), 1u);
    EXPECT_EQ(rest.entries[0].kind, UpdateKind::ukModify);
    EXPECT_EQ(rest.entries[0].newValues[5], Value(QStringLiteral("ABCD")));

    // The accepted insertion is now an ordinary row: changing it is a modification.
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(50)));
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(1));
    ds.Post();
    const UpdateBatch after = ds.changeBatch();
    // The still-pending modification of 2 comes first and the new modification of 50 second.
    ASSERT_EQ(after.entries.size(), 2u);
    EXPECT_EQ(after.entries[1].kind, UpdateKind::ukModify);
    EXPECT_EQ(after.entries[1].oldValues[0], Value(qint64(50)));
    EXPECT_TRUE(after.entries[1].oldValues[4].isNull()); // it was written without a factor
}

} // namespace
