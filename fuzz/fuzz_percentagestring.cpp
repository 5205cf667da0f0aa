// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// toPercentageString with any locale, value and digit counts. Input, one a line: the locale name
// (as QLocale reads it), the value (as QString::toDouble reads it: "0.25", "-1e300", "nan",
// "inf"), the maximum and the minimum number of fraction digits as decimal numbers.
#include "fuzzsupport.h"

#include <vemo/utility/i18n/PercentageString>

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 4);
    const QLocale locale(input.at(0));
    const double value = input.at(1).trimmed().toDouble();
    const int maxFractionDigits = vemo::fuzz::number(input.at(2));
    const int minFractionDigits = vemo::fuzz::number(input.at(3));

    const QString text = toPercentageString(locale, value, maxFractionDigits, minFractionDigits);

    // The form without a locale is the same text for Qt's default locale.
    QLocale::setDefault(locale);
    const QString byDefault = toPercentageString(value, maxFractionDigits, minFractionDigits);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    if (byDefault != text)
        __builtin_trap();
    return 0;
}
