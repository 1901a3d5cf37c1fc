// Applying a cached dataset's changes: the statements sent, the transaction as the
// unit, per-row failures and what stays pending.

#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "tests/fixtures/DataSetRig.h"
#include "tests/fixtures/OnBothEngines.h"

#include <gtest/gtest.h>

namespace {

// Checks, once per engine, how a client dataset's cached inserts, edits and deletes reach
// AJUSTE_CIERRE through provider PAjuste: the exact SQL texts, how often each is prepared, and
// what a failed row does to the rest. The fixture records every text the connection Quelmar
// prepares and every row failure the provider reports, answering each with rrAbort. ApplyUpdates
// takes the number of failures allowed (0 none, -1 any) and returns how many occurred, while
// ChangeCount tells what is still pending. Rows are seeded through the rig or inserted through ds,
// and rowsInDatabase reads the table back over a connection of its own. Later tests use keyless
// SIN_CLAVE tables, a query source and the connection's own transaction to show when applied rows
// leave the change log.
TField& field(TClientDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)); }

// One OnUpdateError call: the error's text and the kind of change that failed.
struct Failure {
    QString message;
    UpdateKind kind;
};

class Applying : public OnBothEngines {
protected:
    void SetUp() override {
        // The base may mark the test skipped; returning then installs no hooks.
        OnBothEngines::SetUp();
        if (IsSkipped())
            return;
        // Every test starts from the default format settings, whatever a test before it left
        // current.
        FormatSettings::setCurrent(FormatSettings{});
        // Every SQL text prepared on Quelmar is recorded; tests clear sent just before an apply so
        // only that apply's statements are counted.
        rig.Quelmar.OnPrepare = [this](const QString& sql) { sent.push_back(sql); };
        // Each failure must come from this fixture's provider and dataset with error code 1; it is
        // recorded and the row's response set to abort.
        rig.PAjuste.OnUpdateError = [this](TDataSetProvider& sender, TClientDataSet& dataSet, const EUpdateError& e,
                                           UpdateKind kind, TResolverResponse& response) {
            EXPECT_EQ(&sender, &rig.PAjuste);
            EXPECT_EQ(&dataSet, &ds);
            EXPECT_EQ(e.ErrorCode(), 1);
            failures.push_back({e.message(), kind});
            response = TResolverResponse::rrAbort; // as the window answers every failed row
        };
    }
    // Writes a row straight into the table through the rig, before ds is opened, so the dataset
    // reads it as existing data; a factor of 8000 units reads back as 0.8000.
    void addRow(int id, int rate, const Value& prefix = Value::null()) {
        rig.addAdjustment(id, QDate(2026, 5, 23), Currency::fromInteger(rate), Currency::fromUnits(8000), prefix);
    }
    // A new row as the closing-adjustment panel makes it: no prefix set.
    void insertNew(int rate, int id = 0) {
        ds.Insert();
        // Key 0 by default: several new rows may carry it in one apply, and
        // NullSetAndNeverSetAreWrittenDifferently shows the database giving each its own.
        field(ds, "AJCI_ID").setAsInteger(id);
        field(ds, "AJCI_FECINI").setAsDateTime(QDateTime(QDate(2026, 5, 23), QTime()));
        field(ds, "AJCI_FECFIN").setAsDateTime(QDateTime(QDate(2026, 5, 23), QTime()));
        field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(rate));
        field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(8000));
        // Post only adds the row to the change log; nothing reaches the table until ApplyUpdates.
        ds.Post();
    }
    // Reads the table on a new connection, ordered by rate then id, as rate/factor/prefix texts;
    // the id is left out so keys the database assigned do not matter. A row of rate 19, factor
    // 7500 units and no prefix gives 19.0000/0.7500/null.
    std::vector<QString> rowsInDatabase() {
        std::vector<QString> out;
        TSQLConnection c;
        c.Params() = rig.Quelmar.Params();
        c.setConnected(true);
        auto cur = c.OpenCursor(QStringLiteral("select AJCI_ID, AJCI_PORC, AJCI_FACTOR, AJCI_PREFNO from AJUSTE_CIERRE order by AJCI_PORC, AJCI_ID"));
        while (cur->next())
            out.push_back(cur->value(1).debugText() + QLatin1Char('/') + cur->value(2).debugText() + QLatin1Char('/') +
                          cur->value(3).debugText());
        return out;
    }
    // Table SIN_CLAVE, which has no key, with two equal rows (1, 'x') and then the
    // rows given; `admin` is a connection of its own to it.
    void createTableWithoutKey(const QStringList& moreRows = {}) {
        // admin is a fixture member, so tests keep querying the table through it after this setup.
        admin.Params() = rig.Quelmar.Params();
        admin.setConnected(true);
        admin.Execute(QStringLiteral("create table SIN_CLAVE (A integer, B varchar(10))"));
        // The two equal rows come first, so any statement matching a row by all its columns hits
        // both.
        for (const QString& row : QStringList{QStringLiteral("1, 'x'"), QStringLiteral("1, 'x'")} + moreRows)
            admin.Execute(QStringLiteral("insert into SIN_CLAVE values (%1)").arg(row));
    }
    int statementsLike(const QString& start) {
        // Counts recorded texts by their start; NothingToApplySendsNothing looks for texts
        // beginning with a space and then select.
        return int(std::count_if(sent.begin(), sent.end(), [&](const QString& s) { return s.startsWith(start); }));
    }

    // rig is declared before ds so it exists when ds, a reference to its adjustments dataset, is
    // bound; each rig is built for the engine of the current parameter.
    DataSetRig rig{GetParam()};
    TClientDataSet& ds = rig.adjustments();
    std::vector<QString> sent;
    std::vector<Failure> failures;
    TSQLConnection admin;
};

