#include "clocksetting_p.h"
#include "logging_p.h"
#include "timezonesetting_p.h"
#include "voshmanager_p.h"

#include <QtCore/QDebug>
#include <QtCore/QMutexLocker>
#include <QtCore/QRecursiveMutex>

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
VoshManager &clockWatcher()
{
    QMutexLocker locker(&clockMutex);
    static VoshManager watcher("/vosh/system/settings", "@settings", "hourFormat");
    return watcher;
}

VoshManager &timeZoneWatcher()
{
    QMutexLocker locker(&timeZoneMutex);
    static VoshManager watcher("/vosh/services/confstr/_CS_TIMEZONE", "@_CS_TIMEZONE",
                               "_CS_TIMEZONE");
    return watcher;
}

} // namespace

ClockSetting::ClockSetting(QObject *parent)
    : QObject(parent)
{
    connect(&clockWatcher(), &VoshManager::changed, this, &ClockSetting::changed);
}

ClockSetting::~ClockSetting() = default;

ClockFormat::Type ClockSetting::systemClockFormat()
{
    const QVariant value = clockWatcher().value();
    if (!value.isValid())
        return ClockFormat::TwelveHour;
    // A text that is no number reads as 0 and is reported below like any other unknown value.
    switch (value.toInt()) {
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
    connect(&timeZoneWatcher(), &VoshManager::changed, this, &TimeZoneSetting::changed);
}

TimeZoneSetting::~TimeZoneSetting() = default;

QString TimeZoneSetting::timeZoneId()
{
    return timeZoneWatcher().value().toString();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
