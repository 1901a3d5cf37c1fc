// Opening cached datasets, packets and fetching on demand, filter and locate.

#include "data/DataSetMessages.h"
#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "tests/fixtures/DataSetRig.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/MemoryRig.h"
#include "tests/fixtures/OnBothEngines.h"

#include <gtest/gtest.h>

namespace {

// Sets the shared short date format to year first; DateText and date filters read it.
void useYearFirstDates() {
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("yyyy/MM/dd");
    FormatSettings::setCurrent(s);
}

// Packets come from the real engine.
class Packets : public OnBothEngines {
protected:
    // Runs the engine set-up, then fixes the date format for every packet test.
    void SetUp() override {
        OnBothEngines::SetUp();
        useYearFirstDates();
    }
};

// A packet is 1000 rows: 999 fit in the first, so the provider meets the end and closes TAjuste
// during Open.
TEST_P(Packets, FewerRowsThanAPacketCloseTheCursorAtOnce) {
    DataSetRig rig(GetParam());
    rig.fillAdjustments(999);
    TClientDataSet& ds = rig.adjustments();
    ds.Open();
    EXPECT_FALSE(rig.TAjuste.Active());
    EXPECT_EQ(ds.RecordCount(), 999);
}

TEST_P(Packets, AFullPacketKeepsTheCursorOpenUntilTheNextFetchOrTheClosing) {
    DataSetRig rig(GetParam());
    rig.fillAdjustments(1000);
    TClientDataSet& ds = rig.adjustments();
    ds.Open();
    EXPECT_TRUE(rig.TAjuste.Active());
    EXPECT_EQ(ds.RecordCount(), 1000);
    // From row 1 to row 1000 is 999 moves, all inside the fetched packet, so no fetch happens.
    EXPECT_EQ(ds.MoveBy(999), 999);
    EXPECT_TRUE(rig.TAjuste.Active());
    ds.Next(); // past the last fetched row: asks for more, gets none
    EXPECT_TRUE(ds.Eof());
    EXPECT_FALSE(rig.TAjuste.Active());

    ds.Close();
    ds.Open();
    // Reopening fetches the first packet again and leaves the cursor open once more.
    EXPECT_TRUE(rig.TAjuste.Active());
    ds.Close(); // the closing resets the provider, which lets go of the cursor
    EXPECT_FALSE(rig.TAjuste.Active());
}

TEST_P(Packets, MovingPastTheFirstPacketFetchesTheNext) {
    DataSetRig rig(GetParam());
    rig.fillAdjustments(1001);
    TClientDataSet& ds = rig.adjustments();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1000);
    EXPECT_TRUE(ds.IsEmpty() == false);
    // Row 1001 lies in a second packet of one row; fetching it reaches the end, so the cursor
    // closes.
    EXPECT_EQ(ds.MoveBy(1000), 1000);
    EXPECT_EQ(ds.RecordCount(), 1001);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 1001);
    EXPECT_FALSE(rig.TAjuste.Active());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST_P(Packets, LastFetchesEverythingInOneRequest) {
    DataSetRig rig(GetParam());
    rig.fillAdjustments(2500);
    TClientDataSet& ds = rig.adjustments();
    ds.Open();
    ds.Last();
    // Eof is expected true right after Last.
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecordCount(), 2500);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 2500);
    EXPECT_FALSE(rig.TAjuste.Active());
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 1);
}

TEST_P(Packets, OpeningConnectsWithTheListHeldAtThatMoment) {
    DataSetRig rig(GetParam());
    // The connection stays down until a dataset opens.
    EXPECT_FALSE(rig.Quelmar.Connected());
    TClientDataSet& ds = rig.query(QStringLiteral("SELECT DISTINCT TAIV_PORC FROM TARIFA_IVA"));
    ds.Open();
    EXPECT_TRUE(rig.Quelmar.Connected());
    ASSERT_EQ(ds.FieldCount(), 1);
    EXPECT_EQ(ds.Fields(0)->FieldName, QStringLiteral("TAIV_PORC"));
    // The field's Name is CRepArticulos followed by the column name.
    EXPECT_EQ(ds.Fields(0)->Name, QStringLiteral("CRepArticulosTAIV_PORC"));
    EXPECT_EQ(ds.RecordCount(), 3);

    TClientDataSet other;
    other.Provider = &rig.PRepArticulos;
    rig.Quelmar.setConnected(false);
    // The connection reads its Database parameter at Open, so pointing it at a file that does not
    // exist makes the next Open fail.
    rig.Quelmar.Params().setValue(QStringLiteral("Database"), rig.db.root() + QStringLiteral("/nada.fdb"));
    // rdb$database is the Firebird one-row system table.
    other.CommandText = QStringLiteral("select 1 from rdb$database");
    EXPECT_TRUE(errorOf([&] { other.Open(); }).startsWith(QStringLiteral("SQL Server Error: ")));
    EXPECT_FALSE(other.Active());
}

