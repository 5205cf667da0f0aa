// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// Timings of the library's formatting next to what ICU does at best. Run through scripts/bench:
// it prints, per case, the median of a few repetitions and its ratio to the floor (ICU's cached
// SimpleDateFormat) measured in the same run, next to the case's target.
//
//   vemo_i18n_benchmarks                 the table (spawns itself for the fresh-process cases)
//   vemo_i18n_benchmarks --cold <locale> one first use of a locale, in microseconds
//   vemo_i18n_benchmarks --memory        resident-set growth over 50 locales, in megabytes

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QVector>

#include <benchmark/benchmark.h>

#include <unicode/errorcode.h>
#include <unicode/fmtable.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#ifdef VEMO_BENCHMARK_HAVE_KFORMAT
#include <KFormat>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vemo::utility::i18n;

namespace {

const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));

// One date-time per row kind, as the class documentation describes them.
struct RowCase
{
    const char *name;
    RelativeDateFormat::Type type;
    QDateTime dateTime;
    // "phrase": the text is a phrase alone; "fields": it has date or time fields.
    bool phraseOnly;
};

const RowCase rowCases[] = {
    {"minutes", RelativeDateFormat::TimeCritical, anchor.addSecs(5 * 60), true},
    {"hours", RelativeDateFormat::TimeCritical, anchor.addSecs(3 * 3600), true},
    {"namedDayWithTime", RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 6, 21), QTime(21, 30)), false},
    {"weekdayWithTime", RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 6, 22), QTime(21, 30)), false},
    {"monthDay", RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 6, 28), QTime(8, 0)), false},
    {"monthYear", RelativeDateFormat::TimeCritical, QDateTime(QDate(2028, 1, 15), QTime(8, 0)), false},
    {"namedDay", RelativeDateFormat::NonTimeCritical, QDateTime(QDate(2027, 6, 21), QTime(8, 0)), true},
};

const char *const locales[] = {"en_US", "de_CH"};

UDate wallClock(const QDateTime &dateTime)
{
    QDateTime fields(dateTime);
    fields.setTimeSpec(Qt::UTC);
    return static_cast<UDate>(fields.toMSecsSinceEpoch());
}

std::unique_ptr<icu::SimpleDateFormat> icuFormat(const char *locale, const char16_t *pattern)
{
    icu::ErrorCode status;
    std::unique_ptr<icu::SimpleDateFormat> format(
        new icu::SimpleDateFormat(icu::UnicodeString(pattern), icu::Locale(locale), status));
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return format;
}

// The floor: ICU's date format, created once.
void floorSimpleDateFormat(benchmark::State &state, const char *locale)
{
    const std::unique_ptr<icu::SimpleDateFormat> format = icuFormat(locale, u"MMM d");
    const UDate date = wallClock(rowCases[4].dateTime);
    for (auto _ : state) {
        icu::UnicodeString text;
        format->format(date, text);
        benchmark::DoNotOptimize(text);
    }
}

// What a C++ user would write by hand: ICU's relative formatter and a time format, both kept.
void icuRelative(benchmark::State &state, const char *locale, bool withTime)
{
    icu::ErrorCode status;
    icu::RelativeDateTimeFormatter relative{icu::Locale(locale), status};
    const std::unique_ptr<icu::SimpleDateFormat> time = icuFormat(locale, u"h:mm a");
    const UDate date = wallClock(rowCases[2].dateTime);
    for (auto _ : state) {
        icu::UnicodeString text;
        if (withTime) {
            relative.format(UDAT_DIRECTION_NEXT, UDAT_ABSOLUTE_DAY, text, status);
            text.append(u' ');
            time->format(date, text);
        } else {
            relative.format(5.0, UDAT_DIRECTION_NEXT, UDAT_RELATIVE_MINUTES, text, status);
        }
        benchmark::DoNotOptimize(text);
    }
}

#ifdef VEMO_BENCHMARK_HAVE_KFORMAT
void kformatRelative(benchmark::State &state, const char *locale)
{
    const KFormat format{QLocale(QString::fromLatin1(locale))};
    const QDateTime dateTime = QDateTime::currentDateTime().addSecs(-5 * 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.formatRelativeDateTime(dateTime, QLocale::ShortFormat));
}
#endif

