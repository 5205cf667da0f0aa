// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "dateformatcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"

#include <unicode/fmtable.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstring>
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

constexpr double millisecond = 1;
constexpr double second = 1000;
constexpr double minute = 60 * second;
constexpr double day = 24 * 60 * minute;

} // namespace

double SharedDateFormat::resolutionOf(const icu::UnicodeString &pattern)
{
    // Letters of fields of the day (era, year, quarter, month, week, day, weekday), of the time of
    // day down to the minute (hours, day periods, which may name noon and midnight, minutes), and
    // of the zone, which is always GMT here.
    static const char dayLetters[] = "GyYuUrQqMLwWdDFgEec";
    static const char minuteLetters[] = "hHkKabBm";
    static const char zoneLetters[] = "zZOvVXx";

    double resolution = day;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            continue;
        const char letter = char(c);
        if (std::strchr(dayLetters, letter) || std::strchr(zoneLetters, letter))
            continue;
        if (std::strchr(minuteLetters, letter))
            resolution = std::min(resolution, minute);
        else if (letter == 's')
            resolution = std::min(resolution, second);
        else
            resolution = millisecond;
    }
    return resolution;
}

bool SharedDateFormat::unitOf(UDate date, double resolution, qint64 *unit)
{
    const double units = std::floor(date / resolution);
    // Well inside the range of qint64, whose limits a double does not hold exactly.
    if (!(std::fabs(units) < 4.0e18))
        return false;
    *unit = qint64(units);
    return true;
}

SharedDateFormat::SharedDateFormat(std::unique_ptr<icu::SimpleDateFormat> format)
    : formatter(std::move(format))
{
    icu::UnicodeString pattern;
    formatter->toPattern(pattern);
    resolution = resolutionOf(pattern);
}

icu::UnicodeString SharedDateFormat::format(UDate date, icu::ErrorCode &status) const
{
    icu::UnicodeString output;
    const std::lock_guard<std::mutex> lock(mutex);
    qint64 unit = 0;
    if (status.isFailure() || !unitOf(date, resolution, &unit)) {
        formatter->format(icu::Formattable(date, icu::Formattable::kIsDate), output, status);
        return output;
    }
    if (const icu::UnicodeString *remembered = recentTexts.find(unit))
        return *remembered;
    formatter->format(icu::Formattable(date, icu::Formattable::kIsDate), output, status);
    if (status.isSuccess()) {
        recentTexts.remember(unit, output);
    }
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
