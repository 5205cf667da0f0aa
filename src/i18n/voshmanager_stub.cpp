#include "voshmanager_p.h"

#include "logging_p.h"

#include <QtCore/QDebug>

namespace vemo {
namespace utility {
namespace i18n {

// The watcher for platforms without the service: it keeps no address, has no value and never
// emits.
VoshManager::VoshManager(const char *, const char *, const char *, QObject *parent)
    : QObject(parent)
{
}

VoshManager::~VoshManager() = default;

QVariant VoshManager::value() const
{
    return QVariant();
}

void VoshManager::onVoshUpdate()
{
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called on a platform that does not support VOSH";
}

} // namespace i18n
} // namespace utility
} // namespace vemo
