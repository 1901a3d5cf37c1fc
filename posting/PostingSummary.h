#pragma once
// What a trial of the posting would post, in one Spanish sentence for the person
// who is about to post it.

#include "data/TClientDataSet.h"

#include <QString>

// "Se contabilizarían N comprobantes con M facturas por T (efectivo E, tarjeta C).":
// N rows, and the sums of the columns FACTURAS, TOTAL, EFECTIVO and TARJETA, the
// amounts in the workstation's number format with two decimals. A part whose
// column the result lacks is left out; one voucher or one invoice is named in the
// singular.
QString postingSummary(const TClientDataSet& rows);
