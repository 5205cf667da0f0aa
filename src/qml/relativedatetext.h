// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_RELATIVEDATETEXT_H
#define VEMO_UTILITY_I18N_QML_RELATIVEDATETEXT_H

#include "qmlrelativedateformatter.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlParserStatus>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// A relative text that keeps itself current: text describes dateTime from the current time, and
// changes at the moment its words do ("now" becomes "1 minute ago" when the minute is full,
// "yesterday 9:30 PM" becomes "Tue 9:30 PM" at midnight). The texts sleep on one shared clock
// (LiveTextClock) until the next of those moments.
class RelativeDateText : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QDateTime dateTime READ dateTime WRITE setDateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(vemo::utility::i18n::RelativeDateFormat::Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(vemo::utility::i18n::ClockFormat::Type clockFormat READ clockFormat WRITE setClockFormat NOTIFY clockFormatChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit RelativeDateText(QObject *parent = nullptr);
    ~RelativeDateText() override;

    QDateTime dateTime() const;
    void setDateTime(const QDateTime &dateTime);
    RelativeDateFormat::Type type() const;
    void setType(RelativeDateFormat::Type type);
    QString locale() const;
    void setLocale(const QString &locale);
    ClockFormat::Type clockFormat() const;
    void setClockFormat(ClockFormat::Type clockFormat);

    // Empty while dateTime is invalid.
    QString text() const;

    // Makes the text describe dateTime from the current time, and tells the clock when to
    // come back.
    void refresh();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void dateTimeChanged();
    void typeChanged();
    void localeChanged();
    void clockFormatChanged();
    void textChanged();

private:
    QmlRelativeDateFormatter m_formatter;
    QDateTime m_dateTime;
    QString m_text;
    // Refreshing waits until QML has set every property of a new object.
    bool m_complete = true;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
