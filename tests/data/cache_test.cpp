// The cache on a row source of its own: the row layout's encoding, packets on
// demand and changes applied, with no database anywhere in the program.

#include "data/DatabaseError.h"
#include "data/TClientDataSet.h"
#include "tests/fixtures/MemoryRowSource.h"

#include <gtest/gtest.h>

namespace {

// Checks the dataset cache with no database behind it: RowLayout encoding values into raw row
// blocks and refusing values a column cannot hold, then a TClientDataSet reading from a
// MemoryRowSource in packets and applying changes back to it. The RowBlocks tests build a packed
// layout from column descriptions and store and read values in a byte vector. CacheOnMemory points
// a dataset at a 2500-row source with 1000 rows per packet. errorOf runs a step and returns the
// message of the EDatabaseError it throws, or an empty string when it throws none.
QString errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const EDatabaseError& e) {
        return e.message();
    }
    return QString();
}

TEST(RowBlocks, EveryKindOfValueReadsBackAsItWasStored) {
    // One column per storage kind, in the order of kinds.
    std::vector<ColumnDesc> columns(10);
    const StorageKind kinds[] = {StorageKind::Int16,  StorageKind::Int32,     StorageKind::Int64,
                                 StorageKind::Float64, StorageKind::Date,     StorageKind::Time,
                                 StorageKind::Timestamp, StorageKind::FixedText, StorageKind::VarText,
                                 StorageKind::Boolean};
    for (int i = 0; i < 10; ++i) {
        columns[std::size_t(i)].name = QStringLiteral("C%1").arg(i);
        columns[std::size_t(i)].storage = kinds[i];
    }
    // Int64 with two places: -1234500 ten-thousandths is -123.45, which two places hold exactly.
    columns[2].scale = 2; // a decimal with two places
    // Fixed text of 5 pads 'AB' to five characters; variable text of 4 holds 'ñá'x', four
    // characters.
    columns[7].length = 5;
    columns[8].length = 4;
    const RowLayout layout = RowLayout::packed(columns);
    for (const ColumnDesc& c : layout.columns()) {
        // Each null indicator takes two bytes at an even offset inside the row.
        EXPECT_LE(c.nullOffset + 2, layout.rowSize()) << c.name.toStdString();
        EXPECT_EQ(c.nullOffset % 2, 0u) << c.name.toStdString();
    }

    const QDateTime stamp(QDate(1858, 11, 17), QTime(23, 59, 59, 999));
    // The limits of the two smaller integer kinds, the earliest date, a time of one millisecond
    // and a timestamp with milliseconds.
    const std::vector<Value> values = {Value(-32768), Value(2147483647), Value(Currency::fromUnits(-1234500)),
                                       Value(0.1), Value(QDate(1, 1, 1)), Value(QTime(0, 0, 0, 1)),
                                       Value(stamp), Value(QStringLiteral("AB")), Value(QStringLiteral("ñá'x")),
                                       Value(true)};
    // The block starts full of a non-zero filler, so what is read back must come from store.
    std::vector<std::byte> row(layout.rowSize(), std::byte{0x5a});
    for (int c = 0; c < 10; ++c)
        layout.store(row.data(), c, values[std::size_t(c)]);
    for (int c = 0; c < 10; ++c) {
        const Value expected = c == 7 ? Value(QStringLiteral("AB   ")) // fixed text keeps its blanks
                                      : values[std::size_t(c)];
        EXPECT_EQ(layout.value(row.data(), c), expected) << c;
    }
    // A decimal of two places reads as the same amount of ten-thousandths.
    EXPECT_EQ(layout.value(row.data(), 2), Value(Currency::fromUnits(-1234500)));

    for (int c = 0; c < 10; ++c) {
        // Odd columns store null and even ones unset; both read back as null.
        layout.store(row.data(), c, c % 2 ? Value::null() : Value::unset());
        EXPECT_TRUE(layout.value(row.data(), c).isNull()) << c;
    }
}

TEST(RowBlocks, AValueTheColumnCannotHoldIsRefusedAndTheBlockKeepsItsValue) {
    std::vector<ColumnDesc> columns(3);
    columns[0] = {QStringLiteral("SMALL"), {}, FieldType::SmallInt};
    columns[0].storage = StorageKind::Int16;
    columns[1] = {QStringLiteral("RATE"), {}, FieldType::Decimal};
    columns[1].storage = StorageKind::Int32;
    columns[1].scale = 2;
    columns[2] = {QStringLiteral("PREFIX"), {}, FieldType::String};
    columns[2].storage = StorageKind::VarText;
    columns[2].length = 4;
    // SMALL 16-bit, RATE 32-bit with two places, PREFIX of at most four characters.
    const RowLayout layout = RowLayout::packed(columns);
    std::vector<std::byte> row(layout.rowSize());
    layout.store(row.data(), 0, Value(7));
    layout.store(row.data(), 1, Value(Currency::fromInteger(19)));
    layout.store(row.data(), 2, Value(QStringLiteral("FV")));
    // Snapshot of the valid block; each refused store below must leave it byte for byte.
    const std::vector<std::byte> before = row;

    // 32768 is one past the largest 16-bit value, and text is not converted to a number.
    EXPECT_EQ(errorOf([&] { layout.store(row.data(), 0, Value(32768)); }), QStringLiteral("Invalid value for field 'SMALL'"));
    EXPECT_EQ(errorOf([&] { layout.store(row.data(), 0, Value(QStringLiteral("7"))); }),
              QStringLiteral("Invalid value for field 'SMALL'"));
    // Two places cannot hold a third without rounding it away.
    EXPECT_EQ(errorOf([&] { layout.store(row.data(), 1, Value(Currency::fromUnits(12345))); }),
              QStringLiteral("Invalid value for field 'RATE'"));
    // A value far beyond what 32 bits hold.
    EXPECT_EQ(errorOf([&] { layout.store(row.data(), 1, Value(qint64(INT64_MAX / 10))); }),
              QStringLiteral("Invalid value for field 'RATE'"));
    // Five characters for a column of four.
    EXPECT_EQ(errorOf([&] { layout.store(row.data(), 2, Value(QStringLiteral("FVXYZ"))); }),
              QStringLiteral("Invalid value for field 'PREFIX'"));
    EXPECT_EQ(row, before);
    EXPECT_EQ(layout.value(row.data(), 1), Value(Currency::fromInteger(19)));
}

