// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "livetextclock.h"

#include "relativedatetext.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <limits>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

namespace {

// While texts exist that no longer change by themselves, the timer still waits, as far ahead as
// the kernel's nanosecond clock reaches (the year 2262), so that it hears when the clock is set.
constexpr qint64 farFuture = std::numeric_limits<qint64>::max() / 1000000;

QPointer<LiveTextClock> theClock;

} // namespace

LiveTextClock *LiveTextClock::instance()
{
    if (!theClock)
        theClock = new LiveTextClock(QCoreApplication::instance());
    return theClock;
}

LiveTextClock *LiveTextClock::existing()
{
    return theClock;
}

LiveTextClock::LiveTextClock(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &WallClockTimer::timeout, this, &LiveTextClock::refreshDue);
    connect(&m_timer, &WallClockTimer::clockChanged, this, &LiveTextClock::refreshAll);
}

void LiveTextClock::schedule(RelativeDateText *text, qint64 due)
{
    m_due.insert(text, due);
    rearm();
}

void LiveTextClock::remove(RelativeDateText *text)
{
    if (m_due.remove(text))
        rearm();
}

qint64 LiveTextClock::deadline() const
{
    return m_armed ? m_deadline : -1;
}

void LiveTextClock::rearm()
{
    if (m_due.isEmpty()) {
        if (m_armed)
            m_timer.stop();
        m_armed = false;
        return;
    }
    qint64 earliest = farFuture;
    for (auto it = m_due.cbegin(); it != m_due.cend(); ++it) {
        if (it.value() >= 0 && it.value() < earliest)
            earliest = it.value();
    }
    if (m_armed && earliest == m_deadline)
        return;
    m_deadline = earliest;
    m_armed = true;
    m_timer.start(m_deadline);
}

void LiveTextClock::refreshDue()
{
    m_armed = false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVector<RelativeDateText *> due;
    for (auto it = m_due.cbegin(); it != m_due.cend(); ++it) {
        if (it.value() >= 0 && it.value() <= now)
            due.append(it.key());
    }
    // Each refresh schedules its text again, and may remove others through their bindings.
    for (RelativeDateText *text : qAsConst(due)) {
        if (m_due.contains(text))
            text->refresh();
    }
    rearm();
}

void LiveTextClock::refreshAll()
{
    m_armed = false;
    const QList<RelativeDateText *> texts = m_due.keys();
    for (RelativeDateText *text : texts) {
        if (m_due.contains(text))
            text->refresh();
    }
    rearm();
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