TEST_P(Applying, StatementTextsAreExact) {
    addRow(101, 19);
    addRow(102, 5);
    // Row 101 gets a new factor, a new row of rate 0 is added and row 102 is deleted, in that
    // order; the statements below follow the same order.
    ds.Open();
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(101)));
    ds.Edit();
    field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(7500));
    ds.Post();
    insertNew(0);
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(102)));
    ds.Delete();
    // Only the apply's own texts are counted from here.
    sent.clear();

    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    ASSERT_EQ(sent.size(), 3u);
    // The update sets only the changed column but finds the row by every column's old value, with
    // the null prefix compared as is null rather than through a parameter.
    EXPECT_EQ(sent[0], QStringLiteral("update \"AJUSTE_CIERRE\"  set\r\n"
                                      " \"AJCI_FACTOR\" = ?\r\n"
                                      "where\r\n"
                                      " \"AJCI_ID\" = ? and\r\n"
                                      " \"AJCI_FECINI\" = ? and\r\n"
                                      " \"AJCI_FECFIN\" = ? and\r\n"
                                      " \"AJCI_PORC\" = ? and\r\n"
                                      " \"AJCI_FACTOR\" = ? and\r\n"
                                      " \"AJCI_PREFNO\" is null\r\n"));
    // The insert lists just the five columns insertNew assigned; AJCI_PREFNO, never set, is left
    // out.
    EXPECT_EQ(sent[1], QStringLiteral("insert into \"AJUSTE_CIERRE\"\r\n"
                                      "  (\"AJCI_ID\", \"AJCI_FECINI\", \"AJCI_FECFIN\", \"AJCI_PORC\", \"AJCI_FACTOR\")\r\n"
                                      "values\r\n"
                                      "  (?, ?, ?, ?, ?)\r\n"));
    EXPECT_EQ(sent[2], QStringLiteral("delete from \"AJUSTE_CIERRE\" \r\n"
                                      "where\r\n"
                                      " \"AJCI_ID\" = ? and\r\n"
                                      " \"AJCI_FECINI\" = ? and\r\n"
                                      " \"AJCI_FECFIN\" = ? and\r\n"
                                      " \"AJCI_PORC\" = ? and\r\n"
                                      " \"AJCI_FACTOR\" = ? and\r\n"
                                      " \"AJCI_PREFNO\" is null\r\n"));
    // Ordered by rate: the new row (rate 0, factor 0.8000) first, then 101 with its factor now
    // 0.7500; 102 is gone.
    EXPECT_EQ(rowsInDatabase(), (std::vector<QString>{QStringLiteral("0.0000/0.8000/null"),
                                                      QStringLiteral("19.0000/0.7500/null")}));
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_TRUE(failures.empty());
}

TEST_P(Applying, NothingToApplySendsNothing) {
    addRow(1, 19);
    ds.Open();
    ds.Edit(); // untouched: abandoned, not posted
    // An edit with no change posts nothing, so the apply has no change to send and returns 0.
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    // Either nothing was prepared or only texts starting with a space and select, and no
    // transaction is left open.
    EXPECT_TRUE(sent.empty() || statementsLike(QStringLiteral(" select")) == int(sent.size()));
    EXPECT_FALSE(rig.Quelmar.InTransaction());
    // A closed dataset cannot apply at all: the call throws instead of returning a count.
    ds.Close();
    EXPECT_THROW(ds.ApplyUpdates(0), EDatabaseError);
}

