#include "phrasecache_p.h"

#include "cachekey_p.h"
#include "localecache_p.h"
#include "lrucache_p.h"
#include "resourceformatter_p.h"

#include <unicode/locid.h>

#include <cstring>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Three elements per locale; an entry holds two accessors' plural rules and number formats.
SharedLruCache<std::string, std::shared_ptr<const CachedPhrases>> &entries()
{
    static SharedLruCache<std::string, std::shared_ptr<const CachedPhrases>> instance(48);
    return instance;
}

// The locale's ICU locale as the bridge made it, or false where it is not known without
// converting it again (its conversion failed, and is logged on every use).
bool knownLocale(const QLocale &locale, icu::Locale *icuLocale)
{
    return LocaleCache::find(locale, icuLocale);
}

std::string entryKey(const icu::Locale &icuLocale, RelativeDateElement::Type type)
{
    std::string key;
    CacheKey::appendName(key, std::to_string(int(type)).c_str());
    CacheKey::appendLocale(key, icuLocale);
    return key;
}

} // namespace

CachedPhrases::CachedPhrases(std::unique_ptr<ResourceFormatter> formatter, bool throughDefault)
    : throughDefault(throughDefault)
    , defaultLocaleName(CacheKey::defaultLocaleName())
    , formatter(std::move(formatter))
{
}

CachedPhrases::~CachedPhrases() = default;

std::shared_ptr<const CachedPhrases> CachedPhrases::find(const QLocale &locale,
                                                         RelativeDateElement::Type type)
{
    icu::Locale icuLocale;
    if (!knownLocale(locale, &icuLocale))
        return nullptr;
    std::shared_ptr<const CachedPhrases> found;
    entries().find(entryKey(icuLocale, type), &found);
    return found;
}

std::shared_ptr<const CachedPhrases> CachedPhrases::keep(const QLocale &locale,
                                                         RelativeDateElement::Type type,
                                                         std::unique_ptr<ResourceFormatter> formatter,
                                                         bool quiet)
{
    if (!quiet || !formatter || !formatter->isValid())
        return nullptr;
    icu::Locale icuLocale;
    if (!knownLocale(locale, &icuLocale))
        return nullptr;
    auto entry = std::make_shared<const CachedPhrases>(std::move(formatter),
                                                       CacheKey::resolvesThroughDefault(icuLocale));
    entries().insert(entryKey(icuLocale, type), entry);
    return entry;
}

QString CachedPhrases::format(int value) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (const QString *remembered = phrases.find(value))
        return *remembered;
    const QString phrase = formatter->format(value);
    // A null phrase comes with log lines, which must come again on the next call.
    if (!phrase.isNull()) {
        phrases.remember(value, phrase);
    }
    return phrase;
}

bool CachedPhrases::isCurrent() const
{
    return !throughDefault || std::strcmp(CacheKey::defaultLocaleName(), defaultLocaleName.c_str()) == 0;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
