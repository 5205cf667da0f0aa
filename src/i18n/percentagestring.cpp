// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/percentagestring.h>

#include "locale_p.h"
#include "percentformatcache_p.h"

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

QString toPercentageString(const QLocale &locale, double value, int maxFractionDigits,
                           int minFractionDigits)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::shared_ptr<const SharedPercentFormat> format =
        PercentFormatCache::format(getICULocale(locale), maxFractionDigits, minFractionDigits, status);
    if (U_FAILURE(status) || !format)
        return QString();
    return format->text(value);
}

QString toPercentageString(double value, int maxFractionDigits, int minFractionDigits)
{
    return toPercentageString(QLocale(), value, maxFractionDigits, minFractionDigits);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
