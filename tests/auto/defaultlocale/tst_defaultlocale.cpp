// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "icureference.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <clocale>
#include <cstdio>
#include <cstring>

using namespace vemo::utility::i18n;

namespace {

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The library's texts of every kind for Qt's default locale, one per line. No text reads a device
// setting, so a child process without the test's settings gives the same.
QStringList sampleTexts()
{
    const QDateTime anchor = at(2027, 6, 20, 10, 0);
    const QLocale locale;
    QStringList texts;
    for (const RelativeDateFormat::Type type : {RelativeDateFormat::TimeCritical, RelativeDateFormat::NonTimeCritical}) {
        RelativeDateFormatter formatter(type);
        formatter.setClockFormat(ClockFormat::TwentyFourHour);
        formatter.setAnchorTime(anchor);
        for (const QDateTime &dateTime : {anchor, anchor.addSecs(-300), anchor.addSecs(3 * 3600),
                                          at(2027, 6, 21, 21, 30), at(2027, 6, 19, 8, 15), at(2027, 6, 22, 21, 30),
                                          at(2027, 6, 25, 9, 0), at(2028, 1, 5, 10, 0)})
            texts << formatter.format(dateTime);
    }
    for (const char *skeleton : {"yMMMEd", "MMMMd", "GyMMMM"})
        texts << CustomDateFormatter(QString::fromLatin1(skeleton)).format(anchor);
    for (const DateFormat::Type type : {DateFormat::Short, DateFormat::Long, DateFormat::Full})
        texts << dateFormat(locale, type) << timeFormat(locale, type) << dateTimeFormat(locale, type);
    texts << toPercentageString(locale, 0.256, 1);
    return texts;
}

QString defaultDescription()
{
    const icu::Locale &locale = icu::Locale::getDefault();
    return locale.isBogus() ? QStringLiteral("bogus") : QString::fromLatin1(locale.getName());
}

// "<program> --child <Qt locale> [<ICU default locale>]": sampleTexts() in a fresh process, after
// a line that describes ICU's default locale. Without a default named, ICU takes the one of the
// environment, as any application does.
int childMain(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return 2;
    if (arguments.size() > 1) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(arguments.at(1).toUtf8().constData(), &status);
    }
    QLocale::setDefault(QLocale(arguments.at(0)));
    const QByteArray output = (QStringList{defaultDescription()} + sampleTexts()).join(QLatin1Char('\n')).toUtf8();
    std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
    return 0;
}

// Sets ICU's default locale by name as the environment does (ICU's C interface takes any name,
// also one it cannot parse), and restores the previous default on destruction.
class ScopedIcuDefault
{
public:
    explicit ScopedIcuDefault(const QByteArray &name)
        : previous(icu::Locale::getDefault())
    {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(name.constData(), &status);
    }
    ~ScopedIcuDefault()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous, status);
    }
    ScopedIcuDefault(const ScopedIcuDefault &) = delete;
    ScopedIcuDefault &operator=(const ScopedIcuDefault &) = delete;

private:
    icu::Locale previous;
};

class ScopedQtDefault
{
public:
    explicit ScopedQtDefault(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedQtDefault() { QLocale::setDefault(previous); }
    ScopedQtDefault(const ScopedQtDefault &) = delete;
    ScopedQtDefault &operator=(const ScopedQtDefault &) = delete;

private:
    QLocale previous;
};

// ICU's root locale as the default, the reference for an unusable one.
QStringList rootTexts()
{
    ScopedIcuDefault root("root");
    return sampleTexts();
}

QStringList childTexts(const QStringList &arguments, const QProcessEnvironment &environment,
                       QString *description)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {QStringLiteral("<child failed: %1>").arg(child.exitCode())};
    QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    *description = lines.takeFirst();
    return lines;
}

// The environment of a process started with LANG alone deciding its locale.
QProcessEnvironment withLang(const QString &lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

// Qt locales with data of their own in ICU, and Latin, whose data ICU takes from its default.
const char *const qtLocales[] = {"en_US", "de_DE", "la"};

} // namespace

class TestDefaultLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void unusableDefaultReadsAsRoot_data();
    void unusableDefaultReadsAsRoot();
    void defaultChangedAfterConstruction_data();
    void defaultChangedAfterConstruction();
    void badLangInTheEnvironment_data();
    void badLangInTheEnvironment();
    void changedDefaultMatchesAFreshProcess_data();
    void changedDefaultMatchesAFreshProcess();
    void regionalFieldsAreTheLocalesOwn_data();
    void regionalFieldsAreTheLocalesOwn();
};

void TestDefaultLocale::unusableDefaultReadsAsRoot_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("defaultName");

    for (const char *locale : qtLocales) {
        QTest::addRow("%s, 12 letters", locale) << QString::fromLatin1(locale) << QByteArray("xxxxxxxxxxxx");
        QTest::addRow("%s, 4000 letters", locale) << QString::fromLatin1(locale) << QByteArray(4000, 'x');
        QTest::addRow("%s, 20 digits", locale) << QString::fromLatin1(locale) << QByteArray("12345678901234567890");
    }
}

// An ICU default locale that ICU cannot parse is bogus; every text is then the one under ICU's
// root locale, and nothing is logged.
void TestDefaultLocale::unusableDefaultReadsAsRoot()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, defaultName);

    ScopedQtDefault qtDefault(locale);
    const QStringList expected = rootTexts();
    QVERIFY(!expected.contains(QString()));

    ScopedIcuDefault unusable(defaultName);
    QVERIFY(icu::Locale::getDefault().isBogus());
    QCOMPARE(sampleTexts(), expected);
    // Again, from the caches.
    QCOMPARE(sampleTexts(), expected);
}