void relativeFormat(benchmark::State &state, const char *locale, const RowCase *row)
{
    RelativeDateFormatter formatter(row->type);
    formatter.setLocale(QLocale(QString::fromLatin1(locale)));
    formatter.setAnchorTime(anchor);
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.format(row->dateTime));
}

// A new formatter in a default locale the process has used before.
void constructWarm(benchmark::State &state, const char *locale)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    {
        RelativeDateFormatter seen;
        benchmark::DoNotOptimize(&seen);
    }
    for (auto _ : state) {
        RelativeDateFormatter formatter;
        benchmark::DoNotOptimize(&formatter);
    }
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void setLocaleWarm(benchmark::State &state, const char *locale)
{
    const QLocale target(QString::fromLatin1(locale));
    const QLocale other(QStringLiteral("fr_FR"));
    RelativeDateFormatter formatter;
    formatter.setLocale(target);
    formatter.setLocale(other);
    bool flip = false;
    for (auto _ : state) {
        formatter.setLocale(flip ? other : target);
        flip = !flip;
    }
}

void setClockFormatWarm(benchmark::State &state, const char *locale)
{
    RelativeDateFormatter formatter;
    formatter.setLocale(QLocale(QString::fromLatin1(locale)));
    formatter.setClockFormat(ClockFormat::TwentyFourHour);
    formatter.setClockFormat(ClockFormat::TwelveHour);
    bool flip = false;
    for (auto _ : state) {
        formatter.setClockFormat(flip ? ClockFormat::TwentyFourHour : ClockFormat::TwelveHour);
        flip = !flip;
    }
}

void customFormat(benchmark::State &state, const char *locale)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    CustomDateFormatter formatter(QStringLiteral("MMMd"));
    const QDateTime dateTime = rowCases[4].dateTime;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.format(dateTime));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

enum class Standard { Date, Time, DateTime };

void standardPattern(benchmark::State &state, const char *locale, Standard which)
{
    const QLocale target(QString::fromLatin1(locale));
    for (auto _ : state) {
        switch (which) {
        case Standard::Date:
            benchmark::DoNotOptimize(dateFormat(target, DateFormat::Medium));
            break;
        case Standard::Time:
            benchmark::DoNotOptimize(timeFormat(target, DateFormat::Medium));
            break;
        case Standard::DateTime:
            benchmark::DoNotOptimize(dateTimeFormat(target, DateFormat::Medium));
            break;
        }
    }
}

void percentage(benchmark::State &state, const char *locale)
{
    const QLocale target(QString::fromLatin1(locale));
    for (auto _ : state)
        benchmark::DoNotOptimize(toPercentageString(target, 0.4273, 1, 0));
}

// 10,000 date-times spread over two years around the anchor, in a fixed pseudo-random order.
QVector<QDateTime> spreadTimestamps(int count)
{
    QVector<QDateTime> stamps;
    stamps.reserve(count);
    quint64 seed = 88172645463325252ull;
    const qint64 span = 2LL * 365 * 24 * 3600;
    for (int i = 0; i < count; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        stamps.append(anchor.addSecs(qint64(seed % quint64(span)) - span / 2));
    }
    return stamps;
}

void scenario(benchmark::State &state, const char *locale)
{
    const QVector<QDateTime> stamps = spreadTimestamps(10000);
    RelativeDateFormatter formatter;
    formatter.setLocale(QLocale(QString::fromLatin1(locale)));
    formatter.setAnchorTime(anchor);
    for (auto _ : state) {
        for (const QDateTime &stamp : stamps)
            benchmark::DoNotOptimize(formatter.format(stamp));
    }
    // Reported per timestamp, to compare with the floor.
    state.SetItemsProcessed(state.iterations() * stamps.size());
}

// A target: the median at most `limit` times the floor, or at most `limit` microseconds.
struct Target
{
    double limit;
    bool absolute;
    // Divide the median by this before comparing (the scenario formats many texts per run).
    double perRun;
};

std::map<std::string, Target> &targets()
{
    static std::map<std::string, Target> table;
    return table;
}

