// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "customdateformatter_p.h"
#include "devicesettingsfixture.h"
#include "icureference.h"
#include "testmain.h"
#include "timezonesetting_p.h"

#include <vemo/utility/i18n/CustomDateFormatter>

#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <thread>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;
using vemo::test::ScopedTimeZone;
using vemo::test::IcuReference::skeletonText;
using vemo::test::publishHourFormat;
using vemo::test::publishTimeZone;
using vemo::test::settingsTimeout;

namespace {

const QDateTime sample(QDate(2027, 6, 20), QTime(21, 5, 9));

const char *const locales[] = {"en_US", "de_DE", "ja_JP"};

} // namespace

class TestCustomDateFormatterDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void hourFollowsDevice_data();
    void hourFollowsDevice();
    void rebuiltOnClockChange_data();
    void rebuiltOnClockChange();
    void followsClockWithoutEventLoop_data();
    void followsClockWithoutEventLoop();
    void deviceZone_data();
    void deviceZone();
    void zoneChangeFollowed();
    void everyZoneLetter_data();
    void everyZoneLetter();
    void fixedOffsetZone_data();
    void fixedOffsetZone();

private:
    std::unique_ptr<vemo::test::DeviceSettingsRoot> root;
};

void TestCustomDateFormatterDevice::initTestCase()
{
    root.reset(new vemo::test::DeviceSettingsRoot);
    QVERIFY(root->isValid());
}

void TestCustomDateFormatterDevice::cleanup()
{
    QVERIFY(vemo::test::clearDeviceSettings());
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

void TestCustomDateFormatterDevice::hourFollowsDevice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("skeleton");
    QTest::addColumn<QString>("asIcuSkeleton");
    QTest::addColumn<bool>("watchesClock");

    for (const char *locale : locales) {
        const QString l = QString::fromLatin1(locale);
        // The device's clock decides the hour of 'h' and 'H' alike, whatever the locale prefers.
        QTest::addRow("%s 24 hm", locale) << l << QByteArray("24") << "hm" << "Hm" << true;
        QTest::addRow("%s 24 Hm", locale) << l << QByteArray("24") << "Hm" << "Hm" << true;
        QTest::addRow("%s 24 Ehhmm", locale) << l << QByteArray("24") << "Ehhmm" << "EHHmm" << true;
        QTest::addRow("%s 12 Hm", locale) << l << QByteArray("12") << "Hm" << "hm" << true;
        QTest::addRow("%s 12 hm", locale) << l << QByteArray("12") << "hm" << "hm" << true;
        QTest::addRow("%s 12 yMdHms", locale) << l << QByteArray("12") << "yMdHms" << "yMdhms" << true;

        // 'j' is the locale's own hour, so it follows the locale at either setting and needs no
        // watch of the clock; 'k' is left as written, but watched.
        QTest::addRow("%s 24 jm", locale) << l << QByteArray("24") << "jm" << "jm" << false;
        QTest::addRow("%s 12 jm", locale) << l << QByteArray("12") << "jm" << "jm" << false;
        QTest::addRow("%s 24 km", locale) << l << QByteArray("24") << "km" << "km" << true;
    }
}

void TestCustomDateFormatterDevice::hourFollowsDevice()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, device);
    QFETCH(QString, skeleton);
    QFETCH(QString, asIcuSkeleton);
    QFETCH(bool, watchesClock);

    QVERIFY(publishHourFormat(device));
    ScopedLocale scoped(locale);
    CustomDateFormatter formatter(skeleton);
    QVERIFY(formatter.isValid());
    QCOMPARE(formatter.format(sample), skeletonText(locale, asIcuSkeleton, sample));
    QCOMPARE(formatter.skeleton(), skeleton);

    CustomDateFormatterPrivate d(skeleton);
    QCOMPARE(d.clockChanges.has_value(), watchesClock);
}

