// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "voshmanager_p.h"
#include "watcherthread_p.h"

#include <QtCore/QMutexLocker>

#include <vosh.h>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Qt 5 compares a QVariant holding 24 equal to one holding "24"; the watcher reports a change
// of type as a change.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && a.userType() == b.userType() && a == b;
}

} // namespace

VoshManager::VoshManager(const char *objectPath, const char *objectName, const char *attribute,
                         QObject *parent)
    : QObject(parent)
    , voshFile(objectPath ? vosh::filePath(QByteArray(objectPath)) : QString())
    , voshName(objectName)
    , voshAttribute(attribute)
{
    currentValue = readValue().value_or(QVariant());
    if (voshFile.isNull())
        return;

    startWatchingOnApplicationThread(this, [this] { startWatching(); });
}

VoshManager::~VoshManager() = default;

QVariant VoshManager::value() const
{
    QMutexLocker locker(&valueMutex);
    return currentValue;
}

// Notifications arrive on the watcher's own thread, one at a time, so two updates never
// interleave here; the lock only keeps value() on other threads from seeing a half-written
// QVariant. A file caught while it is rewritten in place holds no object yet; the value it had
// stands until the file is whole again.
void VoshManager::onVoshUpdate()
{
    const std::optional<QVariant> latest = readValue();
    if (!latest)
        return;
    {
        QMutexLocker locker(&valueMutex);
        if (sameValue(*latest, currentValue))
            return;
        currentValue = *latest;
    }
    Q_EMIT changed();
}

void VoshManager::startWatching()
{
    auto *watcher = new vosh::ObjectWatcher(voshFile, this);
    connect(watcher, &vosh::ObjectWatcher::changed, this, &VoshManager::onVoshUpdate);
    onVoshUpdate();
}

std::optional<QVariant> VoshManager::readValue() const
{
    if (voshFile.isNull())
        return QVariant();
    return vosh::settledAttribute(voshFile, voshName, voshAttribute);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
