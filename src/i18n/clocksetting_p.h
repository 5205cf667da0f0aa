// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CLOCKSETTING_P_H
#define VEMO_UTILITY_I18N_CLOCKSETTING_P_H

#include <vemo/utility/i18n/clockformat.h>

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

// The device's 12/24-hour clock setting. systemClockFormat() reads it; a ClockSetting object
// re-emits every change of it as changed(), for those who must react. Any number of objects may
// exist: they all listen to the one process-wide watcher of the setting, which is created on first
// use from any thread and lives until the library is unloaded.
class ClockSetting : public QObject
{
    Q_OBJECT

public:
    explicit ClockSetting(QObject *parent = nullptr);
    ~ClockSetting() override;

    // TwelveHour or TwentyFourHour, read anew on every call. TwelveHour also where the device has
    // no such setting or an unusable one (the latter is logged).
    static ClockFormat::Type systemClockFormat();

Q_SIGNALS:
    void changed();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
