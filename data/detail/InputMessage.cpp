/*
 * Builds the input message a Firebird statement runs with from its parameter values. bind reads
 * the server's input metadata once and keeps it in serverMeta_. It gives each parameter a slot
 * from its declared type or its value's kind and gets metadata for that slot list from
 * metadataFor, which caches one per distinct list in built_. It then fills buffer_ at that
 * metadata's offsets. reset drops all three, so the next bind reads the server metadata again.
 */
#include "data/detail/InputMessage.h"

#include "data/detail/FirebirdTypes.h"
#include "data/detail/Messages.h"

#include <QByteArray>

#include <cstring>
#include <limits>

namespace detail {

namespace {

// Never returns, so the helpers below need no return after calling it.
[[noreturn]] void invalidParameter(ConnectionState& st) {
    raiseConnectionError(st.lastError, statusCode(ClientStatus::InvalidParameter), QString(),
                         "Statement::BindParameters");
}

// The message type a parameter travels as, from its declared type (or, when that is
// unknown, from the kind of its value).
FieldType effectiveType(const SqlParam& p) {
    // A declared type wins; otherwise the value decides, e.g. an untyped QDate travels as Date. An
    // untyped value of any other kind gives Unknown, which bind refuses as not supported.
    if (p.type != FieldType::Unknown)
        return p.type;
    const Value& v = p.value;
    if (v.holds<qint64>()) return FieldType::LargeInt;
    if (v.holds<Currency>()) return FieldType::Decimal;
    if (v.holds<double>()) return FieldType::Float;
    if (v.holds<QDate>()) return FieldType::Date;
    if (v.holds<QTime>()) return FieldType::Time;
    if (v.holds<QDateTime>()) return FieldType::DateTime;
    if (v.holds<QString>()) return FieldType::String;
    if (v.holds<bool>()) return FieldType::Boolean;
    return FieldType::Unknown;
}

// memcpy writes at offsets the metadata chooses, whatever their alignment.
template <typename T> void writeAt(unsigned char* p, T v) { std::memcpy(p, &v, sizeof v); }

qint64 asInteger(ConnectionState& st, const Value& v) {
    if (v.holds<qint64>()) return v.get<qint64>();
    // A bool counts as 0 or 1; any other kind, such as a double or a string, is refused.
    if (v.holds<bool>()) return v.get<bool>() ? 1 : 0;
    invalidParameter(st);
}

Currency asCurrency(ConnectionState& st, const Value& v) {
    if (v.holds<Currency>()) return v.get<Currency>();
    if (v.holds<qint64>()) {
        const qint64 i = v.get<qint64>();
        // Checked before scaling, so that fromInteger never overflows qint64.
        if (i > std::numeric_limits<qint64>::max() / Currency::kScale ||
            i < std::numeric_limits<qint64>::min() / Currency::kScale)
            invalidParameter(st);
        return Currency::fromInteger(i);
    }
    invalidParameter(st);
}

} // namespace

void InputMessage::reset() {
    current_ = nullptr;
    built_.clear();
    serverMeta_.reset();
}

Firebird::IMessageMetadata* InputMessage::metadataFor(ConnectionState& st,
                                                      Firebird::IMessageMetadata* server,
                                                      const std::vector<Slot>& types) {
    // The cache is keyed by the whole slot list, so repeated binds with the same shapes reuse one
    // metadata object.
    if (auto it = built_.find(types); it != built_.end())
        return it->second.get();
    Status status(*st.lib);
    MetadataBuilder builder(*st.lib, server->getBuilder(status.get()));
    st.check(status, "Statement::BindParameters");
    for (unsigned i = 0; i < types.size(); ++i) {
        // Every slot is made nullable, so the server reads the null flag written for it.
        builder->setType(status.get(), i, types[i].sqlType | 1); // nullable
        builder->setSubType(status.get(), i, 0);
        builder->setLength(status.get(), i, types[i].length);
        builder->setScale(status.get(), i, types[i].scale);
        if (types[i].sqlType == SQL_VARYING && server->getType(status.get(), i) != SQL_VARYING &&
            server->getType(status.get(), i) != SQL_TEXT)
            builder->setCharSet(status.get(), i, 0); // NONE: the bytes as they are
    }
    Metadata meta(*st.lib, builder->getMetadata(status.get()));
    st.check(status, "Statement::BindParameters");
    return built_.emplace(types, std::move(meta)).first->second.get();
}

void InputMessage::bind(ConnectionState& st, Firebird::IStatement* statement,
                        const std::vector<SqlParam>& params) {
    Status status(*st.lib);
    // Fetched once and kept until reset.
    if (!serverMeta_) {
        serverMeta_ = Metadata(*st.lib, statement->getInputMetadata(status.get()));
        st.check(status, "Statement::BindParameters");
    }
    const unsigned count = serverMeta_->getCount(status.get());
    // A parameter count that differs from the server's raises before anything is built.
    if (count != params.size())
        invalidParameter(st);
    if (count == 0) {
        current_ = nullptr;
        buffer_.clear();
        return;
    }

    std::vector<Slot> types(count);
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        // Clears the nullable bit, so the comparisons with SQL_VARYING and SQL_TEXT below match.
        const unsigned serverType = serverMeta_->getType(status.get(), i) & ~1u;
        const unsigned serverLength = serverMeta_->getLength(status.get(), i);
        const Value& v = params[i].value;
        // A null carries the server's own type, scale and length, so it needs no conversion.
        if (v.isNull() || v.isUnset()) {
            // A null travels in the type the server expects.
            types[i] = {serverType, serverMeta_->getScale(status.get(), i), serverLength};
            continue;
        }
        switch (effectiveType(params[i])) {
        // SmallInt is widened to a 4-byte SQL_LONG.
        case FieldType::SmallInt:
        case FieldType::Integer: types[i] = {SQL_LONG, 0, 4}; break;
        case FieldType::LargeInt: types[i] = {SQL_INT64, 0, 8}; break;
        // A Decimal travels as a scaled 64-bit integer with scale -4, written from Currency units.
        case FieldType::Decimal: types[i] = {SQL_INT64, -4, 8}; break;
        case FieldType::Float: types[i] = {SQL_DOUBLE, 0, 8}; break;
        case FieldType::Date: types[i] = {SQL_TYPE_DATE, 0, 4}; break;
        case FieldType::Time: types[i] = {SQL_TYPE_TIME, 0, 4}; break;
        case FieldType::DateTime: types[i] = {SQL_TIMESTAMP, 0, 8}; break;
        case FieldType::Boolean: types[i] = {SQL_BOOLEAN, 0, 1}; break;
        case FieldType::String: {
            if (!v.holds<QString>())
                invalidParameter(st);
            texts[i] = v.get<QString>().toLatin1();
            const bool serverText = serverType == SQL_VARYING || serverType == SQL_TEXT;
            // For a text parameter the slot is at least the server's length. For example, "abc"
            // bound to VARCHAR(10) gets 10, while bound to an INTEGER parameter it gets 3.
            // qMax(1u, ...) keeps an empty string's slot at least one byte long.
            const unsigned length =
                qMax<unsigned>(unsigned(texts[i].size()), serverText ? serverLength : 0);
            if (length > 32765)
                invalidParameter(st);
            types[i] = {SQL_VARYING, 0, qMax(1u, length)};
            break;
        }
        case FieldType::Unknown:
        case FieldType::Blob:
            raiseConnectionError(st.lastError, statusCode(ClientStatus::NotSupported), QString(),
                                 "Statement::BindParameters");
        }
    }

