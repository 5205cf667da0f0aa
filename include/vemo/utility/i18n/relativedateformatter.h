#ifndef VEMO_UTILITY_I18N_RELATIVEDATEFORMATTER_H
#define VEMO_UTILITY_I18N_RELATIVEDATEFORMATTER_H

#include <vemo/utility/i18n/clockformat.h>
#include <vemo/utility/i18n/global.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

/*!
    Scope of the detail levels of RelativeDateFormatter, known to Qt's meta-object system (and so
    to QML) as an enumeration.
*/
class VEMOUTILITYI18N_EXPORT RelativeDateFormat
{
    Q_GADGET
    Q_ENUMS(Type)

public:
    // Fixed to int, so that every integer cast to the type is a value the library can reject;
    // without it, values outside the enumerators' bit range would be undefined behaviour.
    enum Type : int {
        //! Minutes and hours on the anchor's day, the time of day with named days and weekdays.
        TimeCritical = 1,
        //! Day-level texts only: named days, weekdays, month and day, month and year.
        NonTimeCritical = 2
    };
};

class RelativeDateFormatterPrivate;

/*!
    Describes date-times by their distance from an anchor time, in the locale's own words.

    Counted in calendar days from the anchor's day, with the anchor on 20 June 2027 at 10:00 in
    en_US:

    | date-time                      | TimeCritical          | NonTimeCritical |
    |--------------------------------|-----------------------|-----------------|
    | another calendar year          | "January 2028"        | "January 2028"  |
    | 4 or more days away            | "Jun 28"              | "Jun 28"        |
    | 2 or 3 days away               | "Tue 9:30 PM"         | "Tuesday"       |
    | the next or previous day       | "tomorrow 9:30 PM"    | "tomorrow"      |
    | the anchor's day, hours away   | "in 3 hours"          | "today"         |
    | the anchor's day, minutes away | "5 minutes ago"       | "today"         |
    | less than a minute either side | "now"                 | "today"         |

    The anchor is the moment of construction until setAnchorTime() or applyCurrentTimeAsAnchor()
    moves it; it does not follow the clock by itself. The locale is Qt's default locale at
    construction until setLocale() or applyUserRegionLocale(), and the hour follows the device's
    12/24-hour setting as it is when the patterns are built (ClockFormat::SystemDefault) until
    setClockFormat(). Every effective change emits changed() once, synchronously, so a view can
    re-format its texts; setting an equal value emits nothing.

    A date-time given in the anchor's time spec (the same offset or zone for those) is measured
    by the fields it holds, so daylight saving and the host's zone do not matter. One given in
    another spec is first converted to the anchor's (QDateTime::toTimeSpec(), toOffsetFromUtc()
    or toTimeZone(), as the anchor has it): a UTC timestamp from five minutes ago reads "5 minutes
    ago" next to a local anchor. Less than a whole minute from the anchor, on either side, is the
    locale's word for now ("now", "jetzt"), in TimeCritical texts only. Dates are Gregorian for
    all time, as QDate's are, also before 1582 and before year 1. An invalid date-time gives a
    null QString.

    An object belongs to one thread at a time and may be moved to another with moveToThread();
    none of its work stays behind on the thread it came from, and it needs no event loop. Separate
    objects are independent. The slots, the property type and format() are reachable through the
    meta-object system.
*/
class VEMOUTILITYI18N_EXPORT RelativeDateFormatter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vemo::utility::i18n::RelativeDateFormat::Type type READ type WRITE setType FINAL)

public:
    explicit RelativeDateFormatter(
        vemo::utility::i18n::RelativeDateFormat::Type type = RelativeDateFormat::TimeCritical,
        QObject *parent = nullptr);
    ~RelativeDateFormatter() override;

    //! The locale of the texts; re-resolves the patterns and emits changed() when it differs.
    void setLocale(const QLocale &locale);

    //! The text for dateTime, or a null QString for an invalid date-time.
    Q_INVOKABLE QString format(const QDateTime &dateTime) const;

public Q_SLOTS:
    void setAnchorTime(const QDateTime &anchorTime);
    //! Makes the current time the anchor.
    void applyCurrentTimeAsAnchor();
    //! Makes Qt's default locale, as it is now, the locale of the texts.
    void applyUserRegionLocale();
    void setClockFormat(vemo::utility::i18n::ClockFormat::Type format);

protected:
    //! Emitted once after each effective change of the anchor, locale, clock format or type.
    //! Connect to it by name: SIGNAL(changed()), or "changed()" from QML and scripts.
    Q_SIGNAL void changed();

protected Q_SLOTS:
    //! setClockFormat() for callers that hold the format as a plain number (1, 2, 12 or 24).
    void setClockFormat(int format);

private:
    vemo::utility::i18n::RelativeDateFormat::Type type() const;
    // Starts over with the new type: anchor now, Qt's default locale, the device clock.
    void setType(vemo::utility::i18n::RelativeDateFormat::Type type);

    Q_DECLARE_PRIVATE(RelativeDateFormatter)
    Q_DISABLE_COPY(RelativeDateFormatter)
    RelativeDateFormatterPrivate *d_ptr;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
