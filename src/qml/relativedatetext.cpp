// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedatetext.h"

#include "livetextclock.h"

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// Joins a formatter to the shared clock. Changes of type, locale and clock format pass through
// m_formatter, whose signals are re-emitted here and then lead to refresh(), in that order because
// of the order of the connections. refresh() makes the text and books its next moment with
// LiveTextClock, which calls refresh() again when that moment comes.
RelativeDateText::RelativeDateText(QObject *parent)
    : QObject(parent)
{
    connect(&m_formatter, &QmlRelativeDateFormatter::typeChanged, this, &RelativeDateText::typeChanged);
    connect(&m_formatter, &QmlRelativeDateFormatter::localeChanged, this, &RelativeDateText::localeChanged);
    connect(&m_formatter, &QmlRelativeDateFormatter::clockFormatChanged, this,
            &RelativeDateText::clockFormatChanged);
    // The anchor moves on every refresh; only the other settings change the words.
    connect(&m_formatter, &QmlRelativeDateFormatter::typeChanged, this, &RelativeDateText::refresh);
    connect(&m_formatter, &QmlRelativeDateFormatter::localeChanged, this, &RelativeDateText::refresh);
    connect(&m_formatter, &QmlRelativeDateFormatter::clockFormatChanged, this, &RelativeDateText::refresh);
}

RelativeDateText::~RelativeDateText()
{
    // The clock holds plain pointers, so the text must leave it before it goes. existing() avoids
    // creating a clock just for that.
    if (LiveTextClock *clock = LiveTextClock::existing())
        clock->remove(this);
}

QDateTime RelativeDateText::dateTime() const
{
    return m_dateTime;
}

void RelativeDateText::setDateTime(const QDateTime &dateTime)
{
    // Equality of QDateTime compares moments: 12:00 UTC equals 14:00 local time two hours ahead,
    // so the time spec is compared as well.
    if (m_dateTime == dateTime && m_dateTime.timeSpec() == dateTime.timeSpec())
        return;
    m_dateTime = dateTime;
    Q_EMIT dateTimeChanged();
    refresh();
}

RelativeDateFormat::Type RelativeDateText::type() const
{
    return m_formatter.type();
}

void RelativeDateText::setType(RelativeDateFormat::Type type)
{
    m_formatter.setType(type);
}

QString RelativeDateText::locale() const
{
    return m_formatter.locale();
}

void RelativeDateText::setLocale(const QString &locale)
{
    m_formatter.setLocale(locale);
}

ClockFormat::Type RelativeDateText::clockFormat() const
{
    return m_formatter.clockFormat();
}

void RelativeDateText::setClockFormat(ClockFormat::Type clockFormat)
{
    m_formatter.setClockFormat(clockFormat);
}

QString RelativeDateText::text() const
{
    return m_text;
}

void RelativeDateText::refresh()
{
    if (!m_complete)
        return;
    QString text;
    if (m_dateTime.isValid()) {
        // Must come first: format() and nextChange() both work from this anchor, so the words and
        // the wake-up agree.
        m_formatter.setAnchorTime(QDateTime::currentDateTime());
        text = m_formatter.format(m_dateTime);
        const QDateTime next = m_formatter.nextChange(m_dateTime);
        LiveTextClock::instance()->schedule(this, next.isValid() ? next.toMSecsSinceEpoch() : -1);
    } else {
        LiveTextClock::instance()->remove(this);
    }
    // Comes after scheduling, so if a textChanged handler sets a property, the moment booked by
    // that nested refresh stands.
    if (text != m_text) {
        m_text = text;
        Q_EMIT textChanged();
    }
}

void RelativeDateText::classBegin()
{
    // QML calls this before it sets properties. An object made directly in C++ never gets the call
    // and refreshes from the start.
    m_complete = false;
}

void RelativeDateText::componentComplete()
{
    m_complete = true;
    refresh();
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
