/*
 * Runs the vemo-i18n command-line tool as a child process and checks its output lines, error text
 * and exit status. The tests go through runTool or runShell, which both end in runProcess; that
 * function fixes the child's locale variables and time zone and returns a Run. Many expected texts
 * are computed in this process by calling the library directly with the same locale, time and
 * options, so those tests check that the tool agrees with the library, while a few literal texts
 * pin the result itself. The statuses expected throughout are 0 for success, 1 for a bad value or
 * a read or write error, and 2 for wrong usage.
 */
#include "testmain.h"

#include <vemo/utility/i18n/I18n>

#include <QtCore/QProcess>
#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;

namespace {

// The result of one child process. A default-constructed Run stands for a program that did not
// start or did not finish in time.
struct Run
{
    // Stays -1 when the program did not start or timed out and becomes -2 when it crashed, so
    // neither case can match the 0, 1 or 2 that the tests compare with.
    int exitCode = -1;
    // Standard output split at newlines, without the final one. Empty strings inside the list are
    // real empty lines, which the tool prints for values it could not handle.
    QStringList lines;
    // Standard error as one text with its newlines kept, so that tests can count messages by
    // counting newlines.
    QString errors;
};

// LC_ALL outranks the other locale variables, so this alone gives English for dates and
// percentages alike.
const QStringList englishEnvironment = {QStringLiteral("LC_ALL=en_US.UTF-8"), QStringLiteral("LANG=en_US.UTF-8")};

// Runs a program in a fixed environment (Europe/Berlin, the locale variables given and no
// others), optionally feeding it input.
Run runProcess(const QString &program, const QStringList &arguments, const QByteArray &input,
               const QStringList &localeEnvironment)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries does not disturb the loop. Variables
    // left over from the developer's or build machine's session would otherwise decide the locale
    // in tests that set only some of them.
    for (const QString &name : environment.keys()) {
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE"))
            environment.remove(name);
    }
    // Splits at the first '=' only. "LC_ALL=" gives the name LC_ALL with an empty value, which
    // sets the variable to empty rather than leaving it out; one row of localeFromEnvironment
    // needs exactly that.
    for (const QString &assignment : localeEnvironment)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    // The tool reads date-times without an offset as local time, and the expected texts are
    // computed in this process's local time, so both sides have to use the same zone.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted(30000))
        return run;
    // The write is only queued here; closing the channel takes effect once the data has gone out.
    // The tool then sees the end of its input. Without the close, a command that reads standard
    // input would wait for more until the timeout below.
    process.write(input);
    process.closeWriteChannel();
    // A hanging tool is killed after 60 seconds and reported with exitCode -1 and no output, so
    // the test fails on its first comparison instead of blocking the whole run.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return run;
    }
    // By pointer and size: Qt 5 would stop a QByteArray's text at its first NUL.
    const QByteArray outputBytes = process.readAllStandardOutput();
    const QByteArray errorBytes = process.readAllStandardError();
    QString output = QString::fromUtf8(outputBytes.constData(), int(outputBytes.size()));
    // Removes one newline and no more, because trailing empty lines count: "\n\n" becomes "\n" and
    // then splits into two empty lines, the result for two failed values.
    if (output.endsWith(QLatin1Char('\n')))
        output.chop(1);
    // Splitting an empty string would give a list with one empty entry, so no output is mapped to
    // an empty list. Output of a single newline ends up as an empty list too.
    run.lines = output.isEmpty() ? QStringList() : output.split(QLatin1Char('\n'));
    run.errors = QString::fromUtf8(errorBytes.constData(), int(errorBytes.size()));
    // exitCode() has no meaning after a crash, so that case gets a value of its own.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

// Runs the tool in English.
Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray(),
            const QStringList &localeEnvironment = englishEnvironment)
{
    // VEMO_I18N_TOOL has to be defined by the build as a string literal with the tool's path,
    // since QStringLiteral accepts nothing else.
    return runProcess(QStringLiteral(VEMO_I18N_TOOL), arguments, input, localeEnvironment);
}

