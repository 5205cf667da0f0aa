// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "prolepticgregorian_p.h"

#include <unicode/gregocal.h>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

void ProlepticGregorian::apply(icu::Calendar &calendar)
{
    if (auto *gregorian = dynamic_cast<icu::GregorianCalendar *>(&calendar)) {
        // Cannot fail for a valid calendar; a calendar that could not take it keeps ICU's rules.
        UErrorCode status = U_ZERO_ERROR;
        gregorian->setGregorianChange(U_DATE_MIN, status);
    }
}

void ProlepticGregorian::apply(icu::DateFormat &format)
{
    const icu::Calendar *current = format.getCalendar();
    if (!current)
        return;
    std::unique_ptr<icu::Calendar> calendar(current->clone());
    if (!calendar)
        return;
    apply(*calendar);
    format.adoptCalendar(calendar.release());
}

} // namespace i18n
} // namespace utility
} // namespace vemo