TEST_P(Applying, NullSetAndNeverSetAreWrittenDifferently) {
    ds.Open();
    // First row through insertNew: five columns assigned, prefix never touched.
    insertNew(5, 0);
    ds.Insert();
    field(ds, "AJCI_ID").setAsInteger(0);
    field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(19));
    // Clear marks the prefix as explicitly set to null, unlike a field never assigned.
    field(ds, "AJCI_PREFNO").Clear();
    ds.Post();
    sent.clear();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    ASSERT_EQ(sent.size(), 2u);
    // The first insert's column list ends at AJCI_FACTOR, so the prefix is absent from it.
    EXPECT_TRUE(sent[0].contains(QStringLiteral("\"AJCI_FACTOR\")")));
    // The second lists the cleared prefix with the id and rate it set and leaves out the dates and
    // factor it never touched; two column sets give two texts.
    EXPECT_EQ(sent[1], QStringLiteral("insert into \"AJUSTE_CIERRE\"\r\n  (\"AJCI_ID\", \"AJCI_PORC\", \"AJCI_PREFNO\")\r\n"
                                      "values\r\n  (?, ?, ?)\r\n"));
    // Both rows came with key 0 in one transaction; the database gave each its own.
    EXPECT_EQ(rowsInDatabase().size(), 2u);
}

TEST_P(Applying, EachDistinctTextIsPreparedOncePerApply) {
    ds.Open();
    // Rates alternate 5 and 19, but every row sets the same columns, so all fifty share one text.
    for (int i = 0; i < 50; ++i)
        insertNew(i % 2 ? 5 : 19);
    sent.clear();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    // One prepare for fifty executions: the text is prepared once per apply and reused for each
    // row.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(rowsInDatabase().size(), 50u);
}

TEST_P(Applying, ValuesTravelOnlyAsParameters) {
    ds.Open();
    // Each prefix is four characters, the column's size, and holds quote, comment or keyword
    // characters that would change a statement if spliced into its text.
    for (const QString& prefix : {QStringLiteral("';--"), QStringLiteral("OR 1"), QStringLiteral("\"x\";")}) {
        ds.Insert();
        field(ds, "AJCI_ID").setAsInteger(0);
        field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(5));
        field(ds, "AJCI_PREFNO").setAsString(prefix);
        ds.Post();
    }
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    for (const QString& s : sent)
        EXPECT_FALSE(s.contains(QStringLiteral("--")) || s.contains(QStringLiteral("OR 1"))) << s.toStdString();
    const auto rows = rowsInDatabase();
    ASSERT_EQ(rows.size(), 3u);
    // The values arrive intact: debugText quotes text and doubles an inner quote, so ';-- reads
    // back as '';--'; the factor was never set and is null.
    EXPECT_TRUE(std::count(rows.begin(), rows.end(), QStringLiteral("5.0000/null/'';--'")) == 1);

    // And they find their rows again when changed.
    ds.Close();
    // Reopening reads the rows from the table again, so the delete below matches the stored prefix
    // through a parameter in its where clause.
    ds.Open();
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_PREFNO"), Value(QStringLiteral("';--"))));
    ds.Delete();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(rowsInDatabase().size(), 2u);
}

TEST_P(Applying, ARowChangedByAnotherUserFailsAndUnderZeroNothingStays) {
    // Rates 0 and 5 for the seeded rows and 19 for the new one, so rowsInDatabase lists them in
    // that order.
    addRow(101, 0);
    addRow(102, 5);
    ds.Open();
    insertNew(19, 0); // sent first: its change was made first
    for (int id : {101, 102}) {
        ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_ID"), Value(id)));
        ds.Edit();
        // Both edits change the factor, whose old value 0.8000 is part of each update's where
        // clause.
        field(ds, "AJCI_FACTOR").setAsCurrency(Currency::fromUnits(5000));
        ds.Post();
    }
    // Meanwhile somebody else changes row 101.
    TSQLConnection other;
    other.Params() = rig.Quelmar.Params();
    other.setConnected(true);
    // The factor of 101 changes in the table only, so the apply's update for 101 finds no row with
    // its old values.
    other.Execute(QStringLiteral("update AJUSTE_CIERRE set AJCI_FACTOR = 0.1 where AJCI_ID = 101"));
    const auto before = rowsInDatabase();

    // Under 0 the first failure stops the apply: the handler aborts, the apply's transaction is
    // rolled back and one failure is returned.
    EXPECT_EQ(ds.ApplyUpdates(0), 1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, QStringLiteral("Record not found or changed by another user"));
    EXPECT_EQ(failures[0].kind, UpdateKind::ukModify);
    EXPECT_EQ(rowsInDatabase(), before); // the insertion before it was rolled back
    EXPECT_EQ(statementsLike(QStringLiteral("update")), 1); // row 102 was never sent
    EXPECT_EQ(ds.ChangeCount(), 3); // every change still pending
}

