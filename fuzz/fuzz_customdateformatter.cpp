// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// CustomDateFormatter with arbitrary skeletons and locales. Input: the locale name (as QLocale
// reads it), the skeleton, and a second skeleton the formatter is switched to, one a line.
#include "fuzzsupport.h"
#include "locale_p.h"

#include <vemo/utility/i18n/CustomDateFormatter>

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 3);
    const QLocale locale(input.at(0));
    // ICU's pattern generator crashes on a bogus locale.
    if (Locale::toICU(locale).isBogus())
        __builtin_trap();

    QLocale::setDefault(locale);
    CustomDateFormatter formatter(input.at(1));
    const QDateTime dateTime = vemo::fuzz::fixedDateTime();
    formatter.format(dateTime);
    formatter.setSkeleton(input.at(2));
    formatter.format(dateTime);
    formatter.format(QDateTime());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    formatter.format(dateTime);
    return 0;
}
