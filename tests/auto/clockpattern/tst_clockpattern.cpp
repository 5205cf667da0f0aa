// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "clockpattern_p.h"
#include "clocksetting_p.h"
#include "devicesettingsfixture.h"
#include "testmain.h"

#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

class TestClockPattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
#ifdef VEMO_HAVE_VOSH
        QVERIFY(vemo::test::clearDeviceSettings());
#endif
        VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
    }

    void apply_data();
    void apply();
    void invalidFormat_data();
    void invalidFormat();
    void systemDefaultFollowsDevice();
#ifdef VEMO_HAVE_VOSH
    void systemDefaultFollowsDeviceSetting_data();
    void systemDefaultFollowsDeviceSetting();

private:
    vemo::test::DeviceSettingsRoot settingsRoot;
#endif
};

void TestClockPattern::apply_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");

    // Without 'j' or 'J' the text comes back as it is, whatever the format, even an invalid one.
    QTest::newRow("MMMd 12") << "MMMd" << int(ClockFormat::TwelveHour) << "MMMd";
    QTest::newRow("MMMd invalid 7") << "MMMd" << 7 << "MMMd";
    QTest::newRow("empty 24") << "" << int(ClockFormat::TwentyFourHour) << "";
    QTest::newRow("empty invalid") << "" << 0 << "";

    // 'j' becomes the explicit hour; LocaleDefault leaves it for ICU.
    QTest::newRow("Ejm 12") << "Ejm" << int(ClockFormat::TwelveHour) << "Ehm";
    QTest::newRow("Ejm 24") << "Ejm" << int(ClockFormat::TwentyFourHour) << "EHm";
    QTest::newRow("Ejm locale") << "Ejm" << int(ClockFormat::LocaleDefault) << "Ejm";

    // Runs keep their length; quoted text is not protected; 'J' is never touched.
    QTest::newRow("jj quoted 12") << "jj 'j'" << int(ClockFormat::TwelveHour) << "hh 'h'";
    QTest::newRow("jjmm 24") << "jjmm" << int(ClockFormat::TwentyFourHour) << "HHmm";
    QTest::newRow("Jm system") << "Jm" << int(ClockFormat::SystemDefault) << "Jm";
    QTest::newRow("Jm locale") << "Jm" << int(ClockFormat::LocaleDefault) << "Jm";
    QTest::newRow("Jm 12") << "Jm" << int(ClockFormat::TwelveHour) << "Jm";
    QTest::newRow("Jm 24") << "Jm" << int(ClockFormat::TwentyFourHour) << "Jm";
    QTest::newRow("jJ 24") << "jJ" << int(ClockFormat::TwentyFourHour) << "HJ";
}

void TestClockPattern::apply()
{
    QFETCH(QString, pattern);
    QFETCH(int, format);
    QFETCH(QString, expected);

    const QString result = ClockPattern::apply(pattern, ClockFormat::Type(format));
    QCOMPARE(result, expected);
    QVERIFY(!result.isNull() || pattern.isNull());
}

// With 'j' or 'J' in the text, an invalid format gives a null text and one critical line.
void TestClockPattern::invalidFormat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("format");

    QTest::newRow("Jm 7") << "Jm" << 7;
    QTest::newRow("Ejm 0") << "Ejm" << 0;
    QTest::newRow("j -1") << "j" << -1;
}

void TestClockPattern::invalidFormat()
{
    QFETCH(QString, pattern);
    QFETCH(int, format);

    QVERIFY(ClockPattern::apply(pattern, ClockFormat::Type(format)).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, MessageCapture::signatureLine(
                                         QStringLiteral("ClockPattern::apply"),
                                         QStringLiteral("called with invalid clock format type %1").arg(format)));
}

// SystemDefault takes the device's clock, which is 12-hour where the device has no setting.
void TestClockPattern::systemDefaultFollowsDevice()
{
#ifdef VEMO_HAVE_VOSH
    QVERIFY(settingsRoot.isValid());
#endif
    const ClockFormat::Type device = ClockSetting::systemClockFormat();
    QCOMPARE(ClockPattern::apply(QStringLiteral("Ejm"), ClockFormat::SystemDefault),
             device == ClockFormat::TwentyFourHour ? QStringLiteral("EHm") : QStringLiteral("Ehm"));
    QCOMPARE(device, ClockFormat::TwelveHour);
}

#ifdef VEMO_HAVE_VOSH
// With the device setting present, SystemDefault takes its hour cycle; each rewrite reads the
// setting anew.
void TestClockPattern::systemDefaultFollowsDeviceSetting_data()
{
    QTest::addColumn<QByteArray>("hourFormat");
    QTest::addColumn<QString>("expected");

    QTest::newRow("24") << QByteArray("24") << "EHm";
    QTest::newRow("12") << QByteArray("12") << "Ehm";
    QTest::newRow("text 24") << QByteArray("\"24\"") << "EHm";
}

void TestClockPattern::systemDefaultFollowsDeviceSetting()
{
    QFETCH(QByteArray, hourFormat);
    QFETCH(QString, expected);

    QVERIFY(settingsRoot.isValid());
    // Starting from the other cycle, so that the write is a change the library must see.
    QVERIFY(vemo::test::publishHourFormat(expected == QLatin1String("EHm") ? "12" : "24"));
    QVERIFY(vemo::test::publishHourFormat(hourFormat));
    QCOMPARE(ClockPattern::apply(QStringLiteral("Ejm"), ClockFormat::SystemDefault), expected);
    QCOMPARE(ClockPattern::apply(QStringLiteral("jj 'j'"), ClockFormat::SystemDefault),
             expected == QLatin1String("EHm") ? QStringLiteral("HH 'H'") : QStringLiteral("hh 'h'"));
}
#endif

VEMO_TEST_MAIN(TestClockPattern)
#include "tst_clockpattern.moc"
