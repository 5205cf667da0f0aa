#ifndef VEMO_UTILITY_I18N_CLOCKSETTING_P_H
#define VEMO_UTILITY_I18N_CLOCKSETTING_P_H

#include <vemo/utility/i18n/clockformat.h>

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

// The device's 12/24-hour clock setting. systemClockFormat() reads it; changeCount() counts its
// changes, for those who look again when they next need it, on any thread; a ClockSetting object
// re-emits every change as changed(), for those who must react at once. Any number of objects may
// exist: they all listen to the one process-wide watcher of the setting, which is created on first
// use from any thread and lives until the library is unloaded. An object's changed() is delivered
// by Qt's connection rules, so it reaches an object on another thread than the watcher's only
// through that thread's event loop.
class ClockSetting : public QObject
{
    Q_OBJECT

public:
    explicit ClockSetting(QObject *parent = nullptr);
    ~ClockSetting() override;

    // TwelveHour or TwentyFourHour, read anew on every call. TwelveHour also where the device has
    // no such setting or an unusable one (the latter is logged).
    static ClockFormat::Type systemClockFormat();

    // How many changes of the setting the library has taken in so far, from any thread. It moves
    // once the new value can be read, before changed() is emitted: whoever reads the count, then
    // the setting, and later finds the count unchanged, still has the current setting.
    static quint64 changeCount();

Q_SIGNALS:
    void changed();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
