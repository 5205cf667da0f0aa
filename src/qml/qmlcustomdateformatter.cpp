// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qmlcustomdateformatter.h"

#include <QtCore/QLocale>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

QmlCustomDateFormatter::QmlCustomDateFormatter(QObject *parent)
    : QObject(parent)
    , m_formatter(std::make_unique<CustomDateFormatter>())
{
}

QmlCustomDateFormatter::~QmlCustomDateFormatter() = default;

QString QmlCustomDateFormatter::skeleton() const
{
    return m_formatter->skeleton();
}

void QmlCustomDateFormatter::setSkeleton(const QString &skeleton)
{
    if (m_formatter->skeleton() == skeleton)
        return;
    m_formatter->setSkeleton(skeleton);
    Q_EMIT skeletonChanged();
}

QString QmlCustomDateFormatter::locale() const
{
    return m_locale;
}

void QmlCustomDateFormatter::setLocale(const QString &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    // A formatter that was given a locale keeps it, so going back to the default takes a new one.
    if (m_locale.isEmpty())
        m_formatter = std::make_unique<CustomDateFormatter>(m_formatter->skeleton());
    else
        m_formatter->setLocale(QLocale(m_locale));
    Q_EMIT localeChanged();
}

QString QmlCustomDateFormatter::format(const QDateTime &dateTime) const
{
    return m_formatter->format(dateTime);
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
