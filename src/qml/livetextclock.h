// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_LIVETEXTCLOCK_H
#define VEMO_UTILITY_I18N_QML_LIVETEXTCLOCK_H

#include "wallclocktimer.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QtGlobal>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

class RelativeDateText;

// The one timer of all live texts of the process. Each text tells when its words next change; the
// clock sleeps until the earliest of those moments and refreshes the texts that are due, which
// tell their next moment in turn. When the system clock is set, every text is refreshed.
class LiveTextClock : public QObject
{
    Q_OBJECT

public:
    // The clock, created on first use as a child of the application object; it and the texts it
    // refreshes live on the application's thread.
    static LiveTextClock *instance();
    // The clock if there is one, without creating it.
    static LiveTextClock *existing();

    // Refreshes text when the clock reads due (milliseconds since the epoch), replacing its
    // earlier moment; with no moment (a negative due) only when the system clock is set.
    void schedule(RelativeDateText *text, qint64 due);
    void remove(RelativeDateText *text);

    // The moment the timer is set for, or a negative value while it sleeps without one.
    qint64 deadline() const;

private:
    explicit LiveTextClock(QObject *parent = nullptr);

    void rearm();
    void refreshDue();
    void refreshAll();

    QHash<RelativeDateText *, qint64> m_due;
    WallClockTimer m_timer;
    qint64 m_deadline = -1;
    bool m_armed = false;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
