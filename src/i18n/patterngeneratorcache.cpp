// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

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
    // Created outside the lock: it takes long, and two threads that race here only both create.
    return generators().findOrCreate(locale.getName(), [&]() -> std::shared_ptr<SharedPatternGenerator> {
        std::unique_ptr<icu::DateTimePatternGenerator> created(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (status.isFailure() || !created)
            return nullptr;
        return std::make_shared<SharedPatternGenerator>(locale, std::move(created));
    });
}

bool PatternGeneratorCache::findPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton,
                                        icu::UnicodeString *pattern)
{
    return patterns().find(patternKey(locale.getName(), skeleton), pattern);
}

void PatternGeneratorCache::insertPattern(const std::string &localeName,
                                          const icu::UnicodeString &skeleton,
                                          const icu::UnicodeString &pattern)
{
    patterns().insert(patternKey(localeName.c_str(), skeleton), pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
