#include "datepattern_p.h"

#include "dateformatcache_p.h"
#include "locale_p.h"
#include "logging_p.h"
#include "patterngeneratorcache_p.h"
#include "unicodestring_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

namespace vemo {
namespace utility {
namespace i18n {

QString DatePattern::patternFromSkeleton(const QString &skeleton, const QLocale &locale)
{
    icu::ErrorCode status;
    const icu::Locale icuLocale = Locale::toICU(locale);
    const icu::UnicodeString icuSkeleton = toUnicodeString(skeleton);

    icu::UnicodeString cached;
    if (PatternGeneratorCache::findPattern(icuLocale, icuSkeleton, &cached))
        return toQString(cached);

    const std::shared_ptr<SharedPatternGenerator> generator =
        PatternGeneratorCache::generator(icuLocale, status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, UErrorCode & )",
                      status.errorName());
        qCDebug(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }
    if (!generator) {
        qCWarning(lcVemoI18n) << "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, "
                                 "UErrorCode & ) returned a NULL pointer without setting an error code!";
        qCDebug(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }

    const icu::UnicodeString pattern = generator->bestPattern(icuSkeleton, status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::DateTimePatternGenerator::getBestPattern( const "
                      "icu::UnicodeString &, UErrorCode & )",
                      status.errorName());
        qCDebug(lcVemoI18n) << Q_FUNC_INFO << "could not parse the skeleton";
        return QString();
    }
    return toQString(pattern);
}

QString DatePattern::formatFromPattern(const QString &pattern, const QDateTime &dateTime,
                                       const QLocale &locale)
{
    if (!dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return QString();
    }

    icu::ErrorCode status;
    const icu::Locale icuLocale = Locale::toICU(locale);
    const std::shared_ptr<const SharedDateFormat> formatter =
        DateFormatCache::format(icuLocale, toUnicodeString(pattern), status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::SimpleDateFormat::SimpleDateFormat( const "
                      "icu::UnicodeString &, const icu::Locale &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate date formatter";
        return QString();
    }
    const icu::UnicodeString output = formatter->format(wallClockDate(dateTime), status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::SimpleDateFormat::format( UDate, icu::UnicodeString &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to format date/time";
        return QString();
    }
    return toQString(output);
}

bool DatePattern::formatWith(const SharedDateFormat &formatter, const QDateTime &dateTime, QString *text)
{
    if (!dateTime.isValid())
        return false;
    icu::ErrorCode status;
    const icu::UnicodeString output = formatter.format(wallClockDate(dateTime), status);
    if (status.isFailure())
        return false;
    *text = toQString(output);
    return true;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
