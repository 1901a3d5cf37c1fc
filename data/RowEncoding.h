#pragma once
// How dates and times are counted inside a row block. The counts are the database's
// own wire forms, so that a block the database fills needs no conversion.

#include <QDate>
#include <QTime>

#include <cstdint>

namespace rowenc {

// A date counts days from 17 November 1858 (the Modified Julian Day epoch).
constexpr qint64 kDateEpochJulianDay = 2400001;
// A time counts ten-thousandths of a second since midnight.
constexpr std::uint32_t kTimeUnitsPerMs = 10;

inline QDate dateOf(std::int32_t days) { return QDate::fromJulianDay(qint64(days) + kDateEpochJulianDay); }
inline std::int32_t daysOf(QDate d) { return std::int32_t(d.toJulianDay() - kDateEpochJulianDay); }
inline QTime timeOf(std::uint32_t units) { return QTime::fromMSecsSinceStartOfDay(int(units / kTimeUnitsPerMs)); }
inline std::uint32_t unitsOf(QTime t) { return std::uint32_t(t.msecsSinceStartOfDay()) * kTimeUnitsPerMs; }

} // namespace rowenc
