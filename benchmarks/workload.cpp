// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "workload.h"

#include <QtCore/QSet>

#include <algorithm>

namespace Workload {

namespace {

// Builds the benchmark inputs: date-times, ratios and locales. Each generator that needs random
// numbers creates its own Random, so no state is shared and the order of calls changes no result.
// For date-times, a generator passes a lambda that draws a signed millisecond offset, and
// distinctDateTimes adds each new offset to anchor(), drawing again on a repeat.
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

// xorshift64: fast, fixed, and the same on every platform.
class Random
{
public:
    // The added constant keeps seed 0, which rowDateTimes passes for future minutes, from giving a
    // zero state; xorshift would then return 0 for ever.
    explicit Random(quint64 seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 88172645463325252ull)
    {
    }

    quint64 next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }

    // Uniform in [low, high).
    qint64 between(qint64 low, qint64 high) { return low + qint64(next() % quint64(high - low)); }

private:
    quint64 state;
};

template <typename T>
void shuffle(QVector<T> &values, Random &random)
{
    for (int i = values.size() - 1; i > 0; --i)
        std::swap(values[i], values[int(random.next() % quint64(i + 1))]);
}

// Distinct date-times at distances drawn from `distance` (signed milliseconds from the anchor).
template <typename Distance>
QVector<QDateTime> distinctDateTimes(int count, Distance distance)
{
    const QDateTime base = anchor();
    QSet<qint64> seen;
    QVector<QDateTime> dateTimes;
    dateTimes.reserve(count);
    // Runs until enough different offsets turn up, so `distance` must be able to yield at least
    // `count` distinct values, or the loop never ends.
    while (dateTimes.size() < count) {
        const qint64 offset = distance();
        if (seen.contains(offset))
            continue;
        seen.insert(offset);
        dateTimes.append(base.addMSecs(offset));
    }
    return dateTimes;
}

} // namespace

QDateTime anchor()
{
    return QDateTime(QDate(2027, 6, 20), QTime(10, 0));
}

qint64 wallClockMs(const QDateTime &dateTime)
{
    // Changing the spec on a copy keeps the date and time fields and moves the instant; toUTC()
    // would do the reverse. 10:00 at UTC+2 thus gives the milliseconds of 10:00 UTC, not 08:00.
    QDateTime fields(dateTime);
    fields.setTimeSpec(Qt::UTC);
    return fields.toMSecsSinceEpoch();
}

QVector<QDateTime> realisticList(quint64 seed, int count)
{
    Random random(seed);
    QVector<QDateTime> list = distinctDateTimes(count, [&random] {
        // One draw picks the age group by cumulative percentage, a second the age within it: 80 is
        // past 75 but under 90, so the age is 7 to 30 days.
        const quint64 bucket = random.next() % 100;
        if (bucket < 50)
            return -random.between(minute, day);
        if (bucket < 75)
            return -random.between(day, 7 * day);
        if (bucket < 90)
            return -random.between(7 * day, 30 * day);
        return -random.between(30 * day, 730 * day);
    });
    shuffle(list, random);
    return list;
}

const char *rowName(Row row)
{
    switch (row) {
    case Row::Minutes:
        return "minutes";
    case Row::Hours:
        return "hours";
    case Row::NamedDayWithTime:
        return "namedDayWithTime";
    case Row::WeekdayWithTime:
        return "weekdayWithTime";
    case Row::Today:
        return "today";
    case Row::NamedDay:
        return "namedDay";
    case Row::Weekday:
        return "weekday";
    case Row::MonthDay:
        return "monthDay";
    case Row::MonthYear:
        return "monthYear";
    }
    return "?";
}

QVector<QDateTime> rowDateTimes(Row row, bool past, int count)
{
    Random random(quint64(row) * 2 + (past ? 1 : 0));
    // Milliseconds from the anchor's midnight to the anchor, and from the anchor to the next one.
    const qint64 sinceMidnight = 10 * hour;
    const qint64 untilMidnight = day - sinceMidnight;
    // A time of day on the day `days` away from the anchor's day.
    const auto onDay = [&random, sinceMidnight](qint64 days) {
        // For days = 1 this starts 24 - 10 = 14 hours after the anchor, at the next midnight, and
        // ends just short of 38 hours. The 10 hours must match the time in anchor().
        return days * day - sinceMidnight + random.between(0, day);
    };
    const qint64 sign = past ? -1 : 1;
    return distinctDateTimes(count, [&]() -> qint64 {
        switch (row) {
        case Row::Minutes:
            return sign * random.between(minute, hour);
        case Row::Hours:
            // The midnight limits keep the result on the anchor's day: under 10 hours back or
            // under 14 ahead.
            return sign * random.between(hour, past ? sinceMidnight : untilMidnight);
        case Row::Today:
            return sign * random.between(minute, past ? sinceMidnight : untilMidnight);
        case Row::NamedDayWithTime:
        case Row::NamedDay:
            return onDay(sign);
        case Row::WeekdayWithTime:
        case Row::Weekday:
            return onDay(sign * random.between(2, 4));
        case Row::MonthDay:
            // Up to early January and late December of the anchor's year.
            return onDay(sign * random.between(4, 160));
        case Row::MonthYear:
            // 200 days already leaves 2027 on both sides: back to 2 December 2026, ahead to 6
            // January 2028.
            return onDay(sign * random.between(200, 1000));
        }
        return 0;
    });
}

QVector<double> distinctRatios(int count)
{
    Random random(7);
    QVector<double> ratios;
    ratios.reserve(count);
    // 2560 becomes 0.256, or 25.60%. The modulo keeps ratios below 1, so values repeat once
    // `count` passes 10000.
    for (int i = 0; i < count; ++i)
        ratios.append(double(i % 10000) / 10000.0);
    shuffle(ratios, random);
    return ratios;
}

QVector<QLocale> twentyLocales()
{
    QVector<QLocale> locales;
    for (const char *name : {"en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "ru_RU", "pl_PL",
                             "tr_TR", "nl_NL", "sv_SE", "cs_CZ", "uk_UA", "ar_EG", "he_IL", "hi_IN",
                             "th_TH", "ja_JP", "zh_CN", "ko_KR"})
        locales.append(QLocale(QString::fromLatin1(name)));
    return locales;
}

QVector<QLocale> manyLocales(int count)
{
    QVector<QLocale> locales = twentyLocales();
    QSet<QString> names;
    for (const QLocale &locale : locales)
        names.insert(locale.bcp47Name());
    QVector<QLocale> others;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry)) {
        // Locales count as equal when their BCP 47 names match, and the set starts with the
        // twenty, so none of those comes in again.
        if (locale.language() == QLocale::C || names.contains(locale.bcp47Name()))
            continue;
        names.insert(locale.bcp47Name());
        others.append(locale);
    }
    // Spread over Qt's list, which is sorted by language, so that many languages take part.
    const int wanted = count - locales.size();
    // With 500 others and 180 wanted, i = 1 picks index 2 and i = 179 picks 497. The product is
    // 64-bit so that it cannot overflow an int. If `count` is 20 or less, the loop and its
    // division are skipped.
    for (int i = 0; i < wanted && i < others.size(); ++i)
        locales.append(others[int(qint64(i) * others.size() / wanted)]);
    return locales;
}

} // namespace Workload