// Runs a shell script in English that starts the tool as "$0" with the arguments as "$@", for
// what only a shell sets up: closed descriptors and ignored signals.
Run runShell(const QString &script, const QStringList &arguments)
{
    // The exit code returned is the shell's, which is that of the script's last command or
    // pipeline, not necessarily that of the tool.
    return runProcess(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), script, QStringLiteral(VEMO_I18N_TOOL)} + arguments,
                      QByteArray(), englishEnvironment);
}

// The same local time as the "2027-06-20T10:00" that the tests pass to --anchor; change both
// together.
const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));
// Spread around the anchor: minutes before, hours after, the next days, the next week and the next
// year. The last three cover milliseconds, UTC and an offset. In Berlin summer time
// 2027-06-19T22:00Z is midnight at the start of 20 June, so its local date differs from the
// written one, and 09:00+05:30 is 05:30.
const QStringList sampleArguments = {QStringLiteral("2027-06-20T09:55"), QStringLiteral("2027-06-20T13:00"),
                                     QStringLiteral("2027-06-21T21:30"), QStringLiteral("2027-06-23T08:00"),
                                     QStringLiteral("2027-06-28T08:00"), QStringLiteral("2028-01-02T08:00"),
                                     QStringLiteral("2027-06-20T08:00:30.250"), QStringLiteral("2027-06-19T22:00Z"),
                                     QStringLiteral("2027-06-20T09:00+05:30")};

// Turns a sample argument into the date-time that the expected text is made from. Text without an
// offset is local time already; text with Z or an offset is converted, so that the library formats
// the local date and clock time.
QDateTime parsed(const QString &text)
{
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
}

} // namespace

// Each private slot is run by Qt Test, once per row where a matching _data function exists. A slot
// that checks several runs stops at its first failed comparison.
class TestVemoI18nTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row. It sees only messages
    // logged in this process by the library calls; those of the tool arrive in Run::errors.
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void relative_data();
    void relative();
    void format_data();
    void format();
    void pattern_data();
    void pattern();
    void percent();
    void batchFromStandardInput();
    void usageErrors_data();
    void usageErrors();
    void badValuesInArguments();
    void helpAndVersion();
    void commandHelp_data();
    void commandHelp();
    void outputErrors_data();
    void outputErrors();
    void readerGoneWithSigpipeIgnored();
    void inputIsUtf8_data();
    void inputIsUtf8();
    void emptyTextFails_data();
    void emptyTextFails();
    void localeFromEnvironment_data();
    void localeFromEnvironment();
};

// The tool prints exactly the library's texts, one line per date-time.
void TestVemoI18nTool::relative_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("clock");

    // The names come with an underscore, a hyphen and a script part, so the tool's parsing of
    // --locale is covered along with the texts.
    for (const char *locale : {"en_US", "de_CH", "ja_JP", "ar_EG", "zh-HK", "sr_Latn_BA"}) {
        QTest::addRow("%s time-critical 24", locale) << locale << "time-critical" << "24";
        QTest::addRow("%s non-time-critical", locale) << locale << "non-time-critical" << "12";
    }
    // The word "locale" asks for the clock that is usual in the locale, instead of a fixed 12 or
    // 24 hours.
    QTest::newRow("en_US locale clock") << "en_US" << "time-critical" << "locale";
}

void TestVemoI18nTool::relative()
{
    QFETCH(QString, locale);
    QFETCH(QString, type);
    QFETCH(QString, clock);

    // The anchor is always given, so the relative texts do not depend on when the test runs.
    const Run run = runTool(QStringList{QStringLiteral("relative"), QStringLiteral("--locale"), locale,
                                        QStringLiteral("--anchor"), QStringLiteral("2027-06-20T10:00"),
                                        QStringLiteral("--type"), type, QStringLiteral("--clock"), clock}
                            + sampleArguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());

    // The formatter is given no locale, so the one passed to the tool by option is put in place
    // here before the formatter is made.
    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(type == QLatin1String("time-critical") ? RelativeDateFormat::TimeCritical
                                                                           : RelativeDateFormat::NonTimeCritical);
    formatter.setAnchorTime(anchor);
    // The row's number is cast straight to the enum: "24" becomes ClockFormat::Type(24). "locale"
    // is not a number and toInt() would give 0, so it has its own branch.
    formatter.setClockFormat(clock == QLatin1String("locale") ? ClockFormat::LocaleDefault
                                                              : ClockFormat::Type(clock.toInt()));
    QStringList expected;
    for (const QString &argument : sampleArguments)
        expected.append(formatter.format(parsed(argument)));
    QCOMPARE(run.lines, expected);
}

