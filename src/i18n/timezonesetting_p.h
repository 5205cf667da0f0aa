// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_TIMEZONESETTING_P_H
#define VEMO_UTILITY_I18N_TIMEZONESETTING_P_H

#include <QtCore/QObject>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

// The device's time-zone setting. timeZoneId() reads it; changeCount() counts its changes, and a
// TimeZoneSetting object re-emits every change of it as changed(), the way ClockSetting does for
// the clock.
class TimeZoneSetting : public QObject
{
    Q_OBJECT

public:
    explicit TimeZoneSetting(QObject *parent = nullptr);
    ~TimeZoneSetting() override;

    // The device's time-zone identifier as the device gives it ("Europe/Berlin"), unchecked, read
    // anew on every call; a null QString where the device has none.
    static QString timeZoneId();

    // How many changes of the setting the library has taken in so far, from any thread, counted
    // as ClockSetting::changeCount() counts the clock's.
    static quint64 changeCount();

Q_SIGNALS:
    void changed();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
