// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_QMLCUSTOMDATEFORMATTER_H
#define VEMO_UTILITY_I18N_QML_QMLCUSTOMDATEFORMATTER_H

#include <vemo/utility/i18n/CustomDateFormatter>

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// CustomDateFormatter as QML sees it: the skeleton and a locale name, both notifying.
class QmlCustomDateFormatter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString skeleton READ skeleton WRITE setSkeleton NOTIFY skeletonChanged)
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)

public:
    explicit QmlCustomDateFormatter(QObject *parent = nullptr);
    ~QmlCustomDateFormatter() override;

    QString skeleton() const;
    void setSkeleton(const QString &skeleton);

    // The name as it was set; empty follows Qt's default locale.
    QString locale() const;
    void setLocale(const QString &locale);

    Q_INVOKABLE QString format(const QDateTime &dateTime) const;

Q_SIGNALS:
    void skeletonChanged();
    void localeChanged();

private:
    std::unique_ptr<CustomDateFormatter> m_formatter;
    QString m_locale;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
