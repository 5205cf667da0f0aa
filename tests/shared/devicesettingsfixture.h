// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_TEST_DEVICESETTINGSFIXTURE_H
#define VEMO_TEST_DEVICESETTINGSFIXTURE_H

#ifdef VEMO_HAVE_VOSH

#include "clocksetting_p.h"
#include "timezonesetting_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <vosh.h>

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
