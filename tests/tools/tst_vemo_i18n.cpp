// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"

#include <vemo/utility/i18n/I18n>

#include <QtCore/QProcess>
#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;

namespace {

struct Run
{
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

// Runs the tool in a fixed environment (en_US, Europe/Berlin), optionally feeding it input.
Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEMO_I18N_TOOL), arguments);
    Run run;
    if (!process.waitForStarted(30000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        return run;
    }
    QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (output.endsWith(QLatin1Char('\n')))
        output.chop(1);
    run.lines = output.isEmpty() ? QStringList() : output.split(QLatin1Char('\n'));
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));
const QStringList sampleArguments = {QStringLiteral("2027-06-20T09:55"), QStringLiteral("2027-06-20T13:00"),
                                     QStringLiteral("2027-06-21T21:30"), QStringLiteral("2027-06-23T08:00"),
                                     QStringLiteral("2027-06-28T08:00"), QStringLiteral("2028-01-02T08:00"),
                                     QStringLiteral("2027-06-20T08:00:30.250"), QStringLiteral("2027-06-19T22:00Z"),
                                     QStringLiteral("2027-06-20T09:00+05:30")};

QDateTime parsed(const QString &text)
{
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
}

} // namespace

class TestVemoI18nTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
};

// The tool prints exactly the library's texts, one line per date-time.
void TestVemoI18nTool::relative_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("clock");

    for (const char *locale : {"en_US", "de_CH", "ja_JP", "ar_EG", "zh-HK", "sr_Latn_BA"}) {
        QTest::addRow("%s time-critical 24", locale) << locale << "time-critical" << "24";
        QTest::addRow("%s non-time-critical", locale) << locale << "non-time-critical" << "12";
    }
    QTest::newRow("en_US locale clock") << "en_US" << "time-critical" << "locale";
}

void TestVemoI18nTool::relative()
{
    QFETCH(QString, locale);
    QFETCH(QString, type);
    QFETCH(QString, clock);

    const Run run = runTool(QStringList{QStringLiteral("relative"), QStringLiteral("--locale"), locale,
                                        QStringLiteral("--anchor"), QStringLiteral("2027-06-20T10:00"),
                                        QStringLiteral("--type"), type, QStringLiteral("--clock"), clock}
                            + sampleArguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QString());

    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(type == QLatin1String("time-critical") ? RelativeDateFormat::TimeCritical
                                                                           : RelativeDateFormat::NonTimeCritical);
    formatter.setAnchorTime(anchor);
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

    const QLocale qtLocale(locale);
    const DateFormat::Type format = DateFormat::Type(type);
    const QString expected = kind == QLatin1String("date")   ? dateFormat(qtLocale, format)
                             : kind == QLatin1String("time") ? timeFormat(qtLocale, format)
                                                             : dateTimeFormat(qtLocale, format);
    QCOMPARE(run.lines, QStringList{expected});
}

void TestVemoI18nTool::percent()
{
    const Run run = runTool({QStringLiteral("percent"), QStringLiteral("--locale"), QStringLiteral("de_DE"),
                             QStringLiteral("--max-fraction"), QStringLiteral("1"), QStringLiteral("0.256"),
                             QStringLiteral("-0.05"), QStringLiteral("1.5")});
    QCOMPARE(run.exitCode, 0);
    const QLocale german(QStringLiteral("de_DE"));
    QCOMPARE(run.lines, (QStringList{toPercentageString(german, 0.256, 1, 0), toPercentageString(german, -0.05, 1, 0),
                                     toPercentageString(german, 1.5, 1, 0)}));

    const Run english = runTool({QStringLiteral("percent"), QStringLiteral("--locale"), QStringLiteral("en_US"),
                                 QStringLiteral("0.25")});
    QCOMPARE(english.lines, QStringList{QStringLiteral("25%")});
}

// Without values the tool reads lines; a bad line gives an empty line, the rest goes on, and the
// exit status says that something failed.
void TestVemoI18nTool::batchFromStandardInput()
{
    QByteArray input;
    for (int i = 0; i < 2000; ++i)
        input += QStringLiteral("2027-06-20T%1:%2\n").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).toUtf8();
    input.insert(input.indexOf("2027-06-20T00:10"), "yesterday-ish\n");

    const Run run = runTool({QStringLiteral("relative"), QStringLiteral("--anchor"), QStringLiteral("2027-06-20T10:00"),
                             QStringLiteral("--locale"), QStringLiteral("fr_FR")},
                            input);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines.size(), 2001);
    QCOMPARE(run.lines.at(10), QString());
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
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    QTest::newRow("no command") << QStringList() << "missing command";
    QTest::newRow("unknown command") << QStringList{"relativ"} << "\"relativ\"";
    QTest::newRow("unknown option") << QStringList{"relative", "--colour", "red"} << "colour";
    QTest::newRow("missing value") << QStringList{"relative", "--locale"} << "locale";
    QTest::newRow("unknown locale") << QStringList{"percent", "--locale", "xx_YY", "0.5"} << "\"xx_YY\"";
    QTest::newRow("bad type") << QStringList{"relative", "--type", "urgent", "now"} << "\"urgent\"";
    QTest::newRow("bad clock") << QStringList{"relative", "--clock", "13", "now"} << "\"13\"";
    QTest::newRow("bad anchor") << QStringList{"relative", "--anchor", "tomorrow", "now"} << "\"tomorrow\"";
    QTest::newRow("missing skeleton") << QStringList{"format", "now"} << "--skeleton";
    QTest::newRow("pattern without kind") << QStringList{"pattern"} << "date, time or datetime";
    QTest::newRow("pattern bad kind") << QStringList{"pattern", "week"} << "\"week\"";
    QTest::newRow("pattern bad length") << QStringList{"pattern", "date", "--length", "tiny"} << "\"tiny\"";
    QTest::newRow("missing digits") << QStringList{"percent", "0.5", "--max-fraction"} << "--max-fraction";
    QTest::newRow("bad digits") << QStringList{"percent", "--max-fraction", "two", "0.5"} << "\"two\"";
}

void TestVemoI18nTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.lines, QStringList());
    QVERIFY2(run.errors.contains(named), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(QStringLiteral("--help")), qPrintable(run.errors));
}

// Bad values among the arguments are treated like bad lines: empty output, exit status 1.
void TestVemoI18nTool::badValuesInArguments()
{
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
    QVERIFY(help.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Usage: vemo-i18n")));

    const Run commandHelp = runTool({QStringLiteral("relative"), QStringLiteral("--help")});
    QCOMPARE(commandHelp.exitCode, 0);
    QVERIFY(commandHelp.lines.join(QLatin1Char('\n')).contains(QStringLiteral("--anchor")));

    const Run version = runTool({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.lines, QStringList{QStringLiteral("vemo-i18n " VEMOUTILITYI18N_VERSION_STRING)});
}

VEMO_TEST_MAIN(TestVemoI18nTool)
#include "tst_vemo_i18n.moc"
