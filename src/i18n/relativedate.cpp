// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedate_p.h"

#include "logging_p.h"
#include "prolepticgregorian_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>

#include <unicode/calendar.h>
#include <unicode/errorcode.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

const QChar apostrophe(0x0027);

// The first ch at or after from that lies outside apostrophe-quoted text, or -1. An escaped
// apostrophe ("''") adds two to the count in front of a candidate and so keeps its parity.
int indexOfUnquoted(const QString &text, const QChar &ch, int from, Qt::CaseSensitivity cs)
{
    for (;;) {
        const int idx = text.indexOf(ch, from, cs);
        if (text.left(idx).count(apostrophe) % 2 == 0)
            return idx;
        if (idx == -1)
            return -1;
        from = idx + 1;
    }
}

QString elementLetters(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::Minutes:
        return QStringLiteral("m");
    case RelativeDateElement::Hours:
        return QStringLiteral("hHkK");
    case RelativeDateElement::NamedDays:
        return QStringLiteral("eEc");
    case RelativeDateElement::Years:
        return QStringLiteral("yY");
    }
    return QString();
}

// ICU's default locale follows the process environment and, with it, the calendar system
// (Islamic for ar_SA, Persian for fa_IR, Buddhist for th_TH). The patterns the measures serve are
// always Gregorian, so the measures are too; the locale's other data (week rules) does not touch
// the fields they read.
icu::Locale gregorianDefaultLocale()
{
    // An unusable default (a bad LANG) has no base name; the root locale stands in for it.
    const char *base = icu::Locale::getDefault().getBaseName();
    const QByteArray name = QByteArray(base ? base : "") + "@calendar=gregorian";
    return icu::Locale::createFromName(name.constData());
}

std::unique_ptr<icu::TimeZone> cloneGmt(const char *caller)
{
    const icu::TimeZone *gmt = icu::TimeZone::getGMT();
    if (!gmt) {
        qCWarning(lcVemoI18n) << "icu::TimeZone::getGMT() returned a NULL pointer!";
        qCDebug(lcVemoI18n) << caller << "failed to set up a time zone";
        return nullptr;
    }
    std::unique_ptr<icu::TimeZone> zone(gmt->clone());
    if (!zone) {
        qCWarning(lcVemoI18n) << "icu::TimeZone::clone() returned a NULL pointer!";
        qCDebug(lcVemoI18n) << caller << "failed to set up a time zone";
    }
    return zone;
}

// A Gregorian calendar for all time in the GMT zone, for the measures that integer arithmetic
// does not cover; null, with the lines that say why, when it cannot be made.
std::unique_ptr<icu::Calendar> measureCalendar(const char *caller, icu::ErrorCode &status)
{
    const std::unique_ptr<icu::TimeZone> zone = cloneGmt(caller);
    if (!zone)
        return nullptr;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(*zone, gregorianDefaultLocale(), status));
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::Calendar::createInstance( icu::TimeZone *, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << caller << "failed to instantiate a calendar";
        return nullptr;
    }
    if (!calendar) {
        qCWarning(lcVemoI18n) << "icu::Calendar::createInstance( icu::TimeZone *, UErrorCode & ) returned a NULL "
                                 "pointer without setting an error code!";
        qCDebug(lcVemoI18n) << caller << "failed to instantiate a calendar";
        return nullptr;
    }
    ProlepticGregorian::apply(*calendar);
    return calendar;
}

bool setCalendarTime(const char *caller, icu::Calendar &calendar, const QDateTime &dateTime,
                     icu::ErrorCode &status)
{
    calendar.setTime(wallClockDate(dateTime), status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::Calendar::setTime( UDate, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << caller << "failed to set up a calendar";
        return false;
    }
    return true;
}

// The length of a unit that is always the same number of milliseconds on the library's time base
// (GMT, no leap seconds), where ICU's add() moves the time by exactly that much per unit; 0 for
// the others.
qint64 fixedUnitLength(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::Minutes:
        return 60 * 1000;
    case RelativeDateElement::Hours:
        return 60 * 60 * 1000;
    case RelativeDateElement::NamedDays:
        return WallClock::msecsPerDay;
    case RelativeDateElement::Years:
        break;
    }
    return 0;
}

// The next larger unit of a remainder count, as difference() counts it off.
RelativeDateElement::Type largerElement(RelativeDateElement::Type type)
{
    return type == RelativeDateElement::Minutes ? RelativeDateElement::Hours : RelativeDateElement::NamedDays;
}

