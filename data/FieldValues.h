#pragma once
// What a field reads and writes through: the current row of the dataset that owns
// it. A field knows only this, so fields stand apart from the dataset that holds them.

#include "data/Value.h"

class TField;

class FieldValues {
public:
    // The field's value in the current row (the edit buffer while editing).
    virtual Value fieldValue(const TField& field) const = 0;
    // Stores a value already converted to the field's type; raises outside edit or insert.
    virtual void setFieldValue(TField& field, const Value& v) = 0;
    // The field's position in the owner's field order, or -1.
    virtual int fieldIndex(const TField& field) const = 0;

protected:
    ~FieldValues() = default;
};
