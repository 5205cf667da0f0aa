// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_I18NSINGLETON_H
#define VEMO_UTILITY_I18N_QML_I18NSINGLETON_H

#include <QtCore/QObject>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// The library's free functions for QML, as the singleton I18n. Lengths are DateFormat values;
// an empty locale name means Qt's default locale.
class I18nSingleton : public QObject
{
    Q_OBJECT

public:
    explicit I18nSingleton(QObject *parent = nullptr);

    Q_INVOKABLE QString dateFormat(int length, const QString &locale = QString()) const;
    Q_INVOKABLE QString timeFormat(int length, const QString &locale = QString()) const;
    Q_INVOKABLE QString dateTimeFormat(int length, const QString &locale = QString()) const;
    Q_INVOKABLE QString toPercentageString(double ratio, int maxFractionDigits = 0,
                                           int minFractionDigits = 0,
                                           const QString &locale = QString()) const;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