class CacheOnMemory : public ::testing::Test {
protected:
    CacheOnMemory() {
        // Odd ids get name R<id>, even ids a null name.
        for (int id = 1; id <= 2500; ++id)
            source.addRow({Value(id), id % 2 ? Value(QStringLiteral("R%1").arg(id)) : Value::null()});
        ds.Provider = &source;
        // Each packet carries at most 1000 rows.
        ds.PacketRecords = 1000;
    }
    int currentId() const { return ds.FieldByName(QStringLiteral("ID")).AsInteger(); }
    MemoryRowSource source{QStringLiteral("T"),
                           {{QStringLiteral("ID"), FieldType::Integer, 0, true},
                            {QStringLiteral("NAME"), FieldType::String, 6}}};
    TClientDataSet ds;
};

TEST_F(CacheOnMemory, RowsArriveAPacketAtATimeAndLastTakesTheRestInOne) {
    ds.Open();
    // Opening fetches only the first packet.
    EXPECT_EQ(source.packetsSent(), 1);
    EXPECT_EQ(ds.RecordCount(), 1000);
    EXPECT_EQ(ds.FieldCount(), 2); // one field per column when none is declared
    // From row 1, moving 1000 lands on row 1001, which is in the second packet.
    EXPECT_EQ(ds.MoveBy(1000), 1000); // past the first packet: the next one comes
    EXPECT_EQ(source.packetsSent(), 2);
    EXPECT_EQ(currentId(), 1001);
    // Last fetches the remaining 500 rows in one packet, the third.
    ds.Last();
    EXPECT_EQ(source.packetsSent(), 3);
    EXPECT_EQ(ds.RecordCount(), 2500);
    EXPECT_EQ(currentId(), 2500);
    // Id 2500 is even, so its name is null.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("NAME")).IsNull());

    // Opening again starts from the first row.
    ds.Close();
    ds.Open();
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("R1"));
}

TEST_F(CacheOnMemory, AppliedChangesReachTheRowsAndARowChangedMeanwhileKeepsTheWholeBatchPending) {
    ds.Open();
    // Row 1 renamed, row 2 deleted, and a new row of id 9000 appended with no name.
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("UNO"));
    ds.Post();
    ds.Next();
    ds.Delete(); // id 2
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).setAsInteger(9000);
    ds.Post();
    EXPECT_EQ(ds.ApplyUpdates(0), 0);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(source.rowCount(), 2500);
    // Integers come back from the source as 64-bit values.
    EXPECT_EQ(source.row(0), (std::vector<Value>{Value(qint64(1)), Value(QStringLiteral("UNO"))}));
    // Row 2 is gone, so index 1 holds id 3; the count stays 2500 with 9000 at the end.
    EXPECT_EQ(source.row(1)[0], Value(qint64(3)));
    EXPECT_EQ(source.row(2499), (std::vector<Value>{Value(qint64(9000)), Value::null()}));

    // Someone else changed row 3 since it was read: its change fails, and with no
    // failure allowed nothing of the batch is kept.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("OTRO"));
    ds.Post();
    ds.Next();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("TRES"));
    ds.Post();
    // The source is replaced in place, keeping the address ds.Provider holds, by a copy whose row
    // of id 3 now has name X.
    MemoryRowSource changed = source;
    source = MemoryRowSource(QStringLiteral("T"), {{QStringLiteral("ID"), FieldType::Integer, 0, true},
                                                   {QStringLiteral("NAME"), FieldType::String, 6}});
    for (int r = 0; r < changed.rowCount(); ++r)
        source.addRow(r == 1 ? std::vector<Value>{Value(3), Value(QStringLiteral("X"))} : changed.row(r));
    // The change to row 3 finds X instead of R3 and fails; under 0 the rename of row 1 is not kept
    // either.
    EXPECT_EQ(ds.ApplyUpdates(0), 1);
    EXPECT_EQ(ds.ChangeCount(), 2);
    EXPECT_EQ(source.row(0)[1], Value(QStringLiteral("UNO")));
    // Any number of failures allowed: the row that can be written is, the other stays pending.
    EXPECT_EQ(ds.ApplyUpdates(-1), 1);
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_EQ(source.row(0)[1], Value(QStringLiteral("OTRO")));
    EXPECT_EQ(source.row(1)[1], Value(QStringLiteral("X")));
}

} // namespace
