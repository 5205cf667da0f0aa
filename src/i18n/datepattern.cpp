// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "datepattern_p.h"

#include "localedata_p.h"
#include "logging_p.h"
#include "sharedformats_p.h"
#include "unicodestring_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

namespace vemo {
namespace utility {
namespace i18n {

// Turns a skeleton into the locale's pattern, and a pattern plus a date-time into text. Patterns
// and formats both come from LocaleData, so these functions keep no state, and a caller can pass
// the result of patternFromSkeleton() on to formatFromPattern(). Those two log each failure and
// return a null QString, while formatWith() takes a format the caller already holds and reports
// failure only through its result.
QString DatePattern::patternFromSkeleton(const QString &skeleton, const QLocale &locale)
{
    icu::ErrorCode status;
    bool generatorMade = true;
    const icu::UnicodeString pattern =
        LocaleData::of(locale).bestPattern(toUnicodeString(skeleton), &generatorMade, status);
    // One status serves both creating the generator and resolving the skeleton, so generatorMade
    // is looked at first to tell which of them failed.
    if (!generatorMade && status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, UErrorCode & )",
                      status.errorName());
        qCDebug(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }
    // Here the status holds no error, so there is no error name to log and the message is spelled
    // out instead.
    if (!generatorMade) {
        qCWarning(lcVemoI18n) << "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, "
                                 "UErrorCode & ) returned a NULL pointer without setting an error code!";
        qCDebug(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate icu::DateTimePatternGenerator";
        return QString();
    }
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
    // Tested before the locale data is asked, so an invalid date-time never causes a format to be
    // built.
    if (!dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return QString();
    }

    icu::ErrorCode status;
    const std::shared_ptr<const SharedDateFormat> formatter =
        LocaleData::of(locale).dateFormat(toUnicodeString(pattern), status);
    // The status decides whether there is a format to use, so it is tested before the pointer is
    // dereferenced.
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::SimpleDateFormat::SimpleDateFormat( const "
                      "icu::UnicodeString &, const icu::Locale &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate date formatter";
        return QString();
    }
    // The shared format works in GMT, so the date passed in has to carry the wall-clock fields as
    // if they were GMT: 14:30 in any zone is shown as 14:30. The status is still a success here
    // and can be reused.
    const QString output = formatter->format(wallClockDate(dateTime), status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::SimpleDateFormat::format( UDate, icu::UnicodeString &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to format date/time";
        return QString();
    }
    return output;
}

bool DatePattern::formatWith(const SharedDateFormat &formatter, const QDateTime &dateTime, QString *text)
{
    if (!dateTime.isValid())
        return false;
    icu::ErrorCode status;
    const QString output = formatter.format(wallClockDate(dateTime), status);
    // The caller's text is assigned only after this test, so it keeps its old value whenever the
    // result is false.
    if (status.isFailure())
        return false;
    *text = output;
    return true;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
