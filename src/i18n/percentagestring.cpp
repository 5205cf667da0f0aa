// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/percentagestring.h>

#include "localedata_p.h"
#include "sharedformats_p.h"

namespace vemo {
namespace utility {
namespace i18n {

// Takes a ratio, not a percentage: ICU's percent style multiplies by 100, so 0.25 becomes "25%" in
// English. Without a usable format the result is a null QString.
QString toPercentageString(const QLocale &locale, double value, int maxFractionDigits,
                           int minFractionDigits)
{
    UErrorCode status = U_ZERO_ERROR;
    const SharedPercentFormat *format = LocaleData::of(locale, LocaleData::Conversion::GetICULocale)
                                            .percentFormat(maxFractionDigits, minFractionDigits, status);
    if (U_FAILURE(status) || !format)
        return QString();
    return format->text(value);
}

// A default-constructed QLocale is the application's default locale, so a later
// QLocale::setDefault() takes effect here.
QString toPercentageString(double value, int maxFractionDigits, int minFractionDigits)
{
    return toPercentageString(QLocale(), value, maxFractionDigits, minFractionDigits);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