    current_ = metadataFor(st, serverMeta_.get(), types);
    // Zero-filled to the message length, so a null's value bytes stay zero.
    buffer_.assign(current_->getMessageLength(status.get()), 0);
    for (unsigned i = 0; i < count; ++i) {
        unsigned char* data = buffer_.data() + current_->getOffset(status.get(), i);
        unsigned char* nullFlag = buffer_.data() + current_->getNullOffset(status.get(), i);
        const Value& v = params[i].value;
        const bool isNull = v.isNull() || v.isUnset();
        // -1 marks null, 0 a value.
        writeAt<short>(nullFlag, isNull ? -1 : 0);
        if (isNull)
            continue;
        switch (types[i].sqlType) {
        case SQL_LONG: {
            const qint64 n = asInteger(st, v);
            // SQL_LONG holds 32 bits, so a larger integer is refused rather than cut.
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                invalidParameter(st);
            writeAt<qint32>(data, qint32(n));
            break;
        }
        case SQL_INT64:
            // Scale 0 is a LargeInt slot and takes an integer; otherwise it is the Decimal slot
            // and takes Currency units.
            writeAt<qint64>(data, types[i].scale == 0 ? asInteger(st, v) : asCurrency(st, v).units);
            break;
        case SQL_DOUBLE:
            if (!v.holds<double>()) invalidParameter(st);
            writeAt<double>(data, v.get<double>());
            break;
        case SQL_TYPE_DATE: {
            // A QDateTime gives its date and drops its time; any other kind becomes an invalid
            // QDate and is refused.
            const QDate d = v.holds<QDate>() ? v.get<QDate>()
                            : v.holds<QDateTime>() ? v.get<QDateTime>().date() : QDate();
            if (!d.isValid()) invalidParameter(st);
            writeAt<ISC_DATE>(data, iscFromDate(d));
            break;
        }
        case SQL_TYPE_TIME:
            if (!v.holds<QTime>() || !v.get<QTime>().isValid()) invalidParameter(st);
            writeAt<ISC_TIME>(data, iscFromTime(v.get<QTime>()));
            break;
        case SQL_TIMESTAMP: {
            // A bare QDate becomes that day at midnight.
            const QDateTime t = v.holds<QDateTime>() ? v.get<QDateTime>()
                                : v.holds<QDate>() ? QDateTime(v.get<QDate>(), QTime(0, 0)) : QDateTime();
            if (!t.isValid()) invalidParameter(st);
            writeAt<ISC_TIMESTAMP>(data, ISC_TIMESTAMP{iscFromDate(t.date()), iscFromTime(t.time())});
            break;
        }
        case SQL_BOOLEAN:
            // Any nonzero integer, or true, is written as 1.
            writeAt<unsigned char>(data, asInteger(st, v) != 0 ? 1 : 0);
            break;
        case SQL_VARYING:
            // A varying slot is a 2-byte length and then the bytes. The slot length was made at
            // least the text's size, so the copy fits.
            writeAt<quint16>(data, quint16(texts[i].size()));
            std::memcpy(data + 2, texts[i].constData(), size_t(texts[i].size()));
            break;
        }
    }
}

} // namespace detail
