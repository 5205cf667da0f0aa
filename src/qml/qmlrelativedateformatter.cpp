// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qmlrelativedateformatter.h"

#include "qmllocale.h"

#include <QtCore/QSignalBlocker>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// Wraps one RelativeDateFormatter for QML and replaces it when the type changes. A setter ignores
// an equal value; otherwise it updates the wrapped formatter, whose changed signal is relayed as
// this object's own, and then emits the property's signal. The type and the locale name are kept
// here, while the anchor and clock format are read back from the wrapped formatter, so one must be
// installed from construction on.
QmlRelativeDateFormatter::QmlRelativeDateFormatter(QObject *parent)
    : QObject(parent)
{
    installFormatter(std::make_unique<RelativeDateFormatter>(m_type));
}

QmlRelativeDateFormatter::~QmlRelativeDateFormatter() = default;

void QmlRelativeDateFormatter::installFormatter(std::unique_ptr<RelativeDateFormatter> formatter)
{
    // Destroys the earlier formatter and its connection with it, so whatever is still needed from
    // it must be copied beforehand.
    m_formatter = std::move(formatter);
    connect(m_formatter.get(), &RelativeDateFormatter::changed, this, &QmlRelativeDateFormatter::changed);
}

RelativeDateFormat::Type QmlRelativeDateFormatter::type() const
{
    return m_type;
}

void QmlRelativeDateFormatter::setType(RelativeDateFormat::Type type)
{
    if (m_type == type)
        return;
    // Filled in before it is connected, so copying the three settings relays nothing; setType
    // emits changed once itself, when the new formatter is in place.
    auto formatter = std::make_unique<RelativeDateFormatter>(type);
    formatter->setLocale(m_formatter->locale());
    formatter->setAnchorTime(m_formatter->anchorTime());
    formatter->setClockFormat(m_formatter->clockFormat());
    m_type = type;
    installFormatter(std::move(formatter));
    Q_EMIT typeChanged();
    Q_EMIT changed();
}

QString QmlRelativeDateFormatter::locale() const
{
    return m_locale;
}

void QmlRelativeDateFormatter::setLocale(const QString &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    m_formatter->setLocale(localeFromName(m_locale));
    Q_EMIT localeChanged();
}

QDateTime QmlRelativeDateFormatter::anchorTime() const
{
    return m_formatter->anchorTime();
}

void QmlRelativeDateFormatter::setAnchorTime(const QDateTime &anchorTime)
{
    if (m_formatter->anchorTime() == anchorTime)
        return;
    m_formatter->setAnchorTime(anchorTime);
    Q_EMIT anchorTimeChanged();
}

ClockFormat::Type QmlRelativeDateFormatter::clockFormat() const
{
    return m_formatter->clockFormat();
}

void QmlRelativeDateFormatter::setClockFormat(ClockFormat::Type clockFormat)
{
    if (m_formatter->clockFormat() == clockFormat)
        return;
    m_formatter->setClockFormat(clockFormat);
    Q_EMIT clockFormatChanged();
}

QString QmlRelativeDateFormatter::format(const QDateTime &dateTime)
{
    followDefaultLocale();
    return m_formatter->format(dateTime);
}

QDateTime QmlRelativeDateFormatter::nextChange(const QDateTime &dateTime)
{
    followDefaultLocale();
    return m_formatter->nextChange(dateTime);
}

void QmlRelativeDateFormatter::followDefaultLocale()
{
    if (!m_locale.isEmpty())
        return;
    // Without the blocker, format() could relay changed while a text is being made, and a handler
    // that formats again on changed would re-enter it.
    const QSignalBlocker blocker(m_formatter.get());
    m_formatter->applyUserRegionLocale();
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
