#pragma once
// Amounts written with a fixed number of decimals, for people and for programs
// that read the posting's result.

#include "data/Value.h"

#include <QChar>
#include <QString>

// `amount` with exactly `decimals` decimals (0 to 4), rounded half away from zero
// when it holds more; `groupSeparator` (when not empty) between groups of three
// digits of the whole part: 143470.10, or 143.470,10 with ',' and '.'.
QString amountText(Currency amount, int decimals, QChar decimalSeparator, const QString& groupSeparator = {});