void add(const std::string &name, Target target, void (*function)(benchmark::State &, const char *),
         const char *locale)
{
    targets()[name] = target;
    benchmark::RegisterBenchmark(name.c_str(), function, locale)->Unit(benchmark::kMicrosecond);
}

void registerAll()
{
    // Brings the processor to speed before the first floor is taken; not in the table.
    benchmark::RegisterBenchmark("warm_up", floorSimpleDateFormat, "en_US")->MinTime(0.5);
    for (const char *locale : locales) {
        const std::string suffix = std::string("/") + locale;
        add("floor_SimpleDateFormat" + suffix, {1.0, false, 1}, floorSimpleDateFormat, locale);
        targets()["icu_RelativeDateTimeFormatter_minutes" + suffix] = {0, false, 1};
        benchmark::RegisterBenchmark(("icu_RelativeDateTimeFormatter_minutes" + suffix).c_str(),
                                     icuRelative, locale, false)->Unit(benchmark::kMicrosecond);
        targets()["icu_RelativeDateTimeFormatter_namedDayWithTime" + suffix] = {0, false, 1};
        benchmark::RegisterBenchmark(("icu_RelativeDateTimeFormatter_namedDayWithTime" + suffix).c_str(),
                                     icuRelative, locale, true)->Unit(benchmark::kMicrosecond);
#ifdef VEMO_BENCHMARK_HAVE_KFORMAT
        add("kde_KFormat_formatRelativeDateTime" + suffix, {0, false, 1}, kformatRelative, locale);
#endif
        for (const RowCase &row : rowCases) {
            const std::string name = std::string("RelativeDateFormatter_format_") + row.name + suffix;
            targets()[name] = {row.phraseOnly ? 1.0 : 1.5, false, 1};
            benchmark::RegisterBenchmark(name.c_str(), relativeFormat, locale, &row)
                ->Unit(benchmark::kMicrosecond);
        }
        add("RelativeDateFormatter_construct_warm" + suffix, {50, true, 1}, constructWarm, locale);
        add("RelativeDateFormatter_setLocale_warm" + suffix, {50, true, 1}, setLocaleWarm, locale);
        add("RelativeDateFormatter_setClockFormat_warm" + suffix, {50, true, 1}, setClockFormatWarm, locale);
        add("CustomDateFormatter_format" + suffix, {1.2, false, 1}, customFormat, locale);
        for (const auto &standard : {std::make_pair("dateFormat", Standard::Date),
                                     std::make_pair("timeFormat", Standard::Time),
                                     std::make_pair("dateTimeFormat", Standard::DateTime)}) {
            const std::string name = std::string(standard.first) + suffix;
            targets()[name] = {3.0, false, 1};
            benchmark::RegisterBenchmark(name.c_str(), standardPattern, locale, standard.second)
                ->Unit(benchmark::kMicrosecond);
        }
        add("toPercentageString" + suffix, {3.0, false, 1}, percentage, locale);
        add("scenario_10000_timestamps_per_timestamp" + suffix, {1.5, false, 10000}, scenario, locale);
    }
}

// Collects the medians and prints the table after the last case.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    struct Row
    {
        std::string name;
        double microseconds;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            std::string name = run.benchmark_name();
            name = name.substr(0, name.rfind("_median"));
            if (targets().count(name) == 0)
                continue;
            rows.push_back({name, run.GetAdjustedRealTime()});
        }
    }

    std::vector<Row> rows;
};

double floorOf(const std::vector<TableReporter::Row> &rows, const std::string &name)
{
    const std::string suffix = name.substr(name.rfind('/'));
    for (const TableReporter::Row &row : rows) {
        if (row.name == "floor_SimpleDateFormat" + suffix)
            return row.microseconds;
    }
    return 0;
}

