// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_RELATIVEDATE_P_H
#define VEMO_UTILITY_I18N_RELATIVEDATE_P_H

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vemo {
namespace utility {
namespace i18n {

// The calendar elements a relative phrase can speak of. The values are single bits; no other
// value is valid, and every RelativeDate function rejects one with a critical line.
class RelativeDateElement
{
public:
    // Fixed to int, so that every integer cast to the type is a value the library can reject;
    // without it, values outside the enumerators' bit range would be undefined behaviour.
    enum Type : int {
        Minutes = 16,
        Hours = 32,
        NamedDays = 128,
        Years = 2048
    };

    RelativeDateElement() = delete;
};

// Everything the formatter needs to know about an element: its phrase tables, its pattern letters,
// and the two ways of measuring a distance in it. The functions keep no state.
//
// Both measures read the date and time fields the QDateTime objects hold, whatever their time
// specs and the host's zone, on the Gregorian calendar for all time (as QDate's) whatever ICU's
// default locale prefers. Within about 30,000 years of 1970 they are integer arithmetic on QDate's
// day numbers and QTime's fields; beyond, and for the counts of years and of days below a month,
// they ask an ICU calendar made for the call. An invalid date-time measures as 0 with a warning.
namespace RelativeDate {

// The element's name for log lines ("Named Days"), or a null QString for an invalid type.
QString elementName(RelativeDateElement::Type type);

// Whether the element's phrases are chosen by plural category (minutes, hours, years) rather than
// by the number itself (named days: -1, 0, 1).
bool resourceIsPlural(RelativeDateElement::Type type);

// Logs an element type outside the enumeration, for the function named.
void reportInvalidElement(const char *function, int type);

// Whether the element is measured by comparing field values (offset) rather than by counting
// elapsed units (difference): true for named days only. Inline for the rows, which ask for every
// text.
inline bool offsetIsAbsolute(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::NamedDays:
        return true;
    case RelativeDateElement::Minutes:
    case RelativeDateElement::Hours:
    case RelativeDateElement::Years:
        return false;
    }
    reportInvalidElement(Q_FUNC_INFO, int(type));
    return false;
}

// The ICU pattern letters that stand for the element, one letter per character ("hHkK" for
// hours), or a null QString for an invalid type.
QString characters(RelativeDateElement::Type type);

// Whether the ICU pattern holds an unquoted letter of the element, i.e. whether apply() finds
// the element in it. Logs nothing, also for an invalid type, which gives false.
bool containsElement(const QString &format, RelativeDateElement::Type type);

// The ICU pattern with every unquoted letter of the element removed and elementString put in,
// as quoted literal text, where the first letter found stood. Apostrophes in elementString are
// escaped, so the result keeps its quoting balanced for later calls. A pattern without the
// element's letters, or an invalid type, gives the pattern back unchanged.
QString apply(const QString &format, RelativeDateElement::Type type, const QString &elementString);

// The element's calendar field in dateTime minus the same field in anchorTime, as plain values:
// from 10:59 to 11:01 in minutes that is 1 - 59 = -58, and from 31 December to 1 January in named
// days 1 - 365. Years are counted across the eras, as QDate counts them: 1 BC is year 0.
int offset(const QDateTime &anchorTime, const QDateTime &dateTime, RelativeDateElement::Type type);

// The whole units of the element from anchorTime to dateTime, truncated toward zero (negative
// when dateTime is earlier). With remainderOnly, whole units of the next larger field are
// counted off first: 27.5 hours give 27, or 3 with remainderOnly.
int difference(const QDateTime &anchorTime, const QDateTime &dateTime, RelativeDateElement::Type type,
               bool remainderOnly);

// The key path, from the top of a locale's resource bundle, of the element's phrase table for
// the past or the future. Named days have one table for both directions.
QStringList resourcePath(RelativeDateElement::Type type, bool past);

} // namespace RelativeDate

// The fields of one date-time that the integer measures read, taken once: an anchor's serve every
// date-time measured against it.
struct MeasureFields
{
    // Whether the date-time is valid and within the range of the integer measures.
    bool exact = false;
    qint64 msecs = 0;
    // Days since 1 January 1970.
    qint64 day = 0;
    int minute = 0;
    int hour = 0;
    int dayOfYear = 0;
    int daysInYear = 0;
    // The year counted across the eras, as ICU's extended year counts it: 1 BC is year 0.
    int extendedYear = 0;

    static MeasureFields of(const QDateTime &dateTime);
    // The same, found without splitting the day number where the date-time falls in the year of
    // `near`, as most date-times measured against an anchor do.
    static MeasureFields of(const QDateTime &dateTime, const MeasureFields &near);
};

// The distances of one date-time from an anchor in every element, as RelativeDate::offset() and
// RelativeDate::difference() give them: the fields are read once for the many rows a formatter
// tries. Both date-times must outlive the object.
class RelativeDistance
{
public:
    RelativeDistance(const QDateTime &anchorTime, const QDateTime &dateTime);
    // With the anchor's fields already taken.
    RelativeDistance(const QDateTime &anchorTime, const MeasureFields &anchorFields, const QDateTime &dateTime);

    // Whether both are valid and within the range of the integer measures; otherwise every
    // measure is RelativeDate's, with its log lines.
    bool isExact() const { return exact; }

    // Inline for the rows, which ask for them again and again.
    int offset(RelativeDateElement::Type type) const
    {
        if (exact) {
            switch (type) {
            case RelativeDateElement::Minutes:
                return minuteOffset;
            case RelativeDateElement::Hours:
                return hourOffset;
            case RelativeDateElement::NamedDays:
                return dayOffset;
            case RelativeDateElement::Years:
                return yearOffset;
            }
        }
        return generalOffset(type);
    }

    int difference(RelativeDateElement::Type type, bool remainderOnly) const
    {
        constexpr qint64 countLimit = qint64(1) << 30;
        if (exact && !remainderOnly) {
            const qint64 units = type == RelativeDateElement::Minutes ? wholeMinutes
                                 : type == RelativeDateElement::Hours ? wholeHours
                                 : type == RelativeDateElement::NamedDays ? wholeDays
                                                                          : countLimit;
            if (units < countLimit && units > -countLimit)
                return int(units);
        }
        return generalDifference(type, remainderOnly);
    }

    // Whether the whole minutes between the two are 0. Minutes are of fixed length on the
    // library's time base, so within the exact range this is the distance itself, which no count
    // can overflow.
    bool withinAMinute() const;

    // The count difference() gives, where integer arithmetic gives it exactly; false otherwise.
    bool exactDifference(RelativeDateElement::Type type, bool remainderOnly, int *count) const;

private:
    int generalOffset(RelativeDateElement::Type type) const;
    int generalDifference(RelativeDateElement::Type type, bool remainderOnly) const;

    const QDateTime &anchorTime;
    const QDateTime &dateTime;
    bool exact = false;
    qint64 distance = 0;
    qint64 wholeMinutes = 0;
    qint64 wholeHours = 0;
    qint64 wholeDays = 0;
    int minuteOffset = 0;
    int hourOffset = 0;
    int dayOffset = 0;
    int yearOffset = 0;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
