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
SharedLruCache<std::string, std::shared_ptr<const SharedDateFormat>> &formats()
{
    static SharedLruCache<std::string, std::shared_ptr<const SharedDateFormat>> instance(64);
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
    std::string key;
    CacheKey::appendName(key, locale.getName());
    CacheKey::appendText(key, pattern);
    return formats().findOrCreate(key, [&]() -> std::shared_ptr<const SharedDateFormat> {
        std::unique_ptr<icu::SimpleDateFormat> created(new icu::SimpleDateFormat(pattern, locale, status));
        if (status.isFailure())
            return nullptr;
        created->adoptTimeZone(icu::TimeZone::getGMT()->clone());
        return std::make_shared<const SharedDateFormat>(std::move(created));
    });
}

} // namespace i18n
} // namespace utility
} // namespace vemo