void TestDefaultLocale::defaultChangedAfterConstruction_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("icuDefault");

    for (const char *locale : {"la", "C", "ar_SA", "th_TH", "sr_Latn_BA", "de_DE"}) {
        for (const char *icuDefault : {"xxxxxxxxxxxx", "th_TH", "ar_SA", "ja_JP"})
            QTest::addRow("%s, ICU default %s", locale, icuDefault) << QString::fromLatin1(locale) << QByteArray(icuDefault);
    }
}

// Objects made under one pair of default locales and used under another give the texts that
// objects made under the new ones give.
void TestDefaultLocale::defaultChangedAfterConstruction()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, icuDefault);

    const QDateTime anchor = at(2027, 6, 20, 10, 0);
    const QDateTime tomorrow = at(2027, 6, 21, 21, 30);
    RelativeDateFormatter relative;
    relative.setClockFormat(ClockFormat::TwentyFourHour);
    relative.setAnchorTime(anchor);
    CustomDateFormatter custom(QStringLiteral("yMMMEd"));
    QVERIFY(!relative.format(tomorrow).isEmpty());
    QVERIFY(!custom.format(anchor).isEmpty());

    ScopedQtDefault qtDefault(locale);
    ScopedIcuDefault unusual(icuDefault);
    relative.applyUserRegionLocale();

    RelativeDateFormatter freshRelative;
    freshRelative.setClockFormat(ClockFormat::TwentyFourHour);
    freshRelative.setAnchorTime(anchor);
    for (const QDateTime &dateTime : {anchor, tomorrow, at(2027, 6, 20, 13, 0), at(2028, 1, 5, 10, 0)}) {
        const QString text = relative.format(dateTime);
        QVERIFY(!text.isEmpty());
        QCOMPARE(text, freshRelative.format(dateTime));
    }
    QCOMPARE(custom.format(anchor), CustomDateFormatter(QStringLiteral("yMMMEd")).format(anchor));
}

void TestDefaultLocale::badLangInTheEnvironment_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lang");

    for (const char *locale : qtLocales) {
        QTest::addRow("%s, 12 letters", locale) << QString::fromLatin1(locale) << QStringLiteral("xxxxxxxxxxxx");
        QTest::addRow("%s, 4000 letters", locale) << QString::fromLatin1(locale) << QString(4000, QLatin1Char('x'));
    }
}

// A process whose LANG names no locale ICU can parse starts with a bogus default, and gives the
// texts of the root locale.
void TestDefaultLocale::badLangInTheEnvironment()
{
    QFETCH(QString, locale);
    QFETCH(QString, lang);

    ScopedQtDefault qtDefault(locale);
    QString description;
    const QStringList texts = childTexts({locale}, withLang(lang), &description);
    QCOMPARE(description, QStringLiteral("bogus"));
    QCOMPARE(texts, rootTexts());
}

void TestDefaultLocale::changedDefaultMatchesAFreshProcess_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("icuDefault");

    for (const char *locale : qtLocales) {
        for (const char *icuDefault : {"de_DE", "fr_FR", "ja_JP", "sv_SE"})
            QTest::addRow("%s, ICU default %s", locale, icuDefault)
                << QString::fromLatin1(locale) << QString::fromLatin1(icuDefault);
    }
}

// The caches never hand out texts made under an earlier ICU default: after the default changes,
// every text equals the one a fresh process with that default gives.
void TestDefaultLocale::changedDefaultMatchesAFreshProcess()
{
    QFETCH(QString, locale);
    QFETCH(QString, icuDefault);

    ScopedQtDefault qtDefault(locale);
    QVERIFY(!sampleTexts().contains(QString()));

    ScopedIcuDefault changed(icuDefault.toUtf8());
    QString description;
    const QStringList fresh = childTexts({locale, icuDefault}, QProcessEnvironment::systemEnvironment(), &description);
    QCOMPARE(description, QString::fromLatin1(icu::Locale::getDefault().getName()));
    QCOMPARE(sampleTexts(), fresh);
}

void TestDefaultLocale::regionalFieldsAreTheLocalesOwn_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");

    for (const char *locale : {"la", "co", "oc"}) {
        // The week of the year and the local day of the week depend on the week's first day and
        // minimal days; "jm" asks for the preferred hour cycle.
        for (const char *skeleton : {"w", "Yw", "ee", "jm"})
            QTest::addRow("%s %s", locale, skeleton) << QString::fromLatin1(locale) << QString::fromLatin1(skeleton);
    }
}

// A locale without data of its own takes its words from ICU's default locale, and what ICU takes
// from the region (week rules, hour cycle) from its own region, as ICU formats for the locale
// itself: 31 December 2000 is a Sunday, in week 1 where weeks start on Sunday and in week 52
// where they start on Monday.
void TestDefaultLocale::regionalFieldsAreTheLocalesOwn()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);

    const QDateTime sunday(QDate(2000, 12, 31), QTime(21, 30), Qt::UTC);
    CustomDateFormatter formatter(skeleton);
    formatter.setLocale(QLocale(locale));
    QCOMPARE(formatter.format(sunday),
             vemo::test::IcuReference::skeletonText(QLocale(locale).bcp47Name(), skeleton, sunday));
}

// The child runs in the environment it is given, without the test programs' fixed one.
int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(app.arguments().mid(2));
    }
    vemo::test::setUpDeterministicEnvironment();
    QCoreApplication app(argc, argv);
    TestDefaultLocale test;
    return vemo::test::runTests(&test, argc, argv);
}

#include "tst_defaultlocale.moc"
