// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_WALLCLOCKTIMER_H
#define VEMO_UTILITY_I18N_QML_WALLCLOCKTIMER_H

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

class QSocketNotifier;

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// A single-shot timer on the system clock rather than on elapsed time: it fires when the clock
// reads the deadline, however the clock got there, and says so when someone sets the clock.
// Built on a Linux timerfd, so it wakes nobody until then.
class WallClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit WallClockTimer(QObject *parent = nullptr);
    ~WallClockTimer() override;

    // Fires timeout() once the clock reads deadline (milliseconds since the epoch) or later; at
    // once for a deadline that has passed. Replaces any earlier deadline.
    void start(qint64 deadline);
    void stop();

Q_SIGNALS:
    void timeout();
    // The clock was set: every deadline may now lie elsewhere. The timer is stopped.
    void clockChanged();

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