TEST_P(Applying, UnderMinusOneTheRowsBeforeTheFailureAreCommitted) {
    ds.Open();
    insertNew(0);
    insertNew(7); // no such rate: the foreign key refuses it
    insertNew(19);
    // Under -1 the row before the failure is kept, but the handler's rrAbort still stops the apply
    // at the failing row, so rate 19 is not sent.
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    ASSERT_EQ(failures.size(), 1u);
    // Characters 19 to 38 of the message, just after its 18-character prefix, name the kind of key
    // violation.
    EXPECT_EQ(failures[0].message.mid(18, 20), QStringLiteral("violation of FOREIGN"));
    EXPECT_EQ(failures[0].kind, UpdateKind::ukInsert);
    EXPECT_EQ(rowsInDatabase(), (std::vector<QString>{QStringLiteral("0.0000/0.8000/null")}));
    EXPECT_EQ(ds.ChangeCount(), 2); // the failed row and the one never sent

    // Corrected, the same dataset applies the rest.
    ASSERT_TRUE(ds.Locate(QStringLiteral("AJCI_PORC"), Value(7)));
    ds.Edit();
    field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(5));
    ds.Post();
    // Both pending rows now go through under 0, and the log empties.
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(rowsInDatabase().size(), 3u);
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_P(Applying, WithoutAHandlerMinusOneSendsEveryRow) {
    // With no handler there is no response to abort, so under -1 every row is tried.
    rig.PAjuste.OnUpdateError = nullptr;
    ds.Open();
    insertNew(7);
    insertNew(0);
    insertNew(7);
    insertNew(19);
    // The two rate-7 rows fail and are counted; rates 0 and 19 are written and only the failures
    // stay pending.
    EXPECT_EQ(ds.ApplyUpdates(-1), 2);
    EXPECT_EQ(rowsInDatabase().size(), 2u);
    EXPECT_EQ(ds.ChangeCount(), 2);
}

TEST_P(Applying, APendingRowThatFailsToPostStopsTheApplySilently) {
    // A failing post is answered with daAbort, which reaches the caller of ApplyUpdates as EAbort.
    ds.OnPostError = [](TClientDataSet&, const EDatabaseError&, TDataAction& action) { action = TDataAction::daAbort; };
    ds.Open();
    insertNew(0);
    // This row is left in insert mode; ApplyUpdates must post it first.
    ds.Insert();
    field(ds, "AJCI_PORC").setAsCurrency(Currency::fromInteger(5)); // no key: required
    sent.clear();
    EXPECT_THROW(ds.ApplyUpdates(0), EAbort);
    // The post fails before any statement, so even the earlier valid insert is not sent, the
    // dataset stays in insert mode and the table stays empty.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(rowsInDatabase().empty());
}

TEST_P(Applying, AnUpdateHittingSeveralRowsRollsBackAtOnce) {
    // Rows (1,'x') twice and (2,'y'); the provider works on the keyless table through a plain
    // TSQLTable.
    createTableWithoutKey({QStringLiteral("2, 'y'")});

    TSQLTable source(&rig.Quelmar);
    source.TableName = QStringLiteral("SIN_CLAVE");
    TDataSetProvider provider(&source);
    std::vector<QString> messages;
    // This handler only records the message and leaves the response as the provider gave it.
    provider.OnUpdateError = [&](TDataSetProvider&, TClientDataSet&, const EUpdateError& e, UpdateKind,
                                 TResolverResponse&) { messages.push_back(e.message()); };
    TClientDataSet cds;
    cds.Provider = &provider;
    cds.Open();
    // Row (2,'y') is changed first and is unique, so its update alone would succeed.
    ASSERT_TRUE(cds.Locate(QStringLiteral("A"), Value(2)));
    cds.Edit();
    cds.FieldByName(QStringLiteral("B")).setAsString(QStringLiteral("z"));
    cds.Post();
    // Locate finds the first of the equal rows; its update matches both by their values.
    ASSERT_TRUE(cds.Locate(QStringLiteral("A"), Value(1)));
    cds.Edit();
    cds.FieldByName(QStringLiteral("B")).setAsString(QStringLiteral("w"));
    cds.Post();
    // The update hitting two rows fails and takes the whole apply with it, even under -1 and even
    // the successful update before it.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Update affected more than 1 record."));
    auto cur = admin.OpenCursor(QStringLiteral("select count(*) from SIN_CLAVE where B = 'x'"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0), Value(2)); // nothing of the apply stayed, not even the row before
    cur->close();
    // Both changes stay pending.
    EXPECT_EQ(cds.ChangeCount(), 2);
}

