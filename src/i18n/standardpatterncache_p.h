#ifndef VEMO_UTILITY_I18N_STANDARDPATTERNCACHE_P_H
#define VEMO_UTILITY_I18N_STANDARDPATTERNCACHE_P_H

#include <QtCore/QString>

#include <unicode/datefmt.h>
#include <unicode/locid.h>

namespace vemo {
namespace utility {
namespace i18n {

// The standard date and time styles' ICU patterns converted to Qt's syntax, process-wide and
// bounded, keyed by the locale as ICU resolves it and both styles: building the ICU format that
// gives a pattern loads the locale's date data. A null pattern stands for one that ICU gave but
// that Qt cannot express; where ICU gave none, nothing is kept. Safe for concurrent use.
class StandardPatternCache
{
public:
    StandardPatternCache() = delete;

    static bool find(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                     icu::DateFormat::EStyle timeStyle, QString *pattern);
    static void insert(const icu::Locale &locale, icu::DateFormat::EStyle dateStyle,
                       icu::DateFormat::EStyle timeStyle, const QString &pattern);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
