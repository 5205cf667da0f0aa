#ifndef VEMO_UTILITY_I18N_DATEFORMATCACHE_P_H
#define VEMO_UTILITY_I18N_DATEFORMATCACHE_P_H

#include "lrucache_p.h"

#include <unicode/errorcode.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <QtCore/QtGlobal>

#include <memory>
#include <mutex>

namespace vemo {
namespace utility {
namespace i18n {

// An ICU date format for one pattern and locale, in the GMT zone and on the proleptic Gregorian
// calendar, shared between threads. ICU
// formats keep a working calendar, so format calls take turns.
//
// The text of a pattern depends only on the fields it shows, so the format remembers its recent
// texts by the date cut down to the finest unit the pattern shows (the day for "MMM d", the
// minute for "EEE h:mm a"): lists of date-times on the same days cost a lookup each.
class SharedDateFormat
{
public:
    explicit SharedDateFormat(std::unique_ptr<icu::SimpleDateFormat> format);

    // The date formatted as icu::DateFormat::format( const icu::Formattable &, ... ) does it.
    icu::UnicodeString format(UDate date, icu::ErrorCode &status) const;
    // An independent copy, with the GMT zone, for a caller that changes its settings.
    std::unique_ptr<icu::SimpleDateFormat> clone() const;

    // The length in milliseconds of the finest unit a pattern shows, e.g. 86,400,000 for "MMM d";
    // 1 for a pattern with letters whose dependence is not known.
    static double resolutionOf(const icu::UnicodeString &pattern);

    // The number of whole units of `resolution` before the date, which keys a remembered text;
    // false for a date too far out for a 64-bit count (or not finite), which is not remembered.
    static bool unitOf(UDate date, double resolution, qint64 *unit);

private:
    mutable std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> formatter;
    double resolution;
    // Enough for the days and minutes a view shows.
    mutable RecentValues<qint64, icu::UnicodeString> recentTexts{1024};
};

// Building a date format parses the pattern and loads the locale's symbols and number formats;
// the result is kept, process-wide and bounded, keyed by the locale as ICU resolves it
// (CacheKey::appendLocale) and the pattern. A construction that fails is not kept. Safe for
// concurrent use.
class DateFormatCache
{
public:
    DateFormatCache() = delete;

    // The format for pattern and locale: the cached one, or a new one in the GMT zone that is
    // kept. Null when construction fails, with status as the constructor of
    // icu::SimpleDateFormat left it.
    static std::shared_ptr<const SharedDateFormat> format(const icu::Locale &locale,
                                                          const icu::UnicodeString &pattern,
                                                          icu::ErrorCode &status);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