// The output of this program run again with the arguments, as a number, or a negative one.
double childResult(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void printTable(const std::vector<TableReporter::Row> &rows)
{
    std::printf("\n%-58s %12s %9s  %s\n", "case", "median us", "x floor", "target");
    int missed = 0;
    for (const TableReporter::Row &row : rows) {
        const Target target = targets()[row.name];
        const double perItem = row.microseconds / target.perRun;
        const double ratio = perItem / floorOf(rows, row.name);
        std::string verdict;
        if (target.limit > 0) {
            const bool met = target.absolute ? perItem <= target.limit : ratio <= target.limit;
            char text[64];
            std::snprintf(text, sizeof text, target.absolute ? "<= %.0f us %s" : "<= %.1fx %s",
                          target.limit, met ? "ok" : "MISSED");
            verdict = text;
            missed += met ? 0 : 1;
        } else {
            verdict = "(baseline)";
        }
        std::printf("%-58s %12.3f %9.2f  %s\n", row.name.c_str(), perItem, ratio, verdict.c_str());
    }

    // A locale's first use must be measured in a process that has not seen it.
    for (const char *locale : {"de_CH", "fr_FR", "ja_JP", "pt_BR"}) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i)
            runs.push_back(childResult({QStringLiteral("--cold"), QString::fromLatin1(locale)}));
        const double us = median(runs);
        const bool met = us >= 0 && us <= 2000;
        missed += met ? 0 : 1;
        std::printf("%-58s %12.3f %9s  <= 2000 us %s\n",
                    (std::string("RelativeDateFormatter_construct_cold/") + locale).c_str(), us, "-",
                    met ? "ok" : "MISSED");
    }
    const double megabytes = childResult({QStringLiteral("--memory")});
    const bool met = megabytes >= 0 && megabytes <= 50;
    missed += met ? 0 : 1;
    std::printf("%-58s %12.1f %9s  <= 50 MB %s\n", "memory_50_locales_x_10000_timestamps (MB)",
                megabytes, "-", met ? "ok" : "MISSED");
    std::printf("\n%d target(s) missed\n", missed);
}

// Constructing a formatter and giving it a locale this process has not used, then one text.
// A formatter starts in the default locale, which the process has used before.
int coldStart(const QString &locale)
{
    {
        RelativeDateFormatter defaultLocale;
        defaultLocale.setAnchorTime(anchor);
        benchmark::DoNotOptimize(defaultLocale.format(rowCases[2].dateTime));
    }
    QElapsedTimer timer;
    timer.start();
    RelativeDateFormatter formatter;
    formatter.setLocale(QLocale(locale));
    formatter.setAnchorTime(anchor);
    const QString text = formatter.format(rowCases[2].dateTime);
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%.1f\n", double(ns) / 1000.0);
    return text.isEmpty() ? 1 : 0;
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// 10,000 timestamps in each of 50 locales, one formatter per locale; the growth of the resident set.
int memoryGrowth()
{
    const char *const names[] = {
        "en_US", "de_CH", "de_DE", "fr_FR", "fr_CA", "it_IT", "es_ES", "es_MX", "pt_BR", "pt_PT",
        "nl_NL", "sv_SE", "nb_NO", "da_DK", "fi_FI", "pl_PL", "cs_CZ", "sk_SK", "hu_HU", "ro_RO",
        "bg_BG", "el_GR", "tr_TR", "ru_RU", "uk_UA", "sr_RS", "hr_HR", "sl_SI", "lt_LT", "lv_LV",
        "et_EE", "ja_JP", "ko_KR", "zh_CN", "zh_TW", "zh_HK", "th_TH", "vi_VN", "id_ID", "ms_MY",
        "hi_IN", "bn_IN", "ta_IN", "ar_SA", "he_IL", "fa_IR", "ur_PK", "sw_KE", "en_GB", "en_AU"};
    const QVector<QDateTime> stamps = spreadTimestamps(10000);
    const long before = residentKilobytes();
    for (const char *name : names) {
        RelativeDateFormatter formatter;
        formatter.setLocale(QLocale(QString::fromLatin1(name)));
        formatter.setAnchorTime(anchor);
        for (const QDateTime &stamp : stamps)
            benchmark::DoNotOptimize(formatter.format(stamp));
    }
    const long after = residentKilobytes();
    if (before < 0 || after < 0)
        return 1;
    std::printf("%.1f\n", double(after - before) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("TZ", "UTC");
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    if (argc >= 3 && std::strcmp(argv[1], "--cold") == 0)
        return coldStart(QString::fromLatin1(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0)
        return memoryGrowth();

    registerAll();
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter.rows);
    benchmark::Shutdown();
    return 0;
}
