// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_WATCHERTHREAD_P_H
#define VEMO_UTILITY_I18N_WATCHERTHREAD_P_H

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>

namespace vemo {
namespace utility {
namespace i18n {

// The settings watchers are made by whichever thread first reads a setting, perhaps one without
// an event loop that ends soon after; the application's thread outlives it and runs the loop that
// delivers the notifications. A parentless watcher moves there, and startWatching runs in the
// watcher's own thread, where its watches must be made: at once when that is the calling thread
// and it can deliver events, queued otherwise. No change is noticed until the watches are made,
// so startWatching reads the setting again.
template<typename StartWatching>
void startWatchingOnApplicationThread(QObject *watcher, StartWatching startWatching)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!watcher->parent() && application && watcher->thread() != application->thread())
        watcher->moveToThread(application->thread());

    if (watcher->thread() == QThread::currentThread()) {
        if (QAbstractEventDispatcher::instance(watcher->thread()))
            startWatching();
    } else {
        QMetaObject::invokeMethod(watcher, startWatching, Qt::QueuedConnection);
    }
}

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
