#pragma once
// The layout of a row as the data layer keeps it: one byte block per row, each
// column at its own offset with a null flag beside it. Rows are kept in this form by
// cursors and caches, and a value is decoded only when somebody reads it. A source
// describes its columns in these terms; the database cursor's blocks already have
// this form, and a source of its own writes its blocks with store().

#include "data/Value.h"

#include <QString>

#include <cstddef>
#include <vector>

// How a column's value lies in the row block.
enum class StorageKind {
    Int16,     // integers, and decimals as a scaled integer
    Int32,
    Int64,
    Float32,
    Float64,
    Date,      // 32-bit count of days since 17 November 1858
    Time,      // 32-bit count of ten-thousandths of a second since midnight
    Timestamp, // a Date followed by a Time
    FixedText, // `length` bytes, padded with blanks
    VarText,   // a 16-bit length, then up to `length` bytes
    Boolean,   // one byte
    Bytes,     // `length` bytes handed over as they are (a blob's id)
};

struct ColumnDesc {
    QString name;          // the result column's name (its alias)
    QString relation;      // the table it was read from; empty for computed columns
    FieldType type = FieldType::Unknown;
    int size = 0;          // text: characters; decimal: digits after the point
    int precision = 0;     // decimal: total digits
    bool required = false; // declared NOT NULL
    bool readOnly = false; // computed by the server (no table behind it)

    // Where the value lies in the row block.
    StorageKind storage = StorageKind::Bytes;
    int scale = 0;         // decimals of a scaled integer: 4 for ten-thousandths
    unsigned length = 0;   // bytes of the value (for VarText, not counting its 2-byte length)
    unsigned offset = 0;
    unsigned nullOffset = 0; // a 16-bit flag, non-zero for null
};

class RowLayout {
public:
    RowLayout() = default;
    RowLayout(std::vector<ColumnDesc> columns, unsigned rowSize)
        : columns_(std::move(columns)), rowSize_(rowSize) {}
    // A layout of its own for columns whose storage, scale and length are set: every
    // value aligned to its size, each null flag after its value.
    static RowLayout packed(std::vector<ColumnDesc> columns);

    const std::vector<ColumnDesc>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    // The index of the column with that name (any case), or -1.
    int indexOf(const QString& name) const;
    unsigned rowSize() const { return rowSize_; }

    bool isNull(const std::byte* row, int column) const;
    // Decodes one value: integers as qint64, decimals as Currency, text as QString
    // (8-bit bytes read as Latin-1; CHAR keeps its trailing blanks), null as null.
    Value value(const std::byte* row, int column) const;
    // Encodes one value into the row block, the inverse of value(): null or unset
    // sets the null flag; a text longer than the column, or a value of another kind
    // than the column holds, raises EDatabaseError and leaves the block as it was.
    void store(std::byte* row, int column, const Value& v) const;

private:
    std::vector<ColumnDesc> columns_;
    unsigned rowSize_ = 0;
};