// The range of wall-clock milliseconds, about 30,000 years either side of 1970, inside which
// integer arithmetic on the fields gives exactly what ICU's calendar gives: ICU's calendar holds
// these times exactly and is Gregorian throughout, as QDate is.
constexpr qint64 exactLimit = 1000000000000000;

// The proleptic Gregorian year (1 BC is year 0), its length and the day of the year (1 January is
// 1) of the fields' day number, by whole 400-year cycles of 146,097 days, which begin on 1 March
// so that the leap day ends the cycle's years. QDate's own split goes through its calendar
// system's general code, which cost a list's every text as much as the rest of its measure.
void splitDayNumber(MeasureFields *fields)
{
    constexpr qint64 cycleDays = 146097;
    // Days from 1 March of year 0 to 1 January 1970.
    constexpr qint64 marchZero = 719468;
    const qint64 fromMarchZero = fields->day + marchZero;
    const qint64 cycle = (fromMarchZero >= 0 ? fromMarchZero : fromMarchZero - (cycleDays - 1)) / cycleDays;
    const qint64 dayOfCycle = fromMarchZero - cycle * cycleDays;
    const qint64 yearOfCycle =
        (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / (cycleDays - 1)) / 365;
    // Counted from 1 March: March to December take 306 days.
    const qint64 dayFromMarch = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    const bool beforeMarch = dayFromMarch >= 306;
    const qint64 year = cycle * 400 + yearOfCycle + (beforeMarch ? 1 : 0);
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    fields->extendedYear = int(year);
    fields->daysInYear = leap ? 366 : 365;
    fields->dayOfYear = int(beforeMarch ? dayFromMarch - 306 + 1 : dayFromMarch + 31 + 28 + (leap ? 1 : 0) + 1);
}

// The fields of the wall clock, all but the year's; false outside the exact range.
bool readWallClock(const QDateTime &dateTime, MeasureFields *fields)
{
    if (!dateTime.isValid() || !WallClock::msecsOf(dateTime, &fields->msecs))
        return false;
    if (fields->msecs <= -exactLimit || fields->msecs >= exactLimit)
        return false;
    fields->exact = true;
    const qint64 msecs = fields->msecs;
    fields->day = (msecs >= 0 ? msecs : msecs - (WallClock::msecsPerDay - 1)) / WallClock::msecsPerDay;
    const qint64 msecsOfDay = msecs - fields->day * WallClock::msecsPerDay;
    fields->minute = int(msecsOfDay / fixedUnitLength(RelativeDateElement::Minutes) % 60);
    fields->hour = int(msecsOfDay / fixedUnitLength(RelativeDateElement::Hours));
    return true;
}

} // namespace

MeasureFields MeasureFields::of(const QDateTime &dateTime)
{
    MeasureFields fields;
    if (readWallClock(dateTime, &fields))
        splitDayNumber(&fields);
    return fields;
}

MeasureFields MeasureFields::of(const QDateTime &dateTime, const MeasureFields &near)
{
    MeasureFields fields;
    if (!readWallClock(dateTime, &fields))
        return fields;
    const qint64 dayOfYear = near.dayOfYear + (fields.day - near.day);
    if (!near.exact || dayOfYear < 1 || dayOfYear > near.daysInYear) {
        splitDayNumber(&fields);
        return fields;
    }
    fields.dayOfYear = int(dayOfYear);
    fields.daysInYear = near.daysInYear;
    fields.extendedYear = near.extendedYear;
    return fields;
}

RelativeDistance::RelativeDistance(const QDateTime &anchorTime, const QDateTime &dateTime)
    : RelativeDistance(anchorTime, MeasureFields::of(anchorTime), dateTime)
{
}

RelativeDistance::RelativeDistance(const QDateTime &anchorTime, const MeasureFields &anchorFields,
                                   const QDateTime &dateTime)
    : anchorTime(anchorTime)
    , dateTime(dateTime)
{
    if (!anchorFields.exact)
        return;
    const MeasureFields fields = MeasureFields::of(dateTime, anchorFields);
    if (!fields.exact)
        return;
    exact = true;
    distance = fields.msecs - anchorFields.msecs;
    wholeMinutes = distance / fixedUnitLength(RelativeDateElement::Minutes);
    wholeHours = distance / fixedUnitLength(RelativeDateElement::Hours);
    wholeDays = distance / fixedUnitLength(RelativeDateElement::NamedDays);
    minuteOffset = fields.minute - anchorFields.minute;
    hourOffset = fields.hour - anchorFields.hour;
    dayOffset = fields.dayOfYear - anchorFields.dayOfYear;
    yearOffset = fields.extendedYear - anchorFields.extendedYear;
}

