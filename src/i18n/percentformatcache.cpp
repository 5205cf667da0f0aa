/*
 * Turns numbers into percentage texts with ICU formatters that threads share through a
 * process-wide cache. A lookup builds a key from the locale and both fraction digit limits, then
 * returns the kept entry or creates and configures one. Each entry formats under its own mutex and
 * answers repeated values from its recent texts.
 */
#include "percentformatcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

#include <unicode/bytestream.h>

#include <cstring>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// The function-local static is built on first use, which C++ makes safe when threads race to it.
SharedLruCache<std::string, std::shared_ptr<const SharedPercentFormat>> &formats()
{
    static SharedLruCache<std::string, std::shared_ptr<const SharedPercentFormat>> instance(32);
    return instance;
}

} // namespace

SharedPercentFormat::SharedPercentFormat(std::unique_ptr<icu::NumberFormat> format)
    : formatter(std::move(format))
{
}

QString SharedPercentFormat::text(double value) const
{
    // By bit pattern, so that NaN finds itself and 0 and -0 stay apart.
    quint64 key = 0;
    std::memcpy(&key, &value, sizeof key);

    // Held until the return, so the remembered text is copied out before another thread's value
    // can overwrite its place.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const QString *remembered = recentTexts.find(key))
        return *remembered;

    icu::UnicodeString formatted;
    formatter->format(value, formatted);
    std::string utf8;
    icu::StringByteSink<std::string> sink(&utf8);
    formatted.toUTF8(sink);
    const QString text = QString::fromUtf8(utf8.c_str());
    recentTexts.remember(key, text);
    return text;
}

std::shared_ptr<const SharedPercentFormat> PercentFormatCache::format(const icu::Locale &locale,
                                                                      int maxFractionDigits,
                                                                      int minFractionDigits,
                                                                      UErrorCode &status)
{
    std::string key;
    CacheKey::appendLocale(key, locale);
    CacheKey::appendName(key, std::to_string(maxFractionDigits).c_str());
    CacheKey::appendName(key, std::to_string(minFractionDigits).c_str());
    return formats().findOrCreate(key, [&]() -> std::shared_ptr<const SharedPercentFormat> {
        std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createPercentInstance(CacheKey::resolvedLocale(locale), status));
        if (U_FAILURE(status) || !created)
            return nullptr;
        // The maximum goes last: ICU lowers the minimum to a smaller maximum, so the maximum wins.
        created->setMinimumFractionDigits(minFractionDigits);
        // With a minimum of 2 and a maximum of 0, the call above raises the maximum to 2, and this
        // one then brings both to 0.
        created->setMaximumFractionDigits(maxFractionDigits);
        return std::make_shared<const SharedPercentFormat>(std::move(created));
    });
}

} // namespace i18n
} // namespace utility
} // namespace vemo
