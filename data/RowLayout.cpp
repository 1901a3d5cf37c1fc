/*
 * Reads and writes single column values in a row block at the offsets a layout's ColumnDesc
 * entries give, and builds such layouts for sources that fill their own blocks. packed() gives
 * each column an aligned offset with a 16-bit null flag after it. value() decodes a column into a
 * Value, and store() encodes one after checking its kind and range. Scaled integer columns meet
 * Currency through toCurrency and scaledOf, which convert between a column's scale and Currency's
 * four decimals.
 */
#include "data/RowLayout.h"

#include "data/DataSetMessages.h"
#include "data/DatabaseError.h"
#include "data/RowEncoding.h"

#include <QDateTime>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Copies sizeof(T) bytes out with memcpy rather than casting the pointer, so an offset the
// database chose is read correctly whatever its alignment for T.
template <typename T> T readAt(const std::byte* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void writeAt(std::byte* p, T v) { std::memcpy(p, &v, sizeof v); }

qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

constexpr int kCurrencyDecimals = 4;

// A scaled integer of any scale as ten-thousandths; more than 4 decimals are
// rounded half away from zero.
Currency toCurrency(qint64 raw, int scale) {
    // Example at scale 2: raw 12345 (123.45) gives shift 2 and 1234500 units. At scale 6, raw
    // 1234567 gives divisor 100, q 12345 and r 67 >= 50, so 12346; raw -1234550 gives r -50 <=
    // -50, so -12346.
    const int shift = kCurrencyDecimals - scale; // digits to add (>0) or drop (<0)
    if (shift >= 0)
        return Currency::fromUnits(raw * pow10(shift));
    const qint64 divisor = pow10(-shift);
    const qint64 q = raw / divisor;
    const qint64 r = raw % divisor;
    const qint64 half = divisor / 2;
    return Currency::fromUnits(q + (r >= half ? 1 : r <= -half ? -1 : 0));
}

// The scaled integer a value takes in a column of that scale, if it is a number
// the column can hold without losing digits.
std::optional<qint64> scaledOf(const Value& v, int scale) {
    // A plain integer is multiplied by 10^scale, and the bounds test refuses any that would
    // overflow qint64 instead of letting it wrap. A double or any other kind yields nullopt, so
    // store() refuses it for an integer column.
    if (v.holds<qint64>()) {
        const qint64 factor = pow10(scale);
        const qint64 i = v.get<qint64>();
        if (factor > 1 && (i > INT64_MAX / factor || i < INT64_MIN / factor))
            return std::nullopt;
        return i * factor;
    }
    if (!v.holds<Currency>())
        return std::nullopt;
    const qint64 units = v.get<Currency>().units;
    if (scale >= kCurrencyDecimals)
        return units * pow10(scale - kCurrencyDecimals);
    // With fewer decimals than Currency, only an exact division is accepted. At scale 2, 12500
    // units (1.25) give 125, while 12345 units (1.2345) leave a remainder of 45 and give nullopt.
    const qint64 divisor = pow10(kCurrencyDecimals - scale);
    if (units % divisor != 0)
        return std::nullopt;
    return units / divisor;
}

// Bytes the value itself occupies; a VarText adds its 2-byte length prefix to its text length.
unsigned valueBytes(const ColumnDesc& c) {
    switch (c.storage) {
    case StorageKind::Int16: return 2;
    case StorageKind::Int32:
    case StorageKind::Float32:
    case StorageKind::Date:
    case StorageKind::Time: return 4;
    case StorageKind::Int64:
    case StorageKind::Float64:
    case StorageKind::Timestamp: return 8;
    case StorageKind::Boolean: return 1;
    case StorageKind::VarText: return c.length + 2;
    case StorageKind::FixedText:
    case StorageKind::Bytes: return c.length;
    }
    return c.length;
}

// VarText aligns to 2 for its 16-bit length prefix; Timestamp takes the default 4, since it is two
// 32-bit halves.
unsigned alignmentOf(const ColumnDesc& c) {
    switch (c.storage) {
    case StorageKind::FixedText:
    case StorageKind::Bytes:
    case StorageKind::Boolean: return 1;
    case StorageKind::VarText:
    case StorageKind::Int16: return 2;
    case StorageKind::Int64:
    case StorageKind::Float64: return 8;
    default: return 4;
    }
}

// Rounds at up to a multiple of alignment: alignUp(5, 4) is 8, and alignUp(8, 4) stays 8.
unsigned alignUp(unsigned at, unsigned alignment) { return (at + alignment - 1) / alignment * alignment; }

} // namespace

