#ifndef VEMO_UTILITY_I18N_CACHEKEY_P_H
#define VEMO_UTILITY_I18N_CACHEKEY_P_H

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

namespace vemo {
namespace utility {
namespace i18n {

// Keys of the caches: byte strings made of parts that cannot run into each other. A locale name
// never holds a NUL, so one ends each part; a UTF-16 text is appended as its raw code units
// after its length.
//
// Every cache keys its locale by the one rule of appendLocale(): the locale ICU resolves, which
// for a locale without data of its own (la, oc, co) is ICU's default locale of the moment. The
// cached ICU objects are made for that same locale (resolvedLocale()), so that neither the
// library's caches nor ICU's own ones hand out data read under an earlier default.
namespace CacheKey {

// Whether ICU loads the data of the locale through its default locale: no locale of the
// locale's own chain but root has data. Known per locale name once it was asked.
bool resolvesThroughDefault(const icu::Locale &locale);

// The name of ICU's default locale; empty where the default is unusable (a bad LANG), which
// behaves as the root locale.
const char *defaultLocaleName();

inline void appendName(std::string &key, const char *name)
{
    key += name;
    key += '\0';
}

inline void appendText(std::string &key, const icu::UnicodeString &text)
{
    const int32_t length = text.length();
    key.append(reinterpret_cast<const char *>(&length), sizeof length);
    key.append(reinterpret_cast<const char *>(text.getBuffer()),
               static_cast<std::size_t>(length) * sizeof(char16_t));
}

// The locale whose data ICU reads for the locale: the locale itself, or, where its data comes
// through ICU's default locale, that default with the locale's calendar keyword (the root locale
// for an unusable default).
icu::Locale resolvedLocale(const icu::Locale &locale);

// The full name of resolvedLocale().
void appendLocale(std::string &key, const icu::Locale &locale);

} // namespace CacheKey

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
