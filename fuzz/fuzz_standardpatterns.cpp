// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// ICU patterns to Qt patterns, as the standard-pattern functions convert them: the input is an
// ICU pattern (UTF-8).
#include "fuzzsupport.h"
#include "standardpatterns_p.h"

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString icuPattern = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    QString qtPattern = StandardPatterns::toQtPattern(icuPattern);
    if (!qtPattern.isNull()) {
        static const QLocale lowerCaseMarker(QStringLiteral("en_CA"));
        StandardPatterns::applyAmPmCase(lowerCaseMarker, qtPattern);
    }
    StandardPatterns::withAmPmForDayPeriods(icuPattern);
    const int index = StandardPatterns::lastIndexOfUnquoted(icuPattern, QStringLiteral("AP"));
    if (index < -1 || (index >= 0 && index > icuPattern.size() - 2))
        __builtin_trap();
    return 0;
}
