// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// Timings of what applications do with the library, each next to the same work done by hand with
// ICU (HandWrittenRelativeFormatter, whose texts vemo_i18n_peer_check compares with the library's)
// and next to the floor, one cached SimpleDateFormat::format. Run through scripts/bench, which
// prints per case the median per text, its ratio to the hand-written ICU and to the floor, and the
// case's target.
//
//   vemo_i18n_benchmarks [--quick] [Google Benchmark options]   the tables
//
// With --benchmark_filter, the fresh-process cases run only when the filter names "fresh".
//   vemo_i18n_benchmarks --first-use <locale> library|peer      one first use, in microseconds
//   vemo_i18n_benchmarks --memory-live <texts>                  heap of one live formatter, in KB
//   vemo_i18n_benchmarks --memory-locales library|peer          heap for 50 locales, in MB
//
// The last three run in fresh processes that the table run starts itself.

#include "handwrittenicu.h"
#include "workload.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>

#include <benchmark/benchmark.h>

#include <unicode/errorcode.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vemo::utility::i18n;

namespace {

// Registers timing cases with Google Benchmark, runs them and prints tables that judge the library
// against targets. The case functions add one benchmark per contender and note in lines() or
// threadSubjects() what to print; the reporter then stores items per second in throughputs(), and
// the table functions look the rates up by the same names. So registration must come before the
// run, and the run before the tables. First-use and memory figures come from child processes of
// this same program, each printing a single number that childResult reads. Missed targets add up
// in one counter, printed at the end.
constexpr int listLength = 10000;
// As many lists as the largest thread count, so that eight threads on the same pass number read
// eight different lists.
constexpr int listCount = 8;
// printThreadTable looks up 1, 2, 4 and 8 by number, so a change here has to be made there too.
const int threadCounts[] = {1, 2, 4, 8};

// Message lists, one per pass in turn: no pass sees the date-times of the pass before.
const QVector<QVector<QDateTime>> &lists()
{
    // Built on the first call, with seeds 1 to 8. main calls lists() before the run, which keeps
    // the building out of the timings.
    static const QVector<QVector<QDateTime>> made = [] {
        QVector<QVector<QDateTime>> all;
        for (int i = 0; i < listCount; ++i)
            all.append(Workload::realisticList(quint64(i) + 1, listLength));
        return all;
    }();
    return made;
}

const QLocale &mainLocale()
{
    static const QLocale locale(QStringLiteral("en_US"));
    return locale;
}

bool isDayLevel(RelativeDateFormat::Type type)
{
    return type == RelativeDateFormat::NonTimeCritical;
}

// A library formatter set up as the hand-written one is.
void setUp(RelativeDateFormatter &formatter, const QLocale &locale)
{
    // Twelve-hour clock and the workload's anchor, the same choices handWritten passes to its
    // constructor. Change them in both places, or the two contenders format different texts.
    formatter.setClockFormat(ClockFormat::TwelveHour);
    formatter.setLocale(locale);
    formatter.setAnchorTime(Workload::anchor());
}

HandWrittenRelativeFormatter handWritten(RelativeDateFormat::Type type, const QLocale &locale = mainLocale())
{
    // The false asks for the twelve-hour clock, to match setUp.
    return HandWrittenRelativeFormatter(locale, isDayLevel(type), false, Workload::anchor());
}

// The floor: the locale's "MMMd" date, formatted by one SimpleDateFormat kept for the run.
class Floor
{
public:
    explicit Floor(const char16_t *skeleton = u"MMMd")
    {
        const icu::Locale locale = gregorianLocale(mainLocale());
        // The pattern lookup happens once here, so that run times nothing but the formatting and
        // the conversion of the date-time.
        format = wallClockFormat(locale, bestPattern(locale, icu::UnicodeString(skeleton)));
    }

    void run(const QDateTime &dateTime) const
    {
        // A new string per call, because ICU appends to the one it is given.
        icu::UnicodeString text;
        format->format(Workload::wallClockDate(dateTime), text);
        // Keeps the compiler from dropping a result that nothing reads.
        benchmark::DoNotOptimize(text);
    }

