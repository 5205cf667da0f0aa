// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_WALLCLOCK_P_H
#define VEMO_UTILITY_I18N_WALLCLOCK_P_H

#include <QtCore/QDateTime>

#include <unicode/utypes.h>

namespace vemo {
namespace utility {
namespace i18n {

// The library's time base: the date and time fields a QDateTime holds, read as if they were UTC.
// ICU calendars and formatters set to the GMT zone then see exactly those fields, whatever the
// QDateTime's own time spec, the host's zone or daylight saving.
inline UDate wallClockDate(const QDateTime &dateTime)
{
    QDateTime fields(dateTime);
    fields.setTimeSpec(Qt::UTC);
    return static_cast<UDate>(fields.toMSecsSinceEpoch());
}

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
