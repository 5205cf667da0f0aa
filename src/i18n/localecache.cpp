// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "localecache_p.h"

#include "lrucache_p.h"


namespace vemo {
namespace utility {
namespace i18n {

namespace {

quint64 key(const QLocale &locale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
    const quint64 territory = locale.territory();
#else
    const quint64 territory = locale.country();
#endif
    return (quint64(locale.language()) << 32) | (quint64(locale.script()) << 16) | territory;
}

// A process sees a handful of locales; this leaves room for a language picker that goes
// through all of them.
SharedLruCache<quint64, icu::Locale> &locales()
{
    static SharedLruCache<quint64, icu::Locale> instance(512);
    return instance;
}

} // namespace

bool LocaleCache::find(const QLocale &qtLocale, icu::Locale *locale)
{
    return locales().find(key(qtLocale), locale);
}

void LocaleCache::insert(const QLocale &qtLocale, const icu::Locale &locale)
{
    locales().insert(key(qtLocale), locale);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
