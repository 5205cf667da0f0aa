#ifndef VEMO_UTILITY_I18N_PHRASECACHE_P_H
#define VEMO_UTILITY_I18N_PHRASECACHE_P_H

#include "lrucache_p.h"
#include "relativedate_p.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

class ResourceFormatter;

// The phrases of one relative date element in one locale, kept for reuse: reading the phrase
// tables walks the locale's fall-back chain and builds plural rules and number formats, which
// costs a hundred times more than a phrase. What is kept is a ResourceFormatter that was valid
// and whose reading logged nothing; a formatter that failed, or logged, is built anew, and logs
// anew, on every call.
//
// Entries live in a process-wide, bounded cache keyed by the element and the locale as ICU
// resolves it (CacheKey::appendLocale), which names ICU's default locale where the walk falls
// back to it. They are shared between threads:
// calls to format() take turns on the formatter, and what it gives is remembered per number.
class CachedPhrases
{
public:
    CachedPhrases(std::unique_ptr<ResourceFormatter> formatter, bool throughDefault);
    ~CachedPhrases();

    // The kept phrases of the element in the locale, or null. Reads nothing and logs nothing.
    static std::shared_ptr<const CachedPhrases> find(const QLocale &locale, RelativeDateElement::Type type);
    // Keeps formatter, built for the locale and element, when it is valid and its construction
    // logged nothing (quiet); null otherwise.
    static std::shared_ptr<const CachedPhrases> keep(const QLocale &locale, RelativeDateElement::Type type,
                                                     std::unique_ptr<ResourceFormatter> formatter,
                                                     bool quiet);

    // What ResourceFormatter::format() gives for value, with the lines it logs.
    QString format(int value) const;
    // Whether the entry still holds what the locale resolves to: always, unless its phrases came
    // through ICU's default locale and that default has changed since.
    bool isCurrent() const;

private:
    bool throughDefault;
    std::string defaultLocaleName;
    mutable std::mutex mutex;
    std::unique_ptr<ResourceFormatter> formatter;
    // A number only ever gives one phrase; the bound keeps the entry small when callers go
    // through many numbers.
    mutable RecentValues<int, QString> phrases{256};
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
