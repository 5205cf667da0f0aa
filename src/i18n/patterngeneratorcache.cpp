#include "patterngeneratorcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// A generator holds a few hundred kilobytes; patterns are small, and a formatter resolves a
// dozen skeletons per locale and clock format.
SharedLruCache<std::string, std::shared_ptr<SharedPatternGenerator>> &generators()
{
    static SharedLruCache<std::string, std::shared_ptr<SharedPatternGenerator>> instance(8);
    return instance;
}

SharedLruCache<std::string, icu::UnicodeString> &patterns()
{
    static SharedLruCache<std::string, icu::UnicodeString> instance(2048);
    return instance;
}

std::string localeKey(const icu::Locale &locale)
{
    std::string key;
    CacheKey::appendLocale(key, locale);
    return key;
}

std::string patternKey(const std::string &localeKey, const icu::UnicodeString &skeleton)
{
    std::string key = localeKey;
    CacheKey::appendText(key, skeleton);
    return key;
}

} // namespace

SharedPatternGenerator::SharedPatternGenerator(const std::string &localeKey,
                                               std::unique_ptr<icu::DateTimePatternGenerator> generator)
    : localeKey(localeKey)
    , generator(std::move(generator))
{
}

icu::UnicodeString SharedPatternGenerator::bestPattern(const icu::UnicodeString &skeleton,
                                                       icu::ErrorCode &status) const
{
    icu::UnicodeString pattern;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        pattern = generator->getBestPattern(skeleton, status);
    }
    if (status.isSuccess())
        PatternGeneratorCache::insertPattern(localeKey, skeleton, pattern);
    return pattern;
}

std::shared_ptr<SharedPatternGenerator> PatternGeneratorCache::generator(const icu::Locale &locale,
                                                                         icu::ErrorCode &status)
{
    // Created outside the lock: it takes long, and two threads that race here only both create.
    // The key is taken before the generator is made, so that it names the default locale the
    // generator was made under.
    const std::string key = localeKey(locale);
    return generators().findOrCreate(key, [&]() -> std::shared_ptr<SharedPatternGenerator> {
        std::unique_ptr<icu::DateTimePatternGenerator> created(
            icu::DateTimePatternGenerator::createInstance(CacheKey::resolvedLocale(locale), status));
        if (status.isFailure() || !created)
            return nullptr;
        return std::make_shared<SharedPatternGenerator>(key, std::move(created));
    });
}

bool PatternGeneratorCache::findPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton,
                                        icu::UnicodeString *pattern)
{
    return patterns().find(patternKey(localeKey(locale), skeleton), pattern);
}

void PatternGeneratorCache::insertPattern(const std::string &localeKey,
                                          const icu::UnicodeString &skeleton,
                                          const icu::UnicodeString &pattern)
{
    patterns().insert(patternKey(localeKey, skeleton), pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
