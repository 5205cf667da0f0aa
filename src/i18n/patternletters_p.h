// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_PATTERNLETTERS_P_H
#define VEMO_UTILITY_I18N_PATTERNLETTERS_P_H

#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

// The library's one table of ICU's date pattern letters: which field each letter stands for and
// how Qt's pattern syntax writes it. Whatever asks whether a skeleton or pattern has a zone, an
// hour or a day-level field, or converts a pattern to Qt's syntax, asks this table, so that no two
// places can disagree on a letter.
namespace PatternLetters {

enum class Field {
    None, // not a field letter: copied as it stands
    Era,
    Year,
    Quarter,
    Month,
    Week,
    Day,
    Weekday,
    DayPeriod,
    Hour,
    // Skeleton letters for the locale's preferred hour (j, J, C), resolved by ICU's generator.
    PreferredHour,
    Minute,
    Second,
    // Fractions of a second and the milliseconds of the day.
    Fraction,
    Zone,
};

Field fieldOf(QChar letter);

// Whether the text holds a letter of the field anywhere (skeletons have no quoted text).
bool contains(const QString &text, Field field);

// Qt's text for a run of `count` (>= 1) of the letter; a null QString where Qt's syntax has no
// equivalent. Only for letters whose field is not None.
QString qtField(QChar letter, int count);

} // namespace PatternLetters

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
