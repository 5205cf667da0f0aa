// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "wallclocktimer.h"

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sys/timerfd.h>
#include <unistd.h>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

namespace {

// The module's lines, beside the library's "vemo.i18n", so that "vemo.i18n*" rules reach both.
Q_LOGGING_CATEGORY(lcVemoI18nQml, "vemo.i18n.qml")

} // namespace

WallClockTimer::WallClockTimer(QObject *parent)
    : QObject(parent)
    , m_fd(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (m_fd < 0) {
        qCWarning(lcVemoI18nQml) << Q_FUNC_INFO << "cannot create a timer on the system clock:" << std::strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockTimer::onReadable);
}

WallClockTimer::~WallClockTimer()
{
    if (m_fd >= 0) {
        delete m_notifier;
        ::close(m_fd);
    }
}

void WallClockTimer::start(qint64 deadline)
{
    if (m_fd < 0)
        return;
    itimerspec spec = {};
    // Floor division, so that deadlines before the epoch keep a non-negative fraction; a zero
    // value would disarm the timer instead.
    qint64 seconds = deadline / 1000;
    qint64 millis = deadline % 1000;
    if (millis < 0) {
        --seconds;
        millis += 1000;
    }
    spec.it_value.tv_sec = time_t(seconds);
    spec.it_value.tv_nsec = long(millis) * 1000000L;
    if (spec.it_value.tv_sec <= 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) != 0)
        qCWarning(lcVemoI18nQml) << Q_FUNC_INFO << "cannot arm the timer:" << std::strerror(errno);
}

void WallClockTimer::stop()
{
    if (m_fd < 0)
        return;
    const itimerspec disarmed = {};
    timerfd_settime(m_fd, 0, &disarmed, nullptr);
}

void WallClockTimer::onReadable()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) == ssize_t(sizeof expirations)) {
        Q_EMIT timeout();
    } else if (errno == ECANCELED) {
        stop();
        Q_EMIT clockChanged();
    }
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
