// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "clocksetting_p.h"
#include "devicesettingsfixture.h"
#include "metaobjectmembers.h"
#include "regionnotifier_p.h"
#include "testmain.h"
#include "timezonesetting_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#ifdef VEMO_HAVE_VOSH
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <vosh.h>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>
#endif

#include <thread>
#include <vector>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

Q_DECLARE_METATYPE(ClockFormat::Type)
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

const char *const serviceOnly = "needs the build with the publish/subscribe service (VEMO_WITH_VOSH=ON)";

const QString unknownClockFormatLine = QStringLiteral(
    "vemo::utility::i18n::ClockSetting::onVoshUpdate encountered unknown ClockFormat in VOSH");

#ifdef VEMO_HAVE_VOSH
using vemo::test::clockObjectPath;
using vemo::test::publishClock;
using vemo::test::publishHourFormat;
using vemo::test::publishTimeZone;
using vemo::test::settingsTimeout;
using vemo::test::timeZoneObjectPath;
#endif

enum class BadFile { Text, Unreadable, Vanished };

// The zone of a device without settings: none, except on the desktop, whose zone is the host's
// (the test environment's TZ).
QString zoneWithoutSetting()
{
#ifdef VEMO_HAVE_DESKTOP_SETTINGS
    return QStringLiteral("Europe/Berlin");
#else
    return QString();
#endif
}

} // namespace

Q_DECLARE_METATYPE(BadFile)

class TestDeviceSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // Runs first, so that its threads are the first users of the settings.
    void firstUseFromManyThreads();
    void metaObjects_data();
    void metaObjects();
    void defaultsWithoutSetting();
    void clockFormat_data();
    void clockFormat();
    void badClockFiles_data();
    void badClockFiles();
    void clockFollowsEveryPublication_data();
    void clockFollowsEveryPublication();
    void clockRewrittenInPlace();
    void timeZoneId_data();
    void timeZoneId();
    void clockSettingsReEmit();
    void changeCountLeadsChanged();
    void timeZoneSettingReEmits();
    void oneWatcherPerSetting();

private:
#ifdef VEMO_HAVE_VOSH
    std::unique_ptr<vemo::test::DeviceSettingsRoot> root;
#endif
};

void TestDeviceSettings::initTestCase()
{
#ifdef VEMO_HAVE_VOSH
    root.reset(new vemo::test::DeviceSettingsRoot);
    QVERIFY(root->isValid());
#endif
}

void TestDeviceSettings::cleanup()
{
#ifdef VEMO_HAVE_VOSH
    QVERIFY(vemo::test::clearDeviceSettings());
#endif
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

// Threads that all meet the settings for the first time at once still share one watcher per
// setting, and that watcher goes on being notified after the threads have ended.
void TestDeviceSettings::firstUseFromManyThreads()
{
    constexpr int threadCount = 8;
    std::vector<ClockFormat::Type> formats(threadCount, ClockFormat::SystemDefault);
    std::vector<QString> zones(threadCount, QStringLiteral("unset"));
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([i, &formats, &zones] {
            ClockSetting setting;
            TimeZoneSetting zoneSetting;
            formats[i] = ClockSetting::systemClockFormat();
            zones[i] = TimeZoneSetting::timeZoneId();
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(formats[i], ClockFormat::TwelveHour);
        QCOMPARE(zones[i].isNull(), zoneWithoutSetting().isNull());
        QCOMPARE(zones[i], zoneWithoutSetting());
    }
#ifdef VEMO_HAVE_VOSH
    // The file watches are made on the application's thread once its event loop runs.
    const QString clockFile = vosh::filePath(clockObjectPath);
    const QString timeZoneFile = vosh::filePath(timeZoneObjectPath);
    QTRY_COMPARE_WITH_TIMEOUT(vosh::ObjectWatcher::count(clockFile), 1, settingsTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(vosh::ObjectWatcher::count(timeZoneFile), 1, settingsTimeout);
    QCoreApplication::processEvents();
    QCOMPARE(vosh::ObjectWatcher::count(clockFile), 1);
    QCOMPARE(vosh::ObjectWatcher::count(timeZoneFile), 1);

    QVERIFY(publishHourFormat("24"));
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
    QVERIFY(publishTimeZone("Europe/Berlin"));
    QCOMPARE(TimeZoneSetting::timeZoneId(), QStringLiteral("Europe/Berlin"));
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
    const quint64 changes = ClockSetting::changeCount();
    for (int call = 0; call < 3; ++call) {
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);
        QCOMPARE(TimeZoneSetting::timeZoneId().isNull(), zoneWithoutSetting().isNull());
        QCOMPARE(TimeZoneSetting::timeZoneId(), zoneWithoutSetting());
    }
    QCOMPARE(ClockSetting::changeCount(), changes);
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
    QTest::newRow("text 24 and a NUL") << QByteArray("\"24\0\"", 5) << ClockFormat::TwelveHour << true;

    // An object without the attribute is no setting at all: a 12-hour clock, silently.
    QTest::newRow("no attribute") << QByteArray() << ClockFormat::TwelveHour << false;
}

void TestDeviceSettings::clockFormat()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, published);
    QFETCH(ClockFormat::Type, expected);
    QFETCH(bool, reported);

    if (published.isNull())
        QVERIFY(vosh::writeObject(clockObjectPath, "@settings\nlanguage = \"en_US\"\n"));
    else
        QVERIFY(publishHourFormat(published));
    for (int call = 0; call < 2; ++call) {
        QCOMPARE(ClockSetting::systemClockFormat(), expected);
        if (reported)
            VEMO_TAKE_MESSAGE(QtCriticalMsg, unknownClockFormatLine);
        QVERIFY(MessageCapture::instance().messages().isEmpty());
    }
#endif
}

