#ifndef VEMO_UTILITY_I18N_PERCENTFORMATCACHE_P_H
#define VEMO_UTILITY_I18N_PERCENTFORMATCACHE_P_H

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "lrucache_p.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace vemo {
namespace utility {
namespace i18n {

// A locale's percent format with its fraction digits set, shared between threads; format calls
// take turns. It remembers its recent texts by value: a progress display asks for the same
// handful of percentages again and again.
class SharedPercentFormat
{
public:
    explicit SharedPercentFormat(std::unique_ptr<icu::NumberFormat> format);

    // The value's text, taken from ICU through UTF-8.
    QString text(double value) const;

private:
    mutable std::mutex mutex;
    std::unique_ptr<icu::NumberFormat> formatter;
    // Enough for every whole percentage and then some.
    mutable RecentValues<quint64, QString> recentTexts{256};
};

// Percent formats, process-wide and bounded, keyed by the locale as ICU resolves it and the
// fraction digits, so that each is configured once and never changed afterwards. A creation that
// fails is not kept. Safe for concurrent use.
class PercentFormatCache
{
public:
    PercentFormatCache() = delete;

    // The cached format, or a new one, created by icu::NumberFormat::createPercentInstance() and
    // given the minimum and then the maximum fraction digits. Null when creation fails, with
    // status as ICU left it.
    static std::shared_ptr<const SharedPercentFormat> format(const icu::Locale &locale,
                                                             int maxFractionDigits,
                                                             int minFractionDigits, UErrorCode &status);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