void TestCustomDateFormatterDevice::rebuiltOnClockChange_data()
{
    QTest::addColumn<QString>("locale");

    // A change of the device's clock while formatters exist rebuilds those with an hour field;
    // their next text follows the new clock. A 'j' formatter keeps the locale's hour throughout.
    for (const char *locale : locales)
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestCustomDateFormatterDevice::rebuiltOnClockChange()
{
    QFETCH(QString, locale);

    ScopedLocale scoped(locale);
    QVERIFY(publishHourFormat("12"));
    CustomDateFormatter twelve(QStringLiteral("hm"));
    CustomDateFormatter twentyFour(QStringLiteral("Hm"));
    CustomDateFormatter localeHour(QStringLiteral("jm"));
    const QString twelveHourText = skeletonText(locale, QStringLiteral("hm"), sample);
    const QString twentyFourHourText = skeletonText(locale, QStringLiteral("Hm"), sample);
    const QString localeText = skeletonText(locale, QStringLiteral("jm"), sample);
    QCOMPARE(twelve.format(sample), twelveHourText);
    QCOMPARE(twentyFour.format(sample), twelveHourText);
    QCOMPARE(localeHour.format(sample), localeText);

    ClockSetting setting;
    QSignalSpy changed(&setting, &ClockSetting::changed);
    QVERIFY(vosh::writeObject(vemo::test::clockObjectPath, "@settings\nhourFormat = 24\n"));
    QVERIFY(changed.wait(settingsTimeout));
    QCOMPARE(twelve.format(sample), twentyFourHourText);
    QCOMPARE(twentyFour.format(sample), twentyFourHourText);
    QCOMPARE(localeHour.format(sample), localeText);

    QVERIFY(vosh::writeObject(vemo::test::clockObjectPath, "@settings\nhourFormat = 12\n"));
    QVERIFY(changed.wait(settingsTimeout));
    QCOMPARE(twelve.format(sample), twelveHourText);
    QCOMPARE(twentyFour.format(sample), twelveHourText);
    QCOMPARE(localeHour.format(sample), localeText);

    // Without the setting the clock is 12-hour again.
    QVERIFY(publishHourFormat("24"));
    QCOMPARE(twelve.format(sample), twentyFourHourText);
    QVERIFY(vemo::test::clearDeviceSettings());
    QCOMPARE(twelve.format(sample), twelveHourText);
    QCOMPARE(twentyFour.format(sample), twelveHourText);
}

// Starts work on a thread of some kind and gives the function that waits for it to end.
using Starter = std::function<std::function<void()>(const std::function<void()> &)>;
Q_DECLARE_METATYPE(Starter)

void TestCustomDateFormatterDevice::followsClockWithoutEventLoop_data()
{
    QTest::addColumn<Starter>("start");

    // Threads that never deliver events: the formatter still follows the clock, at its next
    // format after the library has taken in the change.
    QTest::newRow("std::thread") << Starter([](const std::function<void()> &work) {
        const auto thread = std::make_shared<std::thread>(work);
        return std::function<void()>([thread] { thread->join(); });
    });
    QTest::newRow("thread pool") << Starter([](const std::function<void()> &work) {
        const auto pool = std::make_shared<QThreadPool>();
        pool->start(work);
        return std::function<void()>([pool] { pool->waitForDone(); });
    });
}

void TestCustomDateFormatterDevice::followsClockWithoutEventLoop()
{
    QFETCH(Starter, start);

    QVERIFY(publishHourFormat("12"));
    const QString twelveHourText = skeletonText(QStringLiteral("en_US"), QStringLiteral("hm"), sample);
    const QString twentyFourHourText = skeletonText(QStringLiteral("en_US"), QStringLiteral("Hm"), sample);

    // The thread formats once per device state, each time after this thread has changed the
    // device and the library has taken the change in; the waits are bounded both ways.
    QSemaphore formatted;
    QSemaphore published;
    QStringList texts;
    bool lost = false;
    const std::function<void()> finish = start([&] {
        const CustomDateFormatter formatter(QStringLiteral("hm"));
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && !published.tryAcquire(1, settingsTimeout)) {
                lost = true;
                return;
            }
            texts.append(formatter.format(sample));
            formatted.release();
        }
    });
    const bool first = formatted.tryAcquire(1, settingsTimeout);
    const bool second = first && publishHourFormat("24")
                        && (published.release(), formatted.tryAcquire(1, settingsTimeout));
    const bool third = second && publishHourFormat("12")
                       && (published.release(), formatted.tryAcquire(1, settingsTimeout));
    finish();

    QVERIFY(first && second && third && !lost);
    QCOMPARE(texts, QStringList({twelveHourText, twentyFourHourText, twelveHourText}));
}

void TestCustomDateFormatterDevice::deviceZone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("hostZone");
    QTest::addColumn<QDateTime>("dateTime");

    // With the device in Europe/Berlin, a zone skeleton shows the instant in Berlin and a plain
    // skeleton the fields the date-time holds, whatever its time spec and the host's zone.
    const QDateTime utcSummer(QDate(2013, 5, 6), QTime(12, 30), Qt::UTC);
    const QDateTime utcWinter(QDate(2013, 12, 6), QTime(23, 30), Qt::UTC);
    const QDateTime localSummer(QDate(2013, 5, 6), QTime(5, 30), Qt::LocalTime);
    for (const char *locale : locales) {
        const QString l = QString::fromLatin1(locale);
        QTest::addRow("%s UTC summer", locale) << l << QByteArray("Europe/Berlin") << utcSummer;
        QTest::addRow("%s UTC winter, next day in Berlin", locale)
            << l << QByteArray("America/Los_Angeles") << utcWinter;
        QTest::addRow("%s local time in Los Angeles", locale)
            << l << QByteArray("America/Los_Angeles") << localSummer;
        QTest::addRow("%s local time in Tokyo", locale) << l << QByteArray("Asia/Tokyo") << localSummer;
    }
}

