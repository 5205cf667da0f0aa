#include "dateformatcache_p.h"

#include "cachekey_p.h"
#include "lrucache_p.h"
#include "patternletters_p.h"
#include "prolepticgregorian_p.h"

#include <unicode/fmtable.h>
#include <unicode/timezone.h>

#include <cmath>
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
    // Fields of the day (era, year, quarter, month, week, day, weekday) and the zone, which is
    // always GMT here, change with the day; day periods, which may name noon and midnight, hours
    // and minutes with the minute. Letters whose dependence is not known count to the millisecond.
    using Field = PatternLetters::Field;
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
        switch (PatternLetters::fieldOf(QChar(c))) {
        case Field::Era:
        case Field::Year:
        case Field::Quarter:
        case Field::Month:
        case Field::Week:
        case Field::Day:
        case Field::Weekday:
        case Field::Zone:
            break;
        case Field::DayPeriod:
        case Field::Hour:
        case Field::Minute:
            resolution = std::min(resolution, minute);
            break;
        case Field::Second:
            resolution = std::min(resolution, second);
            break;
        case Field::PreferredHour:
        case Field::Fraction:
        case Field::None:
            resolution = millisecond;
            break;
        }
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
    CacheKey::appendLocale(key, locale);
    CacheKey::appendText(key, pattern);
    return formats().findOrCreate(key, [&]() -> std::shared_ptr<const SharedDateFormat> {
        std::unique_ptr<icu::SimpleDateFormat> created(new icu::SimpleDateFormat(pattern, CacheKey::resolvedLocale(locale), status));
        if (status.isFailure())
            return nullptr;
        ProlepticGregorian::apply(*created);
        created->adoptTimeZone(icu::TimeZone::getGMT()->clone());
        return std::make_shared<const SharedDateFormat>(std::move(created));
    });
}

} // namespace i18n
} // namespace utility
} // namespace vemo
