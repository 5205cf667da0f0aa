#include "voshmanager_p.h"

#include <QtCore/QList>
#include <QtCore/QMutexLocker>
#include <QtCore/QString>

#include <vosh.h>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// An attribute's text as a value: a double-quoted text is a QString without its quotes, a decimal
// integer an int, anything else the QString as written.
QVariant parseValue(const QByteArray &text)
{
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return QString::fromUtf8(text.mid(1, text.size() - 2));
    bool isInteger = false;
    const int number = text.toInt(&isInteger);
    if (isInteger)
        return number;
    return QString::fromUtf8(text);
}

// The attribute's value in an object's text, or an invalid QVariant when the text is not the
// named object's or does not list the attribute. The first line names the object; each further
// line is "attribute = value", blanks around both ignored.
QVariant attributeValue(const QByteArray &objectText, const QByteArray &objectName,
                        const QByteArray &attribute)
{
    const QList<QByteArray> lines = objectText.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != objectName)
        return QVariant();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const int separator = line.indexOf('=');
        if (separator > 0 && line.left(separator).trimmed() == attribute)
            return parseValue(line.mid(separator + 1).trimmed());
    }
    return QVariant();
}

QVariant readAttribute(const QByteArray &objectPath, const QByteArray &objectName,
                       const QByteArray &attribute)
{
    char *text = vosh_read(objectPath.constData());
    if (!text)
        return QVariant();
    const QByteArray objectText(text);
    vosh_free(text);
    return attributeValue(objectText, objectName, attribute);
}

// Qt 5 compares a QVariant holding 24 equal to one holding "24"; the watcher reports a change
// of type as a change.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && a.userType() == b.userType() && a == b;
}

void notifyManager(void *manager)
{
    QMetaObject::invokeMethod(static_cast<VoshManager *>(manager), "onVoshUpdate",
                              Qt::DirectConnection);
}

} // namespace

VoshManager::VoshManager(const char *objectPath, const char *objectName, const char *attribute,
                         QObject *parent)
    : QObject(parent)
    , voshPath(objectPath)
    , voshName(objectName)
    , voshAttribute(attribute)
{
    // Subscribed before the first read, so that no publication in between is missed.
    subscription = vosh_subscribe(objectPath, &notifyManager, this);
    const QVariant initial = readAttribute(voshPath, voshName, voshAttribute);
    QMutexLocker locker(&valueMutex);
    currentValue = initial;
}

VoshManager::~VoshManager()
{
    vosh_unsubscribe(subscription);
}

QVariant VoshManager::value() const
{
    QMutexLocker locker(&valueMutex);
    return currentValue;
}

// The service delivers one notification at a time, so two updates never interleave here; the
// lock only keeps value() on other threads from seeing a half-written QVariant.
void VoshManager::onVoshUpdate()
{
    const QVariant latest = readAttribute(voshPath, voshName, voshAttribute);
    {
        QMutexLocker locker(&valueMutex);
        if (sameValue(latest, currentValue))
            return;
        currentValue = latest;
    }
    Q_EMIT changed();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
