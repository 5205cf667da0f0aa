// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedatechange_p.h"

#include <QtCore/QTime>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

constexpr qint64 minute = 60 * 1000;
constexpr qint64 hour = 60 * minute;

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

// The moment the whole-unit count of a distance first differs as the anchor moves on. Ahead of
// the anchor the count drops one millisecond after the distance was a whole number of units (the
// count truncates toward zero); behind it, it grows when the distance reaches the next unit.
QDateTime nextCountChange(const QDateTime &anchorFields, const QDateTime &dateFields)
{
    const qint64 ahead = anchorFields.msecsTo(dateFields);
    if (ahead >= minute) {
        const qint64 unit = ahead >= hour ? hour : minute;
        return dateFields.addMSecs(-(ahead / unit) * unit + 1);
    }
    // Less than a minute ahead counts as no minutes, as does less than a minute behind.
    const qint64 behind = ahead > 0 ? 0 : -ahead;
    const qint64 unit = behind >= hour ? hour : minute;
    return dateFields.addMSecs((behind / unit + 1) * unit);
}

} // namespace

QDateTime RelativeDateChange::nextBoundary(RelativeDateFormat::Type type,
                                           const QDateTime &anchorFields,
                                           const QDateTime &dateFields)
{
    const QDateTime rowsBoundary = nextRowsBoundary(type, anchorFields, dateFields);
    // In the detailed table less than a minute either side of the anchor is the word for now,
    // whatever day or year the date-time falls in: from the moment less than a minute is left
    // until the anchor is a minute past it.
    const qint64 ahead = anchorFields.msecsTo(dateFields);
    if (type != RelativeDateFormat::TimeCritical || ahead <= -minute)
        return rowsBoundary;
    const QDateTime nowChanges =
        dateFields.addMSecs(ahead >= minute ? -minute + 1 : minute);
    return rowsBoundary.isValid() ? qMin(rowsBoundary, nowChanges) : nowChanges;
}

QDateTime RelativeDateChange::nextRowsBoundary(RelativeDateFormat::Type type,
                                               const QDateTime &anchorFields,
                                               const QDateTime &dateFields)
{
    const QDate anchorDay = anchorFields.date();
    const QDate day = dateFields.date();
    // Another year shows month and year, which only the anchor reaching a later year can end.
    if (day.year() < anchorDay.year())
        return QDateTime();
    if (day.year() > anchorDay.year())
        return midnight(QDate(day.year(), 1, 1));

    // The year's rows count calendar days: 4 or more, 2 or 3, 1, the anchor's day. Each of them
    // lasts until the anchor's next midnight that moves the count into another of them, or
    // behind the date-time until the year ends.
    const QDateTime nextYear = midnight(QDate(anchorDay.year(), 1, 1).addYears(1));
    const qint64 days = anchorDay.daysTo(day);
    if (days >= 4)
        return midnight(day.addDays(-3));
    if (days >= 2)
        return midnight(day.addDays(-1));
    if (days == 1)
        return midnight(day);
    if (days <= -4)
        return nextYear;
    if (days <= -2)
        return qMin(midnight(day.addDays(4)), nextYear);
    if (days == -1)
        return qMin(midnight(day.addDays(2)), nextYear);

    // The anchor's day: a named day only, or hours and minutes until the day is over.
    const QDateTime nextDay = midnight(anchorDay.addDays(1));
    if (type != RelativeDateFormat::TimeCritical)
        return nextDay;
    return qMin(nextCountChange(anchorFields, dateFields), nextDay);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
