// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_TEST_METAOBJECTMEMBERS_H
#define VEMO_TEST_METAOBJECTMEMBERS_H

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vemo {
namespace test {

// What a class adds to its base class's meta-object, one text per member in declaration order:
// "public signal changed()", "private slot onVoshUpdate()", "public method format(QDateTime)",
// "property skeleton", "enum Type", "classinfo Author". Comparing the whole list checks that a
// class has exactly the members it should, with their signatures and access.
inline QStringList metaObjectMembers(const QMetaObject &metaObject)
{
    static const char *const accessNames[] = {"private", "protected", "public"};
    static const char *const kindNames[] = {"method", "signal", "slot", "constructor"};

    QStringList members;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        members.append(QStringLiteral("%1 %2 %3")
                           .arg(QLatin1String(accessNames[method.access()]),
                                QLatin1String(kindNames[method.methodType()]),
                                QString::fromLatin1(method.methodSignature())));
    }
    for (int i = metaObject.propertyOffset(); i < metaObject.propertyCount(); ++i)
        members.append(QStringLiteral("property ") + QLatin1String(metaObject.property(i).name()));
    for (int i = metaObject.enumeratorOffset(); i < metaObject.enumeratorCount(); ++i)
        members.append(QStringLiteral("enum ") + QLatin1String(metaObject.enumerator(i).name()));
    for (int i = metaObject.classInfoOffset(); i < metaObject.classInfoCount(); ++i)
        members.append(QStringLiteral("classinfo ") + QLatin1String(metaObject.classInfo(i).name()));
    return members;
}

} // namespace test
} // namespace vemo

#endif
