#include "clocksetting_p.h"
#include "metaobjectmembers.h"
#include "regionnotifier_p.h"
#include "testmain.h"
#include "timezonesetting_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#ifdef VEMO_HAVE_VOSH
#include <vosh.h>
#endif

#include <thread>
#include <vector>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

Q_DECLARE_METATYPE(ClockFormat::Type)
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

const char *const clockPath = "/vosh/system/settings";
const char *const timeZonePath = "/vosh/services/confstr/_CS_TIMEZONE";

const char *const serviceOnly = "needs the build with the publish/subscribe service (VEMO_WITH_VOSH=ON)";

const QString unknownClockFormatLine = QStringLiteral(
    "vemo::utility::i18n::ClockSetting::onVoshUpdate encountered unknown ClockFormat in VOSH");

#ifdef VEMO_HAVE_VOSH
// The device's settings objects as the platform publishes them.
void publishHourFormat(const QByteArray &value)
{
    vosh_publish(clockPath, QByteArray("@settings\nlanguage = \"en_US\"\nhourFormat = " + value).constData());
}

void publishTimeZone(const QByteArray &value)
{
    vosh_publish(timeZonePath, QByteArray("@_CS_TIMEZONE\n_CS_TIMEZONE = " + value).constData());
}
#endif

} // namespace

class TestDeviceSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    // Runs first, so that its threads are the first users of the settings.
    void firstUseFromManyThreads();
    void metaObjects_data();
    void metaObjects();
    void defaultsWithoutSetting();
    void clockFormat_data();
    void clockFormat();
    void timeZoneId_data();
    void timeZoneId();
    void clockSettingsReEmit();
    void timeZoneSettingReEmits();
    void oneWatcherPerSetting();
};

void TestDeviceSettings::cleanup()
{
#ifdef VEMO_HAVE_VOSH
    vosh_remove(clockPath);
    vosh_remove(timeZonePath);
#endif
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

// Threads that all meet the settings for the first time at once still share one watcher per
// setting.
void TestDeviceSettings::firstUseFromManyThreads()
{
    constexpr int threadCount = 8;
    std::vector<ClockFormat::Type> formats(threadCount, ClockFormat::SystemDefault);
    std::vector<QString> zones(threadCount, QStringLiteral("unset"));
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([i, &formats, &zones] {
            ClockSetting setting;
            formats[i] = ClockSetting::systemClockFormat();
            zones[i] = TimeZoneSetting::timeZoneId();
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(formats[i], ClockFormat::TwelveHour);
        QVERIFY(zones[i].isNull());
    }
#ifdef VEMO_HAVE_VOSH
    QCOMPARE(vosh_subscriber_count(clockPath), 1);
    QCOMPARE(vosh_subscriber_count(timeZonePath), 1);
#endif
}

void TestDeviceSettings::metaObjects_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("members");

    // Each setting's meta-object holds its change signal and nothing else; the region notifier's
    // holds nothing at all.
    const QStringList changedOnly{QStringLiteral("public signal changed()")};
    QTest::newRow("ClockSetting") << &ClockSetting::staticMetaObject
                                  << QStringLiteral("vemo::utility::i18n::ClockSetting")
                                  << changedOnly;
    QTest::newRow("TimeZoneSetting") << &TimeZoneSetting::staticMetaObject
                                     << QStringLiteral("vemo::utility::i18n::TimeZoneSetting")
                                     << changedOnly;
    QTest::newRow("RegionNotifier") << &RegionNotifier::staticMetaObject
                                    << QStringLiteral("vemo::utility::i18n::RegionNotifier")
                                    << QStringList();
}

void TestDeviceSettings::metaObjects()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, className);
    QFETCH(QStringList, members);

    QCOMPARE(QString::fromLatin1(meta->className()), className);
    QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
    QCOMPARE(vemo::test::metaObjectMembers(*meta), members);
}

// Without the service, or while the device publishes no setting, the clock is a 12-hour clock
// and the time zone a null identifier, on every call and without a word.
void TestDeviceSettings::defaultsWithoutSetting()
{
    for (int call = 0; call < 3; ++call) {
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);
        QVERIFY(TimeZoneSetting::timeZoneId().isNull());
    }
    QVERIFY(MessageCapture::instance().messages().isEmpty());
}

