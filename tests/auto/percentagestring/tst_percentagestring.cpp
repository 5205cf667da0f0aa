// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"

#include <vemo/utility/i18n/PercentageString>

#include <QtTest/QtTest>

#include <unicode/numberformatter.h>

#include <string>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;

namespace {

// The same percentage through ICU's other number-formatting API, as an independent reference.
QString icuPercentage(const char *locale, double value, int maxFractionDigits, int minFractionDigits)
{
    UErrorCode status = U_ZERO_ERROR;
    const int maximum = maxFractionDigits;
    // ICU rejects a minimum above the maximum, so the minimum is lowered first: a maximum of 1
    // with a minimum of 3 asks for exactly one digit.
    const int minimum = qMin(minFractionDigits, maxFractionDigits);
    // The percent unit only adds the sign and does not multiply; the scale of ten to the power 2
    // turns 0.25 into 25.
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(locale))
                                        .unit(icu::NoUnit::percent())
                                        .scale(icu::number::Scale::powerOfTen(2))
                                        .precision(icu::number::Precision::minMaxFraction(minimum, maximum))
                                        .formatDouble(value, status)
                                        .toString(status);
    std::string utf8;
    text.toUTF8String(utf8);
    // One status covers formatting and text conversion, because ICU calls do nothing once it holds
    // a failure. The marker text cannot equal a real percentage, so a failed reference fails the
    // comparison.
    return U_SUCCESS(status) ? QString::fromStdString(utf8) : QStringLiteral("<ICU failed>");
}

} // namespace

// Qt Test runs each test slot once per row of its _data slot. QFETCH finds columns by name and
// type, so both must match the addColumn calls.
class TestPercentageString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void english_data();
    void english();
    void locales_data();
    void locales();
    void defaultLocaleOverload();
};

// The value is a ratio; the maximum of fraction digits wins over the minimum; nothing is clamped.
void TestPercentageString::english_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("minDigits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole percent") << 0.256 << 0 << 0 << "26%";
    QTest::newRow("one digit") << 0.5 << 1 << 1 << "50.0%";
    QTest::newRow("maximum wins") << 0.5 << 0 << 2 << "50%";
    // 0.12345 becomes 12.345; the minimum of 3 gives way to the maximum of 1, which leaves 12.3.
    QTest::newRow("maximum wins over digits") << 0.12345 << 1 << 3 << "12.3%";
    QTest::newRow("up to two digits") << 0.12346 << 2 << 0 << "12.35%";
    QTest::newRow("trailing zeros dropped") << 0.125 << 3 << 0 << "12.5%";
    QTest::newRow("negative") << -0.05 << 0 << 0 << "-5%";
    QTest::newRow("above one") << 1.5 << 0 << 0 << "150%";
    QTest::newRow("grouping") << 12.5 << 0 << 0 << "1,250%";
    QTest::newRow("zero") << 0.0 << 0 << 0 << "0%";
}

void TestPercentageString::english()
{
    QFETCH(double, value);
    QFETCH(int, maxDigits);
    QFETCH(int, minDigits);
    QFETCH(QString, expected);

    QCOMPARE(toPercentageString(QLocale(QStringLiteral("en_US")), value, maxDigits, minDigits), expected);
}

// Each locale's own signs, digits, spacing and separators (CLDR 42: a no-break space before "%"
// in German, a narrow one in French, Arabic-Indic digits in Egypt), as ICU gives them.
void TestPercentageString::locales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("minDigits");

    for (const char *locale : {"en_US", "de_DE", "de_CH", "fr_FR", "ja_JP", "ar_EG", "zh_HK", "hi_IN", "tr_TR"}) {
        // addRow takes a printf-style format, so a doubled percent sign yields one in the row
        // name.
        QTest::addRow("%s 25%%", locale) << QString::fromLatin1(locale) << 0.25 << 0 << 0;
        QTest::addRow("%s 12.5%% one digit", locale) << QString::fromLatin1(locale) << 0.125 << 1 << 1;
        QTest::addRow("%s -3%%", locale) << QString::fromLatin1(locale) << -0.03 << 0 << 0;
        // 12.345 becomes 1234.5, large enough to bring in grouping as well as the decimal
        // separator.
        QTest::addRow("%s 1234.5%%", locale) << QString::fromLatin1(locale) << 12.345 << 2 << 0;
    }
}

void TestPercentageString::locales()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, maxDigits);
    QFETCH(int, minDigits);

    // The reference gets the name QLocale reports, not the row's own string, so "en_US" reaches
    // ICU as "en".
    QCOMPARE(toPercentageString(QLocale(locale), value, maxDigits, minDigits),
             icuPercentage(QLocale(locale).bcp47Name().toUtf8().constData(), value, maxDigits, minDigits));
}

void TestPercentageString::defaultLocaleOverload()
{
    // This check relies on the default locale in force before the German one is set, so it must
    // stay first.
    QCOMPARE(toPercentageString(0.25), QStringLiteral("25%"));
    // A named object keeps the German default until the function ends; a temporary would be gone
    // after this statement.
    ScopedLocale german(QStringLiteral("de_DE"));
    QCOMPARE(toPercentageString(0.25, 1, 1), toPercentageString(QLocale(), 0.25, 1, 1));
    // The expected no-break space shows that the overload follows the changed default; the earlier
    // "25%" would not match.
    QCOMPARE(toPercentageString(0.25), QString::fromUtf8("25\u00A0%"));
}

VEMO_TEST_MAIN(TestPercentageString)
#include "tst_percentagestring.moc"
