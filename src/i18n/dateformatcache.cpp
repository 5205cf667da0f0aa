#include "dateformatcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

#include <unicode/fmtable.h>
#include <unicode/timezone.h>

#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// A formatter uses about ten patterns per locale; a format holds some tens of kilobytes.
struct Store
{
    std::mutex mutex;
    LruCache<std::string, std::shared_ptr<const SharedDateFormat>> formats{64};
};

Store &store()
{
    static Store instance;
    return instance;
}

} // namespace

SharedDateFormat::SharedDateFormat(std::unique_ptr<icu::SimpleDateFormat> format)
    : formatter(std::move(format))
{
}

icu::UnicodeString SharedDateFormat::format(UDate date, icu::ErrorCode &status) const
{
    icu::UnicodeString output;
    const std::lock_guard<std::mutex> lock(mutex);
    formatter->format(icu::Formattable(date, icu::Formattable::kIsDate), output, status);
    return output;
}

std::unique_ptr<icu::SimpleDateFormat> SharedDateFormat::clone() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return std::unique_ptr<icu::SimpleDateFormat>(formatter->clone());
}

std::shared_ptr<const SharedDateFormat> DateFormatCache::format(const icu::Locale &locale,
                                                                const icu::UnicodeString &pattern,
                                                                icu::ErrorCode &status)
{
    Store &cache = store();
    std::string key;
    CacheKey::appendName(key, locale.getName());
    CacheKey::appendText(key, pattern);
    {
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (const auto *found = cache.formats.find(key))
            return *found;
    }

    std::unique_ptr<icu::SimpleDateFormat> created(new icu::SimpleDateFormat(pattern, locale, status));
    if (status.isFailure())
        return nullptr;
    created->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    auto shared = std::make_shared<const SharedDateFormat>(std::move(created));
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.formats.insert(key, shared);
    return shared;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