void TestDeviceSettings::badClockFiles_data()
{
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QByteArray>("text");

    // A settings file that is another object's, or that cannot be read, is no setting: the
    // 24-hour clock it held before is gone, silently, and nothing crashes. (One that holds no
    // object at all, as while it is rewritten in place, leaves the setting as it was; the
    // watcher's tests show that.)
    QTest::newRow("other object's name") << BadFile::Text << QByteArray("@system\nhourFormat = 24\n");
    QTest::newRow("1 MB line") << BadFile::Text
                               << QByteArray("@settings\nhourFormat = 24\nlanguage = \""
                                             + QByteArray(1 << 20, 'x') + "\"\n");
    QTest::newRow("unreadable") << BadFile::Unreadable << QByteArray();
    QTest::newRow("vanished") << BadFile::Vanished << QByteArray();
}

void TestDeviceSettings::badClockFiles()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(BadFile, kind);
    QFETCH(QByteArray, text);

    if (kind == BadFile::Unreadable && ::geteuid() == 0)
        QSKIP("the superuser reads files whatever their mode");

    QVERIFY(publishHourFormat("24"));
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);

    const QByteArray fileName = QFile::encodeName(vosh::filePath(clockObjectPath));
    QVERIFY(vemo::test::changesSetting<ClockSetting>([&] {
        switch (kind) {
        case BadFile::Text:
            return vosh::writeObject(clockObjectPath, text);
        case BadFile::Unreadable:
            return ::chmod(fileName.constData(), 0) == 0;
        case BadFile::Vanished:
            return vosh::removeObject(clockObjectPath);
        }
        return false;
    }));
    for (int call = 0; call < 2; ++call)
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);
    QVERIFY(MessageCapture::instance().messages().isEmpty());

    // Readable again, the file is the setting again.
    if (kind == BadFile::Unreadable) {
        QVERIFY(vemo::test::changesSetting<ClockSetting>(
            [&] { return ::chmod(fileName.constData(), 0644) == 0; }));
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
    }
#endif
}

void TestDeviceSettings::clockFollowsEveryPublication_data()
{
#ifdef VEMO_HAVE_VOSH
    vemo::test::addPublicationRows();
#endif
}

// The clock follows the settings file however it is published, back and forth, also where the
// settings' directory or the whole root is replaced and the old one kept.
void TestDeviceSettings::clockFollowsEveryPublication()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(vemo::test::Publication, way);
    for (const ClockFormat::Type format :
         {ClockFormat::TwentyFourHour, ClockFormat::TwelveHour, ClockFormat::TwentyFourHour}) {
        QVERIFY(vemo::test::publishObject(
            clockObjectPath, "@settings\nhourFormat = " + QByteArray::number(int(format)), way));
        QTRY_COMPARE_WITH_TIMEOUT(ClockSetting::systemClockFormat(), format, settingsTimeout);
    }
#endif
}

// Another process that truncates the settings file and writes the same clock again leaves the
// clock as it was, however its reads fall, and no change is signalled.
void TestDeviceSettings::clockRewrittenInPlace()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const QString file = vosh::filePath(clockObjectPath);
    const QByteArray text = "@settings\nhourFormat = 24\n";
    QVERIFY(publishHourFormat("24"));
    ClockSetting setting;
    QSignalSpy changed(&setting, &ClockSetting::changed);
    for (int round = 0; round < 50; ++round) {
        QVERIFY(vemo::test::writeInPlace(file, QByteArray()));
        QCoreApplication::processEvents();
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
        QVERIFY(vemo::test::writeInPlace(file, text));
        QCoreApplication::processEvents();
        QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
    }
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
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

    QVERIFY(publishTimeZone(published));
    const QString zone = TimeZoneSetting::timeZoneId();
    QCOMPARE(zone, expected);
    QVERIFY(!zone.isNull());

    QVERIFY(vemo::test::changesSetting<TimeZoneSetting>(
        [] { return vosh::removeObject(timeZoneObjectPath); }));
    QVERIFY(TimeZoneSetting::timeZoneId().isNull());
