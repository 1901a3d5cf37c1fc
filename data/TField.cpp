/*
 * Implements a field's reads, writes and text forms on top of its owner: every value comes from
 * and goes to the owning FieldValues, normally the dataset's current row. Each write goes through
 * convert first, so a stored value is always of the field's kind and inside its range, and a
 * refused value raises before the row changes. The typed getters read that value and fall back to
 * zero, an invalid date or empty text when it holds another kind. DisplayText and EditText show
 * values through displayTextOf and plainText, and setEditText parses typed text by field type,
 * raising EDatabaseError with a readable message instead of storing anything.
 */
#include "data/TField.h"

#include "data/DataSetMessages.h"
#include "data/DatabaseError.h"
#include "data/FormatSettings.h"
#include "data/detail/FieldText.h"

#include <cmath>
#include <limits>

namespace {

// The largest magnitude a decimal of that precision and four decimals holds.
qint64 decimalLimit(int precision) {
    // The precision is clamped to 1..18 and the result is 10^precision - 1, compared later against
    // Currency units rather than whole values: precision 3 loops three times to 1000 and gives
    // 999.
    qint64 limit = 1;
    for (int i = 0; i < qBound(1, precision, 18); ++i)
        limit *= 10;
    return limit - 1;
}

// A typed or pasted decimal reads with the workstation's separator, a point or a
// comma: the texts shown never group thousands, so either one can only be the
// decimal separator.
QString typedDecimalSeparators() {
    // The workstation separator comes first, followed by a point and a comma, so parsing accepts
    // all three whatever the locale.
    return QString(FormatSettings::current().decimalSeparator) + QStringLiteral(".,");
}

} // namespace

// Decimals start with a precision of 15 and every other type with 0; bind overwrites type, size
// and precision once the dataset opens and matches a column.
TField::TField(FieldValues& owner, QString fieldName, FieldType type, int size, bool required)
    : FieldName(std::move(fieldName)), Required(required), owner_(owner), type_(type), size_(size),
      precision_(type == FieldType::Decimal ? 15 : 0) {}

int TField::index() const { return owner_.fieldIndex(*this); }

// A column never assigned in the row reads as null, so callers only ever have to test for null.
Value TField::value() const {
    Value v = owner_.fieldValue(*this);
    return v.isUnset() ? Value::null() : v;
}

// Converting before the owner is reached means an out-of-range or wrong-kind value raises here and
// the row keeps its old value.
void TField::setValue(const Value& v) { owner_.setFieldValue(*this, convert(v)); }

// A Currency loses its fraction through integer division, rounding toward zero; text that does not
// parse, and any other kind, reads as 0.
qint32 TField::AsInteger() const {
    const Value v = value();
    if (v.holds<qint64>()) return qint32(v.get<qint64>());
    if (v.holds<Currency>()) return qint32(v.get<Currency>().units / Currency::kScale);
    if (v.holds<QString>()) return qint32(detail::parseInteger(v.get<QString>()).value_or(0));
    return 0;
}
void TField::setAsInteger(qint32 v) { setValue(Value(qint64(v))); }

// Only Currency and integer values convert; a double, text or null reads as a zero Currency.
Currency TField::AsCurrency() const {
    const Value v = value();
    if (v.holds<Currency>()) return v.get<Currency>();
    if (v.holds<qint64>()) return Currency::fromInteger(v.get<qint64>());
    return Currency{};
}
void TField::setAsCurrency(Currency v) { setValue(Value(v)); }

// A plain date reads as that day at midnight.
QDateTime TField::AsDateTime() const {
    const Value v = value();
    if (v.holds<QDate>()) return QDateTime(v.get<QDate>(), QTime(0, 0));
    if (v.holds<QDateTime>()) return v.get<QDateTime>();
    return {};
}
void TField::setAsDateTime(const QDateTime& v) { setValue(Value(v)); }

QString TField::AsString() const {
    const Value v = value();
    return v.isNull() ? QString() : plainText(v);
}
void TField::setAsString(const QString& v) { setValue(Value(v)); }

