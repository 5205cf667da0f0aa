// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "cachekey_p.h"

#include "lrucache_p.h"

#include <unicode/errorcode.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

SharedLruCache<std::string, bool> &throughDefault()
{
    static SharedLruCache<std::string, bool> instance(512);
    return instance;
}

} // namespace

bool CacheKey::resolvesThroughDefault(const icu::Locale &locale)
{
    const char *base = locale.isBogus() ? nullptr : locale.getBaseName();
    // ICU opens the default locale for a null name.
    if (!base)
        return true;
    bool through = false;
    if (throughDefault().find(base, &through))
        return through;
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle *bundle = ures_open(nullptr, base, &status);
    ures_close(bundle);
    // ICU says so with this warning where it took the default locale's data (or root's, where the
    // default has none) in place of the locale's own.
    through = U_FAILURE(status) || status == U_USING_DEFAULT_WARNING;
    throughDefault().insert(base, through);
    return through;
}

const char *CacheKey::defaultLocaleName()
{
    const icu::Locale &locale = icu::Locale::getDefault();
    const char *name = locale.isBogus() ? nullptr : locale.getName();
    return name ? name : "";
}

icu::Locale CacheKey::resolvedLocale(const icu::Locale &locale)
{
    if (!resolvesThroughDefault(locale))
        return locale;
    icu::Locale resolved = icu::Locale::createFromName(defaultLocaleName());
    icu::ErrorCode status;
    char calendar[ULOC_KEYWORDS_CAPACITY] = {};
    locale.getKeywordValue("calendar", calendar, sizeof calendar, status);
    if (status.isSuccess() && calendar[0] != '\0')
        resolved.setKeywordValue("calendar", calendar, status);
    return resolved;
}

void CacheKey::appendLocale(std::string &key, const icu::Locale &locale)
{
    // Most locales have data of their own: their name is the key, without a copy of the locale.
    if (resolvesThroughDefault(locale))
        appendName(key, resolvedLocale(locale).getName());
    else
        appendName(key, locale.getName());
}

} // namespace i18n
} // namespace utility
} // namespace vemo
