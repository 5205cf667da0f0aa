#ifndef VEMO_UTILITY_I18N_PATTERNGENERATORCACHE_P_H
#define VEMO_UTILITY_I18N_PATTERNGENERATORCACHE_P_H

#include <unicode/dtptngen.h>
#include <unicode/errorcode.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

// One locale's ICU pattern generator, shared by every thread that resolves skeletons for that
// locale. The generator keeps working state between calls, so calls take turns.
class SharedPatternGenerator
{
public:
    // localeKey: the locale as CacheKey::appendLocale() keys it, under which its patterns are kept.
    SharedPatternGenerator(const std::string &localeKey, std::unique_ptr<icu::DateTimePatternGenerator> generator);

    // getBestPattern() of the generator. A pattern it gives is kept by PatternGeneratorCache.
    icu::UnicodeString bestPattern(const icu::UnicodeString &skeleton, icu::ErrorCode &status) const;

private:
    std::string localeKey;
    mutable std::mutex mutex;
    std::unique_ptr<icu::DateTimePatternGenerator> generator;
};

// Creating a pattern generator reads much of a locale's data, and resolving a skeleton is a
// search; both results are kept, process-wide and bounded, keyed by the full ICU locale name
// (keywords included) and, where the locale resolves through it, ICU's default locale. Only successes are kept: a creation or a resolution that fails is tried
// again on the next call. Safe for concurrent use.
class PatternGeneratorCache
{
public:
    PatternGeneratorCache() = delete;

    // The locale's generator: the cached one, or a new one that is kept. Null when creation
    // fails or gives nothing, with status as icu::DateTimePatternGenerator::createInstance()
    // left it.
    static std::shared_ptr<SharedPatternGenerator> generator(const icu::Locale &locale,
                                                             icu::ErrorCode &status);

    // The pattern a generator of the locale gave for the skeleton, or false when none is kept.
    static bool findPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton,
                            icu::UnicodeString *pattern);

private:
    friend class SharedPatternGenerator;
    static void insertPattern(const std::string &localeKey, const icu::UnicodeString &skeleton,
                              const icu::UnicodeString &pattern);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
