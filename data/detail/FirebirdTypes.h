#pragma once
// Conversions between Firebird's wire forms of dates and times and Qt's types.
// Private to the data layer. Firebird counts them as a row block does.

#include "data/RowEncoding.h"

#include <ibase.h>

namespace detail {

static_assert(sizeof(ISC_DATE) == sizeof(std::int32_t) && sizeof(ISC_TIME) == sizeof(std::uint32_t));

inline QDate dateFromIsc(ISC_DATE d) { return rowenc::dateOf(d); }
inline ISC_DATE iscFromDate(QDate d) { return ISC_DATE(rowenc::daysOf(d)); }
inline QTime timeFromIsc(ISC_TIME t) { return rowenc::timeOf(t); }
inline ISC_TIME iscFromTime(QTime t) { return ISC_TIME(rowenc::unitsOf(t)); }

} // namespace detail
