#include "datepattern_p.h"

#include "locale_p.h"
#include "unicodestring_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>
#include <QtCore/QScopedPointer>

#include <unicode/dtptngen.h>
#include <unicode/errorcode.h>
#include <unicode/fmtable.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace vemo {
namespace utility {
namespace i18n {

QString DatePattern::patternFromSkeleton(const QString &skeleton, const QLocale &locale)
{
    icu::ErrorCode status;
    const icu::Locale icuLocale = Locale::toICU(locale);

    QScopedPointer<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (status.isFailure()) {
        qWarning() << "Error in calling icu::DateTimePatternGenerator::createInstance( const "
                      "icu::Locale &, UErrorCode & ):"
                   << status.errorName();
        qDebug() << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }
    if (generator.isNull()) {
        qWarning() << "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, "
                      "UErrorCode & ) returned a NULL pointer without setting an error code!";
        qDebug() << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }

    const icu::UnicodeString pattern = generator->getBestPattern(toUnicodeString(skeleton), status);
    if (status.isFailure()) {
        qWarning() << "Error in calling icu::DateTimePatternGenerator::getBestPattern( const "
                      "icu::UnicodeString &, UErrorCode & ):"
                   << status.errorName();
        qDebug() << Q_FUNC_INFO << "could not parse the skeleton";
        return QString();
    }
    return toQString(pattern);
}

QString DatePattern::formatFromPattern(const QString &pattern, const QDateTime &dateTime,
                                       const QLocale &locale)
{
    if (!dateTime.isValid()) {
        qWarning() << Q_FUNC_INFO << "called with invalid date-time";
        return QString();
    }

    icu::ErrorCode status;
    const icu::UnicodeString icuPattern = toUnicodeString(pattern);
    const icu::Locale icuLocale = Locale::toICU(locale);

    QScopedPointer<icu::SimpleDateFormat> formatter(
        new icu::SimpleDateFormat(icuPattern, icuLocale, status));
    if (status.isFailure()) {
        qWarning() << "Error in calling icu::SimpleDateFormat::SimpleDateFormat( const "
                      "icu::UnicodeString &, const icu::Locale &, UErrorCode & ):"
                   << status.errorName();
        qWarning() << Q_FUNC_INFO << "could not instantiate date formatter";
        return QString();
    }
    formatter->adoptTimeZone(icu::TimeZone::getGMT()->clone());

    icu::UnicodeString output;
    formatter->format(icu::Formattable(wallClockDate(dateTime), icu::Formattable::kIsDate), output,
                      status);
    if (status.isFailure()) {
        qWarning() << "Error in calling icu::SimpleDateFormat::format( UDate, icu::UnicodeString "
                      "&, UErrorCode & ):"
                   << status.errorName();
        qWarning() << Q_FUNC_INFO << "failed to format date/time";
        return QString();
    }
    return toQString(output);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
