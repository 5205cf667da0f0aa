// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// Checks that the hand-written ICU formatter the benchmarks compare with makes exactly the
// library's texts: every date-time of a message list and of every row, both types, both clock
// formats, in twenty locales (all two hundred of the benchmarks with --all). Prints each
// difference and exits non-zero if there is one, so a timing is never taken against a yardstick
// that does less (or other) work than the library.

#include "handwrittenicu.h"
#include "workload.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QCoreApplication>

#include <unicode/errorcode.h>

#include <cstdio>
#include <cstring>

using namespace vemo::utility::i18n;

namespace {

QVector<QDateTime> everyCase()
{
    QVector<QDateTime> dateTimes = Workload::realisticList(1);
    for (int row = int(Workload::Row::Minutes); row <= int(Workload::Row::MonthYear); ++row) {
        for (const bool past : {true, false})
            dateTimes += Workload::rowDateTimes(Workload::Row(row), past, 256);
    }
    return dateTimes;
}

// The number of differing texts; the first few are printed.
int compare(const QLocale &locale, RelativeDateFormat::Type type, ClockFormat::Type clock,
            const QVector<QDateTime> &dateTimes)
{
    RelativeDateFormatter library(type);
    library.setLocale(locale);
    library.setClockFormat(clock);
    library.setAnchorTime(Workload::anchor());
    const bool dayLevel = type == RelativeDateFormat::NonTimeCritical;
    const HandWrittenRelativeFormatter peer(locale, dayLevel, clock == ClockFormat::TwentyFourHour,
                                            Workload::anchor());
    const QByteArray what = locale.bcp47Name().toUtf8() + (dayLevel ? " NonTimeCritical" : " TimeCritical")
                            + (clock == ClockFormat::TwentyFourHour ? " 24h" : " 12h");
    if (!peer.isValid()) {
        std::printf("%s: ICU could not build the hand-written formatter\n", what.constData());
        return dateTimes.size();
    }
    int differences = 0;
    for (const QDateTime &dateTime : dateTimes) {
        const QString expected = peer.format(dateTime);
        const QString actual = library.format(dateTime);
        if (actual == expected)
            continue;
        if (++differences <= 5) {
            std::printf("%s %s: library \"%s\", ICU by hand \"%s\"\n", what.constData(),
                        dateTime.toString(Qt::ISODateWithMs).toUtf8().constData(),
                        actual.toUtf8().constData(), expected.toUtf8().constData());
        }
    }
    if (differences > 5)
        std::printf("%s: %d texts differ in all\n", what.constData(), differences);
    return differences;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("TZ", "UTC");
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The host's locale would otherwise choose ICU's default calendar.
    icu::ErrorCode status;
    icu::Locale::setDefault(gregorianLocale(QLocale()), status);
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;

    const QVector<QDateTime> dateTimes = everyCase();
    const QVector<QLocale> locales = all ? Workload::manyLocales() : Workload::twentyLocales();
    int differences = 0;
    int texts = 0;
    for (const QLocale &locale : locales) {
        for (const RelativeDateFormat::Type type : {RelativeDateFormat::TimeCritical, RelativeDateFormat::NonTimeCritical}) {
            for (const ClockFormat::Type clock : {ClockFormat::TwelveHour, ClockFormat::TwentyFourHour}) {
                differences += compare(locale, type, clock, dateTimes);
                texts += dateTimes.size();
            }
        }
    }
    std::printf("%d of %d texts differ between the library and ICU by hand (%d locales)\n",
                differences, texts, int(locales.size()));
    return differences == 0 ? 0 : 1;
}