void TestVemoI18nTool::format_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");

    // In skeletons, j leaves the choice between 12 and 24 hours to the locale, while h asks for 12
    // hours even in French, where 24 are usual.
    QTest::newRow("en_US yMMMd") << "en_US" << "yMMMd";
    QTest::newRow("de_CH EEEEMMMMd") << "de_CH" << "EEEEMMMMd";
    QTest::newRow("ja_JP jm") << "ja_JP" << "jm";
    QTest::newRow("fr_FR hm") << "fr_FR" << "hm";
}

void TestVemoI18nTool::format()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);

    const Run run = runTool(QStringList{QStringLiteral("format"), QStringLiteral("--skeleton"), skeleton,
                                        QStringLiteral("--locale"), locale}
                            + sampleArguments);
    QCOMPARE(run.exitCode, 0);

    ScopedLocale scoped(locale);
    const CustomDateFormatter formatter(skeleton);
    QStringList expected;
    for (const QString &argument : sampleArguments)
        expected.append(formatter.format(parsed(argument)));
    QCOMPARE(run.lines, expected);
}

void TestVemoI18nTool::pattern_data()
{
    // An empty length means that --length is left out, and type then holds the length the tool
    // must fall back to, here Short. The enum travels as an int, which needs no metatype
    // registration.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("type");

    QTest::newRow("en_US time default") << "en_US" << "time" << QString() << int(DateFormat::Short);
    QTest::newRow("de_CH date full") << "de_CH" << "date" << "full" << int(DateFormat::Full);
    QTest::newRow("zh-HK datetime medium") << "zh-HK" << "datetime" << "medium" << int(DateFormat::Medium);
    QTest::newRow("ar_EG date long") << "ar_EG" << "date" << "long" << int(DateFormat::Long);
}

void TestVemoI18nTool::pattern()
{
    QFETCH(QString, locale);
    QFETCH(QString, kind);
    QFETCH(QString, length);
    QFETCH(int, type);

    QStringList arguments{QStringLiteral("pattern"), kind, QStringLiteral("--locale"), locale};
    if (!length.isEmpty())
        arguments << QStringLiteral("--length") << length;
    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 0);

    // These library functions take the locale as an argument, so no ScopedLocale is needed here.
    const QLocale qtLocale(locale);
    const DateFormat::Type format = DateFormat::Type(type);
    const QString expected = kind == QLatin1String("date")   ? dateFormat(qtLocale, format)
                             : kind == QLatin1String("time") ? timeFormat(qtLocale, format)
                                                             : dateTimeFormat(qtLocale, format);
    QCOMPARE(run.lines, QStringList{expected});
}

void TestVemoI18nTool::percent()
{
    // "-0.05" starts with a dash but has to be taken as a value, not as an unknown option. With
    // one fraction digit, 0.256 becomes 25.6 percent.
    const Run run = runTool({QStringLiteral("percent"), QStringLiteral("--locale"), QStringLiteral("de_DE"),
                             QStringLiteral("--max-fraction"), QStringLiteral("1"), QStringLiteral("0.256"),
                             QStringLiteral("-0.05"), QStringLiteral("1.5")});
    QCOMPARE(run.exitCode, 0);
    const QLocale german(QStringLiteral("de_DE"));
    QCOMPARE(run.lines, (QStringList{toPercentageString(german, 0.256, 1, 0), toPercentageString(german, -0.05, 1, 0),
                                     toPercentageString(german, 1.5, 1, 0)}));

    // A literal text, so this check does not depend on what the library returns in the test
    // process.
    const Run english = runTool({QStringLiteral("percent"), QStringLiteral("--locale"), QStringLiteral("en_US"),
                                 QStringLiteral("0.25")});
    QCOMPARE(english.lines, QStringList{QStringLiteral("25%")});
}

