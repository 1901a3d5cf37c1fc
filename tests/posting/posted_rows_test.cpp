// What a posting's rows become: the lines an unattended run prints for its
// scheduler's journal.

#include "posting/AmountText.h"
#include "posting/PostedRows.h"
#include "tests/fixtures/MemoryRowSource.h"
#include "tests/fixtures/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

Currency cents(qint64 c) { return Currency::fromUnits(c * 100); }

// A posting's result held in memory: a row source and the dataset over it.
struct Result {
    explicit Result(const std::vector<MemoryRowSource::Column>& columns) : source(QString(), columns) {
        dataSet.Provider = &source;
    }
    TClientDataSet& open() {
        dataSet.Open();
        return dataSet;
    }
    MemoryRowSource source;
    TClientDataSet dataSet;
};

const std::vector<MemoryRowSource::Column> kVoucherColumns{
    {QStringLiteral("FECHA"), FieldType::Date},        {QStringLiteral("PREFIJO"), FieldType::String, 4},
    {QStringLiteral("TIPO"), FieldType::String, 4},    {QStringLiteral("NUMERO"), FieldType::Integer},
    {QStringLiteral("FACTURAS"), FieldType::Integer},  {QStringLiteral("TOTAL"), FieldType::Decimal, 2},
    {QStringLiteral("EFECTIVO"), FieldType::Decimal, 2}, {QStringLiteral("TARJETA"), FieldType::Decimal, 2},
};

} // namespace

TEST(PostedRowsText, AHeadingThenOneTabSeparatedLinePerRowInFormsAProgramReads) {
    Result result(kVoucherColumns);
    result.source.addRow({QDate(2026, 12, 13), QStringLiteral("PV01"), QStringLiteral("VC"), 6, 4, cents(14347010),
                          cents(11477608), cents(2869402)});
    // A negative amount, a text holding a tab, and null fields.
    result.source.addRow({QDate(2026, 1, 2), QStringLiteral("P\tV"), QStringLiteral("VC"), 7, Value::null(),
                          Currency::fromUnits(-55000), cents(0), Value::null()});
    EXPECT_EQ(postedRowsText(result.open()),
              QStringLiteral("FECHA\tPREFIJO\tTIPO\tNUMERO\tFACTURAS\tTOTAL\tEFECTIVO\tTARJETA\n"
                             "2026-12-13\tPV01\tVC\t6\t4\t143470.10\t114776.08\t28694.02\n"
                             "2026-01-02\tP V\tVC\t7\t\t-5.50\t0.00\t\n"));
}

TEST(PostedRowsText, EveryDecimalOfItsColumnWhateverItsScale) {
    Result result({{QStringLiteral("PORC"), FieldType::Decimal, 4}, {QStringLiteral("UNIDADES"), FieldType::Decimal, 0}});
    result.source.addRow({Currency::fromUnits(8000), Currency::fromInteger(12)});
    EXPECT_EQ(postedRowsText(result.open()), QStringLiteral("PORC\tUNIDADES\n0.8000\t12\n"));
}

TEST(PostedRowsText, NothingAtAllWithoutRows) {
    Result result(kVoucherColumns);
    EXPECT_EQ(postedRowsText(result.open()), QString());
    EXPECT_EQ(postedRowsText(TClientDataSet()), QString());
}

TEST(AmountText, RoundsHalfAwayFromZeroAndGroupsTheWholePart) {
    EXPECT_EQ(amountText(Currency::fromUnits(12345), 2, QLatin1Char('.')), QStringLiteral("1.23"));
    EXPECT_EQ(amountText(Currency::fromUnits(12350), 2, QLatin1Char('.')), QStringLiteral("1.24"));
    EXPECT_EQ(amountText(Currency::fromUnits(-12350), 2, QLatin1Char('.')), QStringLiteral("-1.24"));
    EXPECT_EQ(amountText(Currency::fromUnits(-40), 2, QLatin1Char('.')), QStringLiteral("0.00"));
    EXPECT_EQ(amountText(Currency::fromUnits(25000), 0, QLatin1Char('.')), QStringLiteral("3"));
    EXPECT_EQ(amountText(Currency::fromUnits(12345675000), 2, QLatin1Char(','), QStringLiteral(".")),
              QStringLiteral("1.234.567,50"));
    EXPECT_EQ(amountText(Currency::fromUnits(-1234000), 2, QLatin1Char(','), QStringLiteral(".")),
              QStringLiteral("-123,40"));
    EXPECT_EQ(amountText(Currency::fromUnits(-1000000000), 1, QLatin1Char('.'), QStringLiteral(",")),
              QStringLiteral("-100,000.0"));
}