void TestCustomDateFormatterDevice::deviceZone()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, hostZone);
    QFETCH(QDateTime, dateTime);

    QVERIFY(publishHourFormat("24"));
    QVERIFY(publishTimeZone("Europe/Berlin"));
    ScopedLocale scoped(locale);
    ScopedTimeZone zone(hostZone);
    // Made anew, so that a local time is the host zone's of this row.
    const QDateTime instant(dateTime.date(), dateTime.time(), dateTime.timeSpec());

    for (const QString &skeleton : {QStringLiteral("Hmz"), QStringLiteral("yMdHmv")}) {
        CustomDateFormatter formatter(skeleton);
        QCOMPARE(formatter.format(instant), skeletonText(locale, skeleton, instant, "Europe/Berlin"));
    }
    for (const QString &skeleton : {QStringLiteral("Hm"), QStringLiteral("yMdHm")}) {
        CustomDateFormatter formatter(skeleton);
        QCOMPARE(formatter.format(instant), skeletonText(locale, skeleton, instant));
    }
}

// The zone is read on every call, so a change of the device's zone shows in the next text.
void TestCustomDateFormatterDevice::zoneChangeFollowed()
{
    QVERIFY(publishHourFormat("24"));
    QVERIFY(publishTimeZone("Europe/Berlin"));
    const QDateTime noonUtc(QDate(2013, 5, 6), QTime(12, 0), Qt::UTC);
    CustomDateFormatter formatter(QStringLiteral("Hmz"));
    const QString berlin = formatter.format(noonUtc);
    QCOMPARE(berlin, skeletonText(QStringLiteral("en_US"), QStringLiteral("Hmz"), noonUtc, "Europe/Berlin"));
    QVERIFY(berlin.startsWith(QStringLiteral("14:00")));

    QVERIFY(publishTimeZone("Asia/Tokyo"));
    const QString tokyo = formatter.format(noonUtc);
    QCOMPARE(tokyo, skeletonText(QStringLiteral("en_US"), QStringLiteral("Hmz"), noonUtc, "Asia/Tokyo"));
    QVERIFY(tokyo.startsWith(QStringLiteral("21:00")));
}

// Every zone letter shows the instant in the device zone: noon in Berlin is 19:00 in Tokyo.
void TestCustomDateFormatterDevice::everyZoneLetter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");

    for (const char *locale : locales) {
        for (const char *zone : {"z", "zzzz", "Z", "ZZZZ", "ZZZZZ", "O", "OOOO", "v", "vvvv", "V", "VV",
                                 "VVV", "VVVV", "X", "XXX", "XXXXX", "x", "xxx", "xxxxx"})
            QTest::addRow("%s Hm%s", locale, zone) << QString::fromLatin1(locale) << QStringLiteral("Hm") + QLatin1String(zone);
    }
}

void TestCustomDateFormatterDevice::everyZoneLetter()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);

    QVERIFY(publishHourFormat("24"));
    QVERIFY(publishTimeZone("Asia/Tokyo"));
    ScopedLocale scoped(locale);
    const QDateTime noonInBerlin(QDate(2027, 6, 20), QTime(12, 0), Qt::LocalTime);
    CustomDateFormatter formatter(skeleton);
    const QString text = formatter.format(noonInBerlin);
    QCOMPARE(text, skeletonText(locale, skeleton, noonInBerlin, "Asia/Tokyo"));
    QVERIFY2(text.contains(QLatin1String("19")), qPrintable(text));
}

// A device zone of one offset for all time (a custom offset, or one ICU does not know, which it
// reads as "Etc/Unknown") shows ICU's texts for that zone, on its own days: 20:00 UTC is already
// the next day at +05:30, and a text kept for one day or minute is not handed out for another.
void TestCustomDateFormatterDevice::fixedOffsetZone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("deviceZone");

    for (const char *locale : locales) {
        for (const char *zone : {"GMT+05:30", "GMT-09:45", "Nowhere/Atlantis"})
            QTest::addRow("%s %s", locale, zone) << QString::fromLatin1(locale) << QByteArray(zone);
    }
}

void TestCustomDateFormatterDevice::fixedOffsetZone()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, deviceZone);

    QVERIFY(publishHourFormat("24"));
    QVERIFY(publishTimeZone(deviceZone));
    ScopedLocale scoped(locale);
    const QDate day(2027, 6, 20);
    const QDateTime instants[] = {
        QDateTime(day, QTime(17, 0), Qt::UTC), QDateTime(day, QTime(20, 0), Qt::UTC),
        QDateTime(day, QTime(20, 0), Qt::UTC), QDateTime(day, QTime(20, 1), Qt::UTC),
        QDateTime(day.addDays(1), QTime(9, 0), Qt::UTC), QDateTime(day, QTime(17, 0), Qt::UTC),
    };
    for (const QString &skeleton : {QStringLiteral("yMMMdz"), QStringLiteral("yMMMdHmzzzz"), QStringLiteral("HmsOOOO"),
                                    QStringLiteral("Hmv"), QStringLiteral("HmVV"), QStringLiteral("Hmxxx")}) {
        CustomDateFormatter formatter(skeleton);
        for (const QDateTime &instant : instants)
            QCOMPARE(formatter.format(instant), skeletonText(locale, skeleton, instant, deviceZone.constData()));
    }
}

VEMO_TEST_MAIN(TestCustomDateFormatterDevice)
#include "tst_customdateformatter_device.moc"