    // As the library hands out its texts.
    QString text(const QDateTime &dateTime) const
    {
        icu::UnicodeString text;
        format->format(Workload::wallClockDate(dateTime), text);
        // The extra step over run is the copy into a QString.
        return toQString(text);
    }

private:
    std::unique_ptr<icu::SimpleDateFormat> format;
};

// ---------------------------------------------------------------------------------------------
// What the table prints: lines of cases, each case measured for up to three contenders.

enum class Contender { Library, Peer, Floor };

const char *contenderName(Contender contender)
{
    switch (contender) {
    case Contender::Library:
        return "library";
    case Contender::Peer:
        return "peer";
    case Contender::Floor:
        return "floor";
    }
    return "?";
}

std::string benchmarkName(const std::string &name, Contender contender)
{
    // The suffix keeps contenders of one case apart. Registration and lookup both build the name
    // here, so the two cannot drift apart.
    return name + " #" + contenderName(contender);
}

// Items per second by benchmark name and thread count, as the reporter collects them.
std::map<std::string, std::map<int, double>> &throughputs()
{
    // Written by TableReporter during the run and read by the table functions after it.
    static std::map<std::string, std::map<int, double>> table;
    return table;
}

// Microseconds per item, or a negative number when the case did not run.
double microseconds(const std::string &name, Contender contender, int threads = 1)
{
    const auto found = throughputs().find(benchmarkName(name, contender));
    // A rate of zero counts as not run, which also keeps the division below from dividing by zero.
    if (found == throughputs().end() || found->second.count(threads) == 0 || found->second.at(threads) <= 0)
        return -1;
    // The rate is the sum over all threads, so multiplying by their number gives the time one
    // thread spends per item: 2,000,000 items a second on 4 threads is 0.5 * 4 = 2 microseconds.
    return 1e6 / found->second.at(threads) * threads;
}

// Tells printCaseTable how to judge a line; None prints the figures without a verdict.
enum class Goal {
    None,
    PeerRatio,      // library at most `limit` x the peer
    BaselineRatio,  // library at most `limit` x the library in case `baseline`
};

// One printed row. The names are held without the contender suffix, which microseconds adds on
// lookup; limit means nothing when the goal is None.
struct Line
{
    std::string name;
    Goal goal;
    double limit;
    std::string baseline;
    // The floor case this line is compared with, if not its own.
    std::string floorCase;
};

std::vector<Line> &lines()
{
    // Filled by the case functions; rows print in the order they were pushed.
    static std::vector<Line> all;
    return all;
}

using Body = std::function<void(benchmark::State &)>;

benchmark::internal::Benchmark *add(const std::string &name, Contender contender, Body body)
{
    // The body is copied into the registered lambda, because it runs long after the registering
    // function has returned. The unit does not reach the tables, which are worked out from items
    // per second.
    return benchmark::RegisterBenchmark(benchmarkName(name, contender).c_str(),
                                        [body](benchmark::State &state) { body(state); })
        ->Unit(benchmark::kMicrosecond);
}

// ---------------------------------------------------------------------------------------------
// The message list: a new formatter per pass, each date-time formatted once.

void listCases()
{
    // Serves both as the case's name and as floorCase of the lines below; the lookup needs the
    // very same string.
    const std::string floorName = "floor: cached SimpleDateFormat::format, list";
    add(floorName, Contender::Floor, [](benchmark::State &state) {
        const Floor floor;
        int pass = 0;
        for (auto _ : state) {
            // Pass 8 starts again with list 0.
            for (const QDateTime &dateTime : lists()[pass++ % listCount])
                floor.run(dateTime);
        }
        // One iteration is a whole list, so the count is scaled to texts; the tables then show
        // time per text.
        state.SetItemsProcessed(state.iterations() * listLength);
    });

    for (const RelativeDateFormat::Type type : {RelativeDateFormat::TimeCritical, RelativeDateFormat::NonTimeCritical}) {
        const std::string name = std::string("list: 10,000 distinct past date-times, ")
                                 + (isDayLevel(type) ? "NonTimeCritical" : "TimeCritical");
        // The library has to take at most 0.8 of the peer's time here: 0.60 against 0.80
        // microseconds gives 0.75 and meets it.
        lines().push_back({name, Goal::PeerRatio, 0.8, {}, floorName});
        add(name, Contender::Library, [type](benchmark::State &state) {
            int pass = 0;
            for (auto _ : state) {
                // A new formatter per pass means that nothing it kept from earlier lists can help.
                // Making it and setting it up stay out of the measured time.
                state.PauseTiming();
                std::unique_ptr<RelativeDateFormatter> formatter(new RelativeDateFormatter(type));
                setUp(*formatter, mainLocale());
                state.ResumeTiming();
                for (const QDateTime &dateTime : lists()[pass++ % listCount])
                    benchmark::DoNotOptimize(formatter->format(dateTime));
            }
            state.SetItemsProcessed(state.iterations() * listLength);
        });
        add(name, Contender::Peer, [type](benchmark::State &state) {
            // One object can serve all passes, since the peer keeps ICU objects and day words but
            // no texts it has formatted.
            const HandWrittenRelativeFormatter peer = handWritten(type);
            int pass = 0;
            for (auto _ : state) {
                for (const QDateTime &dateTime : lists()[pass++ % listCount])
                    benchmark::DoNotOptimize(peer.format(dateTime));
            }
            state.SetItemsProcessed(state.iterations() * listLength);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// One row of the table at a time: 1024 distinct date-times of the row, in turn.

std::string rowCaseName(RelativeDateFormat::Type type, Workload::Row row, bool past)
{
    // rowCases registers under this name and printPastFutureTable looks it up again, so both have
    // to go through here.
    return std::string("row: ") + (isDayLevel(type) ? "NonTimeCritical " : "TimeCritical ")
           + Workload::rowName(row) + (past ? ", past" : ", future");
}

// Rows that format one text per iteration name this case as their floor, so it is measured only
// once.
const std::string rowFloorName = "floor: cached SimpleDateFormat::format, one text";

struct RowKind
{
    RelativeDateFormat::Type type;
    Workload::Row row;
    // A phrase row: a count of minutes or hours, or a named day.
    bool phrase;
};

// Read twice: rowCases registers a past and a future case for each entry, and printPastFutureTable
// prints one line for each.
const RowKind rowKinds[] = {
    {RelativeDateFormat::TimeCritical, Workload::Row::Minutes, true},
    {RelativeDateFormat::TimeCritical, Workload::Row::Hours, true},
    {RelativeDateFormat::TimeCritical, Workload::Row::NamedDayWithTime, true},
    {RelativeDateFormat::TimeCritical, Workload::Row::WeekdayWithTime, false},
    {RelativeDateFormat::TimeCritical, Workload::Row::MonthDay, false},
    {RelativeDateFormat::TimeCritical, Workload::Row::MonthYear, false},
    {RelativeDateFormat::NonTimeCritical, Workload::Row::Today, true},
    {RelativeDateFormat::NonTimeCritical, Workload::Row::NamedDay, true},
    {RelativeDateFormat::NonTimeCritical, Workload::Row::Weekday, false},
    {RelativeDateFormat::NonTimeCritical, Workload::Row::MonthDay, false},
    {RelativeDateFormat::NonTimeCritical, Workload::Row::MonthYear, false},
};

void rowCases()
{
    add(rowFloorName, Contender::Floor, [](benchmark::State &state) {
        const Floor floor;
        const QVector<QDateTime> dateTimes = Workload::rowDateTimes(Workload::Row::MonthDay, true);
        int i = 0;
        // Masking with 1023 wraps the index without a division: 1024 becomes 0 again. It needs a
        // list of at least 1024 entries.
        for (auto _ : state)
            floor.run(dateTimes[i++ & 1023]);
        state.SetItemsProcessed(state.iterations());
    });

    for (const RowKind &kind : rowKinds) {
        for (const bool past : {true, false}) {
            const std::string name = rowCaseName(kind.type, kind.row, past);
            // Phrase rows must be no slower than the peer; the date rows are printed without a
            // target.
            lines().push_back({name, kind.phrase ? Goal::PeerRatio : Goal::None, 1.0, {}, rowFloorName});
            const RelativeDateFormat::Type type = kind.type;
            // Captured by value below, because the benchmarks run after this loop variable is
            // gone.
            const QVector<QDateTime> dateTimes = Workload::rowDateTimes(kind.row, past);
            add(name, Contender::Library, [type, dateTimes](benchmark::State &state) {
                // Made before the timed loop and kept, so after 1024 iterations the same
                // date-times come round again to the same formatter.
                RelativeDateFormatter formatter(type);
                setUp(formatter, mainLocale());
                int i = 0;
                for (auto _ : state)
                    benchmark::DoNotOptimize(formatter.format(dateTimes[i++ & 1023]));
                state.SetItemsProcessed(state.iterations());
            });
            add(name, Contender::Peer, [type, dateTimes](benchmark::State &state) {
                const HandWrittenRelativeFormatter peer = handWritten(type);
                int i = 0;
                for (auto _ : state)
                    benchmark::DoNotOptimize(peer.format(dateTimes[i++ & 1023]));
                state.SetItemsProcessed(state.iterations());
            });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Warm: one text asked for again and again, the best case of every memo.

void warmCases()
{
    struct Repeated
    {
        const char *name;
        RelativeDateFormat::Type type;
        QDateTime dateTime;
    };
    const QDateTime anchor = Workload::anchor();
    // The offsets are taken from the fixed anchor, not from the clock, so the texts are the same
    // on every run.
    const Repeated repeated[] = {
        {"warm: \"5 minutes ago\" again and again", RelativeDateFormat::TimeCritical, anchor.addSecs(-5 * 60)},
        {"warm: \"in 5 minutes\" again and again", RelativeDateFormat::TimeCritical, anchor.addSecs(5 * 60)},
        {"warm: \"yesterday\", NonTimeCritical, again and again", RelativeDateFormat::NonTimeCritical,
         anchor.addDays(-1)},
    };
    for (const Repeated &one : repeated) {
        lines().push_back({one.name, Goal::None, 0, {}, rowFloorName});
        const RelativeDateFormat::Type type = one.type;
        // Copied out of the local array, which no longer exists when the benchmark runs.
        const QDateTime dateTime = one.dateTime;
        add(one.name, Contender::Library, [type, dateTime](benchmark::State &state) {
            // Making and setting up happen before the loop starts the timer, so only repeated
            // calls with one date-time are measured.
            RelativeDateFormatter formatter(type);
            setUp(formatter, mainLocale());
            for (auto _ : state)
                benchmark::DoNotOptimize(formatter.format(dateTime));
            state.SetItemsProcessed(state.iterations());
        });
        add(one.name, Contender::Peer, [type, dateTime](benchmark::State &state) {
            const HandWrittenRelativeFormatter peer = handWritten(type);
            for (auto _ : state)
                benchmark::DoNotOptimize(peer.format(dateTime));
            state.SetItemsProcessed(state.iterations());
        });
    }

    const std::string construct = "warm: new RelativeDateFormatter in a locale used before";
    lines().push_back({construct, Goal::None, 0, {}, rowFloorName});
    add(construct, Contender::Library, [](benchmark::State &state) {
        for (auto _ : state) {
            RelativeDateFormatter formatter;
            // Handing over the address makes the object count as used, so its construction is not
            // optimised away.
            benchmark::DoNotOptimize(&formatter);
        }
        state.SetItemsProcessed(state.iterations());
    });

    const std::string setLocale = "warm: RelativeDateFormatter::setLocale, two locales in turn";
    lines().push_back({setLocale, Goal::None, 0, {}, rowFloorName});
    add(setLocale, Contender::Library, [](benchmark::State &state) {
        const QLocale other(QStringLiteral("de_DE"));
        RelativeDateFormatter formatter;
        // Starting from the other locale makes the first timed call a real change too; from then
        // on flip alternates, so no call sets the locale already in place.
        formatter.setLocale(other);
        bool flip = false;
        for (auto _ : state) {
            formatter.setLocale(flip ? other : mainLocale());
            flip = !flip;
        }
        state.SetItemsProcessed(state.iterations());
    });

    const std::string patterns = "warm: dateFormat, timeFormat, dateTimeFormat";
    lines().push_back({patterns, Goal::None, 0, {}, rowFloorName});
    add(patterns, Contender::Library, [](benchmark::State &state) {
        int i = 0;
        for (auto _ : state) {
            // Lengths run 1 to 4 while the function changes every call: i = 0 is dateFormat with
            // 1, i = 1 timeFormat with 2, i = 4 timeFormat with 1. As 3 and 4 share no factor, all
            // 12 pairs come up before any repeats.
            const DateFormat::Type length = DateFormat::Type(1 + i % 4);
            switch (i++ % 3) {
            case 0:
                benchmark::DoNotOptimize(dateFormat(mainLocale(), length));
                break;
            case 1:
                benchmark::DoNotOptimize(timeFormat(mainLocale(), length));
                break;
            default:
                benchmark::DoNotOptimize(dateTimeFormat(mainLocale(), length));
                break;
            }
        }
        state.SetItemsProcessed(state.iterations());
    });
}

// ---------------------------------------------------------------------------------------------
// Percentages of distinct values, and dates of a custom skeleton over the message list.

void percentageAndCustomCases()
{
    // The cases index this modulo 10000, so it must hold at least that many values.
    const QVector<double> ratios = Workload::distinctRatios();
    const std::string percent = "toPercentageString: 10,000 distinct values, 2 fraction digits";
    lines().push_back({percent, Goal::PeerRatio, 1.0, {}, rowFloorName});
    add(percent, Contender::Library, [ratios](benchmark::State &state) {
        int i = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(toPercentageString(mainLocale(), ratios[i++ % 10000], 2));
        state.SetItemsProcessed(state.iterations());
    });
    add(percent, Contender::Peer, [ratios](benchmark::State &state) {
        // Built once outside the loop; the library's case passes the locale and digit count on
        // every call instead.
        const HandWrittenPercentage peer(mainLocale(), 2);
        int i = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(peer.format(ratios[i++ % 10000]));
        state.SetItemsProcessed(state.iterations());
    });

    const std::string custom = "CustomDateFormatter \"yMMMd\": the list";
    // No floorCase is named, because a floor for this very case is registered below under the same
    // name.
    lines().push_back({custom, Goal::None, 0, {}, {}});
    add(custom, Contender::Library, [](benchmark::State &state) {
        // No locale is set here, so the case relies on Qt's default being en_US, the locale the
        // Floor objects use.
        const CustomDateFormatter formatter(QStringLiteral("yMMMd"));
        int pass = 0;
        for (auto _ : state) {
            for (const QDateTime &dateTime : lists()[pass++ % listCount])
                benchmark::DoNotOptimize(formatter.format(dateTime));
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
    // By hand, a kept SimpleDateFormat is all there is to it; the floor leaves the text in ICU's
    // string.
    for (const Contender contender : {Contender::Peer, Contender::Floor}) {
        // Both contenders run the same loop over the same kept format; they differ only in whether
        // the text is turned into a QString.
        add(custom, contender, [contender](benchmark::State &state) {
            const Floor format(u"yMMMd");
            int pass = 0;
            for (auto _ : state) {
                for (const QDateTime &dateTime : lists()[pass++ % listCount]) {
                    if (contender == Contender::Peer)
                        benchmark::DoNotOptimize(format.text(dateTime));
                    else
                        format.run(dateTime);
                }
            }
            state.SetItemsProcessed(state.iterations() * listLength);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Cycling through locales: per text a new formatter (or percentage) in the next locale (for
// CustomDateFormatter, made Qt's default locale first), every locale used before the timing
// starts. One locale is the baseline; a cache too small for the
// locales shows as a cliff.

const QVector<QLocale> &localesInTurn(int count)
{
    // Each list is made on the first call to this function, whatever the count asked for. A count
    // other than 1 or 20 gets the list of 200, so a new count needs its own branch here and in
    // cycleName.
    static const QVector<QLocale> one{QLocale(QStringLiteral("de_DE"))};
    static const QVector<QLocale> twenty = Workload::twentyLocales();
    static const QVector<QLocale> many = Workload::manyLocales(200);
    return count == 1 ? one : count == 20 ? twenty : many;
}

std::string cycleName(const char *what, int count)
{
    return std::string(what) + (count == 1 ? ", 1 locale" : count == 20 ? ", 20 locales" : ", 200 locales");
}

void cycleCases()
{
    // The subjects capture copies of the list and the ratios, which keeps the data alive until the
    // benchmarks run.
    const QVector<QDateTime> &list = lists()[0];
    const QVector<double> ratios = Workload::distinctRatios();
    // What one timed step does: called with the locale whose turn it is and a running index that
    // picks the value to format.
    struct Subject
    {
        const char *name;
        std::function<void(const QLocale &, int)> once;
    };
    const Subject subjects[] = {
        {"cycle: RelativeDateFormatter, new + one text",
         [list](const QLocale &locale, int i) {
             RelativeDateFormatter formatter;
             formatter.setLocale(locale);
             formatter.setAnchorTime(Workload::anchor());
             benchmark::DoNotOptimize(formatter.format(list[i % listLength]));
         }},
        {"cycle: CustomDateFormatter, new + one text",
         [list](const QLocale &locale, int i) {
             // A process-wide setting, which is why the case puts en_US back when it ends.
             QLocale::setDefault(locale);
             const CustomDateFormatter formatter(QStringLiteral("yMMMd"));
             benchmark::DoNotOptimize(formatter.format(list[i % listLength]));
         }},
        {"cycle: toPercentageString",
         [ratios](const QLocale &locale, int i) {
             benchmark::DoNotOptimize(toPercentageString(locale, ratios[i % 10000], 2));
         }},
    };
    for (const Subject &subject : subjects) {
        // The name of the one-locale line of the same subject; the lines for 20 and 200 locales
        // are measured against it.
        const std::string baseline = cycleName(subject.name, 1);
        for (const int count : {1, 20, 200}) {
            const std::string name = cycleName(subject.name, count);
            // With 1.0 microsecond for one locale, 20 or 200 locales may take up to 1.2
            // microseconds per text.
            lines().push_back({name, count == 1 ? Goal::None : Goal::BaselineRatio, 1.2, baseline, rowFloorName});
            const std::function<void(const QLocale &, int)> once = subject.once;
            add(name, Contender::Library, [once, count](benchmark::State &state) {
                const QVector<QLocale> &locales = localesInTurn(count);
                // Runs before the timer starts, so the cost of loading a locale for the first time
                // stays out of the figures.
                for (int i = 0; i < locales.size(); ++i)
                    once(locales[i], i);
                int i = 0;
                for (auto _ : state) {
                    // Strict rotation is the hardest order for a cache that drops the least
                    // recently used entry: with fewer places than locales, each call would miss.
                    once(locales[i % locales.size()], i);
                    ++i;
                }
                state.SetItemsProcessed(state.iterations());
                // Undoes the CustomDateFormatter subject's change; later cases that set no locale
                // of their own count on en_US.
                QLocale::setDefault(mainLocale());
            });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The message list on several threads, each thread with its own objects.

struct ThreadSubject
{
    // The contender is kept beside the name because lookup needs both, and because only library
    // rows get a target.
    std::string name;
    Contender contender;
};

std::vector<ThreadSubject> &threadSubjects()
{
    static std::vector<ThreadSubject> all;
    return all;
}

void addThreaded(const std::string &name, Contender contender, Body body)
{
    // Puts the case into the thread table; it does not appear in the case table, which reads
    // lines().
    threadSubjects().push_back({name, contender});
    benchmark::internal::Benchmark *benchmark = add(name, contender, body);
    // Registers the same case once per thread count; the results share a name and are told apart
    // by the count.
    for (const int threads : threadCounts)
        benchmark->Threads(threads);
    // Wall time, because time spent waiting for a lock uses no processor time and would otherwise
    // hide contention between threads.
    benchmark->UseRealTime();
}

void threadCases()
{
    // Each pass formats one list, a different one on each thread.
    const auto listOf = [](benchmark::State &state, int pass) -> const QVector<QDateTime> & {
        // On pass 0 eight threads read lists 0 to 7; on pass 1 thread 7 moves on to list 0. The
        // lists are shared but only read.
        return lists()[(pass + state.thread_index()) % listCount];
    };

    addThreaded("threads: RelativeDateFormatter, the list", Contender::Library, [listOf](benchmark::State &state) {
        // Google Benchmark runs the whole body on each thread, so locals such as this one belong
        // to a single thread.
        const QLocale locale = mainLocale();
        int pass = 0;
        for (auto _ : state) {
            // Unlike in the list case, making and setting up the formatter is timed here, spread
            // over the 10,000 texts of the pass.
            RelativeDateFormatter formatter;
            setUp(formatter, locale);
            for (const QDateTime &dateTime : listOf(state, pass++))
                benchmark::DoNotOptimize(formatter.format(dateTime));
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
    addThreaded("threads: CustomDateFormatter, the list", Contender::Library, [listOf](benchmark::State &state) {
        // Made before the loop, so each thread has one formatter for all its passes, working in
        // Qt's default locale.
        const CustomDateFormatter formatter(QStringLiteral("yMMMd"));
        int pass = 0;
        for (auto _ : state) {
            for (const QDateTime &dateTime : listOf(state, pass++))
                benchmark::DoNotOptimize(formatter.format(dateTime));
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
    // With its locale set, a formatter no longer asks for Qt's default locale at every text.
    for (const char *skeleton : {"yMMMd", "Hmz"}) {
        const std::string name = std::string("threads: CustomDateFormatter \"") + skeleton + "\", locale set, the list";
        // The captured skeleton is a pointer to a string literal, which lives as long as the
        // program.
        addThreaded(name, Contender::Library, [listOf, skeleton](benchmark::State &state) {
            CustomDateFormatter formatter(QString::fromLatin1(skeleton));
            formatter.setLocale(mainLocale());
            int pass = 0;
            for (auto _ : state) {
                for (const QDateTime &dateTime : listOf(state, pass++))
                    benchmark::DoNotOptimize(formatter.format(dateTime));
            }
            state.SetItemsProcessed(state.iterations() * listLength);
        });
    }
    addThreaded("threads: toPercentageString, distinct values", Contender::Library, [](benchmark::State &state) {
        const QLocale locale = mainLocale();
        const QVector<double> ratios = Workload::distinctRatios();
        for (auto _ : state) {
            for (const double ratio : ratios)
                benchmark::DoNotOptimize(toPercentageString(locale, ratio, 2));
        }
        // A pass goes through all the ratios, so their number is the item count, not listLength.
        state.SetItemsProcessed(state.iterations() * ratios.size());
    });
    addThreaded("threads: dateFormat, timeFormat, dateTimeFormat", Contender::Library, [](benchmark::State &state) {
        const QLocale locale = mainLocale();
        for (auto _ : state) {
            // One iteration makes 10,000 calls, which keeps the loop's own bookkeeping small
            // beside the work and gives a pass the size of the list cases.
            for (int i = 0; i < listLength; ++i) {
                const DateFormat::Type length = DateFormat::Type(1 + i % 4);
                switch (i % 3) {
                case 0:
                    benchmark::DoNotOptimize(dateFormat(locale, length));
                    break;
                case 1:
                    benchmark::DoNotOptimize(timeFormat(locale, length));
                    break;
                default:
                    benchmark::DoNotOptimize(dateTimeFormat(locale, length));
                    break;
                }
            }
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
    // Shows how far ICU alone scales on this machine, as something to hold the library's rows
    // against; it gets no verdict.
    addThreaded("threads: ICU by hand, the list", Contender::Peer, [listOf](benchmark::State &state) {
        const HandWrittenRelativeFormatter peer = handWritten(RelativeDateFormat::TimeCritical);
        int pass = 0;
        for (auto _ : state) {
            for (const QDateTime &dateTime : listOf(state, pass++))
                benchmark::DoNotOptimize(peer.format(dateTime));
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
    addThreaded("threads: floor, the list", Contender::Floor, [listOf](benchmark::State &state) {
        const Floor floor;
        int pass = 0;
        for (auto _ : state) {
            for (const QDateTime &dateTime : listOf(state, pass++))
                floor.run(dateTime);
        }
        state.SetItemsProcessed(state.iterations() * listLength);
    });
}

// ---------------------------------------------------------------------------------------------
// Collects the medians (or the single run, without repetitions) and keeps the console quiet.

class TableReporter : public benchmark::ConsoleReporter
{
public:
    // Prints no machine details; returning true lets the run go ahead, while false would stop it.
    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Lets through single runs and medians. Means, deviations and runs that ended in an
            // error are passed over.
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            // A case that sets no item count has no such counter and so stays out of the tables,
            // as the warm-up does.
            const auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end())
                continue;
            // The function name comes without the suffixes for threads and real time that Google
            // Benchmark adds to the full name, so it equals what benchmarkName made. The thread
            // count is joined to it so that a median for one count does not block another.
            const std::string key = run.run_name.function_name + "/" + std::to_string(run.threads);
            // A single run stands for itself until the repetitions' median arrives.
            if (!median && medians.count(key))
                continue;
            if (median)
                medians.insert(key);
            // Later single runs overwrite earlier ones, and the median then replaces them.
            throughputs()[run.run_name.function_name][int(run.threads)] = rate->second.value;
            // One progress dot per finished case: at its median, or at its only run, since no
            // median comes without repetitions. Dots go to stderr to leave the tables on stdout
            // alone.
            if (median || run.repetitions <= 1)
                std::fprintf(stderr, ".");
        }
    }

    void Finalize() override { std::fprintf(stderr, "\n"); }

private:
    std::set<std::string> medians;
};

// ---------------------------------------------------------------------------------------------
// The fresh-process cases.

// The number this program prints when run again with the arguments, or a negative one.
double childResult(const QStringList &arguments)
{
    QProcess child;
    // Messages from the child go straight to this program's stderr, so its stdout holds the number
    // alone.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits up to 300,000 ms, five minutes. A child that fails to start, runs too long, crashes or
    // returns non-zero gives -1; one still running is killed when the QProcess is destroyed.
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double value = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? value : -1;
}

double medianOf(std::vector<double> values)
{
    // Sorting brings a failed run's -1 to the front, so one failure makes the whole result -1.
    // Otherwise five values give the one at index 2.
    std::sort(values.begin(), values.end());
    return values.empty() || values.front() < 0 ? -1 : values[values.size() / 2];
}

long heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately by malloc and are missing from uordblks, so both counts
    // are needed.
    return long(info.uordblks + info.hblkhd);
}

const QDateTime &firstText()
{
    static const QDateTime yesterdayEvening(QDate(2027, 6, 19), QTime(21, 30));
    return yesterdayEvening;
}

// One formatter made and one text formatted in a locale the process has not used; the process has
// made one text in en_US before, with both contenders, so that ICU's common data is loaded.
int firstUse(const QString &localeName, bool library)
{
    {
        RelativeDateFormatter formatter;
        setUp(formatter, mainLocale());
        benchmark::DoNotOptimize(formatter.format(firstText()));
        benchmark::DoNotOptimize(handWritten(RelativeDateFormat::TimeCritical).format(firstText()));
    }
    // Made before the timer starts, so looking up the QLocale is not part of the measured time.
    const QLocale locale(localeName);
    QElapsedTimer timer;
    timer.start();
    QString text;
    if (library) {
        // Making, setting up, formatting and destroying all fall within the measured time, as they
        // do for the temporary object in the other branch.
        RelativeDateFormatter formatter;
        setUp(formatter, locale);
        text = formatter.format(firstText());
    } else {
        text = handWritten(RelativeDateFormat::TimeCritical, locale).format(firstText());
    }
    // Read before printing, so output does not count.
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%.1f\n", double(ns) / 1000.0);
    // An empty text means the contender produced nothing; the exit code 1 makes childResult
    // discard the time.
    return text.isEmpty() ? 1 : 0;
}

// The heap that one live formatter holds of its own: one formatter has warmed the shared data,
// then 200 more are made and each fed its own `texts` distinct date-times, all kept alive.
int memoryLive(int texts)
{
    const int count = 200;
    {
        RelativeDateFormatter warm;
        setUp(warm, mainLocale());
        // Seed 1000 lies outside the 2000 to 2199 used below, so the measured formatters are not
        // fed the warm-up's list.
        for (const QDateTime &dateTime : Workload::realisticList(1000, texts))
            benchmark::DoNotOptimize(warm.format(dateTime));
    }
    std::vector<std::unique_ptr<RelativeDateFormatter>> live;
    // Read after the warm formatter is gone, while whatever the library shares between formatters
    // is still in place and so not counted as growth.
    const long before = heapBytes();
    for (int i = 0; i < count; ++i) {
        live.emplace_back(new RelativeDateFormatter);
        setUp(*live.back(), mainLocale());
        // The list is a temporary that is freed after its loop, so what remains at the final
        // reading is what the formatters hold.
        for (const QDateTime &dateTime : Workload::realisticList(quint64(i) + 2000, texts))
            benchmark::DoNotOptimize(live.back()->format(dateTime));
    }
    // Growth divided by the 200 formatters, in KB: 3,276,800 bytes more gives 16.0.
    std::printf("%.1f\n", double(heapBytes() - before) / count / 1024.0);
    return 0;
}

// The heap growth over 50 locales, a formatter kept alive for each, every one fed the message list.
int memoryLocales(bool library)
{
    // Both contenders are used once whichever is measured, so the two child processes start from
    // the same loaded data.
    benchmark::DoNotOptimize(handWritten(RelativeDateFormat::TimeCritical).format(firstText()));
    {
        RelativeDateFormatter formatter;
        setUp(formatter, mainLocale());
        benchmark::DoNotOptimize(formatter.format(firstText()));
    }
    // Made before the first heap reading, so the list itself is not counted.
    const QVector<QDateTime> list = Workload::realisticList(1);
    // Both vectors outlive the second reading, so the objects in them are still allocated when it
    // is taken; only one of the two is filled.
    std::vector<std::unique_ptr<RelativeDateFormatter>> formatters;
    std::vector<std::unique_ptr<HandWrittenRelativeFormatter>> peers;
    const long before = heapBytes();
    for (const QLocale &locale : Workload::manyLocales(50)) {
        if (library) {
            formatters.emplace_back(new RelativeDateFormatter);
            setUp(*formatters.back(), locale);
            for (const QDateTime &dateTime : list)
                benchmark::DoNotOptimize(formatters.back()->format(dateTime));
        } else {
            // The object moves to the heap, as handWritten returns it by value and it cannot be
            // copied because of its unique_ptr members.
            peers.emplace_back(new HandWrittenRelativeFormatter(handWritten(RelativeDateFormat::TimeCritical, locale)));
            for (const QDateTime &dateTime : list)
                benchmark::DoNotOptimize(peers.back()->format(dateTime));
        }
    }
    std::printf("%.1f\n", double(heapBytes() - before) / (1024.0 * 1024.0));
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The tables.

int missed = 0;

// Has a side effect: a target not met raises missed, so it must be called once per printed target.
// The format has to take exactly one double.
std::string verdict(bool met, const char *format, double limit)
{
    char text[96];
    std::snprintf(text, sizeof text, format, limit);
    missed += met ? 0 : 1;
    return std::string(text) + (met ? "  ok" : "  MISSED");
}

std::string number(double value, const char *format = "%.3f")
{
    // Negative numbers stand for "not measured" throughout the tables and show as a dash.
    if (value < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void printCaseTable()
{
    std::printf("\nPer text (or call), median, microseconds; peer = the same texts made by hand with cached ICU objects\n");
    std::printf("%-68s %9s %9s %9s %8s %8s  %s\n", "case", "library", "peer", "floor", "x peer", "x floor", "target");
    for (const Line &line : lines()) {
        const double library = microseconds(line.name, Contender::Library);
        const double peer = microseconds(line.name, Contender::Peer);
        // A floor measured under the line's own name goes first, and the shared floor case is used
        // only when there is none.
        double floor = microseconds(line.name, Contender::Floor);
        if (floor < 0 && !line.floorCase.empty())
            floor = microseconds(line.floorCase, Contender::Floor);
        // Skips lines that a filter kept from running, so they do not count as missed either.
        if (library < 0 && peer < 0)
            continue;
        const double toPeer = library > 0 && peer > 0 ? library / peer : -1;
        const double toFloor = library > 0 && floor > 0 ? library / floor : -1;
        std::string target;
        if (line.goal == Goal::PeerRatio) {
            // A ratio of -1, when either side is absent, fails the first test and counts as
            // missed.
            target = verdict(toPeer >= 0 && toPeer <= line.limit, "<= %.1fx peer", line.limit);
        } else if (line.goal == Goal::BaselineRatio) {
            // Found by name in the collected results, so the one-locale case must have run as
            // well.
            const double baseline = microseconds(line.baseline, Contender::Library);
            const double ratio = library > 0 && baseline > 0 ? library / baseline : -1;
            target = number(ratio, "%.2fx one locale, ") + verdict(ratio >= 0 && ratio <= line.limit, "<= %.1fx", line.limit);
        }
        std::printf("%-68s %9s %9s %9s %8s %8s  %s\n", line.name.c_str(), number(library).c_str(),
                    number(peer).c_str(), number(floor).c_str(), number(toPeer, "%.2f").c_str(),
                    number(toFloor, "%.2f").c_str(), target.c_str());
    }
}

void printPastFutureTable()
{
    std::printf("\nPast against future, library, median microseconds per text\n");
    std::printf("%-40s %9s %9s %12s  %s\n", "row", "past", "future", "past/future", "target");
    for (const RowKind &kind : rowKinds) {
        const double past = microseconds(rowCaseName(kind.type, kind.row, true), Contender::Library);
        const double future = microseconds(rowCaseName(kind.type, kind.row, false), Contender::Library);
        // Needs both directions; with only one measured there is nothing to compare.
        if (past < 0 || future < 0)
            continue;
        const double ratio = past / future;
        // Taking the larger of the ratio and its inverse treats both directions alike: 1.08
        // passes, while 0.90 fails because 1 / 0.90 is 1.11.
        const bool met = ratio > 0 && std::max(ratio, 1 / ratio) <= 1.1;
        const std::string name = std::string(isDayLevel(kind.type) ? "NonTimeCritical " : "TimeCritical ")
                                 + Workload::rowName(kind.row);
        std::printf("%-40s %9s %9s %12s  %s\n", name.c_str(), number(past).c_str(), number(future).c_str(),
                    number(ratio, "%.2f").c_str(), verdict(met, "within %.0f%%", 10).c_str());
    }
}

void printThreadTable()
{
    std::printf("\nThreads, each with its own objects: efficiency = throughput at N / (N x one thread)\n");
    std::printf("%-52s %12s %8s %8s %8s  %s\n", "case", "1 thread us", "2", "4", "8", "target");
    for (const ThreadSubject &subject : threadSubjects()) {
        const double one = microseconds(subject.name, subject.contender, 1);
        if (one < 0)
            continue;
        std::vector<double> efficiency;
        // The order matters, as the results are used by index below: 0 is 2 threads, 1 is 4 and 2
        // is 8.
        for (const int threads : {2, 4, 8}) {
            const double perItem = microseconds(subject.name, subject.contender, threads);
            // Throughput at N over N times one thread's is the time per item at one thread over
            // the summed time per item at N.
            efficiency.push_back(one > 0 && perItem > 0 ? one / perItem : -1);
        }
        std::string target;
        // If one thread makes 2 million texts a second and eight make 12 million, the times are
        // 0.5 and 0.667 microseconds, the efficiency is 0.75 and the target is missed.
        if (subject.contender == Contender::Library)
            target = verdict(efficiency[2] >= 0.85, ">= %.2f at 8", 0.85);
        std::printf("%-52s %12s %8s %8s %8s  %s\n", subject.name.c_str(), number(one).c_str(),
                    number(efficiency[0], "%.2f").c_str(), number(efficiency[1], "%.2f").c_str(),
                    number(efficiency[2], "%.2f").c_str(), target.c_str());
    }
}

void printFreshProcessTable(bool quick)
{
    const int runs = quick ? 1 : 5;
    std::printf("\nFresh processes (median of %d)\n", runs);
    std::printf("%-52s %12s %12s %8s  %s\n", "case", "library", "peer", "ratio", "target");
    for (const char *locale : {"de_CH", "fr_FR", "ja_JP", "pt_BR"}) {
        double results[2];
        // Library results go to index 0 and peer results to index 1, the order in which the ratio
        // divides them.
        for (const bool library : {true, false}) {
            std::vector<double> values;
            // Each value needs a process of its own, because a locale can be used for the first
            // time only once per process.
            for (int i = 0; i < runs; ++i) {
                values.push_back(childResult({QStringLiteral("--first-use"), QString::fromLatin1(locale),
                                              library ? QStringLiteral("library") : QStringLiteral("peer")}));
            }
            results[library ? 0 : 1] = medianOf(values);
        }
        // A failed child on either side gives -1, which prints as a dash and counts as missed.
        const double ratio = results[0] > 0 && results[1] > 0 ? results[0] / results[1] : -1;
        const std::string name = std::string("first use of a locale, us: ") + locale;
        std::printf("%-52s %12s %12s %8s  %s\n", name.c_str(), number(results[0], "%.1f").c_str(),
                    number(results[1], "%.1f").c_str(), number(ratio, "%.2f").c_str(),
                    verdict(ratio >= 0 && ratio <= 1.1, "<= %.1fx peer", 1.1).c_str());
    }

    // The quick run feeds 1000 texts to each formatter instead of 10,000; the limit of 16 KB stays
    // the same.
    const double live = childResult({QStringLiteral("--memory-live"), QString::number(quick ? 1000 : listLength)});
    std::printf("%-52s %12s %12s %8s  %s\n", "heap of one live RelativeDateFormatter, KB", number(live, "%.1f").c_str(),
                "-", "-", verdict(live >= 0 && live <= 16, "<= %.0f KB", 16).c_str());

    const double library = childResult({QStringLiteral("--memory-locales"), QStringLiteral("library")});
    const double peer = childResult({QStringLiteral("--memory-locales"), QStringLiteral("peer")});
    const double above = library >= 0 && peer >= 0 ? library - peer : -1;
    std::printf("%-52s %12s %12s %8s  %s\n", "heap for 50 locales x 10,000 texts, MB", number(library, "%.1f").c_str(),
                number(peer, "%.1f").c_str(), number(above, "%+.1f").c_str(),
                verdict(library >= 0 && peer >= 0 && above <= 10, "<= peer + %.0f MB", 10).c_str());
}

// Cases run in the order they are registered, so the warm-up has to stay first.
void registerAll()
{
    // Brings the processor to speed before the first case; not in the tables.
    benchmark::RegisterBenchmark("warm-up", [](benchmark::State &state) {
        const Floor floor;
        for (auto _ : state)
            floor.run(Workload::anchor());
    })->MinTime(0.3);
    listCases();
    rowCases();
    warmCases();
    percentageAndCustomCases();
    cycleCases();
    threadCases();
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before Qt or ICU first reads the time zone, so local date-times do not depend on the
    // host.
    qputenv("TZ", "UTC");
    QCoreApplication app(argc, argv);
    QLocale::setDefault(mainLocale());
    icu::ErrorCode status;
    // ICU objects made without an explicit locale would otherwise follow the host's settings.
    icu::Locale::setDefault(gregorianLocale(mainLocale()), status);

    // The child modes leave main before the lists are built and the cases registered, so neither
    // adds to their heap or time. The argument count is tested first, so argv is not read past its
    // end.
    if (argc >= 4 && std::strcmp(argv[1], "--first-use") == 0)
        return firstUse(QString::fromLatin1(argv[2]), std::strcmp(argv[3], "library") == 0);
    // atoi gives 0 for text that is not a number, which becomes 1 here.
    if (argc >= 3 && std::strcmp(argv[1], "--memory-live") == 0)
        return memoryLive(std::max(1, std::atoi(argv[2])));
    // Any word other than "library" measures the peer.
    if (argc >= 3 && std::strcmp(argv[1], "--memory-locales") == 0)
        return memoryLocales(std::strcmp(argv[2], "library") == 0);

    // --quick: one short run per case, for a look in well under a minute.
    std::vector<char *> arguments(argv, argv + argc);
    // Google Benchmark does not know this flag, so it is taken out before Initialize parses the
    // rest.
    const auto quickFlag = std::find_if(arguments.begin(), arguments.end(),
                                        [](const char *argument) { return std::strcmp(argument, "--quick") == 0; });
    const bool quick = quickFlag != arguments.end();
    if (quick)
        arguments.erase(quickFlag);
    // Kept as named, non-const strings because the argument list holds char pointers into them;
    // they have to live until Initialize has read them.
    std::string minTime = quick ? "--benchmark_min_time=0.02" : "--benchmark_min_time=0.1";
    std::string repetitions = quick ? "--benchmark_repetitions=1" : "--benchmark_repetitions=5";
    // Placed right after the program name, before the user's own options: a later option of the
    // same name wins, so --benchmark_repetitions=3 on the command line still takes effect.
    arguments.insert(arguments.begin() + 1, {&minTime[0], &repetitions[0]});
    int count = int(arguments.size());
    // Searched before Initialize, which removes the options it recognises. The 19 is the length of
    // the prefix compared.
    const auto filter = std::find_if(arguments.begin(), arguments.end(), [](const char *argument) {
        return std::strncmp(argument, "--benchmark_filter=", 19) == 0;
    });
    // Without a filter the child processes run too; with one, only if its text contains "fresh",
    // as in --benchmark_filter=fresh.
    const bool fresh = filter == arguments.end() || std::strstr(*filter, "fresh");

    // Builds the lists now, so that the first case to ask for them does not pay for it.
    lists();
    registerAll();
    benchmark::Initialize(&count, arguments.data());
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The tables read what the reporter collected, so they come after the run; the counter of
    // missed targets is printed once all of them have added to it.
    printCaseTable();
    printPastFutureTable();
    printThreadTable();
    if (fresh)
        printFreshProcessTable(quick);
    std::printf("\n%d target(s) missed\n", missed);
    benchmark::Shutdown();
    return 0;
}
