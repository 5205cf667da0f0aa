// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_BENCHMARK_WORKLOAD_H
#define VEMO_BENCHMARK_WORKLOAD_H

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QVector>

#include <unicode/utypes.h>

// What the benchmarks feed the formatters: the date-times an application shows, around one fixed
// anchor, and the locales it cycles through. Everything is made from fixed seeds, so every run,
// and every contender within a run, sees the same inputs.
namespace Workload {

// Sunday 20 June 2027, 10:00, in the process's local time (the benchmarks run with TZ=UTC).
QDateTime anchor();

// The fields a QDateTime holds, read as UTC milliseconds: the time base the texts are made in.
qint64 wallClockMs(const QDateTime &dateTime);
inline UDate wallClockDate(const QDateTime &dateTime)
{
    return static_cast<UDate>(wallClockMs(dateTime));
}

// A message list: `count` distinct past date-times, 50% within the last day, 25% within the last
// week, 15% within the last month and 10% older (up to two years), in shuffled order. Every one
// is at least a minute old, so none is close enough to the anchor to count as "now".
QVector<QDateTime> realisticList(quint64 seed, int count = 10000);

// Date-times that fall into one row of the relative formatter's table, on one side of the anchor.
enum class Row {
    Minutes,          // "5 minutes ago", "in 5 minutes"
    Hours,            // "3 hours ago", "in 3 hours"
    NamedDayWithTime, // "yesterday 9:30 PM", "tomorrow 9:30 PM"
    WeekdayWithTime,  // "Fri 9:30 PM", "Tue 9:30 PM"
    Today,            // the anchor's own day, for the day-level type ("today")
    NamedDay,         // the day before or after, for the day-level type ("yesterday", "tomorrow")
    Weekday,          // two or three days away, for the day-level type ("Friday")
    MonthDay,         // "Jun 2", four or more days away in the anchor's year
    MonthYear,        // "January 2028", another calendar year
};
const char *rowName(Row row);
// `count` distinct date-times of the row, past (before the anchor) or future.
QVector<QDateTime> rowDateTimes(Row row, bool past, int count = 1024);

// Distinct ratios for percentage texts with two fraction digits: 0.00% to 99.99%, shuffled.
QVector<double> distinctRatios(int count = 10000);

// Twenty locales with different scripts, digits, calendars and plural rules.
QVector<QLocale> twentyLocales();
// The twenty above followed by others Qt knows, `count` distinct ones in all.
QVector<QLocale> manyLocales(int count = 200);

} // namespace Workload

#endif
