#include "patterngeneratorcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// A generator holds a few hundred kilobytes; patterns are small, and a formatter resolves a
// dozen skeletons per locale and clock format.
struct Store
{
    std::mutex mutex;
    LruCache<std::string, std::shared_ptr<SharedPatternGenerator>> generators{8};
    LruCache<std::string, icu::UnicodeString> patterns{2048};
};

Store &store()
{
    static Store instance;
    return instance;
}

std::string patternKey(const char *localeName, const icu::UnicodeString &skeleton)
{
    std::string key;
    CacheKey::appendName(key, localeName);
    CacheKey::appendText(key, skeleton);
    return key;
}

} // namespace

SharedPatternGenerator::SharedPatternGenerator(const icu::Locale &locale,
                                               std::unique_ptr<icu::DateTimePatternGenerator> generator)
    : localeName(locale.getName())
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
        PatternGeneratorCache::insertPattern(localeName, skeleton, pattern);
    return pattern;
}

std::shared_ptr<SharedPatternGenerator> PatternGeneratorCache::generator(const icu::Locale &locale,
                                                                         icu::ErrorCode &status)
{
    Store &cache = store();
    const std::string key = locale.getName();
    {
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (const auto *found = cache.generators.find(key))
            return *found;
    }

    // Created outside the lock: it takes long, and two threads that race here only both create.
    std::unique_ptr<icu::DateTimePatternGenerator> created(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (status.isFailure() || !created)
        return nullptr;
    auto shared = std::make_shared<SharedPatternGenerator>(locale, std::move(created));
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.generators.insert(key, shared);
    return shared;
}

bool PatternGeneratorCache::findPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton,
                                        icu::UnicodeString *pattern)
{
    Store &cache = store();
    const std::string key = patternKey(locale.getName(), skeleton);
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const icu::UnicodeString *found = cache.patterns.find(key);
    if (!found)
        return false;
    *pattern = *found;
    return true;
}

void PatternGeneratorCache::insertPattern(const std::string &localeName,
                                          const icu::UnicodeString &skeleton,
                                          const icu::UnicodeString &pattern)
{
    Store &cache = store();
    const std::string key = patternKey(localeName.c_str(), skeleton);
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.patterns.insert(key, pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