TEST_P(Packets, ProvidersGuardTheirSourcesText) {
    DataSetRig rig(GetParam());
    rig.fillAdjustments(1500);
    // No command text for a provider without the option.
    rig.CAjuste.CommandText = QStringLiteral("select * from AJUSTE_CIERRE");
    EXPECT_EQ(errorOf([&] { rig.CAjuste.Open(); }), QStringLiteral("CommandText changes are not allowed"));
    EXPECT_FALSE(rig.CAjuste.Active());

    // Two cached datasets share the free query: while the first keeps its cursor
    // open, the second cannot change the text.
    TClientDataSet& first = rig.query(QStringLiteral("select * from AJUSTE_CIERRE"));
    first.Open();
    ASSERT_TRUE(rig.SQLQuery1.Active());
    TClientDataSet second;
    second.Provider = &rig.PRepArticulos;
    second.CommandText = QStringLiteral("SELECT DISTINCT TAIV_PORC FROM TARIFA_IVA");
    EXPECT_EQ(errorOf([&] { second.Open(); }), QStringLiteral("Cannot perform this operation on an open dataset"));
    // Closing the first dataset frees the query, so the second may set its text.
    first.Close();
    second.Open();
    EXPECT_EQ(second.RecordCount(), 3);

    TClientDataSet orphan;
    // A dataset with neither provider nor packet cannot open.
    EXPECT_EQ(errorOf([&] { orphan.Open(); }), QStringLiteral("Missing data provider or data packet"));
}

TEST_P(Packets, DeclaredFieldsMustMatchTheirColumns) {
    DataSetRig rig(GetParam());
    // Builds a fresh named dataset on PAjuste, lets declare add fields, and returns the text of
    // the Open error.
    auto openWith = [&](auto declare) {
        TClientDataSet ds;
        ds.Name = QStringLiteral("CPrueba");
        ds.Provider = &rig.PAjuste;
        declare(ds);
        return errorOf([&] { ds.Open(); });
    };
    EXPECT_EQ(openWith([](TClientDataSet& ds) {
                  ds.declareField(QStringLiteral("NO_HAY"), FieldType::Integer, 0, false, QStringLiteral("No hay"));
              }),
              QStringLiteral("Field 'No hay' not found"));
    EXPECT_EQ(openWith([](TClientDataSet& ds) { ds.declareField(QStringLiteral("AJCI_FECINI"), FieldType::Integer); }),
              QStringLiteral("Type mismatch for field 'AJCI_FECINI', expecting: Integer actual: Date"));
    EXPECT_EQ(openWith([](TClientDataSet& ds) {
                  ds.declareField(QStringLiteral("AJCI_PORC"), FieldType::Decimal, 2, false, QStringLiteral("Porc"));
              }),
              QStringLiteral("Size mismatch for field 'Porc', expecting: 2 actual: 4"));
    // A text column shorter than the declared field shrinks the field.
    TClientDataSet ds;
    ds.Provider = &rig.PAjuste;
    // Declared as 10 characters, the field is cut to the column's 4 on Open.
    TField& prefix = ds.declareField(QStringLiteral("AJCI_PREFNO"), FieldType::String, 10);
    ds.Open();
    EXPECT_EQ(prefix.Size(), 4);
    EXPECT_FALSE(rig.TAjuste.Active()); // no failed opening leaves the source open
}

// Runs every Packets test once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(, Packets, kBothEngines, engineName);

struct Filtering : ::testing::Test {
    // Year-first dates make DateText produce the yyyy/MM/dd text the filters below use.
    void SetUp() override { useYearFirstDates(); }
};