// The rows sent after the rollback are each committed on their own: they leave the
// change log, so the next apply does not write them a second time.
TEST_P(Applying, RowsAfterARollbackOfSeveralRowsAreWrittenOnce) {
    createTableWithoutKey();
    // Counts rows matching a condition through admin, closing each cursor before returning its
    // value.
    auto count = [&](const QString& where) {
        auto cur = admin.OpenCursor(QStringLiteral("select count(*) from SIN_CLAVE where ") + where);
        EXPECT_TRUE(cur->next());
        const Value v = cur->value(0);
        cur->close();
        return v;
    };

    TSQLTable source(&rig.Quelmar);
    source.TableName = QStringLiteral("SIN_CLAVE");
    TDataSetProvider provider(&source);
    int failures = 0;
    provider.OnUpdateError = [&](TDataSetProvider&, TClientDataSet&, const EUpdateError&, UpdateKind,
                                 TResolverResponse&) { ++failures; };
    TClientDataSet cds;
    cds.Provider = &provider;
    cds.Open();
    cds.Edit(); // the first of the two equal rows
    cds.FieldByName(QStringLiteral("B")).setAsString(QStringLiteral("w"));
    cds.Post();
    // An appended row, sent after the update fails.
    cds.Append();
    cds.FieldByName(QStringLiteral("A")).setAsInteger(3);
    cds.FieldByName(QStringLiteral("B")).setAsString(QStringLiteral("n"));
    cds.Post();

    // The update hits two rows and is rolled back; the appended row is then committed and written
    // once.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(count(QStringLiteral("A = 3")), Value(1));
    EXPECT_EQ(count(QStringLiteral("B = 'x'")), Value(2));
    EXPECT_EQ(cds.ChangeCount(), 1); // only the refused update waits

    // A second apply retries only the update, which fails again; A = 3 still counts once, so the
    // insert was not repeated.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(count(QStringLiteral("A = 3")), Value(1));
}

TEST_P(Applying, AQuerySourceHasNoTableToWriteTo) {
    addRow(1, 19);
    // The rig's query dataset reads through provider PRepArticulos from a select, in which the
    // provider finds no table name, as the message below shows.
    TClientDataSet& q = rig.query(QStringLiteral("select * from AJUSTE_CIERRE"));
    std::vector<QString> messages;
    rig.PRepArticulos.OnUpdateError = [&](TDataSetProvider&, TClientDataSet&, const EUpdateError& e, UpdateKind,
                                          TResolverResponse&) { messages.push_back(e.message()); };
    q.Open();
    q.Delete();
    // The delete fails with that message and the row stays in the table.
    EXPECT_EQ(q.ApplyUpdates(-1), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Unable to resolve records.  Table name not found."));
    EXPECT_EQ(rig.countAdjustments(), 1);
}

// An apply inside the connection's transaction: its rows are written there and stay
// in the change log until that transaction commits, so one rolled back afterwards
// leaves them pending, as if the apply had never run.
TEST_P(Applying, InTheConnectionsTransactionRowsLeaveTheChangeLogOnlyWhenItCommits) {
    ds.Open();
    insertNew(0);
    insertNew(19);
    // The apply writes inside the connection's transaction and returns 0, but its rows stay
    // pending while that transaction is open.
    rig.Quelmar.StartTransaction();
    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
    EXPECT_EQ(ds.ChangeCount(), 2);
    // Rolling back removes the rows from the table and leaves them pending in the log.
    rig.Quelmar.Rollback();
    EXPECT_TRUE(rowsInDatabase().empty());
    EXPECT_EQ(ds.ChangeCount(), 2);

    rig.Quelmar.StartTransaction();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.ChangeCount(), 2);
    // The commit is what clears the log: 2 pending before it, 0 after.
    rig.Quelmar.Commit();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(rowsInDatabase().size(), 2u);

    // A dataset gone before the commit is simply not told.
    {
        // A second dataset on the same provider deletes the first row inside a new transaction and
        // is destroyed before the commit.
        TClientDataSet gone;
        gone.Provider = &rig.PAjuste;
        gone.Open();
        gone.Delete();
        rig.Quelmar.StartTransaction();
        EXPECT_EQ(gone.ApplyUpdates(0), 0);
    }
    // The commit still keeps the delete: one of the two rows remains.
    rig.Quelmar.Commit();
    EXPECT_EQ(rowsInDatabase().size(), 1u);
}

