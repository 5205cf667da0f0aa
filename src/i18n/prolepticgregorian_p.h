// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_PROLEPTICGREGORIAN_P_H
#define VEMO_UTILITY_I18N_PROLEPTICGREGORIAN_P_H

#include <unicode/calendar.h>
#include <unicode/datefmt.h>

namespace vemo {
namespace utility {
namespace i18n {

// ICU's Gregorian calendar turns into the Julian calendar before 15 October 1582; QDate never
// does. Every calendar and date format the library makes is set to the Gregorian rules for all
// time, so that the fields a QDate holds are the fields ICU shows and counts.
namespace ProlepticGregorian {

// Moves a Gregorian calendar's change to the Julian calendar to the earliest date ICU knows.
// Calendars of other systems are left as they are.
void apply(icu::Calendar &calendar);
void apply(icu::DateFormat &format);

} // namespace ProlepticGregorian

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
