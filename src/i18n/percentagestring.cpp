#include <vemo/utility/i18n/percentagestring.h>

#include "locale_p.h"

#include <unicode/bytestream.h>
#include <unicode/numfmt.h>

#include <memory>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

QString toPercentageString(const QLocale &locale, double value, int maxFractionDigits,
                           int minFractionDigits)
{
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(getICULocale(locale), status));
    if (U_FAILURE(status) || !format)
        return QString();

    // The maximum goes last: ICU lowers the minimum to a smaller maximum, so the maximum wins.
    format->setMinimumFractionDigits(minFractionDigits);
    format->setMaximumFractionDigits(maxFractionDigits);
    format->format(value, text);

    std::string utf8;
    icu::StringByteSink<std::string> sink(&utf8);
    text.toUTF8(sink);
    return QString::fromUtf8(utf8.c_str());
}

QString toPercentageString(double value, int maxFractionDigits, int minFractionDigits)
{
    return toPercentageString(QLocale(), value, maxFractionDigits, minFractionDigits);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
