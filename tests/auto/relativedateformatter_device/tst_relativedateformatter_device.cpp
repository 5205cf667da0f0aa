// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "devicesettingsfixture.h"
#include "icureference.h"
#include "testmain.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;
using namespace vemo::test::IcuReference;
using vemo::test::publishHourFormat;

namespace {

// Sunday, 20 June 2027, 10:00, and two rows of the time-critical table that show a time of day.
const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));
const QDateTime twoDaysAhead(QDate(2027, 6, 22), QTime(21, 30));
const QDateTime tomorrow(QDate(2027, 6, 21), QTime(21, 30));

} // namespace

class TestRelativeDateFormatterDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void systemDefaultFollowsDevice_data();
    void systemDefaultFollowsDevice();
    void deviceReadWhenPatternsAreBuilt();

private:
    std::unique_ptr<vemo::test::DeviceSettingsRoot> root;
};

void TestRelativeDateFormatterDevice::initTestCase()
{
    root.reset(new vemo::test::DeviceSettingsRoot);
    QVERIFY(root->isValid());
}

void TestRelativeDateFormatterDevice::cleanup()
{
    QVERIFY(vemo::test::clearDeviceSettings());
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

void TestRelativeDateFormatterDevice::systemDefaultFollowsDevice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("skeleton");

    // With ClockFormat::SystemDefault the weekday and named-day rows take the device's hour: "Ejm"
    // reads as "EHm" on a 24-hour device and as "Ehm" on a 12-hour one, whatever the locale
    // prefers.
    for (const char *name : {"en_US", "de_DE", "ja_JP"}) {
        const QString l = QString::fromLatin1(name);
        QTest::addRow("%s 24", name) << l << QByteArray("24") << "EHm";
        QTest::addRow("%s 12", name) << l << QByteArray("12") << "Ehm";
    }
}

void TestRelativeDateFormatterDevice::systemDefaultFollowsDevice()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, device);
    QFETCH(QString, skeleton);

    QVERIFY(publishHourFormat(device));
    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setAnchorTime(anchor);
    formatter.setClockFormat(ClockFormat::SystemDefault);
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(locale, skeleton, twoDaysAhead));
    QCOMPARE(formatter.format(tomorrow), namedDayText(locale, skeleton, 1, tomorrow));
}

// The formatter does not listen to the device: a change of the setting shows once its patterns
// are built again, here by a change of its locale.
void TestRelativeDateFormatterDevice::deviceReadWhenPatternsAreBuilt()
{
    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");
    QVERIFY(publishHourFormat("24"));
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setAnchorTime(anchor);
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(en, QStringLiteral("EHm"), twoDaysAhead));

    QVERIFY(publishHourFormat("12"));
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(en, QStringLiteral("EHm"), twoDaysAhead));

    formatter.setLocale(QLocale(de));
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(de, QStringLiteral("Ehm"), twoDaysAhead));
    QCOMPARE(formatter.format(tomorrow), namedDayText(de, QStringLiteral("Ehm"), 1, tomorrow));
}

VEMO_TEST_MAIN(TestRelativeDateFormatterDevice)
#include "tst_relativedateformatter_device.moc"
