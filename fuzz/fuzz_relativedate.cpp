// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// RelativeDate::apply with arbitrary patterns and phrases, and the pattern it gives handed to
// ICU. Input: the element type as a decimal number (16, 32, 128, 2048, or anything else), the
// ICU pattern and the phrase, one a line.
#include "datepattern_p.h"
#include "fuzzsupport.h"
#include "relativedate_p.h"

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 3);
    const RelativeDateElement::Type type = RelativeDateElement::Type(vemo::fuzz::number(input.at(0)));
    const QString &pattern = input.at(1);
    const QString &phrase = input.at(2);

    const QString applied = RelativeDate::apply(pattern, type, phrase);
    RelativeDate::elementName(type);
    RelativeDate::resourcePath(type, true);

    // A quoted phrase keeps the number of apostrophes even, so a pattern that ICU could read
    // before stays readable.
    if (pattern.count(QLatin1Char('\'')) % 2 == 0 && applied.count(QLatin1Char('\'')) % 2 != 0)
        __builtin_trap();

    static const QLocale english(QStringLiteral("en_US"));
    DatePattern::formatFromPattern(applied, vemo::fuzz::fixedDateTime(), english);
    return 0;
}
