/*
 * Turns values into text for display, messages and tests: Currency amounts rounded to a chosen
 * number of decimals with optional grouping of the whole part, column kinds into type names, and
 * any Value into a debug form. debugText picks a formatter by the variant's alternative; its
 * Currency case goes through toPlainText, which is toText with all four decimals and no grouping.
 */
#include "data/Value.h"

QString Currency::toPlainText() const { return toText(4, QLatin1Char('.')); }

QString Currency::toText(int decimals, QChar decimalSeparator, const QString& groupSeparator) const {
    decimals = qBound(0, decimals, 4);
    // With decimals = 2 this ends at 100: units 1234567 (123.4567) keep (1234567 + 50) / 100 =
    // 12346, printed as "123.46".
    qint64 dropped = 1; // ten-thousandths per unit of the last decimal kept
    for (int i = decimals; i < 4; ++i)
        dropped *= 10;
    const bool negative = units < 0;
    // Counted in magnitude so that halves round away from zero on both sides.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    const quint64 kept = (magnitude + quint64(dropped) / 2) / quint64(dropped);
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;

    QString whole = QString::number(kept / scale);
    if (!groupSeparator.isEmpty())
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, groupSeparator);
    // A negative amount that rounds to zero loses its sign: -0.0049 with 2 decimals keeps (49 +
    // 50) / 100 = 0 and prints "0.00".
    QString text = (negative && kept != 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        text += decimalSeparator + QStringLiteral("%1").arg(kept % scale, decimals, 10, QLatin1Char('0'));
    return text;
}

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::LargeInt: return QStringLiteral("LargeInt");
    // Decimal and DateTime are named "FMTBcd" and "TimeStamp", not after their enumerators.
    case FieldType::Decimal: return QStringLiteral("FMTBcd");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::DateTime: return QStringLiteral("TimeStamp");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("Unknown");
}

QString Value::debugText() const {
    struct Visitor {
        QString operator()(Unset) const { return QStringLiteral("unset"); }
        QString operator()(Null) const { return QStringLiteral("null"); }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(Currency c) const { return c.toPlainText(); }
        // Seventeen significant digits are enough for the text to read back as the same double.
        QString operator()(double d) const { return QString::number(d, 'g', 17); }
        QString operator()(const QDate& d) const { return d.toString(Qt::ISODate); }
        QString operator()(const QTime& t) const { return t.toString(Qt::ISODateWithMs); }
        QString operator()(const QDateTime& t) const { return t.toString(Qt::ISODateWithMs); }
        // Quoted so that text such as null stays distinct from the Null form.
        QString operator()(const QString& s) const { return QLatin1Char('\'') + s + QLatin1Char('\''); }
        QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(const QByteArray& b) const {
            return QStringLiteral("bytes:") + QString::fromLatin1(b.toHex());
        }
    };
    return std::visit(Visitor{}, v_);
}
