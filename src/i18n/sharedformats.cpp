// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "sharedformats_p.h"

#include "lrucache_p.h"
#include "patternletters_p.h"
#include "prolepticgregorian_p.h"
#include "unicodestring_p.h"

#include <unicode/fieldpos.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

constexpr double millisecond = 1;
constexpr double second = 1000;
constexpr double minute = 60 * second;
constexpr double day = 24 * 60 * minute;

// A thread's working copy of a shared format with the texts it made. It holds the shared object,
// so that no other object can take the address that keys it while the copy lives.
template <typename Shared, typename Format, typename Key, typename Text>
struct ThreadCopy
{
    std::shared_ptr<const Shared> owner;
    std::unique_ptr<Format> format;
    // The date format's calendar, set to each date: formatting a calendar spares ICU the copy of
    // its own that it makes for every date.
    std::unique_ptr<icu::Calendar> calendar;
    // Enough for the days and minutes a view shows, or the percentages of a progress display.
    RecentValues<Key, Text, 64> recentTexts;
};

// A date format's copy also keeps a calendar in the last zone asked for, which it changes only
// when another is asked for. A zone of one fixed offset for all time (ICU's "Etc/Unknown", which
// an unknown or empty identifier gives, or a custom "GMT+05:30") shows what GMT shows for the date
// moved by the offset, so its texts are remembered as GMT's are, by the moved date.
struct DateCopy : ThreadCopy<SharedDateFormat, icu::SimpleDateFormat, qint64, QString>
{
    std::unique_ptr<icu::Calendar> zoneCalendar;
    QString zoneId;
    std::optional<int32_t> fixedOffset;
    RecentValues<qint64, QString, 64> zoneTexts;
};
using PercentCopy = ThreadCopy<SharedPercentFormat, icu::NumberFormat, quint64, QString>;

// A thread keeps the formats it used last: a formatter uses a handful of patterns per locale, and
// a language picker goes through some hundreds of locales. A date format is the thread's only one
// of its pattern where no other thread uses it.
constexpr std::size_t threadCopies = 2048;

template <typename Copy, typename Shared, typename Clone>
Copy &threadCopy(const Shared *shared, Clone clone)
{
    thread_local LruCache<const Shared *, std::unique_ptr<Copy>> copies(threadCopies);
    // Most calls use the copy the thread used last, which is found without a lookup. It is never
    // one the cache let go: only an insertion lets one go, and the inserted copy becomes the last.
    thread_local const Shared *lastShared = nullptr;
    thread_local Copy *lastCopy = nullptr;
    if (shared == lastShared)
        return *lastCopy;
    if (std::unique_ptr<Copy> *found = copies.find(shared)) {
        lastShared = shared;
        lastCopy = found->get();
        return *lastCopy;
    }
    std::unique_ptr<Copy> copy(new Copy);
    copy->owner = shared->shared_from_this();
    copy->format = clone();
    lastShared = shared;
    lastCopy = copy.get();
    copies.insert(shared, std::move(copy));
    return *lastCopy;
}

// ICU's zone of one fixed offset, but quick to say whether a date is on daylight time: ICU's own
// makes a Gregorian calendar for every date it is asked about, which costs microseconds each time
// a zone field is formatted. Without daylight time the answer is no; all else is the zone's own.
class FixedOffsetZone : public icu::SimpleTimeZone
{
public:
    explicit FixedOffsetZone(const icu::SimpleTimeZone &zone)
        : icu::SimpleTimeZone(zone)
    {
    }

    FixedOffsetZone *clone() const override { return new FixedOffsetZone(*this); }

    UBool inDaylightTime(UDate date, UErrorCode &status) const override
    {
        if (U_FAILURE(status) || !useDaylightTime())
            return false;
        return icu::SimpleTimeZone::inDaylightTime(date, status);
    }
};

// The thread's copy of the shared format with its calendar, or null where memory runs out.
template <typename Clone>
DateCopy *dateCopy(const SharedDateFormat *shared, Clone clone, icu::ErrorCode &status)
{
    DateCopy &copy = threadCopy<DateCopy>(shared, clone);
    if (copy.format && !copy.calendar)
        copy.calendar.reset(copy.format->getCalendar()->clone());
    if (!copy.format || !copy.calendar) {
        status.set(U_MEMORY_ALLOCATION_ERROR);
        return nullptr;
    }
    return &copy;
}

// As icu::DateFormat::format( UDate, ... ) does it: a date the calendar does not take gives an
// empty text, without an error.
QString formatOn(icu::SimpleDateFormat &format, icu::Calendar &calendar, UDate date)
{
    icu::UnicodeString output;
    icu::ErrorCode calendarStatus;
    calendar.setTime(date, calendarStatus);
    if (calendarStatus.isSuccess()) {
        icu::FieldPosition position(icu::FieldPosition::DONT_CARE);
        format.format(calendar, output, position);
    }
    return toQString(output);
}

// The text of the date on the calendar, whose zone is `offset` milliseconds from GMT for all
// time, remembered by the number of whole units of `resolution` in the date moved by the offset:
// the wall clock's day or minute, which is all the pattern shows. Not remembered in a zone whose
// offset changes (no offset), nor for a date too far out for a 64-bit count or not finite.
QString rememberedText(DateCopy &copy, icu::Calendar &calendar, RecentValues<qint64, QString, 64> &texts,
                       std::optional<int32_t> offset, double resolution, UDate date)
{
    const double units = offset ? std::floor((date + *offset) / resolution) : 0;
    // Well inside the range of qint64, whose limits a double does not hold exactly.
    const bool remembered = offset && std::fabs(units) < 4.0e18;
    const qint64 unit = remembered ? qint64(units) : 0;
    if (remembered) {
        if (const QString *text = texts.find(unit))
            return *text;
    }
    const QString text = formatOn(*copy.format, calendar, date);
    if (remembered)
        texts.remember(unit, text);
    return text;
}

} // namespace

