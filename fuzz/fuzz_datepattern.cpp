// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// DatePattern::patternFromSkeleton and DatePattern::formatFromPattern. Input: the locale name,
// the date-time as milliseconds since 1970 in UTC (any 64-bit number), and the skeleton, one a
// line. The skeleton is also formatted as a pattern of its own.
#include "datepattern_p.h"
#include "fuzzsupport.h"

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 3);
    const QLocale locale(input.at(0));
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(input.at(1).trimmed().toLongLong(), Qt::UTC);
    const QString &skeleton = input.at(2);

    const QString pattern = DatePattern::patternFromSkeleton(skeleton, locale);
    DatePattern::formatFromPattern(pattern, dateTime, locale);
    DatePattern::formatFromPattern(skeleton, dateTime, locale);
    return 0;
}
