#ifndef VEMO_UTILITY_I18N_LOCALECACHE_P_H
#define VEMO_UTILITY_I18N_LOCALECACHE_P_H

#include <QtCore/QString>

#include <unicode/locid.h>

namespace vemo {
namespace utility {
namespace i18n {

// The ICU locales that the bridge made from Qt's BCP 47 names, so that each name is canonicalised
// once. Only conversions that succeeded are kept: one that failed is made, and logged, anew on
// every call. Process-wide, bounded, and safe for concurrent use.
class LocaleCache
{
public:
    LocaleCache() = delete;

    // The ICU locale kept for the BCP 47 name, or false.
    static bool find(const QString &bcp47Name, icu::Locale *locale);
    static void insert(const QString &bcp47Name, const icu::Locale &locale);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
