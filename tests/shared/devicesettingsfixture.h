// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_TEST_DEVICESETTINGSFIXTURE_H
#define VEMO_TEST_DEVICESETTINGSFIXTURE_H

#ifdef VEMO_HAVE_VOSH

#include "clocksetting_p.h"
#include "timezonesetting_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <vosh.h>

#include <cstdio>

namespace vemo {
namespace test {

// The device settings as files of the publish/subscribe service, for the service build.
//
// The library's two watchers are made once per process, on first use, and keep the root they
// saw then: a test program makes its DeviceSettingsRoot in initTestCase(), before anything reads
// a setting, and keeps it to the end.
//
// The watchers learn of a change through the event loop, so every helper that changes a setting
// waits, bounded, for the change to arrive, and fails where it does not.
class DeviceSettingsRoot
{
public:
    DeviceSettingsRoot() { vosh::setRoot(m_directory.path()); }
    bool isValid() const { return m_directory.isValid(); }
    QString path() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
};

// The ways a process other than the service may publish an object's file.
enum class Publication {
    // A whole new file renamed over the old one, as vosh::writeObject() does.
    Rename,
    // The file truncated and written again, so that a reader may find it empty for a moment.
    InPlace,
    // The object's directory renamed away, and a new one with the file made in its place.
    NewDirectory,
    // The whole root renamed away, and a new one made in its place that holds only this object.
    NewRoot,
    // The object's directory a symbolic link, pointed at a new directory that holds the file.
    Link,
};

} // namespace test
} // namespace vemo

Q_DECLARE_METATYPE(vemo::test::Publication)

namespace vemo {
namespace test {

// A "way" column with a row for every way of publishing, for tests that must hold for each.
inline void addPublicationRows()
{
    QTest::addColumn<Publication>("way");
    QTest::newRow("rename") << Publication::Rename;
    QTest::newRow("in place") << Publication::InPlace;
    QTest::newRow("new directory") << Publication::NewDirectory;
    QTest::newRow("new root") << Publication::NewRoot;
    QTest::newRow("link") << Publication::Link;
}

// Where the fixture moves what it replaces, so that it stays alive (a watch may follow it) until
// the test program ends.
inline QString setAsideName()
{
    static QTemporaryDir attic;
    static int count = 0;
    return attic.filePath(QString::number(++count));
}

// Moves a file or directory out of the way, keeping it; true where there was nothing to move.
inline bool setAside(const QString &path)
{
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    return std::rename(QFile::encodeName(path).constData(),
                       QFile::encodeName(setAsideName()).constData()) == 0;
}

inline bool writeInPlace(const QString &file, const QByteArray &text)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size();
}

// Writes the object's file (text is the whole file, name line included) the given way. The ways
// other than a rename or a write in place pass through moments without the file, which a
// watcher may see: wait for the value itself, not for the first change.
inline bool publishObject(const QByteArray &objectPath, const QByteArray &text, Publication way)
{
    const QString file = vosh::filePath(objectPath);
    const QString directory = QFileInfo(file).absolutePath();
    switch (way) {
    case Publication::Rename:
        return vosh::writeObject(objectPath, text);
    case Publication::InPlace:
        return writeInPlace(file, text);
    case Publication::NewDirectory:
        return setAside(directory) && writeInPlace(file, text);
    case Publication::NewRoot:
        return setAside(vosh::root()) && writeInPlace(file, text);
    case Publication::Link: {
        const QString target = setAsideName();
        const QString link = directory + QStringLiteral(".link");
        if (!QDir().mkpath(QFileInfo(directory).absolutePath())
            || !writeInPlace(target + QLatin1Char('/') + QFileInfo(file).fileName(), text)
            || !QFile::link(target, link))
            return false;
        // A directory cannot be renamed over; a link can, in one step.
        if (!QFileInfo(directory).isSymLink() && !setAside(directory))
            return false;
        return std::rename(QFile::encodeName(link).constData(),
                           QFile::encodeName(directory).constData()) == 0;
    }
    }
    return false;
}

constexpr int settingsTimeout = 5000;
constexpr const char *clockObjectPath = "/vosh/system/settings";
constexpr const char *timeZoneObjectPath = "/vosh/services/confstr/_CS_TIMEZONE";

// Runs write() and waits for the change of the setting that Setting re-emits.
template<typename Setting, typename Write>
bool changesSetting(Write write)
{
    Setting probe;
    QSignalSpy changed(&probe, &Setting::changed);
    return write() && changed.wait(settingsTimeout);
}

// Writes the clock object with these attribute lines and waits until the library has read the
// new value; only for lines that change it.
inline bool publishClock(const QByteArray &lines)
{
    return changesSetting<vemo::utility::i18n::ClockSetting>(
        [&] { return vosh::writeObject(clockObjectPath, "@settings\n" + lines); });
}

inline bool publishHourFormat(const QByteArray &value)
{
    return publishClock("language = \"en_US\"\nhourFormat = " + value);
}

inline bool publishTimeZone(const QByteArray &value)
{
    return changesSetting<vemo::utility::i18n::TimeZoneSetting>([&] {
        return vosh::writeObject(timeZoneObjectPath, "@_CS_TIMEZONE\n_CS_TIMEZONE = " + value);
    });
}

// Removes both objects, and waits for each setting that had a value to lose it.
inline bool clearDeviceSettings()
{
    const auto hasValue = [](const char *objectPath, const char *objectName, const char *attribute) {
        return vosh::attribute(vosh::filePath(objectPath), objectName, attribute).isValid();
    };
    bool cleared = true;
    if (hasValue(clockObjectPath, "@settings", "hourFormat")) {
        cleared = changesSetting<vemo::utility::i18n::ClockSetting>(
                      [] { return vosh::removeObject(clockObjectPath); })
            && cleared;
    }
    if (hasValue(timeZoneObjectPath, "@_CS_TIMEZONE", "_CS_TIMEZONE")) {
        cleared = changesSetting<vemo::utility::i18n::TimeZoneSetting>(
                      [] { return vosh::removeObject(timeZoneObjectPath); })
            && cleared;
    }
    vosh::removeObject(clockObjectPath);
    vosh::removeObject(timeZoneObjectPath);
    return cleared;
}

} // namespace test
} // namespace vemo

#endif

#endif
