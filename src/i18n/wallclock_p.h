// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_WALLCLOCK_P_H
#define VEMO_UTILITY_I18N_WALLCLOCK_P_H

#include <QtCore/QDateTime>

#include <unicode/utypes.h>

namespace vemo {
namespace utility {
namespace i18n {

namespace WallClock {

constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
// QDate's Julian day of 1 January 1970.
constexpr qint64 epochDay = 2440588;

// The milliseconds of the date-time's fields read as UTC, counted from the day numbers QDate
// gives, which follow the Gregorian rules for all time; false where the count could overflow (or
// the date-time is invalid).
inline bool msecsOf(const QDateTime &dateTime, qint64 *msecs)
{
    // Far inside the range of qint64 milliseconds.
    constexpr qint64 dayLimit = 100000000000;
    const qint64 days = dateTime.date().toJulianDay() - epochDay;
    if (days <= -dayLimit || days >= dayLimit)
        return false;
    *msecs = days * msecsPerDay + dateTime.time().msecsSinceStartOfDay();
    return true;
}

} // namespace WallClock

// The library's time base: the date and time fields a QDateTime holds, read as if they were UTC.
// ICU calendars and formatters set to the GMT zone then see exactly those fields, whatever the
// QDateTime's own time spec, the host's zone or daylight saving.
inline UDate wallClockDate(const QDateTime &dateTime)
{
    qint64 msecs = 0;
    if (WallClock::msecsOf(dateTime, &msecs))
        return static_cast<UDate>(msecs);
    QDateTime fields(dateTime);
    fields.setTimeSpec(Qt::UTC);
    return static_cast<UDate>(fields.toMSecsSinceEpoch());
}

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
