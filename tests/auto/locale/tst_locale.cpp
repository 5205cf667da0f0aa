// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "locale_p.h"
#include "testmain.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <unicode/errorcode.h>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

namespace {

QStringList chainOf(const icu::Locale &first)
{
    QStringList names;
    icu::Locale current = first;
    // More steps than any real chain has; a chain that does not end within them is a failure.
    for (int step = 0; step < 16 && !current.isBogus(); ++step) {
        names.append(current == icu::Locale::getRoot() ? QStringLiteral("root")
                                                       : QString::fromUtf8(current.getName()));
        current = Locale::fallback(current);
    }
    if (!current.isBogus())
        names.append(QStringLiteral("<no end>"));
    return names;
}

int childMain(const QStringList &arguments)
{
    if (arguments.value(0) == QLatin1String("fallback-bogus")) {
        icu::Locale bogus;
        bogus.setToBogus();
        Locale::fallback(bogus);
    }
    return 0;
}

} // namespace

class TestLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void toICU_data();
    void toICU();
    void fallbackSteps_data();
    void fallbackSteps();
    void chain_data();
    void chain();
    void icuChain_data();
    void icuChain();
    void fallbackOfBogusIsFatal();
};

// The ICU locale is Qt's BCP 47 name with the Gregorian calendar keyword; getICULocale gives the
// very same locale.
void TestLocale::toICU_data()
{
    QTest::addColumn<QString>("qtName");
    QTest::addColumn<QString>("icuName");

    QTest::newRow("de_CH") << "de_CH" << "de_CH@calendar=gregorian";
    // Qt's BCP 47 name leaves out a region that is the language's likely one.
    QTest::newRow("en_US") << "en_US" << "en@calendar=gregorian";
    QTest::newRow("zh_HK") << "zh_HK" << "zh_HK@calendar=gregorian";
    QTest::newRow("sr_Latn_BA") << "sr_Latn_BA" << "sr_Latn_BA@calendar=gregorian";
    QTest::newRow("th_TH prefers buddhist") << "th_TH" << "th@calendar=gregorian";
    QTest::newRow("ar_SA prefers islamic") << "ar_SA" << "ar_SA@calendar=gregorian";
    QTest::newRow("ja_JP") << "ja_JP" << "ja@calendar=gregorian";
}

void TestLocale::toICU()
{
    QFETCH(QString, qtName);
    QFETCH(QString, icuName);

    const QLocale locale(qtName);
    const icu::Locale icuLocale = Locale::toICU(locale);
    QCOMPARE(QString::fromUtf8(icuLocale.getName()), icuName);

    icu::ErrorCode status;
    char value[32] = {};
    icuLocale.getKeywordValue("calendar", value, sizeof value, status);
    QVERIFY(status.isSuccess());
    QCOMPARE(QByteArray(value), QByteArray("gregorian"));

    QVERIFY(getICULocale(locale) == icuLocale);
}

// Single steps: keywords go first, the root locale ends in a bogus locale.
void TestLocale::fallbackSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("keywords first") << "de_CH@calendar=gregorian" << "de_CH";
    QTest::newRow("country") << "de_CH" << "de";
    QTest::newRow("bare language") << "de" << "";
    QTest::newRow("script kept") << "zh_Hant_TW" << "zh_Hant";
    QTest::newRow("alias loads its target") << "zh_HK" << "zh_Hant";
    QTest::newRow("explicit parent to root") << "zh_Hant" << "";
    QTest::newRow("explicit parent to language") << "nn" << "no";
    QTest::newRow("explicit parent region") << "en_GB" << "en_001";
    QTest::newRow("no data of its own") << "xx_YY" << "";
}

void TestLocale::fallbackSteps()
{
    QFETCH(QString, from);
    QFETCH(QString, to);

    const icu::Locale next = Locale::fallback(icu::Locale::createFromName(from.toUtf8().constData()));
    QVERIFY(!next.isBogus());
    QCOMPARE(QString::fromUtf8(next.getName()), to);
    if (to.isEmpty())
        QVERIFY(next == icu::Locale::getRoot());

    icu::Locale root = icu::Locale::getRoot();
    QVERIFY(Locale::fallback(root).isBogus());
}