// A failed batch inside the connection's transaction is undone as it would be in a
// transaction of its own (all of it under 0, from the failing row on under -1), and
// the transaction goes on with the work done in it before.
TEST_P(Applying, InTheConnectionsTransactionAFailedBatchUndoesOnlyItsOwnRows) {
    for (int maxErrors : {0, -1}) {
        SCOPED_TRACE(maxErrors);
        failures.clear();
        // A connection of its own empties the table so each round starts from nothing committed.
        TSQLConnection cleaner;
        cleaner.Params() = rig.Quelmar.Params();
        cleaner.Open();
        cleaner.Execute(QStringLiteral("delete from AJUSTE_CIERRE"));
        // Closing and reopening leaves no change of the previous round pending, as the counts
        // below require.
        ds.Close();
        ds.Open();
        rig.Quelmar.StartTransaction();
        // Work done in the transaction before the apply: row 900, rate 5, factor 0.5.
        rig.Quelmar.Execute(
            QStringLiteral("insert into AJUSTE_CIERRE values (900, '2026-05-23', '2026-05-23', 5, 0.5, null)"));
        insertNew(0);
        insertNew(7); // no such rate: the foreign key refuses it
        insertNew(19);
        // Rate 7 fails in either mode, so one failure is returned.
        EXPECT_EQ(ds.ApplyUpdates(maxErrors), 1);
        ASSERT_EQ(failures.size(), 1u);
        // The failure undoes only the apply's rows; the connection's transaction stays open.
        EXPECT_TRUE(rig.Quelmar.InTransaction());
        rig.Quelmar.Commit();
        const std::vector<QString> kept{QStringLiteral("0.0000/0.8000/null"), QStringLiteral("5.0000/0.5000/null")};
        // Under 0 only row 900 stays and all three changes are pending; under -1 the rate-0 row
        // before the failure stays too and two changes are pending.
        EXPECT_EQ(rowsInDatabase(), maxErrors == 0 ? std::vector<QString>{kept[1]} : kept);
        EXPECT_EQ(ds.ChangeCount(), maxErrors == 0 ? 3 : 2);
    }
}

TEST_P(Applying, InTheConnectionsTransactionAnUpdateHittingSeveralRowsLeavesTheTransactionOpen) {
    createTableWithoutKey();
    TSQLTable source(&rig.Quelmar);
    source.TableName = QStringLiteral("SIN_CLAVE");
    TDataSetProvider provider(&source);
    TClientDataSet cds;
    cds.Provider = &provider;
    cds.Open();
    rig.Quelmar.StartTransaction();
    // Earlier work in the same transaction, which the rollback below must take with it.
    rig.Quelmar.Execute(QStringLiteral("insert into SIN_CLAVE values (5, 'antes')"));
    cds.Edit(); // the first of the two equal rows
    cds.FieldByName(QStringLiteral("B")).setAsString(QStringLiteral("w"));
    cds.Post();
    // The update of the first equal row hits two rows and fails; no handler is set on this
    // provider.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    // The failed apply does not end the connection's transaction.
    ASSERT_TRUE(rig.Quelmar.InTransaction());
    rig.Quelmar.Rollback();
    // The transaction's earlier work went with it: nothing ran on its own meanwhile.
    auto cur = admin.OpenCursor(QStringLiteral("select count(*), sum(iif(B = 'x', 1, 0)) from SIN_CLAVE"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0), Value(2));
    EXPECT_EQ(cur->value(1), Value(2));
    cur->close();
    // The refused update stays pending.
    EXPECT_EQ(cds.ChangeCount(), 1);
}

// Runs every Applying test once per engine in kBothEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(, Applying, kBothEngines, engineName);

} // namespace
