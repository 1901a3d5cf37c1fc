/*
 * Builds postingSummary's sentence from the record count and the sums that columnSum gives for
 * four named columns; amount writes each sum with two decimals in the current FormatSettings, and
 * counted picks the singular or plural noun. A missing column gives nullopt, so its clause is left
 * out rather than written as zero.
 */
#include "posting/PostingSummary.h"

#include "data/FormatSettings.h"

#include <QStringList>

#include <optional>

namespace {

// The sum of a column over every row, or nothing when the result has no such column.
std::optional<Currency> columnSum(const TClientDataSet& rows, const char* name) {
    const TField* field = rows.FindField(QString::fromLatin1(name));
    if (!field)
        return std::nullopt;
    Currency sum;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const Value v = rows.valueAt(r, *field);
        // Currency values add their units; integers are first multiplied by Currency::kScale so
        // that both add in the same units, and any other value, null included, adds nothing.
        if (v.holds<Currency>())
            sum.units += v.get<Currency>().units;
        else if (v.holds<qint64>())
            sum.units += v.get<qint64>() * Currency::kScale;
    }
    return sum;
}

QString amount(Currency c) {
    const FormatSettings& formats = FormatSettings::current();
    return c.toText(2, formats.decimalSeparator, formats.groupSeparator);
}

QString counted(qint64 n, const QString& one, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace

QString postingSummary(const TClientDataSet& rows) {
    const qint64 vouchers = rows.RecordCount();
    // The singular verb is used only for exactly one record, so zero records reads in the plural.
    QString text = (vouchers == 1 ? QStringLiteral("Se contabilizaría ") : QStringLiteral("Se contabilizarían ")) +
                   counted(vouchers, QStringLiteral("comprobante"), QStringLiteral("comprobantes"));
    if (const auto invoices = columnSum(rows, "FACTURAS"))
        text += QStringLiteral(" con ") +
                counted(invoices->units / Currency::kScale, QStringLiteral("factura"), QStringLiteral("facturas"));
    if (const auto total = columnSum(rows, "TOTAL"))
        text += QStringLiteral(" por ") + amount(*total);
    QStringList split;
    if (const auto cash = columnSum(rows, "EFECTIVO"))
        split << QStringLiteral("efectivo ") + amount(*cash);
    if (const auto card = columnSum(rows, "TARJETA"))
        split << QStringLiteral("tarjeta ") + amount(*card);
    // The parenthesis appears only when EFECTIVO or TARJETA exists in the result.
    if (!split.isEmpty())
        text += QStringLiteral(" (") + split.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text + QLatin1Char('.');
}