// Without values the tool reads lines; a bad line gives an empty line, the rest goes on, and the
// exit status says that something failed.
void TestVemoI18nTool::batchFromStandardInput()
{
    QByteArray input;
    // Counts minutes through the day: i = 75 gives 01:15, and i = 1440 starts again at 00:00. All
    // lines are valid and have the same length.
    for (int i = 0; i < 2000; ++i)
        input += QStringLiteral("2027-06-20T%1:%2\n").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).toUtf8();
    // Times repeat after 1440 lines, but indexOf finds the first 00:10, which follows ten lines
    // (00:00 to 00:09). The bad line therefore gets index 10, and the total becomes 2001.
    input.insert(input.indexOf("2027-06-20T00:10"), "yesterday-ish\n");

    const Run run = runTool({QStringLiteral("relative"), QStringLiteral("--anchor"), QStringLiteral("2027-06-20T10:00"),
                             QStringLiteral("--locale"), QStringLiteral("fr_FR")},
                            input);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines.size(), 2001);
    QCOMPARE(run.lines.at(10), QString());
    // The neighbours of the bad line have text, which shows that output lines stay in step with
    // input lines.
    QVERIFY(!run.lines.at(9).isEmpty());
    QVERIFY(!run.lines.at(11).isEmpty());
    QVERIFY2(run.errors.contains(QStringLiteral("\"yesterday-ish\"")), qPrintable(run.errors));

    const Run percent = runTool({QStringLiteral("percent")}, "0.5\nfifty\n0.25\n");
    QCOMPARE(percent.exitCode, 1);
    QCOMPARE(percent.lines, (QStringList{QStringLiteral("50%"), QString(), QStringLiteral("25%")}));
    QVERIFY(percent.errors.contains(QStringLiteral("\"fifty\"")));
}

// Usage errors exit with 2 and name the bad input on standard error, with a hint; nothing goes to
// standard output.
void TestVemoI18nTool::usageErrors_data()
{
    // "named" is a part of the error message that must appear: usually the bad value in its
    // quotes, otherwise the option or what is missing.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    QTest::newRow("no command") << QStringList() << "missing command";
    QTest::newRow("unknown command") << QStringList{"relativ"} << "\"relativ\"";
    QTest::newRow("unknown option") << QStringList{"relative", "--colour", "red"} << "colour";
    QTest::newRow("missing value") << QStringList{"relative", "--locale"} << "locale";
    QTest::newRow("unknown locale") << QStringList{"percent", "--locale", "xx_YY", "0.5"} << "\"xx_YY\"";
    // The value "now" follows so that the command has an argument. The expected status is still 2,
    // so a bad option outranks whatever becomes of the values.
    QTest::newRow("bad type") << QStringList{"relative", "--type", "urgent", "now"} << "\"urgent\"";
    QTest::newRow("bad clock") << QStringList{"relative", "--clock", "13", "now"} << "\"13\"";
    QTest::newRow("bad anchor") << QStringList{"relative", "--anchor", "tomorrow", "now"} << "\"tomorrow\"";
    QTest::newRow("missing skeleton") << QStringList{"format", "now"} << "--skeleton";
    QTest::newRow("pattern without kind") << QStringList{"pattern"} << "date, time or datetime";
    QTest::newRow("pattern bad kind") << QStringList{"pattern", "week"} << "\"week\"";
    QTest::newRow("pattern bad length") << QStringList{"pattern", "date", "--length", "tiny"} << "\"tiny\"";
    // The option stands last, after a value, so nothing is left for it to take.
    QTest::newRow("missing digits") << QStringList{"percent", "0.5", "--max-fraction"} << "--max-fraction";
    QTest::newRow("bad digits") << QStringList{"percent", "--max-fraction", "two", "0.5"} << "\"two\"";
    // No command offers help beyond --help, so none waits on standard input for --help-all.
    QTest::newRow("relative --help-all") << QStringList{"relative", "--help-all"} << "help-all";
    QTest::newRow("percent --help-all") << QStringList{"percent", "--help-all"} << "help-all";
}