RowLayout RowLayout::packed(std::vector<ColumnDesc> columns) {
    unsigned at = 0;
    for (ColumnDesc& c : columns) {
        // Integer and boolean lengths follow from their storage, so only floats, dates, text and
        // bytes keep the length the caller set.
        if (c.storage == StorageKind::Int16 || c.storage == StorageKind::Int32 ||
            c.storage == StorageKind::Int64 || c.storage == StorageKind::Boolean)
            c.length = valueBytes(c);
        // Example, an Int16 then an Int64: the first lies at 0 with its flag at 2, and at becomes
        // 4. The second aligns to 8 with its flag at 16, at becomes 18, and the row size rounds up
        // to 24, a multiple of the widest alignment, 8.
        c.offset = alignUp(at, alignmentOf(c));
        c.nullOffset = alignUp(c.offset + valueBytes(c), 2);
        at = c.nullOffset + 2;
    }
    return RowLayout(std::move(columns), alignUp(at, 8));
}

// A linear scan; when two names differ only in case, the first column wins.
int RowLayout::indexOf(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RowLayout::isNull(const std::byte* row, int column) const {
    return readAt<short>(row + columns_[column].nullOffset) != 0;
}

Value RowLayout::value(const std::byte* row, int column) const {
    const ColumnDesc& c = columns_[column];
    if (isNull(row, column))
        return Value::null();
    const std::byte* p = row + c.offset;
    switch (c.storage) {
    case StorageKind::Int16:
    case StorageKind::Int32:
    case StorageKind::Int64: {
        const qint64 raw = c.storage == StorageKind::Int16   ? readAt<qint16>(p)
                           : c.storage == StorageKind::Int32 ? readAt<qint32>(p)
                                                             : readAt<qint64>(p);
        // A positive scale marks a decimal, handed out as Currency; scale 0 gives the raw integer.
        return c.scale > 0 ? Value(toCurrency(raw, c.scale)) : Value(raw);
    }
    // Float32 is widened to double, the same kind store() demands for both float columns.
    case StorageKind::Float32: return Value(double(readAt<float>(p)));
    case StorageKind::Float64: return Value(readAt<double>(p));
    case StorageKind::Date: return Value(rowenc::dateOf(readAt<std::int32_t>(p)));
    case StorageKind::Time: return Value(rowenc::timeOf(readAt<std::uint32_t>(p)));
    case StorageKind::Timestamp:
        return Value(QDateTime(rowenc::dateOf(readAt<std::int32_t>(p)), rowenc::timeOf(readAt<std::uint32_t>(p + 4))));
    case StorageKind::FixedText:
        return Value(QString::fromLatin1(reinterpret_cast<const char*>(p), qsizetype(c.length)));
    case StorageKind::VarText: {
        // The 16-bit prefix that store() wrote gives how many of the following bytes are text.
        const auto len = readAt<quint16>(p);
        return Value(QString::fromLatin1(reinterpret_cast<const char*>(p + 2), len));
    }
    case StorageKind::Boolean: return Value(readAt<unsigned char>(p) != 0);
    case StorageKind::Bytes: break;
    }
    // Blobs and arrays: the row holds only the 8-byte id, which is what a value gives.
    return Value(QByteArray(reinterpret_cast<const char*>(p), qsizetype(c.length)));
}

void RowLayout::store(std::byte* row, int column, const Value& v) const {
    const ColumnDesc& c = columns_[column];
    // The value bytes are left as they were; only the flag marks the column null.
    if (!v.isSet() || v.isNull()) {
        writeAt<short>(row + c.nullOffset, -1);
        return;
    }
    const auto invalid = [&] { return EDatabaseError(dsmsg::invalidValue().arg(c.name)); };
    std::byte* p = row + c.offset;
    switch (c.storage) {
    case StorageKind::Int16:
    case StorageKind::Int32:
    case StorageKind::Int64: {
        const auto raw = scaledOf(v, c.scale);
        const qint64 limit = c.storage == StorageKind::Int16   ? INT16_MAX
                             : c.storage == StorageKind::Int32 ? INT32_MAX
                                                               : INT64_MAX;
        // -limit - 1 is the type's minimum. Example: Currency 327.68 into an Int16 of scale 2
        // scales to 32768, which is above 32767, so it is refused.
        if (!raw || *raw > limit || *raw < -limit - 1)
            throw invalid();
        if (c.storage == StorageKind::Int16)
            writeAt(p, qint16(*raw));
        else if (c.storage == StorageKind::Int32)
            writeAt(p, qint32(*raw));
        else
            writeAt(p, qint64(*raw));
        break;
    }
    case StorageKind::Float32:
    case StorageKind::Float64: {
        if (!v.holds<double>())
            throw invalid();
        if (c.storage == StorageKind::Float32)
            writeAt(p, float(v.get<double>()));
        else
            writeAt(p, v.get<double>());
        break;
    }
    case StorageKind::Date:
        if (!v.holds<QDate>() || !v.get<QDate>().isValid())
            throw invalid();
        writeAt(p, rowenc::daysOf(v.get<QDate>()));
        break;
    case StorageKind::Time:
        if (!v.holds<QTime>() || !v.get<QTime>().isValid())
            throw invalid();
        writeAt(p, rowenc::unitsOf(v.get<QTime>()));
        break;
    case StorageKind::Timestamp:
        if (!v.holds<QDateTime>() || !v.get<QDateTime>().isValid())
            throw invalid();
        writeAt(p, rowenc::daysOf(v.get<QDateTime>().date()));
        writeAt(p + 4, rowenc::unitsOf(v.get<QDateTime>().time()));
        break;
    case StorageKind::FixedText:
    case StorageKind::VarText: {
        if (!v.holds<QString>())
            throw invalid();
        // The length limit is checked on the Latin-1 bytes, the form the block holds.
        const QByteArray bytes = v.get<QString>().toLatin1();
        if (unsigned(bytes.size()) > c.length)
            throw invalid();
        if (c.storage == StorageKind::VarText) {
            writeAt(p, quint16(bytes.size()));
            std::memcpy(p + 2, bytes.constData(), std::size_t(bytes.size()));
        } else {
            // CHAR is blank-padded to its full length first, so a shorter text leaves no bytes of
            // an earlier value behind.
            std::memset(p, ' ', c.length);
            std::memcpy(p, bytes.constData(), std::size_t(bytes.size()));
        }
        break;
    }
    case StorageKind::Boolean:
        if (!v.holds<bool>())
            throw invalid();
        writeAt(p, static_cast<unsigned char>(v.get<bool>()));
        break;
    case StorageKind::Bytes:
        // A blob id must match the column's length exactly; nothing is padded or cut.
        if (!v.holds<QByteArray>() || unsigned(v.get<QByteArray>().size()) != c.length)
            throw invalid();
        std::memcpy(p, v.get<QByteArray>().constData(), c.length);
        break;
    }
    // The flag is cleared last, after every check has passed, so a refused value never turns a
    // null column non-null.
    writeAt<short>(row + c.nullOffset, 0);
}