// Decimals are written with a point whatever the workstation uses, so SQL text and filters read
// the same everywhere. Doubles keep 15 significant digits, booleans become "True" or "False", and
// any kind not listed falls back to the value's debugText.
QString TField::plainText(const Value& v) const {
    if (v.isNull() || v.isUnset()) return {};
    if (v.holds<QString>()) return v.get<QString>();
    if (v.holds<qint64>()) return QString::number(v.get<qint64>());
    if (v.holds<Currency>()) return detail::currencyText(v.get<Currency>(), QLatin1Char('.'));
    if (v.holds<QDate>()) return DateText(v.get<QDate>());
    if (v.holds<QDateTime>())
        return DateText(v.get<QDateTime>().date()) + QLatin1Char(' ') +
               v.get<QDateTime>().time().toString(FormatSettings::current().longTimeFormat);
    if (v.holds<QTime>()) return v.get<QTime>().toString(FormatSettings::current().longTimeFormat);
    if (v.holds<double>()) return QString::number(v.get<double>(), 'g', 15);
    if (v.holds<bool>()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    return v.debugText();
}

// Only decimals differ from plainText: they take the workstation separator. With ShowAllDecimals
// and a positive Size, the value is padded to Size decimals, so with a comma separator and Size 2,
// 143470.1 shows as "143470,10"; otherwise it takes the shortest form.
QString TField::displayTextOf(const Value& v) const {
    if (!v.holds<Currency>())
        return plainText(v);
    const QChar separator = FormatSettings::current().decimalSeparator;
    if (ShowAllDecimals && size_ > 0)
        return v.get<Currency>().toText(size_, separator);
    return detail::currencyText(v.get<Currency>(), separator);
}

QString TField::EditText() const { return DisplayText(); }

// Whitespace-only text stores null. Every parse failure raises before setValue is reached, so a
// bad entry leaves the row untouched; types without a case store the text as it is and leave it to
// convert.
void TField::setEditText(const QString& text) {
    if (text.trimmed().isEmpty()) {
        setValue(Value::null());
        return;
    }
    switch (type_) {
    case FieldType::Decimal: {
        const auto c = detail::parseCurrency(text, typedDecimalSeparators());
        if (!c)
            throw EDatabaseError(dsmsg::invalidNumber().arg(text));
        setValue(Value(*c));
        return;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const auto i = detail::parseInteger(text);
        if (!i)
            throw EDatabaseError(dsmsg::invalidInteger().arg(text));
        setValue(Value(*i));
        return;
    }
    case FieldType::Date: {
        const QDate d = parseDateText(text);
        if (!d.isValid())
            throw EDatabaseError(dsmsg::invalidDate().arg(text));
        setValue(Value(d));
        return;
    }
    default:
        setValue(Value(text));
    }
}

// The date case admits the non-letter characters of the short date format: "dd/MM/yyyy" lets '/'
// through but not 'd'. For text types, any printable character is allowed.
bool TField::IsValidChar(QChar c) const {
    switch (type_) {
    case FieldType::Decimal:
        return c.isDigit() || c == QLatin1Char('-') || c == FormatSettings::current().decimalSeparator;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return c.isDigit() || c == QLatin1Char('-');
    case FieldType::Date: {
        // Digits and the separators the date format writes.
        const QString& format = FormatSettings::current().shortDateFormat;
        return c.isDigit() || (!c.isLetter() && format.contains(c));
    }
    default:
        return c.isPrint();
    }
}

Qt::Alignment TField::Alignment() const {
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Decimal:
    case FieldType::Float: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Null and unset both convert to null, for every type.
Value TField::convert(const Value& v) const {
    if (v.isNull() || v.isUnset())
        return Value::null();
    const auto invalid = [&] { return EDatabaseError(dsmsg::invalidValue().arg(displayName())); };
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // A Currency is accepted only when it is a whole number (units divisible by kScale), and
        // text only when parseInteger reads it; any other kind raises invalidValue.
        qint64 i = 0;
        if (v.holds<qint64>()) i = v.get<qint64>();
        else if (v.holds<Currency>() && v.get<Currency>().units % Currency::kScale == 0)
            i = v.get<Currency>().units / Currency::kScale;
        else if (v.holds<QString>() && detail::parseInteger(v.get<QString>())) i = *detail::parseInteger(v.get<QString>());
        else throw invalid();
        // The range follows the declared integer width: 40000 given to a SmallInt is outside
        // -32768..32767 and raises outOfRange, naming the value, the field and both bounds.
        const qint64 low = type_ == FieldType::SmallInt ? std::numeric_limits<qint16>::min()
                           : type_ == FieldType::Integer ? std::numeric_limits<qint32>::min()
                                                         : std::numeric_limits<qint64>::min();
        const qint64 high = type_ == FieldType::SmallInt ? std::numeric_limits<qint16>::max()
                            : type_ == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                          : std::numeric_limits<qint64>::max();
        if (i < low || i > high)
            throw EDatabaseError(dsmsg::outOfRange().arg(QString::number(i), displayName(),
                                                         QString::number(low), QString::number(high)));
        return Value(i);
    }
    // An integer is accepted only when its magnitude times kScale still fits in 18 digits of
    // units. A double must be finite and below 9e14, and is rounded to the nearest unit. Text is
    // parsed with a point only, not the workstation separator.
    case FieldType::Decimal: {
        Currency c;
        if (v.holds<Currency>()) c = v.get<Currency>();
        else if (v.holds<qint64>() && std::abs(v.get<qint64>()) <= decimalLimit(18) / Currency::kScale)
            c = Currency::fromInteger(v.get<qint64>());
        else if (v.holds<double>() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) < 9e14)
            c = Currency::fromUnits(qint64(std::llround(v.get<double>() * double(Currency::kScale))));
        else if (v.holds<QString>() && detail::parseCurrency(v.get<QString>(), u"."))
            c = *detail::parseCurrency(v.get<QString>(), u".");
        else throw invalid();
        // Whatever the source kind, the result must also fit the field's precision: with precision
        // 15, units beyond ±999,999,999,999,999 raise outOfRange with both bounds shown.
        const qint64 limit = decimalLimit(precision_);
        if (c.units > limit || c.units < -limit)
            throw EDatabaseError(dsmsg::outOfRange().arg(c.toPlainText(), displayName(),
                                                         Currency::fromUnits(-limit).toPlainText(),
                                                         Currency::fromUnits(limit).toPlainText()));
        return Value(c);
    }
    // A date-time keeps only its calendar day, text goes through parseDateText, and any other kind
    // leaves d invalid and raises.
    case FieldType::Date: {
        QDate d;
        if (v.holds<QDate>()) d = v.get<QDate>();
        else if (v.holds<QDateTime>()) d = v.get<QDateTime>().date();
        else if (v.holds<QString>()) d = parseDateText(v.get<QString>());
        if (!d.isValid()) throw invalid();
        return Value(d);
    }
    case FieldType::String: {
        // Non-text values are first turned into their plainText form; with a positive Size the
        // text is cut to that many characters instead of raising.
        QString s = v.holds<QString>() ? v.get<QString>() : plainText(v);
        if (size_ > 0 && s.size() > size_)
            s.truncate(size_);
        return Value(s);
    }
    // Types without a case pass through unconverted.
    default:
        return v;
    }
}
