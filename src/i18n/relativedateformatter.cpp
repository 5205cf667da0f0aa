// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/relativedateformatter.h>

#include "relativedateformatter_p.h"
#include "relativedatepattern_p.h"

namespace vemo {
namespace utility {
namespace i18n {

RelativeDateFormatter::RelativeDateFormatter(RelativeDateFormat::Type type, QObject *parent)
    : QObject(parent)
    , d_ptr(new RelativeDateFormatterPrivate(this, type))
{
    // Queued calls find the argument type of setClockFormat() by its name.
    qRegisterMetaType<ClockFormat::Type>();
}

RelativeDateFormatter::~RelativeDateFormatter()
{
    delete d_ptr;
    d_ptr = nullptr;
}

QString RelativeDateFormatter::format(const QDateTime &dateTime) const
{
    Q_D(const RelativeDateFormatter);
    return d->format(dateTime);
}

void RelativeDateFormatter::setAnchorTime(const QDateTime &anchorTime)
{
    Q_D(RelativeDateFormatter);
    if (d->setAnchorTime(anchorTime))
        Q_EMIT changed();
}

void RelativeDateFormatter::applyCurrentTimeAsAnchor()
{
    setAnchorTime(QDateTime::currentDateTime());
}

QLocale RelativeDateFormatter::locale() const
{
    Q_D(const RelativeDateFormatter);
    return d->locale;
}

QDateTime RelativeDateFormatter::anchorTime() const
{
    Q_D(const RelativeDateFormatter);
    return d->anchorTime;
}

ClockFormat::Type RelativeDateFormatter::clockFormat() const
{
    Q_D(const RelativeDateFormatter);
    return d->clockFormat;
}

void RelativeDateFormatter::setLocale(const QLocale &locale)
{
    Q_D(RelativeDateFormatter);
    if (d->locale == locale)
        return;
    d->locale = locale;
    for (int i = 0; i < d->count; ++i)
        d->patterns[i]->setLocale(d->locale);
    Q_EMIT changed();
}

void RelativeDateFormatter::applyUserRegionLocale()
{
    setLocale(QLocale());
}

void RelativeDateFormatter::setClockFormat(ClockFormat::Type format)
{
    Q_D(RelativeDateFormatter);
    if (d->clockFormat == format)
        return;
    d->clockFormat = format;
    for (int i = 0; i < d->count; ++i)
        d->patterns[i]->setClockFormat(d->clockFormat);
    Q_EMIT changed();
}

void RelativeDateFormatter::setClockFormat(int format)
{
    setClockFormat(ClockFormat::Type(format));
}

RelativeDateFormat::Type RelativeDateFormatter::type() const
{
    Q_D(const RelativeDateFormatter);
    return d->type;
}

void RelativeDateFormatter::setType(RelativeDateFormat::Type type)
{
    if (d_ptr->type == type)
        return;
    // Receivers of changed() already see the new core; the old one goes only after them.
    RelativeDateFormatterPrivate *previous = d_ptr;
    d_ptr = new RelativeDateFormatterPrivate(this, type);
    Q_EMIT changed();
    delete previous;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