double SharedDateFormat::resolutionOf(const icu::UnicodeString &pattern)
{
    // Fields of the day (era, year, quarter, month, week, day, weekday) and the zone, which is
    // always GMT here, change with the day; day periods, which may name noon and midnight, hours
    // and minutes with the minute. Letters whose dependence is not known count to the millisecond.
    using Field = PatternLetters::Field;
    double resolution = day;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            continue;
        switch (PatternLetters::fieldOf(QChar(c))) {
        case Field::Era:
        case Field::Year:
        case Field::Quarter:
        case Field::Month:
        case Field::Week:
        case Field::Day:
        case Field::Weekday:
        case Field::Zone:
            break;
        case Field::DayPeriod:
        case Field::Hour:
        case Field::Minute:
            resolution = std::min(resolution, minute);
            break;
        case Field::Second:
            resolution = std::min(resolution, second);
            break;
        case Field::PreferredHour:
        case Field::Fraction:
        case Field::None:
            resolution = millisecond;
            break;
        }
    }
    return resolution;
}

std::shared_ptr<const SharedDateFormat> SharedDateFormat::create(const icu::UnicodeString &pattern,
                                                                 const icu::Locale &locale,
                                                                 icu::ErrorCode &status)
{
    std::unique_ptr<icu::SimpleDateFormat> made(new icu::SimpleDateFormat(pattern, locale, status));
    if (status.isFailure())
        return nullptr;
    return std::make_shared<const SharedDateFormat>(pattern, locale, std::move(made));
}

SharedDateFormat::SharedDateFormat(const icu::UnicodeString &pattern, const icu::Locale &locale,
                                   std::unique_ptr<icu::SimpleDateFormat> made)
    : pattern(pattern)
    , locale(locale)
    , unitLength(resolutionOf(pattern))
    , first(nullptr)
{
    ProlepticGregorian::apply(*made);
    made->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    first.store(made.release());
}

SharedDateFormat::~SharedDateFormat()
{
    delete first.load();
}

QString SharedDateFormat::format(UDate date, icu::ErrorCode &status) const
{
    DateCopy *copy = dateCopy(this, [this] { return clone(); }, status);
    if (!copy)
        return QString();
    return rememberedText(*copy, *copy->calendar, copy->recentTexts, 0, unitLength, date);
}

QString SharedDateFormat::format(UDate date, const QString &zoneId, icu::ErrorCode &status) const
{
    DateCopy *copy = dateCopy(this, [this] { return clone(); }, status);
    if (!copy)
        return QString();
    if (!copy->zoneCalendar || copy->zoneId != zoneId) {
        if (!copy->zoneCalendar)
            copy->zoneCalendar.reset(copy->calendar->clone());
        if (!copy->zoneCalendar) {
            status.set(U_MEMORY_ALLOCATION_ERROR);
            return QString();
        }
        // SimpleDateFormat shows the zone fields in the zone of the calendar it formats.
        copy->zoneCalendar->adoptTimeZone(icu::TimeZone::createTimeZone(toUnicodeString(zoneId)));
        copy->zoneId = zoneId;
        const icu::TimeZone &zone = copy->zoneCalendar->getTimeZone();
        copy->fixedOffset.reset();
        if (zone.getDynamicClassID() == icu::SimpleTimeZone::getStaticClassID() && !zone.useDaylightTime()) {
            copy->fixedOffset = zone.getRawOffset();
            copy->zoneCalendar->adoptTimeZone(new FixedOffsetZone(static_cast<const icu::SimpleTimeZone &>(zone)));
        }
        copy->zoneTexts.clear();
    }
    return rememberedText(*copy, *copy->zoneCalendar, copy->zoneTexts, copy->fixedOffset, unitLength, date);
}

// The first format made goes to the first caller; every later one is made anew, as the first was.
std::unique_ptr<icu::SimpleDateFormat> SharedDateFormat::clone() const
{
    if (icu::SimpleDateFormat *taken = first.exchange(nullptr))
        return std::unique_ptr<icu::SimpleDateFormat>(taken);
    icu::ErrorCode status;
    std::unique_ptr<icu::SimpleDateFormat> made(new icu::SimpleDateFormat(pattern, locale, status));
    if (status.isFailure())
        return nullptr;
    ProlepticGregorian::apply(*made);
    made->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return made;
}

SharedPercentFormat::SharedPercentFormat(std::unique_ptr<icu::NumberFormat> format)
    : prototype(std::move(format))
{
}

SharedPercentFormat::~SharedPercentFormat() = default;

QString SharedPercentFormat::text(double value) const
{
    PercentCopy &copy = threadCopy<PercentCopy>(
        this, [this] { return std::unique_ptr<icu::NumberFormat>(prototype->clone()); });

    // By bit pattern, so that NaN finds itself and 0 and -0 stay apart.
    quint64 key = 0;
    std::memcpy(&key, &value, sizeof key);
    if (const QString *remembered = copy.recentTexts.find(key))
        return *remembered;

    icu::UnicodeString formatted;
    copy.format->format(value, formatted);
    const QString text = toQString(formatted);
    copy.recentTexts.remember(key, text);
    return text;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
