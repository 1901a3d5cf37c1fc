#include "posting/AmountText.h"

#include <QtGlobal>

QString amountText(Currency amount, int decimals, QChar decimalSeparator, const QString& groupSeparator) {
    decimals = qBound(0, decimals, 4);
    qint64 dropped = 1; // ten-thousandths per unit of the last decimal kept
    for (int i = decimals; i < 4; ++i)
        dropped *= 10;
    const bool negative = amount.units < 0;
    // Counted in magnitude so that halves round away from zero on both sides.
    const quint64 magnitude = negative ? quint64(0) - quint64(amount.units) : quint64(amount.units);
    const quint64 kept = (magnitude + quint64(dropped) / 2) / quint64(dropped);
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;

    QString whole = QString::number(kept / scale);
    if (!groupSeparator.isEmpty())
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, groupSeparator);
    QString text = (negative && kept != 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        text += decimalSeparator + QStringLiteral("%1").arg(kept % scale, decimals, 10, QLatin1Char('0'));
    return text;
}
