// What a posting's rows become: the lines an unattended run prints for its
// scheduler's journal, and the sentence the preview shows a person.

#include "data/FormatSettings.h"
#include "posting/PostedRows.h"
#include "posting/PostingSummary.h"
#include "tests/fixtures/MemoryRowSource.h"
#include "tests/fixtures/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Currency keeps 10000 units per whole, so cents(14347010) is 143470.10.
Currency cents(qint64 c) { return Currency::fromUnits(c * 100); }

// A posting's result held in memory: a row source and the dataset over it.
struct Result {
    // The dataset reads through a pointer to source. source is declared first, so it is built
    // before dataSet and destroyed after it.
    explicit Result(const std::vector<MemoryRowSource::Column>& columns) : source(QString(), columns) {
        dataSet.Provider = &source;
    }
    // Opens the dataset and hands it back, so tests can pass result.open() straight to the
    // functions under test.
    TClientDataSet& open() {
        dataSet.Open();
        return dataSet;
    }
    MemoryRowSource source;
    TClientDataSet dataSet;
};

// Decimal columns carry their scale as the third value and string columns their size.
const std::vector<MemoryRowSource::Column> kVoucherColumns{
    {QStringLiteral("FECHA"), FieldType::Date},        {QStringLiteral("PREFIJO"), FieldType::String, 4},
    {QStringLiteral("TIPO"), FieldType::String, 4},    {QStringLiteral("NUMERO"), FieldType::Integer},
    {QStringLiteral("FACTURAS"), FieldType::Integer},  {QStringLiteral("TOTAL"), FieldType::Decimal, 2},
    {QStringLiteral("EFECTIVO"), FieldType::Decimal, 2}, {QStringLiteral("TARJETA"), FieldType::Decimal, 2},
};

// Tests here change the process-wide format settings; TearDown restores the ones saved when the
// fixture was made.
class PostingSummaryText : public ::testing::Test {
protected:
    void TearDown() override { FormatSettings::setCurrent(saved); }
    const FormatSettings saved = FormatSettings::current();
};

} // namespace

TEST(PostedRowsText, AHeadingThenOneTabSeparatedLinePerRowInFormsAProgramReads) {
    Result result(kVoucherColumns);
    result.source.addRow({QDate(2026, 12, 13), QStringLiteral("PV01"), QStringLiteral("VC"), 6, 4, cents(14347010),
                          cents(11477608), cents(2869402)});
    // A negative amount, a text holding a tab, and null fields.
    result.source.addRow({QDate(2026, 1, 2), QStringLiteral("P\tV"), QStringLiteral("VC"), 7, Value::null(),
                          Currency::fromUnits(-55000), cents(0), Value::null()});
    // Dates come out as ISO and amounts use a point with every digit of the scale. The tab inside
    // "P\tV" becomes a space so it cannot split a column, nulls print as empty, and -55000 units
    // prints as -5.50.
    EXPECT_EQ(postedRowsText(result.open()),
              QStringLiteral("FECHA\tPREFIJO\tTIPO\tNUMERO\tFACTURAS\tTOTAL\tEFECTIVO\tTARJETA\n"
                             "2026-12-13\tPV01\tVC\t6\t4\t143470.10\t114776.08\t28694.02\n"
                             "2026-01-02\tP V\tVC\t7\t\t-5.50\t0.00\t\n"));
}

TEST(PostedRowsText, EveryDecimalOfItsColumnWhateverItsScale) {
    Result result({{QStringLiteral("PORC"), FieldType::Decimal, 4}, {QStringLiteral("UNIDADES"), FieldType::Decimal, 0}});
    result.source.addRow({Currency::fromUnits(8000), Currency::fromInteger(12)});
    // Scale 4 turns 8000 units into 0.8000, and scale 0 turns 12 into 12 with no separator.
    EXPECT_EQ(postedRowsText(result.open()), QStringLiteral("PORC\tUNIDADES\n0.8000\t12\n"));
}

TEST(PostedRowsText, NothingAtAllWithoutRows) {
    Result result(kVoucherColumns);
    // With no rows there is no heading either, and the same holds for a dataset that was never
    // opened.
    EXPECT_EQ(postedRowsText(result.open()), QString());
    EXPECT_EQ(postedRowsText(TClientDataSet()), QString());
}

