// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_H
#define VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_H

#include <vemo/utility/i18n/global.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

class CustomDateFormatterPrivate;

/*!
    Formats date-times with the best pattern ICU finds for an ICU date-time skeleton in Qt's
    default locale: "MMMd" gives "Jun 20" in en_US and "20. Juni" in de_DE, "yMMMMEEEEd" a full
    date.

    Hour fields follow the device's 12/24-hour setting rather than the locale: "h" and "H" both
    become the device's hour, so "hm" and "Hm" give "9:30 PM" on a 12-hour device and "21:30" on a
    24-hour one. A skeleton that asks for the locale's own hour cycle uses "j" ("jm"). While the
    skeleton has an hour field, the formatter follows changes of the device setting by itself: the
    first format() after the library has taken in a change uses the new setting, on whatever
    thread the object lives, whether or not that thread runs an event loop (a QThread, a
    std::thread, a thread-pool task). The object posts nothing to its thread and needs no event
    loop there. The library takes in device changes through the event loop of the
    QCoreApplication's thread, so a change shows once that loop has run.

    A skeleton without a zone field shows the fields the QDateTime holds, as
    QDateTime::toString() does, whatever its time spec and the host's zone: a UTC date-time of
    19:30 shows 19:30 (unlike RelativeDateFormatter, there is no anchor whose terms it could be
    read in). A skeleton with a zone field (any of z, Z, O, v, V, X, x) shows the instant in the
    device's time zone. Dates are Gregorian for all time, as QDate's are.

    The locale's format of the skeleton is found once, and again only when the skeleton, Qt's
    default locale (QLocale::setDefault) or the device clock setting changes; the last two are
    noticed by the next format(). After setLocale() the formatter keeps that locale and no longer
    follows the default. Following the default means a QLocale() at every format(), and Qt
    makes every QLocale() take a process-wide lock: where several threads format at once, give
    their formatters a locale with setLocale().

    An object belongs to one thread at a time: format() is const but may rebuild the cached
    formatter. It may be moved to another thread with moveToThread() and then formats there; none
    of its work stays behind on the thread it came from. Separate objects are independent.

    The skeleton is a property and format() is invokable, so QML and scripts can use the object.

    Bad input is logged through Qt's message handler and never thrown; format() then gives a null
    QString. A skeleton for which ICU's best pattern is empty (an empty skeleton, one without
    pattern letters such as "@@@", or a lone quote "'") is not bad input to ICU: the formatter is
    valid and formats every date-time as an empty, non-null text, without a message. Test a text
    with QString::isEmpty(), not only QString::isNull().
*/
class VEMOUTILITYI18N_EXPORT CustomDateFormatter : public QObject
{
    Q_OBJECT
    //! The ICU date-time skeleton; see skeleton() and setSkeleton().
    Q_PROPERTY(QString skeleton READ skeleton WRITE setSkeleton FINAL)

public:
    //! A formatter for skeleton in Qt's default locale; see isValid() for whether ICU could
    //! build it.
    explicit CustomDateFormatter(const QString &skeleton = QString(), QObject *parent = nullptr);
    ~CustomDateFormatter() override;

    //! The skeleton as it was given, without the adjustment to the device clock.
    QString skeleton() const;

    /*!
        Formats in this locale from now on instead of following Qt's default locale, and rebuilds
        the formatter when it differs from the locale in use. An ordinary member, not a slot, so
        the meta-object is unchanged.
    */
    void setLocale(const QLocale &locale);

    //! Whether a formatter could be built; a formatter that was valid stays valid, keeping its
    //! last pattern when a later rebuild fails.
    Q_INVOKABLE bool isValid() const;

    //! The date-time as text; a null QString, with a line through Qt's message handler, when
    //! this object is invalid, dateTime is invalid or ICU fails to format it.
    Q_INVOKABLE QString format(const QDateTime &dateTime) const;

public Q_SLOTS:
    //! Sets the skeleton and rebuilds the formatter, unless the skeleton is unchanged.
    void setSkeleton(const QString &skeleton);

private:
    Q_DECLARE_PRIVATE(CustomDateFormatter)
    Q_DISABLE_COPY(CustomDateFormatter)
    QScopedPointer<CustomDateFormatterPrivate> d_ptr;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