TEST_F(Filtering, ADateFilterShowsOnlyThatDay) {
    MemoryRig rig;
    rig.addAdjustment(1, QDate(2026, 5, 22), Currency::fromInteger(19), Currency::fromUnits(8000));
    rig.addAdjustment(2, QDate(2026, 5, 23), Currency::fromInteger(19), Currency::fromUnits(8000));
    rig.addAdjustment(3, QDate(2026, 5, 23), Currency::fromInteger(5), Currency::fromUnits(8000));
    rig.addAdjustment(4, QDate(2026, 5, 24), Currency::fromInteger(0), Currency::fromUnits(8000));
    TClientDataSet& ds = rig.adjustments();
    // The filter is set before Open and takes effect when the dataset opens; the cursor starts on
    // id 2, the first row shown.
    ds.setFilter(QStringLiteral("AJCI_FECINI = ") + SqlQuoted(DateText(QDate(2026, 5, 23))));
    ds.setFiltered(true);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 2);
    // Hidden rows are never found.
    EXPECT_FALSE(ds.Locate(QStringLiteral("AJCI_ID"), Value(4)));
    // A failed Locate leaves the cursor where it was.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 2);

    // The filter stays in force across closing and opening.
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);

    ds.setFilter(QStringLiteral("AJCI_FECINI = '2026/01/01'"));
    // Changing the text of an active filter applies it at once.
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    ds.setFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST_F(Filtering, DatesFollowTheWorkstationsOrder) {
    FormatSettings dayFirst;
    dayFirst.shortDateFormat = QStringLiteral("dd/MM/yy");
    FormatSettings::setCurrent(dayFirst);
    EXPECT_EQ(DateText(QDate(2026, 5, 6)), QStringLiteral("06/05/2026")); // four-digit year always

    MemoryRig rig;
    rig.addAdjustment(1, QDate(2026, 5, 6), Currency::fromInteger(19), Currency::fromUnits(8000));
    rig.addAdjustment(2, QDate(2026, 6, 5), Currency::fromInteger(19), Currency::fromUnits(8000));
    TClientDataSet& ds = rig.adjustments();
    // Turning filtering on before the text is set also works; both take effect at Open.
    ds.setFiltered(true);
    // Read day first, 06/05/2026 is 6 May, so only id 1 matches, not id 2 on 5 June.
    ds.setFilter(QStringLiteral("AJCI_FECINI = '06/05/2026'"));
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 1);

    // Filter text is parsed when set, so a date out of the workstation's order or an unknown field
    // fails here.
    EXPECT_EQ(errorOf([&] { ds.setFilter(QStringLiteral("AJCI_FECINI = '2026/05/06'")); }),
              QStringLiteral("'2026/05/06' is not a valid date"));
    EXPECT_EQ(ds.Filter(), QStringLiteral("AJCI_FECINI = '06/05/2026'")); // the failed text is not kept
    EXPECT_EQ(errorOf([&] { ds.setFilter(QStringLiteral("NO_HAY = 1")); }), QStringLiteral("Field 'NO_HAY' not found"));
}

TEST_F(Filtering, LocateComparesInTheFieldsType) {
    MemoryRig rig;
    rig.addAdjustment(1, QDate(2026, 5, 23), Currency::fromInteger(5), Currency::fromUnits(8000), QStringLiteral("PV"));
    rig.addAdjustment(2, QDate(2026, 5, 23), Currency::fromInteger(19), Currency::fromUnits(8000), QStringLiteral("pv"));
    TClientDataSet& ds = rig.adjustments();
    ds.Open();
    // The integer 19 is compared as the currency percentage, matching id 2.
    EXPECT_TRUE(ds.Locate(QStringLiteral("AJCI_PORC"), Value(19)));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 2);
    EXPECT_TRUE(ds.Locate(QStringLiteral("AJCI_PREFNO"), Value(QStringLiteral("PV"))));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 1);
    EXPECT_FALSE(ds.Locate(QStringLiteral("AJCI_PREFNO"), Value(QStringLiteral("P")))); // whole values only
    EXPECT_FALSE(ds.Locate(QStringLiteral("AJCI_PORC"), Value(7)));
    // After the failed Locate the cursor stays on id 1.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AJCI_ID")).AsInteger(), 1);
}

} // namespace