#endif
}

// Every ClockSetting re-emits each change of the device's clock, once, however the file
// changes; one that is destroyed leaves the others connected.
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

    QVERIFY(vosh::writeObject(clockObjectPath, "@settings\nhourFormat = 24\n"));
    QVERIFY(firstChanged.wait(settingsTimeout));
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);

    QVERIFY(vosh::writeObject(clockObjectPath, "@settings\nhourFormat = 12\n"));
    QVERIFY(secondChanged.wait(settingsTimeout));
    QCOMPARE(firstChanged.count(), 2);
    QCOMPARE(secondChanged.count(), 2);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);

    first.reset();
    QVERIFY(vosh::writeObject(clockObjectPath, "@settings\nhourFormat = 24\n"));
    QVERIFY(secondChanged.wait(settingsTimeout));
    QCOMPARE(secondChanged.count(), 3);

    // Replaced by a rename from beside it.
    const QString file = vosh::filePath(clockObjectPath);
    const QString prepared = QFileInfo(file).absolutePath() + QStringLiteral("/settings.new");
    {
        QFile next(prepared);
        QVERIFY(next.open(QIODevice::WriteOnly));
        QVERIFY(next.write("@settings\nhourFormat = 12\n") > 0);
    }
    QCOMPARE(std::rename(QFile::encodeName(prepared).constData(), QFile::encodeName(file).constData()), 0);
    QVERIFY(secondChanged.wait(settingsTimeout));
    QCOMPARE(secondChanged.count(), 4);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);

    // Deleted, which takes the setting away, and made anew.
    QVERIFY(publishHourFormat("24"));
    QCOMPARE(secondChanged.count(), 5);
    QVERIFY(vosh::removeObject(clockObjectPath));
    QVERIFY(secondChanged.wait(settingsTimeout));
    QCOMPARE(secondChanged.count(), 6);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);
    QVERIFY(vosh::writeObject(clockObjectPath, "@settings\nhourFormat = 24\n"));
    QVERIFY(secondChanged.wait(settingsTimeout));
    QCOMPARE(secondChanged.count(), 7);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);

    // A time-zone change is not a clock change.
    QVERIFY(publishTimeZone("Europe/Berlin"));
    QCOMPARE(secondChanged.count(), 7);
#endif
}

// A TimeZoneSetting re-emits each change of the device's zone, and nothing else.
// The change count moves once per change of the clock, and before any ClockSetting re-emits it:
// whoever hears changed() finds the count moved and the new value in place. A change of the
// zone leaves it alone.
void TestDeviceSettings::changeCountLeadsChanged()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QVERIFY(publishHourFormat("12"));
    ClockSetting setting;
    QList<QPair<quint64, ClockFormat::Type>> heard;
    connect(&setting, &ClockSetting::changed, this, [&] {
        heard.append(qMakePair(ClockSetting::changeCount(), ClockSetting::systemClockFormat()));
    });

    const quint64 before = ClockSetting::changeCount();
    QVERIFY(publishHourFormat("24"));
    QVERIFY(publishHourFormat("12"));
    QVERIFY(publishTimeZone("Asia/Tokyo"));
    QCOMPARE(ClockSetting::changeCount(), before + 2);
    const QList<QPair<quint64, ClockFormat::Type>> expected = {
        qMakePair(before + 1, ClockFormat::TwentyFourHour),
        qMakePair(before + 2, ClockFormat::TwelveHour),
    };
    QCOMPARE(heard, expected);
#endif
}

void TestDeviceSettings::timeZoneSettingReEmits()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    TimeZoneSetting setting;
    QSignalSpy changed(&setting, &TimeZoneSetting::changed);

    QVERIFY(publishTimeZone("Europe/Berlin"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(TimeZoneSetting::timeZoneId(), QStringLiteral("Europe/Berlin"));

    QVERIFY(publishHourFormat("24"));
    QCOMPARE(changed.count(), 1);

    QVERIFY(vosh::removeObject(timeZoneObjectPath));
    QVERIFY(changed.wait(settingsTimeout));
    QCOMPARE(changed.count(), 2);
    QVERIFY(TimeZoneSetting::timeZoneId().isNull());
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
    QCoreApplication::processEvents();
    QCOMPARE(vosh::ObjectWatcher::count(vosh::filePath(clockObjectPath)), 1);
    QCOMPARE(vosh::ObjectWatcher::count(vosh::filePath(timeZoneObjectPath)), 1);
#endif
}

VEMO_TEST_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
