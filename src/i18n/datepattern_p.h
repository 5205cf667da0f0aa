// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_DATEPATTERN_P_H
#define VEMO_UTILITY_I18N_DATEPATTERN_P_H

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

class SharedDateFormat;

// Skeletons to ICU patterns, and ICU patterns to text: the one path from a skeleton to a pattern
// and on to a format, which every formatter takes. The patterns and formats are the locale's
// data (LocaleData), so repeated calls are cheap; failures are reported on every call.
namespace DatePattern {

// The locale's best ICU pattern for an ICU skeleton ("MMMd" -> "MMM d" in en_US), in ICU's pattern
// syntax, or a null QString when ICU cannot resolve it.
QString patternFromSkeleton(const QString &skeleton, const QLocale &locale);

// The date-time formatted with an ICU pattern. The text shows the wall-clock fields the QDateTime
// holds, whatever its time spec and the host's zone; zone fields show GMT. An invalid date-time
// or a pattern ICU rejects gives a null QString.
QString formatFromPattern(const QString &pattern, const QDateTime &dateTime, const QLocale &locale);

// The text formatFromPattern() gives with the format it would use, for callers that keep the
// format. False, logging nothing, for an invalid date-time or an ICU failure; formatFromPattern()
// then gives the result and reports it.
bool formatWith(const SharedDateFormat &formatter, const QDateTime &dateTime, QString *text);

} // namespace DatePattern

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
