// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_UNICODESTRING_P_H
#define VEMO_UTILITY_I18N_UNICODESTRING_P_H

#include <QtCore/QString>

#include <unicode/unistr.h>

namespace vemo {
namespace utility {
namespace i18n {

// Both conversions copy the UTF-16 code units as they are: QString and icu::UnicodeString share
// the encoding, so nothing is re-encoded or validated on the way.

icu::UnicodeString toUnicodeString(const QString &string);

// A bogus ICU string (the result of a failed ICU operation) becomes a null QString, the library's
// neutral result; an empty ICU string becomes an empty, non-null QString.
QString toQString(const icu::UnicodeString &string);

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