int RelativeDistance::generalOffset(RelativeDateElement::Type type) const
{
    return RelativeDate::offset(anchorTime, dateTime, type);
}

// Calendar::fieldDifference() searches for the largest count whose addition does not pass the
// target, which for a unit of fixed length is the distance divided by the unit, truncated toward
// zero; with the remainder only, the distance below one larger unit. Counts far below the 2^31 at
// which ICU's search gives up.
bool RelativeDistance::exactDifference(RelativeDateElement::Type type, bool remainderOnly, int *count) const
{
    constexpr qint64 countLimit = qint64(1) << 30;
    if (!exact)
        return false;
    qint64 units = 0;
    if (!remainderOnly) {
        // The rows ask for whole units again and again: counted once.
        switch (type) {
        case RelativeDateElement::Minutes:
            units = wholeMinutes;
            break;
        case RelativeDateElement::Hours:
            units = wholeHours;
            break;
        case RelativeDateElement::NamedDays:
            units = wholeDays;
            break;
        case RelativeDateElement::Years:
            return false;
        }
    } else {
        const qint64 unit = fixedUnitLength(type);
        if (unit == 0 || type == RelativeDateElement::NamedDays)
            return false;
        units = distance % fixedUnitLength(largerElement(type)) / unit;
    }
    if (units >= countLimit || units <= -countLimit)
        return false;
    *count = int(units);
    return true;
}

int RelativeDistance::generalDifference(RelativeDateElement::Type type, bool remainderOnly) const
{
    int count = 0;
    if (exactDifference(type, remainderOnly, &count))
        return count;
    return RelativeDate::difference(anchorTime, dateTime, type, remainderOnly);
}

bool RelativeDistance::withinAMinute() const
{
    if (exact)
        return distance > -60000 && distance < 60000;
    // An invalid anchor measures every distance as 0, as the rows' measures do, with their warning.
    if (!anchorTime.isValid())
        return difference(RelativeDateElement::Minutes, false) == 0;
    const UDate span = wallClockDate(dateTime) - wallClockDate(anchorTime);
    return span > -60000.0 && span < 60000.0;
}

QString RelativeDate::elementName(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::Minutes:
        return QStringLiteral("Minutes");
    case RelativeDateElement::Hours:
        return QStringLiteral("Hours");
    case RelativeDateElement::NamedDays:
        return QStringLiteral("Named Days");
    case RelativeDateElement::Years:
        return QStringLiteral("Years");
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
    return QString();
}

bool RelativeDate::resourceIsPlural(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::Minutes:
    case RelativeDateElement::Hours:
    case RelativeDateElement::Years:
        return true;
    case RelativeDateElement::NamedDays:
        return false;
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
    return false;
}

void RelativeDate::reportInvalidElement(const char *function, int type)
{
    qCCritical(lcVemoI18n) << function << "called with invalid element type:" << type;
}

QString RelativeDate::characters(RelativeDateElement::Type type)
{
    const QString letters = elementLetters(type);
    if (letters.isNull())
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type: " << static_cast<int>(type);
    return letters;
}

bool RelativeDate::containsElement(const QString &format, RelativeDateElement::Type type)
{
    for (const QChar letter : elementLetters(type)) {
        if (indexOfUnquoted(format, letter, 0, Qt::CaseSensitive) != -1)
            return true;
    }
    return false;
}

QString RelativeDate::apply(const QString &format, RelativeDateElement::Type type,
                            const QString &elementString)
{
    QString work = format;
    const QString letters = characters(type);
    if (letters.isEmpty()) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
        return format;
    }

    // Every unquoted occurrence of every letter goes, one character at a time; position follows
    // the place of the first letter found through the removals to its left.
    int position = -1;
    for (const QChar letter : letters) {
        for (int idx = indexOfUnquoted(work, letter, 0, Qt::CaseSensitive); idx != -1;
             idx = indexOfUnquoted(work, letter, 0, Qt::CaseSensitive)) {
            work.remove(idx, 1);
            if (position == -1)
                position = idx;
            else if (idx < position)
                --position;
        }
    }

    if (position == -1) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with format" << format
                               << "which does not contain the requested element type"
                               << QString(QStringLiteral("0x") + QString::number(static_cast<int>(type), 16));
        return format;
    }

    if (elementString.isEmpty()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with empty element string for" << elementName(type);
        return work;
    }

    // Inside quoted text ICU reads "''" as one apostrophe; a lone one would end the quote and
    // turn the rest of the phrase into pattern letters.
    QString quoted = elementString;
    quoted.replace(apostrophe, QStringLiteral("''"));
    work.insert(position, apostrophe + quoted + apostrophe);
    return work;
}

