// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LOCALE_P_H
#define VEMO_UTILITY_I18N_LOCALE_P_H

#include <QtCore/QLocale>

#include <unicode/locid.h>

namespace vemo {
namespace utility {
namespace i18n {

// The bridge from QLocale to ICU. Every locale the library hands to ICU carries the keyword
// calendar=gregorian, so dates are Gregorian even where a locale prefers another calendar
// (th_TH, ar_SA, fa_IR).
namespace Locale {

// The ICU locale for Qt's BCP 47 name of the locale, with calendar=gregorian (e.g.
// de_CH@calendar=gregorian). A failure to set the keyword is logged; the locale is returned all
// the same.
icu::Locale toICU(const QLocale &locale);

// The next, more general locale of the fall-back chain, or a bogus locale after the root locale.
// Calling it with a bogus locale is a programming error and ends the process.
icu::Locale fallback(const icu::Locale &locale);

} // namespace Locale

// The same locale as Locale::toICU(); it reports a failure to set the keyword in its own words.
icu::Locale getICULocale(const QLocale &locale);

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