// Whole chains from a QLocale: each follows the data ICU loads, keeps the script, visits the root
// locale exactly once and then ends.
void TestLocale::chain_data()
{
    QTest::addColumn<QString>("qtName");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("de_CH") << "de_CH"
                           << QStringList{"de_CH@calendar=gregorian", "de_CH", "de", "root"};
    QTest::newRow("de") << "de" << QStringList{"de@calendar=gregorian", "de", "root"};
    QTest::newRow("zh_HK") << "zh_HK"
                           << QStringList{"zh_HK@calendar=gregorian", "zh_HK", "zh_Hant", "root"};
    QTest::newRow("zh_Hant_TW") << "zh_Hant_TW"
                                << QStringList{"zh_TW@calendar=gregorian", "zh_TW", "zh_Hant", "root"};
    QTest::newRow("sr_Latn_BA") << "sr_Latn_BA"
                                << QStringList{"sr_Latn_BA@calendar=gregorian", "sr_Latn_BA",
                                               "sr_Latn", "root"};
    QTest::newRow("pa-PK") << "pa-PK"
                           << QStringList{"pa_PK@calendar=gregorian", "pa_PK", "pa_Arab", "root"};
    // Qt names nn_NO by its language alone.
    QTest::newRow("nn_NO") << "nn_NO" << QStringList{"nn@calendar=gregorian", "nn", "no", "root"};
    QTest::newRow("en_GB") << "en_GB"
                           << QStringList{"en_GB@calendar=gregorian", "en_GB", "en_001", "en",
                                          "root"};
}

void TestLocale::chain()
{
    QFETCH(QString, qtName);
    QFETCH(QStringList, expected);

    const QStringList chain = chainOf(Locale::toICU(QLocale(qtName)));
    QCOMPARE(chain, expected);
    QCOMPARE(chain.count(QStringLiteral("root")), 1);
}

// Chains from ICU names that Qt 5 and Qt 6 spell differently (Qt 5 names sd_Deva_IN "sd-Deva",
// Qt 6 "sd-IN").
void TestLocale::icuChain_data()
{
    QTest::addColumn<QString>("icuName");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("sd_Deva_IN") << "sd_Deva_IN@calendar=gregorian"
                                << QStringList{"sd_Deva_IN@calendar=gregorian", "sd_Deva_IN",
                                               "sd_Deva", "root"};
    QTest::newRow("sd_IN alias") << "sd_IN" << QStringList{"sd_IN", "sd_Deva", "root"};
    QTest::newRow("nn_NO") << "nn_NO" << QStringList{"nn_NO", "nn", "no", "root"};
    // No data of its own: ICU loads ca_ES for it, whose parent comes next.
    QTest::newRow("ca_ES_VALENCIA") << "ca_ES_VALENCIA"
                                    << QStringList{"ca_ES_VALENCIA", "ca", "root"};
    QTest::newRow("en_US_POSIX") << "en_US_POSIX" << QStringList{"en_US_POSIX", "en_US", "en", "root"};
    QTest::newRow("unknown language") << "xx_YY" << QStringList{"xx_YY", "root"};
}

void TestLocale::icuChain()
{
    QFETCH(QString, icuName);
    QFETCH(QStringList, expected);

    QCOMPARE(chainOf(icu::Locale::createFromName(icuName.toUtf8().constData())), expected);
}

// A bogus argument is a caller error: a critical line, then qFatal with the signature. It ends
// the process, so it runs in a child.
void TestLocale::fallbackOfBogusIsFatal()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("fallback-bogus")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);

    const QString errors = QString::fromUtf8(child.readAllStandardError());
    const QRegularExpression critical = MessageCapture::signatureLine(
        QStringLiteral("Locale::fallback"),
        QStringLiteral("called with bogus locale (crashing to avoid infinite recursion)"));
    const QRegularExpression fatal(
        QStringLiteral("^(.* )?vemo::utility::i18n::Locale::fallback\\(.*\\)$"));
    bool sawCritical = false;
    bool sawFatal = false;
    for (const QString &line : errors.split(QLatin1Char('\n'))) {
        sawCritical = sawCritical || critical.match(line).hasMatch();
        sawFatal = sawFatal || fatal.match(line).hasMatch();
    }
    QVERIFY2(sawCritical, qPrintable(errors));
    QVERIFY2(sawFatal, qPrintable(errors));
}

VEMO_TEST_MAIN_WITH_CHILD(TestLocale, childMain)
#include "tst_locale.moc"
