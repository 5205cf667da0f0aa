// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LOCALECACHE_P_H
#define VEMO_UTILITY_I18N_LOCALECACHE_P_H

#include <QtCore/QLocale>

#include <unicode/locid.h>

namespace vemo {
namespace utility {
namespace i18n {

// The ICU locales that the bridge made from Qt's locales, so that each is named and canonicalised
// once. They are kept by the language, script and territory of the QLocale, which are all its
// BCP 47 name is made of (the name itself takes Qt a likely-subtags search to spell). Only
// conversions that succeeded are kept: one that failed is made, and logged, anew on every call.
// Process-wide, bounded, and safe for concurrent use.
class LocaleCache
{
public:
    LocaleCache() = delete;

    // The ICU locale kept for the QLocale, or false.
    static bool find(const QLocale &qtLocale, icu::Locale *locale);
    static void insert(const QLocale &qtLocale, const icu::Locale &locale);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
