// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/relativedateformatter.h>

#include "relativedatechange_p.h"
#include "relativedateformatter_p.h"
#include "relativedatepattern_p.h"

#include <QtCore/QTimeZone>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// The fields the rows measure, on the library's time base.
QDateTime measuredFields(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

// The anchor whose fields are `fields`, in the time spec of `anchor`. Where the local clock
// skips those fields or shows them twice, the anchor moves on by their distance instead, so it
// still lies after `anchor`.
QDateTime anchorWithFields(const QDateTime &anchor, const QDateTime &fields)
{
    const QDateTime moved = anchor.timeSpec() == Qt::TimeZone
        ? QDateTime(fields.date(), fields.time(), anchor.timeZone())
        : QDateTime(fields.date(), fields.time(), anchor.timeSpec(), anchor.offsetFromUtc());
    if (moved.isValid() && moved > anchor && measuredFields(moved) == fields)
        return moved;
    return anchor.addMSecs(measuredFields(anchor).msecsTo(fields));
}

// The next moment after `anchor` at which its zone changes its offset from UTC, in the anchor's
// time spec, or an invalid QDateTime for a fixed offset. There the fields jump, back or forth.
QDateTime nextOffsetChange(const QDateTime &anchor)
{
    QTimeZone zone;
    if (anchor.timeSpec() == Qt::LocalTime)
        zone = QTimeZone::systemTimeZone();
    else if (anchor.timeSpec() == Qt::TimeZone)
        zone = anchor.timeZone();
    if (!zone.isValid() || !zone.hasTransitions())
        return QDateTime();
    const QDateTime change = zone.nextTransition(anchor).atUtc;
    return change.isValid() ? anchor.addMSecs(anchor.msecsTo(change)) : QDateTime();
}

} // namespace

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

QDateTime RelativeDateFormatter::nextChange(const QDateTime &dateTime) const
{
    Q_D(const RelativeDateFormatter);
    if (d->count == 0 || !dateTime.isValid() || !d->anchorTime.isValid())
        return QDateTime();
    const QString text = d->format(dateTime);
    if (text.isNull())
        return QDateTime();

    // Between two boundaries no measure moves, nor, between two offset changes of the anchor's
    // zone, do the anchor's fields jump. At a boundary the text usually changes, but two rows may
    // read alike (a named day without its phrase looks like the weekday row), and a jump need not
    // change it, so a formatter with the same settings checks each one while this one keeps its
    // anchor.
    std::unique_ptr<RelativeDateFormatter> probe;
    const QDateTime dateFields =
        measuredFields(RelativeDateFormatterPrivate::inTermsOf(d->anchorTime, dateTime));
    QDateTime anchor = d->anchorTime;
    for (;;) {
        const QDateTime boundary =
            RelativeDateChange::nextBoundary(d->type, measuredFields(anchor), dateFields);
        if (!boundary.isValid())
            return QDateTime();
        // A jump moves the fields by the zone's change of offset, an hour or so, so it can reach
        // across a boundary only near one. Looking no further than a few days before it keeps
        // far date-times from stepping through every daylight-saving change on the way.
        constexpr qint64 nearBoundary = qint64(5) * 24 * 60 * 60 * 1000;
        const QDateTime next = anchorWithFields(anchor, boundary);
        const QDateTime jump = nextOffsetChange(anchor);
        anchor = jump.isValid() && jump > anchor && jump < next && jump.msecsTo(next) <= nearBoundary
                     ? jump
                     : next;
        if (!probe) {
            probe = std::make_unique<RelativeDateFormatter>(d->type);
            probe->setLocale(d->locale);
            probe->setClockFormat(d->clockFormat);
        }
        probe->setAnchorTime(anchor);
        if (probe->format(dateTime) != text)
            return anchor;
    }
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
