// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_VOSHMANAGER_P_H
#define VEMO_UTILITY_I18N_VOSHMANAGER_P_H

#include <QtCore/QObject>
#include <QtCore/QVariant>

#ifdef VEMO_HAVE_VOSH
#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtCore/QString>

#include <optional>
#endif

#ifdef VEMO_HAVE_DESKTOP_SETTINGS
#include <QtCore/QMutex>
#endif

namespace vemo {
namespace utility {
namespace i18n {

// Watches one attribute of one object of the platform's publish/subscribe service, Vosh: value()
// is the attribute's current value, and changed() follows every change of it.
//
// Where the platform has no such service the watcher is a stub that never has a value and never
// emits, so every reader falls back to its default. value() may be called from any thread.
//
// With the service, the watcher addresses its object when it is constructed and keeps that
// address. The desktop build answers the library's two attributes from the desktop instead:
// "hourFormat" of "/vosh/system/settings" is 12 or 24, from the user's GSettings clock format
// or else from the LC_TIME locale, and "_CS_TIMEZONE" of "/vosh/services/confstr/_CS_TIMEZONE"
// is the host's zone identifier; any other attribute has no value there.
//
// In both, notifications need an event loop: a watcher without parent moves itself to the
// QCoreApplication's thread, so that one made by a short-lived thread keeps being notified, and
// changed() is emitted there and reaches its receivers by Qt's ordinary connection rules. A
// watcher with a parent stays in its parent's thread, which must run an event loop. A watcher
// whose thread has no event dispatcher (made before the QCoreApplication, or in a thread that
// QThread did not start, with no QCoreApplication to move to) reads its value once and is never
// notified.
class VoshManager : public QObject
{
    Q_OBJECT

public:
    // objectName is the name the object states for itself: "@" and the last component of the
    // path ("@settings" for "/vosh/system/settings").
    VoshManager(const char *objectPath, const char *objectName, const char *attribute,
                QObject *parent = nullptr);
    ~VoshManager() override;

    // The attribute's value (an int for an integer, a QString for any other text), or an invalid
    // QVariant while the object or the attribute is missing. A file that is for a moment empty or
    // without its name line, as one being rewritten in place, leaves the value as it was.
    QVariant value() const;

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    // Where the service's update notifications enter.
    void onVoshUpdate();

private:
    QVariant currentValue;
#ifdef VEMO_HAVE_VOSH
    void startWatching();
    // The value in the object's file, or nothing where the file holds no object for the moment.
    std::optional<QVariant> readValue() const;

    // The object's file below the service's root as it was at construction; null where the path
    // addresses no object.
    const QString voshFile;
    const QByteArray voshName;
    const QByteArray voshAttribute;
    // Guards currentValue: notifications are handled on the watcher's thread while readers run
    // on theirs.
    mutable QMutex valueMutex;
#endif
#ifdef VEMO_HAVE_DESKTOP_SETTINGS
    enum class Setting { None, HourFormat, TimeZone };

    // Which of the library's two attributes the arguments address, if any.
    static Setting settingOf(const char *objectPath, const char *attribute);
    void startWatching();
    QVariant readValue() const;

    const Setting setting;
    // Guards currentValue, as in the service build.
    mutable QMutex valueMutex;
#endif
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
