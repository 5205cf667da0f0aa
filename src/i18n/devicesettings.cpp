// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "clocksetting_p.h"
#include "logging_p.h"
#include "timezonesetting_p.h"
#include "voshmanager_p.h"

#include <QtCore/QDebug>
#include <QtCore/QMutexLocker>
#include <QtCore/QRecursiveMutex>

#include <atomic>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Constructed when the library is loaded, before any of its functions can run, and destroyed
// after the watchers they guard. They guard only the creation of the watchers, never a read of
// their values.
QRecursiveMutex clockMutex;
QRecursiveMutex timeZoneMutex;

// Each watcher is created by its first caller, whatever the thread, and destroyed when the
// library is unloaded.
//
// Each watcher also counts its changes. The count moves on the watcher's own thread as the change
// is emitted, after the watcher holds the new value; a reader that sees the new count and then
// reads the value therefore reads the new one. The watcher's first connection, so it moves before
// any ClockSetting or TimeZoneSetting re-emits the change.
std::atomic<quint64> clockChanges{0};
std::atomic<quint64> timeZoneChanges{0};

QMetaObject::Connection countChanges(VoshManager &watcher, std::atomic<quint64> &changes)
{
    return QObject::connect(
        &watcher, &VoshManager::changed, &watcher,
        [&changes] { changes.fetch_add(1, std::memory_order_release); }, Qt::DirectConnection);
}

VoshManager &clockWatcher()
{
    QMutexLocker locker(&clockMutex);
    static VoshManager watcher("/vosh/system/settings", "@settings", "hourFormat");
    static const QMetaObject::Connection counting = countChanges(watcher, clockChanges);
    Q_UNUSED(counting);
    return watcher;
}

VoshManager &timeZoneWatcher()
{
    QMutexLocker locker(&timeZoneMutex);
    static VoshManager watcher("/vosh/services/confstr/_CS_TIMEZONE", "@_CS_TIMEZONE",
                               "_CS_TIMEZONE");
    static const QMetaObject::Connection counting = countChanges(watcher, timeZoneChanges);
    Q_UNUSED(counting);
    return watcher;
}

// Re-emits the watcher's changed() as the receiver's own. A connection by name: Qt 5 loses the
// slot object of a function-pointer connection when its receiver is destroyed on the receiver's
// thread while the watcher's thread is queueing a change for it, so receivers made and destroyed
// on other threads would leak one with every such overlap.
void forwardChanges(VoshManager &watcher, QObject *receiver)
{
    QObject::connect(&watcher, SIGNAL(changed()), receiver, SIGNAL(changed()));
}

} // namespace

ClockSetting::ClockSetting(QObject *parent)
    : QObject(parent)
{
    forwardChanges(clockWatcher(), this);
}

ClockSetting::~ClockSetting() = default;

quint64 ClockSetting::changeCount()
{
    // Before the watcher exists the count is 0, and the first read of the setting creates it.
    return clockChanges.load(std::memory_order_acquire);
}

ClockFormat::Type ClockSetting::systemClockFormat()
{
    const QVariant value = clockWatcher().value();
    if (!value.isValid())
        return ClockFormat::TwelveHour;
    // A text that is no number reads as 0 and is reported below like any other unknown value.
    // Only the whole text counts: Qt 6 reads "24" followed by a NUL byte as 24.
    bool isNumber = false;
    int hours = value.toInt(&isNumber);
    if (!isNumber || value.toString() != QString::number(hours))
        hours = 0;
    switch (hours) {
    case ClockFormat::TwelveHour:
        return ClockFormat::TwelveHour;
    case ClockFormat::TwentyFourHour:
        return ClockFormat::TwentyFourHour;
    default:
        qCCritical(lcVemoI18n) << "vemo::utility::i18n::ClockSetting::onVoshUpdate encountered unknown "
                                  "ClockFormat in VOSH";
        return ClockFormat::TwelveHour;
    }
}

TimeZoneSetting::TimeZoneSetting(QObject *parent)
    : QObject(parent)
{
    forwardChanges(timeZoneWatcher(), this);
}

TimeZoneSetting::~TimeZoneSetting() = default;

quint64 TimeZoneSetting::changeCount()
{
    // Before the watcher exists the count is 0, and the first read of the setting creates it.
    return timeZoneChanges.load(std::memory_order_acquire);
}

QString TimeZoneSetting::timeZoneId()
{
    return timeZoneWatcher().value().toString();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
