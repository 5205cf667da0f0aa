// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_PERCENTAGESTRING_H
#define VEMO_UTILITY_I18N_PERCENTAGESTRING_H

#include <vemo/utility/i18n/global.h>

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

/*!
    Formats the ratio \a value as the locale's percentage text: 0.25 gives "25%" in en_US,
    "25 %" (with a no-break space) in de_DE and "٢٥٪؜" in ar_EG.

    The text has at least \a minFractionDigits and at most \a maxFractionDigits fraction digits;
    where the maximum is below the minimum, the maximum wins. Values are rounded as ICU rounds them
    (half-even) and are not clamped: -0.05 gives "-5%", 1.5 gives "150%".

    Returns a null QString, without a message, when ICU cannot create a percent format for the
    locale. There is no other failure: NaN and the infinities give ICU's texts for them ("NaN%",
    "∞%"), and digit counts outside what ICU accepts are taken as ICU takes them. Stateless and
    safe to call from any thread.
*/
VEMOUTILITYI18N_EXPORT QString toPercentageString(const QLocale &locale, double value,
                                                  int maxFractionDigits = 0,
                                                  int minFractionDigits = 0);

//! toPercentageString() for Qt's default locale, QLocale().
VEMOUTILITYI18N_EXPORT QString toPercentageString(double value, int maxFractionDigits = 0,
                                                  int minFractionDigits = 0);

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
