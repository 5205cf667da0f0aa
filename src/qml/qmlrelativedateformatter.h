// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_QMLRELATIVEDATEFORMATTER_H
#define VEMO_UTILITY_I18N_QML_QMLRELATIVEDATEFORMATTER_H

#include <vemo/utility/i18n/ClockFormat>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// RelativeDateFormatter as QML sees it: every setting a property that notifies, the locale a
// name, and a type that can change without losing the other settings.
class QmlRelativeDateFormatter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vemo::utility::i18n::RelativeDateFormat::Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QDateTime anchorTime READ anchorTime WRITE setAnchorTime NOTIFY anchorTimeChanged)
    Q_PROPERTY(vemo::utility::i18n::ClockFormat::Type clockFormat READ clockFormat WRITE setClockFormat NOTIFY clockFormatChanged)

public:
    explicit QmlRelativeDateFormatter(QObject *parent = nullptr);
    ~QmlRelativeDateFormatter() override;

    RelativeDateFormat::Type type() const;
    // A formatter of the new type takes over the locale, anchor and clock format.
    void setType(RelativeDateFormat::Type type);

    // The name as it was set; empty follows Qt's default locale.
    QString locale() const;
    void setLocale(const QString &locale);

    QDateTime anchorTime() const;
    void setAnchorTime(const QDateTime &anchorTime);

    ClockFormat::Type clockFormat() const;
    void setClockFormat(ClockFormat::Type clockFormat);

    Q_INVOKABLE QString format(const QDateTime &dateTime);

    // For the live texts, which move the anchor to the current time and sleep until the next
    // change.
    QDateTime nextChange(const QDateTime &dateTime);

Q_SIGNALS:
    // Emitted once after each effective change of any setting, as RelativeDateFormatter does.
    void changed();
    void typeChanged();
    void localeChanged();
    void anchorTimeChanged();
    void clockFormatChanged();

private:
    void installFormatter(std::unique_ptr<RelativeDateFormatter> formatter);
    // Without a locale name the texts follow Qt's default locale, which nothing announces: it is
    // taken up, silently, whenever a text is made.
    void followDefaultLocale();

    std::unique_ptr<RelativeDateFormatter> m_formatter;
    RelativeDateFormat::Type m_type = RelativeDateFormat::TimeCritical;
    QString m_locale;
};

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
