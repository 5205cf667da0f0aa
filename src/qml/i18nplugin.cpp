// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "i18nsingleton.h"
#include "qmlcustomdateformatter.h"
#include "qmlrelativedateformatter.h"
#include "relativedatetext.h"

#include <vemo/utility/i18n/ClockFormat>
#include <vemo/utility/i18n/DateFormat>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// The module Vemo.I18n: the formatters, the live text, the enumerations by name and the
// singleton I18n.
class I18nPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    // The QML engine calls this with the module's URI when it loads the plugin. Everything is
    // registered at version 1.0, so one import at that version sees all of it.
    void registerTypes(const char *uri) override
    {
        // QML creates these itself, which needs a constructor callable without arguments; the
        // defaulted parent parameter provides it.
        qmlRegisterType<QmlRelativeDateFormatter>(uri, 1, 0, "RelativeDateFormatter");
        qmlRegisterType<QmlCustomDateFormatter>(uri, 1, 0, "CustomDateFormatter");
        qmlRegisterType<RelativeDateText>(uri, 1, 0, "RelativeDateText");

        // The reason QML reports when a document tries to create one of the three types below,
        // which exist there just for their names.
        const QString onlyValues = QStringLiteral("only holds enumeration values");
        qmlRegisterUncreatableMetaObject(RelativeDateFormat::staticMetaObject, uri, 1, 0,
                                         "RelativeDateFormat", onlyValues);
        qmlRegisterUncreatableMetaObject(ClockFormat::staticMetaObject, uri, 1, 0, "ClockFormat",
                                         onlyValues);
        qmlRegisterUncreatableMetaObject(DateFormat::staticMetaObject, uri, 1, 0, "DateFormat",
                                         onlyValues);

        // The engine runs the callback when I18n is first used, once per engine, and takes
        // ownership of the returned object. It must therefore be a fresh one without a parent, not
        // an instance shared between engines.
        qmlRegisterSingletonType<I18nSingleton>(uri, 1, 0, "I18n",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return new I18nSingleton;
                                                });
    }
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#include "i18nplugin.moc"
