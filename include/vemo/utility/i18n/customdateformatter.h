#ifndef VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_H
#define VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_H

#include <vemo/utility/i18n/global.h>

#include <QtCore/QDateTime>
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

    The ICU formatter is built once and rebuilt only when the skeleton, Qt's default locale
    (QLocale::setDefault) or the device clock setting changes; the last two are noticed by the
    next format().

    An object belongs to one thread at a time: format() is const but may rebuild the cached
    formatter. It may be moved to another thread with moveToThread() and then formats there; none
    of its work stays behind on the thread it came from. Separate objects are independent.

    The skeleton is a property and format() is invokable, so QML and scripts can use the object.
*/
class VEMOUTILITYI18N_EXPORT CustomDateFormatter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString skeleton READ skeleton WRITE setSkeleton FINAL)

public:
    explicit CustomDateFormatter(const QString &skeleton = QString(), QObject *parent = nullptr);
    ~CustomDateFormatter() override;

    //! The skeleton as it was given, without the adjustment to the device clock.
    QString skeleton() const;

    //! Whether a formatter could be built; a formatter that was valid stays valid.
    Q_INVOKABLE bool isValid() const;

    //! The date-time as text, or a null QString when this object is invalid or dateTime is.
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
