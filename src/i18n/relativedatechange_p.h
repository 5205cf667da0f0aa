// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_RELATIVEDATECHANGE_P_H
#define VEMO_UTILITY_I18N_RELATIVEDATECHANGE_P_H

#include <vemo/utility/i18n/relativedateformatter.h>

#include <QtCore/QDateTime>

namespace vemo {
namespace utility {
namespace i18n {

// Where, as the anchor moves on, the measures that decide a relative text change: the row that
// accepts a date-time and the count its phrase shows. Both date-times hold the fields the rows
// measure, as UTC (the library's time base), so days are 24 hours long.
namespace RelativeDateChange {

// The earliest anchor after anchorFields at which the row or the phrase count for dateFields
// may differ, or an invalid QDateTime when they stay as they are for every later anchor. Between
// anchorFields and the result every measure keeps its value, so the text does too; at the result
// a measure has moved, which changes the text unless two rows happen to read alike.
QDateTime nextBoundary(RelativeDateFormat::Type type, const QDateTime &anchorFields,
                       const QDateTime &dateFields);

// nextBoundary() as the rows alone decide it, without the word for now.
QDateTime nextRowsBoundary(RelativeDateFormat::Type type, const QDateTime &anchorFields,
                           const QDateTime &dateFields);

} // namespace RelativeDateChange

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
