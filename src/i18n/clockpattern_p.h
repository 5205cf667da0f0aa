// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CLOCKPATTERN_P_H
#define VEMO_UTILITY_I18N_CLOCKPATTERN_P_H

#include <vemo/utility/i18n/clockformat.h>

#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

namespace ClockPattern {

// The skeleton with its locale-preferred hour 'j' made explicit for the clock format: 'h' for
// 12 hours, 'H' for 24, the device's choice for SystemDefault, and left for ICU to resolve with
// LocaleDefault. Runs of 'j' keep their length. The replacement is a plain substitution of the
// lower-case letter, also inside quoted text; 'J' is never touched.
//
// A text without 'j' or 'J' comes back unchanged whatever the format; otherwise an invalid
// format gives a null QString and a critical line.
QString apply(const QString &pattern, ClockFormat::Type format);

} // namespace ClockPattern

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