void TestVemoI18nTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.lines, QStringList());
    QVERIFY2(run.errors.contains(named), qPrintable(run.errors));
    // The hint has to mention --help in each case, whichever check found the error.
    QVERIFY2(run.errors.contains(QStringLiteral("--help")), qPrintable(run.errors));
}

// Bad values among the arguments are treated like bad lines: empty output, exit status 1.
void TestVemoI18nTool::badValuesInArguments()
{
    // 30 February is well formed but does not exist, so the tool must check the date itself and
    // not just its syntax.
    const Run run = runTool({QStringLiteral("format"), QStringLiteral("--skeleton"), QStringLiteral("MMMd"),
                             QStringLiteral("2027-06-20T10:00"), QStringLiteral("2027-02-30T10:00"),
                             QStringLiteral("2027-06-21T10:00")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines, (QStringList{QStringLiteral("Jun 20"), QString(), QStringLiteral("Jun 21")}));
    QVERIFY(run.errors.contains(QStringLiteral("\"2027-02-30T10:00\"")));
}

void TestVemoI18nTool::helpAndVersion()
{
    const Run help = runTool({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // Help that was asked for goes to standard output with status 0, unlike the hint after a usage
    // error.
    QVERIFY(help.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Usage: vemo-i18n")));

    const Run commandHelp = runTool({QStringLiteral("relative"), QStringLiteral("--help")});
    QCOMPARE(commandHelp.exitCode, 0);
    QVERIFY(commandHelp.lines.join(QLatin1Char('\n')).contains(QStringLiteral("--anchor")));

    const Run version = runTool({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The version macro is joined to the literal at compile time, so the tool has to report the
    // version this test was built with.
    QCOMPARE(version.lines, QStringList{QStringLiteral("vemo-i18n " VEMOUTILITYI18N_VERSION_STRING)});
}

// A command's help names the program and the command, not the path the tool was started by, and
// offers only options the command handles.
void TestVemoI18nTool::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    // The environment variable the command's help must mention: LC_TIME for the commands that deal
    // with dates, LC_NUMERIC for percentages. localeFromEnvironment checks that they are obeyed.
    QTest::addColumn<QString>("category");

    QTest::newRow("relative") << "relative" << "Usage: vemo-i18n relative [options] [datetime...]" << "LC_TIME";
    QTest::newRow("format") << "format" << "Usage: vemo-i18n format [options] [datetime...]" << "LC_TIME";
    QTest::newRow("pattern") << "pattern" << "Usage: vemo-i18n pattern [options] kind" << "LC_TIME";
    QTest::newRow("percent") << "percent" << "Usage: vemo-i18n percent [options] [value...]" << "LC_NUMERIC";
}

void TestVemoI18nTool::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, usage);
    QFETCH(QString, category);

    const Run run = runTool({command, QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.lines.isEmpty());
    // Compared as a whole line, so a path in front of the program name would fail here.
    QCOMPARE(run.lines.constFirst(), usage);
    const QString text = run.lines.join(QLatin1Char('\n'));
    QVERIFY2(!text.contains(QStringLiteral("help-all")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("--locale")) && text.contains(category), qPrintable(text));
    QCOMPARE(runTool({command, QStringLiteral("-h")}).lines, run.lines);
}

// Output that cannot be written is an error, as in the shell's own tools: a message on standard
// error and exit status 1, whatever was being written. A closed standard input is a read error.
void TestVemoI18nTool::outputErrors_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // On Linux each write to /dev/full fails as if the disk were full, while >&- starts the tool
    // with no standard output at all. The two fail in different ways but must be reported alike.
    const QString full = QStringLiteral(">/dev/full");
    const QString closed = QStringLiteral(">&-");
    // Ends before the system's reason for the failure, which differs between the cases and is not
    // compared.
    const QString writeError = QStringLiteral("vemo-i18n: write error: ");
    QTest::newRow("percent full") << full << QStringList{"percent", "0.5"} << writeError;
    QTest::newRow("percent closed") << closed << QStringList{"percent", "0.5"} << writeError;
    QTest::newRow("relative full") << full << QStringList{"relative", "--anchor", "2027-06-20T10:00", "2027-06-20T09:55"}
                                   << writeError;
    QTest::newRow("format closed") << closed << QStringList{"format", "--skeleton", "MMMd", "2027-06-20T10:00"}
                                   << writeError;
    QTest::newRow("pattern full") << full << QStringList{"pattern", "date"} << writeError;
    QTest::newRow("pattern closed") << closed << QStringList{"pattern", "time"} << writeError;
    // The redirection is added at the end of the script, so the here-document's lines can follow
    // the command line. This covers a failing write while values are read from standard input.
    QTest::newRow("batch full") << QStringLiteral("<<EOF >/dev/full\n0.25\n0.5\nEOF") << QStringList{"percent"}
                                << writeError;
    QTest::newRow("help full") << full << QStringList{"--help"} << writeError;
    QTest::newRow("command help closed") << closed << QStringList{"percent", "--help"} << writeError;
    QTest::newRow("version full") << full << QStringList{"--version"} << writeError;
    QTest::newRow("input closed") << QStringLiteral("<&-") << QStringList{"percent"}
                                  << QStringLiteral("vemo-i18n: read error: ");
}

void TestVemoI18nTool::outputErrors()
{
    QFETCH(QString, redirection);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The redirection is shell syntax and is joined to the script, while the arguments are passed
    // separately and need no quoting. The tool is the only command, so the shell's status is the
    // tool's.
    const Run run = runShell(QStringLiteral("\"$0\" \"$@\" ") + redirection, arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith(message), qPrintable(run.errors));
    // One message per run, even for the batch row with its two values.
    QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
}

// With SIGPIPE ignored, a reader that went away ends the run at the next write, with exit
// status 1, instead of the tool reading the rest of the input: the writer of a long input then
// finds its own reader gone too.
void TestVemoI18nTool::readerGoneWithSigpipeIgnored()
{
    // Descriptor 3 keeps the shell's original output, so both statuses reach the test past the
    // pipes. The last head leaves after one line, and the ignored SIGPIPE, inherited by the
    // children, turns later writes into errors. A million lines of four bytes are far more than a
    // pipe holds, so the first head is still writing when the tool stops. Messages of yes and head
    // are discarded, leaving only the tool's on standard error.
    const Run run = runShell(QStringLiteral("trap '' PIPE; exec 3>&1;"
                                            " { yes 0.5 2>/dev/null | head -n 1000000 2>/dev/null; echo \"input $?\" >&3; }"
                                            " | { \"$0\" \"$@\"; echo \"tool $?\" >&3; }"
                                            " | head -n 1 >/dev/null"),
                             {QStringLiteral("percent")});
    // This is the status of the final head, which succeeds; the tool's own status is in the lines.
    QCOMPARE(run.exitCode, 0);
    QStringList statuses = run.lines;
    // Which side reports first depends on timing.
    statuses.sort();
    QCOMPARE(statuses, (QStringList{QStringLiteral("input 1"), QStringLiteral("tool 1")}));
    QVERIFY2(run.errors.startsWith(QStringLiteral("vemo-i18n: write error: ")), qPrintable(run.errors));
    QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
}

// Standard input is read as UTF-8 line by line, whatever its first bytes are: bytes that look
// like a UTF-16 byte-order mark make the first line bad and change nothing else.
void TestVemoI18nTool::inputIsUtf8_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");

    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the 0 of "0.25" would become part of \xfe.
    QTest::newRow("FF FE") << QByteArray("\xff\xfe" "0.25\n0.5\n0.75\n") << QStringList{"", "50%", "75%"} << 1;
    QTest::newRow("FE FF") << QByteArray("\xfe\xff" "0.25\n0.5\n0.75\n") << QStringList{"", "50%", "75%"} << 1;
    // The length is given because the text contains NULs, and the split keeps \0 and 5 from being
    // read as the octal escape \05. The newline byte ends the first line and the NUL after it
    // forms a second, so there are two bad lines.
    QTest::newRow("UTF-16LE text") << QByteArray("0\0.\0" "5\0\n\0", 8) << QStringList{"", ""} << 1;
    // The carriage return is not part of the value, and a last line without a newline still
    // counts.
    QTest::newRow("CRLF, no final newline") << QByteArray("0.5\r\n0.25") << QStringList{"50%", "25%"} << 0;
    // \xc3 begins a two-byte sequence that "(" cannot complete. Only that line fails.
    QTest::newRow("invalid UTF-8 inside") << QByteArray("0.5\n0.\xc3(\n0.25\n") << QStringList{"50%", "", "25%"} << 1;
}

void TestVemoI18nTool::inputIsUtf8()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);

    const Run run = runTool({QStringLiteral("percent")}, input);
    QCOMPARE(run.lines, lines);
    QCOMPARE(run.exitCode, exitCode);
    // Each empty line expected must have its own message, so the CRLF row expects none.
    QCOMPARE(run.errors.count(QStringLiteral("not a number")), int(lines.count(QString())));
}