TEST(CurrencyText, RoundsHalfAwayFromZeroAndGroupsTheWholePart) {
    // 12345 units is 1.2345, which gives 1.23; 1.2350 rounds away from zero to 1.24, or -1.24 when
    // negative. -0.004 rounds to zero and prints with no minus sign.
    EXPECT_EQ(Currency::fromUnits(12345).toText(2, QLatin1Char('.')), QStringLiteral("1.23"));
    EXPECT_EQ(Currency::fromUnits(12350).toText(2, QLatin1Char('.')), QStringLiteral("1.24"));
    EXPECT_EQ(Currency::fromUnits(-12350).toText(2, QLatin1Char('.')), QStringLiteral("-1.24"));
    EXPECT_EQ(Currency::fromUnits(-40).toText(2, QLatin1Char('.')), QStringLiteral("0.00"));
    // At scale 0, 2.5 rounds to 3; the third argument is the grouping separator, applied every
    // three whole digits.
    EXPECT_EQ(Currency::fromUnits(25000).toText(0, QLatin1Char('.')), QStringLiteral("3"));
    EXPECT_EQ(Currency::fromUnits(12345675000).toText(2, QLatin1Char(','), QStringLiteral(".")),
              QStringLiteral("1.234.567,50"));
    EXPECT_EQ(Currency::fromUnits(-1234000).toText(2, QLatin1Char(','), QStringLiteral(".")),
              QStringLiteral("-123,40"));
    EXPECT_EQ(Currency::fromUnits(-1000000000).toText(1, QLatin1Char('.'), QStringLiteral(",")),
              QStringLiteral("-100,000.0"));
}

TEST_F(PostingSummaryText, TheSummarySumsTheColumnsInTheWorkstationsNumberFormat) {
    // The Colombian locale uses a decimal comma and groups with points. The totals are 143470.10 +
    // 65909.09 = 209379.19 for the total, 114776.08 + 55950.86 = 170726.94 for cash and 28694.02 +
    // 9958.23 = 38652.25 for card, over 2 rows and 4 + 3 = 7 invoices.
    FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale(QLocale::Spanish, QLocale::Colombia)));
    Result result(kVoucherColumns);
    result.source.addRow({QDate(2026, 12, 13), QStringLiteral("PV01"), QStringLiteral("VC"), 6, 4, cents(14347010),
                          cents(11477608), cents(2869402)});
    result.source.addRow({QDate(2026, 12, 13), QStringLiteral("PV02"), QStringLiteral("VC"), 7, 3, cents(6590909),
                          cents(5595086), cents(995823)});
    EXPECT_EQ(postingSummary(result.open()), QStringLiteral("Se contabilizarían 2 comprobantes con 7 facturas por "
                                                            "209.379,19 (efectivo 170.726,94, tarjeta 38.652,25)."));
}

TEST_F(PostingSummaryText, TheSummaryLeavesOutWhatTheResultLacksAndNamesOneInTheSingular) {
    // Default settings print 1234.50 as 1,234.50, with a decimal point and comma grouping.
    FormatSettings::setCurrent(FormatSettings{});
    Result withoutSplit({{QStringLiteral("NUMERO"), FieldType::Integer},
                         {QStringLiteral("FACTURAS"), FieldType::Integer},
                         {QStringLiteral("TOTAL"), FieldType::Decimal, 2}});
    withoutSplit.source.addRow({1, 1, cents(123450)});
    // With no EFECTIVO or TARJETA column, the split in brackets is dropped, and one row with one
    // invoice uses the singular forms.
    EXPECT_EQ(postingSummary(withoutSplit.open()), QStringLiteral("Se contabilizaría 1 comprobante con 1 factura por 1,234.50."));

    Result cashOnly({{QStringLiteral("NUMERO"), FieldType::Integer}, {QStringLiteral("EFECTIVO"), FieldType::Decimal, 2}});
    cashOnly.source.addRow({1, cents(100)});
    cashOnly.source.addRow({2, Value::null()});
    // Without FACTURAS or TOTAL, only the count and the cash remain; the null cash amount adds
    // nothing, so the sum stays 1.00 while both rows are counted.
    EXPECT_EQ(postingSummary(cashOnly.open()), QStringLiteral("Se contabilizarían 2 comprobantes (efectivo 1.00)."));
}
