// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_STANDARDPATTERNS_H
#define VEMO_UTILITY_I18N_STANDARDPATTERNS_H

#include <vemo/utility/i18n/dateformat.h>

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

/*!
    The locale's standard time pattern of the given length, in the syntax of QDateTime::toString()
    and QLocale::toString(), e.g. "h:mm AP" for en_US and DateFormat::Short (where ICU 72 writes
    U+202F NARROW NO-BREAK SPACE before the AM/PM marker, the pattern has it too).

    The pattern is ICU's standard pattern converted to Qt's syntax. Where ICU gives none, or where
    it holds a field Qt's syntax cannot express (an era, a week number, a day period such as
    "in the afternoon"), Qt's own pattern for the locale is returned instead, so the result is
    always a usable Qt pattern: never null, and empty only where Qt's own pattern is. Nothing is
    logged. A type outside DateFormat::Type is read as described there. Qt shows the AM/PM marker in upper case for "AP" and in lower case
    for "ap"; the result uses the case in which the locale writes its marker.

    Use the result with QLocale::toString(dateTime, pattern), which takes month and day names and
    the AM/PM marker from that locale. QDateTime::toString(pattern) takes them from the system
    locale in Qt 5 and from the C locale in Qt 6, whatever locale the pattern came from.

    Stateless and safe to call from any thread.
*/
VEMOUTILITYI18N_EXPORT QString timeFormat(const QLocale &locale, DateFormat::Type type);
//! timeFormat() for Qt's default locale, QLocale().
VEMOUTILITYI18N_EXPORT QString timeFormat(DateFormat::Type type);

/*!
    The locale's standard date pattern of the given length in Qt's syntax, e.g. "M/d/yy" for en_US
    and DateFormat::Short; see timeFormat() for the fall-back to Qt's own pattern.
*/
VEMOUTILITYI18N_EXPORT QString dateFormat(const QLocale &locale, DateFormat::Type type);
//! dateFormat() for Qt's default locale, QLocale().
VEMOUTILITYI18N_EXPORT QString dateFormat(DateFormat::Type type);

/*!
    The locale's standard combined date and time pattern of the given length in Qt's syntax, e.g.
    "M/d/yy, h:mm AP" for en_US and DateFormat::Short; see timeFormat() for the fall-back.
*/
VEMOUTILITYI18N_EXPORT QString dateTimeFormat(const QLocale &locale, DateFormat::Type type);
//! dateTimeFormat() for Qt's default locale, QLocale().
VEMOUTILITYI18N_EXPORT QString dateTimeFormat(DateFormat::Type type);

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