// A text that the library gives as empty is a failed line: ICU gives an empty pattern for some
// skeletons, and an empty line alone would look like success.
void TestVemoI18nTool::emptyTextFails_data()
{
    QTest::addColumn<QString>("skeleton");

    QTest::newRow("quote") << "'";
    QTest::newRow("backslash") << "\\";
    QTest::newRow("two quotes") << "''";
    QTest::newRow("255 y") << QString(255, QLatin1Char('y'));
}

void TestVemoI18nTool::emptyTextFails()
{
    QFETCH(QString, skeleton);

    // The result depends on the ICU in use, so the library is asked first, in the same locale as
    // the tool's default English environment. If it does give a text, there is no failure to check
    // and the row is skipped.
    const QDateTime dateTime(QDate(2027, 6, 20), QTime(10, 0));
    {
        ScopedLocale scoped(QStringLiteral("en_US"));
        const QString text = CustomDateFormatter(skeleton).format(dateTime);
        if (!text.isEmpty())
            QSKIP("ICU gives a pattern for this skeleton");
    }
    const Run run = runTool({QStringLiteral("format"), QStringLiteral("--skeleton"), skeleton,
                             QStringLiteral("2027-06-20T10:00"), QStringLiteral("2027-06-21T10:00")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines, (QStringList{QString(), QString()}));
    // The skeleton is at fault for both values, yet each value is reported, as with other bad
    // lines.
    QCOMPARE(run.errors.count(QStringLiteral("gives no pattern")), 2);
    QVERIFY2(run.errors.contains(skeleton), qPrintable(run.errors));
}

// Without --locale, dates follow LC_TIME and percentages LC_NUMERIC, each through LC_ALL, then
// the category's variable, then LANG, as the C library's own commands do.
void TestVemoI18nTool::localeFromEnvironment_data()
{
    // The environment column lists all locale variables the child gets, since runProcess removes
    // the rest.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("locale");

    QTest::newRow("pattern LC_TIME") << "pattern" << QStringList{"LANG=en_US.UTF-8", "LC_TIME=de_DE.UTF-8"} << "de_DE";
    // Variables of other categories must not affect dates, so LANG decides here.
    QTest::newRow("pattern not LC_MESSAGES")
        << "pattern" << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=ja_JP.UTF-8", "LC_NUMERIC=ru_RU.UTF-8"} << "en_US";
    QTest::newRow("pattern LC_ALL first")
        << "pattern" << QStringList{"LC_ALL=fr_FR.UTF-8", "LC_TIME=de_DE.UTF-8", "LANG=ru_RU.UTF-8"} << "fr_FR";
    // An LC_ALL that is set but empty counts as unset, and the search goes on to LC_TIME.
    QTest::newRow("pattern empty LC_ALL") << "pattern" << QStringList{"LC_ALL=", "LC_TIME=ru_RU.UTF-8"} << "ru_RU";
    QTest::newRow("pattern LANG") << "pattern" << QStringList{"LANG=ja_JP.UTF-8"} << "ja_JP";
    // With no variable set at all, the C locale applies.
    QTest::newRow("pattern nothing") << "pattern" << QStringList() << "C";
    QTest::newRow("format LC_TIME") << "format" << QStringList{"LANG=en_US.UTF-8", "LC_TIME=de_DE.UTF-8", "LC_MESSAGES=ja_JP.UTF-8"}
                                    << "de_DE";
    QTest::newRow("relative LC_TIME") << "relative" << QStringList{"LANG=ja_JP.UTF-8", "LC_TIME=fr_FR.UTF-8"} << "fr_FR";
    QTest::newRow("percent LC_NUMERIC")
        << "percent" << QStringList{"LANG=en_US.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LC_TIME=ar_EG.UTF-8"} << "de_DE";
    QTest::newRow("percent not LC_TIME") << "percent" << QStringList{"LANG=fr_FR.UTF-8", "LC_TIME=de_DE.UTF-8"} << "fr_FR";
    QTest::newRow("percent LC_ALL first") << "percent" << QStringList{"LC_ALL=ar_EG.UTF-8", "LC_NUMERIC=de_DE.UTF-8"}
                                          << "ar_EG";
    // The command column may carry options; the test splits it at blanks.
    QTest::newRow("percent --locale wins") << "percent --locale ru_RU" << QStringList{"LC_ALL=ar_EG.UTF-8"} << "ru_RU";
}

void TestVemoI18nTool::localeFromEnvironment()
{
    QFETCH(QString, command);
    QFETCH(QStringList, environment);
    QFETCH(QString, locale);

    const QDateTime dateTime(QDate(2027, 6, 21), QTime(8, 0));
    QStringList arguments = command.split(QLatin1Char(' '));
    // Stays in force to the end of the function, so the library calls below, which name no locale,
    // use the expected one. The tool is not affected: its locale comes from the row's environment
    // or option.
    ScopedLocale scoped(locale);
    QString expected;
    if (arguments.constFirst() == QLatin1String("pattern")) {
        arguments << QStringLiteral("date") << QStringLiteral("--length") << QStringLiteral("long");
        expected = dateFormat(DateFormat::Long);
    } else if (arguments.constFirst() == QLatin1String("format")) {
        arguments << QStringLiteral("--skeleton") << QStringLiteral("yMMMMEEEEd") << QStringLiteral("2027-06-21T08:00");
        expected = CustomDateFormatter(QStringLiteral("yMMMMEEEEd")).format(dateTime);
    } else if (arguments.constFirst() == QLatin1String("relative")) {
        arguments << QStringLiteral("--type") << QStringLiteral("non-time-critical") << QStringLiteral("--anchor")
                  << QStringLiteral("2027-06-20T10:00") << QStringLiteral("2027-06-21T08:00");
        // The options given to the tool above have to match this type and anchor, or the two texts
        // would differ for reasons other than the locale.
        RelativeDateFormatter formatter(RelativeDateFormat::NonTimeCritical);
        formatter.setAnchorTime(anchor);
        expected = formatter.format(dateTime);
    } else {
        arguments << QStringLiteral("0.25");
        expected = toPercentageString(0.25);
    }

    // The row's environment replaces the English default of runTool, even when it is empty.
    const Run run = runTool(arguments, QByteArray(), environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList{expected});
}

// Defines main. The class is declared in a source file rather than a header, so its generated
// meta-object code is included below it.
VEMO_TEST_MAIN(TestVemoI18nTool)
#include "tst_vemo_i18n.moc"
