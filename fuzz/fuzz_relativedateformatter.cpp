// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// RelativeDateFormatter as an application drives it. Input, one a line: the locale name (as
// QLocale reads it), the anchor and the date-time (ISO 8601, with or without an offset or "Z"),
// the detail level and the clock format as decimal numbers (valid or not).
#include "fuzzsupport.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QLocale>

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 5);
    const QLocale locale(input.at(0));
    const QDateTime anchor = QDateTime::fromString(input.at(1).trimmed(), Qt::ISODateWithMs);
    const QDateTime dateTime = QDateTime::fromString(input.at(2).trimmed(), Qt::ISODateWithMs);
    const auto type = RelativeDateFormat::Type(vemo::fuzz::number(input.at(3)));
    const auto clock = ClockFormat::Type(vemo::fuzz::number(input.at(4)));

    RelativeDateFormatter formatter(type);
    formatter.setAnchorTime(anchor);
    formatter.setLocale(locale);
    formatter.setClockFormat(clock);
    const QString text = formatter.format(dateTime);
    // An invalid date-time has no text.
    if (!dateTime.isValid() && !text.isNull())
        __builtin_trap();
    formatter.format(anchor);
    formatter.format(QDateTime());

    // The same through Qt's default locale.
    QLocale::setDefault(locale);
    formatter.applyUserRegionLocale();
    if (formatter.format(dateTime) != text)
        __builtin_trap();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    return 0;
}