void TestDeviceSettings::clockFormat_data()
{
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<ClockFormat::Type>("expected");
    QTest::addColumn<bool>("reported");

    // 12 and 24, as numbers or as texts, are the two clock formats.
    QTest::newRow("12") << QByteArray("12") << ClockFormat::TwelveHour << false;
    QTest::newRow("24") << QByteArray("24") << ClockFormat::TwentyFourHour << false;
    QTest::newRow("text 12") << QByteArray("\"12\"") << ClockFormat::TwelveHour << false;
    QTest::newRow("text 24") << QByteArray("\"24\"") << ClockFormat::TwentyFourHour << false;

    // Any other value is reported on every read and taken for a 12-hour clock; a text that is no
    // number reads as 0.
    QTest::newRow("0") << QByteArray("0") << ClockFormat::TwelveHour << true;
    QTest::newRow("13") << QByteArray("13") << ClockFormat::TwelveHour << true;
    QTest::newRow("-24") << QByteArray("-24") << ClockFormat::TwelveHour << true;
    QTest::newRow("SystemDefault's 1") << QByteArray("1") << ClockFormat::TwelveHour << true;
    QTest::newRow("text auto") << QByteArray("\"auto\"") << ClockFormat::TwelveHour << true;
    QTest::newRow("bare auto") << QByteArray("auto") << ClockFormat::TwelveHour << true;
    QTest::newRow("24.0") << QByteArray("24.0") << ClockFormat::TwelveHour << true;
    QTest::newRow("empty text") << QByteArray("\"\"") << ClockFormat::TwelveHour << true;
}

void TestDeviceSettings::clockFormat()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, published);
    QFETCH(ClockFormat::Type, expected);
    QFETCH(bool, reported);

    publishHourFormat(published);
    for (int call = 0; call < 2; ++call) {
        QCOMPARE(ClockSetting::systemClockFormat(), expected);
        if (reported)
            VEMO_TAKE_MESSAGE(QtCriticalMsg, unknownClockFormatLine);
        QVERIFY(MessageCapture::instance().messages().isEmpty());
    }
#endif
}

void TestDeviceSettings::timeZoneId_data()
{
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<QString>("expected");

    // The identifier comes as the device gives it, as text and unchecked.
    QTest::newRow("bare") << QByteArray("Europe/Berlin") << QStringLiteral("Europe/Berlin");
    QTest::newRow("quoted") << QByteArray("\"America/New_York\"") << QStringLiteral("America/New_York");
    QTest::newRow("not a zone") << QByteArray("Nowhere/Special") << QStringLiteral("Nowhere/Special");
    QTest::newRow("number") << QByteArray("5") << QStringLiteral("5");
    QTest::newRow("empty text") << QByteArray("\"\"") << QString(QLatin1String(""));
}

void TestDeviceSettings::timeZoneId()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, published);
    QFETCH(QString, expected);

    publishTimeZone(published);
    const QString zone = TimeZoneSetting::timeZoneId();
    QCOMPARE(zone, expected);
    QVERIFY(!zone.isNull());

    vosh_remove(timeZonePath);
    QVERIFY(TimeZoneSetting::timeZoneId().isNull());
#endif
}

// Every ClockSetting re-emits each change of the device's clock, once; one that is destroyed
// leaves the others connected.
void TestDeviceSettings::clockSettingsReEmit()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QScopedPointer<ClockSetting> first(new ClockSetting);
    QObject owner;
    ClockSetting *second = new ClockSetting(&owner);
    QCOMPARE(second->parent(), &owner);
    QSignalSpy firstChanged(first.data(), &ClockSetting::changed);
    QSignalSpy secondChanged(second, &ClockSetting::changed);

    publishHourFormat("24");
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);

    // The device published again, but the clock stayed as it was.
    publishHourFormat("24");
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);

    first.reset();
    publishHourFormat("12");
    QCOMPARE(secondChanged.count(), 2);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);

    // A time-zone change is not a clock change.
    publishTimeZone("Europe/Berlin");
    QCOMPARE(secondChanged.count(), 2);
#endif
}

void TestDeviceSettings::timeZoneSettingReEmits()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    TimeZoneSetting setting;
    QSignalSpy changed(&setting, &TimeZoneSetting::changed);

    publishTimeZone("Europe/Berlin");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(TimeZoneSetting::timeZoneId(), QStringLiteral("Europe/Berlin"));

    publishHourFormat("24");
    QCOMPARE(changed.count(), 1);

    vosh_remove(timeZonePath);
    QCOMPARE(changed.count(), 2);
#endif
}

// However often the settings are read and however many setting objects exist, each setting has
// one watcher.
void TestDeviceSettings::oneWatcherPerSetting()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QObject owner;
    for (int i = 0; i < 20; ++i) {
        new ClockSetting(&owner);
        new TimeZoneSetting(&owner);
        ClockSetting::systemClockFormat();
        TimeZoneSetting::timeZoneId();
    }
    QCOMPARE(vosh_subscriber_count(clockPath), 1);
    QCOMPARE(vosh_subscriber_count(timeZonePath), 1);
#endif
}

VEMO_TEST_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