int RelativeDate::offset(const QDateTime &anchorTime, const QDateTime &dateTime,
                         RelativeDateElement::Type type)
{
    if (!anchorTime.isValid() || !dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return 0;
    }

    UCalendarDateFields field;
    switch (type) {
    case RelativeDateElement::Minutes:
        field = UCAL_MINUTE;
        break;
    case RelativeDateElement::Hours:
        field = UCAL_HOUR_OF_DAY;
        break;
    case RelativeDateElement::NamedDays:
        field = UCAL_DAY_OF_YEAR;
        break;
    case RelativeDateElement::Years:
        // The year counted across the eras, as QDate counts it: 1 BC is the year before AD 1.
        field = UCAL_EXTENDED_YEAR;
        break;
    default:
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
        return 0;
    }

    const RelativeDistance distance(anchorTime, dateTime);
    if (distance.isExact())
        return distance.offset(type);

    icu::ErrorCode status;
    const std::unique_ptr<icu::Calendar> calendar = measureCalendar(Q_FUNC_INFO, status);
    if (!calendar || !setCalendarTime(Q_FUNC_INFO, *calendar, anchorTime, status))
        return 0;
    const int anchorField = calendar->get(field, status);
    if (!setCalendarTime(Q_FUNC_INFO, *calendar, dateTime, status))
        return 0;
    return calendar->get(field, status) - anchorField;
}

int RelativeDate::difference(const QDateTime &anchorTime, const QDateTime &dateTime,
                             RelativeDateElement::Type type, bool remainderOnly)
{
    if (!anchorTime.isValid() || !dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return 0;
    }

    UCalendarDateFields unit;
    UCalendarDateFields larger;
    switch (type) {
    case RelativeDateElement::Minutes:
        unit = UCAL_MINUTE;
        larger = UCAL_HOUR;
        break;
    case RelativeDateElement::Hours:
        unit = UCAL_HOUR;
        larger = UCAL_DATE;
        break;
    case RelativeDateElement::NamedDays:
        unit = UCAL_DATE;
        larger = UCAL_MONTH;
        break;
    case RelativeDateElement::Years:
        unit = UCAL_YEAR;
        larger = UCAL_ERA;
        break;
    default:
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
        return 0;
    }

    int count = 0;
    if (RelativeDistance(anchorTime, dateTime).exactDifference(type, remainderOnly, &count))
        return count;

    icu::ErrorCode status;
    const std::unique_ptr<icu::Calendar> calendar = measureCalendar(Q_FUNC_INFO, status);
    if (!calendar || !setCalendarTime(Q_FUNC_INFO, *calendar, anchorTime, status))
        return 0;
    const UDate when = wallClockDate(dateTime);
    // fieldDifference moves the calendar on by the whole units it counted, so what the second
    // call counts is only the part below one larger unit. Eras do not move the calendar at all:
    // ICU searches for a count until it gives up with an error, and leaves the calendar where it
    // started. The error must not stop the count of years that follows.
    if (remainderOnly) {
        calendar->fieldDifference(when, larger, status);
        status.reset();
    }
    return calendar->fieldDifference(when, unit, status);
}

QStringList RelativeDate::resourcePath(RelativeDateElement::Type type, bool past)
{
    const QString direction = past ? QStringLiteral("past") : QStringLiteral("future");
    switch (type) {
    case RelativeDateElement::Minutes:
        return {QStringLiteral("fields"), QStringLiteral("minute"), QStringLiteral("relativeTime"),
                direction};
    case RelativeDateElement::Hours:
        return {QStringLiteral("fields"), QStringLiteral("hour"), QStringLiteral("relativeTime"),
                direction};
    case RelativeDateElement::NamedDays:
        return {QStringLiteral("fields"), QStringLiteral("day"), QStringLiteral("relative")};
    case RelativeDateElement::Years:
        return {QStringLiteral("fields"), QStringLiteral("year"), QStringLiteral("relativeTime"),
                direction};
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid element type:" << static_cast<int>(type);
    return QStringList();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
